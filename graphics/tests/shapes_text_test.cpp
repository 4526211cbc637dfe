/*
 * Checks how CDrawText stores, reloads, measures and draws its text. The storage tests load what
 * one object wrote into another and compare fields, or append hand-written lines to a root block
 * that a real object wrote. The drawing tests use a recording device, whose logged calls can be
 * counted, or an image, where the float OnDraw returns whether it measured the text and may grow
 * the box passed to it.
 */
#include "graphics/drawing/draw_text.h"
#include "graphics/tests/shapes_test_support.h"
#include "platform/ui/gdi/dc.h"

#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace {

// Fonts, pictures and cursors need the offscreen application.
using ShapesTextTest = vexa::ui::testing::AppTest;

using shapes_test::BlockOf;
using shapes_test::LoadBlock;
using shapes_test::LoadXmlDoc;
using shapes_test::XmlOf;
using vexa::ui::CDC;
using vexa::ui::CRect;

// The lines after the root block's "[END]".
std::string OwnBlock(const std::string& block) {
    // The marker is 6 characters long, so the result starts right after it. The block has to
    // contain the marker: without it find gives npos, and adding 6 wraps round to position 5.
    return block.substr(block.find("[END]\n") + 6);
}

TEST_F(ShapesTextTest, WritesTheStoredTextAndFontLines) {
    CDrawText text(CRect(0, 0, 100, 20), 0, "A!b");
    EXPECT_EQ(text.GetType(), 10);
    // The leading '!' marks the text line and the one inside the text is written as \c, so A!b
    // becomes !A\cb.
    EXPECT_EQ(OwnBlock(BlockOf(text)), "25600\n!A\\cb\n-12 0 0 0 400 0 0 0 0 3 2 1 34 Arial\n[END]\n");
}

TEST_F(ShapesTextTest, AwkwardTextAndFaceRoundTripInBothFormats) {
    CDrawText text(CRect(5, 6, 70, 80), 0.5f, "a[b]c!d\te\r\nf\\g");
    vexa::ui::LOGFONT font = *text.GetTextFont();
    font.SetFaceName("Times New Roman");
    font.lfWeight = 700;
    text.SetTextFont(&font);
    text.SetTextColor(0x00123456);

    const std::string block = BlockOf(text);
    const std::string stored = OwnBlock(block);
    // Cuts out the second line: it starts one past the first newline, and its length is the second
    // newline's position minus the first's, minus 1.
    const std::string storedText = stored.substr(stored.find('\n') + 1, stored.find('\n', stored.find('\n') + 1) -
                                                                            stored.find('\n') - 1);
    EXPECT_EQ(storedText.find_first_of("[]!\t\r\n", 1), std::string::npos) << storedText;

    CDrawText fromText;
    ASSERT_TRUE(LoadBlock(fromText, block));
    CDrawText fromXml;
    ASSERT_TRUE(LoadXmlDoc(fromXml, XmlOf(text)));
    for (CDrawText* back : {&fromText, &fromXml}) {
        EXPECT_EQ(back->GetText(), text.GetText());
        EXPECT_EQ(back->GetTextColor(), 0x00123456u);
        EXPECT_EQ(back->GetTextFont()->FaceName(), "Times New Roman");
        EXPECT_EQ(back->GetTextFont()->lfWeight, 700);
    }
}

TEST_F(ShapesTextTest, ReadingRules) {
    CDrawText text(CRect(0, 0, 10, 10), 0, "x");
    const std::string block = BlockOf(text);
    // A genuine root block serves as the prefix, so each case below spells out only the lines that
    // follow it.
    const std::string root = block.substr(0, block.find("[END]\n") + 6);

    // A text line without its '!' fails; a block ending after the text keeps the font.
    CDrawText noMark;
    EXPECT_FALSE(LoadBlock(noMark, root + "255\nplain\n[END]\n"));
    CDrawText shortBlock;
    vexa::ui::LOGFONT font = *shortBlock.GetTextFont();
    font.lfHeight = -30;
    shortBlock.SetTextFont(&font);
    EXPECT_TRUE(LoadBlock(shortBlock, root + "255\n!hello\n[END]\n"));
    EXPECT_EQ(shortBlock.GetText(), "hello");
    EXPECT_EQ(shortBlock.GetTextFont()->lfHeight, -30);

    // A face name longer than the field holds is cut, not refused.
    CDrawText longFace;
    EXPECT_TRUE(LoadBlock(longFace, root + "255\n!x\n-12 0 0 0 400 0 0 0 0 3 2 1 34 " + std::string(40, 'F') +
                                        "\n[END]\n"));
    // The face field holds 32 characters with the closing null, so 31 of the 40 remain.
    EXPECT_EQ(longFace.GetTextFont()->FaceName(), std::string(31, 'F'));

    CDrawText badFont;
    EXPECT_FALSE(LoadBlock(badFont, root + "255\n!x\n-12 0 zero 0 400 0 0 0 0 3 2 1 34 Arial\n[END]\n"));
}

