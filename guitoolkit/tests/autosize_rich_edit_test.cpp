/*
 * Tests an auto-sizing rich edit inside a real parent window: where it places itself when it asks
 * for a new height, and what its context menu does to the text. The fixture creates the parent and
 * a 200 by 100 edit for each test. Menu and font dialog answers are queued before the right click,
 * since the click is handled within SendMessage and uses them up there.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/richtext/autosize_rich_edit_ctrl.h"
#include "guitoolkit/richtext/rich_edit_rtf_serialize.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <string>

namespace {

using namespace vexa::ui;

class ProbeEdit : public CAutosizeRichEditCtrl {
public:
    // Stands in for the control's own resize notification. The result starts at 1, so the check
    // for 0 shows that the handler wrote it.
    void Request(const CRect& rc) {
        REQRESIZE r;
        r.nmhdr.code = EN_REQUESTRESIZE;
        r.rc = rc;
        LRESULT result = 1;
        OnEnRequestresize(&r.nmhdr, &result);
        EXPECT_EQ(result, 0);
    }
};

class Parent : public CWnd {
public:
    // Counts only resize commands that carry the edit's id, 9.
    int notices = 0;
    LRESULT WindowProc(Message& msg) override {
        if (msg.message == WM_COMMAND && HIWORD(msg.wParam) == EN_REQUESTRESIZE && LOWORD(msg.wParam) == 9)
            ++notices;
        return CWnd::WindowProc(msg);
    }
};

class AutosizeTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 400, 400), 0, 0));
        ASSERT_TRUE(edit.Create(WS_CHILD, CRect(10, 10, 210, 110), &parent, 9));
        edit.SetInitRect(CRect(10, 10, 210, 110));
    }
    CRect Placed() const {
        const QRect g = edit.GetWidget()->geometry();
        // Adds the width to x because QRect::right() is one less than the right edge that CRect
        // uses.
        return CRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
    }

    // Declared before the edit, so the edit is destroyed while its parent still exists.
    Parent parent;
    ProbeEdit edit;
};

TEST_F(AutosizeTest, PlacesByVerticalAlignment) {
    struct Case {
        int align;
        int height;
        CRect expected;
    };
    // The initial rectangle runs from 10 to 110. At height 40, centring gives 10 + (100 - 40) / 2
    // = 40 and bottom alignment 110 - 40 = 70. Taller text grows past the rectangle: at 150,
    // bottom alignment starts at 110 - 150 = -40 and centring at -15.
    const Case cases[] = {
        {0, 40, CRect(10, 10, 210, 50)},   {1, 40, CRect(10, 40, 210, 80)},
        {2, 40, CRect(10, 70, 210, 110)},  {5, 40, CRect(10, 70, 210, 110)},
        {0, 150, CRect(10, 10, 210, 160)}, {2, 150, CRect(10, -40, 210, 110)},
        {1, 150, CRect(10, -15, 210, 135)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align * 1000 + c.height);
        edit.SetVertAlign(c.align);
        // The requested top of 200 must not show up in the result; only the height counts.
        edit.Request(CRect(10, 200, 210, 200 + c.height));
        EXPECT_EQ(Placed(), c.expected);
        EXPECT_EQ(edit.GetSize(), CSize(200, c.height));
    }
    // One notice for each of the seven cases.
    EXPECT_EQ(parent.notices, 7);
    // Another width still takes the initial one, but the parent is not told.
    edit.Request(CRect(0, 0, 150, 40));
    EXPECT_EQ(Placed().Width(), 200);
    EXPECT_EQ(parent.notices, 7);
}

TEST_F(AutosizeTest, FontDialogFromTheMenu) {
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0\\fs24 alpha beta\\par}";
    CRichEditRTFSerializeBuffer(&edit, 1).DoStream(rtf);

    // Text selected: the dialog opens on its format, the choice applies to it alone.
    edit.SetSel(0, 5);
    services->popupMenu.answers.push_back(ID_FORMAT_FONT);
    FontDialogResult chosen;
    chosen.code = IDOK;
    chosen.font.SetFaceName("Courier New");
    // 20 pixels at 96 dpi are 15 points, hence the 300 twips expected below.
    chosen.font.lfHeight = 20;
    chosen.font.lfWeight = 700;
    chosen.color = RGB(0, 128, 0);
    services->fontDialog.answers.push_back(chosen);
    edit.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(services->popupMenu.asked.size(), 1u);
    const CMenu& shown = services->popupMenu.asked[0].menu;
    ASSERT_EQ(shown.GetMenuItemCount(), 7);
    EXPECT_EQ(shown.GetMenuItemID(0), ID_FORMAT_FONT);
    EXPECT_EQ(shown.GetMenuItemID(6), ID_EDIT_SELECT_ALL);
    ASSERT_EQ(services->fontDialog.asked.size(), 1u);
    EXPECT_EQ(services->fontDialog.asked[0].font.lfHeight, 16); // 12 points
    EXPECT_EQ(services->fontDialog.asked[0].font.FaceName(), "Arial");

    CHARFORMAT2A cf;
    edit.SetSel(0, 5);
    edit.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.FaceName(), "Courier New");
    EXPECT_EQ(cf.yHeight, 300);
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
    EXPECT_EQ(cf.crTextColor, RGB(0, 128, 0));
    edit.SetSel(6, 10);
    edit.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.FaceName(), "Arial");

    // Nothing selected: the word at the caret takes the choice.
    edit.SetSel(8, 8);
    services->popupMenu.answers.push_back(ID_FORMAT_FONT);
    chosen.font.lfWeight = 400;
    chosen.font.lfItalic = 1;
    services->fontDialog.answers.push_back(chosen);
    edit.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
    edit.SetSel(6, 10);
    edit.GetSelectionCharFormat(cf);
    EXPECT_TRUE((cf.dwMask & CFM_ITALIC) && (cf.dwEffects & CFE_ITALIC));
    edit.SetSel(0, 5);
    edit.GetSelectionCharFormat(cf);
    // "alpha" must keep its earlier format, which shows that the second choice stopped at the
    // word.
    EXPECT_FALSE(cf.dwEffects & CFE_ITALIC);

    // Select All from the menu.
    services->popupMenu.answers.push_back(ID_EDIT_SELECT_ALL);
    edit.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
    int32_t start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    // The text has 10 characters, and the selection may also take in the closing paragraph mark.
    EXPECT_GE(end, 10);
}

} // namespace
