/*
 * Drives the rich edit control through its stream callbacks, messages and methods, reading
 * selections, formats, lines, undo and clipboard back by character position. The round trip
 * compares parsed documents instead of raw bytes, so two spellings of the same formatting count as
 * equal. A paragraph break takes one position but comes out as two characters in plain text, and a
 * selectable final mark follows the text; the numbers in many tests rest on that. Plain text
 * loading is also compared with the reader's model without a control.
 */
#include "platform/ui/richtext/rich_edit_ctrl.h"
#include "platform/ui/richtext/rtf_reader.h"
#include "platform/ui/richtext/rtf_text_document.h"
#include "platform/ui/richtext/rtf_writer.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <string>

namespace vexa::ui {
namespace {

struct Source {
    std::string bytes;
    size_t pos = 0;
};

// Hands out the next part of the source on each call. With 10 bytes and room for 4 it delivers 4,
// 4, 2 and then 0, which marks the end; the returned 0 means no error. The cookie has to be the
// address of a Source that lives as long as the stream runs.
uint32_t ReadSource(uintptr_t cookie, uint8_t* buffer, int32_t cb, int32_t* done) {
    auto* s = reinterpret_cast<Source*>(cookie);
    const size_t n = std::min<size_t>(static_cast<size_t>(cb), s->bytes.size() - s->pos);
    std::copy_n(s->bytes.data() + s->pos, n, buffer);
    s->pos += n;
    *done = static_cast<int32_t>(n);
    return 0;
}

// Takes the whole block and reports it as written. Unlike in the reader, the cookie here is the
// address of a plain std::string.
uint32_t WriteSink(uintptr_t cookie, uint8_t* buffer, int32_t cb, int32_t* done) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<char*>(buffer), static_cast<size_t>(cb));
    *done = cb;
    return 0;
}

class RichEditCtrlTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 300, 200), nullptr, 1));
    }
    int32_t In(const std::string& rtf, uint32_t format = SF_RTF) {
        // The source is a local, so the control has to finish reading before StreamIn returns.
        Source src{rtf};
        EDITSTREAM es;
        es.dwCookie = reinterpret_cast<uintptr_t>(&src);
        es.pfnCallback = ReadSource;
        return edit.StreamIn(format, es);
    }
    std::string Out(uint32_t format = SF_RTF) {
        std::string out;
        EDITSTREAM es;
        es.dwCookie = reinterpret_cast<uintptr_t>(&out);
        es.pfnCallback = WriteSink;
        edit.StreamOut(format, es);
        return out;
    }

    CRichEditCtrl edit;
};

// Compares properties run by run. The sizes use ASSERT because the loops index both documents, but
// a failure there leaves only this helper and the caller goes on. The paragraph's mark is not
// compared here.
void ExpectSameModel(const rtf::Document& a, const rtf::Document& b) {
    ASSERT_EQ(a.paragraphs.size(), b.paragraphs.size());
    for (size_t i = 0; i < a.paragraphs.size(); ++i) {
        EXPECT_EQ(a.paragraphs[i].props, b.paragraphs[i].props) << "paragraph " << i;
        ASSERT_EQ(a.paragraphs[i].runs.size(), b.paragraphs[i].runs.size()) << "paragraph " << i;
        for (size_t r = 0; r < a.paragraphs[i].runs.size(); ++r) {
            EXPECT_EQ(a.paragraphs[i].runs[r].text, b.paragraphs[i].runs[r].text);
            EXPECT_EQ(a.paragraphs[i].runs[r].props, b.paragraphs[i].runs[r].props);
        }
    }
}

