/*
 * Checks how messages travel through CWnd: posts from a worker thread, direct sends, timers, and
 * Qt input turned into handler calls. Posts wait until an event loop runs, so the tests pump
 * before they look, while SendMessage and sendEvent have run the handlers by the time they return.
 * A handle names one life of a window and not its object, so a post to an old handle is dropped.
 * Later tests cover child visibility, coordinates, a tracking loop nested in a handler, and
 * pop-ups moved or resized through their hit-test codes.
 */
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/key_tables.h"
#include "platform/ui/wnd/wnd.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QThread>
#include <QUrl>
#include <QWheelEvent>

#include <string>
#include <thread>
#include <vector>

namespace vexa::ui {
namespace {

using WinMessageTest = testing::UiTest;

constexpr uint32_t WM_TEST_RECORD = WM_USER + 0x91;

struct LinkRecord {
    std::string dataPath;
    // Starts at a value that no test sends, so a received 0 or 1 must have come from the payload.
    int linkKind = -1;
};

// A window that notes every message it gets and on which thread.
class RecordingWnd : public CWnd {
public:
    // The handler is registered on construction, before a window exists, so it is in place for the
    // first message. A message without a LinkRecord still adds to params and onMainThread but
    // leaves records alone, so records can be the shorter list.
    RecordingWnd() {
        OnMessage(WM_TEST_RECORD, [this](Message& m) {
            onMainThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
            params.push_back(m.wParam);
            if (const LinkRecord* r = m.Payload<LinkRecord>())
                records.push_back(*r);
            // A value that a default result would hardly give, so the sender can tell that the
            // handler's own result came back.
            return LRESULT(42);
        });
    }
    std::vector<bool> onMainThread;
    std::vector<WPARAM> params;
    std::vector<LinkRecord> records;
};

TEST_F(WinMessageTest, PostFromWorkerArrivesOnMainThreadInOrder) {
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 100, 100), 0, 0));
    // The worker gets the handle alone and stays away from the window object, which is used on the
    // main thread.
    const WndHandle h = wnd.GetSafeHwnd();
    std::thread worker([h] {
        for (WPARAM i = 1; i <= 3; ++i)
            CWnd::PostMessage(h, Message(WM_TEST_RECORD, i, 0, LinkRecord{"data" + std::to_string(i), 1}));
    });
    // All three posts have been made once the worker is joined, so the empty list below shows
    // queueing and not a slow thread.
    worker.join();
    EXPECT_TRUE(wnd.params.empty()) << "a post is queued, not delivered at once";
    ASSERT_TRUE(testing::PumpUntil([&] { return wnd.params.size() == 3; }));
    EXPECT_EQ(wnd.params, (std::vector<WPARAM>{1, 2, 3}));
    EXPECT_EQ(wnd.onMainThread, (std::vector<bool>{true, true, true}));
    ASSERT_EQ(wnd.records.size(), 3u);
    EXPECT_EQ(wnd.records[2].dataPath, "data3");
}

TEST_F(WinMessageTest, SendIsDirectAndReturnsTheHandlerResult) {
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    Message m(WM_TEST_RECORD, 7, 0, LinkRecord{"cfg", 0});
    EXPECT_EQ(wnd.SendMessage(m), 42);
    ASSERT_EQ(wnd.records.size(), 1u);
    EXPECT_EQ(wnd.records[0].linkKind, 0);
}

