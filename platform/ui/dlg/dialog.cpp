/*
 * Turns a list of control descriptions into Qt widgets and runs the result as a modal, modeless or
 * child dialog. CreateDialogWindow makes the window, builds the controls and then calls
 * OnInitDialog, which loads the dialog's variables into the controls through DoDataExchange.
 * Button clicks, Enter and Escape are sent as WM_COMMAND; OnOK runs the same exchange in the
 * saving direction and ends the dialog only if no value was refused. The item functions find their
 * widgets in m_widgets by control id, so a replaced control must be entered there. EndDialog
 * stores the result, which the runner reads once the modal loop is over.
 */
#include "platform/ui/dlg/dialog.h"

#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/stock_services.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/key_tables.h"
#include "platform/ui/wnd/list_ctrl.h"
#include "platform/ui/wnd/progress_ctrl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>

#include <algorithm>
#include <charconv>
#include <limits>

namespace vexa::ui {

namespace {

// Offers the key presses of a stock control to the dialog and its hosts before the control sees them, as
// a dialog's message loop pre-translates what is typed into its controls.
class DialogKeyFilter : public QObject {
public:
    explicit DialogKeyFilter(CDialog* dlg) : m_dlg(dlg) {}
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::KeyPress)
            return false;
        // Keys without a virtual key code, and widgets without a control id, are left to Qt's
        // normal handling.
        const uint32_t vk = VirtualKeyFromQt(static_cast<QKeyEvent*>(ev)->key());
        const QVariant id = obj->property("vexaControlId");
        if (vk == 0 || !id.isValid())
            return false;
        // The source carries the control id and no window, so PreTranslateMessage looks the widget
        // up by that id.
        Message m(WM_KEYDOWN, vk, 1, MessageSource{id.toUInt(), nullptr});
        // True makes Qt drop the event, so the control never sees a key that the dialog took.
        return CWnd::PreTranslateChain(m_dlg, m);
    }

private:
    // Not owned. The filter itself is a child of the QDialog and goes with it.
    CDialog* m_dlg;
};

// A line edit's length limit counts UTF-16 units, so it can cut a character of two units in half: the half
// left after the cut goes, with the caret kept where it was.
void KeepCharactersWhole(QLineEdit* edit) {
    // The property marks an edit that already has the handler, so setting the limit again does not
    // connect a second one.
    if (edit->property("vexaWholeCharacters").toBool())
        return;
    edit->setProperty("vexaWholeCharacters", true);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        // A high surrogate needs a low one right after it, and a low one needs a high one right
        // before it; other units stand alone.
        const auto paired = [&text](int i) {
            if (text[i].isHighSurrogate())
                return i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (text[i].isLowSurrogate())
                return i > 0 && text[i - 1].isHighSurrogate();
            return true;
        };
        QString whole;
        // Each half dropped before the caret moves it back by one. With "ab" and a lone high
        // surrogate, the caret goes from 3 to 2 and the text becomes "ab".
        int caret = edit->cursorPosition();
        for (int i = 0; i < text.size(); ++i) {
            if (paired(i))
                whole += text[i];
            else if (i < caret)
                --caret;
        }
        // Equal length means nothing was dropped. This also ends the nested call that setText
        // below causes through textChanged.
        if (whole.size() == text.size())
            return;
        edit->setText(whole);
        // Set after the text, because setText moves the caret to the end.
        edit->setCursorPosition(caret);
    });
}

} // namespace

CDialog::CDialog(uint32_t templateId, CWnd* parent) : m_templateId(templateId), m_parentWnd(parent) {
    // The template's values are copied, so controls added later belong to this dialog alone. An id
    // without a template leaves the members at their defaults, and FitControls then sizes the
    // window.
    if (const DialogTemplate* tpl = Resources::Instance().FindDialog(templateId)) {
        m_caption = tpl->caption;
        m_hasCaption = tpl->hasCaption;
        m_size = tpl->size;
        m_controls = tpl->controls;
        m_sizeFromTemplate = true;
    }
}

