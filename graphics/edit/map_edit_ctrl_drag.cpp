// The drag and release of edit mode: moving the selection or one object, resizing, rotating, dragging a
// vertex, a text box's link point or a note's anchor, and recording the completed gesture as one step.
#include "graphics/edit/map_edit_ctrl.h"

#include "graphics/command/x_cmd_move.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/command/x_cmd_pos.h"
#include "graphics/comp/comp_device.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/net_map.h"
#include "graphics/text/comp_text_ex.h"
#include "graphics/text/comp_text_mirel.h"
#include "platform/ui/wnd/drag_surface.h"
#include "platform/ui/wnd/message.h"
#include "platform/ui/wnd/wnd.h"

#include <algorithm>
#include <set>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

constexpr unsigned kDragMkControl = 8;
// The elbow of a port link that changes between horizontal and vertical sides lies this far outside.
constexpr int kPortElbow = 53;

// Without a relation index the set stays empty, and the link then counts as free to be moved on
// its own.
bool HasAttachedDevices(CNetMap* map, CCompBase* link) {
    std::set<CCompBase*> devices;
    if (CCompRelation* relation = map->GetCompRelation())
        relation->GetDevicesByLinkLine(link, devices, false);
    return !devices.empty();
}

// Drops the middle one of three neighbouring points on one vertical or horizontal line. After an
// erase the index stays, because the next point may lie on the same line. (0,0), (0,5), (0,9),
// (4,9) loses (0,5) and keeps the real corner (0,9).
void RemoveRedundantCorners(std::vector<CPoint>& points) {
    for (size_t i = 0; points.size() >= 3 && i + 2 < points.size();) {
        const bool sameX = points[i].x == points[i + 1].x;
        const bool sameY = points[i].y == points[i + 1].y;
        if ((sameX && points[i + 2].x == points[i].x) || (!sameX && sameY && points[i + 2].y == points[i].y))
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1));
        else
            ++i;
    }
}

} // namespace

// ---------------------------------------------------------------- move

void CMapEditCtrl::HandleEditMouseMove(unsigned flags, CPoint client) {
    (void)flags;
    if (!m_pNetMap)
        return;
    SendSetCursor();
    // Also protects everything below, which takes the first selected object without asking again.
    if (m_SelectList.empty() || !m_SelectList.front()) {
        m_nHitPart = -1;
        return;
    }
    if (!m_bDragging) {
        JudgeCursorType(client);
        return;
    }
    // Read before GetDragDC, which creates the surface; afterwards the first move could not be
    // told from later ones.
    const bool fresh = !m_dragSurface;
    vexa::ui::CDC* dc = GetDragDC();
    if (!dc)
        return;
    // The step since m_ptStart. The body drags move that point along, while sizing and rotating
    // leave it at the press because the tracker works from the cursor's position.
    const int dx = client.x - m_ptStart.x, dy = client.y - m_ptStart.y;
    if (dx == 0 && dy == 0)
        return;
    auto* s = dynamic_cast<CCompBase*>(m_SelectList.front());
    const CPoint page = PagePoint(client);
    if (m_nSubType == 1) {
        DragSelection(dc, dx, dy);
        m_ptStart = client;
    } else if (m_nSubType == 2 && s) {
        // While sizing, just the frame follows the mouse; the object itself is changed once, at
        // the release.
        if (m_nHitPart >= 0 && m_nHitPart <= 7) {
            if (IsType(s, CompType::Label) && !m_pNetMap->PermitMoveLabel())
                return;
            // Drawing the frame a second time at its old place takes it off the surface again. On
            // a fresh surface there is none yet, so drawing here would leave a stray frame behind.
            if (!fresh)
                m_Tracker.Draw(dc, true);
            m_Tracker.DoChangePoint(CDPoint(page), m_nHitVertex, 0, 0);
            m_Tracker.Draw(dc, true);
            m_dragSurface->Flush();
        } else {
            DragSingle(dc, client, dx, dy);
        }
    } else if (m_nSubType == 3) {
        if (!fresh)
            m_Tracker.Draw(dc, true);
        m_Tracker.DoChangePoint(CDPoint(page), m_nHitVertex, 1, 0);
        m_Tracker.Draw(dc, true);
        m_dragSurface->Flush();
    } else if (m_nSubType == 4 && s) {
        // Called before the vertex moves, so the first call of the gesture stores the shape the
        // undo returns to; the release stores the final one.
        GetCurMoveCmd()->SetMoveItem(s);
        m_pNetMap->CompVertexMoving(s, dc, page);
        // Labels are moved along here just for links with an inner vertex, that is with at least
        // three points.
        if (auto* link = dynamic_cast<CLinkLine*>(s); link && link->GetPointNumber() > 2)
            m_pNetMap->MoveLabelOfLink(link, m_pContainer, -1, 0, 0, Zoom(), true);
        CRect changed = s->OnAdjustVertex(page, Zoom());
        InvalidRect(&changed);
    }
}

