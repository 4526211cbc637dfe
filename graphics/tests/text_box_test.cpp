// The text box: fitting, folding, its link point and fold button, drawing, and its records.

#include "comp_test_support.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/text/comp_text_ex.h"
#include "graphics/text/text_geometry.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

using comptest::Starting;
using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using Lines = std::vector<std::string>;

namespace {

class TextBox : public vexa::ui::testing::AppTest {
protected:
    // Calls drawn here are kept as text and pile up until ClearRecord, so a test that inspects one
    // drawing clears the record just before it.
    std::unique_ptr<CDC> dc = CDC::CreateRecording();

    // What the box's font makes of a text on the same kind of context.
    CRect Measure(const std::string& text, CRect area, uint32_t format) {
        // Measuring goes to a context of its own so that it leaves nothing in the fixture's
        // record. DT_CALCRECT makes DrawTextEx resize the rectangle instead of drawing, and since
        // the area came in by value the caller's copy stays as it was. The height of 14 has to
        // match the box's default font, or the expected sizes would drift from the fitted ones.
        auto probe = CDC::CreateRecording();
        vexa::ui::LOGFONT lf;
        lf.lfHeight = 14;
        lf.lfCharSet = 1;
        probe->SelectObject(vexa::ui::CFont(lf));
        probe->DrawTextEx(text, &area, format | vexa::ui::DT_CALCRECT);
        return area;
    }
};

std::string LineRecord(CCompBase& comp) {
    return comptest::LineText(comp);
}

bool ReadLineRecord(CCompBase& comp, const std::string& record) {
    comptest::TextFile file(record);
    return comp.Load(file.file);
}

} // namespace

TEST_F(TextBox, FitsOneLineAndParksTheUnlinkedLinkPoint) {
    CCompTextEx box;
    box.SetNormalRect(CRect(0, 0, 200, 100));
    box.SetText("Hello");
    // The box is fitted while drawing, not when its text is set, so its size is meaningful only
    // after this call.
    box.OnDraw(dc.get(), 1.0, 1);
    // The area is the 200 by 100 box less a margin of 10 on each side. The fitted box adds these
    // margins back, hence the 20 in each direction.
    const CRect line = Measure("Hello", CRect(10, 10, 190, 90), vexa::ui::DT_WORDBREAK);
    const CRect r = box.GetNormalRect(1.0);
    EXPECT_EQ(r, CRect(0, 0, line.Width() + 20, line.Height() + 20));
    // A link point without a device is parked 5 units in from the fitted box's lower right corner.
    EXPECT_EQ(box.GetLinkPoint(), CPoint(r.right - 5, r.bottom - 5));
    EXPECT_FALSE(box.IsRemeasure());
}

TEST_F(TextBox, FoldsToOneShortLineAndUnfoldsToItsWidth) {
    CCompTextEx box;
    box.SetNormalRect(CRect(0, 0, 300, 40));
    const std::string text = "a text long enough to need more than one line in a box of three hundred units";
    box.SetText(text.c_str());
    box.OnDraw(dc.get(), 1.0, 1);
    const CRect open = box.GetNormalRect(1.0);
    box.SetFold(1);
    // Each change of the fold state needs a drawing before the new size can be read.
    box.OnDraw(dc.get(), 1.0, 1);
    const CRect folded = box.GetNormalRect(1.0);
    // A folded box has a fixed text width of 100 plus two margins of 10, whatever its width was
    // while open.
    EXPECT_EQ(folded.Width(), 120);
    EXPECT_EQ(folded.Height(), Measure("x", CRect(0, 0, 100, 10), vexa::ui::DT_SINGLELINE).Height() + 20);
    box.SetFold(0);
    box.OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(box.GetNormalRect(1.0).Width(), open.Width()) << "wrapped again at the width before folding";
    EXPECT_EQ(box.GetNormalRect(1.0).Height(), open.Height());

    // Folding twice keeps the width the box had while it was open.
    box.SetFold(1);
    box.OnDraw(dc.get(), 1.0, 1);
    // The box is 120 wide at this point. If the second call stored that as the width to return to,
    // unfolding would wrap the text at 120 and not at the open width.
    box.SetFold(1);
    box.SetFold(0);
    box.OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(box.GetNormalRect(1.0).Width(), open.Width());
}

