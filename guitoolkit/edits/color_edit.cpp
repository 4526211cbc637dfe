/*
 * Stores an edit's colours, repaints on each change and answers colour requests through the shared
 * helper.
 */
#include "guitoolkit/edits/color_edit.h"

#include "guitoolkit/edits/edit_colors.h"

using namespace vexa::ui;

void CColorEdit::SetBackColor(vexa::ui::COLORREF color) {
    m_backColor = color;
    // Replaces any earlier brush, so pointers previously answered by CtlColor must not be kept.
    m_backBrush.emplace(color);
    Invalidate();
}

void CColorEdit::SetTextColor(vexa::ui::COLORREF color) {
    m_textColor = color;
    Invalidate();
}

const CBrush* CColorEdit::CtlColor(CDC* dc, uint32_t) {
    return edits::AnswerColorRequest(dc, m_textColor, m_backColor, m_backBrush);
}