TEST_F(WinMessageTest, PostToDestroyedWindowIsDropped) {
    auto wnd = std::make_unique<RecordingWnd>();
    ASSERT_TRUE(wnd->Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    const WndHandle h = wnd->GetSafeHwnd();
    // True means that the message was queued; it does not promise delivery, as the rest of the
    // test shows.
    EXPECT_TRUE(wnd->PostMessage(WM_TEST_RECORD, 1));
    wnd.reset();
    testing::PumpEvents(); // must not touch the deleted window
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
    // The null handle is refused at once, unlike a window that goes after the post.
    EXPECT_FALSE(CWnd::PostMessage(kNullWnd, Message(WM_TEST_RECORD)));
}

// A window object made again after it was destroyed is a new window: what was posted to the old one, or
// timed for it, does not reach the new one, and the old handle names nothing.
TEST_F(WinMessageTest, PostToADestroyedWindowDoesNotReachItsObjectMadeAgain) {
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    const WndHandle old = wnd.GetSafeHwnd();
    EXPECT_TRUE(CWnd::PostMessage(old, Message(WM_TEST_RECORD, 1)));
    wnd.DestroyWindow();
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    testing::PumpEvents();
    EXPECT_TRUE(wnd.params.empty()) << "the old window's message reached the new one";
    // The object is the same but the handle must differ: if the value were used again, the stale
    // post would find the new window.
    EXPECT_NE(wnd.GetSafeHwnd(), old);
    EXPECT_EQ(CWnd::FromHandle(old), nullptr);
    EXPECT_EQ(CWnd::FromHandle(wnd.GetSafeHwnd()), &wnd);
    EXPECT_EQ(CWnd::FromWidget(wnd.GetWidget()), &wnd);
    EXPECT_TRUE(wnd.PostMessage(WM_TEST_RECORD, 2));
    testing::PumpEvents();
    // Only the second post is here; the one with parameter 1 went with the old window.
    EXPECT_EQ(wnd.params, (std::vector<WPARAM>{2}));
}

// Mouse input reaches the handlers with Windows flags and client points.
class MouseWnd : public CWnd {
public:
    std::vector<std::pair<uint32_t, CPoint>> downs;
    // Gets one entry for each message, so its size is the count and the values mean nothing.
    std::vector<uint32_t> captureChanges;

protected:
    void OnLButtonDown(uint32_t flags, CPoint pt) override { downs.push_back({flags, pt}); }
    void OnCaptureChanged(CWnd* /*newCapture*/) override { captureChanges.push_back(1); }
};

TEST_F(WinMessageTest, MouseFlagsAndCaptureChanged) {
    MouseWnd a;
    MouseWnd b;
    ASSERT_TRUE(a.Create(nullptr, CRect(0, 0, 50, 50), 0, 0));
    ASSERT_TRUE(b.Create(nullptr, CRect(0, 0, 50, 50), 0, 0));
    // Buttons and modifiers share one word: 1 for left, 0x10 for middle, 4 for Shift and 8 for
    // Control make 0x1D.
    EXPECT_EQ(MouseFlagsFromQt(Qt::LeftButton | Qt::MiddleButton, Qt::ShiftModifier | Qt::ControlModifier),
              MK_LBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL);
    EXPECT_EQ(MK_LBUTTON, 1u);
    EXPECT_EQ(MK_SHIFT, 4u);
    EXPECT_EQ(MK_CONTROL, 8u);
    EXPECT_EQ(MK_MBUTTON, 0x10u);

    // A large coordinate survives (lParam holds only 16 bits).
    Message m(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(5, 6), CPoint(70000, 6));
    a.SendMessage(m);
    ASSERT_EQ(a.downs.size(), 1u);
    EXPECT_EQ(a.downs[0].first, MK_LBUTTON | MK_CONTROL);
    // The handler's point comes from the CPoint in the message. Read from lParam, x would be the 5
    // given there, and 70000 cut to 16 bits would be 4464.
    EXPECT_EQ(a.downs[0].second, CPoint(70000, 6));

    a.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &a);
    // Taking the capture for b tells a that it lost it; releasing it then tells b. Each window
    // hears of it once.
    b.SetCapture();
    EXPECT_EQ(a.captureChanges.size(), 1u);
    CWnd::ReleaseCapture();
    EXPECT_EQ(b.captureChanges.size(), 1u);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(WinMessageTest, MouseLeaveArrivesOncePerRequest) {
    RecordingWnd wnd;
    int leaves = 0;
    // The comma expression counts the message and then yields the result, so the handler stays a
    // single return.
    wnd.OnMessage(WM_MOUSELEAVE, [&](Message&) { return ++leaves, LRESULT(0); });
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 50, 50), 0, WS_VISIBLE));
    const auto leave = [&] {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(wnd.GetWidget(), &e);
    };
    leave();
    EXPECT_EQ(leaves, 0) << "nobody asked";
    ASSERT_TRUE(wnd.TrackMouseEvent(TME_LEAVE));
    // The first leave uses up the request, so the second sends nothing and the count stays at 1.
    leave();
    leave();
    EXPECT_EQ(leaves, 1) << "one message per request";
    wnd.TrackMouseEvent(TME_LEAVE);
    wnd.TrackMouseEvent(TME_LEAVE | TME_CANCEL);
    leave();
    EXPECT_EQ(leaves, 1) << "a withdrawn request sends nothing";
}

