/*
 * Turns mouse input and button messages into check state, clicks and painting. The check and
 * pushed state live in two fields that the message handler and the mouse handlers change, and
 * painting reads them back. A mouse release over the button and BM_CLICK both end in the same
 * click routine, which updates the automatic kinds before anyone is notified. SetCheck works by
 * sending BM_SETCHECK, so a check changed by a click takes the same path as one set by a caller.
 */
#include "platform/ui/wnd/button.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

namespace vexa::ui {

namespace {

uint32_t Kind(uint32_t style) {
    return style & BS_TYPEMASK;
}

bool IsCheckKind(uint32_t kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX;
}

bool IsRadioKind(uint32_t kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

} // namespace

CButton::~CButton() {
    // Done here while the object is still a CButton: virtual calls made during the release would
    // no longer reach this class's overrides from the base destructor.
    ReleaseWindow();
}

bool CButton::Create(const std::string& text, uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    if (!CWnd::Create(parent, rect, id, style | WS_CHILD))
        return false;
    SetWindowText(text);
    return true;
}

uint32_t CButton::ItemState() const {
    uint32_t state = 0;
    if (m_pushed)
        state |= ODS_SELECTED;
    if (IsWindow() && GetFocus() == this)
        state |= ODS_FOCUS;
    if (!IsWindowEnabled())
        state |= ODS_DISABLED;
    if (m_check == BST_CHECKED)
        state |= ODS_CHECKED;
    return state;
}

LRESULT CButton::DefWindowProc(Message& msg) {
    const uint32_t kind = Kind(GetStyle());
    switch (msg.message) {
    case BM_GETCHECK:
        return m_check;
    case BM_SETCHECK:
        m_check = static_cast<int>(msg.wParam);
        Invalidate(false);
        return 0;
    case BM_GETSTATE:
        // The pushed bit is 4 and checked is 1, so a checked button held down answers 5.
        return (m_pushed ? BST_PUSHED : 0) | static_cast<uint32_t>(m_check);
    case BM_SETSTATE:
        m_pushed = msg.wParam != 0;
        Invalidate(false);
        return 0;
    case BM_SETSTYLE:
        // Only the low byte is replaced, so window style bits such as WS_CHILD survive a change of
        // button kind.
        ModifyStyle(0xFF, static_cast<uint32_t>(msg.wParam) & 0xFF);
        if (msg.lParam)
            Invalidate(false);
        return 0;
    case BM_CLICK:
        Click();
        return 0;
    case WM_GETDLGCODE:
        if (IsRadioKind(kind))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (kind == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (kind == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    default:
        return CWnd::DefWindowProc(msg);
    }
}

void CButton::Click() {
    const uint32_t kind = Kind(GetStyle());
    if (kind == BS_AUTOCHECKBOX) {
        // Anything other than BST_CHECKED becomes checked, so the toggle always lands on one of
        // the two plain states.
        SetCheck(m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    } else if (kind == BS_AUTORADIOBUTTON) {
        SetCheck(BST_CHECKED);
        if (CWnd* parent = GetParent()) {
            // The walk ends on coming back to this button or when the group yields nothing.
            // Controls that are not radio buttons are passed over, while both radio kinds are
            // cleared, automatic or not.
            for (CWnd* other = parent->GetNextDlgGroupItem(this); other && other != this;
                 other = parent->GetNextDlgGroupItem(other))
                if (auto* button = dynamic_cast<CButton*>(other);
                    button && IsRadioKind(Kind(button->GetStyle())))
                    button->SetCheck(BST_UNCHECKED);
        }
    }
    // The handlers may destroy the button.
    const uint32_t id = GetDlgCtrlID();
    // The handle is kept as a value so that, after OnClicked, FromHandle can tell whether the
    // button still exists without touching its members.
    const WndHandle self = GetSafeHwnd();
    CWnd* parent = GetParent();
    if (OnClicked() || !FromHandle(self))
        return;
    // The id goes in the low 16 bits and the notification code above it; BN_CLICKED is 0, so id 5
    // arrives as wParam 5.
    if (parent)
        parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(id) | (WPARAM(BN_CLICKED) << 16),
                            static_cast<LPARAM>(self));
}

void CButton::OnLButtonDown(uint32_t /*flags*/, CPoint /*pt*/) {
    m_pushed = true;
    m_tracking = true;
    // With the capture held, moves and the release still arrive after the pointer has left the
    // button.
    SetCapture();
    SetFocus();
    Invalidate(false);
}

void CButton::OnMouseMove(uint32_t /*flags*/, CPoint pt) {
    if (!m_tracking)
        return;
    // Dragging out pops the button up and dragging back presses it again; repainting only on a
    // change avoids a redraw for each move.
    const bool inside = GetClientRect().PtInRect(pt);
    if (inside != m_pushed) {
        m_pushed = inside;
        Invalidate(false);
    }
}

void CButton::OnLButtonUp(uint32_t /*flags*/, CPoint pt) {
    if (!m_tracking)
        return;
    m_tracking = false;
    if (GetCapture() == this)
        ReleaseCapture();
    // Decided before m_pushed is cleared, because a release counts only if the button was still
    // down. Click runs last, as its handlers may destroy the button.
    const bool click = m_pushed && GetClientRect().PtInRect(pt);
    m_pushed = false;
    Invalidate(false);
    if (click)
        Click();
}

void CButton::OnPaint() {
    CDC dc(GetWidget());
    if (Kind(GetStyle()) == BS_OWNERDRAW) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = GetDlgCtrlID();
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ItemState();
        dis.hwndItem = this;
        dis.hDC = &dc;
        dis.rcItem = GetClientRect();
        DrawItem(&dis);
        return;
    }
    DrawStock(dc);
}

void CButton::DrawStock(CDC& dc) {
    const CRect client = GetClientRect();
    // A missing brush means the face colour, whereas a brush object that is itself null leaves the
    // background unpainted.
    const CBrush* brush = CtlColor(&dc, WM_CTLCOLORBTN);
    if (!brush)
        dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    else if (!brush->IsNull())
        dc.FillRect(client, brush);
    const uint32_t kind = Kind(GetStyle());
    CRect text = client;
    if (IsCheckKind(kind) || IsRadioKind(kind)) {
        const int box = 13;
        // Centres the box vertically: in a client area 20 high with top 0 it spans 3 to 16, which
        // is 13 pixels.
        const CRect mark(client.left, client.top + (client.Height() - box) / 2, client.left + box,
                         client.top + (client.Height() + box) / 2);
        dc.DrawFrameControl(mark, DFC_BUTTON,
                            DFCS_BUTTONCHECK | (m_check == BST_CHECKED ? DFCS_CHECKED : 0) |
                                (IsWindowEnabled() ? 0 : DFCS_INACTIVE));
        text.left = mark.right + 4;
    } else {
        dc.DrawFrameControl(client, DFC_BUTTON, DFCS_BUTTONPUSH | (m_pushed ? DFCS_PUSHED : 0));
    }
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const uint32_t align = (IsCheckKind(kind) || IsRadioKind(kind)) ? DT_LEFT : DT_CENTER;
    dc.DrawText(GetWindowText(), &text, align | DT_VCENTER | DT_SINGLELINE);
    dc.SetBkMode(oldMode);
}

} // namespace vexa::ui
