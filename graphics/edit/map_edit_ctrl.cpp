/*
 * Turns a page view's mouse messages into selecting, dragging and label work on the map. The entry
 * points branch on m_nType (0 create, 1 edit, 2 browse), and the handlers then branch on
 * m_nSubType: 0 nothing selected, 1 a group, 2 one object, 3 rotating, 4 a vertex of one object.
 * In edit mode a hover leaves its finding in m_nHitPart, -2 for the rotation handle, -1 for
 * nothing, 0 to 7 for the sizing handles and 8 for the body, and the next press starts its gesture
 * from that state. The undo helpers collect what a gesture changed into one group command.
 */
#include "graphics/edit/map_edit_ctrl.h"

#include "graphics/command/x_cmd_add_comp.h"
#include "graphics/command/x_cmd_move.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_symbol_base.h"
#include "graphics/comp/kest_object_ref.h"
#include "graphics/edit/m_rect_tracker.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/label/comp_label.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/text/comp_text_ex.h"
#include "graphics/text/comp_text_mirel.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/scroll_view.h"

#include <memory>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

constexpr unsigned kMkShift = 4;
constexpr unsigned kMkControl = 8;

// One of the two keys is enough; other bits in the flags, such as the mouse buttons, do not
// matter.
bool HasModifier(unsigned flags) {
    return (flags & (kMkShift | kMkControl)) != 0;
}

// Shows or hides a label; a label shown on a hidden layer stays visible on its own.
void ShowLabel(CNetMap* map, CCompLabel* label, bool show) {
    label->SetVisible(show);
    // The flag is set just for a label whose layer is hidden, and hiding takes it off again;
    // otherwise the label would stay exempt from its layer after the user had hidden it.
    if (show && !map->IsLayerVisiable(label->GetLayerID()))
        label->SetAlwaysVisible(true);
    else if (!show && label->IsAlwaysVisible())
        label->SetAlwaysVisible(false);
}

} // namespace

// A vertex index starts from 0, so -1 stands for no vertex hit yet.
CMapEditCtrl::CMapEditCtrl() {
    m_nHitVertex = -1;
    m_pActiveSymbol = nullptr;
}

CMapEditCtrl::~CMapEditCtrl() = default;

// ---------------------------------------------------------------- dispatch

void CMapEditCtrl::OnLButtonDown(unsigned flags, CPoint point) {
    if (m_nType == 0)
        HandlerCreateMouseDown(flags, point);
    else if (m_nType == 1)
        HandleEditLButtonDown(flags, point);
    else if (m_nType == 2)
        HandleBrowseLButtonDown(flags, point);
}

void CMapEditCtrl::OnMouseMove(unsigned flags, CPoint point) {
    if (m_nType == 0)
        HandlerCreateMouseMove(flags, point);
    else if (m_nType == 1)
        HandleEditMouseMove(flags, point);
    else if (m_nType == 2)
        HandleBrowseMouseMove(flags, point);
}

// Browse mode has no branch here because its presses finish their work at once and start no drag.
void CMapEditCtrl::OnLButtonUp(unsigned flags, CPoint point) {
    if (m_nType == 0)
        HandlerCreateMouseUp(flags, point);
    else if (m_nType == 1)
        HandleEditLButtonUp(flags, point);
}

void CMapEditCtrl::OnRButtonDown(unsigned flags, CPoint point) {
    if (m_nType == 0) {
        HandlerCreateRMouseDown(flags, point);
        // A right press on an object leaves create mode: the controller goes over to edit mode
        // with nothing selected yet, so the next left press is handled as the first one there.
        if (m_pHitObject) {
            SetType(1);
            m_nSubType = 0;
        }
    } else if (m_nType == 1) {
        // A drag the right button interrupts ends here as its release would: what it moved is one step of
        // its own, and nothing of it waits in the pending move for the next gesture.
        if (m_bDragging)
            HandleEditLButtonUp(flags, point);
        // Runs after the interrupted drag was recorded, because it selects anew and the release
        // still needs the old selection to complete its entries.
        HandleEditRButtonDown(flags, point);
    }
}

// ---------------------------------------------------------------- helpers