TEST_F(TextBox, MovesCarryOnlyAnUnlinkedLinkPoint) {
    CCompTextEx box;
    box.OnAdjustRect(CRect(0, 0, 200, 100), 1.0);
    // Adjusting the rectangle parks the free link point again, at 200 - 5 and 100 - 5. The offset
    // that follows then carries it along with the box.
    EXPECT_EQ(box.GetLinkPoint(), CPoint(195, 95));
    box.OnOffset(10, 5, 1.0);
    EXPECT_EQ(box.GetLinkPoint(), CPoint(205, 100));
    EXPECT_EQ(box.GetNormalRect(1.0), CRect(10, 5, 210, 105));

    box.SetDevLinkTo("R1");
    box.SetLinkPoint(CPoint(500, 500));
    const CRect area = box.OnOffset(10, 5, 1.0);
    EXPECT_EQ(box.GetLinkPoint(), CPoint(500, 500));
    // PtInRect leaves out the right and bottom edges, so 499, 499 is the last point inside an area
    // that ends exactly at the link point.
    EXPECT_TRUE(area.PtInRect(CPoint(499, 499))) << "the repaint area covers the link line";
    box.OnAdjustRect(CRect(0, 0, 50, 50), 1.0);
    EXPECT_EQ(box.GetLinkPoint(), CPoint(500, 500)) << "a linked point stays on its device";

    // Half-unit moves at zoom 2 add up, and the link point shares the remainders.
    CCompTextEx other;
    other.SetNormalRect(CRect(0, 0, 10, 10));
    // One screen unit at zoom 2 is half a page unit, so nothing moves yet and 0.5 is kept for each
    // axis. The next call brings x to 0.5 + 0.5 = 1 and y to 0.5 + 1.5 = 2. Without the kept
    // remainders a slow drag would lose distance.
    other.OffsetLinkPoint(1, 1, 2.0);
    EXPECT_EQ(other.GetLinkPoint(), CPoint(0, 0));
    other.OffsetLinkPoint(1, 3, 2.0);
    EXPECT_EQ(other.GetLinkPoint(), CPoint(1, 2));
}

TEST_F(TextBox, HandlesAnswerOnlyWhenSelected) {
    CCompTextEx box;
    box.SetNormalRect(CRect(100, 100, 200, 150));
    box.SetLinkPoint(CPoint(300, 300));
    // The button is 16 by 16, centred on the box's middle at x 150, and its bottom edge reaches 2
    // units below the box's top at 100.
    EXPECT_EQ(box.GetFoldButtonRect(1.0), CRect(142, 86, 158, 102));
    EXPECT_EQ(box.GetLinkPointRect(1.0), CRect(297, 297, 303, 303));
    // The corners of the square are scaled and then cut to whole numbers: 297 * 0.5 = 148.5
    // becomes 148, and 303 * 0.5 = 151.5 becomes 151.
    EXPECT_EQ(box.GetLinkPointRect(0.5), CRect(148, 148, 151, 151));
    EXPECT_FALSE(box.HitTestFoldButton(CPoint(150, 90), 1.0));
    EXPECT_FALSE(box.HitTestLinkPoint(CPoint(300, 300), 1.0));
    box.SetSelected(1);
    EXPECT_TRUE(box.HitTestFoldButton(CPoint(150, 90), 1.0));
    EXPECT_FALSE(box.HitTestFoldButton(CPoint(158, 90), 1.0)) << "half-open";
    EXPECT_TRUE(box.HitTestLinkPoint(CPoint(300, 300), 1.0));

    // Above zoom 1 the button sits on the page-size box, at page size.
    const CRect zoomed = box.GetNormalRect(2.0);
    // Only the centre is zoomed: 150, 125 goes to 300, 250, and the box keeps its 100 by 50 around
    // it.
    EXPECT_EQ(zoomed, CRect(250, 225, 350, 275));
    EXPECT_EQ(box.GetFoldButtonRect(2.0), CRect(292, 211, 308, 227));
    // The link point's position zooms from 300 to 600 but its square stays 6 units wide, unlike at
    // zoom 0.5, where the square shrinks too.
    EXPECT_EQ(box.GetLinkPointRect(2.0), CRect(597, 597, 603, 603));
    EXPECT_TRUE(box.HitTestFoldButton(CPoint(300, 215), 2.0));
    // The real rectangle has to take in both handles: the button's upper left corner, and 602,
    // 602, the last point inside the half-open link square.
    const CRect real = box.GetRealRect(2.0);
    EXPECT_TRUE(real.PtInRect(CPoint(292, 211)) && real.PtInRect(CPoint(602, 602)));
}

