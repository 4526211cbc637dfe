/*
 * Shows a map page in a scrolling window and turns mouse, wheel and menu input into panning,
 * zooming, selection and data windows. A left press goes to the zoom bar first, then may start a
 * pan, and reaches the edit controller only if neither took it; m_bPanning then decides who gets
 * the moves and the release. Mouse points arrive in client pixels and need the scroll position
 * added before they are compared with the page. The map holds the real zoom, so the bar is set
 * from it after a zoom made elsewhere.
 */
#include "reader/view/topology_view.h"

#include "adaptor/locator/gui_map_viewer_center.h"
#include "core/settings/conf.h"
#include "core/settings/global_set.h"
#include "core/storage/ov_file_system.h"
#include "graphics/command/x_cmd_map_size.h"
#include "graphics/comp/comp_base.h"
#include "graphics/comp/comp_device.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "graphics/kinds.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/text/rich_text_hyperlink.h"
#include "mapviewer/center/map_inner_data_context.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/tracer/bezier_tracer.h"
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/wnd/input_state.h"
#include "reader/frame/main_frame.h"
#include "reader/view/editor_hand_off.h"
#include "reader/view/view_geometry.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>

using namespace vexa::ui;

namespace {

constexpr short kCreateMode = 0;
constexpr short kEditMode = 1;
constexpr short kFreehandTool = 8;
// Compared with the controller's hit part: this one leaves the hand cursor on, the next one keeps
// a press from starting a pan.
constexpr int kNoHandle = -1;
constexpr int kSpecialHandle = -2;

// Data browser kinds: a device's data, and the stored data a hyperlink names.
constexpr int kDeviceData = 3;
constexpr int kLinkedData = 12;

// Hyperlinks of these kinds name stored data of the map.
bool IsStoredDataLink(CCompRichTextHyperlink* link) {
    CCompRichTextHyperlink::FunParams params;
    // Starts at a value the test below refuses, so a link that sets no kind does not count as
    // stored data.
    int kind = -1;
    std::string text;
    link->GetLinkFunPara(params, kind, text);
    return kind == 0 || kind == 1;
}

// Gives null for a null object, for one that is no component and for a component of another type,
// so callers need a single test.
CCompRichTextHyperlink* AsHyperlink(CDrawObject* obj) {
    auto* comp = dynamic_cast<CCompBase*>(obj);
    return comp && IsType(comp, CompType::RichTextHyperlink) ? dynamic_cast<CCompRichTextHyperlink*>(comp)
                                                             : nullptr;
}

// Null while no application object exists; callers must allow for that.
CWnd* MainWnd() {
    return CWinApp::Get() ? CWinApp::Get()->m_pMainWnd : nullptr;
}

} // namespace

CTopologyView::CTopologyView() {
    m_bPanEnabled = true;
    m_zoomBar.SetOwnerWnd(this);
    m_zoomBar.SetAction(this);
    m_zoomBar.LoadBitmap(kZoomBarBitmap, kZoomThumbBitmap);
    m_zoomBar.SetBarPos(CPoint(10, 20));
    // Part rectangles are relative to the bar's own corner, not to the window. With the bar at
    // (10, 20), the track's rows 22 to 120 are client rows 42 to 140.
    m_zoomBar.SetRect(BZB_PLUS, CRect(1, 2, 20, 20));
    m_zoomBar.SetRect(BZB_MINUS, CRect(1, 121, 20, 139));
    m_zoomBar.SetRect(BZB_TRACK, CRect(2, 22, 20, 121));
    BindCommands();
}

CTopologyView::~CTopologyView() = default;

