/*
 * Bridges Qt drag and drop events to handlers that speak in effect bits and key flags. Registering
 * a window installs an event filter on its widget; the filter converts each drag event, calls the
 * target's matching handler and answers Qt with the effect that comes back. The handlers here pass
 * the call on when the window is a CView and otherwise refuse it. One target serves one window at
 * a time.
 */
#include "platform/ui/app/ole_drop_target.h"

#include "platform/ui/app/view.h"
#include "platform/ui/wnd/wnd.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>

namespace vexa::ui {

namespace {

// The flags combine: a left-button drag with Ctrl held gives MK_LBUTTON | MK_CONTROL.
uint32_t KeyState(const QDropEvent& e) {
    uint32_t state = 0;
    if (e.buttons() & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (e.buttons() & Qt::RightButton)
        state |= MK_RBUTTON;
    if (e.modifiers() & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (e.modifiers() & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

uint32_t ToEffects(Qt::DropActions actions) {
    uint32_t effects = 0;
    if (actions & Qt::CopyAction)
        effects |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= DROPEFFECT_LINK;
    return effects;
}

// Qt wants a single action, so with several bits set move wins over copy, and copy over link:
// DROPEFFECT_COPY | DROPEFFECT_MOVE becomes MoveAction. With none of the three bits the drag is
// refused.
Qt::DropAction ToAction(uint32_t effect) {
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// Answers a drag event with the effect: accepted with its action, or ignored.
void Answer(QDropEvent& e, uint32_t effect) {
    const Qt::DropAction action = ToAction(effect);
    if (action == Qt::IgnoreAction) {
        e.ignore();
        return;
    }
    // The handler's choice can differ from the action Qt proposed, so it is set before accepting.
    e.setDropAction(action);
    e.accept();
}

// Relative to the widget, rounded to whole pixels: (10.6, 4.2) becomes (11, 4).
CPoint PointOf(const QDropEvent& e) {
    const QPoint p = e.position().toPoint();
    return CPoint(p.x(), p.y());
}

class DropFilter : public QObject {
public:
    explicit DropFilter(COleDropTarget& target) : m_target(target) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        CWnd* wnd = m_target.GetWindow();
        // Returning false leaves the event to the widget's normal handling.
        if (!wnd || watched != wnd->GetWidget())
            return false;
        switch (event->type()) {
        case QEvent::DragEnter: {
            auto& e = static_cast<QDragEnterEvent&>(*event);
            // The wrapper lives only for this call, so handlers must not keep its address.
            COleDataObject data(e.mimeData());
            Answer(e, m_target.OnDragEnter(wnd, &data, KeyState(e), PointOf(e)));
            return true;
        }
        case QEvent::DragMove: {
            auto& e = static_cast<QDragMoveEvent&>(*event);
            COleDataObject data(e.mimeData());
            Answer(e, m_target.OnDragOver(wnd, &data, KeyState(e), PointOf(e)));
            return true;
        }
        case QEvent::Drop: {
            auto& e = static_cast<QDropEvent&>(*event);
            COleDataObject data(e.mimeData());
            // With copy and move possible and copy proposed, effects holds both bits and proposed
            // only DROPEFFECT_COPY.
            const uint32_t effects = ToEffects(e.possibleActions());
            const uint32_t proposed = ToEffects(e.proposedAction());
            int32_t result = m_target.OnDropEx(wnd, &data, proposed, effects, PointOf(e));
            // -1 means OnDropEx left the drop to OnDrop, while 0 is a final refusal. It must be
            // replaced before the cast below: as unsigned it has every bit set and would read as a
            // move.
            if (result == -1)
                result =
                    m_target.OnDrop(wnd, &data, proposed, PointOf(e)) ? static_cast<int32_t>(proposed) : 0;
            Answer(e, static_cast<uint32_t>(result));
            return true;
        }
        case QEvent::DragLeave:
            m_target.OnDragLeave(wnd);
            return true;
        default:
            return false;
        }
    }

private:
    COleDropTarget& m_target;
};

} // namespace

bool COleDataObject::IsDataAvailable(const std::string& format) const {
    return m_data && m_data->hasFormat(QString::fromStdString(format));
}

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() {
    Revoke();
}

bool COleDropTarget::Register(CWnd* wnd) {
    // Runs before the check, so a failed call also ends the earlier registration.
    Revoke();
    if (!wnd || !wnd->GetWidget())
        return false;
    m_wnd = wnd;
    m_filter = std::make_unique<DropFilter>(*this);
    wnd->GetWidget()->setAcceptDrops(true);
    wnd->GetWidget()->installEventFilter(m_filter.get());
    return true;
}

// Does nothing harmful when no window is registered, so Register and the destructor call it
// unconditionally.
void COleDropTarget::Revoke() {
    if (m_wnd && m_wnd->GetWidget() && m_filter)
        m_wnd->GetWidget()->removeEventFilter(m_filter.get());
    m_filter.reset();
    m_wnd = nullptr;
}

uint32_t COleDropTarget::OnDragEnter(CWnd* wnd, COleDataObject* data, uint32_t keyState, CPoint pt) {
    auto* view = dynamic_cast<CView*>(wnd);
    return view ? view->OnDragEnter(data, keyState, pt) : DROPEFFECT_NONE;
}

uint32_t COleDropTarget::OnDragOver(CWnd* wnd, COleDataObject* data, uint32_t keyState, CPoint pt) {
    auto* view = dynamic_cast<CView*>(wnd);
    return view ? view->OnDragOver(data, keyState, pt) : DROPEFFECT_NONE;
}

bool COleDropTarget::OnDrop(CWnd* wnd, COleDataObject* data, uint32_t effect, CPoint pt) {
    auto* view = dynamic_cast<CView*>(wnd);
    return view && view->OnDrop(data, effect, pt);
}

// For a window that is no view, -1 sends the filter on to OnDrop, which returns false, and the
// drop is ignored.
int32_t COleDropTarget::OnDropEx(CWnd* wnd, COleDataObject* data, uint32_t dropDefault, uint32_t dropList,
                                 CPoint pt) {
    auto* view = dynamic_cast<CView*>(wnd);
    return view ? view->OnDropEx(data, dropDefault, dropList, pt) : -1;
}

void COleDropTarget::OnDragLeave(CWnd* wnd) {
    if (auto* view = dynamic_cast<CView*>(wnd))
        view->OnDragLeave();
}

} // namespace vexa::ui
