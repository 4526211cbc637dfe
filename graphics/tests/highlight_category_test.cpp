// The colour category base: its rules (colour changes, zoomed boxes, equality by tag and description), its
// block in both forms, and the legend entry it draws.

#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include "graphics/tests/highlight_test_support.h"
#include "graphics/tests/link_test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <sstream>
#include <string>

using hltest::OtherDeviceCategory;
using hltest::TestDeviceCategory;
using hltest::TestLinkCategory;
using hltest::TestStyleCategory;
using hltest::LoadText;
using link_test::Lines;
using link_test::Matching;
using vexa::ui::CDC;
using vexa::ui::CRect;

// Passing the stored colour returns false and leaves the hook counter at 0, so callers can tell
// from the result whether anything changed.
TEST(ColorCategory, SetColorRunsTheHookOnlyOnAChange) {
    TestDeviceCategory category("Core", 0x0000FF, 1);
    EXPECT_FALSE(category.SetColor(0x0000FF));
    EXPECT_EQ(category.colorChanges, 0);
    EXPECT_TRUE(category.SetColor(0x00FF00));
    EXPECT_EQ(category.colorChanges, 1);
    EXPECT_EQ(category.GetColor(), 0x00FF00u);
}

// Scaling and growth are truncated separately. At 0.4 the bottom 28 scales to 11.2 and becomes 11,
// while the growth 2 * 0.4 = 0.8 becomes 0, giving (4,8,12,11). Subtracting before truncating
// would put the left edge at 3. At 2.0 the box (20,40,60,56) grows by 4 on each side.
TEST(ColorCategory, RealRectTruncatesAndGrowsByTwiceTheZoom) {
    struct Case {
        double zoom;
        CRect expected;
    };
    const Case cases[] = {
        {1.0, CRect(8, 18, 32, 30)}, {0.4, CRect(4, 8, 12, 11)}, {2.0, CRect(16, 36, 64, 60)}};
    for (const Case& c : cases)
        EXPECT_EQ(CColorCategoryImpl::GetRealRect(CRect(10, 20, 30, 28), c.zoom), c.expected) << c.zoom;
}

TEST(ColorCategory, EqualityNeedsTagAndDescription) {
    // sameText differs from core in colour and weight, which equality must ignore; edge shares
    // both with core but not the text.
    TestDeviceCategory core("Core", 1, 1), sameText("Core", 2, 9), edge("Edge", 1, 1);
    OtherDeviceCategory otherTag("Core", 1, 1);
    TestLinkCategory link("Core", 1, 1);
    EXPECT_TRUE(CColorCategoryImpl::Equal(&core, &sameText));
    EXPECT_FALSE(CColorCategoryImpl::Equal(&core, &edge));
    EXPECT_FALSE(CColorCategoryImpl::Equal(&core, &otherTag));
    EXPECT_FALSE(CColorCategoryImpl::Equal(&link, &core));
    // Less holds for a pair that Equal calls the same, so the ordering must not be used to decide
    // equality.
    EXPECT_TRUE(CColorCategoryImpl::Less(&core, &sameText));
}

TEST(ColorCategory, LegendFontIsSetUpByTheFirstCategory) {
    // Nothing else uses this object; it is here because constructing a category fills the static
    // logfont read below.
    TestDeviceCategory category;
    const vexa::ui::LOGFONTA& lf = CColorCategoryImpl::logfont;
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfOutPrecision, 3);
    EXPECT_EQ(lf.lfClipPrecision, 2);
    EXPECT_EQ(lf.lfQuality, 1);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x22);
    EXPECT_EQ(lf.FaceName(), "Arial");
}

