/*
 * Builds, copies, unloads and destroys a map page, and passes many other calls on to the parts
 * held in m_impl. The store reports changes through a listener that ends in NoteChange, which
 * raises a flag for the label passes. Unloading and destroying share one order: highlights go
 * first, then the components they point to. The parent window is told of changes through a handle
 * saved by SetParentWnd.
 */
#include "graphics/map/net_map.h"

#include "core/base/pathname.h"
#include "core/settings/ov_environment.h"
#include "graphics/comp/comp_base.h"
#include "graphics/ioobj/io_obj.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/layer/layer.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/map_note_item_property.h"
#include "graphics/map/map_page_ui.h"
#include "graphics/map/net_map_impl.h"
#include "graphics/map/net_map_serialize_file.h"
#include "graphics/map/page_store.h"
#include "platform/markup/markup.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<int> g_currentMapVersion{14};

} // namespace

// MAP_VERSION_CURRENT is a reference to this variable, so a new value reaches pages built
// afterwards; SetCurrentMapVersion does not touch it.
int gNewPageMapVersion = 14;

int GetCurrentMapVersion() {
    // Relaxed order makes the read atomic but orders no other data with it, so the version must
    // not serve as a signal that something else is ready.
    return g_currentMapVersion.load(std::memory_order_relaxed);
}

void SetCurrentMapVersion(int version) {
    g_currentMapVersion.store(version, std::memory_order_relaxed);
}

void ConvertToNormal(vexa::ui::CPoint* point, double zoom) {
    // The zoom must not be zero. At zoom 2.0, 15 becomes 7 and -15 becomes -7.
    point->x = static_cast<int32_t>(point->x / zoom);
    point->y = static_cast<int32_t>(point->y / zoom);
}

void ConvertToNormal(vexa::ui::CRect* rect, double zoom) {
    rect->left = static_cast<int32_t>(rect->left / zoom);
    rect->top = static_cast<int32_t>(rect->top / zoom);
    rect->right = static_cast<int32_t>(rect->right / zoom);
    rect->bottom = static_cast<int32_t>(rect->bottom / zoom);
}

// m_impl is declared before m_store, m_components and m_compRelation, which point into it; moving
// it below them would make them read an unbuilt pointer.
CNetMap::CNetMap()
    : Document(true, kNodeType, "", -1), m_impl(std::make_unique<Impl>(*this)),
      m_store(&m_impl->store), m_components(m_store->List()), m_mapVersion(MAP_VERSION_CURRENT),
      m_compRelation(&m_impl->relation) {
    // Both callbacks are set before any component can join, and they capture this, which holds
    // because a page cannot be copied.
    m_store->SetFilingRule([this](CCompBase* comp) { return FileForIndex(comp); });
    m_store->SetChangeListener([this] { NoteChange(); });
    CreateEmbededLayer();
    m_netMapType = Code(PageType::Layer3);
    // A new page answers as its label settings do, and saves them from the start.
    m_intelligentZoom = GetPortLabelCtrl()->IsIntelligentZoom();
}

void CNetMap::NoteChange() {
    m_impl->labels.changedSincePaint = true;
}

CNetMap::~CNetMap() {
    // Highlight records and controllers refer to components: they go first.
    DropHighlights();
    // Runs in the destructor body, while m_impl and the store inside it still exist.
    DeleteComponents(false);
    m_layers.clear();
    CleanMapNote();
}

void CNetMap::DeleteComponents(bool fromHead) {
    // The drawing and label parts, the relation index and the pass component hold component
    // pointers, so they let go before the first delete.
    m_impl->drawing.ForgetComponents();
    m_impl->labels.ForgetPaint();
    m_compRelation->Clear();
    m_passComponent = nullptr;
    // The store drops its indexes at once rather than unfiling each component as it goes.
    m_store->ForgetAll();
    while (!m_components.empty()) {
        // Each component leaves the list before it is deleted, so the list never holds a pointer
        // to a freed one.
        CCompBase* c = fromHead ? m_components.front() : m_components.back();
        if (fromHead)
            m_components.pop_front();
        else
            m_components.pop_back();
        delete c;
    }
}

void CNetMap::SetIntelligentZoom(int on) {
    if (m_intelligentZoom == on)
        return;
    // The new value goes in first, because RefileAll files the labels by it.
    m_intelligentZoom = on;
    m_store->RefileAll();
    NoteChange();
}

std::unique_ptr<CNetMap> CNetMap::Clone() {
    auto copy = std::make_unique<CNetMap>();
    // Assigns the framework part alone. Page settings not copied below, such as the grid flag and
    // the design colour, keep a new page's values.
    static_cast<Document&>(*copy) = static_cast<const Document&>(*this);
    copy->m_netMapType = m_netMapType;
    copy->m_mapSize = m_mapSize;
    copy->m_activeZoom = m_activeZoom;
    copy->m_bkColor = m_bkColor;
    copy->m_showGluePoint = m_showGluePoint;
    copy->m_exportExtendNbrSign = m_exportExtendNbrSign;
    copy->m_showVendorModel = m_showVendorModel;
    copy->m_showMngIp = m_showMngIp;
    copy->m_showIosVersion = m_showIosVersion;
    copy->m_showSerialNumber = m_showSerialNumber;
    copy->m_showDevType = m_showDevType;
    // Starts at 0 and rises as components join with their stored ids: 3, 9, 5 leaves 9.
    copy->m_maxObjID = 0;
    for (CCompBase* c : m_components) {
        if (!c)
            continue;
        // A type the factory does not make is left out of the copy.
        CCompBase* made = CreateComponent(c->GetType());
        if (!made)
            continue;
        made->CopyObject(c, true);
        // A copied switch made copies of its ports, but the copy's own ports come in their turn from this
        // page's list: they are the ones the copy holds and saves, and they join the switch below.
        if (auto* sw = IsType(made, CompType::Switch) ? dynamic_cast<CCompSwitch*>(made) : nullptr)
            for (CCompSwitchPort* port : sw->TakePorts())
                delete port;
        // Stored ids are kept, and appending while walking from head to tail keeps the drawing
        // order.
        copy->AddCreatedComponent(made, false, true);
    }
    // Needs the whole list, since a switch and its ports arrive as separate components.
    copy->m_compRelation->BuildL2Relation(nullptr);
    // The constructor already made embedded layers; without this the clones would be added after
    // them.
    copy->m_layers.clear();
    for (const auto& layer : m_layers)
        copy->m_layers.push_back(layer->Clone());
    return copy;
}

