/*
 * Shows one network map page in a scrolling window and handles its painting, zoom, scrolling,
 * keys, undo, path tracer and device tip. Nearly all of it works on m_pNetMap, and much of it
 * returns early while no page is set. Selection and editing go through m_pMapEditCtrl, which must
 * hold the same page. Zoom, scroll and key handlers change state and invalidate, and OnDraw then
 * paints under the page lock. The selected path in m_pSelLinkBezier is shared by painting, Tab
 * stepping, undo and the tracer, whose window appears only after a paint has finished.
 */
#include "mapviewer/view/topology_base_view.h"

#include "adaptor/locator/gui_map_viewer_center.h"
#include "core/settings/global_set.h"
#include "core/storage/host_name.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/command/x_cmd_map_size.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_base.h"
#include "graphics/comp/comp_device.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "graphics/edit/tracker_ex.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/label_pass_list.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "guitoolkit/controls/memory_dc.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/panzoom/pan_zoom_bar.h"
#include "mapviewer/tracer/bezier_tracer.h"
#include "mapviewer/tracer/path_rebuilder.h"
#include "mapviewer/view/browse_move.h"
#include "networkmodel/datafolder/folder_name_index.h"
#include "platform/ui/app/excel_tab_ctrl.h"
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/app/preview_view.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// These limits apply to the zoom in and zoom out steps. Fitting the page computes its own factor
// and can land outside them.
constexpr double kMaxZoom = 5.0;
constexpr double kMinZoom = 0.05;

// Edit controller modes.
constexpr short kCreateMode = 0;
constexpr short kEditMode = 1;
constexpr short kBrowseMode = 2;

constexpr int kLabelFrameExtra = 5;                         // below a device label, for its underline
// A COLORREF holds its bytes as 0x00BBGGRR, so the high byte here is blue, not red.
constexpr vexa::ui::COLORREF kCurrentFrameColor = 0xFF0000; // blue

bool KeyDown(uint32_t vk) {
    // GetKeyState sets the top bit of a signed 16-bit result while the key is down, so a pressed
    // key reads as negative.
    return vexa::ui::GetKeyState(vk) < 0;
}

// The page's lock for the scope of one paint.
class PageLock {
public:
    explicit PageLock(CNetMap& map) : m_map(map) { m_map.Lock(); }
    ~PageLock() { m_map.Unlock(); }
    // A copy would unlock the page a second time.
    PageLock(const PageLock&) = delete;
    PageLock& operator=(const PageLock&) = delete;

private:
    CNetMap& m_map;
};

} // namespace

CTopologyBaseView::CTopologyBaseView() : m_pMapEditCtrl(std::make_unique<CMapEditCtrl>()) {
    m_pMapEditCtrl->SetContainer(this);
    // The ids from ID_ZOOM_IN to ID_ZOOM_FIT must stay consecutive for this loop. Each handler
    // captures its own id by value, because OnZoom picks the action from it.
    for (uint32_t id = ID_ZOOM_IN; id <= ID_ZOOM_FIT; ++id)
        OnCommandId(id, [this, id] { OnZoom(id); });
    OnCommandId(ID_FILE_UNDO, [this] { OnFileUndo(); });
    OnCommandId(ID_FILE_REDO, [this] { OnFileRedo(); });
    OnMessage(WM_BROWSE_MOVE, [this](vexa::ui::Message& msg) -> vexa::ui::LRESULT {
        const BrowseMoveDelta* d = msg.Payload<BrowseMoveDelta>();
        return d ? OnBrowseMove(d->dx, d->dy) : 0;
    });
    RegisterPageOutputCommands();
}

CTopologyBaseView::~CTopologyBaseView() {
    // An open preview ends while this view's print steps can still release the page.
    if (vexa::ui::CPreviewView* preview = GetPreview())
        preview->OnPreviewClose();
}

// The view and the edit controller have to switch pages together, or selection would act on a page
// that is not the one painted. The opaque mark depends on m_pNetMap, so it is set again after the
// change.
void CTopologyBaseView::SetNetMap(CNetMap* map) {
    m_pNetMap = map;
    m_pMapEditCtrl->SetNetMap(map);
    MarkOpaque();
}

void CTopologyBaseView::MarkOpaque() {
    // With a page, a paint copies its whole frame over the client area: nothing beneath the view (the
    // document window's background fill above all) needs painting first.
    if (QWidget* widget = GetWidget())
        widget->setAttribute(Qt::WA_OpaquePaintEvent, m_pNetMap != nullptr);
}

