/*
 * Implements a Win32-style window object over a QWidget. Messages go through WindowProc, which
 * runs the message hooks, then a mapped handler or else DefWindowProc, which unpacks the
 * parameters and calls the matching On method. A locked registry maps handles to objects and the
 * widget carries its handle as a property, so code that may outlast a window keeps the handle and
 * looks it up again. Create attaches a widget and its event bridge; Destroy and WidgetDestroyed
 * detach them and give the object a fresh handle. Capture, caption drag and cursor target are
 * shared by all windows.
 */
#include "platform/ui/wnd/wnd.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/event_bridge.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/key_tables.h"
#include "platform/ui/wnd/timer_manager.h"
#include "platform/ui/wnd/window_scroll_bars.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QStyleHints>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace vexa::ui {
namespace {

// Guards the map only. The lock ends before a looked-up pointer is used, so it does not keep the
// object alive; the capture and drag variables below have no lock.
std::mutex g_registryMutex;
std::unordered_map<WndHandle, CWnd*>& Registry() {
    // Allocated once and not freed, so that windows destroyed during static destruction still find
    // the map.
    static auto* map = new std::unordered_map<WndHandle, CWnd*>;
    return *map;
}
// Counts upwards from 1, so a stale handle finds nothing instead of a later window.
std::atomic<WndHandle> g_nextHandle{1};
// Only a record of who holds the capture; setting it does not grab the mouse in Qt.
CWnd* g_capture = nullptr;
// The window being moved by a drag of its caption (WM_NCLBUTTONDOWN with HTCAPTION) or resized by a drag of
// a sizing border (HTLEFT to HTBOTTOMRIGHT), the cursor's screen point where the drag started, the window's
// top-left corner and geometry then, and what was hit.
CWnd* g_captionDrag = nullptr;
QPoint g_captionStart;
QPoint g_captionOrigin;
QRect g_captionGeometry;
WPARAM g_captionHit = HTCAPTION;

// Relies on the sizing hit codes being consecutive, from HTLEFT to HTBOTTOMRIGHT.
bool IsSizingHit(WPARAM hit) {
    return hit >= WPARAM(HTLEFT) && hit <= WPARAM(HTBOTTOMRIGHT);
}

// The geometry after dragging the hit border by delta; never smaller than one pixel.
QRect Resized(QRect r, WPARAM hit, QPoint delta) {
    // A corner matches one horizontal and one vertical test, so both its edges move while the
    // opposite ones stay. QRect edges are inclusive: with left 100 and right 199, a delta of 150
    // stops the left edge at 199, which is a width of 1.
    if (hit == WPARAM(HTLEFT) || hit == WPARAM(HTTOPLEFT) || hit == WPARAM(HTBOTTOMLEFT))
        r.setLeft(std::min(r.left() + delta.x(), r.right()));
    if (hit == WPARAM(HTRIGHT) || hit == WPARAM(HTTOPRIGHT) || hit == WPARAM(HTBOTTOMRIGHT))
        r.setRight(std::max(r.right() + delta.x(), r.left()));
    if (hit == WPARAM(HTTOP) || hit == WPARAM(HTTOPLEFT) || hit == WPARAM(HTTOPRIGHT))
        r.setTop(std::min(r.top() + delta.y(), r.bottom()));
    if (hit == WPARAM(HTBOTTOM) || hit == WPARAM(HTBOTTOMLEFT) || hit == WPARAM(HTBOTTOMRIGHT))
        r.setBottom(std::max(r.bottom() + delta.y(), r.top()));
    return r;
}
// The window whose cursor a WM_SETCURSOR handler is to set; null outside such a message.
CWnd* g_cursorTarget = nullptr;

// The property holds the handle and not a pointer, so a leftover value resolves to null through
// the registry.
const char* const kWndProperty = "vexaWnd";

// Deletes a widget this layer owns. While a bridge delivers an event the widget may be the event's receiver,
// which Qt still uses after the filter returns, so it is hidden now and deleted at the next turn of the loop.
void DeleteOwnedWidget(QWidget* w) {
    w->hide();
    if (WndEventBridge::Dispatching())
        w->deleteLater();
    else
        delete w;
}

} // namespace

// The object is registered before it has a widget. Finding it by handle therefore does not mean
// that a window exists, and callers that need one also ask IsWindow.
CWnd::CWnd() : m_handle(g_nextHandle++) {
    std::lock_guard lock(g_registryMutex);
    Registry()[m_handle] = this;
}

// Takes the object out of the registry first, so that nothing triggered by the rest can find it by
// handle. No WM_DESTROY is sent: a derived class's part is already gone here, so code that needs
// the message must call DestroyWindow earlier.
CWnd::~CWnd() {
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
        w->removeEventFilter(m_bridge.get());
        w->setProperty(kWndProperty, QVariant());
    }
    m_bridge.reset(); // ends the connection to the widget's destroyed signal first
    if (w && m_ownsWidget)
        DeleteOwnedWidget(w);
}

CWnd* CWnd::FromHandle(WndHandle handle) {
    std::lock_guard lock(g_registryMutex);
    auto it = Registry().find(handle);
    return it == Registry().end() ? nullptr : it->second;
}

// Looks at this very widget and not at its parents; a widget without the property gives null.
CWnd* CWnd::FromWidget(const QWidget* widget) {
    if (!widget)
        return nullptr;
    const QVariant v = widget->property(kWndProperty);
    return v.isValid() ? FromHandle(v.toULongLong()) : nullptr;
}

