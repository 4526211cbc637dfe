/*
 * Checks the small helpers behind the drawing classes: gradients, string splitting, font fitting,
 * rectangle alignment, and the stored records of paths and property sets. Most helpers are plain
 * functions that report success as 1 or 0 and give their results through reference arguments, so
 * the tests look at the return value as well as at what was or was not changed. Records are read
 * through LoadBlock, which sends the text through a temporary file, and damaged or shortened ones
 * show which input fails and which is accepted.
 */
#include "graphics/drawing/draw_functions.h"
#include "graphics/drawing/draw_property.h"
#include "graphics/drawing/font_property_set.h"
#include "graphics/drawing/glue_point.h"
#include "graphics/drawing/graphic_path.h"
#include "graphics/tests/shapes_test_support.h"
#include "platform/ui/gdi/dc.h"

#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Fonts, pictures and cursors need the offscreen application.
using ShapesHelpersTest = vexa::ui::testing::AppTest;

using shapes_test::LoadBlock;
using vexa::ui::CDC;
using vexa::ui::CRect;
using vexa::ui::RGB;

// PatBlt calls of a recording (recorded as left, top, right, bottom): the bands painted.
std::vector<std::string> Bands(CDC& dc) {
    std::vector<std::string> out;
    for (const std::string& l : dc.Recorded())
        if (l.rfind("PatBlt", 0) == 0)
            out.push_back(l);
    return out;
}

TEST_F(ShapesHelpersTest, GradientBands) {
    // The wider rectangles are painted in bands of 2 and the one of 100 in bands of 1. Forward
    // laying begins at the right edge: 256 / 2 = 128 bands, the first covering x 254 to 256.
    struct Case {
        int width;
        size_t bands;
        std::string first; // the first band laid, forward
    } cases[] = {
        {256, 128, "PatBlt(254,0,256,10,15728673)"},
        {300, 150, "PatBlt(298,0,300,10,15728673)"},
        {301, 150, "PatBlt(299,0,301,10,15728673)"}, // one column left at the near edge
        {100, 100, "PatBlt(99,0,100,10,15728673)"},
    };
    for (const Case& c : cases) {
        auto dc = CDC::CreateRecording();
        DrawGradualRect(dc.get(), CRect(0, 0, c.width, 10), RGB(255, 0, 0), RGB(0, 0, 255), 1, 1);
        const auto bands = Bands(*dc);
        // Stops the test here on a wrong count, since front and back below need at least one band.
        ASSERT_EQ(bands.size(), c.bands) << c.width;
        EXPECT_EQ(bands.front(), c.first);
        // A width of 301 holds 150 bands of 2, which cover 300 columns from the right, so the last
        // band starts at x 1.
        const int nearEdge = c.width == 301 ? 1 : 0, step = c.width == 100 ? 1 : 2;
        EXPECT_EQ(bands.back(), "PatBlt(" + std::to_string(nearEdge) + ",0," + std::to_string(nearEdge + step) +
                                    ",10,15728673)");
    }
}

