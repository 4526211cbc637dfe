/*
 * Turns a press on a tree item, followed by a long enough mouse move, into a drag of one text
 * record. The press arms the drag and keeps its point, the release disarms it, and the move that
 * starts the drag disarms it too, so one press gives at most one drag.
 */
#include "guitoolkit/trees/tree_ctrl_ex.h"
#include "guitoolkit/trees/tree_walk.h"

#include "platform/ui/dlg/drag_service.h"

#include <QApplication>

#include <cstdlib>

using namespace vexa::ui;

HTREEITEM CTreeCtrlEx::GetNextItem(HTREEITEM item) const {
    return NextInPreorder(*this, item);
}

std::string CTreeCtrlEx::DragRecord(HTREEITEM item) const {
    if (!item || GetItemData(item) == 0 || !GetParentItem(item))
        return {};
    int image = 0;
    int selectedImage = 0;
    if (!GetItemImage(item, image, selectedImage))
        selectedImage = 0;
    const auto data = static_cast<int32_t>(static_cast<intptr_t>(GetItemData(item)));
    // The text goes last, so commas in it cannot be confused with the separators after the three
    // numbers.
    return std::to_string(static_cast<int32_t>(GetDlgCtrlID())) + "," + std::to_string(data) + "," +
           std::to_string(selectedImage) + "," + GetItemText(item);
}

void CTreeCtrlEx::OnLButtonDown(uint32_t flags, CPoint pt) {
    CTreeCtrl::OnLButtonDown(flags, pt);
    m_armed = HitTest(pt) != nullptr;
    m_pressPoint = pt;
}

void CTreeCtrlEx::OnLButtonUp(uint32_t flags, CPoint pt) {
    m_armed = false;
    CTreeCtrl::OnLButtonUp(flags, pt);
}

void CTreeCtrlEx::OnMouseMove(uint32_t flags, CPoint pt) {
    CTreeCtrl::OnMouseMove(flags, pt);
    if (!m_armed || !(flags & MK_LBUTTON))
        return;
    const int distance = QApplication::startDragDistance();
    // Each axis is judged alone: with a distance of 10, a move of (10, 10) does nothing and (11,
    // 0) starts the drag.
    if (std::abs(pt.x - m_pressPoint.x) <= distance && std::abs(pt.y - m_pressPoint.y) <= distance)
        return;
    m_armed = false;
    const std::string record = DragRecord(GetSelectedItem());
    if (record.empty())
        return;
    DragService::Get().DoDragDrop(DragRequest{this, record, DROPEFFECT_COPY | DROPEFFECT_MOVE});
}
