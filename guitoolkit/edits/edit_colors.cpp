/*
 * Applies an edit's colours to a drawing context, if there is one, and picks the brush to answer.
 */
#include "guitoolkit/edits/edit_colors.h"

#include "platform/ui/gdi/dc.h"

namespace edits {

const vexa::ui::CBrush* AnswerColorRequest(vexa::ui::CDC* dc, vexa::ui::COLORREF text,
                                           vexa::ui::COLORREF back,
                                           const std::optional<vexa::ui::CBrush>& brush) {
    if (dc) {
        dc->SetTextColor(text);
        dc->SetBkColor(back);
    }
    // Points into the caller's optional, so it lasts until that brush is replaced.
    return brush ? &*brush : nullptr;
}

} // namespace edits