void CTopologyView::BindCommands() {
    OnCommandId(ID_ZOOM_100, [this] {
        // The qualified call takes the literal 1.0, which this class's own version could not,
        // since it wants a double it can change. The bar is therefore set by hand on the next
        // line.
        CTopologyBaseView::OnSetZoom(1.0);
        m_zoomBar.SetZoom(1.0);
    });
    for (uint32_t id : {ID_ZOOM_IN, ID_ZOOM_OUT, ID_NO_ZOOM, ID_ZOOM_FIT})
        OnCommandId(id, [this, id] {
            OnZoom(id);
            SetZoomBarToMap();
        });
    OnCommandId(ID_ZOOM_BAR, [this] {
        m_bShowZoomBar = !m_bShowZoomBar;
        Invalidate();
        UpdateWindow();
    });
    OnUpdateCommand(ID_ZOOM_BAR, [this](CCmdUI& ui) { ui.SetCheck(m_bShowZoomBar); });
    OnCommandId(ID_DATA_BROWSER, [this] { ShowDataBrowser(kDeviceData, {}); });
    OnCommandId(ID_EDIT_WITH, [this] { EditWithEditor(); });
    OnCommandId(ID_CROP_SIZE, [this] { OnCropSize(); });
}

// Without a map the bar keeps its last zoom.
void CTopologyView::SetZoomBarToMap() {
    if (m_pNetMap)
        m_zoomBar.SetZoom(m_pNetMap->GetActiveZoom());
}

// ---- set-up and drawing

void CTopologyView::OnInitialUpdate() {
    m_bInitialUpdated = true;
    CTopologyBaseView::OnInitialUpdate();
    // A stand-by size, so that scrolling works without a page; AttachMap replaces it with the
    // page's own size at its zoom.
    SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    m_bScrollSizesSet = true;
    SyncScrollBar();
    if (GetDocument() && m_pNetMap) {
        GetDocument()->SetPathName(m_pNetMap->GetFullName(), true);
        AttachMap();
    }
    // The range comes before the value. With steps of 0.25, a page stored at 0.5 goes to 0.75 on
    // the bar's plus button.
    m_zoomBar.SetRange(kZoomMax, kZoomMin, 0.25, 1.0);
    SetZoomBarToMap();
    ResizeParentToFit();
    SyncScrollBar();
}

// Only ever shrinks the window: where the page is larger than the client area the difference is
// cut to 0. A client area 800 wide over a page 600 wide makes the outer window 200 narrower.
void CTopologyView::ResizeParentToFit() {
    CFrameWnd* frame = GetParentFrame();
    QWidget* inner = frame && frame->IsWindow() ? frame->GetWidget() : nullptr;
    if (!inner)
        return;
    // A document window lives in its tab's sub-window; a top-level frame is its own window.
    QWidget* outer = inner->isWindow() ? inner : inner->parentWidget();
    // In these states the window's size is not the page's to choose, so it is left alone.
    if (!outer || outer->isMaximized() || outer->isMinimized() || outer->isFullScreen())
        return;
    const CRect client = GetClientRect();
    const CSize total = GetTotalSize();
    const int dx = std::max(0, client.Width() - total.cx);
    const int dy = std::max(0, client.Height() - total.cy);
    if (dx || dy)
        outer->resize(outer->width() - dx, outer->height() - dy);
}

// Ties the view, the controller and the page together, and copes with a null map: the scroll range
// falls back to 1000 x 1000, the controller is handed the null, and the device pass at the end is
// skipped.
void CTopologyView::AttachMap() {
    if (m_pNetMap) {
        m_pNetMap->SetParentWnd(this);
        m_pNetMap->CalculateColorCategorysPosition();
        SetScrollSizes(MM_TEXT, m_pNetMap->GetZoomSize());
    } else {
        SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    }
    SyncScrollBar();
    m_pMapEditCtrl->SetNetMap(m_pNetMap);
    m_pMapEditCtrl->SetContainer(this);
    NotifyPanZoomBar();
    CCompRelation* relations = m_pNetMap ? m_pNetMap->GetCompRelation() : nullptr;
    if (!relations)
        return;
    // Links and buses take their places on the devices as this view shows them.
    const double zoom = m_pNetMap->GetActiveZoom();
    // The list may hold null and deleted entries, and switch ports are passed over, so each
    // component is tested before its links are moved.
    for (CCompBase* comp : m_pNetMap->GetComponentList())
        if (comp && !comp->IsDeleted() && IsBaseType(comp, BaseType::Device) &&
            !IsType(comp, CompType::SwitchPort))
            relations->FollowMainComp(comp, zoom, m_pNetMap->GetParentWnd(), false);
}