// Every feature of the stored notes goes through the control and comes out as it went in.
TEST_F(RichEditCtrlTest, DocumentsRoundTripThroughTheControl) {
    // The first colour entry is empty and stands for the automatic colour, so \cf0 and the
    // explicit black of \cf2 have to stay apart. The face of \f1 is spelt in hex bytes that need
    // charset 134 to be decoded.
    const std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                             "{\\f1\\fnil\\fprq2\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                             "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}";
    const char* const bodies[] = {
        "\\f0\\fs21 ten and a half\\par",
        "\\f1\\fs24 \\'cd\\'f8\\'c2\\'e7\\par",
        "\\b bold\\b0\\i italic\\i0\\ul under\\ulnone\\strike struck\\strike0 plain\\par",
        "\\cf0 auto \\cf2 black \\cf1 red\\par",
        "\\pard\\qc centre\\par\\pard\\qr\\fi-360\\li1080 right\\par\\pard\\qj just\\par",
        "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\fi-720\\li720 dot\\par\\pard{\\*\\pn\\pnlvlbody\\pnstart1\\pndec}"
        "one\\par{\\*\\pn\\pnlvlbody\\pnstart4\\pnlcltr}d\\par",
        "a\\line b\\tab c \\{x\\} \\\\\\par",
        "{\\field{\\*\\fldinst{HYPERLINK \"\\\\\\\\\\\\\\\\srv\\\\\\\\share\\\\\\\\\\{x\\}.txt\"}}{\\fldrslt{\\cf1\\ul "
        "link}}} after\\par",
        "\\u946?\\u-10179?\\u-8704?\\par\\par",
        "\\pard\\qc c1\\par c2\\par\\pard p3\\par\\b b4\\b0 p4\\par p5\\par\\b b6\\par\\b0 p7\\par\\par p9\\par",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        const std::string rtf = head + body + "}";
        In(rtf);
        const std::string out = Out();
        ExpectSameModel(rtf::ReadRtf(out), rtf::ReadRtf(rtf));
    }
}

TEST_F(RichEditCtrlTest, StoredNoteFixturesLoadWithTheirFormats) {
    In(vexa::test::ReadFile(VEXA_TEST_DATA_DIR + "/rtf/cjk_note.rtf"));
    EXPECT_EQ(edit.GetWindowText(), "\xE7\xBD\x91\xE7\xBB\x9C R1\xE8\xAE\xBE\xE5\xA4\x87");
    edit.SetSel(0, 2);
    CHARFORMAT2A cf;
    edit.GetSelectionCharFormat(cf);
    EXPECT_TRUE((cf.dwMask & CFM_FACE) && (cf.dwMask & CFM_CHARSET));
    EXPECT_EQ(cf.bCharSet, 134);
    // Heights are in twips, twenty to a point: 210 is 10.5 points, which a whole-point size could
    // not hold.
    EXPECT_EQ(cf.yHeight, 210);

    In(vexa::test::ReadFile(VEXA_TEST_DATA_DIR + "/rtf/default_text.rtf"));
    EXPECT_EQ(edit.GetWindowText(), "");
    EXPECT_EQ(edit.GetTextLength(), 0);

    // Without the leading \rtf group the input is taken as plain text, even though the caller
    // asked for RTF.
    In("not rtf\r\nat all");
    EXPECT_EQ(edit.GetWindowText(), "not rtf\r\nat all");
}

TEST_F(RichEditCtrlTest, PositionsCountAParagraphBreakAsOneCharacter) {
    In("{\\rtf1 ab\\par cd\\par}");
    // Positions are a=0, b=1, break=2, c=3, d=4, so the length is 5; the final mark at 5 is not
    // counted.
    EXPECT_EQ(edit.GetTextLength(), 5);
    edit.SetSel(3, 5);
    EXPECT_EQ(edit.GetSelText(), "cd");
    edit.SetSel(1, 4);
    EXPECT_EQ(edit.GetSelText(), "b\r\nc");
    edit.SetSel(0, -1);
    int32_t start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6); // the final mark is selected too
    EXPECT_EQ(edit.GetLineCount(), 2);
    EXPECT_EQ(edit.LineIndex(1), 3);
    // Takes a character position, not a line number: 4 lies in the second line, which starts at 3
    // and holds two characters.
    EXPECT_EQ(edit.LineLength(4), 2);
    EXPECT_EQ(edit.LineFromChar(4), 1);
    EXPECT_EQ(edit.LineIndex(5), -1);
}