std::unique_ptr<vexa::docengine::Serializable> CNetMap::CreateSerializable() {
    return std::make_unique<NetMapSerializeFile>(this);
}

void CNetMap::OnUnload() {
    // Highlight records and controllers refer to components: they go first.
    DropHighlights();
    DeleteComponents(true);
    m_impl->file.DropParsed();
    m_impl->labels.portLabelCtrl.reset();
}

CPortLabelCtrl* CNetMap::GetPortLabelCtrl() {
    return m_impl->labels.PortLabelCtrl();
}

void CNetMap::DeleteAllComponent() {
    Unload();
    if (GetStatus() != kKept)
        SetStatus(kHeadLoaded);
}

void CNetMap::SetParentWnd(vexa::ui::CWnd* wnd) {
    m_parentWnd = wnd;
    // The handle is read once, here, so later messages never touch the window object. A window
    // that gets its handle afterwards needs another call.
    m_impl->parentHandle = WindowHandleOf(wnd);
}

void CNetMap::PostToParent(uint32_t msg, uintptr_t wParam) {
    if (m_impl->parentHandle != vexa::ui::kNullWnd)
        PostWindowMessage(m_impl->parentHandle, msg, wParam);
}

void CNetMap::OnSetModified(bool modified) {
    Document::OnSetModified(modified);
    // Posted for a cleared flag as well as a set one, after the base class has done its part.
    PostToParent(Code(PageMessage::Changed), 0);
}

void CNetMap::OnAfterSave() {
    if (m_impl->parentHandle != vexa::ui::kNullWnd)
        SendWindowMessage(m_impl->parentHandle, Code(PageMessage::Changed), 0);
}

void CNetMap::SetVisualRect(vexa::ui::CRect rect) {
    // The previous rectangle moves on even when the new one is equal: from A, setting B twice
    // leaves both at B.
    m_prevVisualRect = m_visualRect;
    if (!(rect == m_visualRect))
        m_visualRect = rect;
}

vexa::ui::CSize CNetMap::GetZoomSize() const {
    // Fractions are cut off: 1000 by 695 at zoom 1.5 gives 1500 by 1042.
    return vexa::ui::CSize(static_cast<int32_t>(m_mapSize.cx * m_activeZoom),
                           static_cast<int32_t>(m_mapSize.cy * m_activeZoom));
}

int CNetMap::IsMapEdition() {
    const int model = static_cast<int>(OVEnvironment::Instance()->GetCurrentVersion().GetRunModel());
    return model == 2 || model == 3 ? 1 : 0;
}

std::string CNetMap::ExtractNameFromFullPath(const std::string& path) {
    const std::string name = Pathname(path).file();
    // Dots in folder names do not count, as the search covers the last part alone:
    // "a.b/site.v2.xml" gives "site.v2", and ".xml" gives "".
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

void CNetMap::FileTaggedObject(std::unique_ptr<IOObj> obj, bool xmlForm) {
    m_impl->file.FileTaggedObject(std::move(obj), xmlForm);
}

void CNetMap::WriteTaggedObjects(CMarkup& xml) {
    m_impl->file.WriteTaggedObjects(xml);
}

void CNetMap::Lock() {
    // Nothing here releases the lock on an early return or an exception, so the caller must pair
    // it with Unlock.
    m_impl->pageLock.lock();
}

void CNetMap::Unlock() {
    m_impl->pageLock.unlock();
}

CMapCompFinder* CNetMap::GetMapCompFinder() const {
    // A const page still gives out a changeable finder, because const does not pass through the
    // m_impl pointer.
    return m_impl->queries.Finder();
}

CMapCompFinder* FinderOf(CNetMap& page) {
    return page.GetMapCompFinder();
}

ComponentStore& StoreOf(CNetMap& page) {
    return page.GetStore();
}

CLabelPassList& CNetMap::GetLabelsToDrawn() {
    return m_impl->labels.labelsToDraw;
}

const std::unordered_map<int, CCompLabel*>& CNetMap::GetPossibleLabels() const {
    return m_impl->labels.possibleLabels;
}

int CNetMap::IsDrawInAerialView() const {
    return m_impl->drawing.drawInAerialView;
}

void CNetMap::SetDrawInAerialView(int on) {
    m_impl->drawing.drawInAerialView = on;
}

void CNetMap::AddBlink(CCompBase* comp) {
    m_impl->drawing.AddBlink(comp);
}

void CNetMap::NoBlink() {
    m_impl->drawing.NoBlink();
}

const CComponentList& CNetMap::GetBlinkList() const {
    // This is the live list, not a copy, so a later AddBlink or NoBlink can change it under a
    // caller that is walking it.
    return m_impl->drawing.blinkList;
}

void CNetMap::SetCurveStyle(const CDrawContext& style) {
    m_impl->drawing.curveStyle = style;
}

const CDrawContext& CNetMap::GetCurveStyle() const {
    // Refers to the stored style, so a later SetCurveStyle shows through a reference already held.
    return m_impl->drawing.curveStyle;
}
