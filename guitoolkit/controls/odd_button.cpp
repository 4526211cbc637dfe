#include "guitoolkit/controls/odd_button.h"

#include "platform/ui/wnd/messages.h"

using namespace vexa::ui;

namespace {

constexpr uint32_t kTypeBits = 0x1F;

} // namespace

void COddButton::PreSubclassWindow() {
    uint32_t type = GetStyle() & kTypeBits;
    if (type == BS_DEFPUSHBUTTON) {
        m_bDefault = true;
        type = BS_PUSHBUTTON;
    }
    m_nTypeStyle = type;
    ModifyStyle(kTypeBits, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

LRESULT COddButton::WindowProc(Message& msg) {
    if (msg.message == WM_GETDLGCODE) {
        LRESULT code = CButton::WindowProc(msg);
        if (IsRadioKind())
            code |= DLGC_RADIOBUTTON;
        else if (m_bDefault)
            code |= DLGC_DEFPUSHBUTTON;
        else if (m_bCanBeDefault)
            code |= DLGC_UNDEFPUSHBUTTON;
        return code;
    }
    if (msg.message == BM_SETSTYLE) {
        const uint32_t low = static_cast<uint32_t>(msg.wParam) & kTypeBits;
        if (low == BS_DEFPUSHBUTTON)
            m_bDefault = true;
        else if (low == BS_PUSHBUTTON)
            m_bDefault = false;
        msg.wParam = (msg.wParam & ~WPARAM(kTypeBits)) | BS_OWNERDRAW;
    }
    return CButton::WindowProc(msg);
}

void COddButton::EnableDefault(bool enable) {
    m_bCanBeDefault = enable;
    if (enable || !m_bDefault)
        return;
    SendMessage(BM_SETSTYLE, GetStyle() & ~kTypeBits, 1);
    if (CWnd* parent = GetParent()) {
        const LRESULT defId = parent->SendMessage(DM_GETDEFID);
        if (HIWORD(static_cast<uintptr_t>(defId)) == DC_HASDEFID)
            parent->SendMessage(DM_SETDEFID, LOWORD(static_cast<uintptr_t>(defId)));
    }
}
