// The edits of CBaseEditControl that arrange or delete the selection as a whole.
#include "graphics/edit/base_edit_control.h"

#include "graphics/command/x_cmd_del.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_base.h"
#include "graphics/comp/component_page.h"
#include "graphics/drawing/draw_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/map/cmd_observer.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/page_store.h"
#include "graphics/symbol/symbol.h"
#include "platform/ui/wnd/wnd.h"

#include <iterator>
#include <memory>

using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// The align, interval and centre edits leave these kinds where they are. On a net map, align and
// interval call MoveLabel with the component's own offset instead.
bool IsLinkOrLabel(const CDrawObject* obj) {
    return IsBaseType(obj, BaseType::Link) || IsType(obj, CompType::Label);
}

} // namespace

// Expects m_rcInvalid to hold the selection rectangle from before the edit, in page coordinates.
// Joined with the present one, it covers both the place left and the place taken. The result 1 is
// passed on as the success of the edit.
int CBaseEditControl::RepaintArranged() {
    CRect all;
    all.UnionRect(m_rcInvalid, GetSelRect());
    InvalidRect(&all);
    MarkChanged();
    return 1;
}

// Lines the selection up with m_pStdObject: kind 0 to its left edge, 1 right, 2 top, 3 bottom, 4
// to its vertical middle and 5 to its horizontal middle. The first pass checks each object and the
// second moves them, so a refusal leaves nothing half aligned. Another kind gives zero offsets but
// still ends as a successful edit.
int CBaseEditControl::EditAlign(short kind) {
    if (!m_pStdObject)
        return 0;
    const double zoom = Zoom();
    const CRect s = m_pStdObject->GetRealRect(zoom);
    m_rcInvalid = GetSelRect();
    auto offsetOf = [&](CDrawObject* obj) {
        const CRect r = obj->GetRealRect(zoom);
        CSize d(0, 0);
        switch (kind) {
        case 0:
            d.cx = s.left - r.left;
            break;
        case 1:
            d.cx = s.right - r.right;
            break;
        case 2:
            d.cy = s.top - r.top;
            break;
        case 3:
            d.cy = s.bottom - r.bottom;
            break;
        case 4:
            // Half the difference of the edge sums is the distance between the middles: a
            // reference from 100 to 140 and an object from 50 to 70 give (240 - 120) * 0.5 = 60,
            // which puts the object at 110 to 130.
            d.cy = TruncateToInt((s.bottom + s.top - r.bottom - r.top) * 0.5);
            break;
        case 5:
            d.cx = TruncateToInt((s.right + s.left - r.right - r.left) * 0.5);
            break;
        default:
            break;
        }
        return d;
    };
    // Links and labels count in this check as well, although the second pass does not move them.
    for (CDrawObject* obj : m_SelectList) {
        CRect r = obj->GetRealRect(zoom);
        const CSize d = offsetOf(obj);
        r.OffsetRect(d.cx, d.cy);
        if (r.left < 0 || r.top < 0)
            return 0;
        // The right and bottom limits hold for a symbol; on a net map just the left and top edges
        // are checked.
        if (!m_bNetMap && m_pSymbol &&
            (r.right > m_pSymbol->GetOriginWidth() || r.bottom > m_pSymbol->GetOriginHeight()))
            return 0;
    }
    for (CDrawObject* obj : m_SelectList) {
        if (IsLinkOrLabel(obj))
            continue;
        const CSize d = offsetOf(obj);
        obj->OnOffset(d.cx, d.cy, zoom);
        if (auto* comp = dynamic_cast<CCompBase*>(obj); comp && m_pNetMap) {
            component_page::CompChanged(*m_pNetMap, comp, m_pContainer, false);
            component_page::MoveLabel(*m_pNetMap, comp, m_pContainer, d.cx, d.cy, true, false, 0, 0);
        }
    }
    return RepaintArranged();
}

