/*
 * Tests the grid as a control inside a real dialog, then the grid's font messages and the helper
 * that sets a list box's horizontal extent. The dialog tests share a fixture that registers a
 * template, creates the dialog and lets data exchange hand the static frame's place to the grid.
 * Keys and clicks are scripted at the grid or at its open editor, and each outcome is read from
 * the grid's cells and from the command ids the dialog has logged. The font and list box tests
 * need no dialog and build a plain host window themselves.
 */
#include "guitoolkit/grid/grid_ctrl.h"
#include "guitoolkit/grid/in_place_edit.h"
#include "guitoolkit/grid/tip_wnd.h"
#include "guitoolkit/grid/value_checks.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/list_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ui = vexa::ui;
using ui::CPoint;
using ui::testing::InputScript;

namespace {

constexpr uint32_t kTableDlg = 39021;
constexpr uint32_t kName = 1301;
constexpr uint32_t kFrame = 1302;

// A dialog whose layout marks the grid's room with a static frame; the grid takes it in data exchange.
class TableDialog : public ui::CDialog {
public:
    TableDialog() : CDialog(kTableDlg) {}
    // Five rows by four columns, one row and one column of them fixed. The object exists before it
    // has a window; DDX_Control attaches it while the dialog is being created.
    CGridCtrl grid{5, 4, 1, 1};
    std::vector<uint32_t> commands;

protected:
    void DoDataExchange(ui::CDataExchange& dx) override { DDX_Control(dx, kFrame, grid); }
    // Answers true for each id and only logs it, so a test can tell a key the grid consumed (the
    // list stays empty) from one that reached the dialog as a command.
    bool OnCommand(uint32_t id) override {
        commands.push_back(id);
        return true;
    }
};

class GridDialogTest : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::DialogTemplate tpl;
        tpl.caption = "Interfaces";
        tpl.size = ui::CSize(400, 260);
        tpl.controls = {
            {ui::DialogControlKind::Edit, kName, "", ui::CRect(10, 10, 200, 30)},
            {ui::DialogControlKind::Static, kFrame, "", ui::CRect(10, 40, 390, 220)},
            {ui::DialogControlKind::DefButton, ui::IDOK, "OK", ui::CRect(310, 228, 390, 252)},
        };
        // The dialog is constructed with nothing but the template's id, so the template must be
        // registered before CreateDialogWindow is called.
        ui::Resources::Instance().AddDialog(kTableDlg, tpl);
        dlg = std::make_unique<TableDialog>();
        ASSERT_TRUE(dlg->CreateDialogWindow());
    }
    void TearDown() override {
        // The dialog and its grid member go first, while the base fixture is still set up.
        dlg.reset();
        UiTest::TearDown();
    }
    // The centre of a cell of default size (40 x 21) while nothing is scrolled.
    static CPoint At(int row, int col) { return CPoint(40 * col + 20, 21 * row + 10); }

    std::unique_ptr<TableDialog> dlg;
};

TEST_F(GridDialogTest, TheGridTakesTheStaticPlaceholder) {
    CGridCtrl& grid = dlg->grid;
    ASSERT_TRUE(grid.IsWindow());
    // The frame's id now leads to the grid's own widget, so the grid stands in for the static and
    // does not merely lie over it.
    EXPECT_EQ(dlg->GetControl(kFrame), grid.GetWidget());
    EXPECT_EQ(grid.GetParent(), dlg.get());
    // The frame runs from x 10 to 390. All 380 pixels are client area: five rows of 21 need 105 of
    // the 180 pixels in height, so no vertical scroll bar takes any width.
    EXPECT_EQ(grid.GetClientRect().Width(), 380);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetRowHeight(0), 21);
    EXPECT_EQ(grid.GetColumnWidth(3), 40);
    ASSERT_NE(grid.GetTitleTip(), nullptr) << "made as Create makes it";
    EXPECT_TRUE(grid.GetTitleTip()->IsWindow());
}

TEST_F(GridDialogTest, TabArrowsAndCharactersReachTheGridInTheDialog) {
    CGridCtrl& grid = dlg->grid;
    // The click sets the focus cell that the following keys start from: Tab goes to (1, 2), Down
    // and Right to (2, 3), Left and Up back to (1, 2).
    InputScript(grid).Click(At(1, 1)).Run();
    ASSERT_EQ(grid.GetFocusCell(), CCellID(1, 1));
    InputScript(grid).Key(Qt::Key_Tab).Run();
    EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 2));
    InputScript(grid).Key(Qt::Key_Down).Key(Qt::Key_Right).Run();
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 3));
    InputScript(grid).Key(Qt::Key_Left).Key(Qt::Key_Up).Run();
    EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 2));
    EXPECT_TRUE(dlg->commands.empty()) << "none of these keys is the dialog's";

    InputScript(grid).Key(Qt::Key_Q).Run();
    ASSERT_TRUE(grid.IsItemEditing(1, 2)) << "a character starts editing";
    auto* edit = dynamic_cast<CInPlaceEdit*>(grid.GetCell(1, 2)->GetEditWnd());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetWindowText(), "q");
    // The key goes to the editor, not the grid: the same key sent to the grid itself becomes the
    // dialog's IDOK, as the next test shows.
    InputScript(*edit).Key(Qt::Key_Return).Run();
    EXPECT_EQ(grid.GetItemText(1, 2), "q");
    EXPECT_FALSE(grid.IsItemEditing(1, 2));
    EXPECT_TRUE(dlg->commands.empty()) << "Enter in the editor ends the edit, not the dialog";
    ui::testing::PumpEvents();
}