void CDialog::FitControls() {
    if (m_controls.empty())
        return;
    // The margin the layout keeps at its top left is kept at its right and bottom too.
    int margin = std::numeric_limits<int>::max();
    // The window only grows. Controls that start at 10, 8 and reach 200, 90 give a margin of 8, if
    // kMinMargin is not larger, and so a window of at least 208 by 98.
    CSize need(0, 0);
    for (const DialogControl& c : m_controls) {
        margin = std::min({margin, c.rect.left, c.rect.top});
        need.cx = std::max(need.cx, c.rect.right);
        need.cy = std::max(need.cy, c.rect.bottom);
    }
    margin = std::max(margin, kMinMargin);
    QWidget* w = GetWidget();
    const QSize grown(std::max(w->width(), need.cx + margin), std::max(w->height(), need.cy + margin));
    if (grown != w->size())
        w->resize(grown);
}

CDialog::~CDialog() = default;

QWidget* CDialog::CreateWidget(QWidget* parent) {
    auto* dlg = new QDialog(parent);
    dlg->setWindowTitle(QString::fromStdString(m_caption));
    dlg->resize(m_size.cx, m_size.cy);
    // Replaces the window flags a QDialog gives itself, so that a child dialog sits inside its
    // host instead of opening as a window.
    if (m_child)
        dlg->setWindowFlags(Qt::Widget);
    else if (!m_hasCaption)
        dlg->setWindowFlag(Qt::FramelessWindowHint, true);
    // Made together with the window and before any control, since BuildControl installs it on the
    // widgets it makes.
    m_keyFilter = new DialogKeyFilter(this);
    m_keyFilter->setParent(dlg);
    return dlg;
}

bool CDialog::CreateDialogWindow() {
    // An existing window is kept as it is; its controls are not rebuilt and OnInitDialog does not
    // run again.
    if (IsWindow())
        return true;
    m_ended = false;
    // A dialog closed without EndDialog counts as cancelled, because this value is then still in
    // place.
    m_result = IDCANCEL;
    // The entries may point to widgets of an earlier window of this dialog, so they go before new
    // ones are built.
    m_widgets.clear();
    m_childWnds.clear();
    // Top-level window owned by the parent's window.
    if (!Create(m_parentWnd, CRect(0, 0, m_size.cx, m_size.cy), 0, m_child ? WS_CHILD : 0))
        return false;
    // The last button group belonged to the earlier window; the first radio button has to start a
    // new one.
    m_radioGroup = nullptr;
    m_lastWasRadio = false;
    for (const DialogControl& c : m_controls)
        BuildControl(c);
    if (!m_sizeFromTemplate)
        FitControls();
    // Placed by the window system when shown (over its owner), unless it moves itself from here on.
    if (!m_child)
        GetWidget()->setAttribute(Qt::WA_Moved, false);
    // The handler may end the dialog or destroy its window, so IsWindow is asked again before the
    // colour is fetched and for the result. Its own return value is not used.
    OnInitDialog();
    if (const CBrush* brush = IsWindow() ? OnCtlColor(nullptr, this, CTLCOLOR_DLG) : nullptr) {
        QPalette pal = GetWidget()->palette();
        const COLORREF c = brush->GetColor();
        pal.setColor(QPalette::Window, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
        GetWidget()->setPalette(pal);
        // A child widget does not fill its background by default, so the palette colour alone
        // would not show in a child dialog.
        GetWidget()->setAutoFillBackground(true);
    }
    return IsWindow();
}

void CDialog::AddControl(const DialogControl& c) {
    // Recorded even when the window is open, so that the control is there again if the window is
    // created anew.
    m_controls.push_back(c);
    if (IsWindow())
        BuildControl(c);
}

void CDialog::BuildControl(const DialogControl& c) {
    QWidget* parent = GetWidget();
    const QString text = QString::fromStdString(c.text);
    QWidget* w = nullptr;
    switch (c.kind) {
    case DialogControlKind::Static:
        w = new QLabel(text, parent);
        break;
    case DialogControlKind::Edit:
        if (c.multiline) {
            auto* e = new QPlainTextEdit(text, parent);
            w = e;
        } else {
            auto* e = new QLineEdit(text, parent);
            if (c.password)
                e->setEchoMode(QLineEdit::Password);
            w = e;
        }
        break;
    case DialogControlKind::Button:
    case DialogControlKind::DefButton: {
        auto* b = new QPushButton(text, parent);
        // Qt makes push buttons in a dialog auto-default, which would let the focused button take
        // over as the default one.
        b->setAutoDefault(false);
        b->setDefault(c.kind == DialogControlKind::DefButton);
        // The handler captures a copy of the id, because c may no longer exist when the click
        // arrives.
        const uint32_t id = c.id;
        QObject::connect(b, &QPushButton::clicked, parent, [this, id] { SendMessage(WM_COMMAND, id, 0); });
        w = b;
        break;
    }
    case DialogControlKind::CheckBox:
        w = new QCheckBox(text, parent);
        break;
    case DialogControlKind::Radio: {
        auto* r = new QRadioButton(text, parent);
        // Radio buttons that follow each other directly share one group. The order radio, radio,
        // static, radio makes two groups: the first two buttons, and the last one alone.
        if (!m_lastWasRadio || !m_radioGroup)
            m_radioGroup = new QButtonGroup(parent);
        m_radioGroup->addButton(r);
        w = r;
        break;
    }
    case DialogControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        if (const auto* items = Resources::Instance().FindDialogInit(m_templateId, c.id))
            for (const std::string& item : *items)
                combo->addItem(QString::fromStdString(item));
        w = combo;
        break;
    }
    case DialogControlKind::TimePicker: {
        auto* time = new QTimeEdit(parent);
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        time->setAlignment(Qt::AlignRight);
        w = time;
        break;
    }
    case DialogControlKind::ListView: {
        // A stand-in until a list control is attached to the id (DDX_Control).
        auto* list = new QListWidget(parent);
        w = list;
        break;
    }
    case DialogControlKind::ListBox:
        w = new QListWidget(parent);
        break;
    case DialogControlKind::Group:
        w = new QGroupBox(text, parent);
        break;
    case DialogControlKind::Progress: {
        auto bar = std::make_unique<CProgressCtrl>();
        // On failure the control is skipped before it reaches m_widgets, so its id then finds
        // nothing.
        if (!bar->Create(WS_VISIBLE, c.rect, this, c.id))
            return;
        w = bar->GetWidget();
        // The dialog owns the wrapper object; m_widgets holds only its widget.
        m_childWnds.push_back(std::move(bar));
        break;
    }
    case DialogControlKind::DigitsEdit: {
        auto* e = new QLineEdit(text, parent);
        // An empty box passes this validator too; it is the integer DDX_Text that refuses it on
        // save.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
        w = e;
        break;
    }
    }
    m_lastWasRadio = c.kind == DialogControlKind::Radio;
    // Only widgets without a CWnd of their own get the filter, and the id property tells it which
    // control a key came from.
    if (m_keyFilter && !CWnd::FromWidget(w)) {
        w->setProperty("vexaControlId", QVariant::fromValue<uint>(c.id));
        w->installEventFilter(m_keyFilter);
    }
    w->setGeometry(c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height());
    // Qt leaves a child hidden when it is added to a parent already shown, as AddControl does on
    // an open dialog.
    w->show();
    // With a repeated id the control built last is the one found by lookups.
    m_widgets[c.id] = w;
}

