#pragma once
// An edit that shows results: its own colours as the coloured edit has them, Ctrl+A selecting everything and
// Ctrl+C copying, and on request its own right-button menu (the print menu, 3580), whose commands go to the
// edit.

#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/edit.h"

#include <optional>

namespace vexa::ui {
class CMenu;
}

class CResultEdit : public vexa::ui::CEdit {
public:
    static constexpr uint32_t IDR_PRINT_MENU = 3580;
    static constexpr uint32_t ID_EDIT_COPY = 57634;

    void SetBackColor(vexa::ui::COLORREF color);
    void SetTextColor(vexa::ui::COLORREF color);
    void SetSelfContextMenu(bool own) { m_selfContextMenu = own; }

    bool PreTranslateMessage(vexa::ui::Message& msg) override;
    // A subclass may replace the right-button behaviour.
    void OnRButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;

protected:
    const vexa::ui::CBrush* CtlColor(vexa::ui::CDC* dc, uint32_t ctlColor) override;
    bool OnCommand(uint32_t id) override;
    // Enables the copy item while the edit has a selection.
    void OnInitMenuPopup(vexa::ui::CMenu& popup);

private:
    vexa::ui::COLORREF m_textColor = vexa::ui::RGB(0, 0, 0);
    vexa::ui::COLORREF m_backColor = vexa::ui::RGB(255, 255, 255);
    std::optional<vexa::ui::CBrush> m_backBrush;
    bool m_selfContextMenu = false;
};
