/*
 * Keeps the selection of an editor that works on either a net map or a symbol, and handles its
 * moves and repaints. SetNetMap and SetSymbol choose the mode through m_bNetMap, on which zoom,
 * limits and change marking depend. A selected object is both listed in m_SelectList and flagged
 * itself, and the two must change together; the ports flagged by SelectReverse are the exception.
 * Rectangles are kept in page coordinates and shifted by the scroll position shortly before they
 * reach the window. MoveSelectEx records positions before and after the move in a command that
 * goes to the undo controller.
 */
#include "graphics/edit/base_edit_control.h"

#include "graphics/command/x_cmd_del.h"
#include "graphics/command/x_cmd_map_size.h"
#include "graphics/command/x_cmd_move.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_base.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/cmd_observer.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/map/zoom_threshold_memo.h"
#include "graphics/symbol/symbol.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/drag_surface.h"
#include "platform/ui/wnd/scroll_view.h"

#include <algorithm>
#include <memory>
#include <set>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// Added on each side of a selection rectangle before it is repainted. GetSelRect and InvalidRect
// both add it, so a selection from 100 to 200 that passes through the two is repainted from 60 to
// 240.
constexpr int kSelectMargin = 20;

// Null for an object that is not a component, so callers test the result.
CCompBase* AsComp(CDrawObject* obj) {
    return dynamic_cast<CCompBase*>(obj);
}

} // namespace

CBaseEditControl::CBaseEditControl() {
    // Replaces the white text colour that CDrawContext starts with by black.
    m_Context.textColor = 0;
    m_Tracker.SetBaseEditCtrl(this);
}

// The list holds plain pointers, so clearing it deletes no object.
CBaseEditControl::~CBaseEditControl() {
    // A pending move that no release took holds nothing of the undo list's.
    delete m_pCurMoveCmd;
    m_dragSurface.reset();
    m_SelectList.clear();
}

// ---------------------------------------------------------------- binding and settings

void CBaseEditControl::SetNetMap(CNetMap* map) {
    // Neither binding clears the other pointer, which is why the symbol limits test m_bNetMap
    // together with m_pSymbol.
    m_bNetMap = true;
    m_pNetMap = map;
}

void CBaseEditControl::SetSymbol(CSymbol* symbol) {
    m_bNetMap = false;
    m_pSymbol = symbol;
}

void CBaseEditControl::SetMapPath(const char* path) {
    m_szMapPath = path ? path : "";
}

// Types 0, 1 and 2 reset the sub type as well; another type leaves it as it was. Code that wants a
// sub type of its own must set it after this call.
void CBaseEditControl::SetType(short type) {
    m_nType = type;
    if (type == 0)
        m_nSubType = 1;
    else if (type == 1 || type == 2)
        m_nSubType = 0;
}

// For each argument -1 means "keep the present value"; 0 is a real value, such as black for a
// colour.
void CBaseEditControl::ModifyContext(short width, short style, long lineColor, long fillColor,
                                     short arrowStyle) {
    if (width != -1)
        m_Context.lineWidth = width;
    if (style != -1)
        m_Context.lineStyle = style;
    if (lineColor != -1)
        m_Context.lineColor = static_cast<vexa::ui::COLORREF>(lineColor);
    if (fillColor != -1)
        m_Context.fillColor = static_cast<vexa::ui::COLORREF>(fillColor);
    if (arrowStyle != -1)
        m_Context.arrowStyle = arrowStyle;
}

void CBaseEditControl::SetActiveSymbol(CSymbol* symbol, std::string image) {
    m_pActiveSymbol = symbol;
    m_strActiveImage = std::move(image);
}

int CBaseEditControl::GetActiveSymbolID() const {
    return m_pActiveSymbol ? static_cast<int>(m_pActiveSymbol->GetObjectID()) : -1;
}

CSize CBaseEditControl::GrowPageToCover(CXCmdMultiple* group, const CRect& rect) {
    if (!m_pNetMap)
        return CSize(0, 0);
    // The command belongs to this method until the group takes it. Without a group, or when the
    // command stayed empty, it is deleted here; the offset is returned in either case.
    auto* cmd = new CXCmdMapSize(m_pNetMap, ScrollView());
    const CSize offset = m_pNetMap->ExtendMapToCoverRect(rect, cmd, ScrollView());
    if (group && !cmd->IsEmpty())
        group->AddCommand(cmd);
    else
        delete cmd;
    return offset;
}