TEST_F(WinMessageTest, KeyCodesFollowWindows) {
    // Letters have their upper-case ASCII code as key code, whether or not Shift is held.
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_A), 0x41u);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Tab), VK_TAB);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Escape), VK_ESCAPE);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Home), VK_HOME);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Down), VK_DOWN);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_F1), VK_F1);
}

} // namespace
} // namespace vexa::ui

namespace vexa::ui {
namespace {

// A window driven by real Qt input events, as the offscreen platform delivers them.
class InputWnd : public CWnd {
public:
    std::vector<std::string> log;

protected:
    void OnLButtonDown(uint32_t flags, CPoint pt) override {
        log.push_back("down " + std::to_string(flags) + " " + std::to_string(pt.x) + "," +
                      std::to_string(pt.y));
    }
    void OnMouseMove(uint32_t flags, CPoint pt) override {
        log.push_back("move " + std::to_string(flags) + " " + std::to_string(pt.x) + "," +
                      std::to_string(pt.y));
    }
    // Logs whether the window passed in is this one, then the hit-test code and the message that
    // led to the question. False says that no cursor was set here.
    bool OnSetCursor(CWnd* wnd, uint32_t hitTest, uint32_t message) override {
        log.push_back("cursor " + std::to_string(wnd == this) + " " + std::to_string(hitTest) + " " +
                      std::to_string(message));
        return false;
    }
    bool OnMouseWheel(uint32_t flags, int16_t delta, CPoint) override {
        log.push_back("wheel " + std::to_string(flags) + " " + std::to_string(delta));
        return true;
    }
    void OnKeyDown(uint32_t vk, uint32_t, uint32_t) override { log.push_back("key " + std::to_string(vk)); }
    void OnPaint() override { log.push_back("paint"); }
    // True says that the background is done. The handler only logs, to show the order of erasing
    // and painting.
    bool OnEraseBkgnd(CDC*) override { return log.push_back("erase"), true; }
};

TEST_F(WinMessageTest, QtInputBecomesWindowMessages) {
    InputWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 120, 80), 0, WS_VISIBLE));
    QWidget* w = wnd.GetWidget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), w->mapToGlobal(QPointF(12, 34)),
                      Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(w, &press);
    // A Qt move names no button as its cause; the held one stands in the second button argument,
    // and the flags come from there.
    QMouseEvent move(QEvent::MouseMove, QPointF(13, 35), w->mapToGlobal(QPointF(13, 35)), Qt::NoButton,
                     Qt::MiddleButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(w, &move);
    // The pixel delta is empty, so the wheel value has to come from the angle delta of -120, one
    // notch.
    QWheelEvent wheel(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &wheel);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &key);
    wnd.log.clear();
    // Replayed, to check the order without whatever showing the window delivered.
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &move);
    QCoreApplication::sendEvent(w, &wheel);
    QCoreApplication::sendEvent(w, &key);
    // Flags 9 are left 1 plus Control 8, and 20 is middle 0x10 plus Shift 4. The cursor line
    // reads: this window, client area (1), caused by WM_MOUSEMOVE (512); it comes before the move
    // it belongs to. Key 35 is VK_END.
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"down 9 12,34", "cursor 1 1 512", "move 20 13,35",
                                                 "wheel 8 -120", "key 35"}));
    wnd.log.clear();
    // The argument asks for the background to be erased too; without it the erase line could not
    // be relied on.
    wnd.Invalidate(true);
    testing::RenderWindow(wnd);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"erase", "paint"}));
}

} // namespace
} // namespace vexa::ui

