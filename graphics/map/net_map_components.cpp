// The page's component list, factory entry, object ids and layers.
#include "graphics/comp/comp_base.h"
#include "graphics/comp/component_factory.h"
#include "graphics/label/comp_label.h"
#include "graphics/layer/layer.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"

#include <algorithm>

namespace {

// Shapes kept at the bottom of the list when a component is added without append.
bool IsBackgroundShape(int16_t type) {
    switch (type) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 71:
    case 72:
        return true;
    default:
        return false;
    }
}

constexpr uint32_t kKeepLayer = 0;

uint32_t DefaultLayerOf(int16_t t) {
    switch (t) {
    case 10:
    case 52:
    case 61:
    case 65:
    case 70:
        return 10;
    case 55:
        return kKeepLayer; // a label's kind decides, in its own class
    case 58:
    case 59:
    case 60:
    case 1000:
    case 1001:
    case 1002:
    case 1003:
    case 1004:
    case 1006:
    case 1007:
    case 1008:
    case 1009:
    case 1010:
    case 1026:
    case 1027:
    case 1028:
    case 1030:
    case 1037:
    case 1047:
    case 1048:
    case 1050:
        return 2;
    case 62:
        return 5;
    case 63:
    case 64:
        return 6;
    case 2001:
    case 2004:
    case 2005:
        return 3;
    default:
        return t >= 3001 && t <= 3007 ? 4 : 1;
    }
}

} // namespace

CCompBase* CNetMap::CreateComponent(int16_t type) {
    return CreateComponentOfType(type);
}

void CNetMap::SetDefaultLayer(CCompBase* comp) {
    if (!comp)
        return;
    if (auto* label = dynamic_cast<CCompLabel*>(comp)) {
        label->SetDefaultLayer();
        return;
    }
    const uint32_t layer = DefaultLayerOf(comp->GetType());
    if (layer != kKeepLayer)
        comp->SetLayerID(layer);
}

void CNetMap::AddCreatedComponent(CCompBase* comp, bool newId, bool append) {
    if (!comp)
        return;
    if (newId) {
        comp->SetObjectID(++m_maxObjID);
        SetModified(true);
    } else if (comp->GetObjectID() > m_maxObjID) {
        m_maxObjID = comp->GetObjectID();
    }
    SetDefaultLayer(comp);
    // Before the store takes it, so that it is filed once, by this page's settings.
    comp->SetNetMap(this);

    if (append || m_components.empty()) {
        m_components.push_back(comp);
    } else {
        auto it = std::find_if(m_components.begin(), m_components.end(),
                               [](const CCompBase* c) { return c && !IsBackgroundShape(c->GetType()); });
        m_components.insert(it, comp);
    }
    PostToParent(0x608, reinterpret_cast<uintptr_t>(comp));
    if ((comp->GetType() == 61 || comp->GetType() == 65) && m_compRelation)
        m_compRelation->AddCompText(comp);
}

CCompBase* CNetMap::AddNewComponent(int16_t type, vexa::ui::CRect rect, bool append) {
    CCompBase* comp = CreateComponent(type);
    if (!comp)
        return nullptr;
    rect.NormalizeRect();
    comp->SetNormalRect(rect);
    AddCreatedComponent(comp, true, append);
    return comp;
}

CCompBase* CNetMap::FindComponentByID(uint32_t id, bool includeDeleted) {
    return m_store->FindById(id, includeDeleted);
}

CCompBase* CNetMap::GetComponentByID(uint32_t id) {
    return FindComponentByID(id, true);
}

int CNetMap::GetPositionIndex(const CCompBase* comp) const {
    int i = 0;
    for (const CCompBase* c : m_components) {
        if (c == comp)
            return i;
        ++i;
    }
    return -1;
}

const std::vector<CCompBase*>& CNetMap::GetLinkLines(int linkType) {
    return m_store->LinkLines(linkType);
}

const std::vector<CCompBase*>& CNetMap::GetComponentArray() {
    return m_store->Array();
}

CCompBase* CNetMap::GetNextDevice(const CCompBase* device) const {
    auto it = std::find(m_components.begin(), m_components.end(), device);
    if (it == m_components.end())
        return nullptr;
    for (++it; it != m_components.end(); ++it)
        if (*it && (*it)->GetBaseType() == 6 && !(*it)->IsDeleted())
            return *it;
    return nullptr;
}

CCompBase* CNetMap::GetLastDevice() {
    for (auto it = m_components.rbegin(); it != m_components.rend(); ++it)
        if (*it && (*it)->GetBaseType() == 6 && IsComponentVisiable(*it))
            return *it;
    return nullptr;
}

// ---- layers

void CNetMap::CreateEmbededLayer() {
    for (uint32_t id = 1; id <= 13; ++id) {
        auto layer = std::make_unique<CLayer>();
        layer->SetLayerID(id);
        m_layers.push_back(std::move(layer));
    }
}

CLayer* CNetMap::AddLayer(const char* name) {
    auto layer = std::make_unique<CLayer>();
    const uint32_t id = GetMaxLayerID() + 1;
    layer->SetLayerID(id);
    layer->SetLayerName(name ? name : "");
    m_layers.push_back(std::move(layer));
    return m_layers.back().get();
}

CLayer* CNetMap::FindLayer(uint32_t id) const {
    for (const auto& layer : m_layers)
        if (layer->GetLayerID() == id)
            return layer.get();
    return nullptr;
}

uint32_t CNetMap::GetMaxLayerID() const {
    uint32_t max = 0;
    for (const auto& layer : m_layers)
        max = std::max(max, layer->GetLayerID());
    return max;
}

void CNetMap::ShowLayer(uint32_t id, int visible, int alsoComponents) {
    NoteChange();
    if (CLayer* layer = FindLayer(id))
        layer->SetVisiable(visible != 0);
    if (!alsoComponents)
        return;
    for (CCompBase* c : m_components) {
        if (!c || c->GetLayerID() != id)
            continue;
        if (c->IsVisible() != visible)
            c->SetVisible(visible);
        if (c->IsAlwaysVisible() && visible == 0)
            c->SetAlwaysVisible(0);
    }
}

bool CNetMap::SetLayerInfo(int id, const char* name, bool visible, bool selectable, bool editable,
                           bool autoHide, double minZoom) {
    NoteChange();
    CLayer* layer = FindLayer(static_cast<uint32_t>(id));
    if (!layer)
        return false;
    layer->SetLayerName(name ? name : "");
    layer->SetVisiable(visible);
    layer->SetSelectable(selectable);
    layer->SetEditable(editable);
    layer->AutoHide(autoHide);
    layer->SetMinZoom(minZoom);
    return true;
}
