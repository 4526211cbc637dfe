/*
 * Shows a list of control models as Qt widgets on a tool bar and carries user actions back as
 * commands. BuildWidgets discards the widgets and makes new ones from the models through
 * MakeWidget, tagging each action with its control's id; RefreshWidgets later finds the model by
 * that id and copies its state to the widget. A choice in a combo box or palette updates the model
 * first and then, like a button click, goes through Execute to the owner. UpdateControls runs the
 * other way, from the owner's answers into the models. Widgets refer to their models directly, so
 * a model has to outlive its widget.
 */
#include "platform/ui/toolkit/xtp_tool_bar.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/toolkit/xtp_color_palette.h"
#include "platform/ui/toolkit/xtp_command_bars.h"
#include "platform/ui/toolkit/xtp_control_button.h"
#include "platform/ui/toolkit/xtp_control_combo_box_edit_ctrl.h"
#include "platform/ui/toolkit/xtp_control_font_combo_box.h"
#include "platform/ui/toolkit/xtp_paint_manager.h"
#include "platform/ui/wnd/check_list_box.h"
#include "platform/ui/wnd/cmd_target.h"
#include "platform/ui/wnd/owner_draw.h"

#include <QComboBox>
#include <QCompleter>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QWidgetAction>

#include <algorithm>
#include <cctype>

namespace vexa::ui {

namespace {

std::string Lower(std::string text) {
    // Bytes above 127 can be negative as plain char, and tolower is defined only for unsigned char
    // values and EOF, hence the cast.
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
        // The inner block ends the DC before QToolBar paints the same widget, since Qt allows one
        // active painter on it at a time.
        if (CXTPPaintManager* manager = m_owner.GetPaintManager()) {
            CDC dc(this);
            manager->FillCommandBarEntry(&dc, &m_owner);
        }
        QToolBar::paintEvent(ev);
    }

private:
    CXTPToolBar& m_owner;
};

constexpr int kArrowWidth = 11;

// A button, pop-up or colour pop-up drawn by the bar's paint manager: its rectangle by state, its icon (or
// caption) and, for pop-ups, an arrow. A colour pop-up shows its colour under the icon and opens its
// palette from the arrow part; a plain pop-up opens from anywhere.
class BarButton : public QWidget {
public:
    enum class Kind { Button, Popup, Split };

    BarButton(CXTPToolBar& bar, CXTPControl& control, Kind kind, QWidget* parent)
        : QWidget(parent), m_bar(bar), m_control(control), m_kind(kind) {
        // Mouse tracking delivers moves while no button is held, which mouseMoveEvent needs to
        // keep the hot state right.
        setAttribute(Qt::WA_Hover);
        setMouseTracking(true);
        setToolTip(QString::fromStdString(control.GetTooltip()));
    }
    std::function<void()> onClick;
    std::function<void()> onDrop;
    // While its menu or palette is open.
    void SetPopuped(bool on) {
        m_popuped = on;
        update();
    }

    QSize sizeHint() const override {
        // An icon-only button is 23 wide and a pop-up of that sort 23 + 11 = 34; a caption 40 wide
        // gives 40 + 14 = 54 before the arrow is added.
        int width = 23;
        if (!m_control.IsIconOnly() && !m_control.GetCaption().empty())
            width = fontMetrics().horizontalAdvance(QString::fromStdString(m_control.GetCaption())) + 14;
        if (m_kind != Kind::Button)
            width += kArrowWidth;
        return QSize(width, 22);
    }

protected:
    // On a split button 34 wide the arrow part starts at x = 23. The other kinds answer false, as
    // a plain pop-up opens from its whole face.
    bool InArrow(const QPoint& pt) const { return m_kind == Kind::Split && pt.x() >= width() - kArrowWidth; }