// Gives the selected objects the height (kind 0), the width (kind 1) or both (kind 2) of
// m_pStdObject, keeping their top left corner. As in EditAlign, refusals come from a first pass,
// before any object has changed.
int CBaseEditControl::EditSize(short kind) {
    if (!m_pStdObject)
        return 0;
    const double zoom = Zoom();
    const CRect s = m_pStdObject->GetNormalRect(zoom, false);
    const int h = s.bottom - s.top, w = s.right - s.left;
    m_rcInvalid = GetSelRect();
    for (CDrawObject* obj : m_SelectList) {
        if (IsType(obj, CompType::LinkLine)) {
            ContainerMessage(
                "Please select a link because not all types of links are allowed to adjust their size.");
            return 0;
        }
        if (IsType(obj, CompType::Switch) || IsType(obj, CompType::SwitchPort)) {
            ContainerMessage("Cannot adjust the size of a switch and switch ports.");
            return 0;
        }
        // The limits are checked on the real rectangle, while the resizing below works on the
        // normal one.
        const CRect r = obj->GetRealRect(zoom);
        const int bottom = (kind == 0 || kind == 2) ? r.top + h : r.bottom;
        const int right = (kind == 1 || kind == 2) ? r.left + w : r.right;
        if (r.left < 0 || r.top < 0)
            return 0;
        if (!m_bNetMap && m_pSymbol &&
            (right > m_pSymbol->GetOriginWidth() || bottom > m_pSymbol->GetOriginHeight()))
            return 0;
    }
    for (CDrawObject* obj : m_SelectList) {
        auto* comp = dynamic_cast<CCompBase*>(obj);
        if (kind == 0 || kind == 2) {
            const CRect n = obj->GetNormalRect(zoom, false);
            obj->OnAdjustRect(CRect(n.left, n.top, n.right, n.top + h), zoom);
            if (comp && m_pNetMap) {
                component_page::CompChanged(*m_pNetMap, comp, m_pContainer, false);
                // The label is moved by the growth in height: a box from 10 to 50 set to a height
                // of 60 ends at 70, so the shift is 20.
                component_page::MoveLabel(*m_pNetMap, comp, m_pContainer, 0, (n.top + h) - n.bottom, true, 0,
                                          0, 0);
            }
        }
        if (kind == 1 || kind == 2) {
            // Read again because the height step may have just changed it; the earlier rectangle
            // would put the old bottom back.
            const CRect n = obj->GetNormalRect(zoom, false);
            obj->OnAdjustRect(CRect(n.left, n.top, n.left + w, n.bottom), zoom);
            if (comp && m_pNetMap) {
                component_page::CompChanged(*m_pNetMap, comp, m_pContainer, false);
                // With the left edge fixed, the middle moves by half the growth in width: from 40
                // to 60 wide is a shift of 10.
                component_page::MoveLabel(*m_pNetMap, comp, m_pContainer, ((n.left + w) - n.right) / 2, 0,
                                          true, 0, 0, 0);
            }
        }
    }
    return RepaintArranged();
}

// Lets JustRectInterval work out target rectangles for the selection, then moves the components to
// them. The first and last entries are not moved.
int CBaseEditControl::EditInterval(short kind) {
    // Targets and present positions both at the page's zoom, so that the spacing holds at any zoom.
    const double zoom = Zoom();
    m_rcInvalid = GetSelRect();
    std::vector<_tagRectAttach> entries;
    for (CDrawObject* obj : m_SelectList)
        entries.push_back({obj->GetNormalRect(zoom, false), dynamic_cast<CCompBase*>(obj)});
    int low = 0, high = 0;
    if (!JustRectInterval(entries, kind, low, high))
        return 0;
    // Written as i + 1 < size so that an empty list cannot wrap below zero; five entries give 1, 2
    // and 3.
    for (size_t i = 1; i + 1 < entries.size(); ++i) {
        CCompBase* comp = entries[i].pComp;
        if (!comp || IsLinkOrLabel(comp))
            continue;
        const CRect now = comp->GetNormalRect(zoom, false);
        // The offset is the distance between the target's middle and the present one: a target
        // from 100 to 140 and a component from 80 to 120 give 20.
        const int dx = (entries[i].rect.left + entries[i].rect.right) / 2 - (now.left + now.right) / 2;
        const int dy = (entries[i].rect.top + entries[i].rect.bottom) / 2 - (now.top + now.bottom) / 2;
        comp->OnOffset(dx, dy, zoom);
        if (m_pNetMap) {
            component_page::CompChanged(*m_pNetMap, comp, m_pContainer, false);
            component_page::MoveLabel(*m_pNetMap, comp, m_pContainer, dx, dy, true, 0, 0, 0);
        }
    }
    return RepaintArranged();
}

