#pragma once
// A menu whose owner-drawn items draw themselves: an icon at the left, the text in the menu font, custom
// colours, and a raised bold look for the selected item. Each such item carries a CustomMenuItem as its item
// data (borrowed; the caller keeps it alive while the menu lives).

#include "platform/ui/dlg/menu.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>

namespace vexa::ui {
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;
} // namespace vexa::ui

// The item data of an owner-drawn item.
struct CustomMenuItem {
    char text[32] = {};
    int iconId = -1;         // -1: no icon
    int selectedIconId = -1; // -1: the same icon when selected
};

using HIGHLIGHTSTYLE = int;

class CCustomMenu : public vexa::ui::CMenu {
public:
    CCustomMenu();

    void SetIconSize(int cx, int cy) { m_iconX = cx, m_iconY = cy; }
    void SetTextColor(vexa::ui::COLORREF color) { m_crText = color; }
    void SetHighlightTextColor(vexa::ui::COLORREF color) { m_crHighlightText = color; }
    void SetHighlightStyle(HIGHLIGHTSTYLE style) { m_hilightStyle = style; }
    void SetBackColor(vexa::ui::COLORREF color);
    void SetHighlightColor(vexa::ui::COLORREF color);

    // Width: icon width + text length x average character width + 10; height: the larger of the icon height
    // and the menu height + 1.
    void MeasureItem(vexa::ui::MEASUREITEMSTRUCT* mis) override;
    void DrawItem(vexa::ui::DRAWITEMSTRUCT* dis) override;

protected:
    vexa::ui::COLORREF m_crBack;
    vexa::ui::CBrush m_brBack;
    vexa::ui::COLORREF m_crText;
    vexa::ui::COLORREF m_crHighlight;
    vexa::ui::CBrush m_brHighlight;
    vexa::ui::COLORREF m_crHighlightText;
    vexa::ui::LOGFONT m_lf;
    vexa::ui::CFont m_fontMenu;
    int m_iMenuHeight;
    HIGHLIGHTSTYLE m_hilightStyle = 0;
    int m_iconX;
    int m_iconY;
};
