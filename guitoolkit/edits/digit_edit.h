#pragma once
// An edit that takes only the decimal digits and backspace as typed; everything else, the clipboard
// shortcuts included, is dropped without a sound.

#include "platform/ui/wnd/edit.h"

class CDigitEdit : public vexa::ui::CEdit {
protected:
    void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override;
};