TEST_F(TextBox, DrawsLineBoxAndHandlesWhenSelected) {
    CCompTextEx box;
    box.SetNormalRect(CRect(0, 0, 100, 60));
    box.SetText("");
    box.OnDraw(dc.get(), 1.0, 1); // fit once
    const CRect r = box.GetNormalRect(1.0);
    // This comes after the first drawing because fitting would park the unlinked point at the
    // box's corner. The second drawing has nothing left to fit, so the point stays at 300, 200.
    box.SetLinkPoint(CPoint(300, 200));
    box.SetSelected(1);
    dc->ClearRecord();
    box.OnDraw(dc.get(), 1.0, 1);
    const Lines& rec = dc->Recorded();
    // Half the width and height give the centre only because the box starts at 0, 0.
    const std::string centre = std::to_string(r.Width() / 2) + "," + std::to_string(r.Height() / 2);
    ASSERT_FALSE(Starting(rec, "MoveTo").empty());
    EXPECT_EQ(Starting(rec, "MoveTo")[0], "MoveTo(" + centre + ")");
    EXPECT_EQ(Starting(rec, "LineTo")[0], "LineTo(300,200)");
    // Order matters here: the box is drawn after the button and so covers the strip where the two
    // overlap.
    const Lines rounds = Starting(rec, "RoundRect");
    ASSERT_EQ(rounds.size(), 2u) << "fold button, then the box";
    const CRect b = box.GetFoldButtonRect(1.0);
    EXPECT_EQ(rounds[0], "RoundRect(" + std::to_string(b.left) + "," + std::to_string(b.top) + "," +
                             std::to_string(b.right) + "," + std::to_string(b.bottom) + ",3,3)");
    EXPECT_EQ(rounds[1], "RoundRect(0,0," + std::to_string(r.right) + "," + std::to_string(r.bottom) + ",10,10)");
    EXPECT_EQ(Starting(rec, "Rectangle"), (Lines{"Rectangle(297,197,303,203)"}));
    EXPECT_EQ(Starting(rec, "LineTo").size(), 2u) << "the link line and the minus sign";

    // Without the selection the button and the link square go away, leaving the box's own
    // RoundRect.
    box.SetSelected(0);
    dc->ClearRecord();
    box.OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(Starting(dc->Recorded(), "RoundRect").size(), 1u);
    EXPECT_TRUE(Starting(dc->Recorded(), "Rectangle").empty());
}

TEST_F(TextBox, ZoomedInContentsStayAtPageScale) {
    CCompTextEx box;
    box.SetNormalRect(CRect(100, 100, 200, 150));
    box.SetText("x");
    // Drawing at zoom 1 first fits the box, so the record of the second drawing shows only what
    // zoom 3 changes.
    box.OnDraw(dc.get(), 1.0, 1);
    const CRect page = box.GetNormalRect(1.0);
    dc->ClearRecord();
    box.OnDraw(dc.get(), 3.0, 1);
    const CRect r = box.GetNormalRect(3.0);
    EXPECT_EQ(r.Width(), page.Width());
    const Lines rounds = Starting(dc->Recorded(), "RoundRect");
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0], "RoundRect(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                             std::to_string(r.right) + "," + std::to_string(r.bottom) + ",10,10)");
    const Lines texts = Starting(dc->Recorded(), "DrawText");
    ASSERT_EQ(texts.size(), 1u);
    // The text starts one unscaled margin of 10 inside the box; a zoomed margin would put it 30
    // inside. The font height likewise stays 14.
    EXPECT_NE(texts[0].find("\"x\"," + std::to_string(r.left + 10) + "," + std::to_string(r.top + 10)),
              std::string::npos)
        << texts[0];
    EXPECT_FALSE(Starting(dc->Recorded(), "SelectObject(Font(\"\",14,").empty());
}

