#include "platform/ui/wnd/wnd.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/timer_manager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QStyleHints>
#include <QThread>
#include <QWheelEvent>

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace vexa::ui {
namespace {

std::mutex g_registryMutex;
std::unordered_map<WndHandle, Wnd*>& Registry() {
    static auto* map = new std::unordered_map<WndHandle, Wnd*>;
    return *map;
}
std::atomic<WndHandle> g_nextHandle{1};
Wnd* g_capture = nullptr;
// The window being moved by a drag of its caption (WM_NCLBUTTONDOWN with HTCAPTION), the cursor's screen
// point where the drag started and the window's top-left corner then.
Wnd* g_captionDrag = nullptr;
QPoint g_captionStart;
QPoint g_captionOrigin;
Wnd* g_cursorTarget = nullptr;

const char* const kWndProperty = "vexaWnd";

CPoint ToCPoint(QPointF p) {
    return CPoint(static_cast<int32_t>(p.x()), static_cast<int32_t>(p.y()));
}

} // namespace

// Turns the input of a widget into window messages of its window object.
class WndEventBridge : public QObject {
public:
    WndEventBridge(Wnd* wnd, bool paints) : m_wnd(wnd), m_paints(paints) {}

    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (obj != m_wnd->GetWidget())
            return false;
        switch (ev->type()) {
        case QEvent::Paint: {
            if (!m_paints)
                return false;
            const QRect r = static_cast<QPaintEvent*>(ev)->rect();
            m_wnd->Paint(CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return Mouse(static_cast<QMouseEvent*>(ev));
        case QEvent::Wheel: {
            auto* we = static_cast<QWheelEvent*>(ev);
            NoteInputState(we->buttons(), we->modifiers());
            NoteMousePos(we->globalPosition().toPoint());
            const uint32_t flags = MouseFlagsFromQt(we->buttons(), we->modifiers());
            const int delta = we->angleDelta().y() != 0 ? we->angleDelta().y() : we->angleDelta().x();
            const CPoint screen = ToCPoint(we->globalPosition());
            Message m(WM_MOUSEWHEEL, (static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16) | flags,
                      MAKELPARAM(screen.x, screen.y), screen);
            return m_wnd->WindowProc(m) != 0;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(ev);
            NoteModifiers(ke->modifiers());
            const uint32_t vk = VirtualKeyFromQt(ke->key());
            const bool down = ev->type() == QEvent::KeyPress;
            // Repeat count 1; bit 30 is the previous key state (down for a repeat and every release),
            // bit 31 the transition state (set on release).
            const LPARAM keyData =
                1 | (ke->isAutoRepeat() || !down ? LPARAM(1) << 30 : 0) | (down ? 0 : LPARAM(1) << 31);
            if (vk != 0)
                m_wnd->SendMessage(down ? WM_KEYDOWN : WM_KEYUP, vk, keyData);
            if (down && !ke->text().isEmpty() && ke->text().at(0).unicode() >= 0x20)
                m_wnd->SendMessage(WM_CHAR, ke->text().at(0).unicode(), keyData);
            return vk != 0;
        }
        case QEvent::Resize: {
            const QSize s = static_cast<QResizeEvent*>(ev)->size();
            m_wnd->SendMessage(WM_SIZE, 0, MAKELPARAM(s.width(), s.height()));
            return false;
        }
        case QEvent::Leave:
            if (m_wnd->m_trackLeave) {
                m_wnd->m_trackLeave = false;
                m_wnd->SendMessage(WM_MOUSELEAVE);
            }
            return false;
        case QEvent::Show:
            m_wnd->SendMessage(WM_SHOWWINDOW, 1, 0);
            return false;
        case QEvent::Hide:
            m_wnd->SendMessage(WM_SHOWWINDOW, 0, 0);
            return false;
        case QEvent::FocusIn:
            m_wnd->SendMessage(WM_SETFOCUS, 0, 0);
            return false;
        case QEvent::FocusOut:
            m_wnd->SendMessage(WM_KILLFOCUS, 0, 0);
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* de = static_cast<QDropEvent*>(ev);
            if (!m_wnd->m_acceptFiles || LocalFiles(de->mimeData()).empty())
                return false;
            de->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(ev);
            if (!m_wnd->m_acceptFiles)
                return false;
            Message m(WM_DROPFILES, 0, 0, DroppedFiles{LocalFiles(de->mimeData())});
            de->acceptProposedAction();
            m_wnd->WindowProc(m);
            return true;
        }
        case QEvent::Close:
            // The window decides: OnClose destroys it, a handler may refuse.
            ev->ignore();
            m_wnd->SendMessage(WM_CLOSE);
            return true;
        default:
            return false;
        }
    }

private:
    static std::vector<std::string> LocalFiles(const QMimeData* mime) {
        std::vector<std::string> out;
        if (!mime || !mime->hasUrls())
            return out;
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                out.push_back(url.toLocalFile().toStdString());
        return out;
    }

    bool Mouse(QMouseEvent* me) {
        Wnd* target = m_wnd;
        CPoint pt = ToCPoint(me->position());
        if (g_capture && g_capture != m_wnd && g_capture->IsWindow()) {
            const QPoint p = g_capture->GetWidget()->mapFromGlobal(me->globalPosition().toPoint());
            target = g_capture;
            pt = CPoint(p.x(), p.y());
        }
        NoteInputState(me->buttons(), me->modifiers());
        NoteMousePos(me->globalPosition().toPoint());
        const QPoint global = me->globalPosition().toPoint();
        if (g_captionDrag) {
            if (g_captionDrag->IsWindow()) {
                QWidget* top = g_captionDrag->GetWidget()->window();
                top->move(g_captionOrigin + (global - g_captionStart));
                if (me->type() == QEvent::MouseButtonRelease) {
                    top->releaseMouse();
                    g_captionDrag = nullptr;
                }
            } else {
                g_captionDrag = nullptr;
            }
            return true;
        }
        if (me->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton && target == m_wnd) {
            const LPARAM at = MAKELPARAM(global.x(), global.y());
            const LRESULT hit = target->SendMessage(WM_NCHITTEST, 0, at);
            if (hit == HTCAPTION) {
                target->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, at);
                return true;
            }
        }
        const uint32_t flags = MouseFlagsFromQt(me->buttons(), me->modifiers());
        uint32_t msg = 0;
        const Qt::MouseButton b = me->button();
        switch (me->type()) {
        case QEvent::MouseMove:
            msg = WM_MOUSEMOVE;
            break;
        case QEvent::MouseButtonPress:
            msg = b == Qt::LeftButton    ? WM_LBUTTONDOWN
                  : b == Qt::RightButton ? WM_RBUTTONDOWN
                                         : WM_MBUTTONDOWN;
            break;
        case QEvent::MouseButtonRelease:
            msg = b == Qt::LeftButton ? WM_LBUTTONUP : b == Qt::RightButton ? WM_RBUTTONUP : WM_MBUTTONUP;
            break;
        default:
            msg = b == Qt::LeftButton    ? WM_LBUTTONDBLCLK
                  : b == Qt::RightButton ? WM_RBUTTONDBLCLK
                                         : WM_MBUTTONDBLCLK;
            break;
        }
        if (msg == WM_MOUSEMOVE) {
            // The cursor is chosen before the move is handled, as the original message order had it.
            g_cursorTarget = target;
            const LRESULT set = target->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(target->GetSafeHwnd()),
                                                    MAKELPARAM(HTCLIENT, static_cast<int>(WM_MOUSEMOVE)));
            g_cursorTarget = nullptr;
            if (!set && target->IsWindow())
                target->GetWidget()->unsetCursor();
        }
        Message m(msg, flags, MAKELPARAM(pt.x, pt.y), pt);
        target->WindowProc(m);
        return true;
    }

    Wnd* m_wnd;
    bool m_paints;
};

