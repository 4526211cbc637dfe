/*
 * Measures and paints owner-drawn menu items, each described by a CustomMenuItem record whose
 * address travels in itemData. MeasureItem reserves room for an icon column and the text, and
 * DrawItem then fills the row, draws the icon and puts the text to its right. Both share the font
 * description, icon size and colours that the constructor takes from the system defaults.
 */
#include "guitoolkit/controls/custom_menu.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/owner_draw.h"

#include <QIcon>
#include <QImage>

#include <algorithm>
#include <cstring>

using namespace vexa::ui;

namespace {

// The desktop's menu metrics are fixed in this layer, like its system colours: the check-mark box and the
// height of a menu bar at 96 dots per inch.
constexpr int kMenuCheckSize = 15;
constexpr int kMenuBarHeight = 19;

// The text of an item, bounded by its record even when the record holds no terminator.
std::string ItemText(const CustomMenuItem& item) {
    return std::string(item.text, strnlen(item.text, sizeof(item.text)));
}

} // namespace

CCustomMenu::CCustomMenu()
    : m_crBack(GetSysColor(COLOR_MENU)), m_brBack(m_crBack), m_crText(GetSysColor(COLOR_MENUTEXT)),
      m_crHighlight(GetSysColor(COLOR_HIGHLIGHT)), m_brHighlight(m_crHighlight),
      m_crHighlightText(GetSysColor(COLOR_HIGHLIGHTTEXT)), m_lf(CFont().GetLogFont()), m_fontMenu(m_lf),
      m_iMenuHeight(kMenuBarHeight), m_iconX(kMenuCheckSize), m_iconY(kMenuCheckSize) {}

void CCustomMenu::SetBackColor(COLORREF color) {
    // Colour and brush must change together: DrawItem fills with the brush but draws an unselected
    // row's edge with the colour.
    m_crBack = color;
    m_brBack.CreateSolidBrush(color);
}

void CCustomMenu::SetHighlightColor(COLORREF color) {
    m_crHighlight = color;
    m_brHighlight.CreateSolidBrush(color);
}

void CCustomMenu::MeasureItem(MEASUREITEMSTRUCT* mis) {
    if (!mis)
        return;
    // Nothing is painted here; the one-pixel image only gives the device context a surface for
    // measuring the font.
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    CDC dc(&surface);
    dc.SelectObject(CFont(m_lf));
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    const auto* item = reinterpret_cast<const CustomMenuItem*>(mis->itemData);
    const int length = item ? static_cast<int>(strnlen(item->text, sizeof(item->text))) : 0;
    // Width is estimated from the average character: with a 15-pixel icon column, 8 characters
    // averaging 6 pixels give 15 + 48 + 10 = 73. The initial height is max(15, 19 + 1) = 20.
    mis->itemWidth = static_cast<uint32_t>(m_iconX + length * tm.tmAveCharWidth + 10);
    mis->itemHeight = static_cast<uint32_t>(std::max(m_iconY, m_iMenuHeight + 1));
}

void CCustomMenu::DrawItem(DRAWITEMSTRUCT* dis) {
    if (!dis || !dis->hDC)
        return;
    CDC* dc = dis->hDC;
    const auto* item = reinterpret_cast<const CustomMenuItem*>(dis->itemData);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    std::string text;
    int iconId = -1;
    if (item) {
        text = ItemText(*item);
        iconId = item->iconId;
        // The selected icon only replaces a normal one, so an item whose iconId is -1 shows no
        // icon even when selected.
        if (selected && iconId != -1 && item->selectedIconId != -1)
            iconId = item->selectedIconId;
    }

    CRect rect = dis->rcItem;
    LOGFONT lf = m_lf;
    COLORREF textColor = m_crText;
    if (selected) {
        // A non-zero highlight style keeps the ordinary background, leaving the raised edge, bold
        // text and text colour to mark the selection.
        dc->FillRect(rect, m_hilightStyle == 0 ? &m_brHighlight : &m_brBack);
        dc->Draw3dRect(rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        lf.lfWeight = FW_BOLD;
        textColor = m_crHighlightText;
    } else {
        dc->FillRect(rect, &m_brBack);
        dc->Draw3dRect(rect, m_crBack, m_crBack);
    }

    const int iconW = m_iconX > 0 ? m_iconX : 32;
    const int iconH = m_iconY > 0 ? m_iconY : 32;
    if (iconId != -1) {
        const QIcon icon = Resources::Instance().LoadIcon(static_cast<uint32_t>(iconId));
        if (!icon.isNull())
            dc->DrawImage(icon.pixmap(iconW, iconH).toImage(), CRect(rect.TopLeft(), CSize(iconW, iconH)));
    }

    // The text moves right even without an icon, which keeps all rows aligned.
    rect.left += m_iconX > 0 ? m_iconX : 32;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(textColor);
    const CFont oldFont = dc->SelectObject(CFont(lf));
    dc->DrawText(text, &rect, DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
}