// Made on first use and then the same one on later calls, until m_pCurMoveCmd is cleared. The
// control owns it meanwhile.
CXCmdMove* CBaseEditControl::GetCurMoveCmd() {
    if (!m_pCurMoveCmd)
        m_pCurMoveCmd = new CXCmdMove(m_pNetMap);
    return m_pCurMoveCmd;
}

// Moves the rectangle so that its centre is divided by the zoom, while its size stays: at zoom 2,
// a side from 100 to 140 has its centre at 120, which goes to 60, so the side becomes 40 to 80.
void CBaseEditControl::OffsetBoundRect(CRect& rect) const {
    const double zoom = Zoom();
    const CPoint centre = rect.CenterPoint();
    const CPoint target(TruncateToInt(centre.x / zoom), TruncateToInt(centre.y / zoom));
    rect.OffsetRect(target.x - centre.x, target.y - centre.y);
}

// ---------------------------------------------------------------- helpers

double CBaseEditControl::Zoom() const {
    // A symbol, or a map that is not bound yet, counts as zoom 1.0.
    return m_bNetMap && m_pNetMap ? m_pNetMap->GetActiveZoom() : 1.0;
}

vexa::ui::CScrollView* CBaseEditControl::ScrollView() const {
    return dynamic_cast<vexa::ui::CScrollView*>(m_pContainer);
}

CPoint CBaseEditControl::ScrollOffset() const {
    vexa::ui::CScrollView* view = ScrollView();
    // A container that is not a scroll view counts as unscrolled, so page and client coordinates
    // are then equal.
    return view ? view->GetScrollPosition() : CPoint(0, 0);
}

// Takes a page rectangle by value, so the caller's copy stays in page coordinates, unlike with
// InvalidRect.
void CBaseEditControl::InvalidateClient(CRect rect, bool erase) {
    if (!m_pContainer)
        return;
    const CPoint scroll = ScrollOffset();
    rect.OffsetRect(-scroll.x, -scroll.y);
    m_pContainer->InvalidateRect(&rect, erase);
}

void CBaseEditControl::MarkChanged() {
    // On a net map the container is told by a message as well; a symbol just gets its modified
    // flag.
    if (m_bNetMap) {
        if (!m_pNetMap)
            return;
        m_pNetMap->SetModified(true);
        if (m_pContainer)
            m_pContainer->SendMessage(Code(PageMessage::Changed), 0, 0);
    } else if (m_pSymbol) {
        m_pSymbol->SetModified(true);
    }
}

void CBaseEditControl::ApplySubTypeRule() {
    // 0 for no selection, 2 for a single object, 1 for several.
    m_nSubType = m_SelectList.empty() ? 0 : m_SelectList.size() == 1 ? 2 : 1;
}

// Sets the flag and the list entry together. It does not look for duplicates, so callers must pass
// an object that is not listed yet.
void CBaseEditControl::SelectOne(CDrawObject* obj) {
    obj->SetSelected(1);
    m_SelectList.push_back(obj);
}

void CBaseEditControl::ContainerMessage(const char* text) const {
    vexa::ui::MessageBox(text, "", vexa::ui::MB_OK, m_pContainer);
}

vexa::ui::CDC* CBaseEditControl::GetDragDC() {
    // The surface is made on the first call and kept until EndDragDC.
    if (!m_dragSurface) {
        if (!m_pContainer || !m_pContainer->IsWindow() || !m_pContainer->GetWidget()) {
            ContainerMessage("Unexpected error: cannot get DC!");
            return nullptr;
        }
        m_dragSurface = std::make_unique<vexa::ui::DragSurface>(m_pContainer);
    }
    vexa::ui::CDC* dc = m_dragSurface->GetDC();
    // Runs on each call, not just when the surface is made, so the view can prepare the DC again
    // after a scroll.
    if (vexa::ui::CScrollView* view = ScrollView())
        view->OnPrepareDC(dc);
    return dc;
}

void CBaseEditControl::EndDragDC() {
    m_dragSurface.reset();
}

CPoint CBaseEditControl::ToLogical(CPoint client) const {
    const CPoint scroll = ScrollOffset();
    // Adds the scroll position and then applies the symbol's limits: client x 190 with a scroll of
    // 30 is 220, which a symbol 200 wide cuts to 200.
    return ClampToSymbol(CPoint(client.x + scroll.x, client.y + scroll.y));
}