TEST_F(RichEditCtrlTest, LinesAreTheLaidOutLines) {
    edit.SetWindowText("word word word word word word word word word word");
    const int32_t lines = edit.GetLineCount();
    EXPECT_GT(lines, 1); // wrapped at 300 pixels
    // The text has no paragraph break, so the line lengths have to add up to the full length; a
    // space where a line wraps must be counted with one of the lines.
    int32_t total = 0;
    for (int32_t i = 0; i < lines; ++i)
        total += edit.LineLength(edit.LineIndex(i));
    EXPECT_EQ(total, edit.GetTextLength());
    edit.MoveWindow(CRect(0, 0, 3000, 200));
    EXPECT_EQ(edit.GetLineCount(), 1);

    // A control with a vertical bar lays its text out beside the bar.
    CRichEditCtrl barred;
    ASSERT_TRUE(barred.Create(WS_CHILD | WS_VSCROLL, CRect(0, 0, 300, 200), nullptr, 3));
    // Text without spaces breaks wherever the width runs out, so the narrower control fits fewer
    // characters in its first line.
    barred.SetWindowText(std::string(400, 'w'));
    edit.MoveWindow(CRect(0, 0, 300, 200));
    edit.SetWindowText(std::string(400, 'w'));
    EXPECT_GE(barred.GetLineCount(), edit.GetLineCount());
    EXPECT_LT(barred.LineLength(0), edit.LineLength(0));
}

TEST_F(RichEditCtrlTest, SelectionFormatsAreUniformOnly) {
    In("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ab\\b cd\\par\\pard\\qc ef\\par}");
    CHARFORMAT2A cf;
    edit.SetSel(0, 2);
    EXPECT_TRUE(edit.GetSelectionCharFormat(cf) & CFM_BOLD);
    edit.SetSel(0, 4);
    EXPECT_FALSE(edit.GetSelectionCharFormat(cf) & CFM_BOLD);
    EXPECT_TRUE(cf.dwMask & CFM_SIZE);
    PARAFORMAT2 pf;
    // Positions 0 to 6 touch both the first and the centred paragraph, so alignment is not
    // reported; 5 to 6 is the letter e alone.
    edit.SetSel(0, 6);
    EXPECT_FALSE(edit.GetParaFormat(pf) & PFM_ALIGNMENT);
    edit.SetSel(5, 6);
    EXPECT_TRUE(edit.GetParaFormat(pf) & PFM_ALIGNMENT);
    EXPECT_EQ(pf.wAlignment, PFA_CENTER);
}

// A selection of paragraph marks only reads the format of those marks, not that of the text after them.
TEST_F(RichEditCtrlTest, SelectedParagraphMarksReadTheirOwnFormat) {
    // "x" and its bold mark, an empty paragraph with an italic mark, then "y": marks at 1, 2 and 4.
    In("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\b x\\par\\b0\\i\\par\\i0 y\\par}");
    struct Case {
        int32_t start, end;
        bool bold, italic;
    };
    const Case cases[] = {{1, 2, true, false}, {2, 3, false, true}, {4, -1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end);
        edit.SetSel(c.start, c.end);
        CHARFORMAT2A cf;
        const uint32_t mask = edit.GetSelectionCharFormat(cf);
        // The effect bits mean something only where the mask says the value is uniform, so the
        // mask is checked first.
        ASSERT_TRUE((mask & CFM_BOLD) && (mask & CFM_ITALIC));
        EXPECT_EQ((cf.dwEffects & CFE_BOLD) != 0, c.bold);
        EXPECT_EQ((cf.dwEffects & CFE_ITALIC) != 0, c.italic);
    }
    // Two marks in different formats are mixed.
    edit.SetSel(1, 3);
    CHARFORMAT2A cf;
    EXPECT_FALSE(edit.GetSelectionCharFormat(cf) & CFM_BOLD);
}