TEST_F(ShapesTextTest, RealRectangleGrowsOnlyWhenTurned) {
    CDrawText text(CRect(0, 0, 100, 20), 0.01f, "t");
    EXPECT_EQ(text.GetRealRect(1.0), CRect(0, 0, 100, 20));
    text.SetRadian(0.5f);
    const CRect real = text.GetRealRect(1.0);
    EXPECT_LT(real.top, 0);
    EXPECT_GT(real.bottom, 20);
    // A 100 by 20 box turned by 0.5 radians is 100 * sin 0.5 + 20 * cos 0.5 = 47.9 + 17.6 = 65.5
    // high, hence the bound of 60.
    EXPECT_GT(real.Height(), 60);
}

TEST_F(ShapesTextTest, LinesSplitAtDoubleDollarsFillTheRectangle) {
    struct Case {
        const char* text;
        // An empty piece before the first or after the last $$ is not a line, but one in the
        // middle is: a$$$$b gives a, an empty line and b.
        int lines;
    } cases[] = {{"one$$two$$three", 3}, {"$$word", 1}, {"word$$", 1}, {"a$$$$b", 3}};
    for (const Case& c : cases) {
        CDrawText text(CRect(0, 0, 90, 60), 0, c.text);
        auto dc = CDC::CreateRecording();
        text.OnDraw(dc.get(), CRect(0, 0, 90, 60), 0.0f, 1);
        std::vector<std::string> outs;
        for (const std::string& l : dc->Recorded())
            if (l.rfind("TextOut", 0) == 0)
                outs.push_back(l);
        ASSERT_EQ(int(outs.size()), c.lines) << c.text;
        if (c.lines == 3) {
            // Three lines share the height of 60, so the second starts at 60 / 3 = 20.
            EXPECT_EQ(outs[1].rfind("TextOut(0,20,", 0), 0u) << outs[1];
        }
    }
}

TEST_F(ShapesTextTest, FloatDrawingMeasuresOnceAfterAChange) {
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    CDrawText text(CRect(0, 0, 100, 10), 0,
                   "a long text that wraps over several lines when it is laid out in a narrow box");
    vexa::ui::RectF tall(0, 0, 300, 200);
    CDrawText word(CRect(0, 0, 300, 200), 0, "word");
    word.SetText("word");
    EXPECT_EQ(word.OnDraw(&dc, tall, 1.0, 0.0f, 1), 0);
    EXPECT_EQ(tall.Height, 200.0f);

    vexa::ui::RectF box(0, 0, 100, 10);
    text.SetText(text.GetText());
    EXPECT_EQ(text.OnDraw(&dc, box, 1.0, 0.0f, 1), 1);
    EXPECT_GT(box.Height, 10.0f);
    const float grown = box.Height;
    EXPECT_EQ(text.OnDraw(&dc, box, 1.0, 0.0f, 1), 0);
    EXPECT_EQ(box.Height, grown);

    // A new colour asks for no measurement; the same text set again does.
    vexa::ui::RectF again(0, 0, 100, 10);
    text.SetTextColor(0x0000FF);
    // This box is 10 high again, yet nothing is measured: a low box alone does not trigger it.
    EXPECT_EQ(text.OnDraw(&dc, again, 1.0, 0.0f, 1), 0);
    text.SetText(text.GetText());
    EXPECT_EQ(text.OnDraw(&dc, again, 1.0, 0.0f, 1), 1);
}

} // namespace
