/*
 * Implements a tool bar button: its measuring, drawing, storing, copying and clicks, plus the Qt
 * widget that stands for it on a bar. The control holds the state, while the widget turns mouse
 * events into hot and pressed flags and asks the control to draw itself. Drawing goes on to the
 * paint manager of the command bars, and clicks and notices go to their site window.
 */
#include "platform/ui/toolkit/xtp_control_button.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/toolkit/xtp_command_bars.h"
#include "platform/ui/toolkit/xtp_paint_manager.h"
#include "platform/ui/toolkit/xtp_prop_exchange.h"
#include "platform/ui/wnd/wnd.h"

#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

namespace vexa::ui {

// Walks up the base chain starting at this class, so a class counts as derived from itself; a null
// argument gives false.
bool CXTPRuntimeClass::IsDerivedFrom(const CXTPRuntimeClass* other) const {
    for (const CXTPRuntimeClass* c = this; c; c = c->baseClass)
        if (c == other)
            return true;
    return false;
}

std::unique_ptr<CXTPControl> CXTPControlButton::MakeButton() {
    return std::make_unique<CXTPControlButton>();
}

CXTPPaintManager* CXTPControlButton::GetPaintManager() const {
    return m_commandBars ? m_commandBars->GetPaintManager() : CXTPPaintManager::Default();
}

CWnd* CXTPControlButton::GetSite() const {
    return m_commandBars ? m_commandBars->GetSite() : nullptr;
}

CSize CXTPControlButton::GetSize(CDC* dc) {
    // The same DrawControl call measures with false and paints with true, so a paint manager has
    // to keep both in step.
    return GetPaintManager()->DrawControl(dc, this, false);
}

void CXTPControlButton::Draw(CDC* dc) {
    GetPaintManager()->DrawControl(dc, this, true);
}

void CXTPControlButton::DoPropExchange(CXTPPropExchange* px) {
    if (!px)
        return;
    // The locals start with the current values, so one list of PX_ calls serves both saving and
    // loading. Only a load writes them back, so a new property needs a local, a PX_ call and a
    // setter in the block below.
    int id = static_cast<int>(GetID());
    PX_Int(px, "Id", id, 0);
    std::string caption = GetCaption();
    PX_String(px, "Caption", caption);
    std::string tooltip = GetTooltip();
    PX_String(px, "TooltipText", tooltip);
    int width = GetWidth();
    PX_Int(px, "Width", width, 0);
    int enabled = GetEnabled() ? 1 : 0;
    PX_Int(px, "Enabled", enabled, 1);
    int checked = GetChecked() ? 1 : 0;
    PX_Int(px, "Checked", checked, 0);
    if (px->IsLoading()) {
        SetID(static_cast<uint32_t>(id));
        SetCaption(caption);
        SetTooltip(tooltip);
        SetWidth(width);
        SetEnabled(enabled != 0);
        SetChecked(checked != 0);
    }
}

void CXTPControlButton::Copy(const CXTPControl* from, bool) {
    if (!from)
        return;
    SetID(from->GetID());
    SetCaption(from->GetCaption());
    SetTooltip(from->GetTooltip());
    SetIconOnly(from->IsIconOnly());
    SetIcon(from->GetIcon());
    SetEnabled(from->GetEnabled());
    SetChecked(from->GetChecked());
    SetWidth(from->GetWidth());
    // Only another button carries command bars to share; from any other control this one keeps its
    // own. The hot and pressed flags are not copied.
    if (auto* button = dynamic_cast<const CXTPControlButton*>(from))
        m_commandBars = button->m_commandBars;
}

void CXTPControlButton::OnClick(bool, CPoint) {
    // An entry without a command id has nothing to send.
    if (!GetEnabled() || GetID() == 0)
        return;
    // Without a site the click is dropped.
    if (CWnd* site = GetSite())
        site->SendMessage(WM_COMMAND, GetID(), 0);
}

namespace {

// The widget of one button on a bar. It keeps plain references to the bar and the control, so both
// must outlive it.
class DrawnEntry : public QWidget {
public:
    DrawnEntry(CXTPToolBar& bar, CXTPControlButton& control, QWidget* parent)
        : QWidget(parent), m_bar(bar), m_control(control) {
        setAttribute(Qt::WA_Hover);
        setMouseTracking(true);
        setToolTip(QString::fromStdString(control.GetTooltip()));
    }