void CMapEditCtrl::SendSetCursor() {
    // Builds the message as the window system would: the window in wParam, the hit code in the low
    // word of lParam and the mouse message in the high word.
    if (m_pContainer)
        m_pContainer->SendMessage(
            vexa::ui::WM_SETCURSOR, static_cast<vexa::ui::WPARAM>(m_pContainer->GetSafeHwnd()),
            (static_cast<vexa::ui::LPARAM>(vexa::ui::WM_MOUSEMOVE) << 16) | vexa::ui::HTCLIENT);
}

// The result is in page units at the current zoom, so it can be compared with rectangles taken at
// Zoom() but must be divided by the zoom before it meets geometry at 1.0. With a scroll of (100,
// 0), client (30, 40) gives (130, 40).
CPoint CMapEditCtrl::PagePoint(CPoint client) const {
    const CPoint scroll = ScrollOffset();
    return CPoint(client.x + scroll.x, client.y + scroll.y);
}

// Puts the controller into the state a body drag expects: part 8 is what DragSingle and
// ReleaseSingle test before they move anything. The rectangle is the object's place before the
// drag, widened by 20 on each side, and the release adds the new place to it.
void CMapEditCtrl::StartDragOf(CDrawObject* hit, bool backup) {
    SetObjectSelect(hit, 0);
    m_nHitPart = 8;
    m_bDragging = 1;
    m_rcInvalid = hit->GetRealRect(Zoom());
    m_rcInvalid.InflateRect(20, 20);
    if (backup)
        hit->BackupRect();
}

// The former standard object is refreshed before its pointer is overwritten, since afterwards
// nothing here would know which object lost the role.
void CMapEditCtrl::AddAndMakeStandard(CDrawObject* hit) {
    SetObjectSelect(hit, 1);
    if (m_pStdObject)
        RefreshObject(m_pStdObject, Zoom());
    m_pStdObject = hit;
}

// Callers select the hit object first; the test for selected components then keeps it from being
// taken a second time. Its rectangle starts the union, so one invalidation covers it together with
// all objects added.
void CMapEditCtrl::SelectSameType(CCompBase* hit, bool sameSymbolForDevices, bool visibleOnly) {
    const double zoom = Zoom();
    CRect changed = hit->GetRealRect(zoom);
    auto* hitSymbolic = dynamic_cast<CCompSymbolBase*>(hit);
    // The symbol counts just for devices that have one and when the caller asks for it; in the
    // other cases an equal type is enough.
    const bool matchSymbol = sameSymbolForDevices && IsBaseType(hit, BaseType::Device) && hitSymbolic;
    for (CCompBase* comp : m_pNetMap->GetComponentList()) {
        if (comp->IsDeleted() || comp->GetType() != hit->GetType() || comp->IsSelected())
            continue;
        if (visibleOnly && !m_pNetMap->IsComponentVisiable(comp))
            continue;
        if (matchSymbol) {
            auto* symbolic = dynamic_cast<CCompSymbolBase*>(comp);
            if (!symbolic || symbolic->GetSymbolID() != hitSymbolic->GetSymbolID())
                continue;
        }
        SelectOne(comp);
        changed.UnionRect(changed, comp->GetRealRect(zoom));
    }
    // The group state is set even when no second object matched, so the next press is judged by
    // the rules for a group.
    m_nSubType = 1;
    InvalidRect(&changed);
}

// The tracker runs its own loop and refuses while a window holds the mouse capture, so a caller
// that took the capture must release it first.
void CMapEditCtrl::RubberBandSelect(CPoint point) {
    CMRectTracker tracker(CRect(), vexa::ui::CRectTracker::dottedLine | vexa::ui::CRectTracker::resizeInside);
    if (!tracker.TrackRubberBand(m_pContainer, point, true))
        return;
    CRect band = tracker.m_rect;
    // Dragging up or to the left leaves right below left or bottom below top; both later uses need
    // an ordered rectangle.
    band.NormalizeRect();
    // Two rectangles are needed: the selection works in page units with the scroll added, while
    // the container's invalidation takes the band in client units.
    CRect page = band;
    const CPoint scroll = ScrollOffset();
    page.OffsetRect(scroll.x, scroll.y);
    SetSelectByRect(page, Zoom());
    if (m_pContainer)
        m_pContainer->InvalidateRect(&band, false);
}

