/*
 * Checks the conversions between plain text, RTF, laid-out size, metafile and font properties, and
 * the stream objects that carry RTF between a rich edit control and a string, a byte vector or a
 * file. Results are mostly judged by reading the RTF back through the helper or the RTF reader,
 * not by comparing raw markup. The second constructor argument of a stream object sets its
 * direction: 1 loads into the control, 0 saves from it.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/richtext/autosize_rich_edit_ctrl.h"
#include "guitoolkit/richtext/font_property.h"
#include "guitoolkit/richtext/rich_edit_rtf_serialize.h"
#include "guitoolkit/richtext/rtf_helper.h"
#include "platform/ui/gdi/image.h"
#include "platform/ui/richtext/rtf_reader.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <string>
#include <thread>

namespace {

using namespace vexa::ui;

class RtfHelperTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
    }
};

// A parent that counts the resize notices of its child.
class ResizeCounter : public CWnd {
public:
    int notices = 0;
    LRESULT WindowProc(Message& msg) override {
        // The notification code sits in the high word of wParam. The message still goes on to
        // CWnd, so counting does not change how the parent handles it.
        if (msg.message == WM_COMMAND && HIWORD(msg.wParam) == EN_REQUESTRESIZE)
            ++notices;
        return CWnd::WindowProc(msg);
    }
};

TEST_F(RtfHelperTest, DefaultTextIsKeptExactly) {
    // An added or dropped character, even a space, changes this length and fails the test.
    EXPECT_EQ(std::string(CRTFHelper::kDefaultRTF).size(), 155u);
}

TEST_F(RtfHelperTest, GetRtfGivesArialTenPointText) {
    CRTFHelper helper;
    std::string text = "abc";
    std::string rtf = helper.GetRTF(text);
    const rtf::Document doc = rtf::ReadRtf(rtf);
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
    const rtf::Run& run = doc.paragraphs[0].runs[0];
    EXPECT_EQ(run.text, "abc");
    EXPECT_EQ(run.props.font.face, "Arial");
    // RTF stores font sizes in half points, so 10 points read back as 20.
    EXPECT_EQ(run.props.halfPoints, 20);
    EXPECT_EQ(helper.GetText(rtf), "abc");

    // The line break must come back as CR LF between the two words, with no further break added at
    // the end.
    std::string two = "one\r\ntwo";
    std::string twoRtf = helper.GetRTF(two);
    EXPECT_EQ(helper.GetText(twoRtf), "one\r\ntwo");
}

TEST_F(RtfHelperTest, TextConversionsWorkOffTheGuiThread) {
    std::string text, rtf;
    std::thread worker([&] {
        CRTFHelper helper;
        std::string plain = "note";
        rtf = helper.GetRTF(plain);
        text = helper.GetText(rtf);
        // The measuring conversions need the GUI thread and give their empty result elsewhere.
        EXPECT_EQ(helper.GetRTFPaintSize(rtf, CSize(100, 10)), CSize(0, 0));
    });
    // The worker writes both strings without a lock, so they may be read only after the join.
    worker.join();
    EXPECT_EQ(text, "note");
}

TEST_F(RtfHelperTest, PaintSizeIsBoxWidthAndLaidOutHeight) {
    CRTFHelper helper;
    std::string one = "word";
    std::string oneRtf = helper.GetRTF(one);
    std::string many = "word word word word word word word word word word word word word word";
    std::string manyRtf = helper.GetRTF(many);
    const CSize small = helper.GetRTFPaintSize(oneRtf, CSize(200, 50));
    const CSize tall = helper.GetRTFPaintSize(manyRtf, CSize(200, 50));
    const CSize wide = helper.GetRTFPaintSize(manyRtf, CSize(2000, 50));
    // The width is that of the box given, not of the text: a single short word still reports 200.
    EXPECT_EQ(small.cx, 200);
    EXPECT_EQ(tall.cx, 200);
    EXPECT_GT(small.cy, 10);
    // More than twice the height of one line means that the text took at least three lines.
    EXPECT_GT(tall.cy, 2 * small.cy); // wrapped at 200 pixels
    EXPECT_EQ(wide.cy, small.cy);     // one line at 2000
}

TEST_F(RtfHelperTest, MetafileMatchesDirectRendering) {
    CRTFHelper helper;
    std::string text = "Metafile text\r\nsecond line";
    std::string rtf = helper.GetRTF(text);
    CSize boxOut, content;
    // The two output sizes differ in meaning: boxOut repeats the box asked for, while content is
    // the laid-out size, from which the metafile takes its own width and height.
    std::unique_ptr<Metafile> meta = helper.GetMetaFileA(rtf, CSize(150, 40), boxOut, content, 1);
    ASSERT_TRUE(meta);
    EXPECT_EQ(boxOut, CSize(150, 40));
    EXPECT_EQ(content, helper.GetRTFPaintSize(rtf, CSize(150, 40)));
    EXPECT_EQ(meta->GetWidth(), static_cast<uint32_t>(content.cx));
    EXPECT_EQ(meta->GetHeight(), static_cast<uint32_t>(content.cy));

    // Both images share size, format and white background, so the comparison below is pixel for
    // pixel. Each painter lives in its own block because it must finish before its image is read.
    QImage fromMeta(content.cx, content.cy, QImage::Format_ARGB32_Premultiplied);
    fromMeta.fill(Qt::white);
    {
        QPainter p(&fromMeta);
        meta->Draw(p, QRectF(0, 0, content.cx, content.cy), false);
    }
    QImage direct(content.cx, content.cy, QImage::Format_ARGB32_Premultiplied);
    direct.fill(Qt::white);
    {
        QPainter p(&direct);
        helper.BuildRichEdit(rtf)->Render(p);
    }
    EXPECT_EQ(fromMeta, direct);
    EXPECT_NE(direct.pixel(2, content.cy / 4), 0u);
    // Two blank images would also compare equal, so at least one pixel has to differ from the
    // white background.
    bool inked = false;
    for (int y = 0; y < direct.height() && !inked; ++y)
        for (int x = 0; x < direct.width() && !inked; ++x)
            inked = direct.pixel(x, y) != QColor(Qt::white).rgba();
    EXPECT_TRUE(inked);
}

TEST_F(RtfHelperTest, LoadRaisesExactlyOneResizeRequest) {
    // The parent is declared before the edit, so it is destroyed after it and can take notices for
    // the child's whole life.
    ResizeCounter parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 300, 300), 0, 0));
    CAutosizeRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 200, 20), &parent, 7));
    edit.SetInitRect(CRect(0, 0, 200, 20));
    std::string text = "one\r\ntwo\r\nthree\r\nfour";
    std::string rtf = CRTFHelper().GetRTF(text);
    CRichEditRTFSerializeBuffer(&edit, 1).DoStream(rtf);
    EXPECT_EQ(parent.notices, 1);

    // With recalculation off, the same load sends no further notice and the count stays at 1.
    edit.EnableReCalSize(false);
    CRichEditRTFSerializeBuffer(&edit, 1).DoStream(rtf);
    EXPECT_EQ(parent.notices, 1);
}

TEST_F(RtfHelperTest, SavingReplacesStringAndAppendsToVector) {
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 200, 50), nullptr, 1));
    edit.SetWindowText("hello");
    std::string text = "old";
    EXPECT_GT(CRichEditRTFSerializeBuffer(&edit, 0).DoStream(text), 0);
    EXPECT_EQ(CRTFHelper().GetText(text), "hello");

    std::vector<unsigned char> bytes{'x'};
    CRichEditRTFSerializeBuffer(&edit, 0).DoStream(bytes);
    EXPECT_EQ(bytes.front(), 'x');
    // The five bytes after the old 'x' are the opening of the RTF, which shows that saving to a
    // vector appends where saving to a string replaces.
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 6), "{\\rtf");

    // A control that is gone streams nothing, and the stored text stays as it was.
    edit.DestroyWindow();
    std::string kept = "{\\rtf1 kept}";
    EXPECT_EQ(CRichEditRTFSerializeBuffer(&edit, 0).DoStream(kept), 0);
    EXPECT_EQ(kept, "{\\rtf1 kept}");
}

TEST_F(RtfHelperTest, FileStreamsRoundTripAndMissingFileKeepsContent) {
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 200, 50), nullptr, 1));
    edit.SetWindowText("file text");
    const std::string path = vexa::test::TempPath("note.rtf");
    EXPECT_GT(CRichEditRTFSerializeFile(&edit, 0).DoStream(path.c_str()), 0);
    // Different text is put in first, so that finding "file text" again proves the load and not a
    // leftover.
    edit.SetWindowText("other");
    EXPECT_GT(CRichEditRTFSerializeFile(&edit, 1).DoStream(path.c_str()), 0);
    EXPECT_EQ(edit.GetWindowText(), "file text");
    EXPECT_EQ(CRichEditRTFSerializeFile(&edit, 1).DoStream((path + ".missing").c_str()), 0);
    EXPECT_EQ(CRichEditRTFSerializeFile(&edit, 1).DoStream(nullptr), 0);
    EXPECT_EQ(edit.GetWindowText(), "file text");
}

// A property record that answers fixed values and records what it was given.
class RecordingProperty : public IFontProperty {
public:
    std::string face;
    // -5 means that nothing was set. It must differ from -1, which the helper uses both to report
    // a mixed range and to accept "leave unchanged".
    int charset = -5, size = -5, bold = -5, italic = -5, underline = -5, alignHorz = -5, alignVert = -5,
        bullet = -5, strike = -5;
    int color = -5;
    bool IsUseFont() override { return true; }
    bool IsUseFontFaceName() override { return true; }
    bool IsUseFontSize() override { return true; }
    bool IsUseFontStyle() override { return true; }
    bool IsUseFontColor() override { return true; }
    bool IsUseFontAlignHorz() override { return true; }
    bool IsUseFontAlignVert() override { return true; }
    bool IsUseFontBullet() override { return true; }
    void SetFontFaceName(const char* n, unsigned char c, unsigned char) override { face = n, charset = c; }
    void GetFontFaceName(std::string& n, unsigned char& c) override {
        // Until a charset has been set, the caller's name and charset are left as they were.
        if (charset != -5)
            n = face, c = static_cast<unsigned char>(charset);
    }
    void SetFontSize(int v) override { size = v; }
    int GetFontSize() override { return size; }
    void SetFontStyleBold(int v) override { bold = v; }
    int GetFontStyleBold() override { return bold; }
    void SetFontStyleItalic(int v) override { italic = v; }
    int GetFontStyleItalic() override { return italic; }
    void SetFontStyleUnderline(int v) override { underline = v; }
    int GetFontStyleUnderline() override { return underline; }
    void SetFontColor(int v) override { color = v; }
    uint32_t GetFontColor() override { return static_cast<uint32_t>(color); }
    void SetFontAlignHorz(int v) override { alignHorz = v; }
    int GetFontAlignHorz() override { return alignHorz; }
    void SetFontAlignVert(int v) override { alignVert = v; }
    int GetFontAlignVert() override { return alignVert; }
    void SetFontBullet(int v) override { bullet = v; }
    int GetFontBullet() override { return bullet; }
    void SetFontStyleStrikeOut(int v) override { strike = v; }
    int GetFontStyleStrikeOut() override { return strike; }
};

TEST_F(RtfHelperTest, FontPropertiesOfStoredRtf) {
    CRTFHelper helper;
    // Colour 1 is the red entry, since the empty entry before the first semicolon is number 0.
    // After \b0 the first space ends the control word and the second is text, so the content reads
    // "bold plain".
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                      "\\pard\\qc\\f0\\fs21\\b\\cf1 bold\\b0  plain\\par}";
    RecordingProperty target;
    EXPECT_EQ(helper.GetRTFFontProp(rtf, 0, 4, &target), 1);
    EXPECT_EQ(target.face, "Arial");
    // 21 half points are 10.5 points, reported as the whole number 10.
    EXPECT_EQ(target.size, 10);
    EXPECT_EQ(target.bold, 1);
    // Red occupies the lowest byte of the colour value, so pure red is 255.
    EXPECT_EQ(target.color, 255);
    EXPECT_EQ(target.alignHorz, 1);
    EXPECT_EQ(target.alignVert, 1);
    EXPECT_EQ(target.bullet, 0);
    EXPECT_EQ(target.strike, -5); // not transferred
    RecordingProperty mixed;
    // Positions 0 to 9 run past "bold" into the plain run, so the bold state is mixed and comes
    // back as -1.
    helper.GetRTFFontProp(rtf, 0, 9, &mixed);
    EXPECT_EQ(mixed.bold, -1);
    EXPECT_EQ(helper.GetRTFFontProp(rtf, 0, 4, nullptr), 0);

    EXPECT_EQ(helper.GetRTFAfterFontFormat(rtf, 0, 4, nullptr), rtf);
    RecordingProperty source;
    source.face = "Arial";
    // A charset other than -5 makes the record hand out its face name; the -1 values below ask for
    // no change.
    source.charset = 0;
    source.size = source.bold = source.italic = source.underline = source.color = source.alignHorz =
        source.alignVert = source.bullet = -1;
    // The first pass may rewrite the markup in the writer's own form, so the check for stability
    // compares a second pass with the first, not with the input.
    std::string same = helper.GetRTFAfterFontFormat(rtf, 0, 4, &source);
    std::string resaved = same;
    EXPECT_EQ(helper.GetRTFAfterFontFormat(resaved, 0, 4, &source), same);
    EXPECT_EQ(helper.GetText(same), "bold plain");

    source.bullet = 0;
    source.italic = 1;
    // On the way in, a bullet value of 0 makes the paragraph a bulleted one, with the offset
    // checked below.
    const rtf::Document changed = rtf::ReadRtf(helper.GetRTFAfterFontFormat(rtf, 0, 4, &source));
    EXPECT_EQ(changed.paragraphs.at(0).props.numbering, rtf::kBullet);
    EXPECT_EQ(changed.paragraphs.at(0).props.offset, 720);
    EXPECT_TRUE(changed.paragraphs.at(0).runs.at(0).props.italic);
    // The last run lies outside positions 0 to 4 and must keep its upright style.
    EXPECT_FALSE(changed.paragraphs.at(0).runs.back().props.italic);
}

} // namespace
