// Buttons: geometry at the zoom limits, the face's drawing by style (recorded and in pixels), the caption
// colour of printing, the bitmap file kept inside the page's folder, tips, copies and both record forms.

#include "comp_test_support.h"
#include "graphics/drawtool/global_color.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/shape/comp_button.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <locale>
#include <sstream>

using comptest::Starting;
using vexa::ui::CDC;
using vexa::ui::COLORREF;
using vexa::ui::CRect;
using Lines = std::vector<std::string>;

namespace {

// A colour as the recording context writes it.
std::string Hex(COLORREF c) {
    // The mask drops the top byte, leaving six digits. Red is the lowest byte of a COLORREF, so
    // RGB(0,0,9) is written "#090000". With '#' and the closing zero that takes 8 of the 16
    // characters.
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", unsigned(c & 0xFFFFFF));
    return buf;
}

size_t Count(const Lines& lines, const std::string& prefix) {
    return Starting(lines, prefix).size();
}

class ShapeButton : public vexa::ui::testing::AppTest {
protected:
    // Made anew for each test along with the fixture. Within one test the calls pile up until
    // ClearRecord, so tests that count calls or take the first one clear it between drawings.
    std::unique_ptr<CDC> dc = CDC::CreateRecording();
};

// A face filled with distinct values in every field.
void FillFace(CButtonEx& face) {
    face.SetText("Go on");
    face.SetBmpFile("pics\\face.bmp");
    face.SetDynamicFont(1);
    // Starts from the face's own font, so members not set here keep their defaults; the last
    // numbers before the face name in the saved font line come from them.
    vexa::ui::LOGFONT font = face.GetFont();
    font.lfHeight = -17;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 134;
    font.SetFaceName("Verdana");
    face.SetFont(font);
    face.SetStyle(5);
    face.SetBackColor(vexa::ui::RGB(1, 2, 3));
    face.SetShadowThick(7);
    face.SetTextColor(vexa::ui::RGB(4, 5, 6));
    face.SetShadowColor(vexa::ui::RGB(7, 8, 9));
    // The top byte is set on purpose: as an unsigned number this is 4278190081, as a signed one
    // -16777215. The record tests use it to tell the two spellings apart.
    face.SetColor1(0xFF000001);
    face.SetColor2(vexa::ui::RGB(13, 14, 15));
}

// Compares field by field so that a failure names the field. The rectangle of the last drawing is
// left out because copies and records do not carry it. A new field of the face belongs both here
// and in FillFace, or the copy and record tests will not notice it.
void ExpectSameFace(const CButtonEx& a, const CButtonEx& b) {
    EXPECT_EQ(a.GetText(), b.GetText());
    EXPECT_EQ(a.GetBmpFile(), b.GetBmpFile());
    EXPECT_EQ(a.GetDynamicFont(), b.GetDynamicFont());
    EXPECT_EQ(a.GetFont(), b.GetFont());
    EXPECT_EQ(a.GetStyle(), b.GetStyle());
    EXPECT_EQ(a.GetBackColor(), b.GetBackColor());
    EXPECT_EQ(a.GetShadowThick(), b.GetShadowThick());
    EXPECT_EQ(a.GetTextColor(), b.GetTextColor());
    EXPECT_EQ(a.GetShadowColor(), b.GetShadowColor());
    EXPECT_EQ(a.GetColor1(), b.GetColor1());
    EXPECT_EQ(a.GetColor2(), b.GetColor2());
}

// Numbers grouped by thousands, as some user locales write them.
struct Grouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // The string holds the byte value 3, not the digit, which means groups of three: 16772829
    // would be written 16.772.829.
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

TEST(ShapeButtonGeometry, KeepsPageSizeAboveZoomOneAndATenthFarOut) {
    // The centre is (100,50). At zoom 3 it moves to (300,150) and the size stays 200 x 100. At
    // 0.05 plain scaling would give 10 x 5, but a tenth of the page size is the minimum, so 20 x
    // 10 is laid around (5,2.5), and the halves are cut towards zero to -2 and 7. Zoom 0.1 is
    // where both rules agree.
    CCompButton button(CRect(0, 0, 200, 100));
    const struct {
        double zoom;
        CRect rect;
    } cases[] = {
        {1.0, {0, 0, 200, 100}}, {0.5, {0, 0, 100, 50}}, {3.0, {200, 100, 400, 200}},
        {0.05, {-5, -2, 15, 7}}, {0.1, {0, 0, 20, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(button.GetNormalRect(c.zoom), c.rect) << c.zoom;
    EXPECT_TRUE(button.IsKeepSizeIfZoomIn());
    // Buttons do not turn: the call is accepted and the angle remains 0.
    button.OnRotate(1.0f);
    EXPECT_FLOAT_EQ(button.GetRadian(), 0.0f);
}

TEST(ShapeButtonGeometry, ResizeMapsOnlyTheCentreBackAboveZoomOne) {
    CCompButton button(CRect(0, 0, 10, 10));
    // The centre (300,150) halves to (150,75), while the size of 200 x 100 is stored as given, so
    // the result is 50,25,250,125.
    button.OnAdjustRect(CRect(200, 100, 400, 200), 2.0);
    EXPECT_EQ(button.GetNormalRect(1.0), CRect(50, 25, 250, 125));
    // Below zoom 1 each edge is divided by the zoom, here doubled, and the size follows from the
    // edges.
    button.OnAdjustRect(CRect(10, 21, 31, 40), 0.5);
    EXPECT_EQ(button.GetNormalRect(1.0), CRect(20, 42, 62, 80));
    button.OnAdjustRect(CRect(10, 10, 10, 10), 1.0);
    EXPECT_EQ(button.GetNormalRect(1.0), CRect(10, 10, 10, 10)) << "stored as given, even empty";
}

TEST_F(ShapeButton, PrintingDrawsTheCaptionInTheTablesBlackAndKeepsTheFacesColour) {
    CCompButton button(CRect(0, 0, 120, 40));
    button.GetButtonImpl()->SetText("Next");
    const COLORREF red = vexa::ui::RGB(255, 0, 0);
    button.GetButtonImpl()->SetTextColor(red);
    // The colour table is shared by the whole program, so the old entry is kept and put back at
    // the end; otherwise later tests would draw with the altered colour.
    const COLORREF tableBlack = GlobalColor().buttonTextColor;
    // A value slightly off black shows that the colour is looked up in the table and not fixed in
    // the code.
    GlobalColor().buttonTextColor = vexa::ui::RGB(0, 0, 9);

    // Mode 4 is the printing pass. The caption's colour is replaced for this drawing only, so the
    // face must still report red afterwards.
    button.OnDraw(dc.get(), 1.0, 4);
    EXPECT_EQ(Starting(dc->Recorded(), "SetTextColor(")[0],
              "SetTextColor(" + Hex(vexa::ui::RGB(0, 0, 9)) + ")");
    EXPECT_EQ(button.GetButtonImpl()->GetTextColor(), red);
    // Without clearing, the first recorded SetTextColor would still be the one from printing.
    dc->ClearRecord();
    button.OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(Starting(dc->Recorded(), "SetTextColor(")[0], "SetTextColor(" + Hex(red) + ")");
    GlobalColor().buttonTextColor = tableBlack;
}

// The three parts trace how the rectangle left for the caption shrinks: the frame takes 2 on each
// side, the margin another 6, and a shadow takes its band from the left and top.
TEST_F(ShapeButton, FaceDrawingByStyle) {
    CButtonEx face;
    face.SetText("OK");
    // Style 0: the push frame, the fill inside it, the caption 6 further in.
    face.Draw(dc.get(), CRect(10, 10, 110, 50), 1.0);
    const Lines plain = dc->Recorded();
    // The face remembers the rectangle it was last drawn in, before any frame or margin is taken
    // off.
    EXPECT_EQ(face.GetDrawnRect(), CRect(10, 10, 110, 50));
    ASSERT_EQ(Count(plain, "DrawFrameControl("), 1u);
    EXPECT_EQ(Starting(plain, "DrawFrameControl(")[0], "DrawFrameControl(10,10,110,50,4,16)");
    EXPECT_EQ(Starting(plain, "FillSolidRect(")[0],
              "FillSolidRect(12,12,108,48," + Hex(vexa::ui::RGB(192, 192, 192)) + ")");
    ASSERT_EQ(Count(plain, "DrawText("), 1u);
    EXPECT_NE(Starting(plain, "DrawText(")[0].find("18,18,102,42"), std::string::npos);

    // Style 2 draws no background and keeps the whole rectangle for the caption.
    dc->ClearRecord();
    face.SetStyle(2);
    face.Draw(dc.get(), CRect(10, 10, 110, 50), 1.0);
    EXPECT_EQ(Count(dc->Recorded(), "DrawFrameControl("), 0u);
    EXPECT_EQ(Count(dc->Recorded(), "FillSolidRect("), 0u);
    EXPECT_NE(Starting(dc->Recorded(), "DrawText(")[0].find("10,10,110,50"), std::string::npos);

    // Style 7: only the shadow, a band of thickness × zoom along the top and left.
    dc->ClearRecord();
    face.SetStyle(7);
    face.Draw(dc.get(), CRect(10, 10, 110, 50), 2.0);
    // The band is 4 x 2 = 8 thick, drawn as 8 pairs of lines, one along the top and one down the
    // left side, hence 16 starts. The lines stop 8 short of the far edges: 110 - 8 = 102 and 50 -
    // 8 = 42.
    EXPECT_EQ(Count(dc->Recorded(), "MoveTo("), 16u);
    EXPECT_EQ(Starting(dc->Recorded(), "LineTo(")[0], "LineTo(102,10)");
    EXPECT_EQ(Starting(dc->Recorded(), "LineTo(")[1], "LineTo(10,42)");
    // The caption begins after the band and the margin, 10 + 8 + 6 = 24, and ends 6 before the
    // right and bottom edges.
    EXPECT_NE(Starting(dc->Recorded(), "DrawText(")[0].find("24,24,104,44"), std::string::npos);
}

// Frame and margin take 8 from each side, 16 in all. 26 x 27 leaves 10 x 11 and 27 x 26 leaves 11
// x 10, both too small; 27 x 27 leaves 11 x 11, the smallest that gets a caption.
TEST_F(ShapeButton, SmallOrCaptionlessFacesDrawNoCaption) {
    CButtonEx face;
    face.SetText("OK");
    face.Draw(dc.get(), CRect(0, 0, 20, 16), 1.0);
    EXPECT_EQ(Count(dc->Recorded(), "DrawText("), 0u) << "4 x 0 left after the margins";
    face.Draw(dc.get(), CRect(0, 0, 26, 27), 1.0);
    EXPECT_EQ(Count(dc->Recorded(), "DrawText("), 0u) << "narrower than 11";
    face.Draw(dc.get(), CRect(0, 0, 27, 26), 1.0);
    EXPECT_EQ(Count(dc->Recorded(), "DrawText("), 0u) << "lower than 11";
    face.Draw(dc.get(), CRect(0, 0, 27, 27), 1.0);
    // The recording was not cleared since the start, so this one call is the fourth drawing's and
    // the earlier three added none.
    EXPECT_EQ(Count(dc->Recorded(), "DrawText("), 1u);
    dc->ClearRecord();
    // Room is plentiful here, so the missing caption is due to the empty text alone.
    face.SetText("");
    face.Draw(dc.get(), CRect(0, 0, 100, 100), 1.0);
    EXPECT_EQ(Count(dc->Recorded(), "DrawText("), 0u);
}

TEST_F(ShapeButton, CaptionFontFixedOrFitted) {
    CButtonEx face;
    face.SetText("Wide caption text");
    face.SetStyle(2);
    // A fixed font shrinks with the zoom below 1 only.
    for (double zoom : {0.5, 2.0}) {
        dc->ClearRecord();
        face.Draw(dc.get(), CRect(0, 0, 300, 60), zoom);
        // The default height of -12 halves to -6 at zoom 0.5 and stays -12 at zoom 2. The
        // comparison covers just the beginning of the line, as the other font members do not
        // matter here.
        const std::string expected = "SelectObject(Font(\"Arial\"," + std::to_string(zoom < 1 ? -6 : -12);
        EXPECT_EQ(Starting(dc->Recorded(), "SelectObject(Font(")[0].rfind(expected, 0), 0u) << zoom;
    }
    // A fitted font starts from the rectangle's height in points and comes down to what fits in it.
    face.SetDynamicFont(1);
    auto fittedHeight = [&](CRect rect) {
        dc->ClearRecord();
        face.Draw(dc.get(), rect, 1.0);
        const Lines fonts = Starting(dc->Recorded(), "SelectObject(Font(");
        // Drawing ends by selecting the previous font again, so the caption's is the last but one.
        // This relies on at least two selections, which holds because both rectangles are large
        // enough for a caption.
        const std::string& caption = fonts[fonts.size() - 2]; // the caption's, before the old one comes back
        return std::stoi(caption.substr(caption.find(',') + 1));
    };
    // Both rectangles are 600 wide, so a difference in the fitted size comes from the height. The
    // bounds allow 21 to 40 for one and 11 to 20 for the other, which do not overlap.
    const int tall = fittedHeight(CRect(0, 0, 600, 40));
    const int low = fittedHeight(CRect(0, 0, 600, 20));
    EXPECT_GT(tall, 20);
    EXPECT_LE(tall, 40);
    EXPECT_GT(low, 10);
    EXPECT_LE(low, 20);
}

TEST_F(ShapeButton, GradientEndColoursInPixels) {
    QImage image(200, 200, QImage::Format_RGB32);
    // The face's colours are not set in this test, so these are the two gradient colours a new
    // face starts with.
    const COLORREF c1 = vexa::ui::RGB(20, 200, 20), c2 = vexa::ui::RGB(200, 200, 200);
    auto near = [](QRgb pixel, COLORREF c) {
        // Samples lie a pixel or so inside the fill, where the ramp has already moved on. Red and
        // blue change by 180; over the third of the face used by styles 5 and 6 that is about 3
        // per pixel, within the 6 allowed.
        return std::abs(qRed(pixel) - int(vexa::ui::GetRValue(c))) <= 6 &&
               std::abs(qGreen(pixel) - int(vexa::ui::GetGValue(c))) <= 6 &&
               std::abs(qBlue(pixel) - int(vexa::ui::GetBValue(c))) <= 6;
    };
    // The fill starts inside the shadow band of 4 at (14,14) and ends at (209,... clipped) for a face at 10.
    const struct {
        short style;
        int x1, y1; // where colour 1 shows
        int x2, y2; // where colour 2 shows
    } cases[] = {
        {3, 100, 15, 100, 189}, // top to bottom
        {4, 15, 100, 189, 100}, // left to right
        {5, 100, 72, 100, 15},  // colour 1 at the cut a third down, colour 2 at the top edge
        {6, 189, 100, 72, 100}, // colour 1 at the right edge, colour 2 at the cut a third across
    };
    for (const auto& c : cases) {
        // Black matches neither colour, so a pixel the face failed to paint cannot pass for a
        // correct one.
        image.fill(Qt::black);
        CDC pixels(&image);
        CButtonEx face;
        face.SetStyle(c.style);
        face.Draw(&pixels, CRect(10, 10, 190, 190), 1.0);
        EXPECT_TRUE(near(image.pixel(c.x1, c.y1), c1)) << c.style << " colour 1";
        EXPECT_TRUE(near(image.pixel(c.x2, c.y2), c2)) << c.style << " colour 2";
        // x = 11 lies inside the band from 10 to 13. The mask removes the alpha byte, which an
        // RGB32 image also fills in.
        EXPECT_EQ(image.pixel(11, 100) & 0xFFFFFF, 0x647864u) << c.style << " shadow";
    }
}

TEST_F(ShapeButton, BitmapIsDrawnOnlyFromInsideThePagesFolder) {
    namespace fs = std::filesystem;
    const std::string folder = vexa::test::TempPath("button-page");
    fs::create_directories(folder + "/Pics/sub");
    QImage bitmap(8, 8, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    // The name on disk has capitals while the first lookup below is in lower case, so the match
    // must ignore case even where the file system does not.
    ASSERT_TRUE(bitmap.save(QString::fromStdString(folder + "/Pics/Face.bmp"), "BMP"));
    // This bitmap exists and can be read, so when it is not drawn the reason is its place outside
    // the folder and not a missing file.
    ASSERT_TRUE(bitmap.save(QString::fromStdString(vexa::test::TempPath("outside.bmp")), "BMP"));

    CNetMap page;
    // The page's folder is taken from its full name; the page file itself is not created here.
    page.SetFullName(folder + "/page.vexa");
    // Draws a new button with the given name and page and reports whether exactly one bitmap was
    // copied. It also checks that resolving the name does not rewrite the stored one, which is
    // what gets saved.
    auto drawsBitmap = [&](const std::string& file, CNetMap* map) {
        CCompButton button(CRect(0, 0, 100, 60));
        button.SetNetMap(map);
        button.GetButtonImpl()->SetStyle(1);
        button.GetButtonImpl()->SetBmpFile(file);
        dc->ClearRecord();
        button.OnDraw(dc.get(), 1.0, 1);
        EXPECT_EQ(button.GetButtonImpl()->GetBmpFile(), file) << "the stored name stays as written";
        return Count(dc->Recorded(), "StretchBlt(") == 1;
    };
    EXPECT_TRUE(drawsBitmap("pics\\face.bmp", &page)) << "backslashes and any case";
    // The path is judged after ".." has been worked out: this one leaves sub but ends inside the
    // folder.
    EXPECT_TRUE(drawsBitmap("Pics/sub/../Face.bmp", &page));
    EXPECT_TRUE(drawsBitmap(folder + "/Pics/Face.bmp", &page)) << "an absolute name inside the folder";
    EXPECT_FALSE(drawsBitmap("..\\outside.bmp", &page));
    EXPECT_FALSE(drawsBitmap(vexa::test::TempPath("outside.bmp"), &page));
    EXPECT_FALSE(drawsBitmap("Pics", &page)) << "a folder is no bitmap";
    EXPECT_FALSE(drawsBitmap("Pics/missing.bmp", &page));
    EXPECT_FALSE(drawsBitmap("pics\\face.bmp", nullptr)) << "off a page there is no folder to trust";
    // The frame is drawn either way.
    EXPECT_EQ(Count(dc->Recorded(), "DrawFrameControl("), 1u);
}

TEST(ShapeButtonText, TipNamesTheTarget) {
    CCompButton button;
    EXPECT_EQ(button.GetTipName(), "Button");
    // The second argument sets the flag that IsBaseline returns; the name alone changes the tip
    // from the general word to the target.
    button.SetMapName("Core", true);
    EXPECT_EQ(button.GetTipName(), "point to map: Core");
    EXPECT_TRUE(button.IsBaseline());
}

TEST_F(ShapeButton, CopyTakesFaceTargetAndFlag) {
    CCompButton source(CRect(1, 2, 3, 4));
    FillFace(*source.GetButtonImpl());
    source.SetMapName("Edge", true);
    // The source is drawn first so that it has a drawn rectangle; otherwise the empty one expected
    // in the copy would prove nothing.
    source.GetButtonImpl()->Draw(dc.get(), CRect(0, 0, 50, 50), 1.0);
    CCompButton copy;
    EXPECT_EQ(copy.CopyObject(&source, false), 1);
    ExpectSameFace(*copy.GetButtonImpl(), *source.GetButtonImpl());
    // Each button owns its face, so the values must be equal but the objects distinct.
    EXPECT_NE(copy.GetButtonImpl(), source.GetButtonImpl());
    EXPECT_EQ(copy.GetButtonImpl()->GetDrawnRect(), CRect()) << "the last drawing's rectangle is not copied";
    EXPECT_STREQ(copy.GetMapName(), "Edge");
    EXPECT_TRUE(copy.IsBaseline());
    EXPECT_EQ(copy.GetNormalRect(1.0), CRect(1, 2, 3, 4));
}

TEST(ShapeButtonRecord, XmlKeepsEveryFieldWithColoursSigned) {
    CCompButton source(CRect(5, 6, 85, 36));
    source.SetObjectID(9);
    source.SetMapName("Site B", true);
    FillFace(*source.GetButtonImpl());
    const std::string xml = comptest::Xml(source);
    // Colours go into the XML as signed 32-bit numbers, so 0xFF000001 appears as -16777215.
    EXPECT_NE(xml.find("<Cr1>-16777215</Cr1>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<BmpFile>pics\\face.bmp</BmpFile>"), std::string::npos);

    CCompButton back;
    ASSERT_TRUE(comptest::LoadXml(back, xml));
    EXPECT_EQ(back.GetObjectID(), 9u);
    EXPECT_EQ(back.GetNormalRect(1.0), CRect(5, 6, 85, 36));
    EXPECT_STREQ(back.GetMapName(), "Site B");
    EXPECT_TRUE(back.IsBaseline());
    ExpectSameFace(*back.GetButtonImpl(), *source.GetButtonImpl());

    std::string unsignedForm = xml;
    // The same bits written unsigned must load to the same colour. The 9 is the length of the
    // signed text being replaced.
    unsignedForm.replace(unsignedForm.find("-16777215"), 9, "4278190081");
    CCompButton fromUnsigned;
    ASSERT_TRUE(comptest::LoadXml(fromUnsigned, unsignedForm));
    EXPECT_EQ(fromUnsigned.GetButtonImpl()->GetColor1(), 0xFF000001u);

    // These elements belong to the button itself, and leaving out any of them fails the load. Gaps
    // in the face are handled differently, as the next test shows.
    for (const char* required : {"MapName", "Baseline", "URL"}) {
        CCompButton failed;
        EXPECT_FALSE(comptest::LoadXml(failed, comptest::Without(xml, required))) << required;
    }
    std::string notOne = xml;
    // Replaces the 11 characters of the tag and its value. The load must still succeed, with the
    // flag off.
    notOne.replace(notOne.find("<Baseline>1"), 11, "<Baseline>2");
    CCompButton two;
    ASSERT_TRUE(comptest::LoadXml(two, notOne));
    EXPECT_FALSE(two.IsBaseline()) << "only the number 1 sets the flag";
}

// The face's elements are read in a fixed order, and reading ends quietly at the first one
// missing: what came before is kept, the rest stays at its defaults, and the button still loads.
TEST(ShapeButtonRecord, XmlFaceStopsAtTheFirstMissingElement) {
    CCompButton source;
    FillFace(*source.GetButtonImpl());
    const std::string xml = comptest::Xml(source);
    const CButtonEx defaults;

    CCompButton noStyle;
    ASSERT_TRUE(comptest::LoadXml(noStyle, comptest::Without(xml, "BkMode")));
    const CButtonEx& a = *noStyle.GetButtonImpl();
    EXPECT_EQ(a.GetFont(), source.GetButtonImpl()->GetFont()) << "read before the gap";
    EXPECT_EQ(a.GetStyle(), defaults.GetStyle());
    EXPECT_EQ(a.GetColor2(), defaults.GetColor2()) << "present but after the gap";

    CCompButton noWeight;
    // The gap now lies within the font. The height, read earlier, is kept; weight and italic stay
    // at 400 and 0, and the style after the font is not read either.
    ASSERT_TRUE(comptest::LoadXml(noWeight, comptest::Without(xml, "Weight")));
    const CButtonEx& b = *noWeight.GetButtonImpl();
    EXPECT_EQ(b.GetFont().lfHeight, -17);
    EXPECT_EQ(b.GetFont().lfWeight, 400);
    EXPECT_EQ(b.GetFont().lfItalic, 0) << "font members after the gap keep theirs";
    EXPECT_EQ(b.GetStyle(), defaults.GetStyle()) << "the face stops with the font";

    CCompButton noText;
    // The caption comes first, so without it the face takes nothing from the record.
    ASSERT_TRUE(comptest::LoadXml(noText, comptest::Without(xml, "Text")));
    ExpectSameFace(*noText.GetButtonImpl(), defaults);
}

TEST(ShapeButtonRecord, LineTextRoundTripWithoutTheLocale) {
    CCompButton source(CRect(5, 6, 85, 36));
    source.SetMapName("Site B", true);
    FillFace(*source.GetButtonImpl());
    // As a decimal number this is 16772829, long enough for the grouping locale to split it if the
    // writer used the stream's locale.
    source.GetButtonImpl()->SetBackColor(0x00FFEEDD);
    std::ostringstream out;
    // The locale takes ownership of the facet and deletes it, so the bare new needs no matching
    // delete.
    out.imbue(std::locale(std::locale::classic(), new Grouping));
    source.Save(out);
    const std::string text = out.str();
    EXPECT_NE(text.find("\n16772829\n"), std::string::npos) << text;
    // The second number is RGB(13,14,15): 13 + 14 x 256 + 15 x 65536 = 986637.
    EXPECT_NE(text.find("\n4278190081 986637\n"), std::string::npos)
        << "colours unsigned, 1 and 2 on one line";
    EXPECT_NE(text.find("\n-17 0 0 0 700 1 0 0 134 3 2 1 34 Verdana\n"), std::string::npos);

    // Load expects the record's first line to have been read already, so it is cut off here. The
    // line added at the end shows whether Load stops exactly after its own last block.
    comptest::TextFile file(text.substr(text.find('\n') + 1) + "OBJ 1\n");
    CCompButton back;
    ASSERT_TRUE(back.Load(file.file));
    EXPECT_STREQ(back.GetMapName(), "Site B");
    EXPECT_TRUE(back.IsBaseline());
    ExpectSameFace(*back.GetButtonImpl(), *source.GetButtonImpl());
    std::string next;
    ASSERT_TRUE(file.file.ReadValidLine(next));
    EXPECT_EQ(next, "OBJ 1");
}

TEST(ShapeButtonRecord, LineTextFailuresAndEarlyEnds) {
    InitGraphics();
    CCompButton source;
    source.SetMapName("Target", false);
    FillFace(*source.GetButtonImpl());
    // The record's blocks: drawing object, component base, button, face.
    std::vector<std::string> blocks;
    const std::string text = comptest::LineText(source);
    // Cuts the record after each closing mark. The 6 covers "[END]" and its line break, so each
    // piece keeps its terminator and the pieces can be joined again in other combinations.
    for (size_t from = 0, end; (end = text.find("[END]\n", from)) != std::string::npos; from = end + 6)
        blocks.push_back(text.substr(from, end + 6 - from));
    ASSERT_EQ(blocks.size(), 4u);
    const std::string head = blocks[0] + blocks[1];
    // Works on a copy of the block, so the originals stay usable for the next case. The text to
    // replace must occur in it: replace throws when handed the position of a failed search.
    auto edited = [](std::string block, const std::string& from, const std::string& to) {
        return block.replace(block.find(from), from.size(), to);
    };

    // A button block of "[END]" alone ends the record: no face is read, and the page reader passes the
    // face's block over on its way to the next record.
    {
        comptest::TextFile file(head + "[END]\n" + blocks[3] + "OBJ 1\n");
        CCompButton button;
        ASSERT_TRUE(button.Load(file.file));
        EXPECT_STREQ(button.GetMapName(), "");
        ExpectSameFace(*button.GetButtonImpl(), CButtonEx());
        // The reader skips lines up to the next object, passing over the unread face block, and
        // returns a new component that the caller owns.
        std::unique_ptr<CCompBase> next(CCompBase::CreateComp(file.file, 0));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetType(), 1);
    }
    // Damage within a line that is read, such as a lost '!' or too few numbers, fails the load, as
    // does a missing face block. Extra lines before a closing mark are passed over, and a face
    // that ends early is accepted with the rest at its defaults.
    const struct {
        std::string record;
        bool loads;
        const char* what;
    } cases[] = {
        {head + blocks[2] + blocks[3], true, "whole"},
        {head + edited(blocks[2], "!Target", "Target") + blocks[3], false, "map name without '!'"},
        {head + edited(blocks[2], "0\n[END]", "0\nextra line\n[END]") + blocks[3], true, "extra button line"},
        {head + blocks[2], false, "no face after the button"},
        {head + blocks[2] + edited(blocks[3], "!Go on", "Go on"), false, "caption without '!'"},
        {head + blocks[2] + edited(blocks[3], "!pics", "pics"), false, "bitmap without '!'"},
        {head + blocks[2] + edited(blocks[3], " Verdana", ""), false, "font line without face"},
        {head + blocks[2] + edited(blocks[3], "-17 0", "high 0"), false, "font line not numbers"},
        {head + blocks[2] + edited(blocks[3], "4278190081 986637", "4278190081"), false, "one colour short"},
        {head + blocks[2] + edited(blocks[3], "986637\n", "986637\nmore 1\n"), true,
         "lines after the colours"},
        {head + blocks[2] + "!Early\n[END]\n", true, "face ending after its caption"},
    };
    for (const auto& c : cases) {
        comptest::TextFile file(c.record);
        CCompButton button;
        EXPECT_EQ(button.Load(file.file), c.loads) << c.what;
    }

    // The early end is loaded again to look at the values: the caption has arrived, the style is
    // still that of a new face.
    comptest::TextFile early(head + blocks[2] + "!Early\n[END]\n");
    CCompButton button;
    ASSERT_TRUE(button.Load(early.file));
    EXPECT_EQ(button.GetButtonImpl()->GetText(), "Early");
    EXPECT_EQ(button.GetButtonImpl()->GetStyle(), CButtonEx().GetStyle());

    // The same button is loaded a second time. Its colour 1 was not in the previous record, so the
    // value checked below must come from this one.
    comptest::TextFile spaced(head + blocks[2] + edited(blocks[3], " Verdana", " Times New Roman"));
    ASSERT_TRUE(button.Load(spaced.file));
    EXPECT_EQ(button.GetButtonImpl()->GetFont().FaceName(), "Times") << "the face name is one word";
    EXPECT_EQ(button.GetButtonImpl()->GetColor1(), 0xFF000001u) << "the rest of the face still reads";
}
