/*
 * Checks a code editor control through its window messages and its own methods: edits, row marks,
 * colouring, search and undo. Before a user edit or a ReplaceSel changes the text, the control
 * asks its parent, which records the notification and may refuse; an accepted edit is followed by
 * a second notification. Rows and columns count from 1, and GetText joins rows with \r\n even if
 * the text was set with \n.
 */
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/toolkit/xtp_syntax_edit_ctrl.h"
#include "platform/ui/wnd/messages.h"
#include "testing/file_helpers.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <string>
#include <vector>

namespace vexa::ui {
namespace {

// The editor's parent: answers SEN_EDITCHANGING with veto and records every notification.
class NotifySink : public CWnd {
public:
    NotifySink() {
        OnMessage(WM_NOTIFY, [this](Message& msg) -> LRESULT {
            const auto* n = msg.Payload<SyntaxEditNotify>();
            // Notifications with another payload are answered with 0 and not recorded.
            if (!n)
                return 0;
            // Code and row are stored together, so the last entries of both lists describe the
            // same notification.
            codes.push_back(n->code);
            rows.push_back(n->row);
            return n->code == SEN_EDITCHANGING && veto ? 1 : 0;
        });
    }
    bool veto = false;
    std::vector<int32_t> codes;
    std::vector<int> rows;
};

class SyntaxEditTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 400, 300), 0, 0));
        ASSERT_TRUE(edit.Create(&parent, CRect(0, 0, 400, 300), 77));
    }
    void TearDown() override {
        // The child goes before its parent, and both go before the base fixture takes down what
        // they run on.
        edit.DestroyWindow();
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    // Sends one WM_CHAR per byte. The cast keeps a byte above 0x7F from being sign-extended into a
    // huge wParam.
    void Type(const std::string& text) {
        for (char c : text)
            edit.SendMessage(WM_CHAR, static_cast<unsigned char>(c), 0);
    }
    NotifySink parent;
    CXTPSyntaxEditCtrl edit;
};

TEST_F(SyntaxEditTest, EveryEditAsksTheParentFirst) {
    edit.SetText("one\r\ntwo");
    EXPECT_TRUE(parent.codes.empty()) << "setting the text asks nobody";
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_EQ(edit.GetRowsCount(), 2);

    parent.veto = true;
    Type("x");
    edit.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    edit.SelectAll();
    EXPECT_FALSE(edit.ReplaceSel("gone"));
    EXPECT_EQ(edit.GetText(), "one\r\ntwo");
    // Typing, Delete and ReplaceSel each asked exactly once, and no SEN_EDITCHANGED followed,
    // since nothing changed.
    EXPECT_EQ(parent.codes, std::vector<int32_t>(3, SEN_EDITCHANGING));

    parent.veto = false;
    parent.codes.clear();
    // Column 4 of "two" lies just past its last letter, so the typing appends.
    edit.SetCurPos(2, 4);
    Type("!\r");
    EXPECT_EQ(edit.GetText(), "one\r\ntwo!\r\n");
    EXPECT_EQ(edit.GetCurrentDocumentRow(), 3);
    EXPECT_EQ(edit.GetCurrentCol(), 1);
    // Each of the two characters brings its own pair, the question first and the report after the
    // change.
    EXPECT_EQ(parent.codes, (std::vector<int32_t>{SEN_EDITCHANGING, SEN_EDITCHANGED, SEN_EDITCHANGING,
                                                  SEN_EDITCHANGED}));
    ASSERT_TRUE(edit.Undo());
    EXPECT_TRUE(edit.CanRedo());
}