// ---------------------------------------------------------------- cursor judgement

void CMapEditCtrl::JudgeCursorType(CPoint client) {
    // Works on the first selected object, so the caller must have made sure that the selection is
    // not empty; HandleEditMouseMove does this before it calls. The tests run from the most
    // specific handle to the whole body, and the first that fits decides the part.
    const CPoint p = PagePoint(client);
    const double zoom = Zoom();
    if (m_nSubType == 0) {
        m_nHitPart = -1;
        return;
    }
    if (m_nSubType == 1) {
        m_nHitPart = m_pHitObject && m_pHitObject->IsSelected() ? 8 : -1;
        return;
    }
    if (m_nSubType == 3) {
        // Once the rotating state is on, the tracker alone judges the point, and it also fills in
        // m_nHitVertex, which the drag hands back to it.
        m_nHitPart = m_Tracker.JudgePointPos(p, m_nHitVertex, 0);
        return;
    }
    if (m_nSubType != 2 && m_nSubType != 4)
        return;
    auto* s = dynamic_cast<CCompBase*>(m_SelectList.front());
    if (!s)
        return;
    // The link point is asked before the hit object is compared, so it can be grabbed even when
    // the cursor is not over the box itself.
    if (auto* box = dynamic_cast<CCompTextEx*>(s); box && box->HitTestLinkPoint(p, zoom)) {
        m_nHitPart = 8;
        return;
    }
    // An anchor key of -1 counts as a hit as well; just smaller values mean that no anchor lies
    // under the point.
    if (auto* note = dynamic_cast<CCompTextMirel*>(s); note && note->HitTestAnchor(p, zoom) >= -1) {
        m_nHitPart = 8;
        return;
    }
    if (m_pHitObject != s) {
        // The rotation handle lies outside the object: the tracker is put on the object as it lies now, since
        // an undo or a change of the selection may have moved it since the tracker was last set.
        m_Tracker.SetAllowRotate(s->IsAllowRotate());
        m_Tracker.SetGradientRect(s->GetNormalRect(zoom, false), s->GetRadian());
        if (m_Tracker.JudgePointPos(p, m_nHitVertex, 0) == -2) {
            m_nHitPart = -2;
            m_pHitObject = s;
            CTrackerEx::SetCursor(-2);
        } else {
            m_nHitPart = -1;
        }
        return;
    }
    if (IsBaseType(s, BaseType::Device) || IsType(s, CompType::Site)) {
        auto* device = dynamic_cast<CCompDevice*>(s);
        // A point on this handle is kept from the frame: without the early return the tracker
        // could report a sizing or body part for it.
        if (device && device->HitTestExtendNeighbor(p, zoom, true)) {
            m_nHitPart = -1;
            return;
        }
    }
    // The frame must match the object's present place, zoom and rotation before it is asked, or
    // its handles would be judged where the object used to be.
    m_Tracker.SetGradientRect(s->GetNormalRect(zoom, false), s->GetRadian());
    if (s->IsAllowAdjustRect()) {
        m_nHitPart = m_Tracker.JudgePointPos(p, m_nHitVertex, 0);
    } else if (m_pHitObject && m_pHitObject->IsSelected()) {
        // Not sizable by the frame (links, buses): their own handles are asked below.
        m_nHitPart = 8;
    } else {
        m_nHitPart = -1;
        return;
    }
    // GetHitInfo may replace the part, so it gets a local copy that is written back afterwards.
    int part = m_nHitPart;
    const short hit = s->GetHitInfo(p, zoom, part);
    m_nHitPart = part;
    if (hit == 2)
        m_nHitVertex = s->GetHitVertex();
    // Hovering alone switches between 2 and 4: over a vertex the next drag bends the object, and
    // as soon as the cursor leaves the vertex the state falls back to moving or sizing.
    m_nSubType = hit == 2 ? 4 : 2;
}

// ---------------------------------------------------------------- press