int CTopologyBaseView::OnCreate() {
    if (CScrollView::OnCreate() == -1)
        return -1;
    // SetNetMap may have run before there was a widget to mark, so the attribute is applied again
    // now that the window exists.
    MarkOpaque();
    // Never shown: the page-tab strip shows its state.
    m_wndScrollBar.Create(vexa::ui::WS_CHILD | vexa::ui::SBS_HORZ, CRect(), this, 0);
    return 0;
}

void CTopologyBaseView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    // The tracer's window waits for its first use: each page view would otherwise make one at start-up.
    m_bTracerWanted = true;
    SetScrollSizes(vexa::ui::MM_TEXT, CSize(100, 100));
}

void CTopologyBaseView::OnActivateView(bool activate, vexa::ui::CView* activateView,
                                       vexa::ui::CView* deactiveView) {
    auto* doc = dynamic_cast<CTopologyBaseDoc*>(GetDocument());
    if (activate && doc && doc->EnablePanZoomBar())
        GuiMapViewerCenter::Instance()->SetPanZoomBarMapView(m_pNetMap, this);
    // Leaving the view resets the tracer as well as hiding it, whereas scrolling and zooming only
    // hide it.
    if (!activate || !doc)
        HideBezierTracer(true);
    CScrollView::OnActivateView(activate, activateView, deactiveView);
}

void CTopologyBaseView::OnShowWindow(bool show, uint32_t status) {
    CScrollView::OnShowWindow(show, status);
    if (show) {
        Invalidate();
        // Paints at once instead of waiting for the queued paint message.
        UpdateWindow();
    }
}

bool CTopologyBaseView::OnSetCursor(vexa::ui::CWnd* wnd, uint32_t hitTest, uint32_t message) {
    // The cursor of the tracker handle (or the move or arrow cursor) the edit controller found under the
    // mouse.
    if (CTrackerEx::SetCursor(m_pMapEditCtrl->GetHitPart()))
        return true;
    return CScrollView::OnSetCursor(wnd, hitTest, message);
}

// ---- painting

void CTopologyBaseView::OnDraw(vexa::ui::CDC* dc) {
    if (!m_pNetMap)
        return;
    if (dc->IsPrinting()) {
        const CSize page = m_pNetMap->GetNetMapSize();
        // An empty page would divide by zero below.
        if (page.cx <= 0 || page.cy <= 0)
            return;
        // The smaller ratio keeps the whole page on the sheet without distortion. A 1000 by 500
        // page on a 2000 by 3000 device gives ratios 2 and 6, so it prints at 2.
        const double scale = std::min(double(dc->GetDeviceCaps(vexa::ui::HORZRES)) / page.cx,
                                      double(dc->GetDeviceCaps(vexa::ui::VERTRES)) / page.cy);
        // Drops the clip rectangle the last screen paint stored, which has nothing to do with the
        // printed sheet.
        m_pNetMap->SetVisualRect(CRect());
        m_pNetMap->OnDraw(dc, scale, Code(DrawMode::Print), false, true, false);
        return;
    }
    // Held until the function returns, so the label reset, the page, the frames and the extras all
    // see one state of the page.
    PageLock lock(*m_pNetMap);
    // OnBrowseMove sets this flag, so many small moves between two paints cost a single label
    // reset.
    if (m_bLabelsDirty) {
        m_bLabelsDirty = false;
        m_pNetMap->InvalidLabelRect();
    }
    CRect clip;
    dc->GetClipBox(&clip);
    m_pNetMap->SetVisualRect(clip);
    if (dc->IsBufferedWindowPaint()) {
        // The window's paint is already off screen. The page fills its background from logical (0, 0); what
        // lies above or left of that is black, as in a fresh memory bitmap.
        if (clip.left < 0 || clip.top < 0)
            dc->FillSolidRect(clip, vexa::ui::RGB(0, 0, 0));
        DoDraw(dc, true);
    } else {
        CRect client = GetClientRect();
        // The client rectangle is in device units, but the buffer is laid over dc's logical
        // coordinates, which are shifted by the scroll position.
        dc->DPtoLP(&client);
        CMemoryDC mem(dc, client);
        // The buffer needs the same mapping and scroll origin as the window, or the page would be
        // drawn as if unscrolled.
        OnPrepareDC(&mem);
        DoDraw(&mem, true);
        mem.ToDC();
    }
    ShowPendingTracerAfterPaint();
}

