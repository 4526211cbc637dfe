/*
 * Keeps controls anchored while their parent changes size. Recording stores a control's size and
 * its gaps to the four client edges; the later moves look that record up by id and work out new
 * edges from the current client rectangle. Record while the layout is still the designed one,
 * since a control without a record is left where it is by the moves that need one.
 */
#include "guitoolkit/dialogs/ov_dialog_resize.h"

#include "platform/ui/wnd/wnd.h"

using namespace vexa::ui;

namespace {

// The control's rectangle in its parent's client coordinates.
CRect RectInParent(CWnd* parent, CWnd* ctrl) {
    CRect rc = ctrl->GetWindowRect();
    parent->ScreenToClient(rc);
    return rc;
}

} // namespace

// With a client area 400 wide and a control from 300 to 390, this stores width 90, left 300 and
// right 10.
void OVDialogResize::RecordCtrlOrgPos(CWnd* parent, unsigned id) {
    CWnd* ctrl = parent ? parent->GetDlgItem(id) : nullptr;
    if (!ctrl)
        return;
    const CRect rc = RectInParent(parent, ctrl);
    const CRect client = parent->GetClientRect();
    CtrlPos pos;
    pos.id = id;
    pos.width = rc.Width();
    pos.height = rc.Height();
    pos.left = rc.left - client.left;
    pos.right = client.right - rc.right;
    pos.top = rc.top - client.top;
    pos.bottom = client.bottom - rc.bottom;
    m_positions.emplace(id, pos);
}

const OVDialogResize::CtrlPos* OVDialogResize::Find(unsigned id) const {
    const auto it = m_positions.find(id);
    return it == m_positions.end() ? nullptr : &it->second;
}

void OVDialogResize::MoveControlToRB(CWnd* parent, unsigned id, bool toRight, bool toBottom, bool keepLeft,
                                     bool keepTop) {
    const CtrlPos* pos = Find(id);
    CWnd* ctrl = parent && pos ? parent->GetDlgItem(id) : nullptr;
    if (!ctrl)
        return;
    // Starts from the present rectangle, so an axis that is not asked for keeps its place.
    CRect rc = RectInParent(parent, ctrl);
    const CRect client = parent->GetClientRect();
    if (toRight) {
        // With a recorded right gap of 10 and width of 90, a client grown to 500 gives right 490
        // and left 400; with keepLeft a left edge at 300 stays and the width becomes 190.
        rc.right = client.right - pos->right;
        if (!keepLeft)
            rc.left = rc.right - pos->width;
    }
    if (toBottom) {
        rc.bottom = client.bottom - pos->bottom;
        if (!keepTop)
            rc.top = rc.bottom - pos->height;
    }
    ctrl->MoveWindow(rc, true);
}

void OVDialogResize::MoveControlToRight(CWnd* parent, unsigned id, int offset, bool keepLeft) {
    const CtrlPos* pos = Find(id);
    CWnd* ctrl = parent && pos ? parent->GetDlgItem(id) : nullptr;
    if (!ctrl)
        return;
    CRect rc = RectInParent(parent, ctrl);
    const CRect client = parent->GetClientRect();
    rc.right = client.right - pos->right;
    if (!keepLeft)
        rc.left = rc.right - pos->width;
    // The offset shifts both edges, so it never changes the width worked out above.
    rc.OffsetRect(offset, 0);
    ctrl->MoveWindow(rc, true);
}

void OVDialogResize::AdaptRight(CWnd* parent, unsigned id) {
    CWnd* ctrl = parent ? parent->GetDlgItem(id) : nullptr;
    if (!ctrl)
        return;
    CRect rc = RectInParent(parent, ctrl);
    rc.right = parent->GetClientRect().right - 2;
    ctrl->MoveWindow(rc, true);
}

void OVDialogResize::SetComboHeight(CWnd* parent, CWnd& combo, int extra) {
    if (!parent || !combo.IsWindow())
        return;
    // The extra is added to the rectangle the combo has now; no recorded size is involved.
    CRect rc = RectInParent(parent, &combo);
    rc.bottom += extra;
    combo.MoveWindow(rc, false);
}