// The default is a bare QWidget. Create recognises exactly that class and treats it as a window
// painted by its message handlers.
QWidget* CWnd::CreateWidget(QWidget* parent) {
    return new QWidget(parent);
}

// Ties a widget to this object: property, bridge, event filter. The bridge is also the context of
// the destroyed connection, so resetting the bridge is enough to stop WidgetDestroyed from being
// called on this object.
void CWnd::AttachWidget(QWidget* widget) {
    m_widget = widget;
    m_widget->setProperty(kWndProperty, QVariant::fromValue<qulonglong>(m_handle));
    m_bridge = std::make_unique<WndEventBridge>(this);
    m_widget->installEventFilter(m_bridge.get());
    QObject::connect(m_widget, &QObject::destroyed, m_bridge.get(), [this] { WidgetDestroyed(); });
}

// Skips show() in one case: a child not hidden itself whose parent is not visible yet, which will
// appear together with the parent.
void ShowWithParent(QWidget* widget) {
    if (widget->isWindow() || !widget->parentWidget() || widget->parentWidget()->isVisible() || widget->isHidden())
        widget->show();
}

// Makes the widget, attaches it, and sends WM_CREATE before anything is shown. It refuses when a
// window already exists. Parent, id and style are stored first, so that CreateWidget and the
// WM_CREATE handler can already read them.
bool CWnd::Create(CWnd* parent, const CRect& rect, uint32_t id, uint32_t style) {
    if (IsWindow())
        return false;
    m_parent = parent;
    m_id = id;
    m_style = style;
    QWidget* parentWidget = parent ? parent->GetWidget() : nullptr;
    QWidget* w = CreateWidget(parentWidget);
    if (!w)
        return false;
    // Our own plain widget takes the mouse moves and focus a painted window needs.
    const bool plain = w->metaObject() == &QWidget::staticMetaObject;
    // Destroy and the destructor delete the widget only when this is set.
    m_ownsWidget = true;
    m_plainWidget = plain;
    AttachWidget(w);
    if (plain) {
        w->setMouseTracking(true);
        w->setFocusPolicy(Qt::StrongFocus);
    }
    // A window without WS_CHILD is top-level, owned by its parent (stays above it, goes with it).
    if (!(style & WS_CHILD) && parentWidget && !w->isWindow())
        w->setWindowFlag(Qt::Window, true);
    // A rectangle with right below left or bottom below top gives size 0 and not a negative one.
    w->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    Message create(WM_CREATE);
    // A handler that returns -1 refuses the window. It is then taken down the normal way, so
    // WM_DESTROY still follows.
    if (WindowProc(create) == -1) {
        DestroyWindow();
        return false;
    }
    // The WM_CREATE handler may have destroyed the window, which leaves w dangling. IsWindow is
    // therefore asked again before each use.
    if (IsWindow() && (style & WS_VISIBLE))
        ShowWithParent(w);
    else if (IsWindow())
        w->hide(); // stays hidden when the parent is shown
    return IsWindow();
}

void CWnd::RetireHandle() {
    // The handle dies with the window: what is still posted to it is dropped, also once the object is made
    // into a window again.
    std::lock_guard lock(g_registryMutex);
    Registry().erase(m_handle);
    // The object gets its next handle at once, so it stays findable and can be created again.
    m_handle = g_nextHandle++;
    Registry()[m_handle] = this;
}

void CWnd::WidgetDestroyed() {
    // The widget went away under us (its Qt parent was deleted): the window is gone too.
    if (g_capture == this)
        g_capture = nullptr;
    if (g_captionDrag == this)
        g_captionDrag = nullptr;
    // Timers are filed under the handle, so they must be stopped before RetireHandle changes it.
    TimerManager::Instance().KillAll(m_handle);
    RetireHandle();
    m_widget = nullptr;
    m_scrollBars.reset();
    // Qt is already deleting the widget; this object must not delete it again.
    m_ownsWidget = false;
}

void CWnd::DestroyWindow() {
    Destroy(true);
}

// Takes the window down silently: neither WM_DESTROY nor WM_CAPTURECHANGED is sent, unlike
// DestroyWindow.
void CWnd::ReleaseWindow() {
    Destroy(false);
}

// Takes the window down while the object stays usable for another Create. The messages go out
// first, while widget and handle still work; then the widget is cut off, the handle retired, and
// the widget deleted if it is owned. A widget that is not owned lives on without its link to this
// object.
void CWnd::Destroy(bool notify) {
    // The flag turns a DestroyWindow call from inside the WM_DESTROY handler into a no-op.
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
    // Filter, connection and property go before the deletion, because a deferred deletion would
    // otherwise report back to an object that has moved on or is gone.
    w->removeEventFilter(m_bridge.get());
    QObject::disconnect(w, nullptr, m_bridge.get(), nullptr); // its deletion may come later
    w->setProperty(kWndProperty, QVariant());
    RetireHandle();
    m_widget = nullptr;
    m_scrollBars.reset();
    if (m_ownsWidget)
        DeleteOwnedWidget(w);
    m_ownsWidget = false;
    m_destroying = false;
}