// Moves the whole selection by one mouse step and works in three passes: store all starts, move,
// store all ends. The components to be moved are collected once, so each pass sees the same set.
void CMapEditCtrl::DragSelection(vexa::ui::CDC*, int dx, int dy) {
    const double zoom = Zoom();
    CXCmdMove* move = GetCurMoveCmd();
    CRect acc;
    std::vector<CCompBase*> moved;
    for (CDrawObject* obj : m_SelectList)
        if (auto* c = dynamic_cast<CCompBase*>(obj); c && !SkippedInGroupMove(c))
            moved.push_back(c);
    // Every start is taken before anything moves: a moved device drags the ends of a selected link along.
    for (CCompBase* c : moved)
        move->SetMoveItem(c);
    for (CCompBase* c : moved) {
        // The map is told before the component moves and again after it, and labels and link
        // points follow last, once the component has its new place.
        m_pNetMap->CompMoving(c, CPoint(dx, dy));
        acc.UnionRect(acc, c->OnOffset(dx, dy, zoom));
        m_pNetMap->CompChanged(c, m_pContainer, false);
        m_pNetMap->MoveLabel(c, m_pContainer, dx, dy, false, false, 0, 0);
        acc.UnionRect(acc, m_pNetMap->OffsetLinkPoint(c, CSize(dx, dy), zoom));
    }
    // Each entry holds where its component lies now: the release completes only some of them.
    for (CCompBase* c : moved)
        move->SetMoveItem(c);
    InvalidRect(nullptr);
    InvalidRect(&acc);
}

void CMapEditCtrl::SlideLinkLabel(CCompBase* label, CCompBase* linkComp, bool atStart, CPoint page) {
    // Moves a link's label along the link's first or last segment and not freely with the mouse.
    // The cursor is projected onto that segment, and the label is placed by the share of the
    // length that lies between the link's end and the projected point.
    auto* link = dynamic_cast<CLinkLine*>(linkComp);
    auto* l = dynamic_cast<CCompLabel*>(label);
    if (!link || !l || link->GetPointNumber() < 2)
        return;
    CPoint glue[2];
    link->GetGluePoints(glue, 1.0);
    // e is the glued end the label belongs to and n the next point towards the middle of the link;
    // together they span the segment.
    const CPoint e = atStart ? glue[0] : glue[1];
    const CPoint n = atStart ? link->GetPoint(1) : link->GetPoint(link->GetPointNumber() - 2);
    const double zoom = Zoom();
    // The link's points are taken at zoom 1.0, so the cursor is brought there too: at zoom 2, page
    // (200, 80) becomes (100, 40).
    const CPoint q(TruncateToInt(page.x / zoom), TruncateToInt(page.y / zoom));
    // Two equal points give no direction to project on, and the length would be zero as a divisor.
    if (e.y == n.y && e.x == n.x)
        return;
    // On a horizontal segment the foot of the perpendicular is simply the cursor's x at the
    // segment's y; other directions need the general calculation.
    const CPoint f = e.y == n.y ? CPoint(q.x, e.y) : GetPtVerticalToLine(e, n, q);
    // The foot has to lie strictly inside the segment in one direction at least. A cursor beyond
    // the ends leaves the label where it is, so it cannot slide off.
    const bool betweenX = f.x > std::min(e.x, n.x) && f.x < std::max(e.x, n.x);
    const bool betweenY = f.y > std::min(e.y, n.y) && f.y < std::max(e.y, n.y);
    if (!betweenX && !betweenY)
        return;
    const int length = GetDistanceOfTwoPt(e, n);
    if (length <= 0)
        return;
    // With e (0,0), n (400,0) and the foot at (100,0) the ratio is 0.25. The cap keeps
    // whole-number distances from pushing it above 1.
    const double ratio = std::min(1.0, double(GetDistanceOfTwoPt(f, e)) / length);
    // At the far end the angle is taken from n to e and turned by half a turn, so in both cases it
    // runs from the label's end into the link.
    const float angle = atStart ? GetLineAngle(e, n) : static_cast<float>(GetLineAngle(n, e) + 3.1415926);
    l->CalcRect(m_pContainer, e, angle, l->GetYPosType(), static_cast<float>(length),
                static_cast<float>(ratio));
    if (m_pNetMap->IsIntelligentZoom())
        l->SetFixed(true);
    if (m_pContainer)
        m_pContainer->InvalidateRect(nullptr, false);
}