// Puts a window object in the place of a built control, with a style that follows the control's
// kind. The id must be known both as a widget and as a description, and the dialog's window must
// exist; otherwise it returns false and changes nothing.
bool CDialog::ReplaceDlgItem(uint32_t id, CWnd& wnd) {
    auto widget = m_widgets.find(id);
    const auto control = std::find_if(m_controls.begin(), m_controls.end(),
                                      [id](const DialogControl& c) { return c.id == id; });
    if (!IsWindow() || widget == m_widgets.end() || control == m_controls.end())
        return false;
    uint32_t style = 0;
    switch (control->kind) {
    case DialogControlKind::Button:
        style = BS_PUSHBUTTON;
        break;
    case DialogControlKind::DefButton:
        style = BS_DEFPUSHBUTTON;
        break;
    case DialogControlKind::CheckBox:
        style = BS_AUTOCHECKBOX;
        break;
    case DialogControlKind::Radio: {
        style = BS_AUTORADIOBUTTON;
        // The first of a run of radio buttons carries WS_GROUP, matching the way BuildControl
        // starts a group.
        const bool first =
            control == m_controls.begin() || std::prev(control)->kind != DialogControlKind::Radio;
        if (first)
            style |= WS_GROUP;
        break;
    }
    case DialogControlKind::Edit:
    case DialogControlKind::DigitsEdit:
        style = WS_BORDER | (control->multiline ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL);
        break;
    case DialogControlKind::ListView:
        style = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER;
        break;
    // List boxes: a list control class (a check list) takes the place of the plain list.
    case DialogControlKind::ListBox:
        style = WS_BORDER | WS_VSCROLL;
        break;
    // A static marks the room of a custom control: only a window made for that takes it.
    case DialogControlKind::Static:
        if (!dynamic_cast<IDlgPlaceholderUser*>(&wnd))
            return false;
        break;
    default:
        return false;
    }
    QWidget* old = widget->second;
    // The old widget and its entry are touched only after the new window exists, so a failed
    // creation leaves the control working.
    if (!wnd.Create(this, control->rect, id, WS_CHILD | WS_VISIBLE | style))
        return false;
    // A placeholder's text only named the room.
    if (auto* edit = dynamic_cast<CEdit*>(&wnd))
        edit->SetWindowText(control->text);
    else if (control->kind != DialogControlKind::Static)
        wnd.SetWindowText(control->text);
    // The new control takes the old one's place in the tab order and among the children.
    wnd.GetWidget()->stackUnder(old);
    // The new widget is linked in right after the old one, which is why the old one must still
    // exist here.
    QWidget::setTabOrder(old, wnd.GetWidget());
    old->hide();
    // Deletion waits for the event loop, in case the old widget is still handling an event.
    old->deleteLater();
    widget->second = wnd.GetWidget();
    return true;
}

