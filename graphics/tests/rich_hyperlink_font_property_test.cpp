// The hyperlink note's font property on the real rich edit: the link part keeps its link format, values
// are replaced in place, and clicks are tested against the link line.

#include "graphics/text/rich_text_hyperlink.h"
#include "rich_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using richtest::ColouredAs;
using richtest::FormatOf;
using vexa::ui::CFE_BOLD;
using vexa::ui::CFM_BOLD;
using vexa::ui::CFM_COLOR;
using vexa::ui::CHARFORMAT2A;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::RGB;

using HyperlinkFontTest = richtest::RichTest;

constexpr vexa::ui::COLORREF kBlue = RGB(0, 0, 255);
constexpr vexa::ui::COLORREF kRed = RGB(255, 0, 0);

// A note holding comments (may be empty) above its link text, as the property itself writes them.
void MakeNote(CCompRichTextHyperlink& link, const std::string& comments, const std::string& linkText) {
    link.SetNormalRect(CRect(0, 0, 300, 10));
    link.SetText("");
    link.HyperlinkFont()->UpdateValueString(&link, linkText, comments);
    link.SetComments(comments);
    link.SetLinkText(linkText);
}

std::string Rtf(CCompRichTextHyperlink& link) {
    return link.GetDrawText()->GetRTFText();
}

TEST_F(HyperlinkFontTest, ValuesAreWrittenAndReplacedInTheRichText) {
    CCompRichTextHyperlink link;
    MakeNote(link, "note", "link");
    EXPECT_EQ(link.GetDrawText()->GetText(), "note\r\nlink");
    EXPECT_EQ(link.HyperlinkFont()->GetCommentLen(), 5);
    EXPECT_GT(link.GetOriginalRect().Height(), 10); // the box grew to the two lines

    // New comments and link text in place of the old ones.
    link.HyperlinkFont()->UpdateValueString(&link, "elsewhere", "longer note");
    link.SetComments("longer note");
    EXPECT_EQ(link.GetDrawText()->GetText(), "longer note\r\nelsewhere");

    // Empty comments take the old comments and their break away.
    link.HyperlinkFont()->UpdateValueString(&link, "only", "");
    EXPECT_EQ(link.GetDrawText()->GetText(), "only");
    EXPECT_EQ(link.HyperlinkFont()->GetComments(), "");
    EXPECT_EQ(link.HyperlinkFont()->GetLinkText(), "only");
}

TEST_F(HyperlinkFontTest, FormatGoesToTheCommentsAndTheLinkPartTurnsBlue) {
    CCompRichTextHyperlink link;
    MakeNote(link, "note", "link");
    CHARFORMAT2A cf;
    cf.dwMask = CFM_COLOR | CFM_BOLD;
    cf.dwEffects = CFE_BOLD;
    cf.crTextColor = kRed;
    link.HyperlinkFont()->SetCharFormat(cf);
    EXPECT_EQ(link.HyperlinkFont()->GetCommentLen(), 5);
    const std::string rtf = Rtf(link);
    EXPECT_TRUE(ColouredAs(rtf, 0, 4, kRed));
    EXPECT_TRUE(FormatOf(rtf, 0, 4).dwEffects & CFE_BOLD);
    EXPECT_TRUE(ColouredAs(rtf, 5, 9, kBlue));
    EXPECT_FALSE(FormatOf(rtf, 5, 9).dwEffects & CFE_BOLD); // the link part takes colour and link only
}

TEST_F(HyperlinkFontTest, WithoutCommentsEverythingIsLink) {
    CCompRichTextHyperlink link;
    MakeNote(link, "", "link");
    CHARFORMAT2A cf;
    cf.dwMask = CFM_BOLD;
    cf.dwEffects = CFE_BOLD;
    link.HyperlinkFont()->SetCharFormat(cf);
    EXPECT_EQ(link.HyperlinkFont()->GetCommentLen(), 0);
    const std::string rtf = Rtf(link);
    EXPECT_TRUE(ColouredAs(rtf, 0, 4, kBlue));
    EXPECT_TRUE(FormatOf(rtf, 0, 4).dwEffects & CFE_BOLD);
}

TEST_F(HyperlinkFontTest, ColourAndUnderlineDescribeTheFirstCharacter) {
    CCompRichTextHyperlink link;
    MakeNote(link, "note", "link");
    IFontProperty* font = link.GetFontProperty();
    EXPECT_EQ(font->GetFontColor(), uint32_t(-2)); // automatic colour
    EXPECT_EQ(font->GetFontStyleUnderline(), 0);

    const std::string before = Rtf(link);
    font->SetFontColor(-1);
    font->SetFontStyleUnderline(-1);
    EXPECT_EQ(Rtf(link), before);

    font->SetFontColor(int(kRed));
    EXPECT_EQ(font->GetFontColor(), kRed);
    EXPECT_TRUE(ColouredAs(Rtf(link), 5, 9, kBlue));
    font->SetFontStyleUnderline(1);
    EXPECT_EQ(font->GetFontStyleUnderline(), 1);
    // The comments take the underline; the link part keeps its own state, the link mask leaving it out.
    EXPECT_EQ(FormatOf(Rtf(link), 0, 4).dwEffects & vexa::ui::CFE_UNDERLINE, vexa::ui::CFE_UNDERLINE);
    EXPECT_EQ(FormatOf(Rtf(link), 5, 9).dwEffects & vexa::ui::CFE_UNDERLINE, 0u);
}

TEST_F(HyperlinkFontTest, ClicksHitOnlyTheLinkLine) {
    CCompRichTextHyperlink link;
    MakeNote(link, "note", "link");
    link.SetDisplayType(0);
    std::string rtf = Rtf(link);
    vexa::ui::CRichEditCtrl* edit = CRTFHelper().BuildRichEdit(rtf);
    ASSERT_NE(edit, nullptr);
    const CPoint linkStart = edit->PosFromChar(5), end = edit->PosFromChar(edit->GetTextLength());
    const int line = linkStart.y;
    ASSERT_GT(line, 0);
    const int bottom = 2 * line;
    struct Case {
        CPoint point;
        int hit;
    } cases[] = {
        {CPoint(2, 2), 0},                 // on the comments
        {CPoint(2, line + 2), 1},          // on the link text
        {CPoint(end.x - 1, line + 2), 1},  // its last character
        {CPoint(end.x + 40, line + 2), 0}, // right of its end
        {CPoint(2, bottom + 3), 0},        // below the painted text
    };
    for (const Case& c : cases)
        EXPECT_EQ(link.IsClickLinkText(c.point, bottom), c.hit) << c.point.x << "," << c.point.y;

    CCompRichTextHyperlink single;
    MakeNote(single, "", "link");
    single.SetDisplayType(0);
    rtf = Rtf(single);
    edit = CRTFHelper().BuildRichEdit(rtf);
    const CPoint singleEnd = edit->PosFromChar(edit->GetTextLength());
    EXPECT_EQ(single.IsClickLinkText(CPoint(2, 2), line), 1);
    EXPECT_EQ(single.IsClickLinkText(CPoint(singleEnd.x + 30, 2), line), 0);
}

} // namespace