namespace vexa::ui {
namespace {

TEST_F(WinMessageTest, DroppedFilesArriveAsOneMessageWithTheirPaths) {
    class DropWnd : public CWnd {
    public:
        std::vector<std::vector<std::string>> drops;
        DropWnd() {
            OnMessage(WM_DROPFILES, [this](Message& m) {
                drops.push_back(m.Payload<DroppedFiles>()->paths);
                return LRESULT(0);
            });
        }
    } wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 50, 50), 0, WS_VISIBLE));
    QMimeData mime;
    // The web address in the middle has no local path, so it must drop out while the two files
    // keep their order and letter case.
    mime.setUrls({QUrl::fromLocalFile("/maps/a.vexa"), QUrl("https://example.com/x"),
                  QUrl::fromLocalFile("/maps/B.VSD")});
    // Sends the drop even when the enter event was refused, so the first round also shows that a
    // drop alone brings no message. Returns whether the drag was accepted.
    auto drop = [&] {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(wnd.GetWidget(), &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(wnd.GetWidget(), &dropped);
        return enter.isAccepted();
    };
    EXPECT_FALSE(drop()) << "a window that does not accept files refuses the drag";
    EXPECT_TRUE(wnd.drops.empty());
    wnd.DragAcceptFiles(true);
    EXPECT_TRUE(drop());
    ASSERT_EQ(wnd.drops.size(), 1u);
    EXPECT_EQ(wnd.drops[0], (std::vector<std::string>{"/maps/a.vexa", "/maps/B.VSD"}));
}

} // namespace
} // namespace vexa::ui

namespace vexa::ui {
namespace {

constexpr uint32_t WM_UPDATE_REQUEST_REBOOT = 0xB400;

// The whole round trip of a headless window: a worker posts, the window arms a timer, the timer asks the
// user.
class ShutdownWnd : public CWnd {
public:
    std::vector<std::string> steps;
    // The timer is armed in the message handler and not by the worker, so it belongs to the thread
    // on which the message arrives.
    ShutdownWnd() {
        OnMessage(WM_UPDATE_REQUEST_REBOOT, [this](Message&) {
            steps.push_back(QThread::currentThread() == QCoreApplication::instance()->thread()
                                ? "posted on main"
                                : "posted elsewhere");
            SetTimer(8000, 800);
            return LRESULT(0);
        });
    }

protected:
    void OnTimer(uint32_t id) override {
        // Killed before the question is asked: a message box usually runs a loop of its own, in
        // which a repeating timer could fire again and ask twice.
        KillTimer(id);
        const int answer =
            MessageBox("Updating new version now ,Quit now?", "", MB_YESNO | MB_ICONQUESTION, this);
        // Any answer but IDYES counts as staying.
        steps.push_back(answer == IDYES ? "quit" : "stay");
    }
};

TEST_F(WinMessageTest, HeadlessWindowPostTimerAndMessageBox) {
    ShutdownWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 200, 100), 0, WS_VISIBLE));
    // The fixture's message box takes its answer from this list, so the answer has to be there
    // before the timer fires.
    services->messageBox.answers.push_back(IDYES);
    // The handle is read while the closure is built, on the main thread, and not inside the
    // worker.
    std::thread worker([h = wnd.GetSafeHwnd()] { CWnd::PostMessage(h, Message(WM_UPDATE_REQUEST_REBOOT)); });
    worker.join();
    // The first step is noted in the same handler that arms the timer, so the 800 starts to count
    // here, on a clock that the test moves itself.
    ASSERT_TRUE(testing::PumpUntil([&] { return !wnd.steps.empty(); }));
    // One short of the period: nothing may fire yet, and the next single step completes the 800.
    clock->Advance(799);
    EXPECT_EQ(wnd.steps, std::vector<std::string>{"posted on main"});
    clock->Advance(1);
    EXPECT_EQ(wnd.steps, (std::vector<std::string>{"posted on main", "quit"}));
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "Updating new version now ,Quit now?");
    EXPECT_EQ(services->messageBox.asked[0].Icon(), MB_ICONQUESTION);
    EXPECT_EQ(services->messageBox.asked[0].parent, &wnd);
    // Long enough for twelve more periods of 800, none of which may add a step.
    clock->Advance(10000);
    EXPECT_EQ(wnd.steps.size(), 2u) << "the timer was killed in its handler";
}

} // namespace
} // namespace vexa::ui