// Works on symbols, not on net maps, at zoom 1.0. JustRectCenter yields one offset for the whole
// selection, so the objects keep their places relative to each other.
int CBaseEditControl::EditCenter(short kind) {
    if (m_bNetMap)
        return 0;
    m_rcInvalid = GetSelRect();
    std::vector<_tagRectAttach> entries;
    for (CDrawObject* obj : m_SelectList)
        entries.push_back({obj->GetRealRect(1.0), dynamic_cast<CCompBase*>(obj)});
    CSize offset(0, 0);
    if (!JustRectCenter(entries, kind, 200, offset))
        return 0;
    for (CDrawObject* obj : m_SelectList)
        if (!IsLinkOrLabel(obj))
            obj->OnOffset(offset.cx, offset.cy, 1.0);
    return RepaintArranged();
}

// Changes the place of the first selected object in the map's component list: kind 0 puts it last,
// 1 first, 2 one place later and 3 one place earlier. The rest of the selection is ignored.
int CBaseEditControl::EditPosition(short kind) {
    if (m_SelectList.empty())
        return 0;
    CDrawObject* first = m_SelectList.front();
    if (m_bNetMap) {
        if (!m_pNetMap)
            return 0;
        CComponentList& list = StoreOf(*m_pNetMap).List();
        auto it = std::find(list.begin(), list.end(), first);
        if (it == list.end())
            return 0;
        CCompBase* comp = *it;
        switch (kind) {
        case 0:
            list.erase(it);
            list.push_back(comp);
            break;
        case 1:
            list.erase(it);
            list.push_front(comp);
            break;
        case 2: {
            auto next = std::next(it);
            // Already last: this counts as success, with no repaint and no change mark. Kind 3
            // treats the first place in the same way.
            if (next == list.end())
                return 1;
            if (!*next)
                return 0;
            CCompBase* other = *next;
            // Both neighbours are taken out, then each is inserted before the iterator just
            // obtained, so they go in back to front: with A B C D and B selected, B goes before D
            // and C before B, giving A C B D.
            auto after = list.erase(list.erase(it));
            after = list.insert(after, comp);
            list.insert(after, other);
            break;
        }
        case 3: {
            if (it == list.begin())
                return 1;
            auto prev = std::prev(it);
            if (!*prev)
                return 0;
            CCompBase* other = *prev;
            // The same exchange seen from the later element: with A B C D and C selected, B goes
            // before D and C before B, giving A C B D.
            auto after = list.erase(list.erase(prev));
            after = list.insert(after, other);
            list.insert(after, comp);
            break;
        }
        default:
            break;
        }
    }
    m_rcInvalid = first->GetRealRect(Zoom());
    m_rcInvalid.InflateRect(20, 20);
    InvalidateClient(m_rcInvalid);
    MarkChanged();
    return 1;
}

int CBaseEditControl::DelSelect(CXCmdMultiple* group, ICmdObserver* observer) {
    if (m_SelectList.empty())
        return 0;
    m_Tracker.SetGradientRect(CRect(), 0);
    if (m_pStdObject) {
        // Must come before the pointer is cleared, as the repaint needs the object's rectangle.
        RefreshObject(m_pStdObject, Zoom());
        m_pStdObject = nullptr;
    }
    m_nHitPart = -1;
    m_nSubType = 0;
    // With no group from the caller, the commands run in this local one, which ends with the
    // method; nothing is handed to the undo list here. With a group, the caller keeps the
    // commands.
    CXCmdMultiple local;
    CXCmdMultiple* target = group ? group : &local;
    for (CDrawObject* obj : m_SelectList) {
        // A switch port cannot be deleted by itself; it just loses its selection.
        if (IsType(obj, CompType::SwitchPort)) {
            obj->SetSelected(0);
            continue;
        }
        obj->SetDeleted(1);
        auto* comp = dynamic_cast<CCompBase*>(obj);
        if (m_bNetMap && comp) {
            auto* del = new CXCmdDel(m_pNetMap, observer ? observer->Clone() : nullptr);
            del->Init(comp);
            target->AddCommand(del);
        }
    }
    target->Do();
    if (m_pContainer)
        m_pContainer->InvalidateRect(nullptr, true);
    m_SelectList.clear();
    MarkChanged();
    if (!m_bNetMap)
        delete observer;
    return 1;
}
