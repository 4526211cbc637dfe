/*
 * Tests the object that reads and changes the font and paragraph format of a rich edit's
 * selection. The edit is either set directly or lent through a callback, which is asked at the
 * start of an operation and told at the end of a change. Readings follow the current selection, so
 * the tests move it over RTF text with known formats. A reading of -1 means that there is no edit
 * or that the selection is mixed.
 */
#include "guitoolkit/richtext/font_property.h"
#include "guitoolkit/richtext/rich_edit_rtf_serialize.h"
#include "platform/ui/richtext/rich_edit_ctrl.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace vexa::ui;

// Lends the edit in lend and records the calls. While lend is null the property object is asked to
// work without an edit.
class Lender : public IRichEditFontPropertyCallBack {
public:
    CRichEditCtrl* lend = nullptr;
    int begins = 0;
    std::vector<CRichEditCtrl*> ends;
    void OnBeginSetRichEditFontProperty(CRichEditCtrl*& richEdit) override {
        ++begins;
        richEdit = lend;
    }
    void OnEndSetRichEditFontProperty(CRichEditCtrl* richEdit) override { ends.push_back(richEdit); }
};

class FontPropertyTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 300, 100), nullptr, 1));
    }
    void Load(std::string rtf) { CRichEditRTFSerializeBuffer(&edit, 1).DoStream(rtf); }
    PARAFORMAT2 Para() {
        PARAFORMAT2 pf;
        edit.GetParaFormat(pf);
        return pf;
    }

    CRichEditCtrl edit;
    Lender lender;
};

// The text positions used by the tests come from here: "ab" 0, "cd" 2, "ef" 4, "gh" 6, "justified"
// 9, "centred" 19, "arabic" 27 and "letters" 34, each paragraph break counting as one. \fs21 is in
// half points, so the size is 10.5. Changing any word shifts the positions after it.
const char kTwoFaces[] = "{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset134 SimSun;}}"
                         "{\\colortbl ;\\red0\\green0\\blue0;}\\pard\\f0\\fs21 ab\\b cd\\b0\\f1 ef\\cf1 gh\\par"
                         "\\pard\\qj justified\\par\\pard\\qc centred\\par"
                         "\\pard{\\*\\pn\\pnlvlbody\\pndec}arabic\\par\\pard{\\*\\pn\\pnlvlbody\\pnlcltr}letters\\par}";

TEST_F(FontPropertyTest, WithoutRichEditNothingHappens) {
    // Both ways of having no edit are covered: no callback at all, and a callback that lends null.
    for (bool withCallback : {false, true}) {
        CRichEditFontProperty prop;
        if (withCallback)
            prop.SetIRichEditFontPropertyCallBack(&lender);
        EXPECT_FALSE(prop.IsUseFont());
        EXPECT_FALSE(prop.IsUseFontFaceName() || prop.IsUseFontSize() || prop.IsUseFontStyle() ||
                     prop.IsUseFontColor() || prop.IsUseFontAlignHorz() || prop.IsUseFontBullet());
        // Vertical alignment is not taken from the rich edit, so it counts as usable even without
        // one.
        EXPECT_TRUE(prop.IsUseFontAlignVert());
        for (int value : {prop.GetFontSize(), prop.GetFontStyleBold(), prop.GetFontStyleItalic(),
                          prop.GetFontStyleUnderline(), prop.GetFontStyleStrikeOut(), prop.GetFontAlignHorz(),
                          prop.GetFontBullet(), static_cast<int>(prop.GetFontColor())})
            EXPECT_EQ(value, -1);
        // Without an edit the output arguments keep their values. That differs from a mixed
        // selection, which sets them to an empty name and charset 0.
        std::string name = "kept";
        unsigned char charset = 7;
        prop.GetFontFaceName(name, charset);
        EXPECT_EQ(name, "kept");
        EXPECT_EQ(charset, 7);
        prop.SetFontSize(12);
        prop.SetFontStyleBold(1);
        prop.SetFontBullet(1);
        // Nothing was lent, so no end is reported either.
        EXPECT_TRUE(lender.ends.empty());
    }
}