TEST_F(TextBox, TextsAreCutOnCharacterBoundaries) {
    CCompTextEx box;
    box.SetText(std::string(3000, 'a').c_str());
    EXPECT_EQ(box.GetText().size(), 2048u);
    // The last character takes two bytes, which makes 2049 in all. Cutting at 2048 would leave
    // half of it behind, so the whole character goes and 2047 bytes remain.
    const std::string wide = std::string(2047, 'a') + "\xC3\xA9";
    box.SetText(wide.c_str());
    EXPECT_EQ(box.GetText(), std::string(2047, 'a'));
}

TEST(TextStoredForm, EscapesAndReadsBack) {
    const std::string text = "a\r\nb\\n";
    CCompTextEx box;
    box.SetText(text.c_str());
    // The stored text starts with an exclamation mark, and line breaks turn into escapes so that
    // it fits on one line. Backslashes are doubled; otherwise the backslash and n after the b
    // would read back as a line break.
    EXPECT_EQ(box.GetTextForSave(), "!a\\r\\nb\\\\n");
    CCompTextEx back;
    back.SetTextForSave(box.GetTextForSave().c_str());
    EXPECT_EQ(back.GetText(), text);
    // These are the cases an unescaping pass easily gets wrong: backslashes that already look like
    // escapes, unpaired carriage returns and line feeds, and a backslash with nothing after it.
    const struct {
        const char* plain;
    } cases[] = {{""}, {"\\r\\n"}, {"\\\\r"}, {"\r\r\n\n"}, {"end\\"}};
    for (const auto& c : cases)
        EXPECT_EQ(textgeom::SetTextForSave(textgeom::GetTextForSave(c.plain)), c.plain) << c.plain;
}

TEST_F(TextBox, LineTextRecordRoundTrip) {
    CCompTextEx box;
    box.SetNormalRect(CRect(1, 2, 300, 400));
    box.SetMargins({4, 5});
    box.SetRoundSize({6, 7});
    box.SetLinkPoint(CPoint(-8, 9));
    // Folding stores the current width, so the rectangle must be set first: 300 - 1 = 299, the
    // number before the last one in the record's first line.
    box.SetFold(1);
    box.SetCompTextExType(1);
    box.SetForeColor(0xFF123456);
    box.SetBackColor(vexa::ui::RGB(1, 2, 3));
    box.SetBorderColor(vexa::ui::RGB(4, 5, 6));
    box.SetBorderWidth(3);
    box.SetFontSize(20);
    box.SetDevLinkTo("Router A");
    // Every text the box takes reads back whole, line breaks included.
    std::string text;
    // The loop stops at 340 * 6 = 2040 bytes, within the limit of 2048. In stored form each break
    // grows from two bytes to four, giving 340 * 8 + 1 = 2721, so a reader that applied the text
    // limit to the stored line would cut it short.
    while (text.size() < 2040)
        text += "line\r\n";
    box.SetText(text.c_str());
    const std::string record = LineRecord(box);
    EXPECT_NE(record.find("4 5 6 7 -8 9 1 299 1\n"), std::string::npos) << record;
    // Colours are written as unsigned decimals. RGB keeps red in the lowest byte, so 1, 2, 3
    // becomes 1 + 2 * 256 + 3 * 65536 = 197121.
    EXPECT_NE(record.find("4279383126 197121 394500 3 20\n"), std::string::npos);

    CCompTextEx back;
    ASSERT_TRUE(ReadLineRecord(back, record));
    EXPECT_EQ(back.GetText(), box.GetText());
    EXPECT_EQ(back.GetMargins(), box.GetMargins());
    EXPECT_EQ(back.GetRoundSize(), box.GetRoundSize());
    EXPECT_EQ(back.GetLinkPoint(), box.GetLinkPoint());
    EXPECT_EQ(back.IsFold(), 1);
    EXPECT_EQ(back.GetCompTextExType(), 1);
    EXPECT_EQ(back.GetForeColor(), 0xFF123456u);
    EXPECT_EQ(back.GetBorderWidth(), 3);
    EXPECT_EQ(back.GetFontSize(), 20);
    EXPECT_EQ(back.GetDevLinkTo(), "Router A");
    // Saving the loaded box again also covers the fields not compared one by one, such as the
    // background and border colours and the width before folding.
    EXPECT_EQ(LineRecord(back), record);
}

