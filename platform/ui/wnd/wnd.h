#pragma once
// The window base: a C++ object that owns a Qt widget and receives its input as numbered window messages,
// so the system's message handlers keep their shape. Windows and widgets live on the main thread; any thread
// may post to a window's handle.
//
// Naming in this layer: a class that application code derives from or uses as it would the Windows framework
// class it stands in for keeps that class's name, C prefix included (CWnd, CView, CDialog, CMenu, CDC, CPen).
// Services, requests, results and helpers with no framework counterpart have plain names (UiServices,
// MessageBoxRequest, TimerManager, Message).

#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/cmd_target.h"
#include "platform/ui/wnd/message.h"
#include "platform/ui/wnd/wnd_handle.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QCursor;

namespace vexa::ui {

class CDC;
class CRgn;
class CWnd;
class WindowScrollBars;
class WndEventBridge;
struct SCROLLINFO;

// Shows a widget now when it is a window, its parent is on screen, or it was hidden on purpose; a child of a
// window not yet on screen shows with it instead, since showing it now would lay the hidden parent out.
void ShowWithParent(QWidget* widget);

// The payload of WM_DROPFILES: the local paths dropped on the window, in drop order.
struct DroppedFiles {
    std::vector<std::string> paths;
};

// The payload of a key message while it is pre-translated: the control it was typed into (its id, and its
// window object when the control is one).
struct MessageSource {
    uint32_t controlId = 0;
    CWnd* wnd = nullptr;
};

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // ---- life ----
    // Makes the widget (CreateWidget), places it at rect in the parent's client coordinates (screen for a
    // top-level window) and sends WM_CREATE; a handler returning -1 destroys the window again (false).
    bool Create(CWnd* parent, const CRect& rect, uint32_t id = 0, uint32_t style = WS_CHILD | WS_VISIBLE);
    // Sends WM_DESTROY, kills the window's timers and deletes its widget. Child windows stay C++ objects.
    void DestroyWindow();
    bool IsWindow() const { return !m_widget.isNull(); }

    QWidget* GetWidget() const { return m_widget.data(); }
    WndHandle GetSafeHwnd() const { return IsWindow() ? m_handle.load() : kNullWnd; }
    static CWnd* FromHandle(WndHandle handle);
    // The window object of a widget made by this layer, or null.
    static CWnd* FromWidget(const QWidget* widget);

    CWnd* GetParent() const { return m_parent; }
    void SetParent(CWnd* parent);
    uint32_t GetDlgCtrlID() const { return m_id; }
    void SetDlgCtrlID(uint32_t id) { m_id = id; }
    uint32_t GetStyle() const { return m_style; }
    void ModifyStyle(uint32_t remove, uint32_t add) { m_style = (m_style & ~remove) | add; }
    // The first direct child window with the id, or null.
    CWnd* GetDlgItem(uint32_t id) const;
    // The next (or previous) child window of ctl's group, wrapping within the group: a group starts at a
    // child with WS_GROUP and runs to the next one. Answers ctl itself when it is alone; null when ctl is
    // no child window of this one.
    CWnd* GetNextDlgGroupItem(CWnd* ctl, bool previous = false) const;
    // Makes this object the dialog control with the id: it takes the control's place, text and kind, and
    // PreSubclassWindow runs. False when the parent has no such control to hand over.
    bool SubclassDlgItem(uint32_t id, CWnd* parent);

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    // The icon shown in the window's caption (for a document window, on its tab). Big and small icons are
    // kept apart; the one set last is shown. Returns the previous icon of that kind.
    virtual QIcon SetIcon(const QIcon& icon, bool bigIcon);
    QIcon GetIcon(bool bigIcon) const { return bigIcon ? m_bigIcon : m_smallIcon; }

    // ---- visibility and geometry ----
    bool ShowWindow(int showCmd);
    bool IsWindowVisible() const;
    // Raises the window's top-level window above the others and activates it.
    bool SetForegroundWindow();
    void MoveWindow(const CRect& rect, bool repaint = true);
    // Centres a child window in its parent's client area; a top-level one over alternateOwner, else its
    // parent window, else the primary screen.
    void CenterWindow(CWnd* alternateOwner = nullptr);
    CRect GetClientRect() const;
    // The window's rectangle in screen coordinates.
    CRect GetWindowRect() const;
    void ClientToScreen(CPoint& pt) const;
    void ClientToScreen(CRect& rc) const;
    void ScreenToClient(CPoint& pt) const;
    void ScreenToClient(CRect& rc) const;
    // Shapes a pop-up: only the region (window coordinates) shows and takes input; null clears the shape.
    // The region is copied.
    void SetWindowRgn(const CRgn* region, bool redraw = true);