QWidget* CDialog::GetControl(uint32_t id) const {
    auto it = m_widgets.find(id);
    return it == m_widgets.end() ? nullptr : it->second;
}

void CDialog::SetDlgItemText(uint32_t id, const std::string& text) {
    QWidget* w = GetControl(id);
    // An attached edit is written through its window text, which it may answer itself.
    if (auto* edit = dynamic_cast<CEdit*>(CWnd::FromWidget(w))) {
        edit->SetWindowText(text);
        return;
    }
    const QString t = QString::fromStdString(text);
    // The widget's type decides where the text goes. Controls that match none of these types, such
    // as lists and time pickers, stay unchanged.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(t);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(t);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(t);
}

std::string CDialog::GetDlgItemText(uint32_t id) const {
    QWidget* w = GetControl(id);
    if (auto* edit = dynamic_cast<CEdit*>(CWnd::FromWidget(w)))
        return edit->GetWindowText();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text().toStdString();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText().toStdString();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text().toStdString();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText().toStdString();
    return {};
}

void CDialog::CheckDlgButton(uint32_t id, int check) {
    if (auto* b = qobject_cast<QAbstractButton*>(GetControl(id))) {
        // setChecked has no effect on a button that is not checkable, so push buttons are made
        // checkable first. Unchecking the selected radio button of an exclusive group is still
        // ignored, which DDX_Radio works around.
        b->setCheckable(true);
        b->setChecked(check != 0);
    }
}

int CDialog::IsDlgButtonChecked(uint32_t id) const {
    auto* b = qobject_cast<QAbstractButton*>(GetControl(id));
    return b && b->isChecked() ? 1 : 0;
}

// Follows the order of the descriptions, not the id numbers, and stops at the first control that
// is not a radio button. An id from the middle of a run gives only the rest of it; an unknown id
// or another kind of control gives an empty list.
std::vector<uint32_t> CDialog::GetRadioGroup(uint32_t firstId) const {
    std::vector<uint32_t> ids;
    auto it = std::find_if(m_controls.begin(), m_controls.end(),
                           [firstId](const DialogControl& c) { return c.id == firstId; });
    for (; it != m_controls.end() && it->kind == DialogControlKind::Radio; ++it)
        ids.push_back(it->id);
    return ids;
}

void CDialog::SelectAllText(uint32_t id) {
    if (auto* e = qobject_cast<QLineEdit*>(GetControl(id)))
        e->selectAll();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(GetControl(id)))
        p->selectAll();
    GotoDlgCtrl(id);
}

void CDialog::GotoDlgCtrl(uint32_t id) {
    if (QWidget* w = GetControl(id))
        w->setFocus(Qt::OtherFocusReason);
}

void CDialog::LimitText(uint32_t id, int max) {
    if (auto* edit = dynamic_cast<CEdit*>(CWnd::FromWidget(GetControl(id))))
        edit->SetLimitText(max);
    else if (auto* e = qobject_cast<QLineEdit*>(GetControl(id))) {
        e->setMaxLength(max);
        // Qt's limit counts UTF-16 units and may split a character, so the handler that removes
        // halves goes with it.
        KeepCharactersWhole(e);
    }
}

