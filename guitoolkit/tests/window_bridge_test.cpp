/*
 * Checks how core code reaches windows through the bridge: events raised on any thread, tips for
 * the main window, command routing, and input checks that read dialog controls. A bare target
 * window receives the messages through handlers that the tests install. A posted message runs only
 * when the main thread pumps events, and a sent one has been handled by the time the call returns.
 * That also decides ownership: the receiver releases a posted event record, while a sent one still
 * belongs to the sender.
 */
#include "core/base/ov_input_check.h"
#include "core/runtime/event_dispatcher.h"
#include "core/runtime/event_publisher.h"
#include "core/runtime/event_ui_subscriber.h"
#include "core/runtime/message_dispatcher.h"
#include "core/settings/global_tip_helper.h"
#include "core/settings/ov_environment.h"
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/bridge/ui_window_bridge.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"

#include <QComboBox>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using vexa::ui::CRect;
using vexa::ui::CDialog;
using vexa::ui::DialogControl;
using vexa::ui::DialogControlKind;
using vexa::ui::LRESULT;
using vexa::ui::Message;
using vexa::ui::CWnd;
using vexa::ui::testing::PumpEvents;
using vexa::ui::testing::PumpUntil;

class WindowBridgeTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        // The window has no parent and no handlers, so a message that a test does not handle
        // counts as ignored.
        ASSERT_TRUE(target.Create(nullptr, CRect(0, 0, 50, 50), 0, 0));
    }
    void TearDown() override {
        target.DestroyWindow();
        UiTest::TearDown();
    }
    CWnd target;
};

// Tells the dispatcher where an event goes and how: 1 posts it and lets the caller carry on, 0
// sends it and makes the caller wait. The handle is kept as a plain value, so it may outlive its
// window.
class WindowSubscriber : public EventUISubscriber {
public:
    WindowSubscriber(WindowHandle target, int post) : m_target(target), m_post(post) {}
    int NeedPost() override { return m_post; }
    WindowHandle GetTargetHwnd() override { return m_target; }

private:
    WindowHandle m_target;
    int m_post;
};

TEST_F(WindowBridgeTest, WorkerPostReachesTheWindowOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> handled{0};
    target.OnMessage(WM_EVENT_AFTER, [&](Message& m) -> LRESULT {
        auto* data = reinterpret_cast<PublishData*>(m.lParam);
        // A wParam of 1 marks a posted record, which this handler has to release. The sent case in
        // the next test carries 0.
        EXPECT_EQ(m.wParam, 1u);
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_EQ(data->nEventType, 83);
        EXPECT_FALSE(data->bBefore);
        EventUISubscriber::ReleasePublishData(data); // handed back as the window owns it
        ++handled;
        return 0;
    });
    WindowSubscriber subscriber(target.GetSafeHwnd(), 1);
    EventDispatcher::Instance()->Register(1284, &subscriber);
    std::thread worker([] { EventDispatcher::Instance()->DoAfter(1284, 83, nullptr, nullptr); });
    // Joining before pumping works only because a post does not wait. With a sent event the worker
    // would wait for this thread while this thread waited for the worker.
    worker.join();
    EXPECT_EQ(handled, 0); // posted: nothing ran on the worker
    EXPECT_TRUE(PumpUntil([&] { return handled == 1; }));
}

TEST_F(WindowBridgeTest, SendBlocksTheWorkerUntilHandled) {
    std::atomic<bool> workerDone{false};
    std::atomic<bool> seenWhileWaiting{false};
    target.OnMessage(WM_EVENT_BEFORE, [&](Message& m) -> LRESULT {
        EXPECT_EQ(m.wParam, 0u);
        EXPECT_EQ(reinterpret_cast<PublishData*>(m.lParam)->nEventType, 5); // borrowed from the worker
        // True only if the handler ran before the worker got past its calls, which shows that the
        // worker was held up.
        seenWhileWaiting = !workerDone;
        return 9;
    });
    int64_t answer = 0;
    WindowSubscriber subscriber(target.GetSafeHwnd(), 0);
    EventDispatcher::Instance()->Register(1300, &subscriber);
    std::thread worker([&] {
        EventDispatcher::Instance()->DoBefore(1300, 5, nullptr, nullptr);
        // The record can live on the worker's stack because Send does not return until the handler
        // has finished with it.
        PublishData direct(1300, 5, nullptr, nullptr, true);
        // The handler's result 9 comes back through Send. The handler runs twice in this test,
        // first for DoBefore and then for this direct call.
        answer =
            WindowBridge::Send(target.GetSafeHwnd(), WM_EVENT_BEFORE, 0, reinterpret_cast<int64_t>(&direct));
        workerDone = true;
    });
    // The main thread has to pump until the worker is done. Joining first would deadlock, since
    // the handler runs on this thread.
    EXPECT_TRUE(PumpUntil([&] { return workerDone.load(); }));
    worker.join();
    EXPECT_TRUE(seenWhileWaiting);
    EXPECT_EQ(answer, 9);
}

