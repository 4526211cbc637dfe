#pragma once
// A windowless button drawn from a strip of one to three frames (normal, hovered, pressed). Its host forwards
// mouse messages and the cursor request (each answers true when the button handled it) and calls Draw inside
// its own painting; a click (press and release over the button) sends WM_COMMAND with the normal bitmap's id
// to the owner window. A press released outside keeps the button down, so coming back and releasing over it
// still clicks.

#include "guitoolkit/controls/trans_bmp.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>

namespace vexa::ui {
class CDC;
class CWnd;
} // namespace vexa::ui

class CBmpButton {
public:
    CBmpButton() = default;

    // False, leaving the button unchanged, for a frame count other than 1 to 3 or a bitmap that does not
    // load. One frame is the strip's width divided by the frame count; the position is kept.
    bool LoadBitmap(uint32_t normalId, uint32_t checkId, int frameCount);

    // Both invalidate the new rectangle only.
    void SetPos(int x, int y);
    void OffsetPos(int dx, int dy);
    void GetPos(int& x, int& y) const { x = m_rect.left, y = m_rect.top; }
    int GetWidth() const { return m_rect.Width(); }
    int GetHeight() const { return m_rect.Height(); }

    // Invalidates only when the value changes.
    void SetVisible(bool visible);
    void SetCheck(bool check);
    // Forces the pressed frame.
    void SetPress(bool press);
    bool GetPress() const { return m_bPress; }
    bool IsDown() const { return m_bDown; }
    bool IsHover() const { return m_bHover; }

    void Draw(vexa::ui::CDC* dc, int dx, int dy);

    bool DoMouseMove(vexa::ui::CPoint point);
    bool DoButtonDown(vexa::ui::CPoint point);
    bool DoButtonUp(vexa::ui::CPoint point);
    // While hovered, shows the hand cursor (713) and answers true.
    bool DoSetCursor();
    void DoInvalidate();

    // The window that receives the command and the invalidations; borrowed, assigned by the host.
    vexa::ui::CWnd* m_pOwner = nullptr;

private:
    bool m_bPress = false;
    bool m_bCheck = false;
    bool m_bHover = false;
    bool m_bDown = false;
    bool m_bVisible = true;
    vexa::ui::CRect m_rect;
    int m_nFrames = 0;
    CTransBmp m_bmpNormal;
    CTransBmp m_bmpCheck;
    uint32_t m_nCmdId = 0;
    uint32_t m_nCheckId = 0;
};
