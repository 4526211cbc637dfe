/*
 * Drives a rich edit control inside a host window and checks links, read-only mode, line wrapping
 * and drop acceptance. RTF goes in through a stream callback, mouse scripts act on the editor's
 * viewport, and the resulting WM_NOTIFY messages reach the host, whose handler stores a copy of
 * each link payload and returns a value the test chooses. Other tests skip the mouse and query the
 * control directly. Link notifications need ENM_LINK in the event mask, which the fixture sets
 * once the control exists.
 */
#include "platform/ui/richtext/rich_edit_ctrl.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QTextDocument>
#include <QTextEdit>

#include <string>
#include <vector>

namespace vexa::ui {
namespace {

// Feeds one chunk of the text behind the cookie, which holds the string and the offset already
// read. The count is the smaller of cb and what is left, so after the last byte it reports 0 bytes
// with return code 0, which ends the stream without an error.
uint32_t ReadString(uintptr_t cookie, uint8_t* buffer, int32_t cb, int32_t* done) {
    auto* s = reinterpret_cast<std::pair<std::string, size_t>*>(cookie);
    const size_t n = std::min<size_t>(static_cast<size_t>(cb), s->first.size() - s->second);
    std::copy_n(s->first.data() + s->second, n, buffer);
    s->second += n;
    *done = static_cast<int32_t>(n);
    return 0;
}

class RichEditLinkTest : public testing::UiTest {
protected:
    // The base fixture comes first, then the host, because the edit control is created as the
    // host's child. The handler is in place before the control exists, so no early notification is
    // missed.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 400, 300), 0, 0));
        host.OnMessage(WM_NOTIFY, [this](Message& m) -> LRESULT {
            if (const auto* link = m.Payload<ENLINK>())
                links.push_back(*link);
            return answer;
        });
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 7));
        edit.SetEventMask(ENM_LINK);
    }
    void Load(const std::string& rtf) {
        // The callback sees this pair through a raw address, so it must stay alive until StreamIn
        // returns.
        std::pair<std::string, size_t> src{rtf, 0};
        EDITSTREAM es;
        es.dwCookie = reinterpret_cast<uintptr_t>(&src);
        es.pfnCallback = ReadString;
        edit.StreamIn(SF_RTF, es);
    }
    // A point inside the cell of the character.
    CPoint At(int32_t index) const {
        // Moves off the corner that PosFromChar gives, so the point falls within the glyph and not
        // on the border with its neighbour.
        const CPoint p = edit.PosFromChar(index);
        return CPoint(p.x + 2, p.y + 5);
    }
    // QTextEdit receives mouse events on its viewport, so the script must target that and not the
    // outer widget.
    testing::InputScript Mouse() { return testing::InputScript(edit.Editor()->viewport()); }

    // Declared before the edit control, so it is destroyed after its child.
    CWnd host;
    CRichEditCtrl edit;
    std::vector<ENLINK> links;
    // Returned for every WM_NOTIFY; nonzero claims the mouse message for the parent.
    LRESULT answer = 0;
};

// A field reports its target with the field's escapes undone, whole, with the mouse message and the range of
// the field's text; the parent's answer decides whether the press goes on to the editor.
TEST_F(RichEditLinkTest, FieldsReportTheirTargetWithTheMouseMessage) {
    // The path is escaped twice, once for RTF and once for the field instruction. Eight
    // backslashes become four and then two before Core, four become one before R1, and the escaped
    // braces lose their backslash in the RTF step.
    Load(
        R"({\rtf1 go {\field{\*\fldinst{HYPERLINK "MapFolder\\\\\\\\Core\\\\R1\{x\}"}}{\fldrslt{here}}} now})");
    ASSERT_EQ(edit.GetWindowText(), "go here now");
    answer = 1;
    Mouse().Move(At(4)).Press(At(4)).Release(At(4)).Press(At(4), Qt::RightButton).Run();
    std::vector<uint32_t> kinds;
    for (const ENLINK& l : links) {
        kinds.push_back(l.msg);
        EXPECT_EQ(l.text, "MapFolder\\\\Core\\R1{x}");
        // "go " fills positions 0 to 2, so "here" starts at 3, and cpMax is one past its last
        // character: 7.
        EXPECT_EQ(l.chrg.cpMin, 3);
        EXPECT_EQ(l.chrg.cpMax, 7);
        EXPECT_EQ(l.nmhdr.code, EN_LINK);
        EXPECT_EQ(l.nmhdr.idFrom, 7u);
    }
    EXPECT_EQ(kinds, (std::vector<uint32_t>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN}));

    links.clear();
    Mouse().Press(At(0)).Release(At(0)).Run();
    EXPECT_TRUE(links.empty()) << "plain text is no link";
    edit.SetEventMask(0);
    Mouse().Press(At(4)).Run();
    EXPECT_TRUE(links.empty()) << "without ENM_LINK nothing is reported";
}