TEST_F(WindowBridgeTest, PostedRecordsAreFreedWhenTheWindowIsGoneOrIgnoresThem) {
    // ASan's leak check and double-free detection are the assertions here.
    WindowSubscriber toTarget(target.GetSafeHwnd(), 1);
    EventPublisher publisher(1301, 0);
    publisher.Register(&toTarget);
    publisher.DoBefore(1, nullptr, nullptr); // the target has no handler: ignored
    PumpEvents();
    publisher.DoBefore(2, nullptr, nullptr);
    target.DestroyWindow(); // gone before the post is run
    PumpEvents();
    // This handle belongs to no window, so the post cannot be delivered and the record has to be
    // freed on the sending side.
    WindowSubscriber toNothing(123456789, 1);
    publisher.Register(&toNothing);
    publisher.DoAfter(3, nullptr, nullptr);
    PumpEvents();
}

// Makes the target the application's main window and sets a known run model. The environment is
// shared by the whole process, so the model is saved here and put back in TearDown.
class MainWindowTest : public WindowBridgeTest {
protected:
    void SetUp() override {
        WindowBridgeTest::SetUp();
        app = std::make_unique<vexa::ui::CWinApp>("Vexa Reader");
        app->m_pMainWnd = &target;
        savedModel = OVEnvironment::Instance()->GetCurrentVersion().GetRunModel();
        OVEnvironment::Instance()->GetCurrentVersion().SetRunModel(OVVersion_Reader);
    }
    void TearDown() override {
        OVEnvironment::Instance()->GetCurrentVersion().SetRunModel(savedModel);
        // The window belongs to the fixture, so the application lets go of it before the
        // application is destroyed.
        app->m_pMainWnd = nullptr;
        app.reset();
        WindowBridgeTest::TearDown();
    }
    std::unique_ptr<vexa::ui::CWinApp> app;
    enumOVVersionType savedModel = OVVersion_Reader;
};

TEST_F(MainWindowTest, PostedNamedTipArrivesAfterTheCallReturned) {
    int shown = 0;
    GlobalTipRequest seen;
    target.OnMessage(WM_GLOBAL_TIP_SHOW, [&](Message& m) -> LRESULT {
        // The request is copied so that the test can read it after the handler has returned.
        seen = *GlobalTipRequest::FromWParam(m.wParam);
        ++shown;
        return 0;
    });
    // The second argument marks the text as a name and the third asks for a post, so nothing has
    // been shown until events are pumped.
    CGlobalTipHelper::ShowGlobalTooltip("Device Name", true, true);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(PumpUntil([&] { return shown == 1; }));
    EXPECT_EQ(seen.posted, 1);
    EXPECT_EQ(seen.named, 1);
    EXPECT_EQ(seen.key, "Device Name");

    CGlobalTipHelper::ShowGlobalTooltip("Device Name", true, false); // sent: handled before it returns
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(seen.posted, 0);
}

TEST_F(MainWindowTest, IgnoringMainWindowStillFreesPostedTipsAndHideIsSent) {
    int hidden = 0;
    // The comma expression counts the call and then returns 0.
    target.OnMessage(WM_GLOBAL_TIP_HIDE, [&](Message&) -> LRESULT { return ++hidden, 0; });
    CGlobalTipHelper::ShowGlobalTooltip("Device Name", true, true); // no handler for 0x480
    PumpEvents();
    // The hide request still arrives under this run model, and it is sent: the count is 1 without
    // any pumping.
    OVEnvironment::Instance()->GetCurrentVersion().SetRunModel(OVVersion_Trial);
    CGlobalTipHelper::HideGlobalTooltip();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(WindowBridge::MainWindow(), target.GetSafeHwnd());
}