void CMapEditCtrl::DragSingle(vexa::ui::CDC*, CPoint client, int dx, int dy) {
    // Handles one mouse step of a single object. The link point and the note's anchor come first,
    // since they move without their owner; after them each type has its own rule for what follows
    // the mouse.
    auto* s = dynamic_cast<CCompBase*>(m_SelectList.front());
    const double zoom = Zoom();
    const CPoint page = PagePoint(client);
    if (auto* box = dynamic_cast<CCompTextEx*>(s); box && m_bDragLinkPoint) {
        // The component under the cursor is kept on every step, because the release reads it from
        // m_pHitObject as the target of the link.
        m_pHitObject = m_pNetMap->OnPassComponent(page);
        box->OffsetLinkPoint(dx, dy, zoom);
        m_pContainer->InvalidateRect(nullptr, true);
        m_ptStart = client;
        // With part -1 the release takes neither its moving nor its sizing branch, so the box
        // itself is not recorded as moved.
        m_nHitPart = -1;
        return;
    }
    // The note answers below -1 when no anchor is being dragged; the step then moves the note like
    // any other object.
    if (auto* note = dynamic_cast<CCompTextMirel*>(s); note && note->DragAnchor(page) >= -1) {
        m_pContainer->InvalidateRect(nullptr, true);
        m_nHitPart = -1;
        return;
    }
    if (m_nHitPart != 8)
        return;
    const int16_t type = s->GetType();
    if (type == Code(CompType::Label) && !m_pNetMap->PermitMoveLabel())
        return;
    m_pNetMap->CompMoving(s, CPoint(dx, dy));
    CXCmdMove* move = GetCurMoveCmd();
    const int margin = TruncateToInt(10 * zoom);
    CRect acc;
    // By default attached link points follow the mouse step; a label that slides along a link
    // replaces these values below.
    int linkDx = dx, linkDy = dy;
    if (type == Code(CompType::Label)) {
        bool atStart = false;
        auto* label = dynamic_cast<CCompLabel*>(s);
        CLinkLine* link = label ? m_pNetMap->GetLinkLineOfLabel(label, &atStart) : nullptr;
        move->SetMoveItem(s);
        if (link) {
            // The label may move less than the mouse, or not at all, so the displacement passed on
            // is measured from its centre before and after the slide.
            const CPoint before = s->GetNormalRect(1.0, false).CenterPoint();
            SlideLinkLabel(s, link, atStart, page);
            const CPoint after = s->GetNormalRect(1.0, false).CenterPoint();
            linkDx = after.x - before.x;
            linkDy = after.y - before.y;
        } else {
            CRect r = s->OnOffset(dx, dy, zoom);
            r.InflateRect(margin, margin);
            InvalidRect(&r);
        }
    } else if (type == Code(CompType::LinkLine)) {
        // A link that is glued to a device does not move by itself, because its ends are bound to
        // where the devices are.
        if (!HasAttachedDevices(m_pNetMap, s)) {
            move->SetMoveItem(s);
            acc = s->OnOffset(dx, dy, zoom);
            acc.InflateRect(margin, margin);
            m_pNetMap->CompChanged(s, m_pContainer, false);
            m_pNetMap->MoveLabel(s, m_pContainer, dx, dy, true, false, 0, 0);
            InvalidRect(nullptr);
        }
    } else if (type == Code(CompType::SwitchPort)) {
        auto* sw = dynamic_cast<CCompSwitch*>(s->GetParentComp());
        if (sw) {
            // The port jumps from slot to slot instead of following the mouse smoothly. Just its
            // rectangle changes during the drag; its position in the switch is exchanged when
            // DropSwitchPort runs at the release.
            const CPoint q(TruncateToInt(page.x / zoom), TruncateToInt(page.y / zoom));
            int side = 0, index = 0;
            CRect slot;
            sw->GetMostFitPortPos(q, side, index, slot);
            move->SetMoveItem(s);
            s->SetNormalRect(slot);
            CRect r = s->GetNormalRect(zoom, false);
            r.InflateRect(margin, margin);
            InvalidRect(&r);
        }
    } else if (type == Code(CompType::Bus)) {
        // A bus stays; only the link points attached to it follow.
    } else if (type == Code(CompType::Site)) {
        // A site takes its devices along, and each of them gets an entry of its own in the same
        // move command, so one undo brings back the site with its contents.
        std::vector<CCompDevice*> devices;
        if (CCompRelation* relation = m_pNetMap->GetCompRelation())
            relation->GetDevicesByGroupSite(s, devices, false);
        for (CCompDevice* device : devices) {
            // These types stay where they are even when they belong to the site.
            if (IsWanOrLan(device->GetType()))
                continue;
            move->SetMoveItem(device);
            acc.UnionRect(acc, device->OnOffset(dx, dy, zoom));
            m_pNetMap->CompChanged(device, m_pContainer, false);
            m_pNetMap->MoveLabel(device, m_pContainer, dx, dy, false, false, 0, 0);
            acc.UnionRect(acc, m_pNetMap->OffsetLinkPoint(device, CSize(dx, dy), zoom));
            // The release completes the site's entry alone.
            move->SetMoveItem(device);
        }
        move->SetMoveItem(s);
        acc.UnionRect(acc, s->OnOffset(dx, dy, zoom));
        acc.InflateRect(margin, margin);
        m_pNetMap->CompChanged(s, m_pContainer, false);
        m_pNetMap->MoveLabel(s, m_pContainer, dx, dy, true, false, 0, 0);
        InvalidRect(nullptr);
    } else {
        move->SetMoveItem(s);
        acc = s->OnOffset(dx, dy, zoom);
        acc.InflateRect(margin, margin);
        m_pNetMap->CompChanged(s, m_pContainer, false);
        m_pNetMap->MoveLabel(s, m_pContainer, dx, dy, true, false, 0, 0);
        InvalidRect(nullptr);
    }
    // Runs for every type that gets this far, also for those whose branch moved nothing, such as a
    // bus.
    acc.UnionRect(acc, m_pNetMap->OffsetLinkPoint(s, CSize(linkDx, linkDy), zoom));
    InvalidRect(&acc);
    // Makes the next step start here; without it each move would add the whole distance since the
    // press again.
    m_ptStart = client;
}

