#pragma once
// An owner-drawn push button showing one of three bitmaps (normal, hovered, pressed), centred in the button.
// The first mouse move starts a 300 ms hover timer; the first tick that finds the cursor outside the window
// ends the hover. A tooltip text may be attached.

#include "guitoolkit/controls/trans_bmp.h"
#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/tool_tip_ctrl.h"

#include <cstdint>
#include <string>

class CTransButton : public vexa::ui::CButton {
public:
    // Replaces the three bitmaps; with redraw the hover ends and the button repaints. Answers the normal
    // bitmap's size.
    vexa::ui::CSize SetBitmap(uint32_t normalId, uint32_t hoverId, uint32_t pressedId, bool redraw);
    // Ignored for a null text.
    void SetToolTip(const char* text, bool activate);
    const vexa::ui::CToolTipCtrl& GetToolTipCtrl() const { return m_toolTip; }
    bool IsHover() const { return m_bHover; }

    void DrawItem(vexa::ui::DRAWITEMSTRUCT* dis) override;
    // Every message passes the tooltip first.
    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;

protected:
    void PreSubclassWindow() override;
    void OnMouseMove(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnTimer(uint32_t id) override;
    void OnRButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void EnterMe();
    void LeaveMe();

    bool m_bTransparent = false; // draws the key colour transparent; no operation of the class sets it

private:
    void CreateToolTip();

    bool m_bHover = false;
    uint32_t m_nTimer = 0;
    std::string m_strTip;
    vexa::ui::CToolTipCtrl m_toolTip;
    vexa::ui::CSize m_bmpSize;
    CTransBmp m_bmpNormal;
    CTransBmp m_bmpHover;
    CTransBmp m_bmpPressed;
};

// A button that paints no background of its own: the parent shows through.
class CTransparentButton : public vexa::ui::CButton {
protected:
    const vexa::ui::CBrush* CtlColor(vexa::ui::CDC* dc, uint32_t ctlColor) override;
};
