/*
 * Draws a progress bar with its text in two colours and forces an immediate repaint only when the
 * bar's pixel extent changes. SetPos sends the formatted percentage as a window text message,
 * stores the position and compares the new extent with the remembered one. OnPaint reads the
 * range, the fraction done, the colours and the kept text afresh, so the setters need only store
 * their value and invalidate.
 */
#include "mapwidget/progress/text_progress_ctrl.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/mem_dc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace ui = vexa::ui;

int32_t CTextProgressCtrl::SetPos(int32_t pos) {
    if (!IsWindow())
        return -1;
    int32_t lower = 0, upper = 0;
    GetRange(lower, upper);
    char text[64];
    // Position 50 with an upper bound of 200 gives "25.00 %". Multiplying by 100.0 keeps the
    // product in floating point, where a large position cannot overflow.
    std::snprintf(text, sizeof text, "%.2f %%", upper > 0 ? pos * 100.0 / upper : 0.0);
    SendMessage(ui::WM_SETTEXT, 0, reinterpret_cast<ui::LPARAM>(text));
    const int32_t previous = GetPos();
    StorePos(pos);
    // Asked after StorePos, since the extent follows from the new position. In a client 300 pixels
    // wide the fractions 0.5 and 0.502 both truncate to 150, so that step forces no repaint.
    const int extent = BarExtent();
    if (extent != m_nBarWidth) {
        m_nBarWidth = extent;
        Invalidate();
        UpdateWindow();
    }
    return previous;
}

ui::COLORREF CTextProgressCtrl::SetBarColor(ui::COLORREF color) {
    const ui::COLORREF previous = std::exchange(m_crBarClr, color);
    Invalidate();
    return previous;
}

ui::COLORREF CTextProgressCtrl::SetBgColor(ui::COLORREF color) {
    const ui::COLORREF previous = std::exchange(m_crBgClr, color);
    Invalidate();
    return previous;
}

void CTextProgressCtrl::SetShowText(bool show) {
    m_bShowText = show;
    Invalidate();
}

ui::LRESULT CTextProgressCtrl::WindowProc(ui::Message& msg) {
    switch (msg.message) {
    case ui::WM_SETTEXT:
        return OnSetText(reinterpret_cast<const char*>(msg.lParam));
    case ui::WM_GETTEXT:
        return OnGetText(msg.wParam, reinterpret_cast<char*>(msg.lParam));
    default:
        return CProgressCtrl::WindowProc(msg);
    }
}

ui::LRESULT CTextProgressCtrl::OnSetText(const char* text) {
    const std::string newText = text ? text : "";
    CWnd::SetWindowText(newText);
    // An unchanged text costs no repaint. An empty one makes OnPaint fall back to a whole
    // percentage.
    if (newText != m_strText) {
        m_strText = newText;
        Invalidate();
    }
    return 1;
}

ui::LRESULT CTextProgressCtrl::OnGetText(size_t size, char* buffer) const {
    if (!buffer)
        return 0;
    // Copied as strncpy copies: no terminator when the buffer is filled.
    std::strncpy(buffer, m_strText.c_str(), size);
    return static_cast<ui::LRESULT>(std::min(size, m_strText.size()));
}

void CTextProgressCtrl::OnSize(uint32_t type, int cx, int cy) {
    CProgressCtrl::OnSize(type, cx, cy);
    // No extent is below 0, so -1 makes the next SetPos repaint whatever the new size is.
    m_nBarWidth = -1;
}

int CTextProgressCtrl::BarExtent() const {
    const int width = GetClientRect().Width();
    // SetPos accepts positions outside the range, so the product is held to the client: a fraction
    // of 1.2 in 300 pixels gives 300, not 360.
    return static_cast<int>(std::clamp(Fraction() * width, 0.0, double(width)));
}

void CTextProgressCtrl::OnPaint() {
    ui::CDC paintDC(GetWidget());
    int32_t lower = 0, upper = 0;
    GetRange(lower, upper);
    if (lower >= upper)
        return;

    const ui::COLORREF barColor =
        m_crBarClr == kSystemColor ? ui::GetSysColor(ui::COLOR_HIGHLIGHT) : m_crBarClr;
    const ui::COLORREF bgColor = m_crBgClr == kSystemColor ? ui::GetSysColor(ui::COLOR_WINDOW) : m_crBgClr;

    ui::CMemDC dc(&paintDC);
    const ui::CRect client = GetClientRect();
    const double f = Fraction();
    ui::CRect done = client, rest = client;
    if (IsVertical()) {
        const int height = static_cast<int>(std::clamp(f * client.Height(), 0.0, double(client.Height())));
        // A vertical bar grows from the bottom: at a quarter of 200 pixels the done part is the
        // lowest 50.
        done.top = rest.bottom = client.bottom - height;
    } else {
        done.right = rest.left = client.left + BarExtent();
    }
    dc->FillSolidRect(done, barColor);
    dc->FillSolidRect(rest, bgColor);

    if (!m_bShowText || IsVertical())
        return;
    std::string text = m_strText;
    if (text.empty()) {
        char percent[32];
        // Clamped before the cast, because converting a double that does not fit an int is
        // undefined. The limits are far wider than 0 to 100, so a position past the range can show
        // more than 100%.
        std::snprintf(percent, sizeof percent, "%d%%", static_cast<int>(std::clamp(f * 100, -1e9, 1e9)));
        text = percent;
    }
    dc->SetBkMode(ui::TRANSPARENT);
    const uint32_t format = ui::DT_SINGLELINE | ui::DT_CENTER | ui::DT_VCENTER;
    // The same text twice, each time clipped to one part, in the colour of the other part.
    for (const auto& [part, color] : {std::pair(done, bgColor), std::pair(rest, barColor)}) {
        if (part.IsRectEmpty())
            continue;
        dc->IntersectClipRect(part);
        dc->SetTextColor(color);
        // Each pass centres the text in the whole client area, not in its part, so the two halves
        // of a letter cut by the bar's edge meet.
        ui::CRect r = client;
        dc->DrawText(text, &r, format);
        // Without lifting the clip, the second part would be intersected with the first and come
        // out empty.
        dc->SelectClipRgn(nullptr);
    }
}
