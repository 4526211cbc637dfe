// Character positions of the auto-size rich edit: where a character stands and which character is under a
// point, on the laid-out lines.

#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/richtext/autosize_rich_edit_ctrl.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <string>

namespace {

using namespace vexa::ui;

class RichEditQueriesTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 300, 200), nullptr, 9));
    }
    CAutosizeRichEditCtrl edit;
};

TEST_F(RichEditQueriesTest, PositionsRunAlongLinesAndDownParagraphs) {
    edit.SetWindowText("abc\r\ndef");
    ASSERT_EQ(edit.GetLineCount(), 2);
    const CPoint a = edit.PosFromChar(0), b = edit.PosFromChar(1), c = edit.PosFromChar(2);
    EXPECT_EQ(a, CPoint(0, 0));
    EXPECT_GT(b.x, a.x);
    EXPECT_GT(c.x, b.x);
    EXPECT_EQ(b.y, 0);
    const CPoint d = edit.PosFromChar(4);
    EXPECT_EQ(d.x, 0);
    EXPECT_GT(d.y, 0);
    // The end of the text stands right of the last character; indexes past it clamp there.
    const CPoint end = edit.PosFromChar(edit.GetTextLength());
    EXPECT_EQ(end.y, d.y);
    EXPECT_GT(end.x, edit.PosFromChar(6).x);
    EXPECT_EQ(edit.PosFromChar(500), end);
    EXPECT_EQ(edit.PosFromChar(-3), a);
}

TEST_F(RichEditQueriesTest, CharacterUnderAPointIsTheOneWhoseCellHoldsIt) {
    edit.SetWindowText("abc\r\ndef");
    const CPoint b = edit.PosFromChar(1), c = edit.PosFromChar(2), e = edit.PosFromChar(5);
    struct Case {
        CPoint point;
        int32_t expected;
    } cases[] = {
        {CPoint(0, 1), 0},
        {CPoint(b.x, 1), 1},
        {CPoint(c.x - 1, 1), 1}, // the right half of 'b' is still 'b'
        {CPoint(e.x + 1, e.y + 1), 5},
        {CPoint(-20, e.y + 1), 4}, // left of a line: its first character
        {CPoint(2000, 1), 3},      // right of a line: its end
        {CPoint(1, 2000), 4},      // below the text: the last line
    };
    for (const Case& k : cases)
        EXPECT_EQ(edit.CharFromPos(k.point), k.expected) << k.point.x << "," << k.point.y;
}

TEST_F(RichEditQueriesTest, WrappedLinesHaveTheirOwnIndexAndLength) {
    edit.SetWindowText("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
    edit.MoveWindow(CRect(0, 0, 80, 200));
    const int32_t lines = edit.GetLineCount();
    ASSERT_GT(lines, 2);
    for (int32_t i = 1; i < lines; ++i) {
        const int32_t first = edit.LineIndex(i);
        const CPoint at = edit.PosFromChar(first);
        EXPECT_EQ(at.x, 0) << "line " << i;
        EXPECT_GT(at.y, edit.PosFromChar(edit.LineIndex(i - 1)).y);
        EXPECT_EQ(edit.CharFromPos(CPoint(1, at.y + 1)), first);
        EXPECT_EQ(edit.LineFromChar(first + edit.LineLength(first) - 1), i);
    }
}

TEST_F(RichEditQueriesTest, AControlWithoutWindowAnswersTheOrigin) {
    CAutosizeRichEditCtrl none;
    EXPECT_EQ(none.PosFromChar(3), CPoint(0, 0));
    EXPECT_EQ(none.CharFromPos(CPoint(5, 5)), 0);
}

} // namespace
