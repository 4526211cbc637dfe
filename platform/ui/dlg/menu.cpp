/*
 * Keeps a menu as a tree of items, where a popup item owns its submenu, and builds Qt menus from
 * that tree for display. Locate finds an item by position in this menu or by command id through
 * the whole tree, and many of the edit and query calls build on it. TrackPopupMenu passes the menu
 * to the installed service; the stock one fills a QMenu, runs it and reads the chosen id from the
 * action's data. Item pointers lead into the item vector, so they hold only until items are added
 * or removed.
 */
#include "platform/ui/dlg/menu.h"

#include "platform/ui/dlg/owner_drawn_menu_item.h"
#include "platform/ui/dlg/stock_services.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/wnd/wnd.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace vexa::ui {

CMenu::CMenu(const CMenu& other) {
    *this = other;
}

// Written by hand because an Item owns its submenu through unique_ptr and cannot be copied. A new
// Item field must be added here too, or copies lose it. Submenus are cloned in depth, while
// pictures stay shared between both menus. A cloned submenu is a plain CMenu, so a derived class's
// MeasureItem and DrawItem do not come along.
CMenu& CMenu::operator=(const CMenu& other) {
    if (this == &other)
        return *this;
    m_items.clear();
    for (const Item& it : other.m_items) {
        Item copy;
        copy.id = it.id;
        copy.text = it.text;
        copy.separator = it.separator;
        copy.checked = it.checked;
        copy.grayed = it.grayed;
        copy.ownerDraw = it.ownerDraw;
        copy.data = it.data;
        copy.radio = it.radio;
        copy.bitmap = it.bitmap;
        copy.checkedMark = it.checkedMark;
        copy.uncheckedMark = it.uncheckedMark;
        if (it.popup)
            copy.popup = std::make_unique<CMenu>(*it.popup);
        m_items.push_back(std::move(copy));
    }
    return *this;
}

void CMenu::AppendMenu(uint32_t flags, uint32_t id, const std::string& text) {
    Item item;
    item.separator = (flags & MF_SEPARATOR) != 0;
    item.id = item.separator ? 0 : id;
    item.text = text;
    item.checked = (flags & MF_CHECKED) != 0;
    item.grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    item.ownerDraw = !item.separator && (flags & MF_OWNERDRAW) != 0;
    // The submenu starts empty; callers reach it through GetSubMenu to fill it.
    if (flags & MF_POPUP)
        item.popup = std::make_unique<CMenu>();
    m_items.push_back(std::move(item));
}

// The returned reference stays good when later appends move the items, as the submenu lives on the
// heap behind its unique_ptr. It ends when the item is deleted.
CMenu& CMenu::AppendPopup(const std::string& text, CMenu sub) {
    Item item;
    item.text = text;
    item.popup = std::make_unique<CMenu>(std::move(sub));
    m_items.push_back(std::move(item));
    return *m_items.back().popup;
}

// By position only this menu is looked at, and separators and popups can be found. By command id
// the search goes depth first and the first match wins; separators and popups never match, so id 0
// does not hit a separator.
CMenu::Item* CMenu::Locate(uint32_t position, uint32_t flags) {
    if (flags & MF_BYPOSITION)
        return position < m_items.size() ? &m_items[position] : nullptr;
    for (Item& it : m_items) {
        if (!it.separator && !it.popup && it.id == position)
            return &it;
        if (it.popup)
            if (Item* found = it.popup->Locate(position, flags))
                return found;
    }
    return nullptr;
}

// Builds the item with AppendMenu in a temporary menu, so the flags are read in the same way. A
// command id is looked for in this menu only, not in submenus; when it is missing, the new item
// goes to the end.
bool CMenu::InsertMenu(uint32_t position, uint32_t flags, uint32_t id, const std::string& text) {
    CMenu one;
    one.AppendMenu(flags & ~MF_BYPOSITION, id, text);
    size_t at = m_items.size();
    if (flags & MF_BYPOSITION) {
        // Positions past the end append: with 3 items, position 10 inserts at 3.
        at = std::min<size_t>(position, m_items.size());
    } else {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!m_items[i].separator && m_items[i].id == position && !m_items[i].popup) {
                at = i;
                break;
            }
    }
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(one.m_items.front()));
    return true;
}