// A very long target stays whole.
TEST_F(RichEditLinkTest, LongTargetsAreNotCut) {
    const std::string target(3000, 'a');
    Load("{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"" + target + "\"}}{\\fldrslt{x}}}}");
    CHARRANGE range;
    std::string text;
    ASSERT_TRUE(edit.LinkAt(0, range, text));
    EXPECT_EQ(text, target);
}

TEST_F(RichEditLinkTest, DetectedAddressesAreLinksOnlyWhenAskedFor) {
    const std::string text = "see www.example.com, http://x.org/a?b=1 mailto:me@x.org c:/dir wwwx ftp:/y";
    edit.SetWindowText(text);
    CHARRANGE range;
    std::string link;
    // Detection starts switched off, so the same text has no link until SetAutoURLDetect.
    EXPECT_FALSE(edit.LinkAt(static_cast<int32_t>(text.find("www")), range, link));
    edit.SetAutoURLDetect(true);
    const struct {
        const char* word;
        const char* expected; // null: no link
    } cases[] = {
        {"www.example.com", "www.example.com"},
        {"http://x.org", "http://x.org/a?b=1"},
        {"mailto:", "mailto:me@x.org"},
        {"c:/dir", nullptr},
        {"wwwx", nullptr},
        {"ftp:/y", nullptr},
        {"see", nullptr},
    };
    for (const auto& c : cases) {
        // One past the start puts the index inside the word and not on its boundary.
        const auto at = static_cast<int32_t>(text.find(c.word)) + 1;
        link.clear();
        const bool found = edit.LinkAt(at, range, link);
        EXPECT_EQ(found, c.expected != nullptr) << c.word;
        if (c.expected && found) {
            EXPECT_EQ(link, c.expected);
            EXPECT_EQ(range.cpMax - range.cpMin, static_cast<int32_t>(link.size()));
        }
    }
    // Detected addresses are shown as links but stored as the plain text they are.
    EXPECT_EQ(edit.WholeDocument().paragraphs.front().runs.size(), 1u);
}

TEST_F(RichEditLinkTest, ReadOnlyRefusesTheUsersEditsButNotTheCodes) {
    edit.SetWindowText("kept");
    edit.SetReadOnly(true);
    EXPECT_TRUE(edit.IsReadOnly());
    // Adding another option with ECOOP_OR must leave the read-only bit standing.
    EXPECT_NE(edit.SetOptions(ECOOP_OR, ECO_SAVESEL) & ECO_READONLY, 0u);
    edit.SetFocus();
    testing::InputScript(edit.Editor()).Type("xy").Run();
    services->clipboard.SetText("pasted");
    edit.SendMessage(WM_PASTE);
    edit.SetSel(0, -1);
    edit.SendMessage(WM_CUT);
    EXPECT_EQ(edit.GetWindowText(), "kept");
    // ReplaceSel is the program's own edit, so it succeeds where typing, paste and cut were
    // refused.
    edit.SetSel(4, 4);
    edit.ReplaceSel("!");
    EXPECT_EQ(edit.GetWindowText(), "kept!");
    edit.SendMessage(EM_SETREADONLY, 0);
    EXPECT_FALSE(edit.IsReadOnly());
}

// A fixed line width lays the text out the same in a narrow and a wide window.
TEST_F(RichEditLinkTest, TargetLineWidthFixesWhereLinesWrap) {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "word" + std::to_string(i) + " ";
    edit.SetWindowText(text);
    edit.SetTargetDevice(nullptr, 5500);
    // 5500 / 1440 * 96 is 366.67, and the cast truncates, so the document width must already be
    // rounded to 367.
    EXPECT_EQ(static_cast<int>(edit.Document()->textWidth()), 367); // 5500 twips at 96 dpi
    const int32_t lines = edit.GetLineCount();
    edit.MoveWindow(CRect(0, 0, 150, 300));
    EXPECT_EQ(edit.GetLineCount(), lines);
    edit.MoveWindow(CRect(0, 0, 900, 300));
    EXPECT_EQ(edit.GetLineCount(), lines);
    EXPECT_GT(lines, 1);
    // Width 0 gives up the fixed width; the window is 900 wide by now, so fewer lines are needed.
    edit.SetTargetDevice(nullptr, 0);
    EXPECT_LT(edit.GetLineCount(), lines) << "back to the window's width";
}

TEST_F(RichEditLinkTest, DropsCanBeRefused) {
    EXPECT_TRUE(edit.Editor()->viewport()->acceptDrops());
    edit.SetAcceptDrops(false);
    EXPECT_FALSE(edit.Editor()->acceptDrops());
    // The viewport is a widget with its own drop flag, so clearing the flag on the editor alone
    // would not be enough.
    EXPECT_FALSE(edit.Editor()->viewport()->acceptDrops());
}

} // namespace
} // namespace vexa::ui