void CMapEditCtrl::HandleEditLButtonDown(unsigned flags, CPoint client) {
    if (!m_pNetMap)
        return;
    if (m_pContainer)
        m_pContainer->SetCapture();
    SendSetCursor();
    // Both points start at the press but serve different ends: m_ptStart follows the body drags
    // step by step, while m_ptLast stays here so that the release can work out the total
    // displacement.
    m_ptStart = m_ptLast = client;
    m_bDragLinkPoint = false;
    CDrawObject* s = m_nSubType != 0 && !m_SelectList.empty() ? m_SelectList.front() : nullptr;
    const double zoom = Zoom();
    const CPoint page = PagePoint(client);
    auto* hit = dynamic_cast<CCompBase*>(m_pHitObject);
    // What the last hover found may have been deleted or hidden since, without the mouse moving.
    if (hit && !m_pNetMap->IsComponentVisiable(hit))
        m_pHitObject = hit = nullptr;
    // The hover found the rotation handle, so the press turns the single-object state into
    // rotating before the switch looks at it.
    if (m_nHitPart == -2)
        m_nSubType = 3;
    switch (m_nSubType) {
    case 0:
        if (!hit) {
            // The capture taken above has to go first, because the rubber band's tracker refuses
            // to run while it is held.
            vexa::ui::CWnd::ReleaseCapture();
            RubberBandSelect(client);
        } else if (flags & kMkShift) {
            // Selected before the search for its kind, which skips selected components and so does
            // not meet this one again.
            SelectOne(hit);
            SelectSameType(hit, true, true);
        } else {
            StartDragOf(hit, true);
        }
        break;
    case 1:
        if (!hit) {
            SelectClear();
        } else if (hit->IsSelected() && HasModifier(flags)) {
            // The selection is left untouched at the press. If the mouse moves, the whole group is
            // dragged; if it does not, a Ctrl release takes this object out of the group.
            m_bDragging = 1;
            m_rcInvalid = GetSelRect();
        } else if (!hit->IsSelected() && HasModifier(flags)) {
            AddAndMakeStandard(hit);
        } else {
            // On a selected object the selection stays and drags along; a release without a displacement
            // then keeps that object alone.
            StartDragOf(hit, false);
        }
        break;
    case 3:
        if (m_nHitPart == -2 && s) {
            m_bDragging = 1;
            m_rcInvalid = s->GetRealRect(zoom);
            m_rcInvalid.InflateRect(20, 20);
        } else if (!hit) {
            // A press beside everything ends the rotating state as well; without this the next
            // hover would still ask the tracker alone.
            SelectClear();
            m_nSubType = 0;
        } else {
            StartDragOf(hit, false);
            m_nSubType = 2;
        }
        break;
    case 2:
    case 4: {
        if (auto* box = dynamic_cast<CCompTextEx*>(s); box && IsType(box, CompType::TextBox)) {
            if (box->HitTestLinkPoint(page, zoom)) {
                m_bDragging = 1;
                // The flag outlives the press, so the moves and the release know they carry the
                // link point and not the box.
                m_bDragLinkPoint = true;
                break;
            }
            if (box->HitTestFoldButton(page, zoom)) {
                // Folding is a click and not a drag: m_bDragging is left alone, the change is
                // announced at once, and the later release has just the capture to give back.
                box->SetFold(!box->IsFold());
                m_pNetMap->SetModified(true);
                m_pContainer->SendMessage(Code(PageMessage::Changed), 0, 0);
                m_pContainer->InvalidateRect(nullptr, true);
                break;
            }
        }
        if (auto* note = dynamic_cast<CCompTextMirel*>(s); note && IsType(note, CompType::NoteBox)) {
            const int key = note->HitTestAnchor(page, zoom);
            // The note itself keeps the dragged key from here on; DragAnchor and EndDragAnchor
            // work with it until the release.
            if (key >= -1) {
                m_bDragging = 1;
                note->StartDragAnchor(key, page);
                break;
            }
        }
        if (!hit) {
            SelectClear();
        } else if (!hit->IsSelected()) {
            if (HasModifier(flags))
                AddAndMakeStandard(hit);
            else
                StartDragOf(hit, true);
        } else if (m_nHitPart != -1 && s) {
            // The first call for a component stores its start position, and a later one its end.
            // If the mouse does not move, the entry stays incomplete and the release drops it.
            GetCurMoveCmd()->SetMoveItem(dynamic_cast<CCompBase*>(s));
            s->BackupRect();
            m_bDragging = 1;
            m_rcInvalid = s->GetRealRect(zoom);
            m_rcInvalid.InflateRect(20, 20);
        }
        break;
    }
    default:
        break;
    }
}