void CTopologyView::OnDrawExtra(CDC* dc) {
    if (!m_bShowZoomBar)
        return;
    // The drawing is offset by the scroll position, which keeps the bar in place in the window
    // while the page moves under it. That is why the mouse handlers can give the bar plain client
    // points.
    const CPoint origin = GetScrollPosition();
    m_zoomBar.Draw(dc, origin.x, origin.y);
}

void CTopologyView::OnSetZoom(double& zoom) {
    // The bar's track reaches a little past its range at the top; the bar keeps the zoom given back.
    zoom = std::clamp(zoom, kZoomMin, kZoomMax);
    if (m_pNetMap)
        CTopologyBaseView::OnSetZoom(zoom);
}

// A paint may come before OnInitialUpdate has set a scroll range; the flag makes this fallback run
// once at most.
void CTopologyView::OnPaint() {
    if (!m_bScrollSizesSet) {
        SetScrollSizes(MM_TEXT, CSize(1000, 1000));
        m_bScrollSizesSet = true;
        SyncScrollBar();
    }
    CTopologyBaseView::OnPaint();
}

// Returning true reports the background as erased, so the system does not clear it first and cause
// flicker.
bool CTopologyView::OnEraseBkgnd(CDC*) {
    m_pMapEditCtrl->LabelSizeToContent();
    return true;
}

// ---- wheel and panning

bool CTopologyView::OnMouseWheel(uint32_t flags, int16_t delta, CPoint pt) {
    // While something is being drawn or the page is being dragged, the wheel does nothing, as a
    // zoom or scroll then would shift the page under the held point.
    if (m_pMapEditCtrl->GetType() == kCreateMode || m_bPanning)
        return false;
    HideBezierTracer(false);
    // Shift turns the wheel sideways: rolling down, a negative delta, moves the view right by the
    // lines the wheel normally scrolls.
    if (flags & MK_SHIFT) {
        const int step = WheelScrollLines() * GetLineSize().cy;
        CPoint pos = GetScrollPosition();
        pos.x += delta < 0 ? step : -step;
        ScrollToPosition(pos);
        SyncScrollBar();
        NotifyPanZoomBar();
        return true;
    }
    // With ZoomMode 0, the default, the wheel zooms. With another value it scrolls, and holding
    // Ctrl brings back the zoom.
    if (CGlobalSet::Instance()->m_userConf.GetIntValue("HandleMap", "ZoomMode", 0) != 0 &&
        !(flags & MK_CONTROL)) {
        const bool scrolled = CTopologyBaseView::OnMouseWheel(flags, delta, pt);
        NotifyPanZoomBar();
        return scrolled;
    }
    EndEditing();
    OnZoom(delta > 0 ? ID_ZOOM_IN : ID_ZOOM_OUT);
    SetZoomBarToMap();
    NotifyPanZoomBar();
    Invalidate();
    return true;
}

// May be called when no pan is running, as a right press does. Capture is released only if this
// view holds it, so another window's capture is not taken away.
void CTopologyView::StopPanning() {
    m_bPanning = false;
    if (GetCapture() == this)
        ReleaseCapture();
}