Wnd::Wnd() : m_handle(g_nextHandle++) {
    std::lock_guard lock(g_registryMutex);
    Registry()[m_handle] = this;
}

Wnd::~Wnd() {
    {
        std::lock_guard lock(g_registryMutex);
        Registry().erase(m_handle);
    }
    if (g_capture == this)
        g_capture = nullptr;
    if (g_captionDrag == this)
        g_captionDrag = nullptr;
    TimerManager::Instance().KillAll(m_handle);
    QWidget* w = m_widget.data();
    if (w) {
        w->removeEventFilter(m_bridge);
        w->setProperty(kWndProperty, QVariant());
    }
    delete m_bridge; // ends the connection to the widget's destroyed signal first
    if (w && m_ownsWidget)
        delete w;
}

Wnd* Wnd::FromHandle(WndHandle handle) {
    std::lock_guard lock(g_registryMutex);
    auto it = Registry().find(handle);
    return it == Registry().end() ? nullptr : it->second;
}

Wnd* Wnd::FromWidget(const QWidget* widget) {
    if (!widget)
        return nullptr;
    const QVariant v = widget->property(kWndProperty);
    return v.isValid() ? FromHandle(v.toULongLong()) : nullptr;
}

QWidget* Wnd::CreateWidget(QWidget* parent) {
    return new QWidget(parent);
}