void CDialog::PressButton(uint32_t id) {
    // click() takes the same path as the mouse, through the clicked signal to WM_COMMAND, and does
    // nothing on a disabled button. An id without a button is sent as a command directly.
    if (auto* b = qobject_cast<QAbstractButton*>(GetControl(id)))
        b->click();
    else
        SendMessage(WM_COMMAND, id, 0);
}

// False loads the variables into the controls, true saves the controls into the variables. After a
// refused value the control at fault gets the focus with its text selected, ready to be typed
// over. Variables saved before the refusal keep their new values.
bool CDialog::UpdateData(bool save) {
    CDataExchange dx(*this, save);
    DoDataExchange(dx);
    if (dx.Failed()) {
        if (dx.FailedControl())
            SelectAllText(dx.FailedControl());
        return false;
    }
    return true;
}

bool CDialog::OnInitDialog() {
    // An override has to call this, or run UpdateData(false) itself, for the controls to show the
    // variables.
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

bool CDialog::OnCommand(uint32_t id) {
    // Registered handlers come first, so a dialog can take IDOK or IDCANCEL over from OnOK and
    // OnCancel.
    if (CCmdTarget::OnCmdMsg(id))
        return true;
    if (id == static_cast<uint32_t>(IDOK)) {
        OnOK();
        return true;
    }
    if (id == static_cast<uint32_t>(IDCANCEL)) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::EndDialog(int result) {
    // Both members are set before the window reacts, since done() ends the modal loop and the
    // runner reads the result right after it.
    m_ended = true;
    m_result = result;
    if (auto* dlg = qobject_cast<QDialog*>(GetWidget())) {
        // A modeless or child dialog is only hidden; its window and controls stay until they are
        // destroyed elsewhere.
        if (m_modeless)
            dlg->hide();
        else
            dlg->done(result);
    }
}

int CDialog::DoModal() {
    m_modeless = false;
    const int result = UiServices::Dialogs().Run(*this);
    // The controls are gone when DoModal returns, so callers read the variables that the exchange
    // filled.
    DestroyWindow();
    return result;
}

bool CDialog::CreateModeless(CWnd* parent) {
    if (parent)
        m_parentWnd = parent;
    // Set before the window is made, because OnInitDialog may already call EndDialog, which
    // depends on it.
    m_modeless = true;
    if (!CreateDialogWindow())
        return false;
    ShowWindow(SW_SHOW);
    return true;
}

int StockDialogRunner::Run(CDialog& dlg) {
    if (!dlg.CreateDialogWindow())
        return -1;
    // Without this test exec() would show the dialog and wait for it to be ended a second time.
    if (dlg.IsEnded()) // ended during its initialisation
        return dlg.GetResult();
    auto* q = qobject_cast<QDialog*>(dlg.GetWidget());
    if (!q)
        return -1;
    q->exec();
    // Read from the dialog rather than from exec(), so closing the window by other means yields
    // the IDCANCEL set at creation.
    return dlg.GetResult();
}

void DDX_Text(CDataExchange& dx, uint32_t id, std::string& value) {
    // Remembered for the DDV_ check that follows, which reports its failure on this control. A
    // check therefore has to come directly after the exchange of its value.
    dx.m_idLast = id;
    if (dx.m_bSaveAndValidate)
        value = dx.m_pDlgWnd->GetDlgItemText(id);
    else
        dx.m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange& dx, uint32_t id, int& value) {
    dx.m_idLast = id;
    if (!dx.m_bSaveAndValidate) {
        dx.m_pDlgWnd->SetDlgItemText(id, std::to_string(value));
        return;
    }
    std::string text = dx.m_pDlgWnd->GetDlgItemText(id);
    const size_t b = text.find_first_not_of(" \t");
    const size_t e = text.find_last_not_of(" \t");
    // Outer blanks and tabs are cut: in " 42 " the first other character is at 1 and the last at
    // 2, so substr(1, 2) gives "42".
    text = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be one number that fits an int. "12a" stops before the "a" and is
    // refused, as are an empty box, "+5" and a number too large; value then keeps its old content.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
        MessageBox("Please enter an integer.", {}, MB_OK | MB_ICONEXCLAMATION, dx.m_pDlgWnd);
        dx.Fail(id);
        return;
    }
    value = v;
}

void DDX_Check(CDataExchange& dx, uint32_t id, int& value) {
    dx.m_idLast = id;
    if (dx.m_bSaveAndValidate)
        value = dx.m_pDlgWnd->IsDlgButtonChecked(id);
    else
        dx.m_pDlgWnd->CheckDlgButton(id, value);
}

void DDX_Radio(CDataExchange& dx, uint32_t firstId, int& value) {
    dx.m_idLast = firstId;
    const std::vector<uint32_t> group = dx.m_pDlgWnd->GetRadioGroup(firstId);
    if (dx.m_bSaveAndValidate) {
        // The value is a position within the group, not an id: with the second of three buttons
        // checked it becomes 1, and with none checked it stays -1.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (dx.m_pDlgWnd->IsDlgButtonChecked(group[i]))
                value = static_cast<int>(i);
        return;
    }
    if (value < 0) {
        // An exclusive group cannot be unchecked one button at a time.
        if (auto* b = qobject_cast<QAbstractButton*>(dx.m_pDlgWnd->GetControl(firstId)))
            if (QButtonGroup* g = b->group()) {
                // With exclusivity lifted each button can be cleared, and the group is made
                // exclusive again before the user can reach it.
                g->setExclusive(false);
                for (QAbstractButton* other : g->buttons())
                    other->setChecked(false);
                g->setExclusive(true);
            }
        return;
    }
    // A position past the end of the group leaves the buttons as they are.
    if (static_cast<size_t>(value) < group.size())
        dx.m_pDlgWnd->CheckDlgButton(group[static_cast<size_t>(value)], 1);
}

void DDV_MaxChars(CDataExchange& dx, const std::string& value, int max) {
    // When loading, the limit goes to the control, so that typing stops there; when saving, the
    // length itself is checked.
    if (!dx.m_bSaveAndValidate) {
        dx.m_pDlgWnd->LimitText(dx.m_idLast, max);
        return;
    }
    // Characters as the box counts them, not the bytes of their UTF-8 form.
    if (QString::fromStdString(value).size() > max) {
        MessageBox("Enter no more than " + std::to_string(max) + " characters.", {},
                   MB_OK | MB_ICONEXCLAMATION, dx.m_pDlgWnd);
        dx.Fail(dx.m_idLast);
    }
}

} // namespace vexa::ui