// Only a WS_CHILD window moves to the new parent's widget; a top-level one just records its owner.
// Qt hides a widget when its parent changes, so the caller has to show it again.
void CWnd::SetParent(CWnd* parent) {
    m_parent = parent;
    if (IsWindow() && (m_style & WS_CHILD))
        m_widget->setParent(parent ? parent->GetWidget() : nullptr);
}

// Searches the direct children only and returns the first match. Children that are not widgets or
// have no CWnd come out of FromWidget as null and are passed over.
CWnd* CWnd::GetDlgItem(uint32_t id) const {
    if (!IsWindow())
        return nullptr;
    for (QObject* child : m_widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        CWnd* wnd = FromWidget(w);
        if (wnd && wnd->GetDlgCtrlID() == id)
            return wnd;
    }
    return nullptr;
}

// Walks the group around ctl with wrap-around. A group runs from a WS_GROUP child up to the one
// before the next WS_GROUP child, in the order of Qt's child list. For A (group), B, C, D (group),
// the next after C is A and the previous of A is C.
CWnd* CWnd::GetNextDlgGroupItem(CWnd* ctl, bool previous) const {
    if (!IsWindow() || !ctl || ctl->GetParent() != this)
        return nullptr;
    std::vector<CWnd*> children;
    for (QObject* child : m_widget->children())
        if (CWnd* wnd = FromWidget(qobject_cast<QWidget*>(child)); wnd && wnd->GetParent() == this)
            children.push_back(wnd);
    const auto at = std::find(children.begin(), children.end(), ctl);
    if (at == children.end())
        return nullptr;
    auto first = at;
    // Without any WS_GROUP before ctl, the group begins at the first child.
    while (first != children.begin() && !((*first)->GetStyle() & WS_GROUP))
        --first;
    auto last = at + 1;
    while (last != children.end() && !((*last)->GetStyle() & WS_GROUP))
        ++last;
    const auto size = last - first;
    // Going back adds size - 1 in place of subtracting 1, so the index does not turn negative: for
    // A in a group of 3, (0 + 2) % 3 = 2. A group of one returns ctl itself.
    const auto index = (at - first + (previous ? size - 1 : 1)) % size;
    return *(first + index);
}

// Puts this object in the place of the parent's control with that id. The object must not have a
// window yet, and PreSubclassWindow runs only after the replacement has succeeded.
bool CWnd::SubclassDlgItem(uint32_t id, CWnd* parent) {
    if (!parent || IsWindow() || !parent->ReplaceDlgItem(id, *this))
        return false;
    PreSubclassWindow();
    return true;
}

void CWnd::SetWindowText(const std::string& text) {
    if (IsWindow())
        m_widget->setWindowTitle(QString::fromStdString(text));
}

// Both sizes are remembered separately, but the widget has a single icon, so the one set last is
// shown. The return value is the former icon of the same size.
QIcon CWnd::SetIcon(const QIcon& icon, bool bigIcon) {
    QIcon& slot = bigIcon ? m_bigIcon : m_smallIcon;
    QIcon previous = slot;
    slot = icon;
    if (IsWindow())
        m_widget->setWindowIcon(icon);
    return previous;
}

std::string CWnd::GetWindowText() const {
    return IsWindow() ? m_widget->windowTitle().toStdString() : "";
}

