/*
 * Drives a CSerialEdit control through saving, opening and appending files, and through character
 * and paragraph formatting. Results are read from the window text, the format of a selection, the
 * files in the test's temporary folder or the document model. The file commands answer 1 on
 * success and 0 on failure. Selection positions count a line break as one character although the
 * window text shows it as CR LF, so offsets must not be taken from the string.
 */
#include "guitoolkit/richtext/serial_edit.h"
#include "platform/ui/richtext/rtf_reader.h"
#include "platform/ui/richtext/rtf_writer.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include <sys/resource.h>

#include <csignal>
#include <string>

namespace {

using namespace vexa::ui;

class SerialEditTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 400, 200), nullptr, 1));
    }
    PARAFORMAT2 Para() { return edit.GetSelParaFormat(); }
    void Type(const std::string& text) { edit.ReplaceSel(text, true); }

    CSerialEdit edit;
};

TEST_F(SerialEditTest, SaveThenOpenGivesTheSameRtf) {
    const std::string path = vexa::test::TempPath("note.rtf");
    Type("first line\r\nsecond");
    edit.SetSel(0, 5);
    edit.OnCharEffect(CFM_BOLD, CFE_BOLD);
    // OnSave takes no path, so the file path has to be set before it.
    edit.SetFilePath(path.c_str());
    ASSERT_EQ(edit.OnSave(), 1);
    EXPECT_FALSE(edit.GetModify());
    const std::string saved = vexa::test::ReadFile(path);
    EXPECT_EQ(saved.rfind("{\\rtf1", 0), 0u); // nothing but the control's RTF

    CSerialEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD, CRect(0, 0, 400, 200), nullptr, 2));
    other.SetWindowText("to be replaced");
    ASSERT_EQ(other.OnOpen(path.c_str(), 1), 1);
    EXPECT_FALSE(other.GetModify());
    EXPECT_EQ(other.GetWindowText(), "first line\r\nsecond");
    other.SetFilePath(vexa::test::TempPath("again.rtf").c_str());
    ASSERT_EQ(other.OnSave(), 1);
    // Equal bytes after opening and saving in a second control show that the bold range and the
    // line break survived as well as the text.
    EXPECT_EQ(vexa::test::ReadFile(vexa::test::TempPath("again.rtf")), saved);
}

TEST_F(SerialEditTest, AppendOfTwoFilesKeepsBothInOrder) {
    const std::string a = vexa::test::TempPath("a.rtf");
    const std::string b = vexa::test::TempPath("b.rtf");
    // Both files use font 0 and colour 1, but for different things. If the second file's numbers
    // were looked up in the first one's tables, "Beta" would turn out red and in Arial.
    vexa::test::WriteFile(a, "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\cf1 Alpha\\par}");
    vexa::test::WriteFile(b, "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl ;\\red0\\green0\\blue255;}"
                             "\\f0\\cf1 Beta\\par}");
    ASSERT_EQ(edit.OnAppendOpen(a.c_str()), 1);
    edit.SetSel(-1, -1);
    // The caret is moved to the end of the text so that the second file follows the first.
    edit.SetSel(edit.GetTextLength(), edit.GetTextLength());
    ASSERT_EQ(edit.OnAppendOpen(b.c_str()), 1);
    EXPECT_EQ(edit.GetWindowText(), "Alpha\r\nBeta\r\n");
    // Each keeps its own font and colour: the tables merged.
    CHARFORMAT2A cf;
    edit.SetSel(0, 5);
    edit.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.crTextColor, RGB(255, 0, 0));
    EXPECT_EQ(cf.FaceName(), "Arial");
    // "Alpha" takes 0 to 5 and its break one position, so "Beta" starts at 6.
    edit.SetSel(6, 10);
    edit.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.crTextColor, RGB(0, 0, 255));
    EXPECT_EQ(cf.FaceName(), "Times New Roman");

    // Unlike OnOpen, a failed append leaves the present content alone.
    EXPECT_EQ(edit.OnAppendOpen(vexa::test::TempPath("missing.rtf").c_str()), 0);
    EXPECT_EQ(edit.GetWindowText(), "Alpha\r\nBeta\r\n");
}