    // ---- painting ----
    // Marks the whole client area (or rc) for painting; with erase, WM_ERASEBKGND precedes the next WM_PAINT.
    void Invalidate(bool erase = true);
    void InvalidateRect(const CRect* rc, bool erase = true);
    // Paints the pending area now instead of at the next turn of the event loop.
    void UpdateWindow();
    // The area that the running WM_PAINT repaints (client coordinates); empty outside a paint.
    const CRect& GetPaintRect() const { return m_paintRect; }
    // A context for measuring text as this window would show it (96 DPI); it draws nothing. The caller
    // hands it back with ReleaseDC, which deletes it.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    bool EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;

    // ---- focus and capture ----
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // Mouse capture: the capturing window gets the mouse messages of the widgets it owns until released.
    // The window that loses the capture gets WM_CAPTURECHANGED with the new holder's handle in lParam.
    CWnd* SetCapture();
    static bool ReleaseCapture();
    static CWnd* GetCapture();

    // ---- cursor ----
    // The cursor shown over this window; WM_SETCURSOR handlers call SetCursor on the window under the mouse.
    void SetWindowCursor(const QCursor& cursor);
    // The window whose WM_SETCURSOR is being handled, or null.
    static CWnd* CursorTarget();

    // TME_LEAVE asks for one WM_MOUSELEAVE when the mouse next leaves the window; with TME_CANCEL the
    // request is withdrawn.
    bool TrackMouseEvent(uint32_t flags);

    // Files dropped from the desktop arrive as WM_DROPFILES with a DroppedFiles payload.
    void DragAcceptFiles(bool accept = true);

    // ---- messages ----
    LRESULT SendMessage(uint32_t msg, WPARAM w = 0, LPARAM l = 0);
    LRESULT SendMessage(Message& msg) { return WindowProc(msg); }
    // Queues the message to the main thread. Callable from any thread while the window object is alive; a
    // worker that may outlive the window keeps the handle and uses the static form.
    bool PostMessage(uint32_t msg, WPARAM w = 0, LPARAM l = 0, std::any payload = {}) const;
    static bool PostMessage(WndHandle target, Message msg);
    // Runs the message on the main thread and waits for its result; callable from any thread (a worker
    // blocks until the main thread has handled it). A dead handle answers 0.
    static LRESULT SendMessage(WndHandle target, Message& msg);

    // ---- timers ----
    uint32_t SetTimer(uint32_t id, uint32_t elapseMs);
    bool KillTimer(uint32_t id);

    // ---- message map ----
    using MsgHandler = std::function<LRESULT(Message&)>;
    // Binds a message number to a handler, ahead of the virtual handlers below.
    void OnMessage(uint32_t msg, MsgHandler handler);

    // Runs a message: the bound handler when there is one, else DefWindowProc.
    virtual LRESULT WindowProc(Message& msg);
    // Routes a command id: this window's own handlers, then (for a frame) its views and documents. Returns
    // true when a handler ran.
    virtual bool OnCmdMsg(uint32_t id) override;
    // Fills ui from the update handlers along the same route.
    virtual bool OnUpdateCmdMsg(CCmdUI& ui) override;

    // Client-area point of a mouse message (exact, also beyond the 16-bit range of lParam).
    static CPoint MessagePoint(const Message& msg);

    // ---- pre-translation, opacity ----
    // A key message (WM_KEYDOWN, WM_KEYUP, WM_CHAR) is offered to the window it is typed into and then to
    // each parent before it is dispatched; true swallows it. The payload is a MessageSource.
    virtual bool PreTranslateMessage(Message& /*msg*/) { return false; }
    // Offers msg along that chain from wnd upwards; true when some window swallowed it.
    static bool PreTranslateChain(CWnd* wnd, Message& msg);
    // The opacity of a top-level window, 0 (transparent) to 255 (opaque).
    void SetWindowOpacity(uint8_t alpha);
    uint8_t GetWindowOpacity() const;