CPoint CBaseEditControl::ClampToSymbol(CPoint point) const {
    if (!m_bNetMap && m_pSymbol) {
        // Limits the upper side only; a negative coordinate passes unchanged.
        point.x = std::min<int>(point.x, m_pSymbol->GetOriginWidth());
        point.y = std::min<int>(point.y, m_pSymbol->GetOriginHeight());
    }
    return point;
}

// ---------------------------------------------------------------- selection

void CBaseEditControl::DropSelection() {
    // The flags must be cleared while the list still names the objects. The repaint and the
    // tracker are left to the caller; SelectClear adds both.
    for (CDrawObject* obj : m_SelectList)
        if (obj)
            obj->SetSelected(0);
    m_SelectList.clear();
    m_nSubType = 0;
    m_pStdObject = nullptr;
}

int CBaseEditControl::SelectClear() {
    // Taken before the selection is dropped, because GetSelRect walks the list.
    CRect r = GetSelRect();
    DropSelection();
    InvalidRect(&r);
    m_Tracker.SetGradientRect(CRect(), 0);
    return 1;
}

int CBaseEditControl::SelectAll() {
    SelectClear();
    // The selection's rectangle (GetSelRect) is gathered in the same walk, while each component is at hand.
    const double zoom = Zoom();
    CRect r;
    if (m_bNetMap) {
        if (!m_pNetMap)
            return 0;
        ZoomThresholdMemo thresholds(*m_pNetMap);
        const std::vector<CCompBase*>& comps = m_pNetMap->GetComponentArray();
        m_SelectList.reserve(comps.size());
        for (CCompBase* comp : comps)
            if (!comp->IsDeleted() && m_pNetMap->IsComponentVisiable(comp)) {
                SelectOne(comp);
                r.UnionRect(r, comp->GetRealRect(zoom));
            }
    }
    // No reference object is chosen here, and SelectClear has cleared the former one, so EditAlign
    // and EditSize do nothing until one is set.
    ApplySubTypeRule();
    r.InflateRect(kSelectMargin, kSelectMargin);
    InvalidRect(&r);
    return 1;
}

int CBaseEditControl::SelectReverse() {
    if (m_bNetMap) {
        if (!m_pNetMap)
            return 0;
        // Just the list is emptied; the flags must stay, as the loop reads them to tell what to
        // turn round.
        m_SelectList.clear();
        for (CCompBase* comp : m_pNetMap->GetComponentList()) {
            if (comp->IsDeleted() || !m_pNetMap->IsComponentVisiable(comp))
                continue;
            if (!comp->IsSelected()) {
                SelectOne(comp);
                continue;
            }
            comp->SetSelected(0);
            // The ports of a switch that loses the selection show as selected, unlisted.
            if (auto* sw = dynamic_cast<CCompSwitch*>(comp); sw && IsType(comp, CompType::Switch)) {
                std::unique_ptr<Iterator<CCompBase*>> it(sw->CreateCompPortIterator(true));
                for (it->First(); !it->IsDone(); it->Next())
                    if (CCompBase* port = it->CurrentItem())
                        port->SetSelected(1);
            }
        }
    }
    // SetType(1) puts the sub type at 0, so the rule has to be applied after it.
    SetType(1);
    ApplySubTypeRule();
    m_pStdObject = nullptr;
    if (m_pContainer)
        m_pContainer->InvalidateRect(nullptr, false);
    return 1;
}

// Mode 0 replaces the selection by the object, mode 1 adds the object to it. An object that is
// already selected is ignored, which keeps it from being listed twice.
void CBaseEditControl::SetObjectSelect(CDrawObject* obj, short mode) {
    if (!obj || obj->IsSelected())
        return;
    if (m_nType == 0)
        m_nType = 1;
    const double zoom = Zoom();
    CCompBase* comp = AsComp(obj);
    if (mode == 0) {
        SelectClear();
        m_nSubType = 2;
        SelectOne(obj);
        CRect r = obj->GetNormalRect(zoom, false);
        // A device label gets 10 more units on the right; this widens the tracker's rectangle, not
        // the label.
        if (auto* label = dynamic_cast<CCompLabel*>(obj);
            label && IsType(obj, CompType::Label) && label->IsDeviceLabel())
            r.right += 10;
        // Turning is offered for a lone component that permits it; an object that is not a
        // component gives false.
        m_Tracker.SetAllowRotate(comp && comp->IsAllowRotate() && m_SelectList.size() == 1);
        m_Tracker.SetGradientRect(r, obj->GetRadian());
        RefreshObject(obj, zoom);
        // The object chosen by mode 0 becomes the reference for EditAlign and EditSize. Mode 1
        // leaves the reference alone.
        m_pStdObject = obj;
    } else if (mode == 1) {
        m_nSubType = 1;
        SelectOne(obj);
        m_Tracker.SetAllowRotate(comp && comp->IsAllowRotate() && m_SelectList.size() == 1);
        m_Tracker.SetGradientRect(obj->GetNormalRect(zoom, false), obj->GetRadian());
        RefreshObject(obj, zoom);
    }
}

