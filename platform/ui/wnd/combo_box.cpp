/*
 * Builds a combo box on a QComboBox subclass whose callbacks lead back into the control. Picks,
 * popup changes, typing and focus moves each enter through their own hook and end in Notify, which
 * asks the control first and then sends WM_COMMAND to the parent. Entries, item data and per-entry
 * heights live in the Qt box, while the field height and the shared item height live in members.
 * Owner-drawn kinds size themselves through Measure and paint through DrawEntry. The drop-down
 * kind adds a child edit, and m_writingEdit mutes its change reports while the control writes
 * there itself.
 */
#include "platform/ui/wnd/combo_box.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/owner_draw.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <functional>

namespace vexa::ui {

namespace {

// Separate roles keep the caller's number and the measured height of an entry apart from its text
// and from each other.
constexpr int kDataRole = Qt::UserRole;
constexpr int kHeightRole = Qt::UserRole + 1;

// The list drops down only when asked through the control, so the control hears of it first. An owner-drawn
// control paints its selection field itself.
class MessageComboBox : public QComboBox {
public:
    explicit MessageComboBox(QWidget* parent) : QComboBox(parent) {}
    std::function<void()> aboutToDrop;
    std::function<void()> closedUp;
    std::function<void()> resized;
    std::function<void(QPainter&, const QRect&)> paintField;

    void showPopup() override {
        // Runs before the popup opens, so entries a handler adds here are already in the list when
        // it is laid out.
        if (aboutToDrop)
            aboutToDrop();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (closedUp)
            closedUp();
    }

protected:
    void paintEvent(QPaintEvent* ev) override {
        // Create sets paintField only for the owner-drawn kinds; the others keep the stock
        // painting.
        if (!paintField) {
            QComboBox::paintEvent(ev);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        // The style draws the frame and arrow only; text and icon are blanked because paintField
        // supplies the content of the field.
        opt.currentText.clear();
        opt.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        paintField(painter, field);
    }
    void resizeEvent(QResizeEvent* ev) override {
        QComboBox::resizeEvent(ev);
        if (resized)
            resized();
    }
};

// Draws and sizes the entries of an owner-drawn combo through the control.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(CComboBox& owner, QObject* parent) : QStyledItemDelegate(parent), m_owner(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Only selection and focus are translated from Qt's state here; DrawEntry adds
        // ODS_DISABLED from the control itself.
        uint32_t state = 0;
        if (option.state & QStyle::State_Selected)
            state |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus)
            state |= ODS_FOCUS;
        const QRect r = option.rect;
        CDC dc(painter);
        // QRect::right() and bottom() name the last pixel inside, CRect the first one outside. A
        // rectangle with left 2 and width 100 has right() 101 and becomes a CRect ending at 102.
        m_owner.DrawEntry(&dc, index.row(), CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), state,
                          ODA_DRAWENTIRE);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The height comes from the control, not from the font: one per entry for the variable
        // kind, a shared one for the fixed kind.
        return QSize(option.rect.width(), m_owner.GetItemHeight(index.row()));
    }

private:
    CComboBox& m_owner;
};

} // namespace

// The edit field of the drop-down kind: a plain edit that tells its combo of typing and focus.
class CComboBox::ComboEdit : public CEdit {
public:
    explicit ComboEdit(CComboBox& owner) : m_owner(owner) {}
    // Releases the window while the overrides below and m_owner still exist; by the time the base
    // destructor runs they are gone.
    ~ComboEdit() override { ReleaseWindow(); }

protected:
    // Returning true stops CEdit::TextChanged from sending EN_CHANGE to the combo, which reports
    // CBN_EDITCHANGE to its own parent instead.
    bool OnChangeReflect() override {
        m_owner.EditChanged();
        return true;
    }
    void OnSetFocus(CWnd* old) override {
        CEdit::OnSetFocus(old);
        m_owner.FieldFocusChanged(true);
    }
    void OnKillFocus(CWnd* next) override {
        CEdit::OnKillFocus(next);
        m_owner.FieldFocusChanged(false);
    }

private:
    CComboBox& m_owner;
};

CComboBox::CComboBox() = default;

CComboBox::~CComboBox() {
    // The edit goes first, because it holds a reference to this object and its widget sits inside
    // the combo's.
    m_edit.reset();
    ReleaseWindow();
}