    // ---- the window's own scroll bars (window_scroll_bars.h) ----
    // SB_HORZ or SB_VERT. A bar shows (and WS_HSCROLL or WS_VSCROLL is set) while its range is not empty;
    // the client area shrinks by its thickness. User actions arrive as WM_HSCROLL or WM_VSCROLL.
    bool SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw = true);
    bool GetScrollInfo(int bar, SCROLLINFO* info, uint32_t mask = 0x17) const;
    // Returns the previous position.
    int32_t SetScrollPos(int bar, int32_t pos, bool redraw = true);
    int32_t GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int32_t minPos, int32_t maxPos, bool redraw = true);
    void GetScrollRange(int bar, int32_t* minPos, int32_t* maxPos) const;
    // SB_HORZ, SB_VERT or SB_BOTH (3).
    void ShowScrollBar(int bar, bool show = true);
    // Moves the content of the client area, the child windows, by dx and dy pixels and repaints it.
    void ScrollWindow(int dx, int dy);

protected:
    // Runs when SubclassDlgItem has attached the object to its control.
    virtual void PreSubclassWindow() {}
    // Hands the control with the id over to wnd (made in its place); false when there is none.
    virtual bool ReplaceDlgItem(uint32_t /*id*/, CWnd& /*wnd*/) { return false; }

    // The widget of this window; the default is a plain painted widget that reports its input here.
    virtual QWidget* CreateWidget(QWidget* parent);
    // Deletes the widget without any message: for destructors, where derived parts are already gone.
    void ReleaseWindow();

    // Adopts a widget made elsewhere (frames and controls over stock Qt widgets); its events become messages.
    void AttachWidget(QWidget* widget);

    // Translates a message into the virtual handlers below.
    virtual LRESULT DefWindowProc(Message& msg);

    virtual int OnCreate() { return 0; }
    virtual void OnDestroy() {}
    virtual void OnClose() { DestroyWindow(); }
    virtual void OnSize(uint32_t /*type*/, int /*cx*/, int /*cy*/) {}
    // WM_PAINT, for every window whatever widget it wraps: an override paints the window with a CDC over
    // GetWidget() (valid only inside) and the widget's own painting is skipped. The default lets the widget
    // paint itself, as DefWindowProc does for a stock control.
    virtual void OnPaint();
    // Returns true when the background was erased (or needs no erasing); the default fills the paint area of
    // the layer's own plain widget with the window colour and leaves a stock widget's background to it.
    virtual bool OnEraseBkgnd(CDC* dc);
    virtual void OnShowWindow(bool /*show*/, uint32_t /*status*/) {}
    virtual void OnMouseMove(uint32_t /*flags*/, CPoint /*pt*/) {}
    virtual void OnLButtonDown(uint32_t /*flags*/, CPoint /*pt*/) {}
    virtual void OnLButtonUp(uint32_t /*flags*/, CPoint /*pt*/) {}
    virtual void OnLButtonDblClk(uint32_t /*flags*/, CPoint /*pt*/) {}
    virtual void OnRButtonDown(uint32_t /*flags*/, CPoint /*pt*/) {}
    virtual void OnRButtonUp(uint32_t /*flags*/, CPoint /*pt*/) {}
    virtual void OnMButtonDown(uint32_t /*flags*/, CPoint /*pt*/) {}
    virtual void OnMButtonUp(uint32_t /*flags*/, CPoint /*pt*/) {}
    // pt in screen coordinates, as the wheel message gives it; returns true when handled.
    virtual bool OnMouseWheel(uint32_t /*flags*/, int16_t /*delta*/, CPoint /*pt*/) { return false; }
    virtual void OnKeyDown(uint32_t /*vk*/, uint32_t /*repeat*/, uint32_t /*flags*/) {}
    virtual void OnKeyUp(uint32_t /*vk*/, uint32_t /*repeat*/, uint32_t /*flags*/) {}
    virtual void OnChar(uint32_t /*ch*/, uint32_t /*repeat*/, uint32_t /*flags*/) {}
    // Where a screen point lies in the window, asked at each left press: HTCAPTION moves the window and a
    // sizing code (HTLEFT to HTBOTTOMRIGHT) resizes it, instead of WM_LBUTTONDOWN. Default HTCLIENT.
    virtual uint32_t OnNcHitTest(CPoint /*screenPt*/) { return HTCLIENT; }
    // Returns true when a cursor was set.
    virtual bool OnSetCursor(CWnd* /*wnd*/, uint32_t /*hitTest*/, uint32_t /*message*/) { return false; }
    virtual void OnTimer(uint32_t /*id*/) {}
    virtual void OnCaptureChanged(CWnd* /*newCapture*/) {}
    virtual void OnSetFocus(CWnd* /*old*/) {}
    virtual void OnKillFocus(CWnd* /*next*/) {}
    virtual void OnHScroll(uint32_t /*code*/, int32_t /*pos*/, CWnd* /*bar*/) {}
    virtual void OnVScroll(uint32_t /*code*/, int32_t /*pos*/, CWnd* /*bar*/) {}
    // WM_COMMAND: routes through OnCmdMsg; a command nobody handles goes to the parent window.
    virtual bool OnCommand(uint32_t id);