void CBaseEditControl::SetSelectByRect(CRect rect, double zoom) {
    // Runs before the map test, so without a map the call still empties the selection.
    DropSelection();
    rect.NormalizeRect();
    if (!m_bNetMap || !m_pNetMap)
        return;
    // The test against the band uses the page's own zoom; the zoom passed in serves just the
    // tracker's rectangle further down.
    const double pageZoom = m_pNetMap->GetActiveZoom();
    // Only what lies near the band can lie inside it.
    for (CCompBase* comp : m_pNetMap->GetVisibleComponentsNear(rect)) {
        if (IsType(comp, CompType::Label) && !comp->HasBeenDrawn())
            continue;
        CRect r = comp->GetNormalRect(pageZoom, false);
        r.NormalizeRect();
        // Both opposite corners must lie in the band, so overlap is not enough: a band from 0 to
        // 100 leaves out a component from 80 to 120.
        if (rect.PtInRect(r.TopLeft()) && rect.PtInRect(r.BottomRight()))
            SelectOne(comp);
    }
    if (m_SelectList.size() == 1) {
        m_nSubType = 2;
        CDrawObject* obj = m_SelectList.front();
        m_Tracker.SetGradientRect(obj->GetNormalRect(zoom, false), obj->GetRadian());
    } else if (m_SelectList.size() > 1) {
        m_nSubType = 1;
    }
}

CDrawObject* CBaseEditControl::GetCurrentSelect() const {
    if (m_nType != 1 || m_SelectList.empty())
        return nullptr;
    // SetObjectSelect in mode 1 gives sub type 1 even to a first, single object, hence the test of
    // the size.
    if (m_nSubType == 2 || (m_nSubType == 1 && m_SelectList.size() == 1))
        return m_SelectList.front();
    return nullptr;
}

CCompBase* CBaseEditControl::FindFromSelectList(int id) const {
    if (!m_pNetMap)
        return nullptr;
    // The id index finds the component; its flag says whether it is in the selection.
    CCompBase* comp = m_pNetMap->FindComponentByID(static_cast<uint32_t>(id), true);
    return comp && comp->IsSelected() ? comp : nullptr;
}

void CBaseEditControl::DealForOutChangeSel() {
    // Reads the deleted flag through the listed pointers, so this must be called while the removed
    // objects still exist in memory.
    std::erase_if(m_SelectList, [](CDrawObject* obj) { return !obj || obj->IsDeleted(); });
    if (m_SelectList.empty()) {
        m_nSubType = 0;
        m_pStdObject = nullptr;
        m_Tracker.SetGradientRect(CRect(), 0);
        return;
    }
    ApplySubTypeRule();
    // The object now at the front becomes the reference and gets the tracker, whichever object had
    // them before.
    m_pStdObject = m_SelectList.front();
    const double zoom = Zoom();
    m_Tracker.SetGradientRect(m_pStdObject->GetNormalRect(zoom, false), m_pStdObject->GetRadian());
    CRect r = m_pStdObject->GetRealRect(zoom);
    r.InflateRect(kSelectMargin, kSelectMargin);
    InvalidateClient(r);
}

// Joins the real rectangles in page coordinates at the current zoom and adds the margin. Callers
// that change the selection or move it take this first, to know the old area.
CRect CBaseEditControl::GetSelRect() {
    const double zoom = Zoom();
    CRect r;
    for (CDrawObject* obj : m_SelectList)
        if (obj)
            r.UnionRect(r, obj->GetRealRect(zoom));
    r.InflateRect(kSelectMargin, kSelectMargin);
    return r;
}

// ---------------------------------------------------------------- repainting

void CBaseEditControl::RefreshObject(CDrawObject* obj, double zoom) {
    if (!obj)
        return;
    CRect r = obj->GetRealRect(zoom);
    // Under intelligent zoom the real and normal rectangles are joined, so that both areas are
    // repainted.
    if (m_pNetMap && m_pNetMap->IsIntelligentZoom())
        r.UnionRect(r, obj->GetNormalRect(zoom, false));
    r.InflateRect(kSelectMargin, kSelectMargin);
    InvalidateClient(r);
}