// ---------------------------------------------------------------- release

void CMapEditCtrl::HandleEditLButtonUp(unsigned flags, CPoint client) {
    // A press that started no drag still took the capture, so it is given back on this path too.
    // The flag is tested before that, because losing the capture clears it.
    if (!m_bDragging) {
        vexa::ui::CWnd::ReleaseCapture();
        return;
    }
    vexa::ui::CWnd::ReleaseCapture();
    // Losing the capture ends the drag (OnCaptureChanged); a container that does not tell does it here.
    m_bDragging = 0;
    // The drag surface goes before any of the work below, so later repaints do not meet a leftover
    // frame.
    EndDragDC();
    if (!m_pNetMap)
        return;
    // The total since the press: m_ptLast has not moved during the drag. Pressed at (100, 100) and
    // released at (130, 105), this gives 30 and 5, however many steps m_ptStart took in between.
    const int dx = client.x - m_ptLast.x, dy = client.y - m_ptLast.y;
    m_ptLast = client;
    // Owned by this method until AddMultiCmdToUndoList takes it, so each earlier return has to
    // delete it.
    auto* group = new CXCmdMultiple();
    group->SetExecuted();
    CDrawObject* current = nullptr;
    bool finished = true;
    if (m_nSubType == 1) {
        finished = ReleaseSelection(flags, client, dx, dy, group);
    } else if (m_nSubType == 2) {
        current = m_SelectList.empty() ? nullptr : m_SelectList.front();
        ReleaseSingle(client, dx, dy, group);
    } else if (m_nSubType == 3) {
        // Set back before the early return, so a click on the handle without a turn does not leave
        // the controller in the rotating state.
        m_nSubType = 2;
        current = m_SelectList.empty() ? nullptr : m_SelectList.front();
        // Rotating leaves m_ptStart at the press point, so equality means the mouse ended where it
        // began.
        if (client == m_ptStart || !current) {
            delete group;
            return;
        }
        const double zoom = Zoom();
        auto* s = dynamic_cast<CCompBase*>(current);
        // Refreshed at its old angle first; after OnRotate the area it covered before could no
        // longer be worked out from the object.
        RefreshObject(s, zoom);
        // OnRotate takes the difference and not the final angle: an object at 0.5 with the tracker
        // at 0.8 is turned by 0.3.
        s->OnRotate(static_cast<float>(m_Tracker.GetRadian() - s->GetRadian()));
        m_rcInvalid.UnionRect(m_rcInvalid, m_Tracker.GetRefreshRect());
        m_Tracker.SetGradientRect(s->GetNormalRect(zoom, false), s->GetRadian());
        InvalidRect(&m_rcInvalid);
        m_pNetMap->CompChanged(s, m_pContainer, false);
    } else if (m_nSubType == 4) {
        m_nSubType = 2;
        current = m_SelectList.empty() ? nullptr : m_SelectList.front();
        if (auto* s = dynamic_cast<CCompBase*>(current)) {
            // The map finishes the vertex first, so the end stored on the next line is the final
            // shape.
            m_pNetMap->CompVertexMoved(s);
            GetCurMoveCmd()->SetMoveItem(s);
            AddMoveCmdToMulti(group);
            AdjustMapSize(group, s);
        }
    }
    // A start position that no displacement completed waits no longer: it must never reach the undo list.
    if (m_pCurMoveCmd) {
        m_pCurMoveCmd->DropIncomplete();
        if (m_pCurMoveCmd->IsEmpty()) {
            delete m_pCurMoveCmd;
            m_pCurMoveCmd = nullptr;
        }
    }
    // A Ctrl-click changed just the selection, so it gives no undo step and leaves the tracker as
    // ReleaseSelection set it.
    if (!finished) {
        delete group;
        return;
    }
    AddMultiCmdToUndoList(group);
    // With one object the frame is laid on its final place and the body counts as hit, so another
    // press without a hover in between can drag it again. With nothing selected the frame is
    // emptied.
    if (m_nSubType != 1) {
        m_nHitPart = -1;
        if (current && current->IsSelected()) {
            m_Tracker.SetGradientRect(current->GetNormalRect(Zoom(), false), current->GetRadian());
            m_nHitPart = 8;
        } else if (!current) {
            m_Tracker.SetGradientRect(CRect(), 0);
        }
    }
    // A drag that returns to its starting point does not mark the page as changed.
    if (dx != 0 || dy != 0) {
        m_pNetMap->SetModified(true);
        if (m_pContainer)
            m_pContainer->SendMessage(Code(PageMessage::Changed), 0, 0);
    }
}