void Wnd::AttachWidget(QWidget* widget, bool paints) {
    m_widget = widget;
    m_widget->setProperty(kWndProperty, QVariant::fromValue<qulonglong>(m_handle));
    delete m_bridge;
    m_bridge = new WndEventBridge(this, paints);
    m_widget->installEventFilter(m_bridge);
    QObject::connect(m_widget, &QObject::destroyed, m_bridge, [this] { WidgetDestroyed(); });
}

bool Wnd::Create(Wnd* parent, const CRect& rect, uint32_t id, uint32_t style) {
    if (IsWindow())
        return false;
    m_parent = parent;
    m_id = id;
    m_style = style;
    QWidget* parentWidget = parent ? parent->GetWidget() : nullptr;
    QWidget* w = CreateWidget(parentWidget);
    if (!w)
        return false;
    // Our own painted widget sends its paints here; stock widgets paint themselves.
    const bool plain = w->metaObject() == &QWidget::staticMetaObject;
    m_ownsWidget = true;
    AttachWidget(w, plain);
    if (plain) {
        w->setMouseTracking(true);
        w->setFocusPolicy(Qt::StrongFocus);
    }
    // A window without WS_CHILD is top-level, owned by its parent (stays above it, goes with it).
    if (!(style & WS_CHILD) && parentWidget && !w->isWindow())
        w->setWindowFlag(Qt::Window, true);
    w->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    Message create(WM_CREATE);
    if (WindowProc(create) == -1) {
        DestroyWindow();
        return false;
    }
    if (IsWindow() && (style & WS_VISIBLE))
        w->show();
    else if (IsWindow())
        w->hide(); // stays hidden when the parent is shown
    return IsWindow();
}

void Wnd::WidgetDestroyed() {
    // The widget went away under us (its Qt parent was deleted): the window is gone too.
    if (g_capture == this)
        g_capture = nullptr;
    if (g_captionDrag == this)
        g_captionDrag = nullptr;
    TimerManager::Instance().KillAll(m_handle);
    m_widget = nullptr;
    m_ownsWidget = false;
}

void Wnd::DestroyWindow() {
    Destroy(true);
}

void Wnd::ReleaseWindow() {
    Destroy(false);
}

void Wnd::Destroy(bool notify) {
    if (!IsWindow() || m_destroying)
        return;
    m_destroying = true;
    if (notify)
        SendMessage(WM_DESTROY);
    TimerManager::Instance().KillAll(m_handle);
    if (g_capture == this) {
        if (notify)
            ReleaseCapture();
        else
            g_capture = nullptr;
    }
    QWidget* w = m_widget.data();
    w->removeEventFilter(m_bridge);
    w->setProperty(kWndProperty, QVariant());
    m_widget = nullptr;
    if (m_ownsWidget) {
        w->hide();
        delete w;
    }
    m_ownsWidget = false;
    m_destroying = false;
}

void Wnd::SetParent(Wnd* parent) {
    m_parent = parent;
    if (IsWindow() && (m_style & WS_CHILD))
        m_widget->setParent(parent ? parent->GetWidget() : nullptr);
}

Wnd* Wnd::GetDlgItem(uint32_t id) const {
    if (!IsWindow())
        return nullptr;
    for (QObject* child : m_widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        Wnd* wnd = FromWidget(w);
        if (wnd && wnd->GetDlgCtrlID() == id)
            return wnd;
    }
    return nullptr;
}

void Wnd::SetWindowText(const std::string& text) {
    if (IsWindow())
        m_widget->setWindowTitle(QString::fromStdString(text));
}

QIcon Wnd::SetIcon(const QIcon& icon, bool bigIcon) {
    QIcon& slot = bigIcon ? m_bigIcon : m_smallIcon;
    QIcon previous = slot;
    slot = icon;
    if (IsWindow())
        m_widget->setWindowIcon(icon);
    return previous;
}

std::string Wnd::GetWindowText() const {
    return IsWindow() ? m_widget->windowTitle().toStdString() : "";
}

