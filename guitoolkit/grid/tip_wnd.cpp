/*
 * Shows a cell's text in a small window near the pointer and hides it again after a while. SetTip
 * stores the text, works out the size and passes it to Place, which keeps the window inside the
 * parent where it can by flipping it to the other side of the pointer. A timer runs from creation
 * on, and OnTimer counts its ticks while the tip is visible; SetTip and larger moves in MoveTo
 * start the count again. Painting splits the stored text by the same rule as sizing, so both see
 * the same lines.
 */
#include "guitoolkit/grid/tip_wnd.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/edit.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ui = vexa::ui;

namespace {

// The lines of a multi-line tip: the pieces before each ";", then the rest when it is not empty.
std::vector<std::string> TipLines(const std::string& text) {
    // "a;b" and "a;b;" both give two lines, while ";b" gives an empty line and then "b".
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t semi = text.find(';'); semi != std::string::npos; semi = text.find(';', start)) {
        lines.push_back(text.substr(start, semi - start));
        start = semi + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

int Chars(const std::string& text) {
    // Characters, not bytes: continuation bytes of UTF-8 do not count.
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

CTipWnd::CTipWnd(bool ownFont) : m_ownFont(ownFont), m_crBack(ui::GetSysColor(ui::COLOR_INFOBK)) {
    if (ownFont) {
        ui::LOGFONT lf;
        // A negative height asks for the height of the characters themselves, without the extra
        // leading of the line.
        lf.lfHeight = -14;
        lf.lfWeight = 390;
        lf.lfCharSet = 0;       // ANSI_CHARSET
        lf.lfOutPrecision = 3;  // OUT_STROKE_PRECIS
        lf.lfClipPrecision = 2; // CLIP_STROKE_PRECIS
        lf.lfQuality = 1;       // DRAFT_QUALITY
        lf.lfPitchAndFamily = ui::VARIABLE_PITCH;
        lf.SetFaceName("宋体"); // the font map turns the CJK face into an installed one
        m_font = ui::CFont(lf);
    }
}

bool CTipWnd::Create(ui::CWnd* parent) {
    if (!CWnd::Create(parent, ui::CRect(0, 0, 100, 40), 0, ui::WS_CHILD | ui::WS_BORDER))
        return false;
    // The parent's font is read from its device context, which has to be released again
    // afterwards.
    if (!m_ownFont && parent)
        if (ui::CDC* dc = parent->GetDC()) {
            m_font = dc->GetCurrentFont();
            parent->ReleaseDC(dc);
        }
    return true;
}

int CTipWnd::OnCreate() {
    SetTimer(kTimerId, kTimerMs);
    return 0;
}

void CTipWnd::Place(ui::CPoint pt, ui::CSize size) {
    const ui::CRect client = GetParent() ? GetParent()->GetClientRect() : ui::CRect();
    // With the pointer at 190, a width of 60 and a client edge at 200, the tip would end at 255,
    // so it starts at 125, left of the pointer. The vertical direction works the same way.
    int x = pt.x + 5;
    if (x + size.cx > client.right)
        x = pt.x - (size.cx + 5);
    int y = pt.y + 5;
    if (y + size.cy > client.bottom)
        y = pt.y - (size.cy + 5);
    m_pos = ui::CPoint(x, y);
    MoveWindow(ui::CRect(x, y, x + size.cx, y + size.cy));
}

void CTipWnd::SetTip(ui::CPoint pt, const std::string& text, bool singleLine) {
    if (!enabled)
        return;
    m_point = pt;
    m_singleLine = singleLine;
    if (text.empty()) {
        ShowWindow(ui::SW_HIDE);
        m_text.clear();
        m_visible = false;
    } else {
        m_text = text;
        // "Hello" gives 41 by 20 pixels.
        ui::CSize size(7 * Chars(text) + 6, 20);
        if (!m_singleLine) {
            const std::vector<std::string> lines = TipLines(text);
            if (text.find(';') == std::string::npos) {
                // Without a separator the tip becomes a single line, which also makes OnPaint
                // centre it.
                m_singleLine = true;
            } else {
                int widest = 0;
                for (const std::string& line : lines)
                    widest = std::max(widest, Chars(line));
                const int n = static_cast<int>(lines.size());
                // One line is 20 pixels high and three are 54. There is at least one line here,
                // because the text contains a ";".
                size = ui::CSize(7 * widest + 6, n == 1 ? 14 * n + 6 : 17 * n + 3);
            }
        }
        Place(pt, size);
        m_visible = true;
        m_nTicks = 0;
        ShowWindow(ui::SW_SHOWNA);
    }
    Invalidate();
}

void CTipWnd::MoveTo(ui::CPoint pt) {
    if (!enabled || m_text.empty())
        return;
    // m_pos is the tip's corner after Place. For a corner at (105, 105), the count restarts when x
    // is more than 20 away, or y is above 85 or below 145; smaller moves let the time run on.
    if (std::abs(pt.x - m_pos.x) > 20 || pt.y < m_pos.y - 20 || pt.y > m_pos.y + 40) {
        m_pos = pt;
        m_nTicks = 0;
    }
    // The timer hides the tip but keeps its text, so a further move can bring it back.
    if (!IsWindowVisible()) {
        m_visible = true;
        ShowWindow(ui::SW_SHOWNA);
    } else {
        const ui::CRect now = GetWindowRect();
        Place(pt, ui::CSize(now.Width(), now.Height()));
    }
}

void CTipWnd::Reset() {
    m_visible = false;
    // Without text MoveTo does nothing, so the tip stays hidden until SetTip gives it a new one.
    m_text.clear();
    m_nTicks = 0;
    if (IsWindow())
        ShowWindow(ui::SW_HIDE);
}

void CTipWnd::OnTimer(uint32_t id) {
    if (!enabled || id != kTimerId || !m_visible)
        return;
    // The limit is tested before counting: ten ticks raise the count to 10 and the eleventh hides
    // the tip, between ten and eleven seconds after the count began.
    if (m_nTicks == m_nTickLimit) {
        ShowWindow(ui::SW_HIDE);
        m_visible = false;
        m_nTicks = 0;
    } else {
        ++m_nTicks;
    }
}

void CTipWnd::OnPaint() {
    ui::CDC dc(GetWidget());
    if (!enabled)
        return;
    const ui::CFont old = dc.SelectObject(m_font);
    dc.SetTextColor(ui::RGB(0, 0, 0));
    dc.SetBkColor(m_crBack);
    dc.SetBkMode(ui::TRANSPARENT);
    const ui::CRect client = GetClientRect();
    if (m_singleLine || m_text.find(';') == std::string::npos) {
        ui::CRect rect = client;
        dc.DrawText(m_text, &rect, ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_CENTER);
    } else {
        const std::vector<std::string> lines = TipLines(m_text);
        // Lines start 3 pixels in and are 16 apart, so the third is drawn 35 pixels below the top.
        for (size_t k = 0; k < lines.size(); ++k)
            dc.TextOut(client.left + 3, client.top + 3 + 16 * static_cast<int>(k), lines[k]);
    }
    dc.SelectObject(old);
}

bool CTipWnd::OnEraseBkgnd(ui::CDC* dc) {
    if (enabled && dc) {
        ui::CRect box;
        dc->GetClipBox(&box);
        dc->FillSolidRect(box, m_crBack);
    }
    // True reports the background as erased, so no default fill follows.
    return true;
}