    QSize sizeHint() const override {
        // Measuring needs a context but paints nothing that is kept, so a one-pixel image will do.
        QImage probe(1, 1, QImage::Format_RGB32);
        CDC dc(&probe);
        const CSize size = m_control.GetSize(&dc);
        return QSize(size.cx, size.cy);
    }

protected:
    void enterEvent(QEnterEvent*) override { SetHot(1); }
    void leaveEvent(QEvent*) override { SetHot(0); }
    void mouseMoveEvent(QMouseEvent* ev) override {
        // Qt keeps sending moves to the pressed widget even when the mouse is outside it, so the
        // position decides whether the entry is hot.
        SetHot(rect().contains(ev->position().toPoint()) ? 1 : 0);
    }
    void mousePressEvent(QMouseEvent* ev) override {
        if (ev->button() != Qt::LeftButton || !m_control.GetEnabled())
            return;
        m_control.SetPressed(1);
        update();
    }
    void mouseReleaseEvent(QMouseEvent* ev) override {
        if (ev->button() != Qt::LeftButton || !m_control.GetPressed())
            return;
        // Cleared before the position test, so a release outside the entry cancels the click
        // without leaving it pressed.
        m_control.SetPressed(0);
        update();
        if (!rect().contains(ev->position().toPoint()))
            return;
        // A control with a parent handles the click itself; otherwise the bar executes it. Nothing
        // in the widget is touched after either call.
        if (m_control.GetParent())
            m_control.OnClick(false, CPoint(ev->position().toPoint().x(), ev->position().toPoint().y()));
        else
            m_bar.Execute(m_control);
    }
    void paintEvent(QPaintEvent*) override {
        CDC dc(this);
        // The control's rectangle is refreshed at each paint and is relative to this widget, not
        // to the bar.
        m_control.SetRect(CRect(0, 0, width(), height()));
        m_control.Draw(&dc);
    }

private:
    void SetHot(int hot) {
        // Mouse moves arrive in a stream, so only a real change causes a repaint.
        if (m_control.GetSelected() == hot)
            return;
        m_control.SetSelected(hot);
        update();
    }

    CXTPToolBar& m_bar;
    CXTPControlButton& m_control;
};

} // namespace

QWidget* CXTPControlButton::CreateBarWidget(CXTPToolBar& bar, QWidget* parent) {
    // The Qt parent, when given, owns the new widget and deletes it.
    return new DrawnEntry(bar, *this, parent);
}

std::unique_ptr<CXTPControl> CXTPControlButton::Clone(bool recursive) const {
    // The runtime class creates the object, so a subclass that registers its own class clones as
    // itself. If the result is not a button it is returned without the copied state.
    std::unique_ptr<CXTPControl> made = GetRuntimeClass()->CreateObject();
    if (auto* button = dynamic_cast<CXTPControlButton*>(made.get()))
        button->Copy(this, recursive);
    return made;
}

LRESULT CXTPControlButton::NotifySite(uint32_t code) {
    CWnd* site = GetSite();
    if (!site)
        return 0;
    // The id travels both as wParam and in the header, and the control itself goes along for the
    // handler; the site's answer is the result, or 0 without a site.
    Message msg(WM_NOTIFY, GetID(), 0, NMXTPCONTROL{NMHDR{kNullWnd, GetID(), code}, this});
    return site->SendMessage(msg);
}

} // namespace vexa::ui
