#pragma once
// A menu as the system builds and edits it (items by command id or position, popups, separators, checks),
// turned into Qt menus when shown. Popup menus are tracked through a replaceable service.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QMenu;
class QWidget;

namespace vexa::ui {

class CWnd;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

constexpr uint32_t MF_STRING = 0x0000;
constexpr uint32_t MF_BITMAP = 0x0004;
constexpr uint32_t MF_RADIOCHECK = 0x0200; // a checked item shows a bullet (MFT_RADIOCHECK)
constexpr uint32_t MF_BYCOMMAND = 0x0000;
constexpr uint32_t MF_ENABLED = 0x0000;
constexpr uint32_t MF_UNCHECKED = 0x0000;
constexpr uint32_t MF_GRAYED = 0x0001;
constexpr uint32_t MF_DISABLED = 0x0002;
constexpr uint32_t MF_CHECKED = 0x0008;
constexpr uint32_t MF_POPUP = 0x0010;
constexpr uint32_t MF_OWNERDRAW = 0x0100;
constexpr uint32_t MF_BYPOSITION = 0x0400;
constexpr uint32_t MF_SEPARATOR = 0x0800;

// What GetMenuItemInfo fills (MENUITEMINFO's fMask).
constexpr uint32_t MIIM_STATE = 0x0001;
constexpr uint32_t MIIM_ID = 0x0002;
constexpr uint32_t MIIM_SUBMENU = 0x0004;
constexpr uint32_t MIIM_CHECKMARKS = 0x0008;
constexpr uint32_t MIIM_TYPE = 0x0010;
constexpr uint32_t MIIM_DATA = 0x0020;
constexpr uint32_t MIIM_STRING = 0x0040;
constexpr uint32_t MIIM_BITMAP = 0x0080;
constexpr uint32_t MIIM_FTYPE = 0x0100;

constexpr uint32_t TPM_LEFTALIGN = 0x0000;
constexpr uint32_t TPM_RIGHTBUTTON = 0x0002;
constexpr uint32_t TPM_NONOTIFY = 0x0080;
constexpr uint32_t TPM_RETURNCMD = 0x0100;

class CMenu;

// One item as GetMenuItemInfo tells it; only the parts fMask asks for are filled. fType holds MF_STRING,
// MF_BITMAP, MF_SEPARATOR, MF_OWNERDRAW and MF_RADIOCHECK; fState MF_CHECKED and MF_GRAYED.
struct MENUITEMINFO {
    uint32_t fMask = 0;
    uint32_t fType = 0;
    uint32_t fState = 0;
    uint32_t wID = 0;
    CMenu* hSubMenu = nullptr;
    std::shared_ptr<QImage> hbmpChecked;
    std::shared_ptr<QImage> hbmpUnchecked;
    uintptr_t dwItemData = 0;
    std::string dwTypeData;
    std::shared_ptr<QImage> hbmpItem;
};

class CMenu {
public:
    struct Item {
        uint32_t id = 0;
        std::string text; // "&" marks the mnemonic, "\t" starts the accelerator text
        bool separator = false;
        bool checked = false;
        bool grayed = false;
        std::unique_ptr<CMenu> popup;
        // Owner-drawn items: the menu measures and draws them (MeasureItem, DrawItem) with this data.
        bool ownerDraw = false;
        uintptr_t data = 0;
        // A checked item shows a bullet.
        bool radio = false;
        // Shown in place of the text (MF_BITMAP).
        std::shared_ptr<QImage> bitmap;
        // Shown in place of the check mark while checked or unchecked.
        std::shared_ptr<QImage> checkedMark;
        std::shared_ptr<QImage> uncheckedMark;
    };

    CMenu() = default;
    virtual ~CMenu() = default;
    CMenu(const CMenu& other);
    CMenu& operator=(const CMenu& other);
    CMenu(CMenu&&) = default;
    CMenu& operator=(CMenu&&) = default;

