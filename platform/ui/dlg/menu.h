#pragma once
// A menu as the system builds and edits it (items by command id or position, popups, separators, checks),
// turned into Qt menus when shown. Popup menus are tracked through a replaceable service.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace vexa::ui {

class CWnd;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

constexpr uint32_t MF_STRING = 0x0000;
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

constexpr uint32_t TPM_LEFTALIGN = 0x0000;
constexpr uint32_t TPM_RIGHTBUTTON = 0x0002;
constexpr uint32_t TPM_NONOTIFY = 0x0080;
constexpr uint32_t TPM_RETURNCMD = 0x0100;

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