void CTopologyBaseView::DoDraw(vexa::ui::CDC* dc, bool extras) {
    // The selected path is drawn one unit thicker with its ends marked, for this frame only.
    CPathLinkBezier* path = m_pSelLinkBezier;
    // The old thickness is kept so that it can be put back after the draw. An early return between
    // the two blocks would leave the path thicker by one with every frame.
    const int16_t thick = path ? path->GetLineThick() : 0;
    if (path) {
        path->SetLineThick(static_cast<int16_t>(thick + 1));
        path->SetMarkSrcDest(true);
    }
    m_pNetMap->OnDraw(dc, 0, Code(DrawMode::Screen), false, true, false);
    if (path) {
        path->SetLineThick(thick);
        path->SetMarkSrcDest(false);
    }
    // Frames and linkable points come after the page, so components do not cover them.
    DrawTracker(dc);
    m_pNetMap->DrawLinkablePoints(dc);
    if (extras)
        OnDrawExtra(dc);
}

void CTopologyBaseView::DrawTracker(vexa::ui::CDC* dc) {
    CMapEditCtrl& ctrl = *m_pMapEditCtrl;
    if (ctrl.GetSubType() == 0)
        return;
    const bool alone = ctrl.GetSelectCount() == 1;
    for (CDrawObject* obj : *ctrl.GetSelectObjectList())
        DrawSelectionFrame(dc, dynamic_cast<CCompBase*>(obj), false, alone);
    // The current object is drawn last, so its blue frame lies over the others, including its own
    // plain frame if it is also in the list.
    DrawSelectionFrame(dc, dynamic_cast<CCompBase*>(ctrl.GetCurrentSelect()), true, alone);
}

void CTopologyBaseView::DrawSelectionFrame(vexa::ui::CDC* dc, CCompBase* comp, bool current, bool alone) {
    // A component that has not been drawn yet gets no frame.
    if (!comp || comp->IsDeleted() || !comp->HasBeenDrawn())
        return;
    const double zoom = m_pNetMap->GetActiveZoom();
    // True means the component has drawn its own selection mark, and the standard tracker is
    // skipped.
    if (comp->DrawForSel(dc, zoom, current))
        return;
    CRect rect = comp->GetNormalRect(zoom);
    if (IsType(comp, CompType::Label))
        if (auto* label = dynamic_cast<CCompLabel*>(comp); label && label->IsDeviceLabel())
            rect.bottom += kLabelFrameExtra;
    CTrackerEx tracker;
    tracker.SetGradientRect(rect, comp->GetRadian());
    // Rotation is offered only when exactly one object is selected and that object allows its
    // rectangle to be adjusted.
    tracker.SetAllowRotate(comp->IsAllowAdjustRect() && alone);
    if (current)
        tracker.SetColor(kCurrentFrameColor);
    tracker.Draw(dc, false);
}

// ---- zoom

void CTopologyBaseView::OnZoom(uint32_t id) {
    if (!m_pNetMap)
        return;
    double z = m_pNetMap->GetActiveZoom();
    switch (id) {
    case ID_ZOOM_IN:
        // With a step of 0.1, a zoom of 4.95 ends at 5.0 rather than 5.05.
        z = std::min(z + m_pNetMap->GetZoomStep(), kMaxZoom);
        break;
    case ID_ZOOM_OUT:
        z = std::max(z - m_pNetMap->GetZoomStep(), kMinZoom);
        break;
    case ID_NO_ZOOM:
        z = 1.0;
        break;
    case ID_ZOOM_FIT: {
        const CSize page = m_pNetMap->GetNetMapSize();
        const CRect client = GetClientRect();
        if (page.cx > 0 && page.cy > 0)
            z = std::min(double(client.Width()) / page.cx, double(client.Height()) / page.cy);
        break;
    }
    default:
        break;
    }
    OnSetZoom(z);
}