    void enterEvent(QEnterEvent*) override {
        m_hot = true;
        update();
    }
    void leaveEvent(QEvent*) override {
        m_hot = false;
        update();
    }
    // While a button is held, Qt keeps sending moves to this widget even from outside it, so the
    // hot state is worked out from the position. A repaint is asked for only when that state
    // changes.
    void mouseMoveEvent(QMouseEvent* ev) override {
        const bool inside = rect().contains(ev->position().toPoint());
        if (inside != m_hot) {
            m_hot = inside;
            update();
        }
    }
    void mousePressEvent(QMouseEvent* ev) override {
        if (ev->button() != Qt::LeftButton || !m_control.GetEnabled())
            return;
        // Opening happens on the press and leaves m_down unset, so the release that follows runs
        // no click.
        if (m_kind == Kind::Popup || InArrow(ev->position().toPoint())) {
            if (onDrop)
                onDrop();
            return;
        }
        m_down = true;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* ev) override {
        if (ev->button() != Qt::LeftButton || !m_down)
            return;
        // Cleared before the click runs, so a repaint during the command shows the button raised.
        // A release outside the rectangle cancels the click.
        m_down = false;
        update();
        if (rect().contains(ev->position().toPoint()) && onClick)
            onClick();
    }
    void paintEvent(QPaintEvent*) override {
        CDC dc(this);
        const CRect whole(0, 0, width(), height());
        XTPControlState state;
        state.selected = m_hot ? 1 : 0;
        state.pressed = m_down ? 1 : 0;
        state.enabled = m_control.GetEnabled();
        state.checked = m_control.GetChecked() ? 1 : 0;
        state.popuped = m_popuped;
        CXTPPaintManager* manager = m_bar.GetDrawingPaintManager();
        manager->DrawRectangle(&dc, whole, state);
        // Icon, caption and colour strip are centred in the face, which leaves out the arrow part:
        // a split button 34 wide has a face of 23, so its 16 pixel icon starts at x = (23 - 16) /
        // 2 = 3.
        CRect face = whole;
        if (m_kind != Kind::Button)
            face.right -= kArrowWidth;
        if (m_kind == Kind::Split && (m_hot || m_popuped))
            CXTPPaintManager::Line(&dc, face.right, 2, face.right, whole.bottom - 2, COLOR_BTNSHADOW);
        const QIcon& icon = m_control.GetIcon();
        if (!icon.isNull() && (m_control.IsIconOnly() || m_control.GetCaption().empty())) {
            const QImage image =
                icon.pixmap(16, 16, m_control.GetEnabled() ? QIcon::Normal : QIcon::Disabled).toImage();
            const int x = face.left + (face.Width() - 16) / 2;
            const int y = face.top + (face.Height() - 16) / 2;
            dc.DrawImage(image, CRect(x, y, x + 16, y + 16));
        } else {
            const int oldMode = dc.SetBkMode(TRANSPARENT);
            const COLORREF oldColor =
                dc.SetTextColor(GetXtremeColor(m_control.GetEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            dc.DrawText(m_control.GetCaption(), &face, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            dc.SetTextColor(oldColor);
            dc.SetBkMode(oldMode);
        }
        if (auto* color = dynamic_cast<CXTPControlPopupColor*>(&m_control)) {
            const int x = face.left + (face.Width() - 16) / 2;
            // On a button 22 high the strip fills rows 17 to 19. It is drawn after the icon, which
            // takes rows 3 to 18, and so covers the icon's last two.
            const CRect bar(x, face.bottom - 5, x + 16, face.bottom - 2);
            dc.FillSolidRect(bar, color->GetColor());
        }
        if (m_kind != Kind::Button) {
            // A small downward triangle in the arrow part.
            const int cx = whole.right - kArrowWidth / 2 - 1;
            const int cy = whole.Height() / 2;
            const int pen = m_control.GetEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
            // Each line is one pixel shorter at both ends than the one above: with cx = 28 they
            // run from 26 to 31, 27 to 30 and 28 to 29.
            for (int k = 0; k < 3; ++k)
                CXTPPaintManager::Line(&dc, cx - 2 + k, cy - 1 + k, cx + 3 - k, cy - 1 + k, pen);
        }
    }

private:
    CXTPToolBar& m_bar;
    CXTPControl& m_control;
    Kind m_kind;
    bool m_hot = false;
    bool m_down = false;
    bool m_popuped = false;
};

// A combo box whose look is the paint manager's combo drawing; the edit field, when there is one, shows over
// it.
class BarComboBox : public QComboBox {
public:
    BarComboBox(CXTPToolBar& bar, CXTPControlComboBox& model, QWidget* parent)
        : QComboBox(parent), m_bar(bar), m_model(model) {}

    QSize sizeHint() const override {
        // Measuring needs a DC although nothing is painted yet, so a one pixel image provides it;
        // the final false asks for the size, where paintEvent passes true to draw. A width of 0
        // falls back to Qt's own, and the height is at least 20.
        QImage probe(1, 1, QImage::Format_RGB32);
        CDC dc(&probe);
        const CSize size = m_bar.GetDrawingPaintManager()->DrawControlComboBox(&dc, &m_model, CRect(), false);
        const QSize base = QComboBox::sizeHint();
        return QSize(size.cx > 0 ? size.cx : base.width(), std::max(size.cy, 20));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        CDC dc(this);
        m_bar.GetDrawingPaintManager()->DrawControlComboBox(&dc, &m_model, CRect(0, 0, width(), height() - 1),
                                                            true);
    }

private:
    CXTPToolBar& m_bar;
    CXTPControlComboBox& m_model;
};

// The entries of an owner-drawn list: each goes to the font combo's DrawItem.
class OwnerDrawnEntries : public QStyledItemDelegate {
public:
    OwnerDrawnEntries(CXTPControlFontComboBox& model, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Saving and restoring keeps what DrawItem changes on the painter from reaching the next
        // entry.
        painter->save();
        CDC dc(painter);
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = m_model.GetID();
        dis.itemID = static_cast<uint32_t>(index.row());
        dis.itemState = (option.state & QStyle::State_Selected) ? ODS_SELECTED : 0;
        dis.hDC = &dc;
        // QRect's right() and bottom() name the last pixel inside, while the edges of a CRect lie
        // one past it: left 0 and width 100 give right() 99, hence 100 here.
        dis.rcItem =
            CRect(option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1);
        m_model.DrawItem(&dis);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), 20));
        return size;
    }

private:
    CXTPControlFontComboBox& m_model;
};

} // namespace