bool CMapEditCtrl::ReleaseSelection(unsigned flags, CPoint client, int dx, int dy, CXCmdMultiple* group) {
    // Ends the gesture of a group in one of three ways: a displacement completes the move, a
    // Ctrl-click takes one object out of the selection, and a plain click keeps just the object
    // under the cursor.
    const double zoom = Zoom();
    if (dx != 0 || dy != 0) {
        std::vector<CCompBase*> moved;
        // Asked before the loop and without GetCurMoveCmd: if no step took any start, a call to
        // SetMoveItem now would store a start where an end is meant.
        const bool pending = m_pCurMoveCmd && !m_pCurMoveCmd->IsEmpty();
        for (CDrawObject* obj : m_SelectList) {
            auto* c = dynamic_cast<CCompBase*>(obj);
            // Links are left for the second loop, since their ends are settled once the devices
            // have been dealt with.
            if (!c || IsType(c, CompType::SwitchPort) || IsBaseType(c, BaseType::Link))
                continue;
            if (IsType(c, CompType::Label)) {
                auto* label = dynamic_cast<CCompLabel*>(c);
                // Such a label follows its selected owner or its link, so it is not treated as
                // moved by itself.
                if (IsMovedLabelOwnerSelected(c) || (label && m_pNetMap->GetLinkLineOfLabel(label, nullptr)))
                    continue;
            }
            // Passes true where the drag steps pass false, and runs before the entry is completed,
            // so that what it changes is part of the stored end.
            m_pNetMap->CompChanged(c, m_pContainer, true);
            if (pending)
                GetCurMoveCmd()->SetMoveItem(c);
            moved.push_back(c);
        }
        // The links moved along were glued to their devices again just now: their entries end here too.
        if (pending)
            for (CDrawObject* obj : m_SelectList)
                if (auto* c = dynamic_cast<CCompBase*>(obj);
                    c && IsBaseType(c, BaseType::Link) && GetCurMoveCmd()->GetItem(c))
                    GetCurMoveCmd()->SetMoveItem(c);
        m_rcInvalid.UnionRect(m_rcInvalid, GetSelRect());
        InvalidRect(&m_rcInvalid);
        // Recorded before the page grows, so the group holds the move first and the size change
        // after it.
        AddMoveCmdToMulti(group);
        // The dependants followed during the drag, so the page's extent covers every moved object.
        if (!moved.empty())
            AdjustMapSize(group, m_pNetMap->GetRealRectToCover(moved));
        return true;
    }
    // Reached just for objects that were already selected at the press: a Ctrl press on an
    // unselected one adds it without starting a drag, so its release ends at the top of
    // HandleEditLButtonUp.
    if (flags & kDragMkControl) {
        CCompBase* p = m_pNetMap->GetPassComponent();
        auto it = std::find(m_SelectList.begin(), m_SelectList.end(), p);
        if (p && it != m_SelectList.end()) {
            m_SelectList.erase(it);
            p->SetSelected(0);
            RefreshObject(p, zoom);
            // The standard object must be one of the selection, so the role ends with the removal.
            if (m_pStdObject == p)
                m_pStdObject = nullptr;
            m_Tracker.SetGradientRect(CRect(), 0);
        }
        // A group of one becomes the single-object state with its frame, and the standard object,
        // which has a meaning within a group, is given up.
        if (m_SelectList.size() == 1) {
            CDrawObject* only = m_SelectList.front();
            m_nSubType = 2;
            m_Tracker.SetGradientRect(only->GetNormalRect(zoom, false), only->GetRadian());
            if (m_pStdObject == only)
                m_pStdObject = nullptr;
            RefreshObject(only, zoom);
        }
        return false;
    }
    // The press kept the whole group because it might have been dragged. Now that it was a mere
    // click, the selection shrinks to the object under the cursor.
    CCompBase* h = m_pNetMap->OnPassComponent(PagePoint(client));
    m_pHitObject = h;
    if (h) {
        SelectClear();
        SetObjectSelect(h, 0);
        m_nHitPart = 8;
        m_bDragging = 0;
        m_rcInvalid = h->GetRealRect(zoom);
        m_rcInvalid.InflateRect(20, 20);
    }
    // A pending entry of a press without a displacement is dropped with the empty group.
    AddMoveCmdToMulti(nullptr);
    return true;
}