// Changes the zoom while keeping the page point under the mouse where it is on screen. The order
// matters: cached positions are dropped and the cursor's page point is taken at the old zoom, then
// the new zoom and scroll sizes are set, and only then is the new position computed and scrolled
// to.
void CTopologyBaseView::OnSetZoom(double zoom) {
    if (!m_pNetMap)
        return;
    const double old = m_pNetMap->GetActiveZoom();
    // Label rectangles, drawn states and the list of labels to draw all belong to the old zoom, so
    // they are discarded before it changes.
    m_pNetMap->InvalidLabelRect();
    m_pNetMap->InvalidDrawnState();
    m_pNetMap->InvalidFixedLabel();
    m_pNetMap->GetLabelsToDrawn().clear();
    HideBezierTracer(false);

    // The page point under the cursor, at the old zoom: taken before the new sizes clamp the position.
    CPoint cursor = vexa::ui::GetCursorPos();
    ScreenToClient(cursor);
    const CPoint before = GetScrollPosition();
    const CPoint logical(cursor.x + before.x, cursor.y + before.y);

    m_pNetMap->SetActiveZoom(zoom);
    const CSize page = m_pNetMap->GetNetMapSize();
    const CSize total(static_cast<int32_t>(page.cx * zoom), static_cast<int32_t>(page.cy * zoom));
    SetScrollSizes(vexa::ui::MM_TEXT, total);
    Invalidate();

    const CRect client = GetClientRect();
    const bool wider = total.cx > client.Width();
    const bool taller = total.cy > client.Height();
    CPoint pos(0, 0);
    // A direction in which the page fits the client stays at 0. Otherwise, with the cursor at x
    // 100 and the scroll at 200, the page point is 300; going from zoom 1 to 2 moves it to 600,
    // and a scroll of 500 puts it back under the cursor. The test on old guards the division.
    if ((wider || taller) && old > 0) {
        if (wider)
            pos.x = static_cast<int32_t>(logical.x * zoom / old) - cursor.x;
        if (taller)
            pos.y = static_cast<int32_t>(logical.y * zoom / old) - cursor.y;
    }
    ScrollToPosition(pos);
    SyncScrollBar();
    NotifyPanZoomBar();
    if (m_pNetMap->IsIntelligentZoom())
        m_pNetMap->SetModified(true);
}

// ---- scrolling

vexa::ui::CScrollBar* CTopologyBaseView::GetScrollBarCtrl(int bar) const {
    // Horizontal scrolling is kept in the hidden bar, which the page-tab strip displays. Before
    // that bar exists the base class answers. The const_cast is needed because this const method
    // returns a pointer through which callers may change the bar.
    if (bar == vexa::ui::SB_HORZ && m_wndScrollBar.IsWindow())
        return const_cast<vexa::ui::CScrollBar*>(&m_wndScrollBar);
    return CScrollView::GetScrollBarCtrl(bar);
}

// Makes the tab strip repeat the hidden bar's state, so calls follow a programmatic scroll.
// Returns 1 if the parent is a live tab control and 0 otherwise, for example when the view sits in
// another kind of parent.
int CTopologyBaseView::SyncScrollBar() {
    auto* tabs = dynamic_cast<vexa::ui::CExcelTabCtrl*>(GetParent());
    if (!tabs || !tabs->IsWindow())
        return 0;
    tabs->SyncScrollBar();
    return 1;
}

bool CTopologyBaseView::OnScroll(uint32_t scrollCode, int32_t pos, bool doScroll) {
    // The page must not move in create mode, so the scroll is refused before anything is
    // invalidated.
    if (m_pMapEditCtrl->GetType() == kCreateMode)
        return false;
    Invalidate();
    return CScrollView::OnScroll(scrollCode, pos, doScroll);
}

void CTopologyBaseView::OnHScroll(uint32_t code, int32_t pos, vexa::ui::CWnd* bar) {
    HideBezierTracer(false);
    // This bar is operated through the tab strip, outside the view's own area, so the view is made
    // active and focused explicitly.
    if (bar == &m_wndScrollBar) {
        if (auto* frame = GetParentFrame())
            frame->SetActiveView(this);
        SetFocus();
    }
    CScrollView::OnHScroll(code, pos, bar);
    NotifyPanZoomBar();
    Invalidate();
}

void CTopologyBaseView::OnVScroll(uint32_t code, int32_t pos, vexa::ui::CWnd* bar) {
    HideBezierTracer(false);
    CScrollView::OnVScroll(code, pos, bar);
    NotifyPanZoomBar();
    Invalidate();
}

int32_t CTopologyBaseView::OnBrowseMove(int dx, int dy) {
    // As any scroll: the bubble would go on pointing where its component was.
    HideBezierTracer(false);
    // Only marks the labels; the next OnDraw resets them once under the page lock.
    m_bLabelsDirty = true;
    const CPoint at = GetScrollPosition();
    const CSize total = GetTotalSize();
    // Both coordinates are held between 0 and the total size. At x 10, a move of -30 gives 0, not
    // -20. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    const CPoint to(std::clamp(at.x + dx, 0, std::max(0, total.cx)),
                    std::clamp(at.y + dy, 0, std::max(0, total.cy)));
    ScrollToPosition(to);
    SyncScrollBar();
    return 0;
}