TEST_F(SerialEditTest, OpenOfMissingFileWarnsAndEmpties) {
    Type("old");
    // The answer is queued before the call that raises the message box.
    services->messageBox.answers.push_back(IDOK);
    EXPECT_EQ(edit.OnOpen(vexa::test::TempPath("none.rtf").c_str(), 1), 0);
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "The file was damaged.");
    EXPECT_EQ(services->messageBox.asked[0].Icon(), MB_ICONWARNING);
    EXPECT_EQ(edit.GetWindowText(), "");

    const std::string empty = vexa::test::TempPath("empty.rtf");
    vexa::test::WriteFile(empty, "");
    Type("x");
    // An empty file is no error: the open succeeds and clears the text.
    EXPECT_EQ(edit.OnOpen(empty.c_str(), 0), 1);
    EXPECT_EQ(edit.GetWindowText(), "");
}

TEST_F(SerialEditTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    const std::string path = vexa::test::TempPath("keep.rtf");
    vexa::test::WriteFile(path, "{\\rtf1 previous note\\par}");
    edit.SetFilePath(path.c_str());
    Type(std::string(5000, 'x'));
    ASSERT_TRUE(edit.GetModify());

    // Writes past 64 bytes fail, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again afterwards. With SIGXFSZ ignored,
    // a write over the limit returns an error instead of ending the process.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = edit.OnSave();
    // The limit holds for the whole process, so it is restored before any check runs.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(edit.GetModify());
    EXPECT_EQ(vexa::test::ReadFile(path), "{\\rtf1 previous note\\par}");
    EXPECT_EQ(vexa::test::FolderNames(vexa::test::TempPath()).size(), 1u); // no temporary file left

    edit.SetFilePath(vexa::test::TempPath("no/such/folder/x.rtf").c_str());
    EXPECT_EQ(edit.OnSave(), 0);
}

TEST_F(SerialEditTest, CharFormatNeedsASelectionAndTakesTheLineBreak) {
    Type("one\r\ntwo\r\nthree");
    CHARFORMAT2A bold;
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    edit.SetSel(2, 2);
    // A bare caret selects nothing, so this call must not change the text.
    edit.SetCharFormat(bold);
    CHARFORMAT2A cf;
    edit.SetSel(0, 14);
    edit.GetSelectionCharFormat(cf);
    // A set mask bit means that bold is uniform over the selection; the clear effect bit means
    // that it is off throughout.
    EXPECT_TRUE((cf.dwMask & CFM_BOLD) && !(cf.dwEffects & CFE_BOLD));

    // "two" ends its line: the break after it is taken too.
    edit.SetSel(4, 7);
    edit.SetCharFormat(bold);
    int32_t start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 4);
    // "two" covers 4 to 7, and taking its break moves the end to 8.
    EXPECT_EQ(end, 8);
    const rtf::Document doc = edit.WholeDocument();
    EXPECT_TRUE(doc.paragraphs.at(1).mark.bold);
    EXPECT_FALSE(doc.paragraphs.at(0).mark.bold);
}

TEST_F(SerialEditTest, BulletAndNumberingToggle) {
    Type("item");
    edit.SetSel(0, 0);
    EXPECT_EQ(edit.SetParagraphBullet(), 1);
    EXPECT_EQ(Para().wNumbering, PFN_BULLET);
    EXPECT_EQ(Para().dxOffset, 100);
    // A second call switches the bullet off and also resets the offset.
    edit.SetParagraphBullet();
    EXPECT_EQ(Para().wNumbering, 0);
    EXPECT_EQ(Para().dxOffset, 0);

    edit.SetParagraphNumbering();
    EXPECT_EQ(Para().wNumbering, PFN_ARABIC);
    EXPECT_EQ(Para().wNumberingStart, 1);
    EXPECT_EQ(Para().dxOffset, 100);
    // The numbering survives the stored form.
    const rtf::Document doc = rtf::ReadRtf(rtf::WriteRtf(edit.WholeDocument()));
    EXPECT_EQ(doc.paragraphs.at(0).props.numbering, rtf::kArabic);
    EXPECT_EQ(doc.paragraphs.at(0).props.numberingStart, 1);
    edit.SetParagraphNumbering();
    EXPECT_EQ(Para().wNumbering, 0);
    EXPECT_EQ(Para().dxOffset, 0);
}

TEST_F(SerialEditTest, BackspaceInAnEmptyListItemRemovesIt) {
    Type("first\r\n");
    // Selecting to -1 takes in both lines, so the empty one becomes a list item too.
    edit.SetSel(0, -1);
    edit.SetParagraphBullet();
    edit.SetSel(6, 6); // the empty bulleted line after "first"
    ASSERT_EQ(edit.GetLineCount(), 2);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    // The key goes straight to the inner editor and is handled before sendEvent returns.
    QCoreApplication::sendEvent(edit.Editor(), &press);
    EXPECT_EQ(edit.GetWindowText(), "first");
    EXPECT_EQ(edit.GetLineCount(), 1);
}

} // namespace