bool CMapEditCtrl::ReleaseNote(CCompBase* s, CPoint client) {
    auto* note = dynamic_cast<CCompTextMirel*>(s);
    if (!note)
        return false;
    // The drag of the anchor ends before the target is looked up, and the key says which anchor it
    // was.
    const int key = note->EndDragAnchor();
    CCompBase* h = m_pNetMap->OnPassComponent(PagePoint(client));
    m_pHitObject = h;
    if (m_pContainer) {
        // Negative keys stand for no existing anchor that could be reported, so they skip this
        // message and give just the general one below.
        if (key >= 0)
            m_pContainer->SendMessage(Code(PageMessage::NoteAnchorDropped),
                                      reinterpret_cast<vexa::ui::WPARAM>(note), key);
        // The record lives on this stack frame, so the receiver may read it while SendMessage runs
        // but must not keep the pointer.
        NoteDrop drop{note, h, client.x, client.y};
        vexa::ui::Message msg(Code(PageMessage::NoteDropped), reinterpret_cast<vexa::ui::WPARAM>(&drop), 0,
                              drop);
        m_pContainer->SendMessage(msg);
    }
    // An anchor dropped back on the component it already names, for example key 12 on object ID
    // 12, changes nothing, and the page is not marked.
    if (!h || static_cast<int>(h->GetObjectID()) != key) {
        m_pNetMap->SetModified(true);
        if (m_pContainer)
            m_pContainer->SendMessage(Code(PageMessage::Changed), 0, 0);
    }
    if (m_pContainer)
        m_pContainer->InvalidateRect(nullptr, true);
    return true;
}

