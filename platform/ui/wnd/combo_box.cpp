#include "platform/ui/wnd/combo_box.h"

#include "platform/ui/wnd/messages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>

#include <functional>

namespace vexa::ui {

namespace {

// The list drops down only when asked through the control, so the control hears of it first.
class MessageComboBox : public QComboBox {
public:
    explicit MessageComboBox(QWidget* parent) : QComboBox(parent) {}
    std::function<void()> aboutToDrop;

    void showPopup() override {
        if (aboutToDrop)
            aboutToDrop();
        QComboBox::showPopup();
    }
};

} // namespace

CComboBox::~CComboBox() {
    ReleaseWindow();
}

bool CComboBox::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

QWidget* CComboBox::CreateWidget(QWidget* parent) {
    auto* box = new MessageComboBox(parent);
    box->aboutToDrop = [this] { OnDropDown(); };
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

QComboBox* CComboBox::Box() const {
    return qobject_cast<QComboBox*>(GetWidget());
}

int CComboBox::AddString(const std::string& text) {
    if (!Box())
        return CB_ERR;
    Box()->addItem(QString::fromStdString(text));
    return Box()->count() - 1;
}

int CComboBox::GetCount() const {
    return Box() ? Box()->count() : 0;
}

int CComboBox::GetCurSel() const {
    return Box() ? Box()->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    if (!Box())
        return CB_ERR;
    if (index < 0 || index >= Box()->count()) {
        Box()->setCurrentIndex(-1);
        return CB_ERR;
    }
    Box()->setCurrentIndex(index);
    return index;
}

std::string CComboBox::GetLBText(int index) const {
    if (!Box() || index < 0 || index >= Box()->count())
        return {};
    return Box()->itemText(index).toStdString();
}

int CComboBox::FindString(int start, const std::string& prefix) const {
    const QString want = QString::fromStdString(prefix);
    for (int i = start + 1; i < GetCount(); ++i)
        if (Box()->itemText(i).startsWith(want, Qt::CaseInsensitive))
            return i;
    return CB_ERR;
}

std::string CComboBox::GetWindowText() const {
    const int sel = GetCurSel();
    return sel >= 0 ? GetLBText(sel) : m_text;
}

void CComboBox::SetWindowText(const std::string& text) {
    m_text = text;
}

void CComboBox::ShowDropDown(bool show) {
    if (!Box())
        return;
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
    if (index < 0)
        m_fieldHeight = height;
    else
        m_itemHeight = height;
    return 0;
}

int CComboBox::GetItemHeight(int index) const {
    return index < 0 ? m_fieldHeight : m_itemHeight;
}

int CComboBox::GetTextWidth(const std::string& text) const {
    if (!GetWidget())
        return 0;
    return QFontMetrics(GetWidget()->font()).horizontalAdvance(QString::fromStdString(text));
}

void CComboBox::OnKeyDown(uint32_t key, uint32_t /*repeat*/, uint32_t /*flags*/) {
    const int sel = GetCurSel();
    if (key == VK_DOWN && sel + 1 < GetCount())
        SetCurSel(sel + 1);
    else if (key == VK_UP && sel > 0)
        SetCurSel(sel - 1);
}

} // namespace vexa::ui
