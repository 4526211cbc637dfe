/*
 * Checks how a CWnd takes over a static control of a dialog and how the dialog then shares the
 * keyboard with it. SubclassDlgItem replaces the static's widget with the window's own, provided
 * the class also derives from IDlgPlaceholderUser. After that, the dialog code the window returns
 * for WM_GETDLGCODE decides whether Enter and Escape become dialog commands or reach the window as
 * keys.
 */
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/key_tables.h"

#include <QLabel>

#include <memory>
#include <vector>

namespace vexa::ui {
namespace {

constexpr uint32_t kPlaceholderDlg = 39011;
constexpr uint32_t kFrame = 1201;
constexpr uint32_t kName = 1202;

// Keeps characters apart from virtual keys in one list. VK_RETURN and '\r' are both 0x0D, but the
// character is stored as 0x1000D.
constexpr uint32_t kChar = 0x10000;

// A window that keeps the keys (kChar | character for WM_CHAR) it is given; the test chooses its dialog code.
class KeyWnd : public CWnd {
public:
    KeyWnd() {
        // The handler reads the member on each message, so a test can change the code between two
        // keys.
        OnMessage(WM_GETDLGCODE, [this](Message&) { return static_cast<LRESULT>(code); });
    }
    uint32_t code = 0;
    std::vector<uint32_t> keys;

protected:
    void OnKeyDown(uint32_t vk, uint32_t, uint32_t) override { keys.push_back(vk); }
    void OnChar(uint32_t ch, uint32_t, uint32_t) override { keys.push_back(kChar | ch); }
};

// Adds nothing but the marker base, so a different result from KeyWnd can come from that base
// alone.
class PlaceholderWnd : public KeyWnd, public IDlgPlaceholderUser {};

class Dlg : public CDialog {
public:
    Dlg() : CDialog(kPlaceholderDlg) {}
    std::vector<uint32_t> commands;

protected:
    // Records the id and reports it handled without calling CDialog's version, so one dialog can
    // serve all the key cases in a row.
    bool OnCommand(uint32_t id) override {
        commands.push_back(id);
        return true;
    }
};

class WinDialogPlaceholderTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        DialogTemplate tpl;
        tpl.caption = "Table";
        tpl.size = CSize(300, 200);
        tpl.controls = {
            {DialogControlKind::Edit, kName, "", CRect(10, 10, 200, 30)},
            {DialogControlKind::Static, kFrame, "Frame", CRect(10, 40, 290, 160)},
            {DialogControlKind::DefButton, IDOK, "OK", CRect(210, 170, 290, 195)},
        };
        Resources::Instance().AddDialog(kPlaceholderDlg, tpl);
        dlg = std::make_unique<Dlg>();
        ASSERT_TRUE(dlg->CreateDialogWindow());
    }
    void TearDown() override {
        // The dialog and its widgets go while the base fixture is still set up.
        dlg.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<Dlg> dlg;
};

TEST_F(WinDialogPlaceholderTest, OnlyAWindowMadeForItTakesAStatic) {
    KeyWnd plain;
    // A refusal must leave both sides untouched: no window for the caller, and the label still in
    // the dialog.
    EXPECT_FALSE(plain.SubclassDlgItem(kFrame, dlg.get()));
    EXPECT_FALSE(plain.IsWindow());
    auto* label = qobject_cast<QLabel*>(dlg->GetControl(kFrame));
    ASSERT_NE(label, nullptr) << "the static stays as it was";
    EXPECT_EQ(label->text(), "Frame");

    PlaceholderWnd taker;
    ASSERT_TRUE(taker.SubclassDlgItem(kFrame, dlg.get()));
    EXPECT_EQ(dlg->GetControl(kFrame), taker.GetWidget());
    EXPECT_EQ(taker.GetParent(), dlg.get());
    EXPECT_EQ(taker.GetDlgCtrlID(), kFrame);
    EXPECT_EQ(taker.GetWindowText(), "") << "the placeholder's text is not the window's";
    const QRect at = taker.GetWidget()->geometry();
    // CRect holds edges while QRect takes a size: 290 - 10 = 280 wide and 160 - 40 = 120 high.
    EXPECT_EQ(at, QRect(10, 40, 280, 120));
    EXPECT_FALSE(taker.SubclassDlgItem(kFrame, dlg.get())) << "already a window";
}

// Enter and Escape, with their characters, are the dialog's unless the control asks for every key; other keys
// reach the control.
TEST_F(WinDialogPlaceholderTest, DialogKeysHonourTheControlsDialogCode) {
    struct Case {
        uint32_t code;
        Qt::Key key;
        std::vector<uint32_t> commands;
        std::vector<uint32_t> keys;
    };
    // With arrows, Tab and characters wanted, Return still goes to the dialog; DLGC_WANTALLKEYS is
    // what hands it over, as key and then character.
    const Case cases[] = {
        {0, Qt::Key_Return, {IDOK}, {}},
        {0, Qt::Key_Escape, {IDCANCEL}, {}},
        {DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS, Qt::Key_Return, {IDOK}, {}},
        {DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS, Qt::Key_Down, {}, {VK_DOWN}},
        {DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS, Qt::Key_A, {}, {'A', kChar | 'a'}},
        {DLGC_WANTALLKEYS, Qt::Key_Return, {}, {VK_RETURN, kChar | '\r'}},
        {DLGC_WANTALLKEYS, Qt::Key_Escape, {}, {VK_ESCAPE, kChar | 0x1B}},
    };
    PlaceholderWnd taker;
    ASSERT_TRUE(taker.SubclassDlgItem(kFrame, dlg.get()));
    for (const Case& c : cases) {
        taker.code = c.code;
        // The window and the dialog are shared by the cases, so both records start empty each
        // time.
        taker.keys.clear();
        dlg->commands.clear();
        testing::InputScript(taker).Key(c.key).Run();
        EXPECT_EQ(dlg->commands, c.commands) << "code " << c.code << " key " << c.key;
        EXPECT_EQ(taker.keys, c.keys) << "code " << c.code << " key " << c.key;
    }
}

} // namespace
} // namespace vexa::ui
