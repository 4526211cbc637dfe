/*
 * Follows a tip of the day from the decision to show it, through the dialog and its HTML view, to
 * the command that reaches the main window. Countdown and hide flag are kept in a settings file,
 * while a global flag tells that a tip is open and blocks another. The topic selects the page and
 * its listed items; a click on a hooked element ends the dialog with OK, and a command follows
 * when the element's own id is listed. A dialog is driven by a script that has to be queued before
 * DoModal.
 */
#include "core/settings/conf.h"
#include "core/settings/global_set.h"
#include "core/settings/global_tip_config.h"
#include "core/storage/ov_file_system.h"
#include "guitoolkit/html/dlg_tip_view.h"
#include "guitoolkit/html/tip_view.h"
#include "guitoolkit/html/tip_view_helper.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/html/html_document.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using vexa::ui::CDialog;
using vexa::ui::html::HtmlElement;

// A main window that records the commands it gets.
class MainWindow : public vexa::ui::CWnd {
public:
    MainWindow() {
        // Records the whole wParam as the command number and returns 1 as the message result.
        OnMessage(vexa::ui::WM_COMMAND, [this](vexa::ui::Message& m) {
            commands.push_back(static_cast<int>(m.wParam));
            return 1;
        });
    }
    std::vector<int> commands;
};

class TipOfDayTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The program makes the user's folder at start-up; each test has a fresh installation tree.
        std::filesystem::create_directories(OVFileSystem::GetCurrentUserFolder());
        // Counts and hide flags from an earlier run would change the outcome, so each test starts
        // without the settings file.
        std::remove(TipSettingsFile().c_str());
        const std::string userConf = vexa::test::TempPath("user.ini");
        CGlobalSet::Instance()->m_userConf.SetConfFileName(userConf.c_str());
        CDlgTipView::g_bTipViewShow = false;
        // The singleton outlives this fixture, so TearDown has to take back the pointer to the
        // member helper before the helper is destroyed.
        CGlobalTipConfig::Instance()->SetTipViewHelper(&helper);
        const std::string pages = OVFileSystem::GetSystemResourceFolder() + "TipView/";
        const std::string data = VEXA_TEST_DATA_DIR;
        vexa::test::WriteFile(pages + "Discover L2 Topology.html",
                              vexa::test::ReadFile(data + "/tipview/discover_l2_topology.html"));
        vexa::test::WriteFile(pages + "Configure Network Settings.html",
                              vexa::test::ReadFile(data + "/tipview/configure_network_settings.html"));
        vexa::test::WriteFile(pages + "Add Device to Workspace.html",
                              vexa::test::ReadFile(data + "/tipview/add_device_to_workspace.html"));
        ASSERT_TRUE(mainWnd.Create(nullptr, vexa::ui::CRect(0, 0, 200, 100), 0, vexa::ui::WS_POPUP));
        // The tip's commands are expected at the application's main window, so the recording
        // window takes that place.
        app.m_pMainWnd = &mainWnd;
    }
    void TearDown() override {
        CGlobalTipConfig::Instance()->SetTipViewHelper(nullptr);
        std::remove(CGlobalSet::Instance()->m_userConf.GetConfFileName());
        CDlgTipView::g_bTipViewShow = false;
        // The application's pointer is cleared before the window it refers to is destroyed.
        app.m_pMainWnd = nullptr;
        mainWnd.DestroyWindow();
        UiTest::TearDown();
    }
    // Builds a new object on each call, so a check does not rely on the object that wrote the
    // value.
    static CConf Settings() { return CConf(TipSettingsFile().c_str()); }
    // Several elements may answer to one id; the index picks among them, 0 being the first.
    static HtmlElement* Element(CTipView& view, const std::string& id, int index = 0) {
        return view.GetDocument()->FindAll(id).at(static_cast<size_t>(index));
    }
    // Runs the tip dialog of the topic with the script.
    int Run(CDlgTipView& dlg, std::function<void(CDlgTipView&)> script) {
        // The queued script takes the place of a user while the dialog is modal. The cast holds
        // because the dialog run next is the CDlgTipView passed in.
        services->dialogs.scripts.push_back([script](CDialog& d) { script(static_cast<CDlgTipView&>(d)); });
        return dlg.DoModal();
    }

    TipViewHelper helper;
    vexa::ui::CWinApp app{"tips"};
    MainWindow mainWnd;
};