namespace vexa::ui {

// ---- child dialogs, keys, combo boxes, time pickers, enabling ----

bool CDialog::CreateChild(CWnd* host, CPoint at) {
    if (!host || IsWindow())
        return false;
    m_parentWnd = host;
    // Both flags are needed before the window is created: one picks the window flags and style,
    // the other makes EndDialog hide the dialog.
    m_child = true;
    m_modeless = true;
    if (!CreateDialogWindow())
        return false;
    // CreateDialogWindow places the window at 0, 0, so the position within the host is set
    // afterwards.
    GetWidget()->move(at.x, at.y);
    ShowWindow(SW_SHOW);
    return true;
}

// Turns Enter and Escape into IDOK and IDCANCEL before a control handles them. True means the key
// is used up; false lets it go on to the control.
bool CDialog::PreTranslateMessage(Message& msg) {
    const bool keyDown = msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE);
    const bool keyChar = msg.message == WM_CHAR && (msg.wParam == '\r' || msg.wParam == 0x1B);
    if (!keyDown && !keyChar)
        return false;
    const MessageSource* source = msg.Payload<MessageSource>();
    // A control that takes every key (an editor inside a grid, say) ends its own input.
    if (source && source->wnd && (source->wnd->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS))
        return false;
    const bool enter = msg.wParam == VK_RETURN || msg.wParam == '\r';
    if (enter && source && source->controlId != 0) {
        QWidget* control = source->wnd ? source->wnd->GetWidget() : GetControl(source->controlId);
        const auto* edit = dynamic_cast<const CEdit*>(source->wnd);
        // Enter starts a new line in a multi-line edit, whether stock or attached.
        if (qobject_cast<QPlainTextEdit*>(control) || (edit && (edit->GetStyle() & ES_MULTILINE)))
            return false;
        // Enter on a focused push button presses that button rather than sending IDOK. The
        // comparison makes sure the control is this dialog's own and not one elsewhere with the
        // same id.
        if (keyDown && qobject_cast<QPushButton*>(control) && GetControl(source->controlId) == control) {
            PressButton(source->controlId);
            return true;
        }
    }
    // The character of a key the dialog took goes nowhere.
    if (keyChar)
        return true;
    SendMessage(WM_COMMAND, enter ? IDOK : IDCANCEL);
    return true;
}

