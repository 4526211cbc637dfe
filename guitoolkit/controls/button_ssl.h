#pragma once
// An owner-drawn button standing in for a push button, check box or radio button: flat or 3-D, with colours
// per state (Up, Over, Down), an image per state, its own font and cursor, a tooltip, a web link opened on a
// click (only through the URL service) and a drop-down menu shown from a 16-pixel arrow part at its right.

#include "guitoolkit/controls/odd_button.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/tool_tip_ctrl.h"

#include <QCursor>

#include <cstdint>
#include <optional>
#include <string>

// Style flags.
constexpr uint32_t SSL_BS_FLAT = 1;
constexpr uint32_t SSL_BS_MENU_BTN = 2;
constexpr uint32_t SSL_BS_AUTOSIZE = 4;
// Image alignment bits (left and top otherwise).
constexpr uint32_t SSL_IMAGE_CENTER = 1;
constexpr uint32_t SSL_IMAGE_RIGHT = 2;
constexpr uint32_t SSL_IMAGE_VCENTER = 4;
constexpr uint32_t SSL_IMAGE_BOTTOM = 8;
// Colour indices.
constexpr uint8_t SSL_UP_BK_COLOR = 0;
constexpr uint8_t SSL_UP_TEXT_COLOR = 1;
constexpr uint8_t SSL_OVER_BK_COLOR = 2;
constexpr uint8_t SSL_OVER_TEXT_COLOR = 3;
constexpr uint8_t SSL_DOWN_BK_COLOR = 4;
constexpr uint8_t SSL_DOWN_TEXT_COLOR = 5;

enum ButtonState { SSL_STATE_UP = 0, SSL_STATE_OVER = 1, SSL_STATE_DOWN = 2, SSL_STATE_DISABLED = 3 };

class CButtonSSL : public COddButton {
public:
    CButtonSSL();

    // ---- look ----
    // Posts BM_SETSTYLE keeping the present default state, so the button repaints as it is.
    void SetSSLButtonStyle(uint32_t flags);
    uint32_t GetSSLButtonStyle() const { return m_nStyle; }
    bool SetSSLButtonBitmap(uint32_t bitmapId, vexa::ui::COLORREF mask);
    // Images per state: over, down and disabled fall back as ids are 0 (disabled is then left out).
    bool SetSSLButtonBitmaps(uint32_t upId, vexa::ui::COLORREF upMask, uint32_t overId,
                             vexa::ui::COLORREF overMask, uint32_t downId, vexa::ui::COLORREF downMask,
                             uint32_t disabledId, vexa::ui::COLORREF disabledMask);
    bool SetSSLButtonIcon(uint32_t iconId);
    bool SetSSLButtonIcons(uint32_t upId, uint32_t overId, uint32_t downId, uint32_t disabledId);
    void SetSSLImageAlign(uint32_t align);
    uint32_t GetSSLImageAlign() const { return m_nImageAlign; }
    void SetSSLTextAlign(uint32_t align);
    uint32_t GetSSLTextAlign() const { return m_nTextAlign; }
    bool SetSSLButtonFont(const char* faceName, int points, bool underline, bool bold, bool strikeOut,
                          bool italic);
    bool SetSSLButtonFont(const vexa::ui::CFont& font);
    void SetSSLDefaultColors(bool redraw);
    // Indices 0 to 5; any other answers false and changes nothing.
    bool SetSSLColor(uint8_t index, vexa::ui::COLORREF color, bool redraw);
    bool GetSSLColor(uint8_t index, vexa::ui::COLORREF* color) const;
    int GetImageCount() const { return m_imageList.GetImageCount(); }

    // ---- state ----
    // Check-box and radio kinds only.
    void SetSSLCheck(bool check, bool redraw);
    bool GetSSLCheck() const { return m_bCheck; }
    ButtonState GetSSLState() const { return m_state; }