// A damaged page's link point is held within the page coordinates' limit, so that the box's extent made
// from it does not overflow.
TEST_F(TextBox, LineTextLinkPointReadFarOutIsHeldWithinThePageLimit) {
    constexpr int kLimit = kPageCoordinateLimit;
    CCompTextEx box;
    box.SetNormalRect(CRect(1, 2, 300, 400));
    box.SetLinkPoint(CPoint(-8, 9));
    std::string record = LineRecord(box);
    const size_t at = record.find(" -8 9 ");
    ASSERT_NE(at, std::string::npos) << record;
    // The first number is too large for 32 bits, and the second is the smallest 32-bit value,
    // which cannot be negated. The replaced piece, blanks included, is 6 characters long.
    record.replace(at, 6, " 9223372036854775807 -2147483648 ");
    CCompTextEx back;
    ASSERT_TRUE(ReadLineRecord(back, record));
    EXPECT_EQ(back.GetLinkPoint(), CPoint(kLimit, -kLimit));
    // An extent that overflowed would turn inside out and contain no point at all, so finding the
    // box's own centre in it shows that its sides are in order.
    for (double zoom : {0.5, 1.0, 2.0})
        EXPECT_TRUE(back.GetRealRect(zoom).PtInRect(back.GetNormalRect(zoom).CenterPoint())) << zoom;
}

// Margins and a width before folding far beyond any page, from a damaged page: the box is still fitted and
// drawn with sides in range.
TEST_F(TextBox, FarOutMarginsAndFoldWidthFromAPageFitAndDraw) {
    CCompTextEx box;
    box.SetNormalRect(CRect(10, 20, 210, 120));
    box.SetLinkPoint(CPoint(1, 1));
    box.SetText("text");
    std::string record = LineRecord(box);
    // A default box's line: margins and corner size of 10, the link point set above, then not
    // folded, no width stored and kind 0. With its line end it is 22 characters, the length
    // replaced below.
    const size_t at = record.find("10 10 10 10 1 1 0 0 0\n");
    ASSERT_NE(at, std::string::npos) << record;
    // Each extreme is tried in both margins, and the width before folding takes the largest and
    // then the smallest value.
    for (const char* numbers : {"2147483647 -2147483648 10 10 1 1 0 2147483647 0\n",
                                "-2147483648 2147483647 10 10 1 1 0 -2147483648 0\n"}) {
        std::string damaged = record;
        damaged.replace(at, 22, numbers);
        CCompTextEx back;
        ASSERT_TRUE(ReadLineRecord(back, damaged)) << numbers;
        for (double zoom : {1.0, 0.5, 2.0}) {
            back.OnDraw(dc.get(), zoom, 1);
            // The rectangle is read at zoom 1 after each drawing so that one bound serves all
            // three zooms.
            const CRect r = back.GetNormalRect(1.0);
            for (int side : {r.left, r.top, r.right, r.bottom})
                EXPECT_LE(std::abs(side), 4 * kPageCoordinateLimit) << numbers << " at zoom " << zoom;
        }
    }
}