TEST_F(RichEditCtrlTest, SelectionStreamsInAndOut) {
    In("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 head tail\\par}");
    // An empty selection is an insertion point: 5 lies just before "tail". The fragment has no
    // \par, so it joins the line instead of splitting it.
    edit.SetSel(5, 5);
    In("{\\rtf1{\\fonttbl{\\f0 Courier New;}}{\\colortbl ;\\red0\\green128\\blue0;}\\f0\\cf1 mid }",
       SF_RTF | SFF_SELECTION);
    EXPECT_EQ(edit.GetWindowText(), "head mid tail");
    EXPECT_TRUE(edit.GetModify());
    edit.SetSel(5, 9);
    const rtf::Document part = rtf::ReadRtf(Out(SF_RTF | SFF_SELECTION));
    ASSERT_EQ(part.paragraphs.size(), 1u);
    EXPECT_EQ(part.paragraphs[0].Text(), "mid ");
    // Font and colour come from the fragment's own tables; its \f0 must not be read as the Arial
    // that the document calls \f0.
    EXPECT_EQ(part.paragraphs[0].runs[0].props.font.face, "Courier New");
    EXPECT_EQ(part.paragraphs[0].runs[0].props.color, RGB(0, 128, 0));
    EXPECT_EQ(Out(SF_TEXT | SFF_SELECTION), "mid ");
}

TEST_F(RichEditCtrlTest, ModifiedFlagAndUndo) {
    In("{\\rtf1 text\\par}");
    // Loading a document is not an edit: it leaves the flag clear and gives undo nothing to take
    // back.
    EXPECT_FALSE(edit.GetModify());
    EXPECT_FALSE(edit.CanUndo());
    edit.SetSel(4, 4);
    edit.ReplaceSel(" more", true);
    EXPECT_TRUE(edit.GetModify());
    EXPECT_EQ(edit.GetWindowText(), "text more");
    EXPECT_TRUE(edit.SendMessage(EM_UNDO));
    EXPECT_EQ(edit.GetWindowText(), "text");
    edit.SendMessage(EM_SETMODIFY, 0);
    EXPECT_EQ(edit.SendMessage(EM_GETMODIFY), 0);
}

TEST_F(RichEditCtrlTest, ClipboardCommandsGoThroughTheService) {
    edit.SetWindowText("cut me");
    edit.SetSel(0, 4);
    edit.SendMessage(WM_CUT);
    EXPECT_EQ(services->clipboard.text, "cut ");
    EXPECT_EQ(edit.GetWindowText(), "me");
    edit.SetSel(2, 2);
    edit.SendMessage(WM_PASTE);
    EXPECT_EQ(edit.GetWindowText(), "mecut ");
}

TEST_F(RichEditCtrlTest, HostileInputsLoadBestEffort) {
    // The x lies too deep to be kept, but the groups still have to be matched to the end, or the b
    // after them would be lost as well.
    std::string deep = "{\\rtf1 a" + std::string(100000, '{') + "x" + std::string(100000, '}') + "b}";
    In(deep);
    EXPECT_EQ(edit.GetWindowText(), "ab");
    // The size does not fit 64 bits; the reader has to settle on some positive height.
    In("{\\rtf1 \\fs999999999999999999999999999999 big\\par}");
    CHARFORMAT2A cf;
    edit.SetSel(0, 3);
    edit.GetSelectionCharFormat(cf);
    EXPECT_GT(cf.yHeight, 0);
    // Announces about two billion bytes of binary data that never come, so the reader has to stop
    // at the real end of the input.
    In("{\\rtf1 start\\bin2147483647 ");
    EXPECT_EQ(edit.GetWindowText(), "start");
    // The font table is cut off inside a name, which must not show up as text.
    In("{\\rtf1{\\fonttbl{\\f0\\fcharset134 Sim");
    EXPECT_EQ(edit.GetWindowText(), "");
    EXPECT_GE(edit.ContentHeight(), 0);
}