bool CComboBox::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    if (!CWnd::Create(parent, rect, id, style | WS_CHILD))
        return false;
    auto* box = static_cast<MessageComboBox*>(Box());
    if (IsOwnerDraw()) {
        // setItemDelegate does not take ownership; the delegate is deleted as a child of the box.
        box->setItemDelegate(new OwnerDrawDelegate(*this, box));
        box->paintField = [this](QPainter& painter, const QRect& r) {
            CDC dc(&painter);
            const uint32_t state = ODS_COMBOBOXEDIT | (IsWindowEnabled() ? 0u : uint32_t(ODS_DISABLED));
            DrawEntry(&dc, GetCurSel(), CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), state,
                      ODA_DRAWENTIRE);
        };
        // A field height set through SetItemHeight(-1, ...) before Create is not zero and so wins
        // over the measured one.
        if (m_fieldHeight == 0)
            Measure(-1);
    }
    // The low two bits hold the kind as a number, not as flags. CBS_DROPDOWNLIST is 3 and contains
    // the bit of CBS_DROPDOWN, so testing that bit alone would give it an edit field too.
    if ((style & 0x3) == CBS_DROPDOWN) {
        m_edit = std::make_unique<ComboEdit>(*this);
        if (!m_edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), this, kComboEditId)) {
            m_edit.reset();
        } else {
            // Focus given to the box passes on to the edit, which is why focus notifications of
            // this kind come from the edit's handlers.
            box->setFocusProxy(m_edit->GetWidget());
            // No Qt layout manages the edit, so it has to be placed again on each resize.
            box->resized = [this] { LayoutEdit(); };
            LayoutEdit();
        }
    }
    return true;
}

