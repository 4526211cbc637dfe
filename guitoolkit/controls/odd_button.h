#pragma once
// Makes any button control owner-drawn while remembering what the dialog manager needs to know about the
// kind it was created as: whether it is the default push button and whether it behaves as a radio button.
// The dialog manager moving the default (BM_SETSTYLE) updates the default flag and leaves the button
// owner-drawn.

#include "platform/ui/wnd/button.h"

#include <cstdint>

class COddButton : public vexa::ui::CButton {
public:
    // The kind bits of a creation style: check boxes are 2, 3, 6, 7, 10, 11; radio buttons 4, 5, 9; push
    // buttons the rest.
    static bool IsCheckType(uint32_t type) { return (type & 2) != 0; }
    static bool IsRadioType(uint32_t type) {
        return !IsCheckType(type) && ((type & 4) != 0 || (type & 9) == 9);
    }

    // While not allowed, the button never becomes the default; a default button gives the role back.
    void EnableDefault(bool enable);
    uint32_t GetControlType() const { return m_nTypeStyle; }
    bool IsDefault() const { return m_bDefault; }

    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;

protected:
    void PreSubclassWindow() override;
    bool IsCheckKind() const { return IsCheckType(m_nTypeStyle); }
    bool IsRadioKind() const { return IsRadioType(m_nTypeStyle); }

    bool m_bCanBeDefault = true;
    bool m_bDefault = false;
    uint32_t m_nTypeStyle = 31; // until subclassed
};