bool CMenu::DeleteMenu(uint32_t position, uint32_t flags) {
    if (flags & MF_BYPOSITION) {
        if (position >= m_items.size())
            return false;
        m_items.erase(m_items.begin() + position);
        return true;
    }
    // The same search order as Locate, repeated here because erasing needs the vector that holds
    // the item. A popup can be deleted by position only.
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& it = m_items[i];
        if (!it.separator && !it.popup && it.id == position) {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        if (it.popup && it.popup->DeleteMenu(position, flags))
            return true;
    }
    return false;
}

// Returns the state before the change, so 0 means the item was unchecked, while a missing item
// gives 0xFFFFFFFF.
uint32_t CMenu::CheckMenuItem(uint32_t id, uint32_t flags) {
    Item* it = Locate(id, flags);
    if (!it)
        return static_cast<uint32_t>(-1);
    const uint32_t prev = it->checked ? MF_CHECKED : MF_UNCHECKED;
    it->checked = (flags & MF_CHECKED) != 0;
    return prev;
}

// MF_GRAYED and MF_DISABLED end in the one grayed flag, so the previous state reads MF_GRAYED for
// either.
uint32_t CMenu::EnableMenuItem(uint32_t id, uint32_t flags) {
    Item* it = Locate(id, flags);
    if (!it)
        return static_cast<uint32_t>(-1);
    const uint32_t prev = it->grayed ? MF_GRAYED : MF_ENABLED;
    it->grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    return prev;
}