void CMapEditCtrl::HandleEditRButtonDown(unsigned, CPoint client) {
    // The component is looked up again at the press point, since the result of the last hover may
    // be out of date.
    m_bDragging = 0;
    if (!m_pNetMap)
        return;
    m_pHitObject = m_pNetMap->OnPassComponent(PagePoint(client));
    if (m_pHitObject)
        SetObjectSelect(m_pHitObject, 0);
    else
        SelectClear();
}

// ---------------------------------------------------------------- browse mode

void CMapEditCtrl::HandleBrowseMouseMove(unsigned, CPoint) {
    m_nHitPart = m_pHitObject && m_pHitObject->IsSelected() ? 8 : -1;
}

void CMapEditCtrl::HandleBrowseLButtonDown(unsigned flags, CPoint client) {
    if (!m_pNetMap)
        return;
    auto* hit = dynamic_cast<CCompBase*>(m_pHitObject);
    // With something selected, a press on a selected object changes nothing, one beside everything
    // clears, and a modifier adds to the selection.
    if (m_nSubType == 1 || m_nSubType == 2) {
        if (!hit)
            SelectClear();
        else if (hit->IsSelected())
            return;
        else if (HasModifier(flags))
            AddAndMakeStandard(hit);
        else
            SetObjectSelect(hit, 0);
        return;
    }
    if (m_nSubType != 0)
        return;
    if (!hit) {
        RubberBandSelect(client);
    } else if (flags & kMkShift) {
        SelectOne(hit);
        // Unlike in edit mode, every component of the same type is taken here, whatever its symbol
        // and whether or not it is visible.
        SelectSameType(hit, false, false);
    } else {
        SetObjectSelect(hit, 0);
    }
}

// ---------------------------------------------------------------- undo recording

void CMapEditCtrl::AddMultiCmdToUndoList(CXCmdMultiple* group) {
    // Takes over the group: it is either deleted here or handed to the controller, so the caller
    // must not use the pointer afterwards.
    if (!group)
        return;
    if (group->IsEmpty()) {
        delete group;
        return;
    }
    // The changes are already on the page at this point, so the group is marked as executed before
    // the controller gets it.
    group->SetExecuted();
    m_CmdControler.AddCmd(group);
}

void CMapEditCtrl::AddMoveCmdToMulti(CXCmdMultiple* group) {
    // The member is cleared at once, so the next gesture starts a command of its own. The old one
    // is then deleted or belongs to the group; passing a null group is how callers throw a pending
    // move away.
    CXCmdMove* move = GetCurMoveCmd();
    m_pCurMoveCmd = nullptr;
    // An entry that has only its start (a press without a displacement) never reaches the undo list.
    move->DropIncomplete();
    if (move->IsEmpty() || !group)
        delete move;
    else
        group->AddCommand(move);
}

CSize CMapEditCtrl::AdjustMapSize(CXCmdMultiple* group, const CRect& rect) {
    return GrowPageToCover(group, rect);
}

CSize CMapEditCtrl::AdjustMapSize(CXCmdMultiple* group, CCompBase* comp) {
    if (!comp)
        return CSize(0, 0);
    // Taken at zoom 1.0 because the page size is kept in unzoomed units.
    return AdjustMapSize(group, comp->GetRealRect(1.0));
}

void CMapEditCtrl::AdjustMapSize_MoveSwitch(CXCmdMultiple* group, CCompSwitch* sw) {
    // When a switch moves, what hangs on its ports moves too, so the page has to cover the devices
    // on the buses of each port and the links that lead to it, not just the switch.
    CCompRelation* relation = m_pNetMap ? m_pNetMap->GetCompRelation() : nullptr;
    if (!sw || !relation)
        return;
    // The iterator belongs to the caller; the smart pointer deletes it on return.
    std::unique_ptr<Iterator<CCompBase*>> it(sw->CreateCompPortIterator(true));
    for (it->First(); !it->IsDone(); it->Next()) {
        CCompBase* port = it->CurrentItem();
        if (!port)
            continue;
        std::vector<CCompBase*> buses;
        relation->GetBusByParentComp(port, buses, false);
        for (CCompBase* b : buses) {
            auto* bus = dynamic_cast<CCompBus*>(b);
            if (!bus)
                continue;
            std::vector<std::string> names;
            std::vector<int> types;
            bus->GetGlueDevices(names, types);
            // A name that finds no device is harmless: AdjustMapSize answers a zero offset for
            // null.
            for (const std::string& name : names)
                if (CMapCompFinder* finder = m_pNetMap->GetMapCompFinder())
                    AdjustMapSize(group, finder->FindDevice(name.c_str(), false));
        }
        std::set<CCompBase*> links;
        relation->GetLinkLineByDevice(port, links, false);
        for (CCompBase* link : links)
            AdjustMapSize(group, link);
    }
}