// Returns whether the window was visible before, not whether the call succeeded. Commands without
// a case of their own simply show the window.
bool CWnd::ShowWindow(int showCmd) {
    if (!IsWindow())
        return false;
    const bool was = m_widget->isVisible();
    switch (showCmd) {
    case SW_HIDE:
        m_widget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        if (m_widget->isWindow() && !was && !m_widget->isMaximized()) {
            // Laid out once, at the size it is shown at. Where setting the state gives the window system's
            // window its maximized geometry at once, the widget takes it before it is shown, rather than
            // being laid out at its old size and again when the window system reports the new one. (Elsewhere
            // the window's geometry is still the old one and nothing changes here.)
            m_widget->setWindowState(m_widget->windowState() | Qt::WindowMaximized);
            if (QWindow* window = m_widget->windowHandle()) {
                const QRect shown = window->geometry();
                if (!shown.isEmpty() && shown != m_widget->geometry())
                    m_widget->setGeometry(shown);
            }
        }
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

// Acts on the top-level window that contains this one. True means the request was made; the window
// system may still decline to activate it.
bool CWnd::SetForegroundWindow() {
    if (!IsWindow())
        return false;
    QWidget* top = m_widget->window();
    top->raise();
    top->activateWindow();
    return true;
}

bool CWnd::IsWindowVisible() const {
    return IsWindow() && m_widget->isVisible();
}

void CWnd::MoveWindow(const CRect& rect, bool repaint) {
    if (!IsWindow())
        return;
    m_widget->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    if (repaint)
        m_widget->update();
}

// A child is centred in its parent's contents, in parent coordinates, and alternateOwner is
// ignored. A top-level window is centred over the given owner, else its parent, else the primary
// screen's available area. A 200 by 100 window in an 800 by 600 area at the origin lands at 300,
// 250.
void CWnd::CenterWindow(CWnd* alternateOwner) {
    if (!IsWindow())
        return;
    const QSize size = m_widget->size();
    if (!m_widget->isWindow() && m_widget->parentWidget()) {
        const QRect area = m_widget->parentWidget()->contentsRect();
        m_widget->move(area.left() + (area.width() - size.width()) / 2,
                       area.top() + (area.height() - size.height()) / 2);
        return;
    }
    CWnd* owner = alternateOwner ? alternateOwner : m_parent;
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

// Starts at 0, 0 and leaves out the strips the shown scroll bars take; it does not go below zero
// when the window is thinner than a bar.
CRect CWnd::GetClientRect() const {
    if (!IsWindow())
        return CRect();
    const QRect r = m_widget->contentsRect();
    const int vw = m_scrollBars ? m_scrollBars->VerticalWidth() : 0;
    const int hh = m_scrollBars ? m_scrollBars->HorizontalHeight() : 0;
    return CRect(0, 0, std::max(0, r.width() - vw), std::max(0, r.height() - hh));
}

// Screen coordinates of the widget itself, without a title bar or frame drawn by the window
// system. Right and bottom are exclusive, so Width() equals the widget's width.
CRect CWnd::GetWindowRect() const {
    if (!IsWindow())
        return CRect();
    const QPoint tl = m_widget->mapToGlobal(QPoint(0, 0));
    return CRect(tl.x(), tl.y(), tl.x() + m_widget->width(), tl.y() + m_widget->height());
}

void CWnd::ClientToScreen(CPoint& pt) const {
    if (!IsWindow())
        return;
    const QPoint g = m_widget->mapToGlobal(QPoint(pt.x, pt.y));
    pt = CPoint(g.x(), g.y());
}

// Shifts the rectangle by the distance its top-left corner moves, which keeps its size. With the
// window's origin at 100, 50, the rectangle 10, 10, 30, 20 becomes 110, 60, 130, 70. Without a
// window the corner stays put and so does the rectangle.
void CWnd::ClientToScreen(CRect& rc) const {
    CPoint tl = rc.TopLeft();
    ClientToScreen(tl);
    rc.OffsetRect(tl.x - rc.left, tl.y - rc.top);
}

void CWnd::ScreenToClient(CPoint& pt) const {
    if (!IsWindow())
        return;
    const QPoint c = m_widget->mapFromGlobal(QPoint(pt.x, pt.y));
    pt = CPoint(c.x(), c.y());
}

void CWnd::ScreenToClient(CRect& rc) const {
    CPoint tl = rc.TopLeft();
    ScreenToClient(tl);
    rc.OffsetRect(tl.x - rc.left, tl.y - rc.top);
}

void CWnd::SetWindowRgn(const CRgn* region, bool redraw) {
    if (!IsWindow())
        return;
    // An empty region counts as no region: the window gets its full shape back.
    if (!region || region->Region().isEmpty())
        m_widget->clearMask();
    else
        m_widget->setMask(region->Region());
    if (redraw)
        m_widget->update();
}

void CWnd::Invalidate(bool erase) {
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(const CRect* rc, bool erase) {
    if (!IsWindow())
        return;
    // An erase request stays pending until the next Paint, even if later calls pass false. It
    // belongs to the window as a whole and not to the rectangle.
    m_erasePending = m_erasePending || erase;
    if (rc)
        m_widget->update(rc->left, rc->top, rc->Width(), rc->Height());
    else
        m_widget->update();
}

void CWnd::UpdateWindow() {
    if (!IsWindow() || !m_widget->isVisible())
        return;
    // Windows paints here at once. The toolkit paints a window only once the window system has reported it on
    // screen, which it hears through the event loop: a window shown by an operation that holds the loop up
    // (a progress window) would stay unpainted until the operation ends. A shown window is taken as on
    // screen.
    QWidget* top = m_widget->window();
    if (!top->testAttribute(Qt::WA_Mapped) && top->windowHandle() && top->windowHandle()->isVisible())
        top->setAttribute(Qt::WA_Mapped);
    // repaint() paints before it returns, whereas update() only queues a paint event.
    m_widget->repaint();
}

CDC* CWnd::GetDC() {
    // Text metrics depend on the font's pixel size only, so a context without a surface measures as the
    // window would, and nothing it is asked to draw can reach the screen.
    return new CDC();
}

// Deletes the context, so only one obtained from GetDC may be passed, and it must not be used
// afterwards.
int CWnd::ReleaseDC(CDC* dc) {
    if (!dc)
        return 0;
    delete dc;
    return 1;
}

// Runs one paint: an erase if one is pending, then WM_PAINT. It returns false when the message
// ended in the default OnPaint, which means nobody painted on the window's behalf, and true when a
// handler did so or the window went away. The handle is kept in a local because a handler may
// delete the object, after which members must not be touched.
bool CWnd::Paint(const CRect& area) {
    const WndHandle self = m_handle;
    m_paintRect = area;
    if (m_erasePending) {
        // Cleared before the message goes out, so that an Invalidate with erase from inside the
        // handler asks for a further erase.
        m_erasePending = false;
        // The context lives only in this block and is gone before WM_PAINT is sent.
        CDC dc(m_widget.data());
        Message erase(WM_ERASEBKGND, 0, 0, &dc);
        WindowProc(erase);
        if (!FromHandle(self) || !IsWindow())
            return true;
    }
    m_defaultPaint = false;
    SendMessage(WM_PAINT);
    if (!FromHandle(self))
        return true;
    m_paintRect = CRect();
    return !m_defaultPaint;
}

// Reached only when neither a mapped handler nor an override took WM_PAINT; Paint reads the flag
// afterwards.
void CWnd::OnPaint() {
    m_defaultPaint = true;
}

bool CWnd::OnEraseBkgnd(CDC* dc) {
    // A stock widget draws its own background in its paint.
    if (!dc || !m_plainWidget)
        return !m_plainWidget;
    // m_paintRect is empty outside Paint, so a WM_ERASEBKGND sent by other code fills the whole
    // client area.
    const CRect area = m_paintRect.IsRectEmpty() ? GetClientRect() : m_paintRect;
    dc->FillSolidRect(area, RGB(255, 255, 255));
    return true;
}

// Returns whether the window was disabled before, as the Windows call does. Qt also reports a
// window as disabled when one of its parents is.
bool CWnd::EnableWindow(bool enable) {
    if (!IsWindow())
        return false;
    const bool wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable);
    return wasDisabled;
}

bool CWnd::IsWindowEnabled() const {
    return IsWindow() && m_widget->isEnabled();
}

CWnd* CWnd::SetFocus() {
    CWnd* old = GetFocus();
    if (IsWindow())
        m_widget->setFocus(Qt::OtherFocusReason);
    return old;
}

// Null also when the focus is on a Qt widget that no CWnd stands behind.
CWnd* CWnd::GetFocus() {
    return FromWidget(QApplication::focusWidget());
}

// The new holder is recorded before the old one is told, so GetCapture already gives the new
// window inside that handler. Capturing again with the same window sends nothing.
CWnd* CWnd::SetCapture() {
    CWnd* old = g_capture;
    g_capture = this;
    if (old && old != this)
        old->SendMessage(WM_CAPTURECHANGED, 0, static_cast<LPARAM>(m_handle));
    return old;
}

// Releases whichever window holds the capture, not just this one. It is cleared before the
// message, so a nested ReleaseCapture in the handler finds nothing to do.
bool CWnd::ReleaseCapture() {
    CWnd* old = g_capture;
    g_capture = nullptr;
    if (old)
        old->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return true;
}

CWnd* CWnd::GetCapture() {
    return g_capture;
}

void CWnd::SetWindowCursor(const QCursor& cursor) {
    if (IsWindow())
        m_widget->setCursor(cursor);
}

CWnd* CWnd::CursorTarget() {
    return g_cursorTarget;
}

void CWnd::SetCursorTarget(CWnd* wnd) {
    g_cursorTarget = wnd;
}

// Moves or resizes the dragged window for the cursor's current screen point and returns true while
// a drag is on. Each step starts from the values saved at the press, so errors do not add up:
// pressed at 500, 300 with the window at 100, 80, a cursor at 530, 290 puts it at 130, 70.
bool CWnd::FollowCaptionDrag(const QPoint& global, bool release) {
    if (!g_captionDrag)
        return false;
    if (g_captionDrag->IsWindow()) {
        QWidget* top = g_captionDrag->GetWidget()->window();
        if (IsSizingHit(g_captionHit))
            top->setGeometry(Resized(g_captionGeometry, g_captionHit, global - g_captionStart));
        else
            top->move(g_captionOrigin + (global - g_captionStart));
        if (release) {
            // Matches the grabMouse made when the drag began in DefWindowProc.
            top->releaseMouse();
            g_captionDrag = nullptr;
        }
    } else {
        // The window was destroyed during the drag, so there is nothing left to follow.
        g_captionDrag = nullptr;
    }
    return true;
}

// Calls WindowProc directly on the calling thread; the overload that takes a handle is the one
// that switches to the main thread.
LRESULT CWnd::SendMessage(uint32_t msg, WPARAM w, LPARAM l) {
    Message m(msg, w, l);
    return WindowProc(m);
}

bool CWnd::PostMessage(uint32_t msg, WPARAM w, LPARAM l, std::any payload) const {
    return PostMessage(m_handle, Message(msg, w, l, std::move(payload)));
}

// Queues the message for the main thread and may be called from another one. The handle is
// resolved only on delivery, so a message to a window destroyed in the meantime is dropped; true
// means queued, not handled.
bool CWnd::PostMessage(WndHandle target, Message msg) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || target == kNullWnd)
        return false;
    // Runs on the thread of the application object (the main thread) at its next turn.
    return QMetaObject::invokeMethod(
        app,
        [target, m = std::move(msg)]() mutable {
            if (CWnd* wnd = FromHandle(target); wnd && wnd->IsWindow())
                wnd->WindowProc(m);
        },
        Qt::QueuedConnection);
}

// Delivers on the main thread and waits for the result. A missing window gives 0, the same as a
// handler that returns 0.
LRESULT CWnd::SendMessage(WndHandle target, Message& msg) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || target == kNullWnd)
        return 0;
    auto run = [target, &msg]() -> LRESULT {
        CWnd* wnd = FromHandle(target);
        return wnd && wnd->IsWindow() ? wnd->WindowProc(msg) : 0;
    };
    // A blocking queued call to one's own thread would deadlock, so the main thread runs it
    // directly.
    if (QThread::currentThread() == app->thread())
        return run();
    LRESULT result = 0;
    // The references captured here stay valid because the caller is blocked until the call ends.
    // For the same reason the caller must not hold a lock that the handler needs.
    QMetaObject::invokeMethod(
        app, [&] { result = run(); }, Qt::BlockingQueuedConnection);
    return result;
}