// ---- controls ----

int CXTPControlComboBox::AddString(const std::string& text, const std::string& data) {
    // Only the model changes; a box already on the bar shows the entry after the next
    // BuildWidgets.
    m_entries.push_back({text, data});
    return GetCount() - 1;
}

int CXTPControlComboBox::InsertString(int index, const std::string& text, const std::string& data) {
    // An index out of range moves to the nearest end, so -1 inserts at the front.
    index = std::clamp(index, 0, GetCount());
    m_entries.insert(m_entries.begin() + index, Entry{text, data});
    // Keeps the selection on the same entry: with 2 selected, an insert at 1 makes it 3, while an
    // insert at 3 leaves it. No selection (-1) is below any clamped index and stays.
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

// Compares whole texts without regard to case; among duplicates the lowest index wins, and -1
// means no match.
int CXTPControlComboBox::FindStringExact(const std::string& text) const {
    const std::string wanted = Lower(text);
    for (int i = 0; i < GetCount(); ++i)
        if (Lower(m_entries[static_cast<size_t>(i)].text) == wanted)
            return i;
    return -1;
}

void CXTPControlComboBox::SetCurSel(int index) {
    // An index without an entry clears the selection but leaves the edit text as it was, so a
    // caller with free text has to set that itself.
    m_curSel = GetEntry(index) ? index : -1;
    if (m_curSel >= 0)
        m_editText = GetListBoxText(m_curSel);
}

std::unique_ptr<CXTPControlComboBoxEditCtrl> CXTPControlComboBox::CreateEditControl() {
    // By default there is no special field; MakeWidget then makes the box editable with Qt's own
    // field, unless the drop-down list style is set.
    return nullptr;
}

CXTPControlPopupColor::CXTPControlPopupColor(uint32_t id, uint32_t selectorId)
    : CXTPControl(XTPControlType::PopupColor, id), m_selector(selectorId) {}

// ---- the bar ----

CXTPToolBar::CXTPToolBar() = default;

CXTPToolBar::~CXTPToolBar() {
    // The widgets go first, while the controls and the paint manager they refer to still exist.
    ClearWidgets();
    ReleaseWindow();
}

bool CXTPToolBar::CreateToolBar(uint32_t style, CWnd* parent, uint32_t id) {
    return Create(parent, CRect(0, 0, 400, 28), id, style | WS_CHILD);
}

QWidget* CXTPToolBar::CreateWidget(QWidget* parent) {
    m_bar = new PaintedToolBar(*this, parent);
    // Qt may delete the bar along with its parent window; clearing the pointer lets the m_bar
    // checks in the other methods notice it.
    QObject::connect(m_bar, &QObject::destroyed, m_bar, [this] { m_bar = nullptr; });
    // Controls added before the window existed get their widgets here, since BuildWidgets does
    // nothing without a bar.
    BuildWidgets();
    return m_bar;
}

// The control must not be null. Adding one rebuilds the whole bar, so widget pointers taken from
// GetControlWidget earlier no longer hold.
void CXTPToolBar::AddControl(std::unique_ptr<CXTPControl> control) {
    // An entry of command bars tells their site of its clicks.
    if (auto* button = dynamic_cast<CXTPControlButton*>(control.get()); button && !button->GetParent())
        button->SetParent(m_commandBars);
    m_controls.push_back(std::move(control));
    BuildWidgets();
}

CXTPControl* CXTPToolBar::FindControl(uint32_t id) const {
    for (const auto& control : m_controls)
        if (control->GetID() == id)
            return control.get();
    return nullptr;
}

// Passing null hands the drawing back to the fallback that GetDrawingPaintManager chooses.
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
    // Only combo boxes and colour selectors are offered to the handler first. A true answer ends
    // the action there, with no command to the owner and no refresh.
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
        // A control whose command the owner does not answer keeps the state it had.
        if (!m_owner->OnUpdateCmdMsg(ui))
            continue;
        control->SetEnabled(ui.IsEnabled());
        control->SetChecked(ui.IsChecked());
        // For a combo box the text is the content of its field, for other controls the caption.
        if (ui.HasText()) {
            if (auto* box = dynamic_cast<CXTPControlComboBox*>(control.get()))
                box->SetEditText(ui.GetText());
            else
                control->SetCaption(ui.GetText());
        }
    }
    RefreshWidgets();
}

