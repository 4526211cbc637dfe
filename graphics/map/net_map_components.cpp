// The page's component list, factory entry, object ids and layers.
#include "graphics/comp/comp_base.h"
#include "graphics/comp/component_factory.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/layer/layer.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"

#include <algorithm>

namespace {

// Shapes kept at the bottom of the list when a component is added without append.
bool IsBackgroundShape(int16_t type) {
    switch (type) {
    case Code(CompType::Rectangle):
    case Code(CompType::FilledRectangle):
    case Code(CompType::Ellipse):
    case Code(CompType::FilledEllipse):
    case Code(CompType::Polygon):
    case Code(CompType::FilledPolygon):
    case Code(CompType::RichTextRectangle):
    case Code(CompType::RichTextEllipse):
        return true;
    default:
        return false;
    }
}

// Works as a marker because real layer ids start at 1, both in CreateEmbededLayer and in AddLayer
// on a page without layers. SetDefaultLayer then leaves the layer id alone.
constexpr uint32_t kKeepLayer = 0;

uint32_t DefaultLayerOf(int16_t t) {
    // Tested before the switch, so a type that counts as a device type goes to layer 2 even if a
    // case below would name another layer.
    if (IsOnDeviceLayer(t))
        return 2;
    switch (t) {
    case Code(CompType::OldText):
    case Code(CompType::Text):
    case Code(CompType::TextBox):
    case Code(CompType::NoteBox):
    case Code(CompType::RichText):
        return 10;
    case Code(CompType::Label):
        return kKeepLayer; // a label's kind decides, in its own class
    case Code(CompType::PathOverlay):
        return 5;
    case Code(CompType::IllustLink):
    case Code(CompType::PropagationLink):
        return 6;
    case Code(CompType::P2pIcon):
    case Code(CompType::NmsIcon):
    case Code(CompType::OspfIcon):
        return 3;
    default:
        return IsProbeType(t) ? 4 : 1;
    }
}

} // namespace

CCompBase* CNetMap::CreateComponent(int16_t type) {
    return CreateComponentOfType(type);
}

void CNetMap::SetDefaultLayer(CCompBase* comp) {
    if (!comp)
        return;
    // Labels are of the label type alone: other kinds need no cast.
    if (auto* label = comp->GetType() == Code(CompType::Label) ? dynamic_cast<CCompLabel*>(comp) : nullptr) {
        label->SetDefaultLayer();
        return;
    }
    const uint32_t layer = DefaultLayerOf(comp->GetType());
    if (layer != kKeepLayer)
        comp->SetLayerID(layer);
}

// Completes a component that has been created but is not yet listed. The id, layer and page are
// set first, so the parent window's message and the relation index both meet a finished component.
void CNetMap::AddCreatedComponent(CCompBase* comp, bool newId, bool append) {
    if (!comp)
        return;
    // With a highest id of 41, a new component gets 42. A component that brings its own id 57
    // raises the highest to 57, so the next new one gets 58 and cannot collide with it. Bringing
    // an id does not mark the page modified.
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
        // Inserts ahead of the first entry that is not a background shape. In a list of rectangle,
        // ellipse, device and text the newcomer takes index 2, before the device. Null entries are
        // stepped over, and a list of nothing but background shapes gets it at the end.
        auto it = std::find_if(m_components.begin(), m_components.end(),
                               [](const CCompBase* c) { return c && !IsBackgroundShape(c->GetType()); });
        m_components.insert(it, comp);
    }
    PostToParent(Code(PageMessage::ComponentAdded), reinterpret_cast<uintptr_t>(comp));
    if (IsDeviceTextType(comp->GetType()) && m_compRelation)
        m_compRelation->AddCompText(comp);
}

CCompBase* CNetMap::AddNewComponent(int16_t type, vexa::ui::CRect rect, bool append) {
    CCompBase* comp = CreateComponent(type);
    if (!comp)
        return nullptr;
    // A rectangle dragged up or to the left arrives with its edges swapped. They are put in order
    // before the component is listed and announced with it.
    rect.NormalizeRect();
    comp->SetNormalRect(rect);
    AddCreatedComponent(comp, true, append);
    return comp;
}

CCompBase* CNetMap::FindComponentByID(uint32_t id, bool includeDeleted) {
    return m_store->FindById(id, includeDeleted);
}

// Deleted components are found too, so a caller that needs a live one must test the flag or use
// FindComponentByID with false.
CCompBase* CNetMap::GetComponentByID(uint32_t id) {
    return FindComponentByID(id, true);
}

// Null and deleted entries count towards the index, which is therefore a place in the raw list. A
// component that is not listed gives -1.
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

// Looks only behind the given entry and does not wrap round, so the last device yields null.
// Hidden devices are returned, while GetLastDevice asks for visible ones.
CCompBase* CNetMap::GetNextDevice(const CCompBase* device) const {
    auto it = std::find(m_components.begin(), m_components.end(), device);
    if (it == m_components.end())
        return nullptr;
    for (++it; it != m_components.end(); ++it)
        if (*it && IsBaseType(*it, BaseType::Device) && !(*it)->IsDeleted())
            return *it;
    return nullptr;
}

CCompBase* CNetMap::GetLastDevice() {
    for (auto it = m_components.rbegin(); it != m_components.rend(); ++it)
        if (*it && IsBaseType(*it, BaseType::Device) && IsComponentVisiable(*it))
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

// Takes the highest id plus one, so the first layer added after the 13 embedded ones gets 14. The
// page owns the layer, and the returned pointer survives later additions because the list holds
// pointers, not layers.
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

// The components are matched by their own layer id, so they are switched even when the page has no
// layer with that id.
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
        // An always-visible component loses that flag when its layer is hidden. Showing the layer
        // again does not bring the flag back.
        if (c->IsAlwaysVisible() && visible == 0)
            c->SetAlwaysVisible(0);
    }
}

bool CNetMap::SetLayerInfo(int id, const char* name, bool visible, bool selectable, bool editable,
                           bool autoHide, double minZoom) {
    // Noted before the lookup, so an unknown id also counts as a change although the method then
    // returns false and sets nothing.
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