namespace vexa::ui {
namespace {

TEST_F(WinMessageTest, ChildWindowsShowWithTheirParentAsTheirStyleSays) {
    const struct {
        const char* name;
        bool parentShownFirst;
        uint32_t style;
        // Hides the child by a call of its own before the parent shows; that must outweigh the
        // visible style it was created with.
        bool hiddenAfterCreate;
        bool visible;
    } cases[] = {
        {"visible child of a parent not yet shown", false, WS_CHILD | WS_VISIBLE, false, true},
        {"visible child of a parent on screen", true, WS_CHILD | WS_VISIBLE, false, true},
        {"child without the visible style, parent not yet shown", false, WS_CHILD, false, false},
        {"child without the visible style, parent on screen", true, WS_CHILD, false, false},
        {"visible child hidden before its parent shows", false, WS_CHILD | WS_VISIBLE, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd parent;
        ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 200, 100), 0, 0));
        // Qt shows existing children along with their parent unless they were hidden explicitly,
        // but a child added to a visible parent stays hidden until it is shown. The style has to
        // decide in both orders.
        if (c.parentShownFirst)
            parent.ShowWindow(SW_SHOW);
        CWnd child;
        ASSERT_TRUE(child.Create(&parent, CRect(10, 10, 60, 40), 7, c.style));
        if (c.hiddenAfterCreate)
            child.ShowWindow(SW_HIDE);
        // For a parent already on screen this is a second show, which must not bring up a child
        // created without the visible style.
        parent.ShowWindow(SW_SHOW);
        EXPECT_TRUE(parent.IsWindowVisible());
        EXPECT_EQ(child.IsWindowVisible(), c.visible);
        // The rectangle from (10, 10) to (60, 40) gives 50 by 30, and client coordinates start at
        // zero wherever the child sits.
        EXPECT_EQ(child.GetClientRect(), CRect(0, 0, 50, 30));
        // Hidden and shown again by its own call, whatever its start.
        child.ShowWindow(SW_HIDE);
        EXPECT_FALSE(child.IsWindowVisible());
        child.ShowWindow(SW_SHOW);
        EXPECT_TRUE(child.IsWindowVisible());
    }
}

TEST_F(WinMessageTest, WindowGeometryAndShape) {
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(100, 50, 400, 250), 0, WS_VISIBLE));
    CWnd child;
    ASSERT_TRUE(child.Create(&parent, CRect(10, 20, 60, 50), 7, WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(parent.GetDlgItem(7), &child);
    EXPECT_EQ(child.GetClientRect(), CRect(0, 0, 50, 30));
    CPoint p(1, 2);
    child.ClientToScreen(p);
    // The conversions change their argument in place, so each way back works on a copy of p.
    CPoint back = p;
    child.ScreenToClient(back);
    EXPECT_EQ(back, CPoint(1, 2));
    CPoint inParent = p;
    parent.ScreenToClient(inParent);
    // The child's corner (10, 20) plus the point (1, 2).
    EXPECT_EQ(inParent, CPoint(11, 22));
    child.MoveWindow(CRect(0, 0, 20, 10));
    EXPECT_EQ(child.GetClientRect(), CRect(0, 0, 20, 10));
    child.ShowWindow(SW_HIDE);
    EXPECT_FALSE(child.IsWindowVisible());

    // A shaped pop-up: only the ellipse takes input; null gives the rectangle back.
    CRgn round;
    ASSERT_TRUE(round.CreateEllipticRgn(0, 0, 20, 10));
    child.SetWindowRgn(&round);
    EXPECT_FALSE(child.GetWidget()->mask().isEmpty());
    // The corner (0, 0) is inside the rectangle around the ellipse but outside the ellipse itself.
    EXPECT_FALSE(child.GetWidget()->mask().contains(QPoint(0, 0)));
    child.SetWindowRgn(nullptr);
    // In Qt an empty mask means that no mask is set, so the whole rectangle counts again.
    EXPECT_TRUE(child.GetWidget()->mask().isEmpty());

    child.DestroyWindow();
    EXPECT_FALSE(child.IsWindow());
    EXPECT_EQ(parent.GetDlgItem(7), nullptr);
}

} // namespace
} // namespace vexa::ui