CXTPPaintManager* CXTPToolBar::GetDrawingPaintManager() const {
    // The bar's own manager wins, then that of the command bars, then the default when the bar
    // belongs to none.
    if (m_paintManager)
        return m_paintManager.get();
    return m_commandBars ? m_commandBars->GetPaintManager() : CXTPPaintManager::Default();
}

QWidget* CXTPToolBar::GetControlWidget(uint32_t id) const {
    if (!m_bar)
        return nullptr;
    for (QAction* action : m_bar->actions())
        if (action->data().toUInt() == id)
            if (auto* widgetAction = qobject_cast<QWidgetAction*>(action))
                return widgetAction->defaultWidget();
    return nullptr;
}

void CXTPToolBar::ClearWidgets() {
    if (m_bar) {
        // Deleting a widget's action deletes the widget, and with a combo box its edit field.
        for (QAction* action : m_bar->actions()) {
            // The loop runs over the copy that actions() returned, so removing an action from the
            // bar does not disturb it.
            m_bar->removeAction(action);
            delete action;
        }
    }
    m_hosted.clear();
}

QWidget* CXTPToolBar::MakeWidget(CXTPControl& control) {
    // A widget supplied by the control itself takes precedence over the choice by type.
    if (QWidget* own = control.CreateBarWidget(*this, m_bar))
        return own;
    switch (control.GetType()) {
    case XTPControlType::ComboBox: {
        auto* model = static_cast<CXTPControlComboBox*>(&control);
        auto* box = new BarComboBox(*this, *model, m_bar);
        for (int i = 0; i < model->GetCount(); ++i)
            box->addItem(QString::fromStdString(model->GetLBText(i)));
        if (std::unique_ptr<CXTPControlComboBoxEditCtrl> edit = model->CreateEditControl()) {
            // The box's own field, made a window on the bar and then placed in the box.
            if (edit->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, std::max(model->GetWidth(), 40), 20), this,
                             control.GetID())) {
                if (auto* line = qobject_cast<QLineEdit*>(edit->GetWidget())) {
                    // The box empties a field it takes; the field keeps the text it made for itself.
                    const QString made = line->text();
                    box->setLineEdit(line);
                    line->setText(made);
                    // The model is set by hand because the textChanged connection is made only
                    // afterwards and so missed the setText above.
                    model->SetEditText(made.toStdString());
                    QObject::connect(line, &QLineEdit::textChanged, box, [model](const QString& text) {
                        model->SetEditText(text.toStdString());
                    });
                }
                // The bar owns the field's wrapper until ClearWidgets; otherwise it would be
                // destroyed at the end of this block while the box still uses the field.
                m_hosted.push_back(std::move(edit));
            }
        } else if (!model->GetDropDownListStyle()) {
            box->setEditable(true);
            if (box->completer())
                box->completer()->setCompletionMode(QCompleter::InlineCompletion);
        }
        if (auto* fonts = dynamic_cast<CXTPControlFontComboBox*>(model);
            fonts && (fonts->GetListBoxStyle() & LBS_OWNERDRAWFIXED))
            box->setItemDelegate(new OwnerDrawnEntries(*fonts, box));
        if (model->GetWidth() > 0)
            box->setFixedWidth(model->GetWidth());
        box->setToolTip(QString::fromStdString(control.GetTooltip()));
        QObject::connect(box, &QComboBox::activated, box, [this, model, box](int index) {
            // Qt's box appends text that was typed and entered as a new item, which the model
            // lacks: with 3 entries it arrives as index 3, SetCurSel turns that into -1, and the
            // text is then taken from the box. The model is up to date before Execute, so a
            // handler can read it.
            model->SetCurSel(index);
            if (model->GetCurSel() < 0)
                model->SetEditText(box->currentText().toStdString());
            Execute(*model);
        });
        return box;
    }
    case XTPControlType::PopupColor: {
        auto* model = static_cast<CXTPControlPopupColor*>(&control);
        auto* button = new BarButton(*this, control, BarButton::Kind::Split, m_bar);
        button->onClick = [this, model] { Execute(*model); };
        button->onDrop = [this, model, button] {
            // CLR_NONE means the selector has no colour marked, so the palette starts from the
            // control's own colour.
            const COLORREF marked = model->GetSelector().GetColor();
            auto* palette = new CXTPColorPalette(marked == CLR_NONE ? model->GetColor() : marked, button);
            palette->setObjectName(QStringLiteral("colorSelector"));
            // A pick is stored in the selector and executed under the selector's id, which lets
            // the owner tell it from a click on the button face.
            palette->SetPickHandler([this, model](COLORREF color) {
                model->GetSelector().SetColor(color);
                Execute(model->GetSelector());
            });
            // A rebuild of the bar can delete the button before the palette closes, so the close
            // handler holds it weakly.
            QPointer<BarButton> alive(button);
            palette->SetCloseHandler([alive](bool) {
                if (alive)
                    alive->SetPopuped(false);
            });
            button->SetPopuped(true);
            palette->Popup();
        };
        return button;
    }
    case XTPControlType::Popup: {
        auto* model = static_cast<CXTPControlPopup*>(&control);
        auto* button = new BarButton(*this, control, BarButton::Kind::Popup, m_bar);
        auto* menu = new QMenu(button);
        model->GetMenu().FillQMenu(*menu);
        // Menu choices go straight to the owner without passing through Execute, so neither the
        // handler nor a refresh takes part.
        QObject::connect(menu, &QMenu::triggered, button, [this](QAction* a) {
            if (m_owner)
                m_owner->OnCmdMsg(a->data().toUInt());
        });
        // QMenu::popup returns at once, so the closing of the menu is learned through this signal,
        // which releases the button's open look.
        QObject::connect(menu, &QMenu::aboutToHide, button, [button] { button->SetPopuped(false); });
        button->onDrop = [button, menu] {
            button->SetPopuped(true);
            menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        };
        return button;
    }
    default: {
        auto* button = new BarButton(*this, control, BarButton::Kind::Button, m_bar);
        // The captured reference stays valid as m_controls grows, because the vector holds owning
        // pointers and the control itself does not move.
        button->onClick = [this, &control] { Execute(control); };
        return button;
    }
    }
}