void CMapEditCtrl::CreateAddCmd(CXCmdMultiple* group, CCompBase* comp) {
    if (!comp || !group)
        return;
    auto* add = new CXCmdAddComp(m_pNetMap);
    add->Init(comp);
    group->AddCommand(add);
}

void CMapEditCtrl::CreateDev(CXCmdMultiple* group, CCompBase* comp) {
    CreateAddCmd(group, comp);
    AdjustMapSize(group, comp);
}

void CMapEditCtrl::HandleLayoutMove(CCompBase* comp, CXCmdMultiple* group, double dx, double dy,
                                    double zoom) {
    if (!comp || !group || !m_pNetMap)
        return;
    // The item is set twice on purpose: the first call stores where the component lies, and the
    // second, after all dependants have followed, where it ended.
    auto* move = new CXCmdMove(m_pNetMap);
    move->SetMoveItem(comp);
    // Converted once, so that the component, its labels and its link points all move by the same
    // whole step and cannot drift apart.
    const int ix = TruncateToInt(dx), iy = TruncateToInt(dy);
    comp->OnOffset(ix, iy, zoom);
    m_pNetMap->CompChanged(comp, m_pContainer, false);
    m_pNetMap->MoveLabel(comp, m_pContainer, ix, iy, false, false, 0, 0);
    m_pNetMap->OffsetLinkPoint(comp, CSize(ix, iy), zoom);
    move->SetMoveItem(comp);
    group->AddCommand(move);
}

// ---------------------------------------------------------------- selection and label operations

void CMapEditCtrl::SelectObjectsofSameType() {
    if (!m_pNetMap || m_SelectList.empty())
        return;
    const double zoom = Zoom();
    CRect changed;
    // Runs by index and reads the size anew each time, because SelectOne in the inner loop may
    // lengthen the list; iterators into it could become invalid.
    for (size_t i = 0; i < m_SelectList.size(); ++i) {
        auto* t = dynamic_cast<CCompBase*>(m_SelectList[i]);
        if (!t)
            continue;
        auto* tSymbolic = dynamic_cast<CCompSymbolBase*>(t);
        // Switches and their ports are matched by type alone, even if they carry a symbol.
        const bool matchSymbol = IsBaseType(t, BaseType::Device) && !IsType(t, CompType::Switch) &&
                                 !IsType(t, CompType::SwitchPort) && tSymbolic;
        m_nSubType = 1;
        for (CCompBase* comp : m_pNetMap->GetComponentList()) {
            if (comp->IsSelected() || comp == t || comp->GetType() != t->GetType() ||
                !m_pNetMap->IsComponentVisiable(comp))
                continue;
            if (matchSymbol && IsBaseType(comp, BaseType::Device)) {
                auto* symbolic = dynamic_cast<CCompSymbolBase*>(comp);
                if (!symbolic || symbolic->GetSymbolID() != tSymbolic->GetSymbolID())
                    continue;
            }
            SelectOne(comp);
            changed.UnionRect(changed, comp->GetRealRect(zoom));
        }
    }
    InvalidRect(&changed);
}