// Scrolls so that the component's top left corner, not its middle, lands at the centre of the
// client. In an 800 wide client, a left edge at 1000 gives a scroll of 600, while one at 300 gives
// 0 because the page cannot scroll before its start.
void CTopologyBaseView::CenterComp(CCompBase* comp) {
    if (!comp || !m_pNetMap)
        return;
    const CRect r = comp->GetNormalRect(m_pNetMap->GetActiveZoom());
    const CRect client = GetClientRect();
    const int halfW = client.Width() / 2;
    const int halfH = client.Height() / 2;
    CPoint pos(r.left > halfW ? r.left - halfW : 0, r.top > halfH ? r.top - halfH : 0);
    const CSize total = GetTotalSize();
    const CPoint now = GetScrollPosition();
    // When the page is narrower or lower than the client, there is nothing to scroll in that
    // direction and the current position is kept.
    if (total.cx < client.Width())
        pos.x = now.x;
    if (total.cy < client.Height())
        pos.y = now.y;
    ScrollToPosition(pos);
    SyncScrollBar();
}

void CTopologyBaseView::CenterComp(const std::string& deviceName) {
    if (!m_pNetMap || !m_pNetMap->GetMapCompFinder())
        return;
    if (CCompDevice* device = m_pNetMap->GetMapCompFinder()->FindDevice(deviceName.c_str()))
        CenterComp(device);
}

void CTopologyBaseView::DocToClient(CPoint& pt) {
    vexa::ui::CDC* dc = GetDC();
    // Applies the scroll origin to the DC; without it the conversion would ignore how far the page
    // is scrolled.
    OnPrepareDC(dc);
    dc->LPtoDP(&pt);
    ReleaseDC(dc);
}

void CTopologyBaseView::DocToClient(CRect& rect) {
    vexa::ui::CDC* dc = GetDC();
    OnPrepareDC(dc);
    dc->LPtoDP(&rect);
    ReleaseDC(dc);
    // Callers compare edges, as ComponentScreenRect does, and so need left not above right and top
    // not above bottom.
    rect.NormalizeRect();
}

// ---- keys

bool CTopologyBaseView::IsBrowseMode() const {
    return m_pMapEditCtrl->GetType() == kBrowseMode;
}

// Handles the view's own keys and then passes them to the base class, except where a read-only
// message ends the handling early.
void CTopologyBaseView::OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) {
    if (!m_pNetMap)
        return;
    const bool ctrl = KeyDown(vexa::ui::VK_CONTROL);
    const bool shift = KeyDown(vexa::ui::VK_SHIFT);
    switch (vk) {
    case vexa::ui::VK_TAB:
        // Tab walks through paths only once one is selected. With Shift held, it stays among those
        // overlapping the selected one.
        if (m_pSelLinkBezier)
            SelectPreviousPath(shift);
        break;
    case vexa::ui::VK_ESCAPE:
        // A drag of edit mode ends where the mouse is, as its release would, before the selection goes:
        // otherwise what it moved stays moved with no undo step and waits to join the next gesture's.
        if (m_pMapEditCtrl->GetType() == kEditMode && m_pMapEditCtrl->IsDragging()) {
            CPoint at = vexa::ui::GetMessagePos();
            // The message position is in screen coordinates, while the edit controller expects
            // client ones.
            ScreenToClient(at);
            m_pMapEditCtrl->OnLButtonUp(
                (ctrl ? vexa::ui::MK_CONTROL : 0u) | (shift ? vexa::ui::MK_SHIFT : 0u), at);
        }
        m_pMapEditCtrl->SelectClear();
        break;
    case vexa::ui::VK_END: {
        // As any scroll: the bubble would go on pointing where its component was.
        HideBezierTracer(false);
        const CSize size = m_pNetMap->GetZoomSize();
        // Asks for the full zoomed size, past the last reachable position, and leaves the limiting
        // to the scroll code.
        ScrollToPosition(CPoint(size.cx, size.cy));
        SyncScrollBar();
        NotifyPanZoomBar();
        break;
    }
    case vexa::ui::VK_HOME:
        HideBezierTracer(false);
        ScrollToPosition(CPoint(0, 0));
        SyncScrollBar();
        NotifyPanZoomBar();
        break;
    case vexa::ui::VK_UP:
    case vexa::ui::VK_DOWN: {
        if (IsBrowseMode()) {
            vexa::ui::AfxMessageBox("The current map is read only", vexa::ui::MB_OK);
            return;
        }
        // Rounding up keeps the step at one pixel or more: zoom 0.3 gives 1 and zoom 2.5 gives 3.
        const int step = static_cast<int>(std::ceil(m_pNetMap->GetActiveZoom()));
        m_pMapEditCtrl->MoveSelectEx(CSize(0, vk == vexa::ui::VK_UP ? -step : step), 1);
        break;
    }
    case 'A':
        if (ctrl)
            m_pMapEditCtrl->SelectAll();
        break;
    case 'R':
        if (ctrl)
            m_pMapEditCtrl->SelectReverse();
        break;
    case 'V':
    case 'X':
        if (IsBrowseMode()) {
            vexa::ui::AfxMessageBox("The current Vexa is read only", vexa::ui::MB_OK);
            return;
        }
        break;
    default:
        break;
    }
    CScrollView::OnKeyDown(vk, repeat, flags);
}