// Handles one mouse move of a pan: grows the page if the view is at an edge, then scrolls by the
// distance moved. A pressed middle button ends the pan instead.
void CTopologyView::PanAndExtend(uint32_t flags, CPoint point) {
    if (!m_pNetMap)
        return;
    if (flags & MK_MBUTTON) {
        StopPanning();
        return;
    }
    const double zoom = m_pNetMap->GetActiveZoom();
    const int margin = vexa::reader::PanMargin(zoom);
    const CRect client = GetClientRect();
    const CPoint pos = GetScrollPosition();
    const CSize total = m_pNetMap->GetZoomSize();
    const CSize mapSize = m_pNetMap->GetNetMapSize();
    auto extend = [&](const CRect& cover) {
        CXCmdMapSize cmd(m_pNetMap, this);
        m_pNetMap->ExtendMapToCoverRect(cover, &cmd, this);
    };
    // The distance is counted from the previous move, because m_ptPanStart is advanced at the end
    // of this method. Steps of 5 pixels or less scroll without growing the page.
    if (std::abs(point.x - m_ptPanStart.x) > 5) {
        // At scroll 900 with a client width of 300 and a page 1200 wide, 900 + 300 reaches 1200,
        // so the right side grows. A scroll position of 0 is left to the next test, so one move
        // never grows both sides.
        if (pos.x != 0 && pos.x + client.Width() >= total.cx)
            extend(CRect(0, 0, mapSize.cx + margin, mapSize.cy));
        if (pos.x == 0)
            extend(CRect(-margin, 0, mapSize.cx, mapSize.cy));
    }
    if (std::abs(point.y - m_ptPanStart.y) > 5) {
        if (pos.y != 0 && pos.y + client.Height() >= total.cy)
            extend(CRect(0, 0, mapSize.cx, mapSize.cy + margin));
        if (pos.y == 0)
            extend(CRect(0, -margin, mapSize.cx, mapSize.cy));
    }
    SetCursor(Resources::Instance().LoadCursor(kGrabCursor));
    // Read again because growing the page changes its size; total still holds the old one.
    const CSize zoomed = m_pNetMap->GetZoomSize();
    // The page follows the hand, so the scroll moves against the mouse: from scroll 900, a drag
    // from x 150 to 140 gives 910.
    CPoint next(pos.x + m_ptPanStart.x - point.x, pos.y + m_ptPanStart.y - point.y);
    // A page that fits the window has nowhere to scroll in that direction and stays at 0.
    if (client.Width() >= zoomed.cx)
        next.x = 0;
    if (client.Height() >= zoomed.cy)
        next.y = 0;
    ScrollToPosition(next);
    SyncScrollBar();
    m_ptPanStart = point;
    ResetHighlightGraphPos();
}

// ---- mouse

bool CTopologyView::IsFreehandTool() const {
    return m_pMapEditCtrl->GetType() == kCreateMode && m_pMapEditCtrl->GetSubType() == kFreehandTool;
}

// Starts a pan only on empty page space. Over a component, or with the special handle hit,
// m_bPanning stays false, and by that OnLButtonDown knows to pass the press to the controller.
// Ctrl keeps the current selection.
void CTopologyView::StartPanning(uint32_t flags, CPoint pt) {
    if (!m_pNetMap)
        return;
    const CPoint pos = GetScrollPosition();
    if (m_pNetMap->OnPassComponent(CPoint(pt.x + pos.x, pt.y + pos.y)) ||
        m_pMapEditCtrl->GetHitPart() == kSpecialHandle) {
        m_bHandCursor = false;
        return;
    }
    m_bHandCursor = true;
    if (!(flags & MK_CONTROL))
        m_pMapEditCtrl->SelectClear();
    m_bPanning = true;
    m_ptPanStart = pt;
    SetCapture();
}

void CTopologyView::OnLButtonDown(uint32_t flags, CPoint pt) {
    if (m_bShowZoomBar && m_zoomBar.DoButtonDown(pt))
        return;
    // A press the mouse no longer holds is stale.
    if (m_bPanEnabled && GetKeyState(VK_LBUTTON) >= 0)
        return;
    EndEditing();
    HideBezierTracer(true);
    m_ptPress = pt;
    // Must come before the controller's turn, since the test below relies on the m_bPanning it
    // leaves.
    if (m_bPanEnabled && m_pMapEditCtrl->GetType() != kCreateMode)
        StartPanning(flags, pt);
    if (m_pNetMap && !m_bPanning)
        m_pMapEditCtrl->OnLButtonDown(flags, pt);
    TakeFocus();
    // Asked after the controller has handled the press, as that is what can change the selection.
    if (m_pNetMap && m_pMapEditCtrl->GetSelectCount() != 0)
        ShowPathHopTip(pt);
    TakeFocus();
}

void CTopologyView::TakeFocus() {
    // The keyboard comes back from the tracer's bubble, which takes it when it shows: this view's window
    // becomes the active one again.
    if (QWidget* widget = GetWidget(); widget && !widget->isActiveWindow())
        widget->activateWindow();
    SetFocus();
}