void CMapEditCtrl::ShowDeviceLables(int valueType, bool show) {
    if (!m_pNetMap)
        return;
    for (CDrawObject* obj : m_SelectList) {
        if (!obj)
            break;
        if (!IsNetworkDevice(obj->GetType()))
            continue;
        auto* device = dynamic_cast<CCompDevice*>(obj);
        if (!device)
            continue;
        // Labels are tied to a device by its name, not by a pointer, so the whole component list
        // is searched once for each selected device.
        const std::string name = device->GetDevNmgrID();
        for (CCompBase* comp : m_pNetMap->GetComponentList()) {
            auto* label = dynamic_cast<CCompLabel*>(comp);
            if (!label || !IsType(comp, CompType::Label) || comp->IsDeleted() ||
                label->GetDeviceName() != name || label->GetValueType() != valueType)
                continue;
            ShowLabel(m_pNetMap, label, show);
        }
    }
    if (m_pContainer)
        m_pContainer->InvalidateRect(nullptr, false);
}

void CMapEditCtrl::ShowObjectLables(bool show) {
    auto* o = dynamic_cast<CCompBase*>(GetCurrentSelect());
    if (!o || !m_pNetMap)
        return;
    const int16_t base = o->GetBaseType();
    // Objects of these base types own their label by object ID, unlike the devices in
    // ShowDeviceLables, whose labels are matched by name.
    if (!CodeIn(base, BaseType::PathIcon, BaseType::Probe, BaseType::Application))
        return;
    for (CCompBase* comp : m_pNetMap->GetComponentList()) {
        auto* label = dynamic_cast<CCompLabel*>(comp);
        if (!label || !IsType(comp, CompType::Label) || comp->IsDeleted() ||
            static_cast<uint32_t>(label->GetParentCompID()) != o->GetObjectID())
            continue;
        ShowLabel(m_pNetMap, label, show);
        RefreshObject(label, Zoom());
        // Stops at the first label that belongs to the object; further ones keep their state.
        break;
    }
}

void CMapEditCtrl::ShowObjectName(int baseType) {
    if (!m_pNetMap || !CodeIn(baseType, BaseType::PathIcon, BaseType::Probe, BaseType::Application))
        return;
    auto* group = new CXCmdMultiple();
    std::vector<CCompBase*> targets;
    if (m_SelectList.empty()) {
        // The components are copied first, since ShowObjectLabel below can create labels, and a
        // list that grows must not be walked at the same time.
        targets.assign(m_pNetMap->GetComponentList().begin(), m_pNetMap->GetComponentList().end());
    } else {
        for (CDrawObject* obj : m_SelectList)
            if (auto* comp = dynamic_cast<CCompBase*>(obj))
                targets.push_back(comp);
    }
    for (CCompBase* comp : targets) {
        auto* ref = dynamic_cast<KestObjectRef*>(comp);
        if (comp->IsDeleted() || comp->GetBaseType() != baseType || !ref || ref->IsEmptyName())
            continue;
        bool created = false;
        CCompLabel* label = m_pNetMap->ShowObjectLabel(comp, ref->GetObjectName(), created);
        if (!label)
            continue;
        // Just new labels enter the undo group, and they are sized before they are recorded. If
        // all labels existed already, the group stays empty and is deleted at the end.
        if (created) {
            label->AdjustSize(m_pContainer, true);
            CreateAddCmd(group, label);
        }
        RefreshObject(label, Zoom());
    }
    AddMultiCmdToUndoList(group);
}

void CMapEditCtrl::SwitchLabel(bool show) {
    for (CDrawObject* obj : m_SelectList)
        if (auto* label = dynamic_cast<CCompLabel*>(obj); label && IsType(obj, CompType::Label))
            label->ShowAlias(show, m_pContainer);
    if (m_pContainer)
        m_pContainer->InvalidateRect(nullptr, false);
}

void CMapEditCtrl::GetAllDevices(std::vector<std::string>& out, bool a, bool b, bool c, bool d) {
    // Without a map the caller's vector stays as it was, here and in the three getters below.
    if (m_pNetMap)
        m_pNetMap->GetAllDevcies(out, a, b, c, d, false);
}

void CMapEditCtrl::GetAllRouters(std::vector<std::string>& out) {
    if (m_pNetMap)
        m_pNetMap->GetAllRouters(out);
}

void CMapEditCtrl::GetAllIosSwitch(std::vector<std::string>& out) {
    if (m_pNetMap)
        m_pNetMap->GetAllIosSwitch(out);
}

void CMapEditCtrl::GetAllSwitches(std::vector<std::string>& out) {
    if (m_pNetMap)
        m_pNetMap->GetAllSwitches(out);
}