namespace vexa::ui {
namespace {

constexpr uint32_t WM_TEST_RELEASE = WM_USER + 0x92;

// Reads the input state inside its handlers, and runs a tracking loop of its own on a left press, as the
// rubber band does: capture, dispatch until the capture is gone.
class TrackingWnd : public CWnd {
public:
    std::vector<std::string> log;
    TrackingWnd() {
        OnMessage(WM_TEST_RELEASE, [this](Message&) {
            log.push_back("release in loop");
            ReleaseCapture();
            return LRESULT(0);
        });
    }

protected:
    // Logs the input state as seen from inside the handler, then takes the capture and pumps until
    // it is lost. The nested loop has to deliver the posted message, because its handler is what
    // releases the capture.
    void OnLButtonDown(uint32_t, CPoint) override {
        const CPoint at = GetMessagePos();
        log.push_back(std::string("down ctrl=") + (GetKeyState(VK_CONTROL) < 0 ? "1" : "0") +
                      " shift=" + (GetKeyState(VK_SHIFT) < 0 ? "1" : "0") +
                      " left=" + (GetKeyState(VK_LBUTTON) < 0 ? "1" : "0") + " at " + std::to_string(at.x) +
                      "," + std::to_string(at.y));
        SetCapture();
        // Posted and not sent: a sent message would release the capture before the loop began. The
        // capture must also be taken first, or the loop would end without having run.
        PostMessage(WM_TEST_RELEASE);
        const bool ended = PumpMessagesUntil([this] { return GetCapture() != this; });
        log.push_back(ended ? "loop ended" : "loop timed out");
    }
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override {
        // Bit 14 of flags is bit 30 of the Windows lParam, whose upper word is passed here; it
        // tells whether the key was already down.
        log.push_back("key " + std::to_string(vk) + " repeat " + std::to_string(repeat) + " previous " +
                      std::to_string((flags >> 14) & 1) +
                      " shift=" + (GetKeyState(VK_SHIFT) < 0 ? "1" : "0"));
    }
};

TEST_F(WinMessageTest, InputStateAndNestedTrackingLoop) {
    TrackingWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 120, 80), 0, WS_VISIBLE));
    QWidget* w = wnd.GetWidget();
    const QPointF global = w->mapToGlobal(QPointF(12, 34));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    // Returns only after the nested loop has ended, so all three lines are in the log straight
    // away.
    QCoreApplication::sendEvent(w, &press);
    // GetMessagePos gives screen coordinates, so the expected text is built from the global point
    // and not from (12, 34).
    const std::string at = std::to_string(int(global.x())) + "," + std::to_string(int(global.y()));
    ASSERT_EQ(wnd.log.size(), 3u);
    EXPECT_EQ(wnd.log[0], "down ctrl=1 shift=0 left=1 at " + at);
    EXPECT_EQ(wnd.log[1], "release in loop");
    EXPECT_EQ(wnd.log[2], "loop ended");
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    wnd.log.clear();
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Home, Qt::ShiftModifier);
    QCoreApplication::sendEvent(w, &first);
    // The last argument marks an auto-repeat, which sets the previous-state bit. The event no
    // longer carries Shift, and the key state has to follow it.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(w, &repeated);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"key 36 repeat 1 previous 0 shift=1",
                                                 "key 36 repeat 1 previous 1 shift=0"}));

    // The bounded wait gives up at once when its time is zero and the condition never holds.
    EXPECT_FALSE(PumpMessagesUntil([] { return false; }, 0));

    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
    ASSERT_TRUE(SetCursorPos(CPoint(31, 17)));
    EXPECT_EQ(GetCursorPos(), CPoint(31, 17));
}

} // namespace
} // namespace vexa::ui