// Serves a window other than the container: it uses that window's own scroll position and the
// caller's margin.
void CBaseEditControl::RefreshObjectInWnd(vexa::ui::CWnd* wnd, CDrawObject* obj, double zoom, int margin) {
    if (!wnd || !obj)
        return;
    CRect r = obj->GetRealRect(zoom);
    r.InflateRect(margin, margin);
    if (auto* view = dynamic_cast<vexa::ui::CScrollView*>(wnd)) {
        const CPoint scroll = view->GetScrollPosition();
        r.OffsetRect(-scroll.x, -scroll.y);
    }
    wnd->InvalidateRect(&r, false);
}

void CBaseEditControl::InvalidRect(CRect* rect) {
    if (!m_pContainer)
        return;
    // Null repaints the whole window.
    if (!rect) {
        m_pContainer->InvalidateRect(nullptr, false);
        return;
    }
    const CPoint scroll = ScrollOffset();
    // Shifts the caller's rectangle itself into client coordinates, so it must not be used as a
    // page rectangle afterwards. The margin goes on a copy.
    rect->OffsetRect(-scroll.x, -scroll.y);
    CRect r = *rect;
    r.InflateRect(kSelectMargin, kSelectMargin);
    m_pContainer->InvalidateRect(&r, false);
}

int CBaseEditControl::IfScrollView(vexa::ui::CScrollView* view, CPoint p) {
    if (!view)
        return 0;
    CRect client = view->GetClientRect();
    client.NormalizeRect();
    const double zoomedWidth = view->GetTotalSize().cx, zoomedHeight = view->GetTotalSize().cy;
    const CPoint s = view->GetScrollPosition();
    uint32_t code = 0;
    // One chain of tests, so a call scrolls in a single direction and the sides come before top
    // and bottom: in a client area of 400 by 300 with a page 1000 wide, the point (395, 295)
    // matches the right edge first. The four codes are non-zero, which leaves 0 to mean no scroll.
    if (p.x > client.right - 10 && p.x + 10 < zoomedWidth)
        code = 0xFF01;
    else if (p.x < 10 && s.x > 0)
        code = 0xFF00;
    else if (p.y > client.bottom - 10 && p.y + 10 < zoomedHeight)
        code = 0x01FF;
    else if (p.y < 10 && s.y > 10)
        code = 0x00FF;
    if (!code)
        return 0;
    view->OnScroll(code, 0, true);
    return 1;
}

// ---------------------------------------------------------------- moving

int CBaseEditControl::MoveSelect(CSize offset, int) {
    const double zoom = Zoom();
    // Checks the whole selection before moving anything, so one object at the limit stops the move
    // for the rest. No undo command is made here.
    for (CDrawObject* obj : m_SelectList) {
        CRect r = obj->GetRealRect(zoom);
        r.OffsetRect(offset.cx, offset.cy);
        if (r.left < 0 || r.top < 0)
            return 0;
        if (!m_bNetMap && m_pSymbol &&
            (r.right > m_pSymbol->GetOriginWidth() || r.bottom > m_pSymbol->GetOriginHeight()))
            return 0;
    }
    const CPoint scroll = ScrollOffset();
    // Unlike in the arranging edits, m_rcInvalid is turned into client coordinates here, so it
    // goes to the window directly and not through InvalidRect.
    m_rcInvalid = GetSelRect();
    m_rcInvalid.OffsetRect(-scroll.x, -scroll.y);
    for (CDrawObject* obj : m_SelectList)
        obj->OnOffset(offset.cx, offset.cy, zoom);
    // The objects share one offset, so the old area shifted by it is the new area.
    CRect moved = m_rcInvalid;
    moved.OffsetRect(offset.cx, offset.cy);
    CRect all;
    all.UnionRect(m_rcInvalid, moved);
    if (m_pContainer)
        m_pContainer->InvalidateRect(&all, false);
    MarkChanged();
    return 1;
}

bool CBaseEditControl::IsMovedLabelOwnerSelected(CCompBase* label) const {
    auto* l = dynamic_cast<CCompLabel*>(label);
    return l && FindFromSelectList(l->GetParentCompID()) != nullptr;
}

