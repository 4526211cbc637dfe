/*
 * Paints one table cell through a rotated drawing surface: the background first, then the text
 * over it, then a mark for warning and error cells. The rectangle and text format must have been
 * set on the cell beforehand.
 */
#include "graphics/comp/table_cell.h"

#include "platform/ui/gdi/graphics.h"

#include <numbers>

using vexa::ui::Color;
using vexa::ui::RectF;

namespace {

constexpr Color kGreyedBack{0xFFFFFFFFu};
constexpr Color kGreyedText{0xFF808080u};
constexpr Color kMarkColor{0xFFFF0000u};

} // namespace

void CTableCell::Draw(vexa::ui::CDC* dc, float angle, vexa::ui::CPoint centre) const {
    if (m_status == CELL_STATUS_HIDDEN)
        return;
    // The last transform applies first: points shift so that centre is the origin, turn, then
    // shift back. The angle is in radians, so pi/2 becomes -90 degrees.
    vexa::ui::Graphics g(dc);
    g.TranslateTransform(float(centre.x), float(centre.y));
    g.RotateTransform(float(-angle * 180.0 / std::numbers::pi));
    g.TranslateTransform(float(-centre.x), float(-centre.y));

    const bool greyed = m_status == CELL_STATUS_GREYED || m_status == CELL_STATUS_WARNING ||
                        m_status == CELL_STATUS_ERROR;
    const vexa::ui::SolidBrush back(greyed ? kGreyedBack : m_backColor);
    const vexa::ui::SolidBrush text(greyed ? kGreyedText : m_fontColor);
    g.FillRectangle(&back, m_rect);
    // The right end stays free of text in unmarked cells too: with width 100 and font size 10,
    // text gets 90 and a mark the last 10.
    const RectF textRect(m_rect.X, m_rect.Y, m_rect.Width - m_fontSize, m_rect.Height);
    const vexa::ui::Font font(m_fontFace, m_fontSize, m_fontStyle, vexa::ui::UnitPoint);
    g.DrawString(m_text, &font, textRect, m_format, &text);
    if (m_status == CELL_STATUS_WARNING || m_status == CELL_STATUS_ERROR) {
        const RectF markRect(m_rect.X + m_rect.Width - m_fontSize, m_rect.Y, m_fontSize, m_rect.Height);
        const vexa::ui::Font markFont("Arial", m_fontSize, vexa::ui::FontStyleBold, vexa::ui::UnitPoint);
        const vexa::ui::SolidBrush red(kMarkColor);
        g.DrawString(m_status == CELL_STATUS_WARNING ? "!" : "\u00D7", &markFont, markRect, m_format, &red);
    }
}
