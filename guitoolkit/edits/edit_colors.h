#pragma once
// The colour answer of the coloured edits.

#include "platform/ui/gdi/gdi_objects.h"

#include <optional>

namespace vexa::ui {
class CDC;
}

namespace edits {

// Sets the context's text and background colours and answers the edit's own brush; null (the parent
// answers) while the edit has none.
const vexa::ui::CBrush* AnswerColorRequest(vexa::ui::CDC* dc, vexa::ui::COLORREF text,
                                           vexa::ui::COLORREF back,
                                           const std::optional<vexa::ui::CBrush>& brush);

} // namespace edits
