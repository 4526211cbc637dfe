/*
 * Filters typed characters by passing just the accepted ones to the base edit.
 */
#include "guitoolkit/edits/digit_edit.h"

void CDigitEdit::OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) {
    if ((ch >= '0' && ch <= '9') || ch == vexa::ui::VK_BACK)
        CEdit::OnChar(ch, repeat, flags);
}