    // ---- menu ----
    bool SetSSLButtonMenu(uint32_t menuId);
    // By resource name, or "#123" by number; a null name loads nothing.
    bool SetSSLButtonMenu(const char* menuName);
    vexa::ui::CMenu* GetSSLMenu() { return m_menu ? &*m_menu : nullptr; }
    // The loaded menu's operations; without a menu the unsigned ones answer -1 and the others 0.
    uint32_t CheckSSLMenuItem(uint32_t id, uint32_t flags);
    bool CheckSSLMenuRadioItem(uint32_t first, uint32_t last, uint32_t check, uint32_t flags);
    uint32_t EnableSSLMenuItem(uint32_t id, uint32_t flags);
    uint32_t GetSSLMenuItemCount() const;
    uint32_t GetSSLMenuItemID(int pos) const;
    uint32_t GetSSLMenuState(uint32_t id, uint32_t flags) const;
    std::string GetSSLMenuString(uint32_t position, uint32_t flags) const;
    bool GetSSLMenuItemInfo(uint32_t item, vexa::ui::MENUITEMINFO* info, bool byPosition = false) const;
    bool ModifySSLMenu(uint32_t position, uint32_t flags, uint32_t newId, const char* text);
    bool ModifySSLMenu(uint32_t position, uint32_t flags, uint32_t newId, const vexa::ui::CBitmap* bitmap);
    bool RemoveSSLMenu(uint32_t position, uint32_t flags);
    bool SetSSLMenuItemBitmaps(uint32_t position, uint32_t flags, const vexa::ui::CBitmap* unchecked,
                               const vexa::ui::CBitmap* checked);
    bool IsMenuOpen() const { return m_bMenuOpen; }

    // ---- cursor, tooltip, link ----
    // Id 0 drops the custom cursor (true); otherwise whether the cursor loaded.
    bool SetSSLButtonCursor(uint32_t cursorId);
    bool HasCustomCursor() const { return m_cursor.has_value(); }
    const std::optional<QCursor>& GetCustomCursor() const { return m_cursor; }
    void SetSSLButtonToolTip(const char* text, bool activate);
    void GetSSLButtonToolTip(std::string& text) const;
    // A null link clears it. Without a custom cursor the button takes the standard hand.
    void SetSSLButtonURL(const char* link);
    const std::string& GetSSLButtonURL() const { return m_strURL; }

    void DrawItem(vexa::ui::DRAWITEMSTRUCT* dis) override;
    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;

protected:
    virtual void DrawBackground(vexa::ui::CDC* dc, const vexa::ui::CRect* rect);
    virtual void DrawBorder(vexa::ui::CDC* dc, vexa::ui::CRect* rect);

    void PreSubclassWindow() override;
    bool OnClicked() override;
    const vexa::ui::CBrush* CtlColor(vexa::ui::CDC* dc, uint32_t ctlColor) override;
    void OnMouseMove(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnTimer(uint32_t id) override;
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonUp(uint32_t flags, vexa::ui::CPoint pt) override;
    bool OnSetCursor(vexa::ui::CWnd* wnd, uint32_t hitTest, uint32_t message) override;

private:
    void SetSize();
    void AutoSize();
    void Redraw();
    void DrawArrow(vexa::ui::CDC* dc, vexa::ui::CPoint centre);
    vexa::ui::CPoint ImagePoint(const vexa::ui::CRect& item) const;

    std::optional<vexa::ui::CMenu> m_menu;
    vexa::ui::CToolTipCtrl m_toolTip;
    std::string m_strURL;
    std::optional<QCursor> m_cursor;
    vexa::ui::COLORREF m_colors[6];
    std::optional<vexa::ui::CFont> m_font;
    vexa::ui::CImageList m_imageList;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    bool m_bHasImages = false;
    bool m_bMenuLoaded = false;
    bool m_bMenuOpen = false;
    bool m_bDown = false;
    bool m_bOver = false;
    bool m_bDisabled = false;
    uint32_t m_nStyle = SSL_BS_FLAT;
    uint32_t m_nTextAlign = 5; // DT_CENTER | DT_VCENTER
    uint32_t m_nImageAlign = 0;
    bool m_bCheck = false;
    ButtonState m_state = SSL_STATE_UP;
};