LRESULT CDialog::DefWindowProc(Message& msg) {
    // The message carries the drawing context in wParam and the edit's handle in lParam; the brush
    // goes back as the result.
    if (msg.message == WM_CTLCOLOREDIT)
        return reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<CDC*>(msg.wParam),
                                                    FromHandle(static_cast<WndHandle>(msg.lParam)),
                                                    CTLCOLOR_EDIT));
    return CWnd::DefWindowProc(msg);
}

int CDialog::GetComboCount(uint32_t id) const {
    auto* combo = qobject_cast<QComboBox*>(GetControl(id));
    return combo ? combo->count() : 0;
}

int CDialog::GetComboCurSel(uint32_t id) const {
    auto* combo = qobject_cast<QComboBox*>(GetControl(id));
    return combo ? combo->currentIndex() : -1;
}

void CDialog::SetComboCurSel(uint32_t id, int index) {
    if (auto* combo = qobject_cast<QComboBox*>(GetControl(id)))
        combo->setCurrentIndex(index < 0 || index >= combo->count() ? -1 : index);
}

std::string CDialog::GetComboText(uint32_t id, int index) const {
    auto* combo = qobject_cast<QComboBox*>(GetControl(id));
    return combo && index >= 0 && index < combo->count() ? combo->itemText(index).toStdString() : "";
}

int CDialog::GetTimeOfDay(uint32_t id) const {
    auto* time = qobject_cast<QTimeEdit*>(GetControl(id));
    // Whole seconds since midnight: 01:02:03 gives 3723. A control that is not a time picker gives
    // -1.
    return time ? time->time().msecsSinceStartOfDay() / 1000 : -1;
}

void CDialog::SetTimeOfDay(uint32_t id, int seconds) {
    // addSecs wraps around midnight, so 86460 shows as 00:01:00.
    if (auto* time = qobject_cast<QTimeEdit*>(GetControl(id)))
        time->setTime(QTime(0, 0).addSecs(seconds));
}

void CDialog::EnableDlgItem(uint32_t id, bool enable) {
    QWidget* w = GetControl(id);
    // A control with a CWnd is switched through that object, a stock widget directly.
    if (CWnd* wnd = CWnd::FromWidget(w))
        wnd->EnableWindow(enable);
    else if (w)
        w->setEnabled(enable);
}

bool CDialog::IsDlgItemEnabled(uint32_t id) const {
    const QWidget* w = GetControl(id);
    // Qt also reports a widget as disabled while a parent of it is disabled.
    return w && w->isEnabled();
}

void DDX_Control(CDataExchange& dx, uint32_t id, CWnd& wnd) {
    dx.m_idLast = id;
    // Attaches on the first exchange in either direction; later exchanges find the window in place
    // and do nothing.
    if (!wnd.IsWindow())
        wnd.SubclassDlgItem(id, dx.m_pDlgWnd);
}

void DDX_CBIndex(CDataExchange& dx, uint32_t id, int& index) {
    dx.m_idLast = id;
    // No selection is saved as -1, and loading -1 clears the selection again.
    if (dx.m_bSaveAndValidate)
        index = dx.m_pDlgWnd->GetComboCurSel(id);
    else
        dx.m_pDlgWnd->SetComboCurSel(id, index);
}

void DDX_TimeOfDay(CDataExchange& dx, uint32_t id, int& seconds) {
    dx.m_idLast = id;
    if (dx.m_bSaveAndValidate)
        seconds = dx.m_pDlgWnd->GetTimeOfDay(id);
    else
        dx.m_pDlgWnd->SetTimeOfDay(id, seconds);
}

void DDV_MinMaxInt(CDataExchange& dx, int value, int min, int max) {
    // Checked only when saving, and both bounds are allowed: with 1 to 10, 10 passes and 11 is
    // refused.
    if (!dx.m_bSaveAndValidate || (value >= min && value <= max))
        return;
    std::string text = "Please enter an integer between ";
    text += std::to_string(min);
    text += " and ";
    text += std::to_string(max);
    text += ".";
    MessageBox(text, {}, MB_OK | MB_ICONEXCLAMATION, dx.m_pDlgWnd);
    dx.Fail(dx.m_idLast);
}

} // namespace vexa::ui