TEST_F(SyntaxEditTest, MarksFollowTheirRowsAndBookmarksWrap) {
    edit.SetText("a\nb\nc\nd");
    edit.AddRemoveRowMark(2, kMarkBookmark);
    edit.AddRemoveRowMark(4, kMarkBookmark);
    edit.AddRemoveRowMark(3, kMarkCollapsed);
    edit.SetCurPos(1, 1);
    // A row inserted above the marks pushes them down by one: the bookmarks go from 2 and 4 to 3
    // and 5, and the collapsed mark from 3 to 4.
    ASSERT_TRUE(edit.ReplaceSel("top\n"));
    EXPECT_EQ(edit.GetMarkedRows(kMarkBookmark), (std::vector<int>{3, 5}));
    EXPECT_TRUE(edit.HasRowMark(4, kMarkCollapsed));

    // Row 5 holds the last bookmark, so the next one is found from the top at row 3, and going
    // back from there wraps to 5.
    edit.SetCurPos(5, 1);
    EXPECT_TRUE(edit.NextBookmark());
    EXPECT_EQ(edit.GetCurrentDocumentRow(), 3) << "wrapped";
    EXPECT_TRUE(edit.PrevBookmark());
    EXPECT_EQ(edit.GetCurrentDocumentRow(), 5);
    edit.DeleteAllMarks(kMarkBookmark);
    EXPECT_FALSE(edit.NextBookmark());
    EXPECT_TRUE(edit.HasRowMark(4, kMarkCollapsed)) << "other kinds stay";

    edit.AddRemoveRowMark(2, kMarkBookmark);
    edit.AddRemoveRowMark(2, kMarkBookmark);
    EXPECT_FALSE(edit.HasRowMark(2, kMarkBookmark)) << "a second toggle removes it";

    // A press in the bookmark margin is reported with its row; a press in the text moves the caret.
    edit.SetSelMargin(true);
    // The low word is x = 3, which lies in the margin only because SetSelMargin has just shown it;
    // y = 2 falls in the first row.
    edit.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(3, 2));
    ASSERT_FALSE(parent.codes.empty());
    EXPECT_EQ(parent.codes.back(), SEN_MARGINCLICKED);
    EXPECT_EQ(parent.rows.back(), 1);
}

TEST_F(SyntaxEditTest, SchemeOfTheExtensionColoursCommentsAndKeywords) {
    const std::string ini = vexa::test::TempPath("syntax.ini");
    // The [Schemes] section maps an extension to the name of the section that holds its rules.
    vexa::test::WriteFile(ini, "[Schemes]\n.dr=Cfg\n[Cfg]\nCommentStart=!\nCommentColor=#008000\n"
                               "Keywords=interface\nKeywordColor=#0000FF\n");
    EXPECT_TRUE(edit.SetConfigFile(ini));
    edit.SetFileExt(".dr");
    edit.SetText(" ! a note\ninterface e0\nplain");
    // Reads the colour from the layout's format ranges, where highlighting is kept apart from the
    // document's own character formats. The row counts from 1 but the position from 0, and a
    // position outside every range gives an empty name.
    auto colourAt = [this](int row, int pos) {
        const QTextBlock block = edit.TextWidget()->document()->findBlockByNumber(row - 1);
        for (const QTextLayout::FormatRange& r : block.layout()->formats())
            if (pos >= r.start && pos < r.start + r.length)
                return r.format.foreground().color().name();
        return QString();
    };
    EXPECT_EQ(colourAt(1, 3), "#008000");
    EXPECT_EQ(colourAt(2, 0), "#0000ff");
    // "interface" covers positions 0 to 8, so position 10 is the "e" of "e0".
    EXPECT_EQ(colourAt(2, 10), "") << "not a keyword";
    // The text is not set again, so changing the extension alone has to recolour it.
    edit.SetFileExt(".txt");
    EXPECT_EQ(colourAt(1, 3), "") << "no scheme for the extension";
    EXPECT_FALSE(edit.SetConfigFile(vexa::test::TempPath("missing.ini")));
}

TEST_F(SyntaxEditTest, SearchAndReplaceAllInOneUndoStep) {
    edit.SetText("vlan 1\nVLAN 2\nvlans 3");
    // The match is case-sensitive here, so "vlan" in row 1 is passed over. The repeated search
    // goes on from the match and fails, because Find does not wrap.
    EXPECT_TRUE(edit.Find("VLAN", false, true, true));
    EXPECT_EQ(edit.GetCurrentDocumentRow(), 2);
    EXPECT_FALSE(edit.Find("VLAN", false, true, true));
    EXPECT_TRUE(edit.FindFromEdge("vlan", true, false, false));
    EXPECT_EQ(edit.GetCurrentDocumentRow(), 2) << "backward from the end, whole words only";

    // Case is ignored but whole words are required, so "vlans" stays and two replacements are
    // counted.
    EXPECT_EQ(edit.ReplaceAll("vlan", "bd", true, false), 2);
    EXPECT_EQ(edit.GetText(), "bd 1\r\nbd 2\r\nvlans 3");
    // One Undo must bring back both replacements together.
    ASSERT_TRUE(edit.Undo());
    EXPECT_EQ(edit.GetText(), "vlan 1\r\nVLAN 2\r\nvlans 3");
}

} // namespace
} // namespace vexa::ui