TEST_F(WindowBridgeTest, MainThreadAndCommandTargets) {
    EXPECT_TRUE(WindowBridge::IsWindowThread());
    // Starts as true so that the check below fails if the thread does not write its answer. The
    // join in the same statement makes the value ready to read.
    bool other = true;
    std::thread([&] { other = WindowBridge::IsWindowThread(); }).join();
    EXPECT_FALSE(other);

    vexa::ui::CCmdTarget commands;
    int ran = 0;
    commands.OnCommandId(4001, [&] { ++ran; });
    // The link forwards to the command target it points to and reports whether a handler was
    // found. The unknown id 4002 gives false and leaves the count at 1.
    CmdTargetLink link(&commands);
    EXPECT_TRUE(link.OnCmdMsg(4001, 0, nullptr, nullptr));
    EXPECT_FALSE(link.OnCmdMsg(4002, 0, nullptr, nullptr));
    EXPECT_EQ(ran, 1);
}

// A dialog with an edit box and a combo box, checked through the bridge with scripted message boxes.
class InputCheckTest : public vexa::ui::testing::UiTest, protected OVInputCheck {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        // The controls are described before the dialog window is created, which then builds them.
        dlg.AddControl({DialogControlKind::Edit, kEdit, "", CRect(10, 10, 200, 30)});
        dlg.AddControl({DialogControlKind::ComboBox, kCombo, "", CRect(10, 40, 200, 60)});
        ASSERT_TRUE(dlg.CreateDialogWindow());
    }
    void TearDown() override {
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
    static constexpr uint32_t kEdit = 1001;
    static constexpr uint32_t kCombo = 1002;
    CDialog dlg;
    // The dialog handle starts as 0, since it exists only after SetUp has created the window. Each
    // test fills it in before the first check.
    DlgControl edit{0, kEdit};
    DlgControl combo{0, kCombo};
};

TEST_F(InputCheckTest, MessagesGoThroughTheMessageBoxService) {
    edit.dialog = dlg.GetSafeHwnd();
    // One scripted answer for each box that the checks below should open. The fourth check
    // succeeds and asks nothing.
    services->messageBox.answers = {vexa::ui::IDOK, vexa::ui::IDOK, vexa::ui::IDOK};
    dlg.SetDlgItemText(kEdit, "a/b");
    EXPECT_EQ(CheckFileNameBox(&edit, "Map", "Enter a name."), "");
    dlg.SetDlgItemText(kEdit, "  ");
    // Text made only of blanks counts as empty, so the caller's own message is shown.
    EXPECT_EQ(CheckFileNameBox(&edit, "Map", "Enter a name."), "");
    dlg.SetDlgItemText(kEdit, "12abc");
    // The text is refused, and the limits 1 and 10 replace {0} and {1} in the message.
    EXPECT_FALSE(CheckIntRange(&edit, 1, 10, "From {0} to {1}"));
    dlg.SetDlgItemText(kEdit, " fine ");
    // A valid name is returned without its surrounding blanks.
    EXPECT_EQ(CheckFileNameBox(&edit, "Map", "Enter a name."), "fine");

    const auto& asked = services->messageBox.asked;
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text,
              "The Map's name cannot include any of the following characters: \n\t  \\ / : * ? \" < > |");
    EXPECT_EQ(asked[0].caption, "Orvant Corrin");
    EXPECT_EQ(asked[0].Icon(), vexa::ui::MB_ICONINFORMATION);
    // The box belongs to the dialog, not to the edit control that was checked.
    EXPECT_EQ(asked[0].parent, &dlg);
    EXPECT_EQ(asked[1].text, "Enter a name.");
    EXPECT_EQ(asked[2].text, "From 1 to 10");
    EXPECT_EQ(asked[2].Icon(), vexa::ui::MB_ICONWARNING);
}

TEST_F(InputCheckTest, ComboBoxSelection) {
    combo.dialog = dlg.GetSafeHwnd();
    services->messageBox.answers = {vexa::ui::IDOK};
    auto* box = qobject_cast<QComboBox*>(dlg.GetControl(kCombo));
    // The cast gives null if the control is not a combo box, so this stops the test before box is
    // used.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(CheckFileNameComboBox(&combo, "Map", "empty", false), "");
    box->addItems({" first ", "se:cond"});
    box->setCurrentIndex(0);
    // The selected entry is trimmed just like text from an edit box.
    EXPECT_EQ(CheckFileNameComboBox(&combo, "Map", "empty", false), "first");
    box->setCurrentIndex(1);
    EXPECT_EQ(CheckFileNameComboBox(&combo, "Map", "empty", false), "");
    EXPECT_EQ(CheckFileNameComboBox(&combo, "Map", "empty", true), "se:cond"); // ':' is allowed in a path
    // Two of the checks above return an empty string, yet only one box is opened in the whole
    // test, matching the single scripted answer.
    EXPECT_EQ(services->messageBox.asked.size(), 1u);
}

} // namespace
