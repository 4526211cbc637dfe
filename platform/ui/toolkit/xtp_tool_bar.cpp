#include "platform/ui/toolkit/xtp_tool_bar.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/toolkit/xtp_paint_manager.h"
#include "platform/ui/wnd/cmd_target.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCompleter>
#include <QMenu>
#include <QPaintEvent>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
#include <cctype>

namespace vexa::ui {

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The bar's background comes from its paint manager.
class PaintedToolBar : public QToolBar {
public:
    PaintedToolBar(CXTPToolBar& owner, QWidget* parent) : QToolBar(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent* ev) override {
        if (CXTPPaintManager* manager = m_owner.GetPaintManager()) {
            CDC dc(this);
            manager->FillCommandBarEntry(&dc, &m_owner);
        }
        QToolBar::paintEvent(ev);
    }

private:
    CXTPToolBar& m_owner;
};

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// ---- controls ----

int CXTPControlComboBox::AddString(const std::string& text, const std::string& data) {
    m_entries.push_back({text, data});
    return GetCount() - 1;
}

int CXTPControlComboBox::InsertString(int index, const std::string& text, const std::string& data) {
    index = std::clamp(index, 0, GetCount());
    m_entries.insert(m_entries.begin() + index, Entry{text, data});
    if (m_curSel >= index)
        ++m_curSel;
    return index;
}

std::string CXTPControlComboBox::GetLBText(int index) const {
    const Entry* entry = GetEntry(index);
    return entry ? entry->text : std::string();
}

const CXTPControlComboBox::Entry* CXTPControlComboBox::GetEntry(int index) const {
    return index >= 0 && index < GetCount() ? &m_entries[static_cast<size_t>(index)] : nullptr;
}

int CXTPControlComboBox::FindStringExact(const std::string& text) const {
    const std::string wanted = Lower(text);
    for (int i = 0; i < GetCount(); ++i)
        if (Lower(m_entries[static_cast<size_t>(i)].text) == wanted)
            return i;
    return -1;
}

void CXTPControlComboBox::SetCurSel(int index) {
    m_curSel = GetEntry(index) ? index : -1;
    if (m_curSel >= 0)
        m_editText = GetListBoxText(m_curSel);
}

CXTPControlPopupColor::CXTPControlPopupColor(uint32_t id, uint32_t selectorId)
    : CXTPControl(XTPControlType::PopupColor, id), m_selector(selectorId) {}

// ---- the bar ----

CXTPToolBar::CXTPToolBar() = default;

CXTPToolBar::~CXTPToolBar() {
    ReleaseWindow();
}

bool CXTPToolBar::CreateToolBar(uint32_t style, CWnd* parent, uint32_t id) {
    return Create(parent, CRect(0, 0, 400, 28), id, style | WS_CHILD);
}

QWidget* CXTPToolBar::CreateWidget(QWidget* parent) {
    m_bar = new PaintedToolBar(*this, parent);
    QObject::connect(m_bar, &QObject::destroyed, m_bar, [this] { m_bar = nullptr; });
    BuildWidgets();
    return m_bar;
}

void CXTPToolBar::AddControl(std::unique_ptr<CXTPControl> control) {
    m_controls.push_back(std::move(control));
    BuildWidgets();
}

CXTPControl* CXTPToolBar::FindControl(uint32_t id) const {
    for (const auto& control : m_controls)
        if (control->GetID() == id)
            return control.get();
    return nullptr;
}

void CXTPToolBar::SetPaintManager(std::unique_ptr<CXTPPaintManager> manager) {
    m_paintManager = std::move(manager);
    if (m_bar)
        m_bar->update();
}

void CXTPToolBar::Execute(CXTPControl& control) {
    const bool notifies =
        control.GetType() == XTPControlType::ComboBox || control.GetType() == XTPControlType::ColorSelector;
    if (!control.GetEnabled())
        return;
    if (notifies && m_execute && m_execute(XTP_TBN_EXECUTE, control))
        return;
    if (m_owner)
        m_owner->OnCmdMsg(control.GetID());
    RefreshWidgets();
}

void CXTPToolBar::UpdateControls() {
    if (!m_owner)
        return;
    for (const auto& control : m_controls) {
        CCmdUI ui(control->GetID());
        if (!m_owner->OnUpdateCmdMsg(ui))
            continue;
        control->SetEnabled(ui.IsEnabled());
        control->SetChecked(ui.IsChecked());
        if (ui.HasText()) {
            if (auto* box = dynamic_cast<CXTPControlComboBox*>(control.get()))
                box->SetEditText(ui.GetText());
            else
                control->SetCaption(ui.GetText());
        }
    }
    RefreshWidgets();
}

void CXTPToolBar::BuildWidgets() {
    if (!m_bar)
        return;
    m_bar->clear();
    m_bar->setIconSize(QSize(m_iconSize.cx, m_iconSize.cy));
    for (const auto& owned : m_controls) {
        CXTPControl* control = owned.get();
        const QString tip = QString::fromStdString(control->GetTooltip());
        switch (control->GetType()) {
        case XTPControlType::ComboBox: {
            auto* model = static_cast<CXTPControlComboBox*>(control);
            auto* box = new QComboBox(m_bar);
            box->setEditable(true);
            for (int i = 0; i < model->GetCount(); ++i)
                box->addItem(QString::fromStdString(model->GetLBText(i)));
            if (box->completer())
                box->completer()->setCompletionMode(QCompleter::InlineCompletion);
            if (model->GetWidth() > 0)
                box->setFixedWidth(model->GetWidth());
            box->setToolTip(tip);
            QObject::connect(box, &QComboBox::textActivated, box, [this, model](const QString& text) {
                model->SetEditText(text.toStdString());
                model->SetCurSel(model->FindStringExact(text.toStdString()));
                Execute(*model);
            });
            QAction* action = m_bar->addWidget(box);
            action->setData(QVariant::fromValue<uint>(control->GetID()));
            break;
        }
        case XTPControlType::PopupColor: {
            auto* model = static_cast<CXTPControlPopupColor*>(control);
            auto* button = new QToolButton(m_bar);
            button->setIcon(control->GetIcon());
            button->setToolTip(tip);
            button->setPopupMode(QToolButton::MenuButtonPopup);
            auto* menu = new QMenu(button);
            QAction* pick = menu->addAction(QStringLiteral("More Colors..."));
            QObject::connect(pick, &QAction::triggered, button, [this, model] {
                const QColor chosen = QColorDialog::getColor(ToQColor(model->GetColor()), m_bar);
                if (!chosen.isValid())
                    return;
                model->GetSelector().SetColor(RGB(chosen.red(), chosen.green(), chosen.blue()));
                Execute(model->GetSelector());
            });
            button->setMenu(menu);
            QObject::connect(button, &QToolButton::clicked, button, [this, model] { Execute(*model); });
            QAction* action = m_bar->addWidget(button);
            action->setData(QVariant::fromValue<uint>(control->GetID()));
            break;
        }
        case XTPControlType::Popup: {
            auto* model = static_cast<CXTPControlPopup*>(control);
            auto* button = new QToolButton(m_bar);
            button->setIcon(control->GetIcon());
            button->setToolTip(tip);
            button->setPopupMode(QToolButton::InstantPopup);
            auto* menu = new QMenu(button);
            model->GetMenu().FillQMenu(*menu);
            QObject::connect(menu, &QMenu::triggered, button, [this](QAction* a) {
                if (m_owner)
                    m_owner->OnCmdMsg(a->data().toUInt());
            });
            button->setMenu(menu);
            QAction* action = m_bar->addWidget(button);
            action->setData(QVariant::fromValue<uint>(control->GetID()));
            break;
        }
        default: {
            QAction* action =
                m_bar->addAction(control->GetIcon(), QString::fromStdString(control->GetCaption()));
            action->setToolTip(tip);
            action->setData(QVariant::fromValue<uint>(control->GetID()));
            QObject::connect(action, &QAction::triggered, m_bar, [this, control] { Execute(*control); });
            break;
        }
        }
    }
    RefreshWidgets();
}

void CXTPToolBar::RefreshWidgets() {
    if (!m_bar)
        return;
    const QList<QAction*> actions = m_bar->actions();
    for (int i = 0; i < actions.size() && i < static_cast<int>(m_controls.size()); ++i) {
        const CXTPControl& control = *m_controls[static_cast<size_t>(i)];
        QAction* action = actions[i];
        action->setEnabled(control.GetEnabled());
        if (control.GetType() == XTPControlType::Button) {
            action->setCheckable(control.GetChecked());
            action->setChecked(control.GetChecked());
        }
        if (auto* widgetAction = qobject_cast<QWidgetAction*>(action))
            if (auto* box = qobject_cast<QComboBox*>(widgetAction->defaultWidget()))
                if (!box->hasFocus())
                    box->setEditText(QString::fromStdString(
                        static_cast<const CXTPControlComboBox&>(control).GetEditText()));
    }
}

} // namespace vexa::ui