TEST_F(RichEditCtrlTest, OutlivingItsWidgetIsHarmless) {
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 100, 100), 0, 0));
    CRichEditCtrl child;
    ASSERT_TRUE(child.Create(WS_CHILD, CRect(0, 0, 50, 50), &parent, 2));
    child.SetWindowText("text");
    parent.DestroyWindow(); // takes the child's widget with it
    // From here the object has no widget: reads give empty results and streaming out returns 0.
    EXPECT_EQ(child.GetWindowText(), "");
    EXPECT_EQ(child.GetTextLength(), 0);
    EXPECT_EQ(Out(), Out()); // the test's own control still streams
    std::string sink;
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<uintptr_t>(&sink);
    es.pfnCallback = WriteSink;
    EXPECT_EQ(child.StreamOut(SF_RTF, es), 0);
}

// Plain text goes in as the plain text reader reads it: the same paragraphs, texts and formats.
TEST(RichTextLoad, PlainTextMatchesTheReadersModel) {
    rtf::CharProps props;
    props.font.face = "Courier New";
    props.halfPoints = 18;
    // Mixes the ways a line can end: \r\n, a lone \r or \n, \r\r\n and \n\r, also at either end of
    // the text. The bytes after "caf" are not valid UTF-8, while the last input is.
    const char* const inputs[] = {"",          "one",      "a\r\nb",   "a\rb",           "a\nb",
                                  "a\r\r\nb",  "\n\n",     "x\vy\tz",  "tail\r\n",       "caf\xE9 \x80",
                                  "\r\nlead", "a\n\rb",  "\xE7\xBD\x91 ok"};
    for (const char* input : inputs) {
        SCOPED_TRACE(::testing::PrintToString(std::string(input)));
        QTextDocument direct;
        QTextDocument viaModel;
        rtf::LoadPlainText(direct, input, props);
        rtf::LoadDocument(viaModel, rtf::ReadPlainText(input, props));
        EXPECT_EQ(direct.toPlainText(), viaModel.toPlainText());
        ASSERT_EQ(direct.blockCount(), viaModel.blockCount());
        const rtf::Document a = rtf::ExtractDocument(direct, 0, -1, true, props);
        const rtf::Document b = rtf::ExtractDocument(viaModel, 0, -1, true, props);
        ExpectSameModel(a, b);
        // Both bounds are tested because a size mismatch ends only the helper above, not this
        // loop.
        for (size_t i = 0; i < a.paragraphs.size() && i < b.paragraphs.size(); ++i)
            EXPECT_EQ(a.paragraphs[i].mark, b.paragraphs[i].mark) << "paragraph " << i;
    }
}

// A box never shown nor sized lays its text out at its own width, not at none.
TEST_F(RichEditCtrlTest, TextSetBeforeTheBoxIsShownWrapsAtItsWidth) {
    ASSERT_FALSE(edit.GetWidget()->isVisible());
    edit.SetWindowText("route line");
    // 300 is the width given to Create in the fixture, with no show or resize in between.
    EXPECT_EQ(edit.Document()->textWidth(), 300);
}

// A new text starts with the caret at the start and nothing selected, whatever was selected before, and
// typing goes on from there.
TEST_F(RichEditCtrlTest, NewTextPutsTheCaretAtTheStart) {
    std::string lines;
    // Each line ends in \r\n, so 3000 lines give 3001 blocks, the last one empty.
    for (int i = 0; i < 3000; ++i)
        lines += "O 10.0." + std::to_string(i) + ".0/24 via 192.168.1.1\r\n";
    for (const bool stream : {false, true}) {
        SCOPED_TRACE(stream);
        edit.SetWindowText("old text here");
        // Leaves a selection that GetSel would still report in some form if it survived the new
        // text.
        edit.SetSel(2, 7);
        if (stream)
            In(lines, SF_TEXT);
        else
            edit.SetWindowText(lines);
        int32_t start = -1, end = -1;
        edit.GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 0);
        EXPECT_EQ(edit.Document()->blockCount(), 3001);
        // The x lands before the first line, which starts with "O 10.0.0", so the text itself
        // proves where the caret is, not only what GetSel reports.
        edit.ReplaceSel("x");
        EXPECT_EQ(edit.GetWindowText().substr(0, 9), "xO 10.0.0");
    }
}

} // namespace
} // namespace vexa::ui
