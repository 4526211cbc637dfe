#include "platform/ui/dlg/menu.h"

#include "platform/ui/dlg/owner_drawn_menu_item.h"
#include "platform/ui/dlg/stock_services.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/wnd/wnd.h"

#include <QAction>
#include <QMenu>

namespace vexa::ui {

CMenu::CMenu(const CMenu& other) {
    *this = other;
}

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
    if (flags & MF_POPUP)
        item.popup = std::make_unique<CMenu>();
    m_items.push_back(std::move(item));
}

CMenu& CMenu::AppendPopup(const std::string& text, CMenu sub) {
    Item item;
    item.text = text;
    item.popup = std::make_unique<CMenu>(std::move(sub));
    m_items.push_back(std::move(item));
    return *m_items.back().popup;
}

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

bool CMenu::InsertMenu(uint32_t position, uint32_t flags, uint32_t id, const std::string& text) {
    CMenu one;
    one.AppendMenu(flags & ~MF_BYPOSITION, id, text);
    size_t at = m_items.size();
    if (flags & MF_BYPOSITION) {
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

uint32_t CMenu::CheckMenuItem(uint32_t id, uint32_t flags) {
    Item* it = Locate(id, flags);
    if (!it)
        return static_cast<uint32_t>(-1);
    const uint32_t prev = it->checked ? MF_CHECKED : MF_UNCHECKED;
    it->checked = (flags & MF_CHECKED) != 0;
    return prev;
}

uint32_t CMenu::EnableMenuItem(uint32_t id, uint32_t flags) {
    Item* it = Locate(id, flags);
    if (!it)
        return static_cast<uint32_t>(-1);
    const uint32_t prev = it->grayed ? MF_GRAYED : MF_ENABLED;
    it->grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    return prev;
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

std::string CMenu::GetMenuString(uint32_t position, uint32_t flags) const {
    Item* it = const_cast<CMenu*>(this)->Locate(position, flags);
    return it ? it->text : std::string();
}

const CMenu::Item* CMenu::FindItem(uint32_t id) const {
    return const_cast<CMenu*>(this)->Locate(id, MF_BYCOMMAND);
}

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
            QAction* a = menu.addAction(QString::fromStdString(it.text));
            a->setData(QVariant::fromValue<uint>(it.id));
            a->setCheckable(it.checked);
            a->setChecked(it.checked);
            a->setEnabled(!it.grayed);
        }
    }
}

void CMenu::AppendOwnerDrawn(uint32_t flags, uint32_t id, uintptr_t itemData) {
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
    if (picked)
        chosen = picked;
    return chosen ? chosen->data().toUInt() : 0;
}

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
