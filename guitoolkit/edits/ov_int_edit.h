#pragma once
// An edit that keeps its whole text an integer inside a range. A typed character passes when the text it
// would make is a number from min to max: non-digits are refused (a leading minus passes while the minimum
// is below 0), and a number that does not fit in 32 bits is out of range. A paste passes when the
// clipboard's text is all digits and passes the same test. Both bounds 0 mean no range: every typed
// character passes and only all-digit pastes. Refusals beep.

#include "platform/ui/wnd/edit.h"

#include <string>

class COVIntEdit : public vexa::ui::CEdit {
public:
    void SetMinMax(int minValue, int maxValue) {
        m_minValue = minValue;
        m_maxValue = maxValue;
    }
    // Whether inserting text in place of the selection keeps the content in range.
    bool IsTextAllowed(const std::string& text) const;

    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;

protected:
    void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override;

private:
    bool ClipboardAllowsPaste() const;

    int m_minValue = 0;
    int m_maxValue = 0;
};