void CTopologyView::ShowPathHopTip(CPoint pt) {
    CMapEditCtrl& edit = *m_pMapEditCtrl;
    // The current selection wins; without one, the first object in the selection list is used.
    CDrawObject* selected = edit.GetCurrentSelect();
    if (!selected && !edit.GetSelectObjectList()->empty())
        selected = edit.GetSelectObjectList()->front();
    if (!selected)
        return;
    const double zoom = m_pNetMap->GetActiveZoom();
    edit.RefreshObject(selected, zoom);
    auto* comp = dynamic_cast<CCompBase*>(selected);
    auto* path = comp && IsType(comp, CompType::PathOverlay) ? dynamic_cast<CPathLinkBezier*>(comp) : nullptr;
    if (!path)
        return;
    m_pSelLinkBezier = path;
    GenPathFromBezierForView(path);
    CBezierTracer* tracer = GetBezierTracer();
    tracer->SelectLinkBezier(path);
    const CPoint scroll = GetScrollPosition();
    const CPoint at(pt.x + scroll.x, pt.y + scroll.y);
    // An id of 0 stands for no component, so it is not looked up.
    const auto byId = [this](unsigned id) { return id ? m_pNetMap->GetComponentByID(id) : nullptr; };
    // A component whose tip lies under the click is shown whatever the setting; the hop lookup
    // below runs only when the tracer is switched on.
    if (CCompBase* tipped = byId(path->GetCompIDOnClickTip(at).first)) {
        tracer->Show(tipped->GetName().c_str());
    } else if (CGlobalSet::Instance()->m_bActiveBezierTracer) {
        // The hop of the section under the click: its first device, unless that is a segment.
        const auto [first, second] = path->GetEndPoints(at, zoom);
        CCompBase* hop = byId(first);
        if (!hop || IsWanOrLan(hop->GetType()))
            hop = byId(second);
        // If neither end gives a component the tracer is still shown, with empty text.
        tracer->Show(hop ? hop->GetName().c_str() : "");
    }
    TakeFocus();
}

void CTopologyView::OnLButtonUp(uint32_t flags, CPoint pt) {
    // The release that ends a pan stops here: the controller never saw the press, so it must not
    // see the release.
    if (m_bPanEnabled && m_bPanning) {
        StopPanning();
        NotifyPanZoomBar();
        Invalidate();
        UpdateWindow();
        return;
    }
    // The controller's own start point follows a drag step by step: the press point tells a drag.
    const bool moved = m_pMapEditCtrl->IsDragging() && !(pt == m_ptPress);
    if (m_pNetMap) {
        m_pMapEditCtrl->OnLButtonUp(flags, pt);
        NotifyPanZoomBar();
    }
    // Opens the data only for a click that lands on the link's text. A press that became a drag
    // has moved the note, and its release must not open a window as well.
    if (CCompRichTextHyperlink* link = AsHyperlink(m_pMapEditCtrl->GetHitObject());
        link && m_pNetMap && !moved && IsStoredDataLink(link) && IsLinkTextHit(link, pt))
        ShowHyperlinkData(link);
    if (m_bShowZoomBar)
        m_zoomBar.DoButtonUp(pt);
}

// Display type 0 selects the box form of the probe, where the text is centred in the note's
// height. At zoom 1, a click at (110, 125) in a note from (100, 100) to (300, 160) with text 80 x
// 20 has 20 units above the text, so the probe is point (10, 5) with bottom 20.
bool CTopologyView::IsLinkTextHit(CCompRichTextHyperlink* link, CPoint pt) {
    const double zoom = m_pNetMap->GetActiveZoom();
    const vexa::reader::LinkTextProbe probe = vexa::reader::HyperlinkTextProbe(
        pt, GetScrollPosition(), zoom, link->GetNormalRect(zoom), link->GetPaintRectF(), link->GetRadian(),
        link->GetCenterPoint(), link->GetDisplayType() == 0);
    return link->IsClickLinkText(probe.point, probe.bottom) != 0;
}

// Fills in only what the link knows; ShowDataBrowser adds the mediator and the map's name.
void CTopologyView::ShowHyperlinkData(CCompRichTextHyperlink* link) {
    MapInnerDataContext context;
    context.dataKind = kLinkedData;
    context.device = link->GetDevice();
    context.dataFolder = link->GetDataFolder();
    context.showCommand = link->GetShowCommand();
    context.execTime = link->GetExecTime();
    ShowDataBrowser(context);
}

