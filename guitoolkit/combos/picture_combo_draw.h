#pragma once
// The drawing shared by the picture combos: the item's background in its state's colours, then the
// combo's own content step, then the focus rectangle. A disabled combo draws only the content, in grey.

#include <functional>

namespace vexa::ui {
class CComboBox;
struct DRAWITEMSTRUCT;
} // namespace vexa::ui

// content draws one entry's picture; its second argument tells whether the entry is highlighted.
void DrawPictureComboItem(vexa::ui::CComboBox& combo, vexa::ui::DRAWITEMSTRUCT* dis,
                          const std::function<void(vexa::ui::DRAWITEMSTRUCT*, bool)>& content);
