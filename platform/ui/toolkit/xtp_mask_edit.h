#pragma once
// An edit field that takes input through a mask. The mask has one character per position: '0' a digit,
// '9' a digit or space, '#' a digit, sign or space, 'L' a letter, '?' a letter or space, 'A' a letter or
// digit, 'a' a letter, digit or space, '&' and 'C' any character; any other mask character is a fixed
// position. The literal shows the field's look, with the prompt character '_' where the user types.
// Typing overwrites the next position that takes input; a character the position refuses is dropped.
// Backspace puts the prompt back at the previous input position.

#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/messages.h"

#include <cstdint>
#include <string>

namespace vexa::ui {

// The mask rules, apart from any window.
struct XTPMask {
    std::string mask;
    std::string literal;
    char prompt = '_';

    bool IsInputPosition(size_t pos) const;
    // Whether ch is allowed at pos.
    bool Accepts(size_t pos, char ch) const;
    // Types ch into text at caret (moved past fixed positions first); false when refused.
    bool TypeChar(std::string& text, int& caret, char ch) const;
    // Backspace at caret; false when nothing before it takes input.
    bool Backspace(std::string& text, int& caret) const;
};

template <class Base> class CXTPMaskEditT : public Base {
public:
    // Sets the mask, its literal and the text shown (the literal when defaultText is empty); false when the
    // mask and literal differ in length.
    bool SetEditMask(const std::string& mask, const std::string& literal, const std::string& defaultText = {}) {
        if (mask.size() != literal.size())
            return false;
        m_mask.mask = mask;
        m_mask.literal = literal;
        m_default = defaultText.empty() ? literal : defaultText;
        if (this->IsWindow())
            Base::SetWindowText(m_default);
        return true;
    }
    const std::string& GetMask() const { return m_mask.mask; }
    const std::string& GetLiteral() const { return m_mask.literal; }
    const std::string& GetDefault() const { return m_default; }

protected:
    void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override {
        if (m_mask.mask.empty() || !this->IsWindow() || (ch < 0x20 && ch != VK_BACK) || ch > 0x7F) {
            Base::OnChar(ch, repeat, flags);
            return;
        }
        std::string text = Base::GetWindowText();
        if (text.size() != m_mask.mask.size())
            text = m_default.size() == m_mask.mask.size() ? m_default : m_mask.literal;
        int start = 0;
        int end = 0;
        Base::GetSel(start, end);
        int caret = start;
        const bool changed = ch == VK_BACK ? m_mask.Backspace(text, caret)
                                           : m_mask.TypeChar(text, caret, static_cast<char>(ch));
        if (!changed)
            return;
        Base::SetWindowText(text);
        Base::SetSel(caret, caret);
    }

private:
    XTPMask m_mask;
    std::string m_default;
};

} // namespace vexa::ui