// Only leave tracking is supported. TME_LEAVE together with TME_CANCEL switches it off again.
bool CWnd::TrackMouseEvent(uint32_t flags) {
    if (!IsWindow() || !(flags & TME_LEAVE))
        return false;
    m_trackLeave = !(flags & TME_CANCEL);
    return true;
}

void CWnd::DragAcceptFiles(bool accept) {
    m_acceptFiles = accept;
    if (IsWindow())
        m_widget->setAcceptDrops(accept);
}

uint32_t CWnd::SetTimer(uint32_t id, uint32_t elapseMs) {
    if (!IsWindow())
        return 0;
    // Timers are filed under the current handle, so they end with the window and do not carry over
    // to a later Create.
    return TimerManager::Instance().SetTimer(m_handle, id, elapseMs);
}

bool CWnd::KillTimer(uint32_t id) {
    return TimerManager::Instance().KillTimer(m_handle, id);
}

// One handler per message: a second registration replaces the first. A mapped handler runs in
// place of DefWindowProc, so the matching On method is not called unless the handler passes the
// message on.
void CWnd::OnMessage(uint32_t msg, MsgHandler handler) {
    m_map[msg] = std::move(handler);
}

LRESULT CWnd::WindowProc(Message& msg) {
    if (!m_messageHooks.empty()) {
        const WndHandle self = m_handle;
        RunMessageHooks(msg);
        // A hook may have destroyed the window or the object; the map below must not be read then.
        if (!FromHandle(self))
            return 0;
    }
    if (auto it = m_map.find(msg.message); it != m_map.end()) {
        // A copy is called, because the handler may replace its own map entry or delete the window
        // while it runs.
        MsgHandler h = it->second;
        return h(msg);
    }
    return DefWindowProc(msg);
}