bool Wnd::ShowWindow(int showCmd) {
    if (!IsWindow())
        return false;
    const bool was = m_widget->isVisible();
    switch (showCmd) {
    case SW_HIDE:
        m_widget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        m_widget->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
        m_widget->showMinimized();
        break;
    case SW_SHOWNORMAL:
        m_widget->showNormal();
        break;
    default:
        m_widget->show();
        break;
    }
    return was;
}

bool Wnd::SetForegroundWindow() {
    if (!IsWindow())
        return false;
    QWidget* top = m_widget->window();
    top->raise();
    top->activateWindow();
    return true;
}

bool Wnd::IsWindowVisible() const {
    return IsWindow() && m_widget->isVisible();
}

void Wnd::MoveWindow(const CRect& rect, bool repaint) {
    if (!IsWindow())
        return;
    m_widget->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    if (repaint)
        m_widget->update();
}

void Wnd::CenterWindow(Wnd* alternateOwner) {
    if (!IsWindow())
        return;
    const QSize size = m_widget->size();
    if (!m_widget->isWindow() && m_widget->parentWidget()) {
        const QRect area = m_widget->parentWidget()->contentsRect();
        m_widget->move(area.left() + (area.width() - size.width()) / 2,
                       area.top() + (area.height() - size.height()) / 2);
        return;
    }
    Wnd* owner = alternateOwner ? alternateOwner : m_parent;
    QRect area;
    if (owner && owner->IsWindow()) {
        const CRect r = owner->GetWindowRect();
        area = QRect(r.left, r.top, r.Width(), r.Height());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    m_widget->move(area.left() + (area.width() - size.width()) / 2,
                   area.top() + (area.height() - size.height()) / 2);
}

CRect Wnd::GetClientRect() const {
    if (!IsWindow())
        return CRect();
    const QRect r = m_widget->contentsRect();
    return CRect(0, 0, r.width(), r.height());
}

CRect Wnd::GetWindowRect() const {
    if (!IsWindow())
        return CRect();
    const QPoint tl = m_widget->mapToGlobal(QPoint(0, 0));
    return CRect(tl.x(), tl.y(), tl.x() + m_widget->width(), tl.y() + m_widget->height());
}

void Wnd::ClientToScreen(CPoint& pt) const {
    if (!IsWindow())
        return;
    const QPoint g = m_widget->mapToGlobal(QPoint(pt.x, pt.y));
    pt = CPoint(g.x(), g.y());
}

void Wnd::ClientToScreen(CRect& rc) const {
    CPoint tl = rc.TopLeft();
    ClientToScreen(tl);
    rc.OffsetRect(tl.x - rc.left, tl.y - rc.top);
}

void Wnd::ScreenToClient(CPoint& pt) const {
    if (!IsWindow())
        return;
    const QPoint c = m_widget->mapFromGlobal(QPoint(pt.x, pt.y));
    pt = CPoint(c.x(), c.y());
}

void Wnd::ScreenToClient(CRect& rc) const {
    CPoint tl = rc.TopLeft();
    ScreenToClient(tl);
    rc.OffsetRect(tl.x - rc.left, tl.y - rc.top);
}

void Wnd::SetWindowRgn(const CRgn* region, bool redraw) {
    if (!IsWindow())
        return;
    if (!region || region->Region().isEmpty())
        m_widget->clearMask();
    else
        m_widget->setMask(region->Region());
    if (redraw)
        m_widget->update();
}

void Wnd::Invalidate(bool erase) {
    InvalidateRect(nullptr, erase);
}

void Wnd::InvalidateRect(const CRect* rc, bool erase) {
    if (!IsWindow())
        return;
    m_erasePending = m_erasePending || erase;
    if (rc)
        m_widget->update(rc->left, rc->top, rc->Width(), rc->Height());
    else
        m_widget->update();
}

void Wnd::UpdateWindow() {
    if (IsWindow() && m_widget->isVisible())
        m_widget->repaint();
}

void Wnd::Paint(const CRect& area) {
    m_paintRect = area;
    if (m_erasePending) {
        m_erasePending = false;
        CDC dc(m_widget.data());
        Message erase(WM_ERASEBKGND, 0, 0, &dc);
        WindowProc(erase);
    }
    SendMessage(WM_PAINT);
    m_paintRect = CRect();
}

bool Wnd::OnEraseBkgnd(CDC* dc) {
    if (!dc)
        return false;
    const CRect area = m_paintRect.IsRectEmpty() ? GetClientRect() : m_paintRect;
    dc->FillSolidRect(area, RGB(255, 255, 255));
    return true;
}

bool Wnd::EnableWindow(bool enable) {
    if (!IsWindow())
        return false;
    const bool wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable);
    return wasDisabled;
}