// Tells which selected components must not be moved by themselves, mostly because something else
// carries them along. It uses m_pNetMap without a test, so the caller must have checked it. Kinds
// not named here, flash links among them, are moved.
bool CBaseEditControl::SkippedInGroupMove(CCompBase* comp) const {
    const int16_t type = comp->GetType();
    if (type == Code(CompType::SwitchPort))
        return true;
    if (IsBaseType(comp, BaseType::Link) && type != Code(CompType::FlashLink)) {
        auto* link = dynamic_cast<CLinkLine*>(comp);
        if (type != Code(CompType::LinkLine) || !link)
            return true;
        // A line of two points with a device attached has nothing of its own to move: its ends
        // follow the devices.
        if (link->GetPointNumber() == 2) {
            std::set<CCompBase*> devices;
            if (CCompRelation* relation = m_pNetMap->GetCompRelation())
                relation->GetDevicesByLinkLine(comp, devices, false);
            if (!devices.empty())
                return true;
        }
        // A line moves when each end is free or joined to a selected component: ends 12 and 0 move
        // with 12 selected, ends 12 and 15 do not unless 15 is selected too.
        for (int end = 0; end < 2; ++end) {
            const uint32_t id = link->GetLinkCompID(end);
            // Free ends hold 0 (0xFFFFFFFF from files counts as free too).
            if (id != 0 && id != 0xFFFFFFFFu && !FindFromSelectList(static_cast<int>(id)))
                return true;
        }
        return false;
    }
    if (type == Code(CompType::Label)) {
        auto* label = dynamic_cast<CCompLabel*>(comp);
        // MoveSelectEx calls MoveLabel for the owner, so a label that also moved by itself would
        // be shifted twice.
        return !m_pNetMap->PermitMoveLabel() || IsMovedLabelOwnerSelected(comp) ||
               (label && m_pNetMap->GetLinkLineOfLabel(label, nullptr));
    }
    return false;
}

int CBaseEditControl::MoveSelectEx(CSize offset, int) {
    if (m_SelectList.empty() || !m_SelectList.front()) {
        m_nHitPart = -1;
        return 0;
    }
    if (m_bDragging || !m_pNetMap)
        return 0;
    if (!GetDragDC())
        return 0;
    if (offset.cx == 0 && offset.cy == 0)
        return 0;
    const double zoom = Zoom();
    // Each nudge is an undo step of its own, and a change of the page: the pending move belongs to the mouse
    // gesture.
    auto* move = new CXCmdMove(m_pNetMap);
    CRect changed;
    std::vector<CCompBase*> moved;
    for (CDrawObject* obj : m_SelectList)
        if (CCompBase* comp = AsComp(obj); comp && !SkippedInGroupMove(comp))
            moved.push_back(comp);
    // Every start is taken before anything moves: a moved device drags the ends of a selected link along.
    for (CCompBase* comp : moved)
        move->SetMoveItem(comp);
    // The order within a step matters: the component goes first, then the map is told, then its
    // label and link points follow by the same offset.
    for (CCompBase* comp : moved) {
        changed.UnionRect(changed, comp->OnOffset(offset.cx, offset.cy, zoom));
        m_pNetMap->CompChanged(comp, m_pContainer, false);
        m_pNetMap->MoveLabel(comp, m_pContainer, offset.cx, offset.cy, false, false, 0, 0);
        changed.UnionRect(changed, m_pNetMap->OffsetLinkPoint(comp, offset, zoom));
    }
    // A link moved along took its ends past its devices' glue points: they are glued again, as a drag's
    // release does.
    if (std::any_of(moved.begin(), moved.end(), [](CCompBase* c) { return IsBaseType(c, BaseType::Link); }))
        for (CCompBase* comp : moved)
            if (!IsBaseType(comp, BaseType::Link))
                m_pNetMap->CompChanged(comp, m_pContainer, false);
    // The second call for the same components comes once they are at their end positions, after
    // the links have been glued again.
    for (CCompBase* comp : moved)
        move->SetMoveItem(comp);
    // An empty move leaves no undo step and does not mark the page as changed.
    if (move->IsEmpty()) {
        delete move;
    } else {
        auto* group = new CXCmdMultiple();
        group->AddCommand(move);
        // The move has been carried out above, so the group is added as executed. It is not
        // deleted here, as it passes to the controller.
        group->SetExecuted();
        m_CmdControler.AddCmd(group);
        MarkChanged();
    }
    InvalidRect(nullptr);
    InvalidRect(&changed);
    EndDragDC();
    return 1;
}
