/*
 * Turns the Qt events of a window's widget into numbered window messages and hands them to the
 * window object. eventFilter raises the delivery count around Dispatch, which translates the event
 * itself or passes mouse buttons and moves on to Mouse. The result tells Qt whether the event ends
 * here (true) or goes on to the widget. Since a handler may destroy the window, the code keeps the
 * window's handle and looks it up after a send instead of using the pointer. Key, button and
 * position state is recorded before the messages go out, so a handler that asks for it sees the
 * event it is handling.
 */
#include "platform/ui/wnd/event_bridge.h"

#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/key_tables.h"
#include "platform/ui/wnd/local_file_path.h"
#include "platform/ui/wnd/window_scroll_bars.h"
#include "platform/ui/wnd/wnd.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>

namespace vexa::ui {
namespace {

// Depth of nested event deliveries through any bridge (main thread only).
int g_dispatchDepth = 0;

// The casts cut toward zero: 10.7 becomes 10 and -0.5 becomes 0.
CPoint ToCPoint(QPointF p) {
    return CPoint(static_cast<int32_t>(p.x()), static_cast<int32_t>(p.y()));
}

// Takes the handle, not a pointer, because a pointer to a deleted window could not even be tested.
bool Alive(WndHandle handle) {
    return CWnd::FromHandle(handle) != nullptr;
}

// Rows are press, release and double click; columns are left, right and middle. A right release is
// row 1, column 1: WM_RBUTTONUP. A type that is neither press nor release lands in the
// double-click row, so Mouse picks WM_MOUSEMOVE itself before asking here.
uint32_t ButtonMessage(QEvent::Type type, Qt::MouseButton b) {
    const int column = b == Qt::LeftButton ? 0 : b == Qt::RightButton ? 1 : 2;
    static constexpr uint32_t kTable[3][3] = {
        {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN},
        {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP},
        {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK},
    };
    const int row = type == QEvent::MouseButtonPress ? 0 : type == QEvent::MouseButtonRelease ? 1 : 2;
    return kTable[row][column];
}

} // namespace

bool WndEventBridge::Dispatching() {
    // A count rather than a flag: when a delivery nested in another ends, the depth falls from 2
    // to 1 and this still holds.
    return g_dispatchDepth > 0;
}

WndEventBridge::Delivery::Delivery() {
    ++g_dispatchDepth;
}

WndEventBridge::Delivery::~Delivery() {
    --g_dispatchDepth;
}

bool WndEventBridge::eventFilter(QObject* obj, QEvent* ev) {
    if (obj != m_wnd->GetWidget())
        return false;
    ++g_dispatchDepth;
    const bool consumed = Dispatch(ev);
    // The depth belongs to the file, not to the bridge, so it can be lowered even if a handler
    // deleted this object. No member may be touched after Dispatch returns.
    --g_dispatchDepth;
    return consumed;
}

// Every case reads what it needs before sending: a handler may delete the window and with it this bridge.
// A window that died consumes the event, so Qt delivers nothing more to its widget.
bool WndEventBridge::Dispatch(QEvent* ev) {
    CWnd* const wnd = m_wnd;
    const WndHandle self = wnd->GetSafeHwnd();
    switch (ev->type()) {
    case QEvent::Paint: {
        // QRect's right and bottom are the last pixels inside, CRect's lie one past them: a 100
        // pixel wide area at 0 has right() 99 and is passed as 100.
        const QRect r = static_cast<QPaintEvent*>(ev)->rect();
        return wnd->Paint(CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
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
        // A purely horizontal turn is reported through the same message, with its own delta.
        const int delta = we->angleDelta().y() != 0 ? we->angleDelta().y() : we->angleDelta().x();
        // The wheel message carries screen coordinates, unlike the messages Mouse sends, which
        // carry client ones.
        const CPoint screen = ToCPoint(we->globalPosition());
        Message m(WM_MOUSEWHEEL, (static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16) | flags,
                  MAKELPARAM(screen.x, screen.y), screen);
        // The delta sits in the high word as 16 bits: -120 goes in as 0xFF88, and the flags fill
        // the low word. A result of 0 leaves the event to the widget.
        const bool handled = wnd->WindowProc(m) != 0;
        return handled || !Alive(self);
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(ev);
        NoteModifiers(ke->modifiers());
        const uint32_t vk = VirtualKeyFromQt(ke->key());
        // With the bits below, a first press gives 1, an automatic repeat 0x40000001 and a release
        // 0xC0000001.
        const bool down = ev->type() == QEvent::KeyPress;
        // Repeat count 1; bit 30 is the previous key state (down for a repeat and every release),
        // bit 31 the transition state (set on release).
        const LPARAM keyData =
            1 | (ke->isAutoRepeat() || !down ? LPARAM(1) << 30 : 0) | (down ? 0 : LPARAM(1) << 31);
        const std::vector<uint32_t> chars =
            down ? CharCodesFromKey(ke->key(), ke->text(), ke->modifiers()) : std::vector<uint32_t>{};
        // Each message is offered to the window and its parents first (PreTranslateMessage).
        auto deliver = [wnd, self](uint32_t msg, WPARAM w, LPARAM l) {
            Message m(msg, w, l);
            if (!CWnd::PreTranslateChain(wnd, m) && Alive(self)) {
                // The window procedure gets a fresh message, so nothing written into m during the
                // pre-translation carries over.
                Message plain(msg, w, l);
                wnd->WindowProc(plain);
            }
        };
        // A key without a virtual-key code sends no key message but may still type characters.
        if (vk != 0)
            deliver(down ? WM_KEYDOWN : WM_KEYUP, vk, keyData);
        for (const uint32_t ch : chars) {
            // The key-down handler or an earlier character may have destroyed the window; the
            // remaining characters are then dropped.
            if (!Alive(self))
                return true;
            deliver(WM_CHAR, ch, keyData);
        }
        return vk != 0 || !Alive(self);
    }
    case QEvent::Resize: {
        QSize s = static_cast<QResizeEvent*>(ev)->size();
        // The window's own scroll bars follow the edges and take their room from the client size.
        if (wnd->m_scrollBars) {
            wnd->m_scrollBars->Layout();
            // A 400 by 300 widget with a 17 pixel vertical bar and no horizontal one reports 383
            // by 300.
            s -= QSize(wnd->m_scrollBars->VerticalWidth(), wnd->m_scrollBars->HorizontalHeight());
        }
        wnd->SendMessage(WM_SIZE, 0, MAKELPARAM(s.width(), s.height()));
        return !Alive(self);
    }
    case QEvent::Leave:
        if (wnd->m_trackLeave) {
            // One request gives one notice. The flag is cleared before the send, so a handler that
            // asks for tracking again keeps its new request.
            wnd->m_trackLeave = false;
            wnd->SendMessage(WM_MOUSELEAVE);
        }
        return !Alive(self);
    case QEvent::Show:
    case QEvent::Hide:
        wnd->SendMessage(WM_SHOWWINDOW, ev->type() == QEvent::Show ? 1 : 0, 0);
        return !Alive(self);
    case QEvent::FocusIn:
        wnd->SendMessage(WM_SETFOCUS, 0, 0);
        return !Alive(self);
    case QEvent::FocusOut:
        wnd->SendMessage(WM_KILLFOCUS, 0, 0);
        return !Alive(self);
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt's drag enter and drag move events derive from QDropEvent, so one cast serves both.
        auto* de = static_cast<QDropEvent*>(ev);
        if (!wnd->m_acceptFiles || LocalFiles(de->mimeData()).empty())
            return false;
        de->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(ev);
        if (!wnd->m_acceptFiles)
            return false;
        // The paths are copied into the message and the drop is accepted before the handler runs;
        // afterwards neither the event nor the window is used.
        Message m(WM_DROPFILES, 0, 0, DroppedFiles{LocalFiles(de->mimeData())});
        de->acceptProposedAction();
        wnd->WindowProc(m);
        return true;
    }
    case QEvent::Close:
        // The window decides: OnClose destroys it, a handler may refuse.
        ev->ignore();
        wnd->SendMessage(WM_CLOSE);
        return true;
    default:
        return false;
    }
}

// Keeps the order of the URLs and skips those that are not local files. Null data, or data without
// URLs, gives an empty list.
std::vector<std::string> WndEventBridge::LocalFiles(const QMimeData* mime) {
    std::vector<std::string> out;
    if (!mime || !mime->hasUrls())
        return out;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            out.push_back(LocalFilePath(url));
    return out;
}

// Picks the receiving window, lets a caption drag or a non-client hit take the event, then sends
// the client message.
bool WndEventBridge::Mouse(QMouseEvent* me) {
    CWnd* target = m_wnd;
    CPoint pt = ToCPoint(me->position());
    CWnd* const capture = CWnd::GetCapture();
    if (capture && capture != m_wnd && capture->IsWindow()) {
        // A captured mouse reports to the capturing window in that window's coordinates: with its
        // widget at screen (100, 50), a global (130, 90) becomes (30, 40).
        const QPoint p = capture->GetWidget()->mapFromGlobal(me->globalPosition().toPoint());
        target = capture;
        pt = CPoint(p.x(), p.y());
    }
    NoteInputState(me->buttons(), me->modifiers());
    NoteMousePos(me->globalPosition().toPoint());
    const QPoint global = me->globalPosition().toPoint();
    // A caption drag in progress has first claim; an event it takes causes neither a hit test nor
    // a mouse message.
    if (CWnd::FollowCaptionDrag(global, me->type() == QEvent::MouseButtonRelease))
        return true;
    const WndHandle handle = target->GetSafeHwnd();
    // A press redirected by capture skips the hit test and goes straight to the capturing window
    // as a client message.
    if (me->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton && target == m_wnd) {
        const LPARAM at = MAKELPARAM(global.x(), global.y());
        const LRESULT hit = target->SendMessage(WM_NCHITTEST, 0, at);
        if (!Alive(handle))
            return true;
        // A hit on the caption or a sizing border sends the non-client press in place of
        // WM_LBUTTONDOWN, not in addition to it.
        if (hit == HTCAPTION || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)) {
            target->SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), at);
            return true;
        }
    }
    const uint32_t flags = MouseFlagsFromQt(me->buttons(), me->modifiers());
    const uint32_t msg =
        me->type() == QEvent::MouseMove ? WM_MOUSEMOVE : ButtonMessage(me->type(), me->button());
    if (msg == WM_MOUSEMOVE) {
        // Windows sends WM_SETCURSOR before the WM_MOUSEMOVE of the same move.
        CWnd::SetCursorTarget(target);
        const LRESULT set = target->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(handle),
                                                MAKELPARAM(HTCLIENT, static_cast<int>(WM_MOUSEMOVE)));
        // Reset before the check below, so the target does not stay set to a window the handler
        // destroyed.
        CWnd::SetCursorTarget(nullptr);
        if (!Alive(handle))
            return true;
        // A result of 0 means that no handler chose a cursor, so one left from an earlier move is
        // removed.
        if (!set && target->IsWindow())
            target->GetWidget()->unsetCursor();
    }
    Message m(msg, flags, MAKELPARAM(pt.x, pt.y), pt);
    target->WindowProc(m);
    return true;
}

} // namespace vexa::ui