TEST_F(TextBox, LineTextRecordFailuresAndEarlyEnd) {
    CCompTextEx box;
    const std::string record = LineRecord(box);
    // The part of the record that comes before the text box's own block. Each case adds its own
    // block to it, so a failed load is down to that block alone.
    const std::string base = record.substr(0, record.find("10 10 10 10"));
    const struct {
        const char* name;
        std::string block;
        bool ok;
    } cases[] = {
        {"first line does not parse", "10 10 x\n[END]\n", false},
        {"colour line does not parse", "1 2 3 4 5 6 0 0 0\nred\n[END]\n", false},
        {"device line without !", "1 2 3 4 5 6 0 0 0\n0 0 0 1 14\nRouter\n[END]\n", false},
        {"end of file in the block", "1 2 3 4 5 6 0 0 0\n", false},
        {"early end keeps the rest", "1 2 3 4 5 6 0 0 0\n[END]\n", true},
        {"signed colours read alike", "1 2 3 4 5 6 0 0 0\n-1 0 0 1 14\n!\n!t\n!extra\n[END]\n", true},
    };
    for (const auto& c : cases) {
        CCompTextEx back;
        EXPECT_EQ(ReadLineRecord(back, base + c.block), c.ok) << c.name;
        // The margins are compared only after a successful load. They come from the block's first
        // line, so they must be taken over even when the block ends right after it.
        if (c.ok) {
            EXPECT_EQ(back.GetMargins(), vexa::ui::CSize(1, 2)) << c.name;
        }
    }
    CCompTextEx early;
    ASSERT_TRUE(ReadLineRecord(early, base + "1 2 3 4 5 6 0 0 0\n[END]\n"));
    // The colour line was never reached, so the background keeps the value a new box starts with.
    EXPECT_EQ(early.GetBackColor(), vexa::ui::RGB(255, 242, 194));
    CCompTextEx signedColour;
    ASSERT_TRUE(ReadLineRecord(signedColour, base + "1 2 3 4 5 6 0 0 0\n-1 0 0 1 14\n!\n!t  \n[END]\n"));
    EXPECT_EQ(signedColour.GetForeColor(), 0xFFFFFFFFu);
    EXPECT_EQ(signedColour.GetText(), "t") << "trailing blanks of a line are trimmed";
}

TEST_F(TextBox, XmlRecordRoundTripAndRequiredElements) {
    CCompTextEx box;
    box.SetNormalRect(CRect(0, 0, 50, 50));
    box.SetText("two\r\nlines");
    box.SetDevLinkTo("R9");
    box.SetBackColor(0xFFEEDDCC);
    box.SetFold(1);
    const std::string doc = comptest::Xml(box);
    // XML stores colours as signed numbers, while the line record writes them unsigned: 0xFFEEDDCC
    // less 2^32 is -1122868. The same 32 bits must come back on loading.
    EXPECT_NE(doc.find("<ColorBackGround>-1122868</ColorBackGround>"), std::string::npos) << doc;
    CCompTextEx back;
    ASSERT_TRUE(comptest::LoadXml(back, doc));
    EXPECT_EQ(back.GetText(), "two\r\nlines");
    EXPECT_EQ(back.GetDevLinkTo(), "R9");
    EXPECT_EQ(back.GetBackColor(), 0xFFEEDDCCu);
    EXPECT_EQ(back.IsFold(), 1);

    // Leaving out any one of these elements makes the load fail; none of them is quietly replaced
    // by a default.
    for (const char* name : {"SizeMarginsCx", "CompTextExType", "ColorBorder", "DevLinkedTo", "TextForSave"}) {
        CCompTextEx missing;
        EXPECT_FALSE(comptest::LoadXml(missing, comptest::Without(doc, name))) << name;
    }
    std::string two = doc;
    // A fold value other than 0 or 1 does not fail the load; the box simply comes back open.
    two.replace(two.find("<Fold>1</Fold>"), 14, "<Fold>2</Fold>");
    CCompTextEx fold2;
    ASSERT_TRUE(comptest::LoadXml(fold2, two));
    EXPECT_EQ(fold2.IsFold(), 0);
}

TEST_F(TextBox, CopiesOnlyFromAnotherTextBox) {
    CCompTextEx source;
    source.SetText("copied");
    source.SetDevLinkTo("R1");
    source.SetFold(1);
    source.SetCompTextExType(1);
    CCompTextEx copy;
    EXPECT_EQ(copy.CopyObject(&source, false), 1);
    EXPECT_EQ(copy.GetText(), "copied");
    EXPECT_EQ(copy.GetDevLinkTo(), "R1");
    EXPECT_EQ(copy.IsFold(), 1);
    EXPECT_EQ(copy.GetCompTextExType(), 0) << "the kind is not copied";
    // A component that is not a text box is refused with 0, and the target keeps its empty text.
    CCompBase other(52);
    CCompTextEx untouched;
    EXPECT_EQ(untouched.CopyObject(&other, false), 0);
    EXPECT_EQ(untouched.GetText(), "");
}