// The body is colour, weight, then a description marked by a leading "!". Each value is stored as
// it is read, so a failed load keeps what came before the failure: without the "!" the colour is
// 255 and the weight 7, but the description is still "Old". An [END] right after the colour is a
// success that keeps the old weight and text. Once the description is read, further lines up to
// [END] are skipped, and a missing [END] is accepted.
TEST(ColorCategory, LineTextBlockReadingCases) {
    struct Case {
        const char* text;
        bool ok;
        unsigned color;
        int weight;
        const char* description;
    };
    // The category starts as colour 9, weight 8, "Old".
    const Case cases[] = {
        {"255\n7\n!Core\n[END]\n", true, 255, 7, "Core"},
        {"255\n7\n!Core\nlater line\n[END]\nnext\n", true, 255, 7, "Core"},
        {"255\n[END]\n", true, 255, 8, "Old"},
        {"255\n7\nCore\n[END]\n", false, 255, 7, "Old"},
        {"255\n7\n", false, 255, 7, "Old"},
        {"255\n7\n!Core\n", true, 255, 7, "Core"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new category for each case, so that values left untouched by the load show up as 9, 8
        // or "Old".
        TestDeviceCategory category("Old", 9, 8);
        EXPECT_EQ(LoadText(category, c.text), c.ok);
        EXPECT_EQ(category.GetColor(), c.color);
        EXPECT_EQ(category.GetWeight(), c.weight);
        EXPECT_STREQ(category.GetDescription(), c.description);
    }
}

TEST(ColorCategory, BlocksRoundTripInBothForms) {
    // The markup characters must be escaped in XML but appear unchanged in line text; the weight
    // checks that the sign survives.
    TestDeviceCategory saved("Core & <edge>", 0xFFEEDD, -3);
    std::ostringstream text;
    ASSERT_TRUE(saved.Save(text));
    EXPECT_EQ(text.str(), std::string(hltest::kDeviceTag) + "\n16772829\n-3\n!Core & <edge>\n[END]\n");
    TestDeviceCategory fromText;
    // Save writes the tag as the first line, but loading starts at the colour, so the tag line is
    // cut off here.
    const std::string body = text.str().substr(text.str().find('\n') + 1);
    ASSERT_TRUE(LoadText(fromText, body));
    EXPECT_TRUE(fromText.IsEqual(&saved));
    // Equality says nothing about the colour, so it is checked separately.
    EXPECT_EQ(fromText.GetColor(), 0xFFEEDDu);

    CMarkup xml;
    // SaveXml writes into the current element, so the caller must create the Ioobj and step into
    // it first; reading needs the same positioning.
    xml.AddElem("Ioobj");
    xml.IntoElem();
    ASSERT_TRUE(saved.SaveXml(xml));
    CMarkup in(xml.GetDoc());
    in.FindElem("Ioobj");
    in.IntoElem();
    TestDeviceCategory fromXml;
    ASSERT_TRUE(fromXml.LoadXml(in));
    EXPECT_STREQ(fromXml.GetDescription(), "Core & <edge>");
    EXPECT_EQ(fromXml.GetColor(), 0xFFEEDDu);
    EXPECT_EQ(fromXml.GetWeight(), -3);
}

// The colour is stored before the missing weight stops the load, and the description is not taken
// although the document has one.
TEST(ColorCategory, XmlWithoutWeightFailsAfterTheColour) {
    CMarkup in("<Ioobj><Tag>x</Tag><Color>255</Color><Description>Core</Description></Ioobj>");
    in.FindElem("Ioobj");
    in.IntoElem();
    TestDeviceCategory category("Old", 9, 8);
    EXPECT_FALSE(category.LoadXml(in));
    EXPECT_EQ(category.GetColor(), 255u);
    EXPECT_STREQ(category.GetDescription(), "Old");
}

TEST(LinkCategories, LineStyleIsStoredUnderLineTStyle) {
    TestLinkCategory link("Slow", 0xFF, 2);
    link.SetLineThick(4);
    link.SetLineStyle(3);
    TestStyleCategory style(0x00FF00, 5, 2, "BGP");
    style.SetEditable(false);
    // Both kinds of link category are saved through the common base, since each must use the same
    // element name.
    for (IOObj* obj : std::initializer_list<IOObj*>{&link, &style}) {
        CMarkup xml;
        xml.AddElem("Ioobj");
        xml.IntoElem();
        ASSERT_TRUE(obj->SaveXml(xml));
        const std::string doc = xml.GetDoc();
        EXPECT_NE(doc.find("<LineTStyle>"), std::string::npos) << doc;
        EXPECT_EQ(doc.find("<LineStyle>"), std::string::npos) << doc;
    }

    const auto load = [](IOObj& obj, const std::string& doc) {
        CMarkup in(doc);
        in.FindElem("Ioobj");
        in.IntoElem();
        return obj.LoadXml(in);
    };
    TestStyleCategory styleBack;
    ASSERT_TRUE(load(styleBack, "<Ioobj><Color>65280</Color><Weight>0</Weight><Description>BGP</Description>"
                                "<LineThick>5</LineThick><LineTStyle>2</LineTStyle><Editable>0</Editable></Ioobj>"));
    EXPECT_EQ(styleBack.GetLineThick(), 5);
    EXPECT_EQ(styleBack.GetLineStyle(), 2);
    EXPECT_FALSE(styleBack.IsEditable());
    // Without the optional elements the defaults stay.
    TestLinkCategory linkBack;
    // LineStyle is not read as a substitute for LineTStyle: the 4 is ignored and the style stays
    // 0.
    ASSERT_TRUE(load(linkBack, "<Ioobj><Color>1</Color><Weight>0</Weight><Description>x</Description>"
                               "<LineStyle>4</LineStyle></Ioobj>"));
    EXPECT_EQ(linkBack.GetLineThick(), 6);
    EXPECT_EQ(linkBack.GetLineStyle(), 0);
    TestLinkCategory missing;
    // Unlike the line elements, the description is required.
    EXPECT_FALSE(load(missing, "<Ioobj><Color>1</Color><Weight>0</Weight></Ioobj>"));
}

// The first block is the common one, with its own [END]; thickness, style and the editable flag
// follow as 5, 2, 1 with a second [END]. A reader that stopped at the first [END] would lose them.
TEST(LinkCategories, StyleCategoryLineTextHasASecondBlock) {
    TestStyleCategory style(0x00FF00, 5, 2, "BGP");
    std::ostringstream out;
    ASSERT_TRUE(style.Save(out));
    EXPECT_EQ(out.str(), std::string(hltest::kStyleTag) + "\n65280\n0\n!BGP\n[END]\n5\n2\n1\n[END]\n");
    TestStyleCategory back;
    ASSERT_TRUE(LoadText(back, "65280\n0\n!BGP\n[END]\n7\n3\n0\n[END]\n"));
    EXPECT_EQ(back.GetLineThick(), 7);
    EXPECT_EQ(back.GetLineStyle(), 3);
    EXPECT_FALSE(back.IsEditable());
    // The qualified name calls this class's own rule even where a derived class overrides it; a
    // null link does not match.
    EXPECT_FALSE(back.CLinkLineStyleCategory::IsLinkLineMach(nullptr));

    // The other values are equal, so the description decides. As signed chars the byte 0xC3 would
    // be negative and sort ahead of "beta".
    TestStyleCategory a(0, 1, 0, "Alpha"), b(0, 1, 0, "beta"), high(0, 1, 0, "\xC3\xA9");
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(b < high) << "bytes compare unsigned";
}

// ---- the legend entry

class LegendEntry : public vexa::ui::testing::AppTest {
protected:
    // When dc is given the drawing goes there and the returned list is empty.
    static Lines Draw(CColorCategoryImpl& category, double zoom, CDC* dc = nullptr) {
        auto recording = CDC::CreateRecording();
        category.OnDraw(dc ? dc : recording.get(), zoom, 1);
        return recording->Recorded();
    }
};

TEST_F(LegendEntry, BoxFrameAndTextFollowTheZoom) {
    TestDeviceCategory category("Core", 0x0000FF, 1);
    category.SetColorPos(CRect(15, 17, 33, 25));
    category.SetTextPos(CRect(38, 17, 78, 35));
    const Lines atOne = Draw(category, 1.0);
    // The position grows by 2 to (13,15,35,27), recorded as corner, width 22 and height 12. The
    // category colour keeps red in its low byte, so 0x0000FF is recorded as FF0000 after the
    // alpha.
    EXPECT_EQ(Matching(atOne, "FillRectangle("), Lines{"FillRectangle(Brush(#FFFF0000),13,15,22,12)"});
    EXPECT_EQ(Matching(atOne, "DrawRectangle("), Lines{"DrawRectangle(Pen(#FF000000,1,0),13,15,22,12)"});
    EXPECT_EQ(Matching(atOne, "Draw3dRect(").size(), 1u);
    const Lines text = Matching(atOne, "DrawString(");
    ASSERT_EQ(text.size(), 1u);
    // Only the start of the call is compared; the text corner (38,17) moves by the same 2 to
    // (36,15).
    EXPECT_EQ(text[0].rfind("DrawString(\"Core\",11,36,15,", 0), 0u) << text[0];

    EXPECT_EQ(Matching(Draw(category, 0.2), "DrawString(").size(), 1u);
    // The text is dropped just below zoom 0.2, while the box is still drawn.
    EXPECT_TRUE(Matching(Draw(category, 0.19), "DrawString(").empty());
    EXPECT_EQ(Matching(Draw(category, 0.19), "FillRectangle(").size(), 1u);
}

TEST_F(LegendEntry, PrintingLeavesOutTheFrame) {
    TestDeviceCategory category("Core", 0x0000FF, 1);
    category.SetColorPos(CRect(15, 17, 33, 25));
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // The CDC draws through the painter, so its scope closes before painter.end().
        CDC printer(&painter, true);
        category.OnDraw(&printer, 1.0, 4);
    }
    painter.end();
    // On screens the frame paints the box's top-left pixel in the button face colour.
    const QRgb face = vexa::ui::GetSysColor(vexa::ui::COLOR_BTNFACE);
    // GetSysColor has red in the low byte and QRgb has it in the high one, so the channels are
    // swapped; the mask drops the alpha.
    const QRgb faceRgb = qRgb(face & 0xFF, (face >> 8) & 0xFF, (face >> 16) & 0xFF) & 0xFFFFFF;
    EXPECT_NE(image.pixel(13, 15) & 0xFFFFFF, faceRgb);
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0xFF0000u) << "the box in the category's colour";

    QImage screen(200, 100, QImage::Format_ARGB32);
    screen.fill(Qt::white);
    {
        CDC dc(&screen);
        category.OnDraw(&dc, 1.0, 1);
    }
    // The same category on a screen does paint this pixel, which shows that the printer check
    // looks at the right place.
    EXPECT_EQ(screen.pixel(13, 15) & 0xFFFFFF, faceRgb);
}

TEST_F(LegendEntry, StyleCategoryDrawsALineSampleNotABox) {
    TestStyleCategory style(0x00FF00, 5, 1, "BGP");
    style.SetColorPos(CRect(15, 17, 75, 25));
    style.SetTextPos(CRect(80, 17, 100, 35));
    const Lines lines = Draw(style, 0.5);
    // At 0.5 the position truncates to (7,8,37,12) and grows by 1 to (6,7,38,13). The sample runs
    // across its full width at the middle height, (7 + 13) / 2 = 10, and the thickness 5 is not
    // scaled.
    EXPECT_EQ(Matching(lines, "DrawLine("), Lines{"DrawLine(Pen(#FF00FF00,5,1),6,10,38,10)"});
    EXPECT_TRUE(Matching(lines, "FillRectangle(").empty());
    EXPECT_TRUE(Matching(lines, "Draw3dRect(").empty());
    EXPECT_EQ(Matching(lines, "DrawString(").size(), 1u);
}