bool Wnd::IsWindowEnabled() const {
    return IsWindow() && m_widget->isEnabled();
}

Wnd* Wnd::SetFocus() {
    Wnd* old = GetFocus();
    if (IsWindow())
        m_widget->setFocus(Qt::OtherFocusReason);
    return old;
}

Wnd* Wnd::GetFocus() {
    return FromWidget(QApplication::focusWidget());
}

Wnd* Wnd::SetCapture() {
    Wnd* old = g_capture;
    g_capture = this;
    if (old && old != this)
        old->SendMessage(WM_CAPTURECHANGED, 0, static_cast<LPARAM>(m_handle));
    return old;
}

bool Wnd::ReleaseCapture() {
    Wnd* old = g_capture;
    g_capture = nullptr;
    if (old)
        old->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return true;
}

Wnd* Wnd::GetCapture() {
    return g_capture;
}

void Wnd::SetWindowCursor(const QCursor& cursor) {
    if (IsWindow())
        m_widget->setCursor(cursor);
}

Wnd* Wnd::CursorTarget() {
    return g_cursorTarget;
}

LRESULT Wnd::SendMessage(uint32_t msg, WPARAM w, LPARAM l) {
    Message m(msg, w, l);
    return WindowProc(m);
}

bool Wnd::PostMessage(uint32_t msg, WPARAM w, LPARAM l, std::any payload) const {
    return PostMessage(m_handle, Message(msg, w, l, std::move(payload)));
}

bool Wnd::PostMessage(WndHandle target, Message msg) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || target == kNullWnd)
        return false;
    // Runs on the thread of the application object (the main thread) at its next turn.
    return QMetaObject::invokeMethod(
        app,
        [target, m = std::move(msg)]() mutable {
            if (Wnd* wnd = FromHandle(target); wnd && wnd->IsWindow())
                wnd->WindowProc(m);
        },
        Qt::QueuedConnection);
}

LRESULT Wnd::SendMessage(WndHandle target, Message& msg) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || target == kNullWnd)
        return 0;
    auto run = [target, &msg]() -> LRESULT {
        Wnd* wnd = FromHandle(target);
        return wnd && wnd->IsWindow() ? wnd->WindowProc(msg) : 0;
    };
    if (QThread::currentThread() == app->thread())
        return run();
    LRESULT result = 0;
    QMetaObject::invokeMethod(
        app, [&] { result = run(); }, Qt::BlockingQueuedConnection);
    return result;
}

bool Wnd::TrackMouseEvent(uint32_t flags) {
    if (!IsWindow() || !(flags & TME_LEAVE))
        return false;
    m_trackLeave = !(flags & TME_CANCEL);
    return true;
}

void Wnd::DragAcceptFiles(bool accept) {
    m_acceptFiles = accept;
    if (IsWindow())
        m_widget->setAcceptDrops(accept);
}

uint32_t Wnd::SetTimer(uint32_t id, uint32_t elapseMs) {
    if (!IsWindow())
        return 0;
    return TimerManager::Instance().SetTimer(m_handle, id, elapseMs);
}

bool Wnd::KillTimer(uint32_t id) {
    return TimerManager::Instance().KillTimer(m_handle, id);
}

void Wnd::OnMessage(uint32_t msg, MsgHandler handler) {
    m_map[msg] = std::move(handler);
}

LRESULT Wnd::WindowProc(Message& msg) {
    if (auto it = m_map.find(msg.message); it != m_map.end()) {
        MsgHandler h = it->second;
        return h(msg);
    }
    return DefWindowProc(msg);
}

CPoint Wnd::MessagePoint(const Message& msg) {
    if (const CPoint* p = msg.Payload<CPoint>())
        return *p;
    return CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
}

