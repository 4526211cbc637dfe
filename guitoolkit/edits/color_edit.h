#pragma once
// An edit with its own text and background colours. Until a background colour is set it has no brush of
// its own, and the colour request goes on to the parent as for a plain edit (with this edit's text colour).

#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/edit.h"

#include <optional>

class CColorEdit : public vexa::ui::CEdit {
public:
    // Stores the colour, makes the solid brush of it and repaints.
    void SetBackColor(vexa::ui::COLORREF color);
    void SetTextColor(vexa::ui::COLORREF color);
    vexa::ui::COLORREF GetBackColor() const { return m_backColor; }
    vexa::ui::COLORREF GetTextColor() const { return m_textColor; }

protected:
    const vexa::ui::CBrush* CtlColor(vexa::ui::CDC* dc, uint32_t ctlColor) override;

private:
    vexa::ui::COLORREF m_textColor = vexa::ui::RGB(0, 0, 0);
    vexa::ui::COLORREF m_backColor = vexa::ui::RGB(255, 255, 255);
    std::optional<vexa::ui::CBrush> m_backBrush;
};