// Steps backwards through the paths in a circle and makes the one found the selection of the edit
// controller, the view and the tracer alike. The three must agree, since painting, undo and the
// tracer read different ones.
void CTopologyBaseView::SelectPreviousPath(bool overlappingOnly) {
    std::vector<CLinkBezier*> candidates;
    if (overlappingOnly)
        m_pNetMap->GetOveredBezier(candidates, m_pSelLinkBezier);
    else
        m_pNetMap->GetAllBezier(candidates);
    // Curves drawn for illustration are no paths.
    std::erase_if(candidates, [](CLinkBezier* b) { return !b || !IsType(b, CompType::PathOverlay); });
    // With fewer than two candidates there is no other path to go to.
    if (candidates.size() < 2)
        return;
    auto it = std::find(candidates.begin(), candidates.end(), static_cast<CLinkBezier*>(m_pSelLinkBezier));
    // For paths A, B and C, stepping from C gives B, and from A it wraps round to C. A selected
    // path that is not among the candidates also leads to the last one.
    CLinkBezier* prev = (it == candidates.end() || it == candidates.begin()) ? candidates.back() : *(it - 1);
    // The unchecked cast relies on the filter above, which left only PathOverlay components.
    auto* path = static_cast<CPathLinkBezier*>(prev);
    m_pMapEditCtrl->SetObjectSelect(path, 0);
    CenterComp(path);
    m_pSelLinkBezier = path;
    // As a click does: a link without a stored path gets one rebuilt.
    GenPathFromBezierForView(path);
    SelectTracerPath(path);
    SetFocus();
    Invalidate();
}

// ---- undo and redo

void CTopologyBaseView::OnFileUndo() {
    RunUndoStep(false);
}

void CTopologyBaseView::OnFileRedo() {
    RunUndoStep(true);
}

// Runs one step of the edit controller's history if there is one. The pan and zoom bar and the
// view are refreshed even when there was nothing to undo or redo.
void CTopologyBaseView::RunUndoStep(bool redo) {
    CXCommandsControler& undo = m_pMapEditCtrl->GetCmdControler();
    if (m_pNetMap && (redo ? undo.CanRedo() : undo.CanUndo())) {
        redo ? undo.Redo(1) : undo.Undo(1);
        m_pNetMap->SetModified(true);
        // What the step deleted leaves the selection and the path tracer.
        m_pMapEditCtrl->DealForOutChangeSel();
        ForgetDeletedPath();
    }
    NotifyPanZoomBar();
    Invalidate();
}

// Crops the page as a command that can be undone. With a group, the crop becomes part of that
// group and is undone with it; without one, it is a step of its own.
void CTopologyBaseView::ReCropMapSize(CXCmdMultiple* group, int useMargins, int marginX, int marginY) {
    if (!m_pNetMap)
        return;
    auto cmd = std::make_unique<CXCmdMapSize>(m_pNetMap, this);
    m_pNetMap->CropMapToRealSize(cmd.get(), useMargins, marginX, marginY);
    // Ownership leaves the unique_ptr here, to the group or to the command history, so cmd must
    // not be used afterwards.
    if (group)
        group->AddCommand(cmd.release());
    else
        m_pMapEditCtrl->GetCmdControler().AddCmd(cmd.release());
    // The scroll range still describes the page before cropping and has to follow its new zoomed
    // size before the tab strip is synchronised.
    SetScrollSizes(vexa::ui::MM_TEXT, m_pNetMap->GetZoomSize());
    SyncScrollBar();
    m_pNetMap->InvalidLabelRect();
    m_pNetMap->InvalidDrawnState();
    Invalidate();
}

void CTopologyBaseView::NotifyPanZoomBar() {
    GuiMapViewerCenterImpl::Instance()->OnBrowseMovePanZoomBar();
}

// ---- path tracer

void CTopologyBaseView::BezierTracerDeleter::operator()(CBezierTracer* tracer) const {
    delete tracer;
}

CTopologyBaseView::BezierTracerPtr CTopologyBaseView::MakeBezierTracer() {
    return BezierTracerPtr(new CBezierTracer(this));
}

