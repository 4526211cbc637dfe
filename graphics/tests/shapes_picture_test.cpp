/*
 * Checks the two objects that draw pictures: CDrawImage, which stretches a file's picture into a
 * rectangle, and CDrawRichText, which renders its text into a metafile and keeps that for later
 * draws. Most results are read as pixels from a white QImage, so any colour found must come from
 * the object. The tests also follow who owns a picture, by letting copies go out of scope and then
 * drawing the source again. The last ones cover vertical alignment and storing the text in both
 * formats.
 */
#include "graphics/drawing/draw_image.h"
#include "graphics/drawing/draw_rich_text.h"
#include "graphics/tests/shapes_test_support.h"
#include "platform/ui/gdi/dc.h"
#include "testing/test_env.h"

#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

namespace {

// Fonts, pictures and cursors need the offscreen application.
using ShapesPictureTest = vexa::ui::testing::AppTest;

using shapes_test::BlockOf;
using shapes_test::LoadBlock;
using shapes_test::LoadXmlDoc;
using shapes_test::XmlOf;
using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

// The picture has one colour in each quarter: red and green above, blue and black below, so a
// flipped or shifted drawing shows up.
const std::string kQuad = std::string(VEXA_TEST_DATA_DIR) + "/shapes/quad.png";

QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST_F(ShapesPictureTest, WithoutAPictureTheBoxIsGrey) {
    CDrawImage image(CRect(0, 0, 40, 30), "/nonexistent/picture.png");
    EXPECT_FALSE(image.HasPicture());
    // The name is taken over only when the file loads, so a failed load leaves it empty here and
    // leaves the earlier name further down.
    EXPECT_EQ(image.GetFileName(), "");
    QImage pixels = White(50, 40);
    CDC dc(&pixels);
    // The rectangle passed in decides the place, not the one from the constructor, so (2,2) stays
    // white.
    image.OnDraw(&dc, CRect(5, 5, 45, 35), 0.0f, 1);
    EXPECT_EQ(pixels.pixelColor(20, 20), QColor(128, 128, 128));
    EXPECT_EQ(pixels.pixelColor(2, 2), QColor(Qt::white));

    // Small one way only still draws; small both ways does not.
    QImage thin = White(10, 110);
    CDC thinDc(&thin);
    image.OnDraw(&thinDc, CRect(0, 0, 3, 100), 0.0f, 1);
    EXPECT_EQ(thin.pixelColor(1, 50), QColor(128, 128, 128));
    QImage dot = White(10, 10);
    CDC dotDc(&dot);
    image.OnDraw(&dotDc, CRect(0, 0, 3, 3), 0.0f, 1);
    EXPECT_EQ(dot.pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(ShapesPictureTest, APictureIsStretchedIntoTheRectangle) {
    CDrawImage image(CRect(0, 0, 40, 40), kQuad);
    ASSERT_TRUE(image.HasPicture());
    EXPECT_EQ(image.GetFileName(), kQuad);
    QImage pixels = White(40, 40);
    CDC dc(&pixels);
    // The angle of 0.7 has no effect: the quarters come out upright.
    image.OnDraw(&dc, CRect(0, 0, 40, 40), 0.7f, 1);
    EXPECT_EQ(pixels.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(pixels.pixelColor(35, 5), QColor(0, 255, 0));
    EXPECT_EQ(pixels.pixelColor(5, 35), QColor(0, 0, 255));
    EXPECT_EQ(pixels.pixelColor(35, 35), QColor(0, 0, 0));

    // A missing file afterwards drops the picture but keeps the name.
    image.SetFileName("/nonexistent/other.png");
    EXPECT_FALSE(image.HasPicture());
    EXPECT_EQ(image.GetFileName(), kQuad);
}

TEST_F(ShapesPictureTest, CopiesAndHitTests) {
    CDrawImage source(CRect(0, 0, 40, 40), kQuad);
    {
        // This copy ends with the block. The drawing from source further down shows that the
        // picture did not go with it.
        CDrawImage shared(source);
        EXPECT_TRUE(shared.HasPicture());
    }
    CDrawImage copy;
    copy.CopyObject(&source, true);
    EXPECT_TRUE(copy.HasPicture());
    QImage pixels = White(40, 40);
    CDC dc(&pixels);
    source.OnDraw(&dc, CRect(0, 0, 40, 40), 0.0f, 1);
    EXPECT_EQ(pixels.pixelColor(5, 5), QColor(255, 0, 0));

    // The left edge at x 0 belongs to the picture and the right edge at x 40 does not, as with
    // CRect.
    EXPECT_TRUE(source.IsPointIn(CRect(0, 0, 40, 40), 1.0f, CPoint(0, 10)));
    EXPECT_FALSE(source.IsPointIn(CRect(0, 0, 40, 40), 1.0f, CPoint(40, 10)));

    auto rec = CDC::CreateRecording();
    source.OnDraw(rec.get(), CRect(0, 0, 40, 40), 0.0f, 2);
    // Mode 2 draws a plain rectangle as an outline. Using at makes a shorter recording fail the
    // test instead of reading past its end.
    EXPECT_EQ(rec->Recorded().at(2), "Rectangle(0,0,40,40)");
}

TEST_F(ShapesPictureTest, RichTextRendersOncePerSize) {
    CDrawRichText rich;
    rich.SetText("Note text");
    EXPECT_EQ(rich.GetType(), 12);
    QImage pixels = White(200, 100);
    CDC dc(&pixels);
    vexa::ui::RectF box(10, 10, 150, 60);
    rich.OnDraw(&dc, box, 1.0, 0.0f, 1, 0);
    const vexa::ui::Metafile* first = rich.GetPicture();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(rich.GetContentSize().cy, 0);
    // Any pixel that is not white proves that text was drawn, without relying on the shapes of a
    // certain font.
    bool inked = false;
    for (int y = 10; y < 40 && !inked; ++y)
        for (int x = 10; x < 100 && !inked; ++x)
            inked = pixels.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);

    // The same size must give back the same metafile. A width of 180 instead of 150 makes a new
    // one, and so does SetReCal at an unchanged size.
    rich.OnDraw(&dc, box, 1.0, 0.0f, 1, 0);
    EXPECT_EQ(rich.GetPicture(), first);
    vexa::ui::RectF wider(10, 10, 180, 60);
    rich.OnDraw(&dc, wider, 1.0, 0.0f, 1, 0);
    const vexa::ui::Metafile* second = rich.GetPicture();
    EXPECT_NE(second, first);
    rich.SetReCal(true);
    rich.OnDraw(&dc, wider, 1.0, 0.0f, 1, 0);
    EXPECT_NE(rich.GetPicture(), second);

    // Too narrow: nothing drawn, the content size cleared.
    vexa::ui::RectF narrow(0, 0, 3.5f, 50);
    rich.OnDraw(&dc, narrow, 1.0, 0.0f, 1, 0);
    EXPECT_EQ(rich.GetContentSize(), vexa::ui::CSize(0, 0));

    // A copy renders its own picture; the source's stays usable after the copy goes.
    {
        CDrawRichText copy(rich);
        // The rendered picture is not copied, so the copy starts with none and makes its own on
        // its first draw.
        EXPECT_EQ(copy.GetPicture(), nullptr);
        copy.OnDraw(&dc, box, 1.0, 0.0f, 1, 0);
    }
    rich.OnDraw(&dc, box, 1.0, 0.0f, 1, 0);
    EXPECT_NE(rich.GetPicture(), nullptr);
}

// Lays the content out at a known size.
struct SizedRichText : CDrawRichText {
    // Setting the content size directly avoids measuring with a font, so the test below can expect
    // exact numbers.
    explicit SizedRichText(vexa::ui::CSize content) { m_content = content; }
};

TEST_F(ShapesPictureTest, PaintRectFollowsTheVerticalAlignment) {
    const SizedRichText rich(vexa::ui::CSize(60, 21));
    const CRect r(0, 0, 100, 50);
    EXPECT_EQ(rich.GetPaintRectF(r, 0), vexa::ui::RectF(0, 0, 60, 21));
    // Centring halves in whole numbers: 50 / 2 - 21 / 2 = 25 - 10 = 15, not 14.5. Bottom alignment
    // gives 50 - 21 = 29, and an unknown value such as 7 falls back to the top.
    EXPECT_EQ(rich.GetPaintRectF(r, 1).Y, 15.0f);
    EXPECT_EQ(rich.GetPaintRectF(r, 2).Y, 29.0f);
    EXPECT_EQ(rich.GetPaintRectF(r, 7).Y, 0.0f);
}

TEST_F(ShapesPictureTest, RichTextPaintRectAndStorage) {
    CDrawRichText rich;
    rich.SetText("x");
    QImage pixels = White(120, 60);
    CDC dc(&pixels);
    vexa::ui::RectF box(0, 0, 100, 50);
    rich.OnDraw(&dc, box, 1.0, 0.0f, 1, 0);
    // Here the height comes from a real layout and varies with the font, so the expected positions
    // are worked out from it.
    const int h = rich.GetContentSize().cy;
    ASSERT_GT(h, 0);
    EXPECT_EQ(rich.GetPaintRectF(CRect(0, 0, 100, 50), 0).Y, 0.0f);
    EXPECT_EQ(rich.GetPaintRectF(CRect(0, 0, 100, 50), 1).Y, float(25 - h / 2));
    EXPECT_EQ(rich.GetPaintRectF(CRect(0, 0, 100, 50), 2).Y, float(50 - h));

    // Both formats carry the enciphered document, and the text comes back on reading.
    rich.SetText("Line [one]!");
    CDrawRichText fromText, fromXml;
    ASSERT_TRUE(LoadBlock(fromText, BlockOf(rich)));
    ASSERT_TRUE(LoadXmlDoc(fromXml, XmlOf(rich)));
    EXPECT_EQ(fromText.GetText(), "Line [one]!");
    EXPECT_EQ(fromXml.GetRTFText(), rich.GetRTFText());
    // A word of the text must not be readable in the stored record.
    EXPECT_EQ(BlockOf(rich).find("one"), std::string::npos);
}

} // namespace