void CTopologyView::OnLButtonDblClk(uint32_t, CPoint pt) {
    if (m_bShowZoomBar && m_zoomBar.DoButtonDbClick(pt))
        return;
    EndEditing();
    if (GetCapture() == this)
        ReleaseCapture();
    if (IsFreehandTool() || !m_pNetMap)
        return;
    // Clears the handle left by the first click of the pair.
    m_pMapEditCtrl->SetHitPart(kNoHandle);
    CCompBase* comp = m_pNetMap->GetPassComponent();
    // In edit mode a double click on empty space with nothing selected floats the pan and zoom
    // pane. Data opens below only when exactly one object is selected.
    if (m_pMapEditCtrl->GetType() == kEditMode) {
        const int selected = m_pMapEditCtrl->GetSelectCount();
        if (selected == 0 && !comp)
            FloatPanZoomPane();
        if (selected != 1)
            return;
    }
    if (!comp)
        return;
    // Devices end here whether or not they have data to show; only network devices open the
    // browser.
    if (IsBaseType(comp, BaseType::Device)) {
        if (IsNetworkDevice(comp->GetType()))
            if (auto* device = dynamic_cast<CCompDevice*>(comp))
                ShowDataBrowser(kDeviceData, device->GetDevNmgrID());
        return;
    }
    // Unlike a single click, a double click need not hit the text: the whole note opens its data.
    if (CCompRichTextHyperlink* link = AsHyperlink(comp); link && IsStoredDataLink(link))
        ShowHyperlinkData(link);
}

// In screen coordinates: a pane 180 x 150, set 20 in from the right edge of the client area and
// 120 below its top. A client area 1000 wide at the screen's origin gives (800, 120, 980, 270).
CRect CTopologyView::PanZoomPaneRect() const {
    CRect client = GetClientRect();
    ClientToScreen(client);
    return CRect(client.right - 200, client.top + 120, client.right - 20, client.top + 270);
}

void CTopologyView::FloatPanZoomPane() {
    // The pane's map is set first, so it already belongs to this view when it appears, and it is
    // set even if there is no main frame to float it.
    GuiMapViewerCenter::Instance()->SetPanZoomBarMapView(m_pNetMap, this);
    auto* frame = dynamic_cast<CFrameWnd*>(MainWnd());
    if (!frame)
        return;
    frame->ClosePane(CMainFrame::kPanZoomPaneId);
    frame->FloatPane(CMainFrame::kPanZoomPaneId, PanZoomPaneRect());
}

void CTopologyView::OnRButtonDown(uint32_t flags, CPoint pt) {
    if (IsFreehandTool()) {
        OnLButtonDown(flags, pt);
        return;
    }
    StopPanning();
    NotifyPanZoomBar();
    Invalidate();
    UpdateWindow();
    if (!m_pNetMap)
        return;
    HideBezierTracer(true);
    // The controller goes first because the page menu depends on the selection it leaves.
    m_pMapEditCtrl->OnRButtonDown(flags, pt);
    ShowPageContextMenu(pt);
}

void CTopologyView::OnMouseMove(uint32_t flags, CPoint pt) {
    if (m_bShowZoomBar)
        m_zoomBar.DoMouseMove(pt);
    if (!m_pNetMap)
        return;
    if (m_bPanning) {
        Invalidate(false);
        PanAndExtend(flags, pt);
        Invalidate(false);
        return;
    }
    // A first guess that the hand belongs here; a component under the mouse or a hit handle found
    // below takes it back.
    m_bHandCursor =
        m_bPanEnabled && m_pMapEditCtrl->GetType() != kCreateMode && !m_pMapEditCtrl->IsDragging();
    // During a drag the hit object is left alone, so passing over other components does not change
    // the one OnLButtonUp will look at.
    if (!m_pMapEditCtrl->IsDragging()) {
        const CPoint pos = GetScrollPosition();
        if (CCompBase* comp = m_pNetMap->OnPassComponent(CPoint(pt.x + pos.x, pt.y + pos.y))) {
            m_bHandCursor = false;
            m_pMapEditCtrl->SetHitObject(comp);
        }
    }
    m_pMapEditCtrl->OnMouseMove(flags, pt);
    if (m_pMapEditCtrl->GetHitPart() != kNoHandle)
        m_bHandCursor = false;
}