LRESULT Wnd::DefWindowProc(Message& msg) {
    const auto flags = static_cast<uint32_t>(msg.wParam);
    switch (msg.message) {
    case WM_NCHITTEST:
        return OnNcHitTest(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)));
    case WM_NCLBUTTONDOWN:
        // A press on the caption: the window follows the mouse until the button is released.
        if (msg.wParam == HTCAPTION && IsWindow()) {
            QWidget* top = m_widget->window();
            g_captionDrag = this;
            g_captionStart = QPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            g_captionOrigin = top->pos();
            top->grabMouse();
        }
        return 0;
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SIZE:
        OnSize(static_cast<uint32_t>(msg.wParam), LOWORD(static_cast<uintptr_t>(msg.lParam)),
               HIWORD(static_cast<uintptr_t>(msg.lParam)));
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND: {
        CDC* const* dc = msg.Payload<CDC*>();
        return OnEraseBkgnd(dc ? *dc : nullptr) ? 1 : 0;
    }
    case WM_SHOWWINDOW:
        OnShowWindow(msg.wParam != 0, static_cast<uint32_t>(msg.lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, MessagePoint(msg));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, MessagePoint(msg));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, MessagePoint(msg));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, MessagePoint(msg));
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, MessagePoint(msg));
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, MessagePoint(msg));
        return 0;
    case WM_MBUTTONDOWN:
        OnMButtonDown(flags, MessagePoint(msg));
        return 0;
    case WM_MBUTTONUP:
        OnMButtonUp(flags, MessagePoint(msg));
        return 0;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(LOWORD(msg.wParam), static_cast<int16_t>(HIWORD(msg.wParam)), MessagePoint(msg))
                   ? 1
                   : 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<uint32_t>(msg.wParam), static_cast<uint32_t>(msg.lParam & 0xFFFF),
                  HIWORD(static_cast<uintptr_t>(msg.lParam)));
        return 0;
    case WM_KEYUP:
        OnKeyUp(static_cast<uint32_t>(msg.wParam), static_cast<uint32_t>(msg.lParam & 0xFFFF),
                HIWORD(static_cast<uintptr_t>(msg.lParam)));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<uint32_t>(msg.wParam), static_cast<uint32_t>(msg.lParam & 0xFFFF),
               HIWORD(static_cast<uintptr_t>(msg.lParam)));
        return 0;
    case WM_SETCURSOR: {
        // A WM_SETCURSOR sent by code (not by a mouse move) sets the cursor of the window it names.
        Wnd* named = FromHandle(msg.wParam);
        Wnd* const outer = g_cursorTarget;
        if (!outer)
            g_cursorTarget = named ? named : this;
        const bool set = OnSetCursor(named, LOWORD(static_cast<uintptr_t>(msg.lParam)),
                                     HIWORD(static_cast<uintptr_t>(msg.lParam)));
        g_cursorTarget = outer;
        return set ? 1 : 0;
    }
    case WM_TIMER:
        OnTimer(static_cast<uint32_t>(msg.wParam));
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(FromHandle(static_cast<WndHandle>(msg.lParam)));
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(msg.wParam));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(msg.wParam));
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // The 32-bit position travels in the payload; lParam is the bar's handle.
        const int32_t* pos = msg.Payload<int32_t>();
        const int32_t p = pos ? *pos : static_cast<int16_t>(HIWORD(msg.wParam));
        Wnd* bar = FromHandle(static_cast<WndHandle>(msg.lParam));
        if (msg.message == WM_HSCROLL)
            OnHScroll(LOWORD(msg.wParam), p, bar);
        else
            OnVScroll(LOWORD(msg.wParam), p, bar);
        return 0;
    }
    case WM_COMMAND:
        return OnCommand(LOWORD(msg.wParam)) ? 1 : 0;
    default:
        return 0;
    }
}

bool Wnd::OnCmdMsg(uint32_t id) {
    return CmdTarget::OnCmdMsg(id);
}

bool Wnd::OnUpdateCmdMsg(CmdUI& ui) {
    return CmdTarget::OnUpdateCmdMsg(ui);
}

bool Wnd::OnCommand(uint32_t id) {
    if (OnCmdMsg(id))
        return true;
    // A control's command goes up to its owner.
    if (m_parent && (m_style & WS_CHILD))
        return m_parent->SendMessage(WM_COMMAND, id, static_cast<LPARAM>(m_handle)) != 0;
    return false;
}

uint32_t VirtualKeyFromQt(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<uint32_t>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<uint32_t>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<uint32_t>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

uint32_t MouseFlagsFromQt(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    uint32_t f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

int WheelScrollLines() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const int lines = app->styleHints()->wheelScrollLines();
        if (lines > 0)
            return lines;
    }
    return kDefaultWheelScrollLines;
}

} // namespace vexa::ui