private:
    friend class WndEventBridge;
    void WidgetDestroyed();
    // Gives the object a fresh handle when its window is gone.
    void RetireHandle();
    // Runs WM_ERASEBKGND (when pending) and WM_PAINT for a paint event; true when the window painted it, or
    // died meanwhile, so the widget's own painting must not run.
    bool Paint(const CRect& area);
    void Destroy(bool notify);
    static void SetCursorTarget(CWnd* wnd);
    // Moves the window being dragged by its caption to follow the mouse; false when no such drag runs.
    static bool FollowCaptionDrag(const QPoint& global, bool release);

    // Read by any thread's PostMessage; changed, on the main thread, only as the window goes.
    std::atomic<WndHandle> m_handle;
    QPointer<QWidget> m_widget;
    bool m_ownsWidget = false;
    CWnd* m_parent = nullptr;
    uint32_t m_id = 0;
    uint32_t m_style = 0;
    bool m_erasePending = false;
    bool m_acceptFiles = false;
    bool m_trackLeave = false;
    bool m_destroying = false;
    bool m_plainWidget = false;
    bool m_defaultPaint = false;
    CRect m_paintRect;
    QIcon m_bigIcon;
    QIcon m_smallIcon;
    std::map<uint32_t, MsgHandler> m_map;
    std::unique_ptr<WndEventBridge> m_bridge;
    // Made when a scroll bar is first set.
    std::unique_ptr<WindowScrollBars> m_scrollBars;

    // ---- pre-translate hook
public:
    // The message a context-menu request of a hooked widget is offered as (wParam the target's handle,
    // lParam the screen point).
    static constexpr uint32_t WM_CONTEXTMENU = 0x007B;
    // Offers the input of the widgets inside this window to PreTranslateChain of the nearest window above
    // them before they see it, as a dialog's message loop offers every message: key presses and releases of
    // widgets that are no windows themselves (a window's own widget offers its keys already), mouse-button
    // presses and double clicks of all of them, and context-menu requests. A swallowed event never
    // reaches the widget. Covers the widgets inside at the time of the call; calling again adds later ones.
    void HookPreTranslate();

private:
    std::unique_ptr<QObject> m_preTranslateHook;

    // ---- message hook
public:
    static constexpr uint32_t WM_WINDOWPOSCHANGING = 0x0046;
    static constexpr uint32_t WM_WINDOWPOSCHANGED = 0x0047;
    static constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
    static constexpr uint32_t WM_SYSCOMMAND = 0x0112;
    // Watches this window's messages before its handlers run (the hook cannot swallow them). One hook per
    // key; setting a key again replaces its hook. While a hook is set, moves of the window (or of the
    // top-level window holding it) arrive as WM_WINDOWPOSCHANGED.
    using MessageHook = std::function<void(CWnd*, const Message&)>;
    void SetMessageHook(const void* key, MessageHook hook);
    void RemoveMessageHook(const void* key);
    bool HasMessageHook(const void* key) const { return m_messageHooks.count(key) != 0; }

private:
    void RunMessageHooks(const Message& msg);
    std::map<const void*, MessageHook> m_messageHooks;
    std::unique_ptr<QObject> m_moveWatch;
};

// The desktop's wheel lines (3 when it gives none).
int WheelScrollLines();

} // namespace vexa::ui