namespace vexa::ui {
namespace {

// A legend-like pop-up: the top strip drags the window, the rest is client area.
class DragWnd : public CWnd {
public:
    int presses = 0;

protected:
    // The base class decides first, and only its client answer is turned into a caption, so its
    // other codes pass through. The point is converted in a copy; a y of 19 drags the window, a y
    // of 20 does not.
    uint32_t OnNcHitTest(CPoint screenPt) override {
        const uint32_t hit = CWnd::OnNcHitTest(screenPt);
        CPoint pt = screenPt;
        ScreenToClient(pt);
        return hit == HTCLIENT && pt.y < 20 ? HTCAPTION : hit;
    }
    void OnLButtonDown(uint32_t, CPoint) override { ++presses; }
};

TEST_F(WinMessageTest, CaptionHitTestMovesTheWindowWithTheMouse) {
    DragWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(200, 100, 320, 180), 0, WS_POPUP | WS_VISIBLE));
    QWidget* w = wnd.GetWidget();
    const CRect before = wnd.GetWindowRect();
    // The last argument gives the buttons held after the event, so a release passes none.
    const auto send = [&](QEvent::Type type, QPointF local, QPointF global, Qt::MouseButtons buttons) {
        QMouseEvent e(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    const QPointF start = w->mapToGlobal(QPointF(10, 5));
    send(QEvent::MouseButtonPress, QPointF(10, 5), start, Qt::LeftButton);
    // Local and global points both move by (30, 15) from the press, which is the distance the
    // window has to travel.
    send(QEvent::MouseMove, QPointF(40, 20), start + QPointF(30, 15), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPointF(40, 20), start + QPointF(30, 15), Qt::NoButton);
    EXPECT_EQ(wnd.presses, 0) << "a press on the caption is not a client press";
    // All four edges shift alike, so the window has moved without changing its size.
    EXPECT_EQ(wnd.GetWindowRect(),
              CRect(before.left + 30, before.top + 15, before.right + 30, before.bottom + 15));

    // Further moves after the release leave it where it is; a press in the client area is a client press.
    send(QEvent::MouseMove, QPointF(50, 50), start + QPointF(60, 60), Qt::NoButton);
    EXPECT_EQ(wnd.GetWindowRect().TopLeft(), CPoint(before.left + 30, before.top + 15));
    // Mapped anew because the window has moved since start was taken; y 40 lies below the 20 pixel
    // strip.
    send(QEvent::MouseButtonPress, QPointF(10, 40), w->mapToGlobal(QPointF(10, 40)), Qt::LeftButton);
    EXPECT_EQ(wnd.presses, 1);
}

// A skinned pop-up whose borders answer sizing codes.
class SizingWnd : public CWnd {
public:
    // The answer for every point, so the test picks a border by its code and need not aim at it.
    uint32_t hit = HTCLIENT;
    int presses = 0;

protected:
    uint32_t OnNcHitTest(CPoint) override { return hit; }
    void OnLButtonDown(uint32_t, CPoint) override { ++presses; }
};

// Only the named edges follow the mouse, each by its own part of the drag. HTLEFT moves the left
// edge from 200 to 230 and ignores the 15; HTBOTTOMRIGHT moves the right edge from 320 to 350 and
// the bottom from 180 to 195.
TEST_F(WinMessageTest, SizingHitTestResizesByThatBorder) {
    struct Case {
        uint32_t hit;
        CRect expected; // from (200, 100, 320, 180) after a drag by (30, 15)
    };
    const Case cases[] = {
        {HTLEFT, CRect(230, 100, 320, 180)},       {HTRIGHT, CRect(200, 100, 350, 180)},
        {HTTOP, CRect(200, 115, 320, 180)},        {HTBOTTOM, CRect(200, 100, 320, 195)},
        {HTTOPLEFT, CRect(230, 115, 320, 180)},    {HTTOPRIGHT, CRect(200, 115, 350, 180)},
        {HTBOTTOMLEFT, CRect(230, 100, 320, 195)}, {HTBOTTOMRIGHT, CRect(200, 100, 350, 195)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit);
        SizingWnd wnd;
        wnd.hit = c.hit;
        ASSERT_TRUE(wnd.Create(nullptr, CRect(200, 100, 320, 180), 0, WS_POPUP | WS_VISIBLE));
        QWidget* w = wnd.GetWidget();
        const CRect before = wnd.GetWindowRect();
        const auto send = [&](QEvent::Type type, QPointF global, Qt::MouseButtons buttons) {
            // The local point is worked out from the global one for each event, since pulling the
            // left or top border moves the widget's origin.
            QMouseEvent e(type, w->mapFromGlobal(global), global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &e);
        };
        const QPointF start = w->mapToGlobal(QPointF(1, 1));
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(QEvent::MouseMove, start + QPointF(30, 15), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start + QPointF(30, 15), Qt::NoButton);
        EXPECT_EQ(wnd.presses, 0);
        CRect expected = c.expected;
        // The table assumes a start at (200, 100). If the window really began at (202, 105), the
        // expected rectangle shifts by (2, 5).
        expected.OffsetRect(before.left - 200, before.top - 100);
        EXPECT_EQ(wnd.GetWindowRect(), expected);
        wnd.DestroyWindow();
    }
}

} // namespace
} // namespace vexa::ui