// Hiding alone keeps the tracer's path, so it can be shown again. With reset, the path is dropped
// too, whether or not the window is visible.
void CTopologyBaseView::HideBezierTracer(bool reset) {
    if (reset)
        m_pBezierTracer->Reset();
    if (m_pBezierTracer->IsVisible())
        m_pBezierTracer->Hide();
}

void CTopologyBaseView::ForgetDeletedPath() {
    if (!m_pSelLinkBezier || !m_pSelLinkBezier->IsDeleted())
        return;
    // The tracer is compared before the view's pointer is cleared. It is left alone if it has
    // meanwhile moved on to another path.
    if (m_pBezierTracer->GetLinkBezier() == m_pSelLinkBezier)
        HideBezierTracer(true);
    m_pSelLinkBezier = nullptr;
}

// Hands the path to the tracer but does not open the window. If the global setting asks for it,
// the request waits in m_bShowTracerPending for the next paint.
void CTopologyBaseView::SelectTracerPath(CPathLinkBezier* path) {
    m_pBezierTracer->Reset();
    m_pBezierTracer->SelectLinkBezier(path);
    if (CGlobalSet::Instance()->m_bActiveBezierTracer)
        m_bShowTracerPending = true;
}

void CTopologyBaseView::ShowPendingTracerAfterPaint() {
    if (!m_bShowTracerPending)
        return;
    // Showing loads the panel's page, which runs the event loop: not from inside a paint.
    const vexa::ui::WndHandle self = GetSafeHwnd();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self] {
            auto* view = dynamic_cast<CTopologyBaseView*>(vexa::ui::CWnd::FromHandle(self));
            // Several paints may each queue a call before the first one runs. That one clears the
            // flag, and the rest stop here.
            if (!view || !view->m_bShowTracerPending)
                return;
            // Cleared before showing, because showing runs the event loop and a paint in there
            // would otherwise queue the tracer again.
            view->m_bShowTracerPending = false;
            view->ShowTracer();
        },
        Qt::QueuedConnection);
}

void CTopologyBaseView::EnsureTracerWindow() {
    if (!m_bTracerWanted || m_bTracerMade)
        return;
    // Set before Create, so a nested call made while the window is being created does not create
    // it twice.
    m_bTracerMade = true;
    m_pBezierTracer->Create();
}

void CTopologyBaseView::ShowTracer() {
    EnsureTracerWindow();
    m_pBezierTracer->Show(nullptr);
}

RoutingPath* CTopologyBaseView::GenPathFromBezier(CLinkBezier* bezier) {
    return PathRebuilder::BuildPathFromLink(m_pNetMap ? m_pNetMap->GetMapCompFinder() : nullptr, bezier);
}

// Attaches a rebuilt path to the given link, or to every path link on the page when bezier is
// null.
void CTopologyBaseView::GenPathFromBezierForView(CPathLinkBezier* bezier) {
    const auto attach = [this](CPathLinkBezier* link) {
        // Stored data is kept, which makes repeated calls harmless to a link that already has its
        // path.
        if (!link || link->GetExtraData())
            return;
        // The link takes the new path together with the function that deletes it. If none can be
        // built, the link stays without data and a later call tries again.
        if (RoutingPath* path = GenPathFromBezier(link))
            link->SetExtraData(path, [](const void* data) { delete static_cast<const RoutingPath*>(data); });
    };
    if (bezier) {
        attach(bezier);
        return;
    }
    if (!m_pNetMap)
        return;
    for (CCompBase* comp : m_pNetMap->GetComponentList())
        if (comp && IsType(comp, CompType::PathOverlay))
            attach(dynamic_cast<CPathLinkBezier*>(comp));
}

// ---- device tip

vexa::ui::LRESULT CTopologyBaseView::WindowProc(vexa::ui::Message& msg) {
    switch (msg.message) {
    case vexa::ui::WM_LBUTTONDOWN:
    case vexa::ui::WM_LBUTTONDBLCLK:
    case vexa::ui::WM_RBUTTONDOWN:
    case vexa::ui::WM_MBUTTONDOWN:
    case vexa::ui::WM_MOUSEWHEEL:
        // Keeping m_pTipComp means that the tip just dismissed does not pop straight up again over
        // the same component.
        HideDeviceTip(false);
        break;
    case vexa::ui::WM_MOUSELEAVE:
        // The mouse may have gone onto the bubble to use its links: the tip's own check hides it once
        // the mouse is off both.
        m_pTipComp = nullptr;
        GuiMapViewerCenter::Instance()->SetMouseOnDevFlag(false);
        break;
    default:
        break;
    }
    const vexa::ui::LRESULT result = CScrollView::WindowProc(msg);
    // After the derived view's own handling, which may scroll the page.
    if (msg.message == vexa::ui::WM_MOUSEMOVE && IsWindow()) {
        // Leave tracking ends with each leave message, so it is requested anew on every move.
        TrackMouseEvent(vexa::ui::TME_LEAVE);
        const auto flags = static_cast<uint32_t>(msg.wParam);
        ShowHoverTip(MessagePoint(msg),
                     (flags & (vexa::ui::MK_LBUTTON | vexa::ui::MK_RBUTTON | vexa::ui::MK_MBUTTON)) != 0);
    }
    return result;
}