QWidget* CComboBox::CreateWidget(QWidget* parent) {
    auto* box = new MessageComboBox(parent);
    box->aboutToDrop = [this] {
        // The control's own hook runs before the notification, so the parent sees the list as
        // OnDropDown left it.
        OnDropDown();
        Notify(CBN_DROPDOWN);
    };
    box->closedUp = [this] { Notify(CBN_CLOSEUP); };
    // The activated signal is emitted for the user's choices only, so SetCurSel does not notify.
    // It also comes when the entry already selected is chosen again.
    QObject::connect(box, qOverload<int>(&QComboBox::activated), box, [this](int index) { Picked(index); });
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

QComboBox* CComboBox::Box() const {
    return qobject_cast<QComboBox*>(GetWidget());
}

void CComboBox::LayoutEdit() {
    if (!m_edit || !m_edit->IsWindow() || !Box())
        return;
    QStyleOptionComboBox opt;
    opt.initFrom(Box());
    // The box itself is not editable in Qt's sense; the option claims so in order that the style
    // returns the rectangle meant for an edit.
    opt.editable = true;
    const QRect r =
        Box()->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, Box());
    m_edit->MoveWindow(CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
}

void CComboBox::Notify(uint32_t code) {
    if (!IsWindow())
        return;
    // The handle is saved because OnNotifyReflect may destroy the control. Looking it up again
    // afterwards tells whether the members may still be used.
    const WndHandle self = GetSafeHwnd();
    if (OnNotifyReflect(code) || !FromHandle(self))
        return;
    // The id fills the low word and the code the high word: id 5 with CBN_DROPDOWN (7) gives
    // 0x00070005.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, GetDlgCtrlID() | (WPARAM(code) << 16), static_cast<LPARAM>(self));
}

void CComboBox::Picked(int index) {
    // The box has already moved its selection; SetCurSel is called to copy the entry's text into
    // the edit before the parent is told.
    if (m_edit)
        SetCurSel(index);
    Notify(CBN_SELCHANGE);
}

void CComboBox::EditChanged() {
    // The edit reports its changes synchronously, so the flag is still set when a write by the
    // control itself arrives here.
    if (!m_writingEdit)
        Notify(CBN_EDITCHANGE);
}

void CComboBox::FieldFocusChanged(bool gained) {
    // Focus moving between the combo and its edit field stays inside the control.
    CWnd* now = GetFocus();
    // The null test on now matters: without it, no focused window and no edit field would compare
    // equal and the loss of focus would go unreported.
    if (!gained && (now == this || (now && now == m_edit.get())))
        return;
    Notify(gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

void CComboBox::OnSetFocus(CWnd* old) {
    CWnd::OnSetFocus(old);
    // With an edit field the report comes from FieldFocusChanged; sending it here as well would
    // tell the parent twice.
    if (!m_edit)
        Notify(CBN_SETFOCUS);
}

void CComboBox::OnKillFocus(CWnd* next) {
    CWnd::OnKillFocus(next);
    if (!m_edit)
        Notify(CBN_KILLFOCUS);
}

// The height offered to MeasureItem: the shared item height once known, else the font height plus
// 2, else 16 while there is no widget. A font 15 pixels high gives 17.
int CComboBox::DefaultItemHeight() const {
    if (m_itemHeight > 0)
        return m_itemHeight;
    return GetWidget() ? QFontMetrics(GetWidget()->font()).height() + 2 : 16;
}

// Asks MeasureItem for a height, index -1 standing for the selection field, and stores the answer
// where GetItemHeight looks for it.
void CComboBox::Measure(int index) {
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = GetDlgCtrlID();
    mis.itemID = static_cast<uint32_t>(index);
    mis.itemHeight = static_cast<uint32_t>(
        index < 0 ? (m_fieldHeight > 0 ? m_fieldHeight : DefaultItemHeight()) : DefaultItemHeight());
    mis.itemData = index >= 0 ? GetItemData(index) : 0;
    MeasureItem(&mis);
    const int h = static_cast<int>(mis.itemHeight);
    if (index < 0) {
        // Zero means not yet known, so a height already set is kept.
        if (m_fieldHeight == 0)
            m_fieldHeight = h;
    } else if (GetStyle() & CBS_OWNERDRAWVARIABLE) {
        Box()->setItemData(index, h, kHeightRole);
    } else if (m_itemHeight == 0) {
        // The fixed kind is asked on each insertion, but only the first answer is kept, as the
        // entries share one height.
        m_itemHeight = h;
    }
}

int CComboBox::AddString(const std::string& text) {
    return InsertString(-1, text);
}

int CComboBox::InsertString(int index, const std::string& text) {
    QComboBox* box = Box();
    if (!box)
        return CB_ERR;
    // With three entries, -1 becomes 3 and appends, 3 appends as well, and 4 is refused.
    if (index < 0)
        index = box->count();
    else if (index > box->count())
        return CB_ERR;
    // The stock box selects the first entry added to an empty list; a combo keeps having no selection.
    const int sel = box->currentIndex();
    box->insertItem(index, QString::fromStdString(text));
    // Only an automatic selection is undone. When something was selected before, the box keeps it
    // and shifts its index itself.
    if (sel < 0 && box->currentIndex() >= 0)
        box->setCurrentIndex(-1);
    // The data is set before Measure runs, so MeasureItem sees 0 for a new entry; the caller's
    // number can only follow through SetItemData.
    box->setItemData(index, QVariant::fromValue<qulonglong>(0), kDataRole);
    if (IsOwnerDraw())
        Measure(index);
    return index;
}

int CComboBox::DeleteString(int index) {
    QComboBox* box = Box();
    if (!box || index < 0 || index >= box->count())
        return CB_ERR;
    box->removeItem(index);
    return box->count();
}

void CComboBox::ResetContent() {
    if (Box())
        Box()->clear();
    if (m_edit) {
        // The flag brackets the write so that emptying the field is not reported as typing.
        m_writingEdit = true;
        m_edit->SetWindowText("");
        m_writingEdit = false;
    }
}

int CComboBox::GetCount() const {
    return Box() ? Box()->count() : 0;
}

int CComboBox::SetItemData(int index, uintptr_t data) {
    if (!Box() || index < 0 || index >= Box()->count())
        return CB_ERR;
    Box()->setItemData(index, QVariant::fromValue<qulonglong>(data), kDataRole);
    return 0;
}

uintptr_t CComboBox::GetItemData(int index) const {
    if (!Box() || index < 0 || index >= Box()->count())
        return static_cast<uintptr_t>(CB_ERR);
    return static_cast<uintptr_t>(Box()->itemData(index, kDataRole).toULongLong());
}

int CComboBox::GetCurSel() const {
    return Box() ? Box()->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    if (!Box())
        return CB_ERR;
    int result = index;
    // With three entries, SetCurSel(5) clears the selection, empties the edit field and returns
    // CB_ERR.
    if (index < 0 || index >= Box()->count()) {
        Box()->setCurrentIndex(-1);
        result = CB_ERR;
    } else {
        Box()->setCurrentIndex(index);
    }
    if (m_edit) {
        m_writingEdit = true;
        m_edit->SetWindowText(result >= 0 ? GetLBText(index) : std::string());
        m_writingEdit = false;
    }
    return result;
}

std::string CComboBox::GetLBText(int index) const {
    if (!Box() || index < 0 || index >= Box()->count())
        return {};
    return Box()->itemText(index).toStdString();
}

// The search begins at start + 1 and does not wrap. An empty prefix matches the first entry looked
// at.
int CComboBox::FindString(int start, const std::string& prefix) const {
    const QString want = QString::fromStdString(prefix);
    for (int i = start + 1; i < GetCount(); ++i)
        if (Box()->itemText(i).startsWith(want, Qt::CaseInsensitive))
            return i;
    return CB_ERR;
}

int CComboBox::SelectString(int start, const std::string& prefix) {
    // From the item after start to the end, then on from the top.
    int found = FindString(start, prefix);
    // The second pass covers the whole list, so the entry at start can match too, after the
    // others. A start of -1 has already searched everything.
    if (found == CB_ERR && start >= 0)
        found = FindString(-1, prefix);
    if (found == CB_ERR)
        return CB_ERR;
    return SetCurSel(found);
}

std::string CComboBox::GetWindowText() const {
    if (m_edit)
        return m_edit->GetWindowText();
    const int sel = GetCurSel();
    return sel >= 0 ? GetLBText(sel) : m_text;
}

void CComboBox::SetWindowText(const std::string& text) {
    // The text is remembered for every kind, but without an edit field GetWindowText returns it
    // only while nothing is selected. The selection is not changed.
    m_text = text;
    if (m_edit) {
        m_writingEdit = true;
        m_edit->SetWindowText(text);
        m_writingEdit = false;
    }
}

CEdit* CComboBox::GetEditField() const {
    return m_edit.get();
}

bool CComboBox::GetEditSel(int& start, int& end) const {
    if (!m_edit)
        return false;
    m_edit->GetSel(start, end);
    return true;
}

bool CComboBox::SetEditSel(int start, int end) {
    if (!m_edit)
        return false;
    m_edit->SetSel(start, end);
    return true;
}

void CComboBox::ShowDropDown(bool show) {
    if (!Box())
        return;
    // Both calls run the overrides of MessageComboBox, so CBN_DROPDOWN and CBN_CLOSEUP are sent
    // here just as for the user's action.
    if (show)
        Box()->showPopup();
    else
        Box()->hidePopup();
}

bool CComboBox::GetDroppedState() const {
    return Box() && Box()->view() && Box()->view()->isVisible();
}

int CComboBox::SetDroppedWidth(int width) {
    m_droppedWidth = width;
    if (Box() && Box()->view())
        Box()->view()->setMinimumWidth(width);
    return width;
}

int CComboBox::SetItemHeight(int index, int height) {
    if (index < 0) {
        m_fieldHeight = height;
    } else if (GetStyle() & CBS_OWNERDRAWVARIABLE) {
        if (!Box() || index >= Box()->count())
            return CB_ERR;
        Box()->setItemData(index, height, kHeightRole);
    } else {
        m_itemHeight = height;
    }
    if (GetWidget())
        GetWidget()->update();
    return 0;
}

int CComboBox::GetItemHeight(int index) const {
    if (index < 0)
        return m_fieldHeight;
    if ((GetStyle() & CBS_OWNERDRAWVARIABLE) && Box()) {
        if (index >= Box()->count())
            return CB_ERR;
        const QVariant h = Box()->itemData(index, kHeightRole);
        // An entry without a height of its own falls back to the shared height.
        if (h.isValid())
            return h.toInt();
    }
    return m_itemHeight;
}

int CComboBox::GetTextWidth(const std::string& text) const {
    if (!GetWidget())
        return 0;
    return QFontMetrics(GetWidget()->font()).horizontalAdvance(QString::fromStdString(text));
}

void CComboBox::DrawEntry(CDC* dc, int index, const CRect& rc, uint32_t state, uint32_t action) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = GetDlgCtrlID();
    dis.itemID = static_cast<uint32_t>(index);
    dis.itemAction = action;
    dis.itemState = state;
    // A negative index can only mean the field. The field may also show a real entry, and then the
    // caller passes the bit along with its index.
    if (index < 0 || (state & ODS_COMBOBOXEDIT))
        dis.itemState |= ODS_COMBOBOXEDIT;
    if (!IsWindowEnabled())
        dis.itemState |= ODS_DISABLED;
    dis.hwndItem = this;
    dis.hDC = dc;
    dis.rcItem = rc;
    // Without a selection itemID is -1 as an unsigned number and itemData is 0, so DrawItem must
    // check itemID before using it as an index.
    dis.itemData = index >= 0 ? GetItemData(index) : 0;
    DrawItem(&dis);
}

void CComboBox::OnKeyDown(uint32_t key, uint32_t /*repeat*/, uint32_t /*flags*/) {
    const int sel = GetCurSel();
    int next = sel;
    // Without a selection sel is -1, so Down picks entry 0 and Up does nothing. At either end of
    // the list next stays equal to sel and nothing is sent.
    if (key == VK_DOWN && sel + 1 < GetCount())
        next = sel + 1;
    else if (key == VK_UP && sel > 0)
        next = sel - 1;
    if (next != sel) {
        SetCurSel(next);
        // SetCurSel is silent, so a move by key has to be reported explicitly.
        Notify(CBN_SELCHANGE);
    }
}

} // namespace vexa::ui
