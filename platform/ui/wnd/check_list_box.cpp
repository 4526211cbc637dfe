/*
 * Backs a checkable list with a QListWidget, whose items hold the text, the check mark and the
 * caller's number, so no parallel list has to be kept in step. Each accessor looks the widget and
 * the item up anew and falls back to a neutral result when either is missing. Key handling goes
 * through the same public accessors.
 */
#include "platform/ui/wnd/check_list_box.h"

#include "platform/ui/wnd/messages.h"

#include <QFontMetrics>
#include <QListWidget>

namespace vexa::ui {

namespace {

// The caller's number has a role of its own, apart from the roles Qt uses for text and check
// state.
constexpr int kDataRole = Qt::UserRole + 1;

} // namespace

CCheckListBox::~CCheckListBox() {
    ReleaseWindow();
}

bool CCheckListBox::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

QWidget* CCheckListBox::CreateWidget(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QListWidget* CCheckListBox::List() const {
    return qobject_cast<QListWidget*>(GetWidget());
}

int CCheckListBox::AddString(const std::string& text) {
    if (!List())
        return LB_ERR;
    // Constructing the item with the list as parent appends it and gives the list ownership, so
    // the new index is the count less one.
    auto* item = new QListWidgetItem(QString::fromStdString(text), List());
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return List()->count() - 1;
}

int CCheckListBox::GetCount() const {
    return List() ? List()->count() : 0;
}

std::string CCheckListBox::GetText(int index) const {
    QListWidgetItem* item = List() ? List()->item(index) : nullptr;
    return item ? item->text().toStdString() : std::string();
}

int CCheckListBox::SetItemData(int index, uintptr_t data) {
    QListWidgetItem* item = List() ? List()->item(index) : nullptr;
    if (!item)
        return LB_ERR;
    // Stored as an unsigned 64-bit value, which holds a pointer-sized number in full; GetItemData
    // narrows it back. Reading a missing item gives 0, the same as a stored 0.
    item->setData(kDataRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

uintptr_t CCheckListBox::GetItemData(int index) const {
    QListWidgetItem* item = List() ? List()->item(index) : nullptr;
    return item ? static_cast<uintptr_t>(item->data(kDataRole).toULongLong()) : 0;
}

void CCheckListBox::SetCheck(int index, int check) {
    if (QListWidgetItem* item = List() ? List()->item(index) : nullptr)
        item->setCheckState(check ? Qt::Checked : Qt::Unchecked);
}

int CCheckListBox::GetCheck(int index) const {
    QListWidgetItem* item = List() ? List()->item(index) : nullptr;
    return item && item->checkState() == Qt::Checked ? 1 : 0;
}

int CCheckListBox::GetCurSel() const {
    // Qt reports -1 when no row is current, which equals LB_ERR.
    return List() ? List()->currentRow() : LB_ERR;
}

int CCheckListBox::SetCurSel(int index) {
    if (!List() || index < 0 || index >= List()->count())
        return LB_ERR;
    List()->setCurrentRow(index);
    return index;
}

int CCheckListBox::GetTextWidth(const std::string& text) const {
    if (!GetWidget())
        return 0;
    return QFontMetrics(GetWidget()->font()).horizontalAdvance(QString::fromStdString(text));
}

int CCheckListBox::GetItemHeight() const {
    return GetWidget() ? QFontMetrics(GetWidget()->font()).height() : 0;
}

void CCheckListBox::OnKeyDown(uint32_t key, uint32_t /*repeat*/, uint32_t /*flags*/) {
    const int sel = GetCurSel();
    // The ends do not wrap: with three items, Down on index 2 does nothing. With no selection, -1,
    // Down picks item 0 if there is one, while Up and Space are ignored.
    if (key == VK_DOWN && sel + 1 < GetCount())
        SetCurSel(sel + 1);
    else if (key == VK_UP && sel > 0)
        SetCurSel(sel - 1);
    else if (key == VK_SPACE && sel >= 0)
        SetCheck(sel, !GetCheck(sel));
}

} // namespace vexa::ui