    void AppendMenu(uint32_t flags, uint32_t id = 0, const std::string& text = {});
    // Appends a popup holding sub, which the menu takes over.
    CMenu& AppendPopup(const std::string& text, CMenu sub = {});
    bool InsertMenu(uint32_t position, uint32_t flags, uint32_t id, const std::string& text);
    bool DeleteMenu(uint32_t position, uint32_t flags);
    uint32_t CheckMenuItem(uint32_t id, uint32_t flags);
    uint32_t EnableMenuItem(uint32_t id, uint32_t flags);
    // Checks check as a radio item and unchecks the other items from first to last (positions, or command
    // ids of one menu found anywhere in the tree); separators and popups are passed over. False when the
    // range is not found.
    bool CheckMenuRadioItem(uint32_t first, uint32_t last, uint32_t check, uint32_t flags);
    // The item's MF_ flags (MF_CHECKED, MF_GRAYED, MF_SEPARATOR, MF_POPUP, MF_OWNERDRAW, MF_BITMAP,
    // MF_RADIOCHECK); for a popup the high byte of the low word is its item count. -1 when there is no item.
    uint32_t GetMenuState(uint32_t id, uint32_t flags) const;
    // Fills what info->fMask asks for; false when there is no such item.
    bool GetMenuItemInfo(uint32_t item, MENUITEMINFO* info, bool byPosition) const;
    // Replaces the item's id, flags and text (a popup's text; its submenu stays); false when there is no
    // such item.
    bool ModifyMenu(uint32_t position, uint32_t flags, uint32_t newId, const std::string& text);
    // The same with a bitmap (a shared copy) shown in place of the text.
    bool ModifyMenu(uint32_t position, uint32_t flags, uint32_t newId, const std::shared_ptr<QImage>& bitmap);
    // Takes the item out; a popup goes with its submenu, as this menu owns it.
    bool RemoveMenu(uint32_t position, uint32_t flags);
    // The pictures shown in place of the check mark; null gives the standard mark back.
    bool SetMenuItemBitmaps(uint32_t position, uint32_t flags, const std::shared_ptr<QImage>& unchecked,
                            const std::shared_ptr<QImage>& checked);

    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    // The id of the item at pos; 0 for a separator, -1 (as unsigned) for a popup or a bad position.
    uint32_t GetMenuItemID(int pos) const;
    CMenu* GetSubMenu(int pos) const;
    std::string GetMenuString(uint32_t position, uint32_t flags) const;
    const std::vector<Item>& Items() const { return m_items; }
    // The item with the command id anywhere in the tree, or null.
    const Item* FindItem(uint32_t id) const;

    // Fills a Qt menu; every action carries its command id as data.
    void FillQMenu(QMenu& menu) const;

    // ---- owner-drawn items ----
    // Appends an item that this menu measures and draws, carrying data (borrowed) for MeasureItem and
    // DrawItem; MF_OWNERDRAW is implied.
    void AppendOwnerDrawn(uint32_t flags, uint32_t id, uintptr_t itemData);
    // Sets the data of an item (by command id or position); false when there is no such item.
    bool SetItemData(uint32_t position, uint32_t flags, uintptr_t itemData);
    // The size and the look of an owner-drawn item; the base leaves the size at 0 and draws nothing.
    virtual void MeasureItem(MEASUREITEMSTRUCT* mis);
    virtual void DrawItem(DRAWITEMSTRUCT* dis);

private:
    Item* Locate(uint32_t position, uint32_t flags);
    // The position of the command id in this menu, -1 when it is not an item here.
    int PositionOf(uint32_t id) const;
    std::vector<Item> m_items;
};

struct PopupMenuRequest {
    const CMenu* menu = nullptr;
    CPoint screenPoint;
    uint32_t flags = 0;
    CWnd* owner = nullptr;
};

class PopupMenuService {
public:
    virtual ~PopupMenuService() = default;
    // Shows the menu and returns the chosen command id, 0 when dismissed.
    virtual uint32_t Track(const PopupMenuRequest& request) = 0;
};

// Shows a popup menu at a screen point. With TPM_RETURNCMD the chosen id is returned; otherwise it is sent
// to the owner as WM_COMMAND and the result is non-zero when something was chosen.
uint32_t TrackPopupMenu(const CMenu& menu, uint32_t flags, CPoint screenPoint, CWnd* owner);

} // namespace vexa::ui