void CMapEditCtrl::ReleaseSingle(CPoint client, int dx, int dy, CXCmdMultiple* group) {
    // Ends the gesture of a single object. m_nHitPart decides: 8 with a displacement completes a
    // move, 0 to 7 applies the sized frame, and the rest throws a pending entry away.
    auto* s = m_SelectList.empty() ? nullptr : dynamic_cast<CCompBase*>(m_SelectList.front());
    if (!s)
        return;
    const double zoom = Zoom();
    if (auto* box = dynamic_cast<CCompTextEx*>(s); box && m_bDragLinkPoint) {
        m_bDragLinkPoint = false;
        // Set by the last drag step in DragSingle. A component of another base type gives no ID to
        // link to.
        auto* device = dynamic_cast<CCompDevice*>(m_pHitObject);
        box->SetDevLinkTo(device && IsBaseType(device, BaseType::Device) ? device->GetDevNmgrID().c_str()
                                                                         : "");
        m_pNetMap->SetModified(true);
        if (m_pContainer)
            m_pContainer->SendMessage(Code(PageMessage::Changed), 0, 0);
        RefreshObject(s, zoom);
        // Keeps the branches below from taking the drag of the link point for a move of the box.
        m_nHitPart = -1;
    }
    ReleaseNote(s, client);
    if (m_nHitPart == 8 && (dx != 0 || dy != 0)) {
        m_rcInvalid.UnionRect(m_rcInvalid, s->GetRealRect(zoom));
        // The object already lies at its new place, because the drag steps moved it; this is the
        // area the page must cover, in unzoomed units.
        CRect r = s->GetRealRect(1.0);
        if (IsType(s, CompType::SwitchPort))
            DropSwitchPort(s, client, group);
        else
            InvalidRect(&m_rcInvalid);
        // Comes before the entry is completed, so the stored end includes what the map corrected
        // at the release.
        m_pNetMap->CompChanged(s, m_pContainer, true);
        if (m_pCurMoveCmd && !m_pCurMoveCmd->IsEmpty())
            GetCurMoveCmd()->SetMoveItem(s);
        AddMoveCmdToMulti(group);
        // Leaves some room around the object: a right edge at 990 asks the page to reach 1010.
        r.InflateRect(20, 20);
        AdjustMapSize(group, r);
        if (IsType(s, CompType::Switch))
            AdjustMapSize_MoveSwitch(group, dynamic_cast<CCompSwitch*>(s));
        else if (IsType(s, CompType::SwitchPort))
            AdjustMapSize_MoveSwitch(group, dynamic_cast<CCompSwitch*>(s->GetParentComp()));
    } else if (m_nHitPart >= 0 && m_nHitPart <= 7) {
        m_rcInvalid.UnionRect(m_rcInvalid, m_Tracker.GetRefreshRect());
        if (!IsType(s, CompType::Label) || m_pNetMap->PermitMoveLabel()) {
            // Init stores the old rectangle and has to run before OnAdjustRect, while SetCurrent
            // stores the new one after it. The other way round, undo and redo would both lead to
            // the same rectangle.
            auto* pos = new CXCmdPos(m_pNetMap);
            pos->Init(s);
            s->OnAdjustRect(m_Tracker.ComputeNormalRect(), zoom);
            pos->SetCurrent(s->GetNormalRect(1.0, false));
            group->AddCommand(pos);
            InvalidRect(nullptr);
            m_pNetMap->CompChanged(s, m_pContainer, false);
            CRect r = s->GetRealRect(1.0);
            r.InflateRect(20, 20);
            AdjustMapSize(group, r);
        }
    } else {
        // A press without a displacement: its pending start entry goes.
        AddMoveCmdToMulti(nullptr);
    }
}

// ---------------------------------------------------------------- switch ports