// The payload keeps full coordinates when there is one. lParam has just 16 signed bits for each,
// enough for -32768 to 32767.
CPoint CWnd::MessagePoint(const Message& msg) {
    if (const CPoint* p = msg.Payload<CPoint>())
        return *p;
    return CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
}

LRESULT CWnd::DefWindowProc(Message& msg) {
    const auto flags = static_cast<uint32_t>(msg.wParam);
    switch (msg.message) {
    case WM_NCHITTEST:
        return OnNcHitTest(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)));
    case WM_NCLBUTTONDOWN:
        // A press on the caption: the window follows the mouse until the button is released; on a sizing
        // border, that border does.
        if ((msg.wParam == HTCAPTION || IsSizingHit(msg.wParam)) && IsWindow()) {
            QWidget* top = m_widget->window();
            // Everything FollowCaptionDrag needs is saved at the press. Position and geometry are
            // those of the top-level window, even when the press was reported to a child.
            g_captionDrag = this;
            g_captionHit = msg.wParam;
            g_captionStart = QPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            g_captionOrigin = top->pos();
            g_captionGeometry = top->geometry();
            // With the mouse grabbed, moves and the release still arrive when the cursor is
            // outside the window.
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
        // The high word is a signed distance: 0xFF88 must become -120 and not 65416, hence the
        // int16_t.
        return OnMouseWheel(LOWORD(msg.wParam), static_cast<int16_t>(HIWORD(msg.wParam)), MessagePoint(msg))
                   ? 1
                   : 0;
    case WM_KEYDOWN:
        // The low 16 bits of lParam hold the repeat count and the high 16 the key flags.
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
        CWnd* named = FromHandle(msg.wParam);
        // Saved and put back, so that a nested WM_SETCURSOR keeps the target of the outer one.
        CWnd* const outer = g_cursorTarget;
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
        // lParam names the window that takes the capture over. It is 0 on a plain release, which
        // gives a null pointer since handles start at 1.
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
        // Without a payload the 16-bit position is sign-extended: 0xFFFF is read as -1.
        const int32_t p = pos ? *pos : static_cast<int16_t>(HIWORD(msg.wParam));
        CWnd* bar = FromHandle(static_cast<WndHandle>(msg.lParam));
        if (msg.message == WM_HSCROLL)
            OnHScroll(LOWORD(msg.wParam), p, bar);
        else
            OnVScroll(LOWORD(msg.wParam), p, bar);
        return 0;
    }
    case WM_COMMAND:
        // A control's notice other than a click (an edit's EN_CHANGE) is no command.
        if (HIWORD(msg.wParam) != 0 && msg.lParam != 0)
            return 0;
        return OnCommand(LOWORD(msg.wParam)) ? 1 : 0;
    default:
        return 0;
    }
}

bool CWnd::OnCmdMsg(uint32_t id) {
    return CCmdTarget::OnCmdMsg(id);
}

bool CWnd::OnUpdateCmdMsg(CCmdUI& ui) {
    return CCmdTarget::OnUpdateCmdMsg(ui);
}

// Offers the command to this object first and then, for a WS_CHILD window, to its parent, which
// repeats the same steps until a window that is not a child ends the climb. The id has to fit in
// 16 bits, since DefWindowProc takes a non-zero high word with a sender for a control's notice.
bool CWnd::OnCommand(uint32_t id) {
    if (OnCmdMsg(id))
        return true;
    // A control's command goes up to its owner.
    if (m_parent && (m_style & WS_CHILD))
        return m_parent->SendMessage(WM_COMMAND, id, static_cast<LPARAM>(m_handle)) != 0;
    return false;
}