TEST_F(FontPropertyTest, MixedSelectionsReadMinusOne) {
    Load(kTwoFaces);
    CRichEditFontProperty prop;
    prop.SetRichEdit(&edit);
    edit.SetSel(0, 4); // "ab" plain, "cd" bold
    EXPECT_EQ(prop.GetFontStyleBold(), -1);
    // The result is a whole number, so the half point is cut off.
    EXPECT_EQ(prop.GetFontSize(), 10); // 10.5 points
    std::string name;
    unsigned char charset = 9;
    prop.GetFontFaceName(name, charset);
    EXPECT_EQ(name, "Arial");
    edit.SetSel(2, 6); // Arial and SimSun
    prop.GetFontFaceName(name, charset);
    EXPECT_EQ(name, "");
    EXPECT_EQ(charset, 0);
    edit.SetSel(4, 6);
    prop.GetFontFaceName(name, charset);
    EXPECT_EQ(name, "SimSun");
    EXPECT_EQ(charset, 134);

    edit.SetSel(4, 6);
    // Automatic colour reads -2, apart from an explicit black, which reads 0, and from a mix of
    // the two, which reads -1.
    EXPECT_EQ(static_cast<int>(prop.GetFontColor()), -2); // automatic
    edit.SetSel(6, 8);
    EXPECT_EQ(prop.GetFontColor(), 0u); // explicit black
    edit.SetSel(4, 8);
    EXPECT_EQ(static_cast<int>(prop.GetFontColor()), -1);

    const int justified = 9; // first character of the second paragraph
    edit.SetSel(justified, justified + 2);
    // There is no separate value for justified text: it reads 0.
    EXPECT_EQ(prop.GetFontAlignHorz(), 0);
    // The range ends at 24, inside "centred", so it holds both alignments.
    edit.SetSel(justified, justified + 15); // justified and centred
    EXPECT_EQ(prop.GetFontAlignHorz(), -1);
    const int centred = justified + 10;
    edit.SetSel(centred, centred);
    EXPECT_EQ(prop.GetFontAlignHorz(), 1);

    edit.SetSel(centred + 8, centred + 8);
    EXPECT_EQ(prop.GetFontBullet(), 0); // arabic numbering
    edit.SetSel(centred + 15, centred + 15);
    EXPECT_EQ(prop.GetFontBullet(), 1); // lower-case letters
}

TEST_F(FontPropertyTest, SettersChangeWhatTheyNameAndCallBackOnce) {
    Load(kTwoFaces);
    CRichEditFontProperty prop;
    prop.SetIRichEditFontPropertyCallBack(&lender);
    lender.lend = &edit;
    edit.SetSel(0, 2);

    prop.SetFontSize(-12);
    CHARFORMAT2A cf;
    edit.GetSelectionCharFormat(cf);
    // The sign is dropped and points become twips: 12 * 20 = 240.
    EXPECT_EQ(cf.yHeight, 240);
    ASSERT_EQ(lender.ends.size(), 1u);
    EXPECT_EQ(lender.ends[0], &edit);

    prop.SetFontFaceName(std::string(40, 'F').c_str(), 0, 0x20);
    std::string name;
    unsigned char charset = 0;
    prop.GetFontFaceName(name, charset);
    // The face name field holds 32 characters with its terminator, so 31 of the 40 remain.
    EXPECT_EQ(name, std::string(31, 'F'));

    prop.SetFontStyleItalic(1);
    EXPECT_EQ(prop.GetFontStyleItalic(), 1);
    // Italic is on from the call before, and the value 2 leaves it off.
    prop.SetFontStyleItalic(2);
    EXPECT_EQ(prop.GetFontStyleItalic(), 0);

    // Both counts are taken right before the calls they are compared with, so what earlier calls
    // added does not matter.
    const size_t ends = lender.ends.size();
    const int begins = lender.begins;
    prop.SetFontStyleItalic(-1);
    EXPECT_EQ(lender.begins, begins); // tests the value before asking for a rich edit
    prop.SetFontStyleBold(-1);
    EXPECT_EQ(lender.begins, begins + 1); // reads the selection first
    // The value -1 changes nothing, so no end is reported even where the edit was asked for.
    EXPECT_EQ(lender.ends.size(), ends);

    // Automatic colour, bold: after SetFontColor(255) still bold, now red.
    edit.SetSel(2, 4);
    EXPECT_EQ(static_cast<int>(prop.GetFontColor()), -2);
    prop.SetFontColor(255);
    EXPECT_EQ(prop.GetFontColor(), 255u);
    EXPECT_EQ(prop.GetFontStyleBold(), 1);
    // Zero sets an explicit black, so the reading is 0 and not the -2 of the automatic colour.
    prop.SetFontColor(0);
    EXPECT_EQ(prop.GetFontColor(), 0u);

    prop.SetFontAlignHorz(2);
    EXPECT_EQ(prop.GetFontAlignHorz(), 2);
    const PARAFORMAT2 before = Para();
    // The value is kept in the property object: it reads back as 2 while the paragraph format
    // stays as it was.
    prop.SetFontAlignVert(2);
    EXPECT_EQ(prop.GetFontAlignVert(), 2);
    EXPECT_EQ(Para().wAlignment, before.wAlignment);
    EXPECT_EQ(Para().dwMask, before.dwMask);
}

TEST_F(FontPropertyTest, BulletToggles) {
    Load("{\\rtf1 plain paragraph\\par}");
    CRichEditFontProperty prop;
    prop.SetRichEdit(&edit);
    edit.SetSel(0, 0);
    // The argument 0 is not the wanted state. The first call turns the bullet on and an equal
    // second call turns it off.
    prop.SetFontBullet(0);
    EXPECT_EQ(prop.GetFontBullet(), 1);
    // The bullet brings a hanging indent of 720 twips, half an inch, and removing it has to clear
    // the indent as well.
    EXPECT_EQ(Para().dxOffset, 720);
    prop.SetFontBullet(0);
    EXPECT_EQ(prop.GetFontBullet(), 0);
    EXPECT_EQ(Para().dxOffset, 0);
    EXPECT_EQ(Para().dxStartIndent, 0);
}

} // namespace