TEST_F(GridDialogTest, EnterAndEscapeOnTheGridStayTheDialogs) {
    CGridCtrl& grid = dlg->grid;
    InputScript(grid).Click(At(1, 1)).Run();
    InputScript(grid).Key(Qt::Key_Return).Key(Qt::Key_Escape).Run();
    // The template has an OK button but no Cancel button, so IDCANCEL comes from the Escape key
    // alone.
    EXPECT_EQ(dlg->commands, (std::vector<uint32_t>{ui::IDOK, ui::IDCANCEL}));
    EXPECT_FALSE(grid.IsItemEditing(1, 1));
}

// ---- the font messages ----

using GridFontTest = ui::testing::UiTest;

TEST_F(GridFontTest, SetFontMessageCopiesTheFontAndGetFontAnswersTheGridsOwn) {
    CGridCtrl grid(3, 3, 1, 1);
    ui::CWnd host;
    ASSERT_TRUE(host.Create(nullptr, ui::CRect(0, 0, 200, 200), 0, ui::WS_VISIBLE));
    ASSERT_TRUE(grid.Create(ui::CRect(0, 0, 150, 150), &host, 5));
    // The message's result is the address of a CFont object, not a font handle, which is why it
    // can be compared with GetCellFont.
    const auto* initial = reinterpret_cast<const ui::CFont*>(grid.SendMessage(WM_GETFONT));
    EXPECT_EQ(initial, grid.GetCellFont());
    EXPECT_EQ(*initial, ui::CFont()) << "the default GUI font";

    ui::LOGFONT lf = ui::CFont().GetLogFont();
    lf.lfHeight = -20;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "Courier New");
    {
        // The caller's font is turned into the stock font and then destroyed before the grid is
        // asked again. A grid that had kept the pointer, or shared the object, would not still
        // answer with Courier New at -20.
        ui::CFont font(lf);
        EXPECT_EQ(grid.SendMessage(WM_SETFONT, reinterpret_cast<ui::WPARAM>(&font), 1), 0);
        font.CreateStockObject(ui::DEFAULT_GUI_FONT);
    }
    const auto* now = reinterpret_cast<const ui::CFont*>(grid.SendMessage(WM_GETFONT));
    EXPECT_EQ(now, grid.GetCellFont()) << "the grid's own object, not the one given";
    EXPECT_EQ(now->GetLogFont().lfHeight, -20);
    EXPECT_EQ(now->GetLogFont().lfWeight, 700);
    EXPECT_STREQ(now->GetLogFont().lfFaceName, "Courier New");

    grid.SendMessage(WM_SETFONT, 0, 1);
    EXPECT_EQ(*grid.GetCellFont(), ui::CFont()) << "no font: the default one";
}

// ---- SetListBoxHScroll ----

using ListBoxHScrollTest = ui::testing::UiTest;

TEST_F(ListBoxHScrollTest, TheExtentIsTheWidthOfTheEntryWithMostCharacters) {
    struct Case {
        std::vector<std::string> items;
        const char* widest; // nullptr: the extent is left alone
    };
    // The escapes spell a two-byte UTF-8 character three times: six bytes but three characters, so
    // the four of "abcd" win.
    const Case cases[] = {
        {{"ab", "abcd", "abc"}, "abcd"},
        {{"WWW", "iii"}, "WWW"},
        {{"iii", "WWW"}, "iii"},                        // the first of equal counts, not the widest
        {{"\xC3\xA9\xC3\xA9\xC3\xA9", "abcd"}, "abcd"}, // characters, not bytes
        {{}, nullptr},
        {{"", ""}, nullptr},
    };
    ui::CWnd host;
    ASSERT_TRUE(host.Create(nullptr, ui::CRect(0, 0, 200, 200), 0, ui::WS_VISIBLE));
    for (const Case& c : cases) {
        ui::CListBox box;
        ASSERT_TRUE(box.Create(ui::WS_VISIBLE | ui::WS_VSCROLL, ui::CRect(0, 0, 100, 100), &host, 3));
        for (const std::string& item : c.items)
            box.AddString(item);
        // A marker value set beforehand: if it is still 7 afterwards, the helper did not touch the
        // extent, as expected for an empty list and for one holding only empty strings.
        box.SetHorizontalExtent(7);
        SetListBoxHScroll(box);
        int expected = 7;
        if (c.widest) {
            // Measured with the box's own context, so that the expected width comes from the same
            // window as the extent under test.
            ui::CDC* dc = box.GetDC();
            expected = dc->GetTextExtent(c.widest).cx;
            box.ReleaseDC(dc);
        }
        EXPECT_EQ(box.GetHorizontalExtent(), expected) << (c.widest ? c.widest : "(none)");
    }
}

} // namespace