// Offers the message to wnd and then to each parent, from the inside out, until one returns true.
bool CWnd::PreTranslateChain(CWnd* wnd, Message& msg) {
    if (!wnd)
        return false;
    // A payload already there is kept, such as the point of a mouse message; only a message
    // without one is given its source.
    if (!msg.payload.has_value())
        msg.payload = MessageSource{wnd->GetDlgCtrlID(), wnd};
    // By handle: a window that handles the message may destroy itself or its parents.
    std::vector<WndHandle> chain;
    for (CWnd* w = wnd; w; w = w->GetParent())
        chain.push_back(w->GetSafeHwnd());
    for (const WndHandle h : chain)
        if (CWnd* w = FromHandle(h); w && w->PreTranslateMessage(msg))
            return true;
    return false;
}

void CWnd::SetWindowOpacity(uint8_t alpha) {
    if (IsWindow())
        m_widget->setWindowOpacity(alpha / 255.0);
}

uint8_t CWnd::GetWindowOpacity() const {
    // Rounded rather than cut off, so a value that was set reads back the same: 128 / 255.0 *
    // 255.0 may come out just below 128.
    return IsWindow() ? static_cast<uint8_t>(std::lround(m_widget->windowOpacity() * 255.0)) : 255;
}

bool CWnd::SetScrollInfo(int bar, const SCROLLINFO& info, bool) {
    if (!IsWindow() || (bar != SB_HORZ && bar != SB_VERT))
        return false;
    // The bars' state is made on first use, so windows that do not scroll carry none.
    if (!m_scrollBars)
        m_scrollBars = std::make_unique<WindowScrollBars>(*this);
    m_scrollBars->SetInfo(bar, info);
    return true;
}

// Copies just the fields named by mask and leaves the others as the caller had them. A window
// without bars answers with the default values and still returns true.
bool CWnd::GetScrollInfo(int bar, SCROLLINFO* info, uint32_t mask) const {
    if (!info || (bar != SB_HORZ && bar != SB_VERT))
        return false;
    const SCROLLINFO all = m_scrollBars ? m_scrollBars->GetInfo(bar) : SCROLLINFO{};
    if (mask & SIF_RANGE) {
        info->nMin = all.nMin;
        info->nMax = all.nMax;
    }
    if (mask & SIF_PAGE)
        info->nPage = all.nPage;
    if (mask & SIF_POS)
        info->nPos = all.nPos;
    if (mask & SIF_TRACKPOS)
        info->nTrackPos = all.nTrackPos;
    info->fMask = mask;
    return true;
}

// Returns the former position. The new one is clamped to the range in WindowScrollBars::SetInfo,
// so the position read back can differ from pos.
int32_t CWnd::SetScrollPos(int bar, int32_t pos, bool redraw) {
    const int32_t old = GetScrollPos(bar);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(bar, info, redraw);
    return old;
}

int32_t CWnd::GetScrollPos(int bar) const {
    SCROLLINFO info;
    GetScrollInfo(bar, &info, SIF_POS);
    return info.nPos;
}

void CWnd::SetScrollRange(int bar, int32_t minPos, int32_t maxPos, bool redraw) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = minPos;
    info.nMax = maxPos;
    SetScrollInfo(bar, info, redraw);
}

void CWnd::GetScrollRange(int bar, int32_t* minPos, int32_t* maxPos) const {
    SCROLLINFO info;
    GetScrollInfo(bar, &info, SIF_RANGE);
    if (minPos)
        *minPos = info.nMin;
    if (maxPos)
        *maxPos = info.nMax;
}

void CWnd::ShowScrollBar(int bar, bool show) {
    if (!IsWindow())
        return;
    if (!m_scrollBars)
        m_scrollBars = std::make_unique<WindowScrollBars>(*this);
    m_scrollBars->Show(bar, show);
}

// Moves the child widgets and repaints the whole window; no pixels are copied. Top-level windows
// owned by this one and its own scroll bars stay where they are.
void CWnd::ScrollWindow(int dx, int dy) {
    if (!IsWindow())
        return;
    for (QObject* child : m_widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || (m_scrollBars && m_scrollBars->Owns(w)))
            continue;
        w->move(w->pos() + QPoint(dx, dy));
    }
    m_widget->update();
}

int WheelScrollLines() {
    // The cast gives null when there is no application or just a console one, which has no style
    // hints; the default is used then.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const int lines = app->styleHints()->wheelScrollLines();
        if (lines > 0)
            return lines;
    }
    return kDefaultWheelScrollLines;
}

} // namespace vexa::ui

// ---- pre-translate hook

namespace vexa::ui {
namespace {

// Turns the input events of the widgets it watches into messages offered along the pre-translate chain.
class PreTranslateHook : public QObject {
public:
    // The host is held by handle, so the filter goes quiet once that window is gone.
    explicit PreTranslateHook(WndHandle host) : m_host(host) {}