TEST_F(TipOfDayTest, CountdownAndHideDecideWhetherATipShows) {
    struct Case {
        const char* name;
        bool showTips;
        const char* hide;  // null: no value
        const char* times; // null: no value
        const char* topic;
        bool dialogOpen;
        bool expected;
        const char* timesAfter; // "" when no value is expected
    };
    // A tip shows only with a positive count, which then drops by one: "three left" stores 2. A
    // count that is missing, zero or negative shows nothing and is stored as 0. When the tip is
    // hidden, switched off, unknown or blocked by an open one, the count stays at 3. The lowest
    // int is included because subtracting one from it would overflow.
    const Case cases[] = {
        {"one left", true, nullptr, "1", "Dravin", false, true, "0"},
        {"none left", true, nullptr, "0", "Dravin", false, false, "0"},
        {"no count", true, nullptr, nullptr, "Dravin", false, false, "0"},
        {"negative", true, nullptr, "-5", "Dravin", false, false, "0"},
        {"lowest int", true, nullptr, "-2147483648", "Dravin", false, false, "0"},
        {"three left", true, "0", "3", "Extend Neighbors", false, true, "2"},
        {"hidden topic", true, "1", "3", "Dravin", false, false, "3"},
        {"tips off", false, nullptr, "3", "Dravin", false, false, "3"},
        {"unknown topic", true, nullptr, "3", "No Such Topic", false, false, "3"},
        {"a tip is open", true, nullptr, "3", "Dravin", true, false, "3"},
    };
    for (const Case& c : cases) {
        // Removing the file keeps the count and hide flag of one case out of the next.
        std::remove(TipSettingsFile().c_str());
        CGlobalSet::Instance()->m_userConf.SetValue("Corrin", "ShowTipView", c.showTips);
        CConf conf = Settings();
        // The countdown has a section of its own, such as "Dravin_time", apart from the section
        // named after the topic, which holds Hide.
        const std::string timeSection = std::string(c.topic) + "_time";
        if (c.hide)
            conf.SetValue(c.topic, "Hide", c.hide);
        if (c.times)
            conf.SetValue(timeSection.c_str(), "Times", c.times);
        CDlgTipView::g_bTipViewShow = c.dialogOpen;
        EXPECT_EQ(CGlobalTipConfig::Instance()->IsTipShowEx(c.topic), c.expected) << c.name;
        EXPECT_EQ(Settings().GetIniKeyValue(timeSection.c_str(), "Times", ""), c.timesAfter) << c.name;
    }
    CDlgTipView::g_bTipViewShow = false;
    // Once counted down, the tip shows no more.
    Settings().SetValue("Dravin_time", "Times", 1);
    // The first call uses up the count of 1 and stores 0, so the second is refused.
    EXPECT_TRUE(helper.IsTipShow("Dravin"));
    EXPECT_FALSE(helper.IsTipShow("Dravin"));
}

TEST_F(TipOfDayTest, ContextIsACopyOfTheTopicsItems) {
    // The 7 is a marker: a failed lookup must leave the caller's value in place.
    boost::any context = 7;
    EXPECT_FALSE(helper.GetTipContext("No Such Topic", context));
    EXPECT_EQ(boost::any_cast<int>(context), 7);
    EXPECT_FALSE(helper.GetTipContext(nullptr, context));
    ASSERT_TRUE(helper.GetTipContext("Add Device to Workspace", context));
    // This reference points into context and is no longer valid once the next successful lookup
    // replaces the content.
    const TipElem& elem = boost::any_cast<const TipElem&>(context);
    ASSERT_EQ(elem.items.size(), 2u);
    EXPECT_STREQ(elem.items[1].elementId, "Live Network Discover");
    EXPECT_EQ(elem.items[1].commandId, 33158);
    // A known topic without items still succeeds and gives an empty list, unlike an unknown topic.
    ASSERT_TRUE(helper.GetTipContext("Compare Config and Routing", context));
    EXPECT_TRUE(boost::any_cast<const TipElem&>(context).items.empty());
    // A copied helper answers lookups in the same way as the one it was copied from.
    TipViewHelper copy = helper;
    EXPECT_TRUE(copy.GetTipContext("Tune Live Access", context));
    EXPECT_EQ(boost::any_cast<const TipElem&>(context).items[0].commandId, 33072);
}