void CTopologyView::OnCaptureChanged(CWnd* newCapture) {
    if (m_pNetMap)
        m_pMapEditCtrl->OnCaptureChanged(newCapture);
}

bool CTopologyView::OnSetCursor(CWnd* wnd, uint32_t hitTest, uint32_t message) {
    // The order sets the priority: zoom bar, scroll bars, panning hand, then the base view. The
    // bar is not asked during a pan or drag, so crossing it does not change the cursor.
    if (m_bShowZoomBar && !m_bPanning && !m_pMapEditCtrl->IsDragging() && m_zoomBar.DoSetCursor())
        return true;
    if (hitTest == HTHSCROLL || hitTest == HTVSCROLL) {
        SetCursor(Resources::Instance().LoadCursor(IDC_ARROW));
        return true;
    }
    if (m_bPanEnabled && (m_bPanning || m_bHandCursor)) {
        SetCursor(Resources::Instance().LoadCursor(m_bPanning ? kGrabCursor : kOpenHandCursor));
        return true;
    }
    return CTopologyBaseView::OnSetCursor(wnd, hitTest, message);
}

// ---- menu and commands

void CTopologyView::ShowPageContextMenu(CPoint pt) {
    // This menu concerns the page as a whole, so it stays away while something is selected.
    if (m_pMapEditCtrl->GetSelectCount() != 0)
        return;
    CMenu menu;
    menu.AppendMenu(MF_STRING, ID_DATA_BROWSER, "Device Data Browser");
    menu.AppendMenu(MF_STRING, ID_EDIT_WITH, "Edit with Orvant");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_SEND_MAIL, "Send by Email");
    menu.AppendMenu(MF_STRING, ID_COPY_IMAGE, "Copy to Image");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_CROP_SIZE, "Crop Size");
    CPoint screen = pt;
    ClientToScreen(screen);
    // TPM_RETURNCMD makes the menu return the chosen id instead of sending it, and 0 when it is
    // dismissed, so the command is sent here.
    if (const uint32_t command = TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen, this))
        SendMessage(WM_COMMAND, command);
}

// Completes the caller's context in place. Without a document of the right kind, its mediator or a
// map, nothing opens.
void CTopologyView::ShowDataBrowser(MapInnerDataContext& context) {
    auto* doc = dynamic_cast<CTopologyBaseDoc*>(GetDocument());
    if (!doc || !doc->GetNetMapMediator() || !m_pNetMap)
        return;
    context.mediator = doc->GetNetMapMediator();
    context.mapFullName = m_pNetMap->GetFullName();
    GuiMapViewerCenter::Instance()->ShowTabMapDataWnd(context, MainWnd());
}

// An empty device, as the menu command passes, names no particular one.
void CTopologyView::ShowDataBrowser(int dataKind, const std::string& device) {
    MapInnerDataContext context;
    context.dataKind = dataKind;
    context.device = device;
    ShowDataBrowser(context);
}

void CTopologyView::OnCropSize() {
    if (!m_pNetMap)
        return;
    ReCropMapSize(nullptr, 0, 0, 0);
    // The crop changes the page's size, so the scroll range is renewed before the position is set.
    // The view returns to the left edge and keeps its height on the page.
    SetScrollSizes(MM_TEXT, m_pNetMap->GetZoomSize());
    ScrollToPosition(CPoint(0, GetScrollPosition().y));
    SyncScrollBar();
}

void CTopologyView::EditWithEditor() {
    auto* doc = dynamic_cast<CTopologyBaseDoc*>(GetDocument());
    if (!doc)
        return;
    // The wait cursor lasts until this object goes out of scope, so it covers the whole hand-off.
    CWaitCursor wait;
    // The qualified name is needed: this method hides the free function of the same name.
    vexa::reader::EditWithEditor(doc->GetZipPath());
}