    // Returns true, which keeps the event from the widget, only if a window in the chain handled
    // the message.
    bool eventFilter(QObject* obj, QEvent* ev) override {
        const QEvent::Type type = ev->type();
        const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
        const bool button = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if ((!key && !button && type != QEvent::ContextMenu) || !obj->isWidgetType() ||
            !CWnd::FromHandle(m_host))
            return false;
        auto* widget = static_cast<QWidget*>(obj);
        // A key event on a widget that is itself a CWnd is passed over; only those of other Qt
        // widgets inside the window are translated here.
        if (key && CWnd::FromWidget(widget))
            return false;
        CWnd* target = nullptr;
        // The nearest CWnd at or above the widget becomes the start of the chain.
        for (QWidget* w = widget; w && !target; w = w->parentWidget())
            target = CWnd::FromWidget(w);
        if (!target || !target->IsWindow())
            return false;
        Message msg = MessageOf(*ev, *widget, *target);
        // A mouse button with no message of its own leaves message at 0 and is not offered.
        return msg.message != 0 && CWnd::PreTranslateChain(target, msg);
    }

private:
    static Message MessageOf(QEvent& ev, QWidget& widget, CWnd& target) {
        if (ev.type() == QEvent::ContextMenu) {
            const QPoint at = static_cast<QContextMenuEvent&>(ev).globalPos();
            return Message(CWnd::WM_CONTEXTMENU, static_cast<WPARAM>(target.GetSafeHwnd()),
                           MAKELPARAM(at.x(), at.y()));
        }
        if (ev.type() == QEvent::KeyPress || ev.type() == QEvent::KeyRelease) {
            auto& ke = static_cast<QKeyEvent&>(ev);
            NoteModifiers(ke.modifiers());
            const bool down = ev.type() == QEvent::KeyPress;
            // lParam follows the Windows layout: repeat count 1, and for a release also bits 30
            // and 31 (key was down, key is going up).
            return Message(down ? WM_KEYDOWN : WM_KEYUP, VirtualKeyFromQt(ke.key()),
                           1 | (down ? 0 : (LPARAM(3) << 30)));
        }
        auto& me = static_cast<QMouseEvent&>(ev);
        NoteInputState(me.buttons(), me.modifiers());
        const bool dbl = ev.type() == QEvent::MouseButtonDblClick;
        uint32_t msg = 0;
        if (me.button() == Qt::LeftButton)
            msg = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        else if (me.button() == Qt::RightButton)
            msg = dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
        else if (me.button() == Qt::MiddleButton)
            msg = dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
        // The event's point is relative to the widget that got it, while the message needs it
        // relative to the target window, so it goes by way of screen coordinates.
        const QPoint p = target.GetWidget()->mapFromGlobal(widget.mapToGlobal(me.position().toPoint()));
        const CPoint pt(p.x(), p.y());
        // The point travels twice: packed to 16 bits in lParam and in full as the payload that
        // MessagePoint prefers.
        return Message(msg, MouseFlagsFromQt(me.buttons(), me.modifiers()), MAKELPARAM(pt.x, pt.y), pt);
    }

    WndHandle m_host;
};

} // namespace

// Watches the window and all widgets below it that exist at this moment. Widgets added later are
// not covered until it is called again, and a repeated call does not double the filter, as Qt only
// moves it to the front.
void CWnd::HookPreTranslate() {
    if (!IsWindow())
        return;
    if (!m_preTranslateHook)
        m_preTranslateHook = std::make_unique<PreTranslateHook>(m_handle);
    // Installed after the bridges, so it runs before them.
    m_widget->installEventFilter(m_preTranslateHook.get());
    for (QWidget* w : m_widget->findChildren<QWidget*>())
        w->installEventFilter(m_preTranslateHook.get());
}

// ---- message hook

namespace {

// Turns moves of the watched widgets into WM_WINDOWPOSCHANGED of the window.
class MoveWatch : public QObject {
public:
    explicit MoveWatch(WndHandle wnd) : m_wnd(wnd) {}
    bool eventFilter(QObject*, QEvent* ev) override {
        if (ev->type() == QEvent::Move)
            if (CWnd* wnd = CWnd::FromHandle(m_wnd))
                wnd->SendMessage(CWnd::WM_WINDOWPOSCHANGED);
        // The move is only observed; the widget still gets the event.
        return false;
    }

private:
    WndHandle m_wnd;
};

} // namespace

// Keeps one hook per key, so setting one under a known key replaces it. Hooks see a message before
// its handler does but cannot stop it.
void CWnd::SetMessageHook(const void* key, MessageHook hook) {
    m_messageHooks[key] = std::move(hook);
    if (!m_moveWatch && IsWindow()) {
        m_moveWatch = std::make_unique<MoveWatch>(m_handle);
        m_widget->installEventFilter(m_moveWatch.get());
        // A child gets no move event when its top-level window moves, although its place on the
        // screen changes, so that window is watched as well.
        if (m_widget->window() != m_widget.data())
            m_widget->window()->installEventFilter(m_moveWatch.get());
    }
}

void CWnd::RemoveMessageHook(const void* key) {
    m_messageHooks.erase(key);
    // The watcher serves all hooks together and goes with the last one.
    if (m_messageHooks.empty() && m_moveWatch) {
        if (IsWindow()) {
            m_widget->removeEventFilter(m_moveWatch.get());
            m_widget->window()->removeEventFilter(m_moveWatch.get());
        }
        m_moveWatch.reset();
    }
}

void CWnd::RunMessageHooks(const Message& msg) {
    // A hook may remove itself or others: run over a copy.
    const std::map<const void*, MessageHook> hooks = m_messageHooks;
    const WndHandle self = m_handle;
    for (const auto& [key, hook] : hooks) {
        // Checked before m_messageHooks is touched, because the previous hook may have deleted
        // this object.
        if (!FromHandle(self))
            return;
        // A hook that an earlier one removed is skipped, since what it refers to may be gone. One
        // added during the run first sees the next message.
        if (m_messageHooks.count(key))
            hook(this, msg);
    }
}

} // namespace vexa::ui