void CXTPToolBar::BuildWidgets() {
    if (!m_bar)
        return;
    ClearWidgets();
    m_bar->setIconSize(QSize(m_iconSize.cx, m_iconSize.cy));
    for (const auto& owned : m_controls) {
        QWidget* widget = MakeWidget(*owned);
        if (!widget)
            continue;
        QAction* action = m_bar->addWidget(widget);
        // The id ties the widget to its model; RefreshWidgets and GetControlWidget read it back
        // with toUInt.
        action->setData(QVariant::fromValue<uint>(owned->GetID()));
    }
    RefreshWidgets();
}

void CXTPToolBar::RefreshWidgets() {
    if (!m_bar)
        return;
    const QList<QAction*> actions = m_bar->actions();
    for (QAction* action : actions) {
        // The lookup returns the first control with the id, so ids have to differ within a bar;
        // otherwise a widget would take another control's state.
        const CXTPControl* control = FindControl(action->data().toUInt());
        if (!control)
            continue;
        action->setEnabled(control->GetEnabled());
        auto* widgetAction = qobject_cast<QWidgetAction*>(action);
        QWidget* widget = widgetAction ? widgetAction->defaultWidget() : nullptr;
        if (!widget)
            continue;
        widget->setEnabled(control->GetEnabled());
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            // The cast is unchecked: a control whose own widget is a QComboBox has to be a
            // CXTPControlComboBox.
            const auto& model = static_cast<const CXTPControlComboBox&>(*control);
            // A box with the focus is left alone, so a refresh does not overwrite what the user is
            // typing.
            if (box->isEditable() && !box->hasFocus())
                box->setEditText(QString::fromStdString(model.GetEditText()));
        }
        widget->update();
    }
}

} // namespace vexa::ui