TEST_F(ShapesHelpersTest, GradientColoursRunFromTheFarEdge) {
    for (int forward : {1, 0}) {
        QImage image(256, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc(&image);
        // Forward puts the first colour on the left and the second on the right; 0 swaps them.
        DrawGradualRect(&dc, CRect(0, 0, 256, 4), RGB(255, 0, 0), RGB(0, 0, 255), 1, forward);
        const QColor left = image.pixelColor(0, 1), right = image.pixelColor(255, 1);
        // The limit of 240 leaves room for end bands that do not reach the full colour value.
        if (forward) {
            EXPECT_GT(left.red(), 240) << "forward";
            EXPECT_GT(right.blue(), 240) << "forward";
        } else {
            EXPECT_GT(left.blue(), 240);
            EXPECT_GT(right.red(), 240);
        }
    }
    // Width 2: the first third is empty, the second part covers the whole rectangle.
    auto dc = CDC::CreateRecording();
    // In whole numbers 2 / 3 is 0, hence the empty first part. The two bands of 1 are laid from
    // the left this time.
    DrawCubeColor(dc.get(), CRect(0, 0, 2, 10), RGB(0, 0, 0), RGB(255, 255, 255), 1);
    EXPECT_EQ(Bands(*dc), (std::vector<std::string>{"PatBlt(0,0,1,10,15728673)", "PatBlt(1,0,2,10,15728673)"}));
}

TEST_F(ShapesHelpersTest, SeparateStringCases) {
    // One separator at the start or the end adds no empty piece, but two in a row inside the text
    // do.
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"$$a$$b", {"a", "b"}},
        {"a$$b$$", {"a", "b"}},
        {"a$$$$b", {"a", "", "b"}},
        {"", {}},
        {"plain", {"plain"}},
    };
    for (const Case& c : cases) {
        // The old entry must be gone afterwards, even for an empty text that adds nothing in its
        // place.
        std::vector<std::string> lines{"stale"};
        EXPECT_EQ(SeparateString(c.text, "$$", lines), 1);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(ShapesHelpersTest, MaxFontSizeStartsFromTheResolution) {
    auto dc = CDC::CreateRecording();
    vexa::ui::LOGFONT font;
    font.SetFaceName("Arial");
    ASSERT_EQ(GetMaxFontSize(dc.get(), 100, 20, font, "Hg", 0), 1);
    // Finds the first font selected, which is the size the search starts from. With none recorded
    // the empty string makes the comparison fail.
    const std::string selected = [&] {
        for (const std::string& l : dc->Recorded())
            if (l.rfind("SelectObject(Font(", 0) == 0)
                return l;
        return std::string();
    }();
    EXPECT_EQ(selected, "SelectObject(Font(\"Arial\",27,0,0))");
    EXPECT_LE(font.lfHeight, 27);
    // Text height depends on the fonts installed, so the test measures the starting font itself
    // instead of expecting a fixed number.
    const int measured = [&] {
        vexa::ui::LOGFONT start = font;
        start.lfHeight = 27;
        dc->SelectObject(vexa::ui::CFont(start));
        return dc->GetTextExtent("Hg").cy;
    }();
    // The height is cut once by the excess: a text measuring 31 in a box of 20 would give 27 - 11
    // = 16.
    EXPECT_EQ(font.lfHeight, measured > 20 ? 27 - (measured - 20) : 27);

    vexa::ui::LOGFONT untouched = font;
    // A negative width or an empty text is refused with 0, and the font passed in must come back
    // unchanged.
    EXPECT_EQ(GetMaxFontSize(dc.get(), -1, 20, font, "x", 0), 0);
    EXPECT_EQ(GetMaxFontSize(dc.get(), 10, 20, font, "", 1), 0);
    EXPECT_EQ(font, untouched);
    // With 1 as the last argument the function also replaces the face name, so Arial does not
    // survive the call.
    ASSERT_EQ(GetMaxFontSize(dc.get(), 10, 20, font, "x", 1), 1);
    EXPECT_EQ(font.FaceName(), "\xE5\xAE\x8B\xE4\xBD\x93");
}

TEST_F(ShapesHelpersTest, AlignmentSpacingAndCentring) {
    std::vector<_tagRectAttach> rects(3);
    rects[0].rect = CRect(0, 90, 10, 100);
    rects[1].rect = CRect(0, 0, 10, 10);
    rects[2].rect = CRect(0, 15, 10, 25);
    int low = 0, high = 0;
    // The span from 0 to 100 holds three heights of 10, leaving 70 for two gaps of 35, so the tops
    // become 0, 45 and 90. They rise with the index although the first rectangle began at the
    // bottom.
    ASSERT_EQ(JustRectInterval(rects, 0, low, high), 1);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    EXPECT_EQ(rects[0].rect.top, 0);
    EXPECT_EQ(rects[1].rect.top, 45);
    EXPECT_EQ(rects[2].rect.top, 90);

    std::vector<_tagRectAttach> overlapping(2);
    overlapping[0].rect = CRect(0, 0, 10, 50);
    overlapping[1].rect = CRect(0, 10, 10, 60);
    // Heights of 50 and 50 do not fit in the span from 0 to 60, so the call fails and nothing
    // moves.
    EXPECT_EQ(JustRectInterval(overlapping, 0, low, high), 0);
    EXPECT_EQ(overlapping[1].rect, CRect(0, 10, 10, 60));
    // The direction 2 is not accepted, even for rectangles that could be spaced.
    EXPECT_EQ(JustRectInterval(rects, 2, low, high), 0);

    std::vector<_tagRectAttach> column(2);
    column[0].rect = CRect(0, 100, 10, 150);
    column[1].rect = CRect(0, 200, 10, 300);
    vexa::ui::CSize offset;
    // The column reaches from 100 to 300 with its centre at 200, so centring on 250 moves every
    // rectangle down by 50.
    ASSERT_EQ(JustRectCenter(column, 0, 250, offset), 1);
    EXPECT_EQ(offset, vexa::ui::CSize(0, 50));
    EXPECT_EQ(column[1].rect.top, 250);
}

TEST_F(ShapesHelpersTest, SmallValues) {
    EXPECT_EQ(GetMonitorColor(3), RGB(0, 0, 0));
    EXPECT_EQ(GetMonitorColor(1), RGB(0, 115, 0));
    CGluePoint glue(1, 2, "east");
    // Assigning a plain point replaces the position only; the name stays with the glue point.
    glue = vexa::ui::CPoint(7, 8);
    EXPECT_EQ(glue.name, "east");
    EXPECT_EQ(glue.x, 7);
    auto dc = CDC::CreateRecording();
    // When no bitmap is drawn the returned rectangle is empty but still placed at the requested
    // point.
    EXPECT_EQ(DrawBitmap(99999u, dc.get(), vexa::ui::CPoint(5, 6), 2, false, 0), CRect(5, 6, 5, 6));
}

TEST_F(ShapesHelpersTest, GraphicPathNodes) {
    CGraphicPath path("route");
    GraphicPathNode node;
    node.texts = {"A", "", "C", "D", ""};
    node.value = 42;
    path.InsertPathEntry(node);
    std::ostringstream out;
    path.DoSave(out);
    // Empty texts are written as NULL so that the later ones keep their places among the five.
    EXPECT_EQ(out.str(), "!route\n1\n!A$NULL$C$D$NULL\n42\n");

    CGraphicPath back;
    ASSERT_TRUE(LoadBlock(back, out.str()));
    ASSERT_EQ(back.GetNodes().size(), 1u);
    EXPECT_EQ(back.GetNodes()[0].texts, node.texts);
    EXPECT_EQ(back.GetName(), "route");

    // Reading always gives five texts: blanks round a text are trimmed, absent ones are left empty
    // and those past the fifth are dropped.
    struct Case {
        const char* line;
        std::array<std::string, 5> texts;
    } cases[] = {
        {"!a$NULL$c", {"a", "", "c", "", ""}},
        {"! a $ b", {"a", "b", "", "", ""}},
        {"!a$$c", {"a", "", "c", "", ""}},
        {"!1$2$3$4$5$6$7", {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        CGraphicPath p("p");
        ASSERT_TRUE(LoadBlock(p, std::string("!p\n1\n") + c.line + "\n3\n")) << c.line;
        ASSERT_EQ(p.GetNodes().size(), 1u);
        EXPECT_EQ(p.GetNodes()[0].texts, c.texts) << c.line;
    }
    // A count of zero or less is a valid empty path, and the node lines after it are not read.
    for (const char* count : {"0", "-3"}) {
        CGraphicPath p;
        EXPECT_TRUE(LoadBlock(p, std::string("!p\n") + count + "\n!x\n1\n"));
        EXPECT_TRUE(p.GetNodes().empty());
    }
    CGraphicPath cut;
    // Running out of input before the promised nodes is a failure, whereas an end mark in the same
    // place below is accepted and keeps the nodes read so far.
    EXPECT_FALSE(LoadBlock(cut, "!p\n2\n"));
    CGraphicPath ended;
    EXPECT_TRUE(LoadBlock(ended, "!p\n2\n!a\n1\n[END]\n"));
    EXPECT_EQ(ended.GetNodes().size(), 1u);
    // Copying an object onto itself must not clear the nodes before they are read.
    ended.CopyObject(ended);
    EXPECT_EQ(ended.GetNodes().size(), 1u);
}

TEST_F(ShapesHelpersTest, PropertySetsDefaultsAndRecords) {
    CDrawProperty draw;
    EXPECT_FALSE(draw.IsUseLineArrow());
    EXPECT_TRUE(draw.IsUseBackColor() && draw.IsUseLineStyle());
    EXPECT_EQ(draw.GetBackColor(), RGB(255, 255, 255));
    EXPECT_EQ(draw.GetLineWidth(), 1);

    CFontProperty font;
    // RGB gives at most 0x00FFFFFF, so this default cannot be mistaken for any colour, not even
    // white.
    EXPECT_EQ(font.GetFontColor(), 0xFFFFFFFFu);
    EXPECT_EQ(font.GetFontStyleStrikeOut(), -1);
    font.SetFontFaceName("Courier New", 134, 34);
    // A null name makes the whole call a no-op: the character set 134 and the pitch 34 set just
    // before are still expected below.
    font.SetFontFaceName(nullptr, 1, 2);
    font.SetFontBullet(3);

    // Written and read back, in both formats.
    std::ostringstream text;
    font.DoSave(text);
    CFontProperty fromText;
    ASSERT_TRUE(LoadBlock(fromText, text.str()));
    CMarkup xml;
    xml.AddElem("R");
    xml.IntoElem();
    font.DoSaveXml(xml);
    CMarkup in(xml.GetDoc());
    in.FindElem("R");
    in.IntoElem();
    CFontProperty fromXml;
    ASSERT_TRUE(fromXml.LoadXml(in));
    for (CFontProperty* back : {&fromText, &fromXml}) {
        std::string face;
        unsigned char charset = 0;
        back->GetFontFaceName(face, charset);
        EXPECT_EQ(face, "Courier New");
        EXPECT_EQ(charset, 134);
        EXPECT_EQ(back->GetPitchAndFamily(), 34);
        EXPECT_EQ(back->GetFontBullet(), 3);
        EXPECT_EQ(back->GetFontColor(), 0xFFFFFFFFu);
    }

    // A flag line of 2 fails; three values then "[END]" keeps the rest.
    CDrawProperty bad;
    // The second line is the transparency flag, where the text format takes 2 as an error.
    EXPECT_FALSE(LoadBlock(bad, "1\n2\n3\n0\n1\n1\n1\n[END]\n"));
    CDrawProperty early;
    early.SetLineWidth(9);
    // The lines are back colour 5, flag 1 and line colour 7; the width would be further on, so the
    // 9 set before stays.
    EXPECT_TRUE(LoadBlock(early, "5\n1\n7\n[END]\n"));
    EXPECT_EQ(early.GetLineWidth(), 9);
    EXPECT_TRUE(early.GetBackTansparent());

    CMarkup flags("<R><CrBackColor>1</CrBackColor><BackTansparent>2</BackTansparent><CrLineColor>3</CrLineColor>"
                  "<LineColorNone>1</LineColorNone><LineWidth>4</LineWidth><LineStyle>5</LineStyle>"
                  "<LineArrow>6</LineArrow></R>");
    flags.FindElem("R");
    flags.IntoElem();
    CDrawProperty fromFlags;
    // Unlike the text format, XML accepts a flag of 2 and reads it as false.
    ASSERT_TRUE(fromFlags.LoadXml(flags));
    EXPECT_FALSE(fromFlags.GetBackTansparent());
    EXPECT_TRUE(fromFlags.GetLineColorNone());
    EXPECT_EQ(fromFlags.GetLineArrow(), 6);
}

} // namespace
