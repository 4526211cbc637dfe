#pragma once
// Button controls: push buttons, check boxes and radio buttons, and owner-drawn buttons that paint
// themselves through DrawItem. A click runs the button's own OnClicked first (the reflected notification),
// then, unless that answered true, reaches the parent as WM_COMMAND with the button's id.

#include "platform/ui/wnd/owner_draw.h"
#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <string>

namespace vexa::ui {

class CBrush;

// Button styles (the low bits of the window style).
constexpr uint32_t BS_PUSHBUTTON = 0x0;
constexpr uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr uint32_t BS_CHECKBOX = 0x2;
constexpr uint32_t BS_AUTOCHECKBOX = 0x3;
constexpr uint32_t BS_RADIOBUTTON = 0x4;
constexpr uint32_t BS_AUTORADIOBUTTON = 0x9;
constexpr uint32_t BS_OWNERDRAW = 0xB;
constexpr uint32_t BS_TYPEMASK = 0xF;

constexpr uint32_t WM_GETDLGCODE = 0x0087;
constexpr uint32_t WM_CTLCOLORBTN = 0x0135;
constexpr uint32_t BM_GETCHECK = 0x00F0;
constexpr uint32_t BM_SETCHECK = 0x00F1;
constexpr uint32_t BM_GETSTATE = 0x00F2;
constexpr uint32_t BM_SETSTATE = 0x00F3;
constexpr uint32_t BM_SETSTYLE = 0x00F4;
constexpr uint32_t BM_CLICK = 0x00F5;
constexpr uint32_t BN_CLICKED = 0;
constexpr uint32_t BST_UNCHECKED = 0x0;
constexpr uint32_t BST_CHECKED = 0x1;
constexpr uint32_t BST_PUSHED = 0x4;

// The dialog's default push button.
constexpr uint32_t DM_GETDEFID = 0x0400;
constexpr uint32_t DM_SETDEFID = 0x0401;
constexpr uint32_t DC_HASDEFID = 0x534B;

// What a control tells the dialog manager about itself (WM_GETDLGCODE).
constexpr uint32_t DLGC_DEFPUSHBUTTON = 0x0010;
constexpr uint32_t DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr uint32_t DLGC_RADIOBUTTON = 0x0040;
constexpr uint32_t DLGC_BUTTON = 0x2000;

class CButton : public CWnd {
public:
    CButton() = default;
    ~CButton() override;

    bool Create(const std::string& text, uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);

    uint32_t GetButtonStyle() const { return GetStyle() & 0xFF; }
    void SetButtonStyle(uint32_t style, bool redraw = true) {
        SendMessage(BM_SETSTYLE, style, redraw ? 1 : 0);
    }
    int GetCheck() { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    // BST_PUSHED while pressed, plus the check state.
    uint32_t GetState() { return static_cast<uint32_t>(SendMessage(BM_GETSTATE)); }
    void SetState(bool pushed) { SendMessage(BM_SETSTATE, pushed ? 1 : 0); }

    // Paints an owner-drawn button.
    virtual void DrawItem(DRAWITEMSTRUCT* /*dis*/) {}
    // The item state the next paint hands to DrawItem.
    uint32_t ItemState() const;

protected:
    // The reflected click: true keeps it from the parent.
    virtual bool OnClicked() { return false; }
    // The reflected colour request: the brush that paints the background (a null brush paints none);
    // null asks nobody else and keeps the face colour.
    virtual const CBrush* CtlColor(CDC* /*dc*/, uint32_t /*ctlColor*/) { return nullptr; }

    LRESULT DefWindowProc(Message& msg) override;
    void OnPaint() override;
    bool OnEraseBkgnd(CDC*) override { return true; }
    void OnLButtonDown(uint32_t flags, CPoint pt) override;
    void OnLButtonUp(uint32_t flags, CPoint pt) override;
    void OnMouseMove(uint32_t flags, CPoint pt) override;
    void OnSetFocus(CWnd*) override { Invalidate(false); }
    void OnKillFocus(CWnd*) override { Invalidate(false); }

    // Runs a click: the automatic kinds change their check, then OnClicked and the parent's WM_COMMAND.
    void Click();

private:
    void DrawStock(CDC& dc);

    int m_check = BST_UNCHECKED;
    bool m_pushed = false;
    bool m_tracking = false;
};

// A button drawn from bitmaps by its owner class; this layer's version keeps no bitmaps of its own.
class CBitmapButton : public CButton {};

} // namespace vexa::ui