void CTopologyBaseView::HideDeviceTip(bool forget) {
    if (forget)
        m_pTipComp = nullptr;
    GuiMapViewerCenter* center = GuiMapViewerCenter::Instance();
    center->SetMouseOnDevFlag(false);
    center->ShowDevicePropertyTip(vexa::ui::SW_HIDE);
}

// Finds the device, switch port or port label under the mouse and shows its tip. A tip already
// shown for that component is left as it is. Holding a button counts as being over nothing, which
// also forgets the last component, so the tip can return after a drag.
void CTopologyBaseView::ShowHoverTip(CPoint client, bool buttonHeld) {
    GuiMapViewerCenter* center = GuiMapViewerCenter::Instance();
    CCompBase* comp = nullptr;
    if (m_pNetMap && !buttonHeld) {
        const CPoint scroll = GetScrollPosition();
        // Components are hit-tested in zoomed page coordinates, so the scroll offset is added:
        // client x 50 at scroll 200 is tested at 250.
        comp = m_pNetMap->OnPassComponent(CPoint(client.x + scroll.x, client.y + scroll.y));
    }
    std::string device;
    std::string port;
    if (comp && IsBaseType(comp, BaseType::Device)) {
        device = comp->GetName();
        if (IsType(comp, CompType::SwitchPort))
            port = static_cast<CCompSwitchPort*>(comp)->GetPortName();
    } else if (auto* label =
                   comp && IsType(comp, CompType::Label) ? dynamic_cast<CCompLabel*>(comp) : nullptr;
               label && !label->GetPortName().empty()) {
        device = label->GetDeviceName();
        port = label->GetPortName();
    } else {
        comp = nullptr;
    }
    // Only the flag is renewed here; without this early return each mouse move would search for
    // the file and show the tip again.
    if (comp && comp == m_pTipComp) {
        center->SetMouseOnDevFlag(true);
        return;
    }
    const std::string file = comp ? DevicePropertyFile(device, port) : std::string();
    // A component without a property file is treated like empty space.
    if (file.empty()) {
        m_pTipComp = nullptr;
        center->SetMouseOnDevFlag(false);
        return;
    }
    m_pTipComp = comp;
    const CRect rect = ComponentScreenRect(comp, true);
    // The tip points at the middle of the component's top edge: edges at 100 and 140 give x 120.
    center->ShowDevicePropertyTip(device, port, file, CPoint((rect.left + rect.right) / 2, rect.top), this);
}

// Returns the property file for a device, or for one of its ports when port is not empty. The
// result is empty if the page, the device name or the folder is missing.
std::string CTopologyBaseView::DevicePropertyFile(const std::string& device, const std::string& port) const {
    if (!m_pNetMap || device.empty())
        return {};
    const CVexaFileSystem files(m_pNetMap->GetFullName(), false);
    const std::string folder =
        port.empty() ? files.GetSub_DevicePropertyFolder(false) : files.GetSub_InterfacePropertyFolder(false);
    if (folder.empty())
        return {};
    // Device sw1 with port p2 is looked up as sw1_p2, and the transformation is applied to the
    // joined name, not to its parts.
    const std::string name = port.empty() ? device : device + "_" + port;
    return FindFileNoCase(folder, CHostName::TransformHostName(name.c_str()) + ".xml");
}

// Gives the component's rectangle in screen coordinates, scrolling it into view first if allowed.
CRect CTopologyBaseView::ComponentScreenRect(CCompBase* comp, bool mayCenter) {
    CRect rect = comp->GetNormalRect(m_pNetMap->GetActiveZoom());
    DocToClient(rect);
    const CRect client = GetClientRect();
    const bool inside = rect.left >= client.left && rect.top >= client.top && rect.right <= client.right &&
                        rect.bottom <= client.bottom;
    if (mayCenter && !inside) {
        CenterComp(comp);
        // The rectangle is worked out afresh because the scroll has moved it. Passing false ends
        // the recursion after one round, even for a component larger than the client.
        return ComponentScreenRect(comp, false);
    }
    ClientToScreen(rect);
    return rect;
}