TEST_F(TipOfDayTest, AListedElementClosesWithOkThenSendsItsCommand) {
    CDlgTipView dlg;
    dlg.SetTipID("Discover L2 Topology");
    const int result = Run(dlg, [&](CDlgTipView& d) {
        EXPECT_TRUE(CDlgTipView::g_bTipViewShow);
        EXPECT_FALSE(helper.IsTipShow("Dravin"));
        EXPECT_EQ(d.GetWindowText(), "Dr. Orvant");
        CTipView& view = *d.GetTipView();
        // Two elements on the page share this id, yet it appears once because only the first is
        // hooked.
        EXPECT_EQ(view.SinkedIds(), std::vector<std::string>{"Discover L2 Topology"});
        // Only the first of two elements sharing the listed id reacts; an unlisted one reaches nothing.
        view.ClickElement(*Element(view, "Other"));
        view.ClickElement(*Element(view, "Discover L2 Topology", 1));
        EXPECT_FALSE(d.IsEnded());
        EXPECT_TRUE(mainWnd.commands.empty());
        // The box has to be ticked before the click, since the click ends the dialog with OK and
        // that stores the Hide value checked at the end.
        d.CheckDlgButton(CDlgTipView::IDC_HIDE_NEXT_TIME, 1);
        view.ClickElement(*Element(view, "Discover L2 Topology"));
    });
    EXPECT_EQ(result, vexa::ui::IDOK);
    EXPECT_EQ(mainWnd.commands, std::vector<int>{33397});
    EXPECT_FALSE(CDlgTipView::g_bTipViewShow);
    EXPECT_EQ(Settings().GetIniKeyValue("Discover L2 Topology", "Hide", ""), "1");
}

TEST_F(TipOfDayTest, AClickInsideAListedElementReachesIt) {
    CDlgTipView dlg;
    dlg.SetTipID("Add Device to Workspace");
    Run(dlg, [&](CDlgTipView& d) {
        CTipView& view = *d.GetTipView();
        // The bold text inside the listed anchor.
        HtmlElement* bold = Element(view, "Import Configuration Files")->Children()[0].get();
        ASSERT_EQ(bold->Tag(), "b");
        view.ClickElement(*bold);
    });
    // The click landed on the child, so the command shows that it was passed up to the enclosing
    // anchor.
    EXPECT_EQ(mainWnd.commands, std::vector<int>{33065});
}

TEST_F(TipOfDayTest, ElementsFoundByNameOnlyCloseTheDialog) {
    CDlgTipView dlg;
    dlg.SetTipID("Configure Network Settings");
    const int result = Run(dlg, [&](CDlgTipView& d) {
        CTipView& view = *d.GetTipView();
        // The first element of the name carries no id: it is kept under the listed id.
        EXPECT_EQ(view.SinkedIds(), std::vector<std::string>{"Live Network Settings"});
        view.ClickElement(*Element(view, "Live Network Settings"));
    });
    EXPECT_EQ(result, vexa::ui::IDOK);
    // The dialog closed with OK, but a match by name alone sends no command.
    EXPECT_TRUE(mainWnd.commands.empty());

    // One whose own id is not listed: only OK as well.
    CDlgTipView second;
    second.SetTipID("Add Device to Workspace");
    Run(second, [&](CDlgTipView& d) {
        CTipView& view = *d.GetTipView();
        // The ids are listed as the view keeps them, so the second element appears under its own
        // id "x" and not under a listed one.
        EXPECT_EQ(view.SinkedIds(), (std::vector<std::string>{"Import Configuration Files", "x"}));
        view.ClickElement(*Element(view, "x"));
        EXPECT_TRUE(d.IsEnded());
    });
    // Since "x" matches no listed item, the click has no command to send.
    EXPECT_TRUE(mainWnd.commands.empty());
}