int CMenu::PositionOf(uint32_t id) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i].separator && !m_items[i].popup && m_items[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// Command ids are first turned into positions in the menu that holds both ends of the range, then
// the call repeats by position. With ids 10, 11, 12 at positions 2, 3, 4, checking 11 becomes
// first 2, last 4, check 3. Submenus are tried in order when this menu lacks either end.
bool CMenu::CheckMenuRadioItem(uint32_t first, uint32_t last, uint32_t check, uint32_t flags) {
    if (!(flags & MF_BYPOSITION)) {
        const int from = PositionOf(first);
        const int to = PositionOf(last);
        if (from < 0 || to < 0) {
            for (Item& it : m_items)
                if (it.popup && it.popup->CheckMenuRadioItem(first, last, check, flags))
                    return true;
            return false;
        }
        // An id that is not in this menu becomes 0xFFFFFFFF, which equals no position in the
        // range, so the range is just unchecked.
        const int mark = PositionOf(check);
        return CheckMenuRadioItem(static_cast<uint32_t>(from), static_cast<uint32_t>(to),
                                  mark < 0 ? static_cast<uint32_t>(-1) : static_cast<uint32_t>(mark),
                                  MF_BYPOSITION);
    }
    // Ids may stand in the menu in another order than the caller names them, so the ends can
    // arrive reversed.
    if (first > last)
        std::swap(first, last);
    if (last >= m_items.size())
        return false;
    for (uint32_t pos = first; pos <= last; ++pos) {
        Item& it = m_items[pos];
        if (it.separator || it.popup)
            continue;
        // Only the checked item gains the radio flag; the others keep whatever flag they had.
        it.checked = pos == check;
        if (it.checked)
            it.radio = true;
    }
    return true;
}

uint32_t CMenu::GetMenuState(uint32_t id, uint32_t flags) const {
    const Item* it = nullptr;
    if (flags & MF_BYPOSITION)
        it = id < m_items.size() ? &m_items[id] : nullptr;
    else
        it = const_cast<CMenu*>(this)->Locate(id, flags);
    // Callers must compare with this value before testing flags, since it has every bit set.
    if (!it)
        return static_cast<uint32_t>(-1);
    uint32_t state = 0;
    if (it->separator)
        state |= MF_SEPARATOR;
    if (it->checked)
        state |= MF_CHECKED;
    if (it->grayed)
        state |= MF_GRAYED;
    if (it->ownerDraw)
        state |= MF_OWNERDRAW;
    if (it->bitmap)
        state |= MF_BITMAP;
    if (it->radio)
        state |= MF_RADIOCHECK;
    // Bits 8 to 15 hold the item count, so flags above the low byte are dropped first. A grayed
    // popup with 3 items gives 0x11 | 0x300 = 0x311. The count stops at 255 to stay within its
    // byte.
    if (it->popup)
        state = ((state | MF_POPUP) & 0xFF) |
                (static_cast<uint32_t>(std::min(it->popup->GetMenuItemCount(), 0xFF)) << 8);
    return state;
}

bool CMenu::GetMenuItemInfo(uint32_t item, MENUITEMINFO* info, bool byPosition) const {
    if (!info)
        return false;
    const Item* it = const_cast<CMenu*>(this)->Locate(item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!it)
        return false;
    const uint32_t mask = info->fMask;
    if (mask & (MIIM_TYPE | MIIM_FTYPE)) {
        info->fType = (it->separator ? MF_SEPARATOR : 0) | (it->ownerDraw ? MF_OWNERDRAW : 0) |
                      (it->bitmap ? MF_BITMAP : 0) | (it->radio ? MF_RADIOCHECK : 0);
    }
    if (mask & MIIM_STATE)
        info->fState = (it->checked ? MF_CHECKED : 0) | (it->grayed ? MF_GRAYED : 0);
    if (mask & MIIM_ID)
        info->wID = it->id;
    // The submenu is lent, not handed over: the pointer is null for a plain item and dies with the
    // item.
    if (mask & MIIM_SUBMENU)
        info->hSubMenu = it->popup.get();
    if (mask & MIIM_CHECKMARKS) {
        info->hbmpChecked = it->checkedMark;
        info->hbmpUnchecked = it->uncheckedMark;
    }
    if (mask & MIIM_DATA)
        info->dwItemData = it->data;
    if (mask & (MIIM_STRING | MIIM_TYPE))
        info->dwTypeData = it->bitmap ? std::string() : it->text;
    if (mask & MIIM_BITMAP)
        info->hbmpItem = it->bitmap;
    return true;
}

namespace {

// An item made anew by ModifyMenu: its submenu, data and check-mark pictures stay.
void Refit(CMenu::Item& it, uint32_t flags, uint32_t newId, const std::string& text) {
    // MF_POPUP is not looked at, so a popup item stays one whatever the flags say.
    it.separator = (flags & MF_SEPARATOR) != 0;
    it.id = it.separator ? 0 : newId;
    it.text = it.separator ? std::string() : text;
    it.checked = (flags & MF_CHECKED) != 0;
    it.grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    it.ownerDraw = !it.separator && (flags & MF_OWNERDRAW) != 0;
    it.radio = (flags & MF_RADIOCHECK) != 0;
    // Drops an earlier picture so the new text shows; the bitmap form of ModifyMenu sets its own
    // after this call.
    it.bitmap.reset();
}

} // namespace

bool CMenu::ModifyMenu(uint32_t position, uint32_t flags, uint32_t newId, const std::string& text) {
    Item* it = Locate(position, flags);
    if (!it)
        return false;
    Refit(*it, flags, newId, text);
    return true;
}

bool CMenu::ModifyMenu(uint32_t position, uint32_t flags, uint32_t newId,
                       const std::shared_ptr<QImage>& bitmap) {
    Item* it = Locate(position, flags);
    if (!it)
        return false;
    // Separator and owner-draw are masked out because FillQMenu tests both before it comes to the
    // picture.
    Refit(*it, flags & ~(MF_SEPARATOR | MF_OWNERDRAW), newId, std::string());
    it->bitmap = bitmap;
    return true;
}

bool CMenu::RemoveMenu(uint32_t position, uint32_t flags) {
    return DeleteMenu(position, flags);
}

bool CMenu::SetMenuItemBitmaps(uint32_t position, uint32_t flags, const std::shared_ptr<QImage>& unchecked,
                               const std::shared_ptr<QImage>& checked) {
    Item* it = Locate(position, flags);
    if (!it)
        return false;
    it->uncheckedMark = unchecked;
    it->checkedMark = checked;
    return true;
}

uint32_t CMenu::GetMenuItemID(int pos) const {
    if (pos < 0 || pos >= GetMenuItemCount() || m_items[pos].popup)
        return static_cast<uint32_t>(-1);
    return m_items[pos].id;
}

CMenu* CMenu::GetSubMenu(int pos) const {
    if (pos < 0 || pos >= GetMenuItemCount())
        return nullptr;
    return m_items[pos].popup.get();
}

// An empty result can mean either a missing item or an item without text.
std::string CMenu::GetMenuString(uint32_t position, uint32_t flags) const {
    Item* it = const_cast<CMenu*>(this)->Locate(position, flags);
    return it ? it->text : std::string();
}

// The const_cast is sound because Locate changes nothing; it is non-const only to hand out items
// that can be edited.
const CMenu::Item* CMenu::FindItem(uint32_t id) const {
    return const_cast<CMenu*>(this)->Locate(id, MF_BYCOMMAND);
}

// The order of the tests matters: separator comes before popup, and popup before owner-drawn. The
// result is a snapshot, so a check toggled in the Qt menu does not reach the Item.
void CMenu::FillQMenu(QMenu& menu) const {
    for (const Item& it : m_items) {
        if (it.separator) {
            menu.addSeparator();
        } else if (it.popup) {
            QMenu* sub = menu.addMenu(QString::fromStdString(it.text));
            it.popup->FillQMenu(*sub);
        } else if (it.ownerDraw) {
            AddOwnerDrawnAction(menu, *this, it);
        } else {
            // "Text\tCtrl+O": Qt shows the accelerator text after a tab as well.
            QAction* a = menu.addAction(QString::fromStdString(it.bitmap ? std::string() : it.text));
            a->setData(QVariant::fromValue<uint>(it.id));
            // Qt shows a check only on a checkable action; unchecked items stay ordinary actions.
            a->setCheckable(it.checked);
            a->setChecked(it.checked);
            a->setEnabled(!it.grayed);
            // A picture in place of the text, else one in place of the check mark.
            const std::shared_ptr<QImage>& mark = it.checked ? it.checkedMark : it.uncheckedMark;
            if (it.bitmap && !it.bitmap->isNull())
                a->setIcon(QIcon(QPixmap::fromImage(*it.bitmap)));
            else if (mark && !mark->isNull())
                a->setIcon(QIcon(QPixmap::fromImage(*mark)));
        }
    }
}

void CMenu::AppendOwnerDrawn(uint32_t flags, uint32_t id, uintptr_t itemData) {
    // Popup and separator are removed because either would keep FillQMenu from reaching the
    // owner-drawn branch. AppendMenu has no data parameter, so the data is set on the item just
    // added.
    AppendMenu((flags | MF_OWNERDRAW) & ~(MF_POPUP | MF_SEPARATOR), id);
    m_items.back().data = itemData;
}

bool CMenu::SetItemData(uint32_t position, uint32_t flags, uintptr_t itemData) {
    Item* it = Locate(position, flags);
    if (!it)
        return false;
    it->data = itemData;
    return true;
}

void CMenu::MeasureItem(MEASUREITEMSTRUCT*) {}

void CMenu::DrawItem(DRAWITEMSTRUCT*) {}

uint32_t StockPopupMenu::Track(const PopupMenuRequest& request) {
    if (!request.menu)
        return 0;
    QMenu menu(request.owner ? request.owner->GetWidget() : nullptr);
    request.menu->FillQMenu(menu);
    // Owner-drawn items are widgets that trigger their action themselves, which exec does not report.
    QAction* chosen = nullptr;
    QObject::connect(&menu, &QMenu::triggered, &menu, [&chosen](QAction* a) { chosen = a; });
    QAction* picked = menu.exec(QPoint(request.screenPoint.x, request.screenPoint.y));
    // The result of exec wins when there is one; otherwise the action caught by the signal stands.
    if (picked)
        chosen = picked;
    // Dismissal gives 0, and so does an item whose id is 0, so selectable items need other ids.
    return chosen ? chosen->data().toUInt() : 0;
}

// If the user picks id 105, TPM_RETURNCMD returns 105 and sends nothing. Without it the owner gets
// WM_COMMAND with 105 and the result is 1. Without an owner the result is still 1, though no
// message goes out.
uint32_t TrackPopupMenu(const CMenu& menu, uint32_t flags, CPoint screenPoint, CWnd* owner) {
    PopupMenuRequest req{&menu, screenPoint, flags, owner};
    const uint32_t id = UiServices::PopupMenu().Track(req);
    if (flags & TPM_RETURNCMD)
        return id;
    if (id != 0 && owner)
        owner->SendMessage(WM_COMMAND, id, 0);
    return id != 0 ? 1 : 0;
}

} // namespace vexa::ui