void CMapEditCtrl::DropSwitchPort(CCompBase* s, CPoint client, CXCmdMultiple* group) {
    // Puts a dragged port into the slot nearest to the release point. If another port sits there,
    // the two change places, and both moves become part of the same undo step.
    auto* port = dynamic_cast<CCompSwitchPort*>(s);
    auto* sw = dynamic_cast<CCompSwitch*>(s->GetParentComp());
    if (!port || !sw)
        return;
    const double zoom = Zoom();
    const CPoint page = PagePoint(client);
    const CPoint q(TruncateToInt(page.x / zoom), TruncateToInt(page.y / zoom));
    int newSide = 0, newIndex = 0;
    CRect target;
    sw->GetMostFitPortPos(q, newSide, newIndex, target);
    int oldSide = 0, oldIndex = 0;
    // The drag changed just the port's rectangle, so its position index still names the slot it
    // came from.
    port->GetPositionIndex(oldSide, oldIndex);
    AdjustSwitchPortLink(port, oldSide, oldIndex, newSide, newIndex);
    CCompSwitchPort* other = sw->GetPortbyPos(newSide, newIndex);
    CXCmdMove* otherMove = nullptr;
    if (other && other != port) {
        // The same call as for the dragged port with the sides reversed, since the occupant goes
        // to the slot that has become free.
        AdjustSwitchPortLink(other, newSide, newIndex, oldSide, oldIndex);
        otherMove = new CXCmdMove(m_pNetMap);
        // The start is taken before ExchangePort and the end after it, because that call is what
        // moves the occupant.
        otherMove->SetMoveItem(other);
    } else {
        // Dropped on its own slot, the port finds itself there; it is then treated like a free
        // slot, and no second move is recorded.
        other = nullptr;
    }
    port->SetNormalRect(target);
    sw->ExchangePort(port, newSide, newIndex, group, m_pNetMap);
    m_pNetMap->SetModified(true);
    if (other) {
        otherMove->SetMoveItem(other);
        group->AddCommand(otherMove);
        m_pNetMap->CompChanged(other, m_pContainer, true);
    }
    if (m_pContainer)
        m_pContainer->InvalidateRect(nullptr, true);
}

void CMapEditCtrl::AdjustSwitchPortLink(CCompBase* portComp, int oldSide, int, int newSide, int) {
    // Gives the port's links a new elbow when the port changes between the sides 0 and 1, above
    // and below the switch, and the sides 2 and 3, right and left of it. The link then leaves the
    // port straight out of its new side.
    auto* port = dynamic_cast<CCompSwitchPort*>(portComp);
    if (!port || !m_pNetMap)
        return;
    const bool toHorizontal = oldSide != 0 && oldSide != 1 && (newSide == 0 || newSide == 1);
    const bool toVertical = (oldSide == 0 || oldSide == 1) && (newSide == 2 || newSide == 3);
    // Between two opposite sides, or within one side, the direction of the lead does not change
    // between vertical and horizontal, so the points stay as they are.
    if (!toHorizontal && !toVertical)
        return;
    const CRect r = port->GetNormalRect(1.0, false);
    for (CCompLink* any : m_pNetMap->GetLinkLineOfDevice(port)) {
        auto* link = dynamic_cast<CLinkLine*>(any);
        if (!link || link->GetAutoDeleteFlag() != 0)
            continue;
        std::vector<CPoint> points;
        link->GetPointArray(points, 1.0);
        if (points.size() < 2)
            continue;
        // For a port whose top is 200, side 0 puts the elbow at y 147; for one whose right edge is
        // 300, side 2 puts it at x 353.
        const int elbow = toHorizontal ? (newSide == 0 ? r.top - kPortElbow : r.bottom + kPortElbow)
                                       : (newSide == 2 ? r.right + kPortElbow : r.left - kPortElbow);
        // Shifts the neighbour of the end to the elbow line and inserts a corner between them.
        // With the elbow at y 147, (100,200), (50,200), (50,400) becomes (100,200), (100,147),
        // (50,147), (50,400). The end is a reference into the array, so the corner is built from
        // it before the insertion moves the elements.
        auto bend = [&](size_t neighbour, size_t insertAt, const CPoint& end) {
            if (toHorizontal) {
                points[neighbour].y = elbow;
                points.insert(points.begin() + static_cast<std::ptrdiff_t>(insertAt), CPoint(end.x, elbow));
            } else {
                points[neighbour].x = elbow;
                points.insert(points.begin() + static_cast<std::ptrdiff_t>(insertAt), CPoint(elbow, end.y));
            }
            // The shifted neighbour may now lie on one line with the points next to it, which
            // would leave a corner that bends nothing.
            RemoveRedundantCorners(points);
        };
        // The first and last component IDs tell which end of the link sits on this port; just that
        // end is bent.
        if (link->GetLinkCompID(0) == port->GetObjectID())
            bend(1, 1, points.front());
        const unsigned count = link->GetLinkCompCount();
        // The indices are taken from the array as it is now, since bending the first end may have
        // changed its length.
        if (count > 0 && link->GetLinkCompID(static_cast<int>(count) - 1) == port->GetObjectID() &&
            points.size() >= 2)
            bend(points.size() - 2, points.size() - 1, points.back());
        link->SetPointArray(points);
    }
}