TEST_F(TipOfDayTest, CancelKeepsHideAndTheNoHideOptionNeverTouchesIt) {
    Settings().SetValue("Discover L2 Topology", "Hide", "0");
    CDlgTipView dlg;
    dlg.SetTipID("Discover L2 Topology");
    EXPECT_EQ(Run(dlg,
                  [](CDlgTipView& d) {
                      d.CheckDlgButton(CDlgTipView::IDC_HIDE_NEXT_TIME, 1);
                      // The box is ticked but the dialog is cancelled, so the stored "0" has to
                      // survive.
                      d.SendMessage(vexa::ui::WM_COMMAND, vexa::ui::IDCANCEL);
                  }),
              vexa::ui::IDCANCEL);
    EXPECT_EQ(Settings().GetIniKeyValue("Discover L2 Topology", "Hide", ""), "0");
    EXPECT_FALSE(CDlgTipView::g_bTipViewShow);

    Settings().SetValue("Discover L2 Topology", "Hide", "1");
    // The argument 1 turns the hide option off; the default constructor leaves it on.
    CDlgTipView noHide(1);
    noHide.SetTipID("Discover L2 Topology");
    EXPECT_EQ(Run(noHide,
                  [](CDlgTipView& d) {
                      // isVisibleTo asks whether the box would show if the dialog did, so the
                      // answer does not depend on the dialog being on screen.
                      EXPECT_FALSE(d.GetControl(CDlgTipView::IDC_HIDE_NEXT_TIME)->isVisibleTo(d.GetWidget()));
                      // The box stays unticked although "1" is stored. If OK wrote its state, the
                      // value would become "0", so the "1" found afterwards proves that nothing
                      // was written.
                      EXPECT_EQ(d.IsDlgButtonChecked(CDlgTipView::IDC_HIDE_NEXT_TIME), 0);
                      d.PressButton(vexa::ui::IDOK);
                  }),
              vexa::ui::IDOK);
    EXPECT_EQ(Settings().GetIniKeyValue("Discover L2 Topology", "Hide", ""), "1");

    // With the option the stored value shows in the box.
    CDlgTipView withHide;
    withHide.SetTipID("Discover L2 Topology");
    Run(withHide, [](CDlgTipView& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(CDlgTipView::IDC_HIDE_NEXT_TIME), 1);
        // Unticking and pressing OK must write "0" over the stored "1", so the option works in
        // both directions.
        d.CheckDlgButton(CDlgTipView::IDC_HIDE_NEXT_TIME, 0);
        d.PressButton(vexa::ui::IDOK);
    });
    EXPECT_EQ(Settings().GetIniKeyValue("Discover L2 Topology", "Hide", ""), "0");
}

TEST_F(TipOfDayTest, WithoutAHelperTheViewLoadsNothing) {
    // The page file still exists here, so the empty view comes from the absent helper alone. The
    // dialog must open and close normally all the same.
    CGlobalTipConfig::Instance()->SetTipViewHelper(nullptr);
    CDlgTipView dlg;
    dlg.SetTipID("Discover L2 Topology");
    Run(dlg, [](CDlgTipView& d) {
        CTipView& view = *d.GetTipView();
        EXPECT_TRUE(view.Items().empty());
        EXPECT_TRUE(view.SinkedIds().empty());
        d.PressButton(vexa::ui::IDOK);
    });
}

TEST_F(TipOfDayTest, TheViewFillsTheFrameLessTwoPixels) {
    CDlgTipView dlg;
    dlg.SetTipID("Discover L2 Topology");
    Run(dlg, [](CDlgTipView& d) {
        const QRect frame = d.GetControl(CDlgTipView::IDC_TIP_FRAME)->geometry();
        const QRect view = d.GetTipView()->GetWidget()->geometry();
        // Two pixels go on each side, so width and height shrink by four: a frame of 100 by 60 at
        // (10, 10) gives a view of 96 by 56 at (12, 12).
        EXPECT_EQ(view, frame.adjusted(2, 2, -2, -2));
        d.PressButton(vexa::ui::IDOK);
    });
}

} // namespace
