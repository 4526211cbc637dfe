// Rich-text boxes: geometry at zoom, resizing, fitting the text, drawing, in-place editing, the font
// property's round trip through the shared rich edit, copies and records.

#include "comp_test_support.h"
#include "graphics/text/rich_text.h"
#include "guitoolkit/richtext/autosize_rich_edit_ctrl.h"
#include "platform/ui/gdi/dc.h"
#include "rich_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using comptest::Starting;
using richtest::RichTest;
using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using Lines = std::vector<std::string>;

using RichTextTest = RichTest;

// Types 71 and 72 have their own classes; 70 takes the default branch, and so does any other
// number, so a new type needs a case here before the tables below can use it.
std::unique_ptr<CCompRichText> Make(int type) {
    switch (type) {
    case 71:
        return std::make_unique<CCompRichTextRectangle>();
    case 72:
        return std::make_unique<CCompRichTextEllipse>();
    default:
        return std::make_unique<CCompRichText>();
    }
}

// The recorded calls, without the prefix that marks those made through the graphics object.
Lines Drawn(CCompRichText& comp, double zoom, short mode = 1) {
    // The recording context keeps calls as text instead of painting. A fresh one is made for each
    // drawing, so the lines returned belong to this call of OnDraw alone.
    auto dc = CDC::CreateRecording();
    comp.OnDraw(dc.get(), zoom, mode);
    Lines lines = dc->Recorded();
    // The prefix is cut only where it stands at the very start of a line, which lets the tests
    // look for a call by name whether it was made on the context or through its graphics object.
    for (std::string& l : lines)
        if (l.rfind("G.", 0) == 0)
            l.erase(0, 2);
    return lines;
}

// Searches anywhere in the line, where Starting goes by the beginning. "Rectangle(Pen" therefore
// finds "DrawRectangle(Pen(...", but not "FillRectangle(Brush(...". The order of the calls is
// kept, and no match gives an empty list.
Lines Matching(const Lines& lines, const std::string& part) {
    Lines out;
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos)
            out.push_back(l);
    return out;
}

// Pins the defaults of a box whose colours and lines were not touched: the plain type neither
// fills nor frames, the other two fill white and frame with a black pen of width 1 in their own
// shape.
TEST_F(RichTextTest, NewBoxesFillAndFrameByType) {
    struct Case {
        int type;
        Lines fills, frames;
    } cases[] = {
        {70, {}, {}},
        {71, {"FillRectangle(Brush(#FFFFFFFF),0,0,50,20)"}, {"DrawRectangle(Pen(#FF000000,1,0),0,0,50,20)"}},
        {72, {"FillEllipse(Brush(#FFFFFFFF),0,0,50,20)"}, {"DrawEllipse(Pen(#FF000000,1,0),0,0,50,20)"}},
    };
    for (const Case& c : cases) {
        auto comp = Make(c.type);
        EXPECT_EQ(comp->GetType(), c.type);
        EXPECT_EQ(comp->GetBaseType(), 4);
        EXPECT_EQ(comp->IsKeepSizeIfZoomIn(), c.type == 70);
        comp->SetNormalRect(CRect(0, 0, 50, 20));
        const Lines lines = Drawn(*comp, 1.0);
        EXPECT_EQ(Starting(lines, "Fill"), c.fills) << c.type;
        // The frame expected for an ellipse sits in the same column as the rectangle's, so each
        // search expects it for its own type and an empty list for the others. This also catches a
        // box framed in both shapes.
        EXPECT_EQ(Matching(lines, "Rectangle(Pen"), c.type == 71 ? c.frames : Lines{}) << c.type;
        EXPECT_EQ(Matching(lines, "Ellipse(Pen"), c.type == 72 ? c.frames : Lines{}) << c.type;
    }
}

// The box's centre is (70,35). At zoom 2 it moves to (140,70); type 70 keeps 60 x 30 around it,
// giving 110,55,170,85, while type 71 doubles its edges to 80,40,200,100. At 0.5 both types halve
// their edges, and the centre (35,17.5) is recorded as (35,17).
TEST_F(RichTextTest, PlainFrameKeepsPageSizeWhenZoomedInAndTextNeverGrows) {
    // Frame and text area of a 60 x 30 box at (40, 20); the text is drawn at the page size scaled by the
    // zoom (at most 1) about its centre.
    struct Case {
        int type;
        double zoom;
        CRect normal;
        std::string frame;
        std::string textCentre;
        std::string textScale;
    } cases[] = {
        {70, 2.0, CRect(110, 55, 170, 85), "110,55,60,30", "TranslateTransform(140,70,0)",
         "ScaleTransform(1,1,0)"},
        {71, 2.0, CRect(80, 40, 200, 100), "80,40,120,60", "TranslateTransform(140,70,0)",
         "ScaleTransform(1,1,0)"},
        {70, 0.5, CRect(20, 10, 50, 25), "20,10,30,15", "TranslateTransform(35,17,0)",
         "ScaleTransform(0.5,0.5,0)"},
        {71, 0.5, CRect(20, 10, 50, 25), "20,10,30,15", "TranslateTransform(35,17,0)",
         "ScaleTransform(0.5,0.5,0)"},
    };
    for (const Case& c : cases) {
        auto comp = Make(c.type);
        // A new plain box has no frame, so the line is switched on here to make its rectangle show
        // up in the recording.
        comp->SetLineColorNone(false);
        comp->SetNormalRect(CRect(40, 20, 100, 50));
        comp->SetText("zoomed");
        EXPECT_EQ(comp->GetNormalRect(c.zoom), c.normal) << c.type << " at " << c.zoom;
        const Lines lines = Drawn(*comp, c.zoom);
        // Comparing with a list of one line checks the frame's position and size and also that no
        // second rectangle is drawn.
        EXPECT_EQ(Matching(lines, "DrawRectangle"),
                  Lines{"DrawRectangle(Pen(#FF000000,1,0)," + c.frame + ")"});
        // The text's centre need only occur somewhere, whereas its scale must be set exactly once.
        // The scale follows the zoom down to 0.5 but stays 1 at zoom 2, even for type 71, whose
        // frame does grow.
        EXPECT_FALSE(Matching(lines, c.textCentre).empty()) << c.type << " at " << c.zoom;
        EXPECT_EQ(Matching(lines, c.textScale).size(), 1u) << c.type << " at " << c.zoom;
        EXPECT_EQ(Starting(lines, "DrawImage").size(), 1u);
    }
}

// The reverse of GetNormalRect. At zoom 2 the screen rectangle has its centre at (200,100), which
// maps to (100,50). Type 70 keeps the 40 x 20 size given and stores 80,40,120,60; types 71 and 72
// divide each edge by 2 and store 90,45,110,55. Below zoom 1 the plain type divides its edges as
// well, so 10,10,50,31 at 0.5 becomes 20,20,100,62.
TEST_F(RichTextTest, AdjustingMapsTheScreenRectangleBack) {
    struct Case {
        int type;
        double zoom;
        CRect screen, stored;
    } cases[] = {
        {70, 2.0, CRect(180, 90, 220, 110), CRect(80, 40, 120, 60)},
        {71, 2.0, CRect(180, 90, 220, 110), CRect(90, 45, 110, 55)},
        {72, 2.0, CRect(180, 90, 220, 110), CRect(90, 45, 110, 55)},
        {70, 0.5, CRect(10, 10, 50, 31), CRect(20, 20, 100, 62)},
        {70, 1.0, CRect(30, 20, 10, 25), CRect(30, 20, 10, 25)}, // left as given, without a minimum size
    };
    for (const Case& c : cases) {
        auto comp = Make(c.type);
        comp->OnAdjustRect(c.screen, c.zoom);
        EXPECT_EQ(comp->GetOriginalRect(), c.stored) << c.type << " at " << c.zoom;
    }
}

// Rendering is observed through the address of the draw text's picture: the same pointer after a
// drawing means the picture was kept, another one means it was made anew.
TEST_F(RichTextTest, ResizeRendersAgainOnlyWhenTheWidthChanges) {
    CCompRichText comp;
    comp.SetNormalRect(CRect(0, 0, 120, 40));
    comp.SetText("some words");
    QImage pixels = richtest::White(300, 200);
    CDC dc(&pixels);
    comp.OnDraw(&dc, 1.0, 1);
    // The picture is fetched after the first drawing, and the assertion stops the test if there is
    // none, since the comparisons below would then say nothing.
    const vexa::ui::Metafile* first = comp.GetDrawText()->GetPicture();
    ASSERT_NE(first, nullptr);

    comp.OnAdjustRect(CRect(10, 0, 130, 90), 1.0); // same width, taller: the area changes, the text not
    // The flag is cleared between two adjustments of equal width, so the next drawing shows
    // whether the second one, which changes the height from 90 to 40, asks for a new rendering by
    // itself.
    comp.GetDrawText()->SetReCal(false);
    EXPECT_EQ(comp.GetOriginalRect(), CRect(10, 0, 130, 90));
    comp.OnAdjustRect(CRect(10, 0, 130, 40), 1.0);
    comp.OnDraw(&dc, 1.0, 1);
    EXPECT_EQ(comp.GetDrawText()->GetPicture(), first);

    // The width falls from 120 to 90, which changes where lines can break, so the old picture can
    // no longer serve.
    comp.OnAdjustRect(CRect(10, 0, 100, 40), 1.0);
    comp.OnDraw(&dc, 1.0, 1);
    EXPECT_NE(comp.GetDrawText()->GetPicture(), first);
}

// The box must be high enough for its text after SetRTF: the bottom edge moves down if needed,
// while left, top and right stay where they were.
TEST_F(RichTextTest, SetRtfGrowsTheBoxDownwardOnly) {
    CCompRichText sample;
    sample.SetText("one\r\ntwo\r\nthree");
    // A second box serves as the source of valid rich text with three paragraphs, so the test
    // needs no hand-written markup.
    const std::string rtf = sample.GetDrawText()->GetRTFText();

    CCompRichText low;
    // Only 5 high, far less than three lines need, so the fit has to act.
    low.SetNormalRect(CRect(5, 10, 205, 15));
    low.SetRTF(rtf);
    const CRect grown = low.GetOriginalRect();
    EXPECT_EQ(grown.left, 5);
    EXPECT_EQ(grown.top, 10);
    EXPECT_EQ(grown.right, 205);
    EXPECT_GT(grown.Height(), 30); // three lines
    EXPECT_EQ(low.GetDrawText()->GetText(), "one\r\ntwo\r\nthree");

    // With 390 units of height there is room to spare. The rectangle must come back unchanged, as
    // fitting enlarges a box but does not shrink it.
    CCompRichText tall;
    tall.SetNormalRect(CRect(5, 10, 205, 400));
    tall.SetRTF(rtf);
    EXPECT_EQ(tall.GetOriginalRect(), CRect(5, 10, 205, 400));
}

TEST_F(RichTextTest, NarrowBoxesDrawNoTextAndModeFiveDrawsAsScreen) {
    CCompRichText narrow;
    // A width of 5 leaves too little room for text, so no image of it is drawn although the box is
    // 40 high and has text.
    narrow.SetNormalRect(CRect(0, 0, 5, 40));
    narrow.SetText("hidden");
    EXPECT_TRUE(Starting(Drawn(narrow, 1.0), "DrawImage").empty());

    CCompRichText wide;
    wide.SetNormalRect(CRect(0, 0, 80, 40));
    wide.SetText("shown");
    const Lines outline = Drawn(wide, 1.0, 2);
    EXPECT_TRUE(Starting(outline, "DrawImage").empty()); // the outline pass draws a frame instead
    EXPECT_EQ(Starting(Drawn(wide, 1.0, 5), "DrawImage").size(), 1u);

    // A deleted box must leave no call at all in the recording, not merely omit its text.
    wide.SetDeleted(1);
    EXPECT_TRUE(Drawn(wide, 1.0).empty());
}

TEST_F(RichTextTest, DashesAreStretchedStylePatterns) {
    // A 1-wide dashed border: runs of 7.5 and gaps of 2.5 (the style's 3 and 1, times 2.5).
    CCompRichText comp;
    // The border is off in a new plain box; without this line there would be no dashes to measure.
    comp.SetLineColorNone(false);
    comp.SetLineStyle(1);
    comp.SetNormalRect(CRect(10, 10, 110, 60));
    QImage pixels = richtest::White(130, 80);
    CDC dc(&pixels);
    comp.OnDraw(&dc, 1.0, 1);
    std::vector<int> runs;
    bool inked = false;
    // Walks along the top edge at y = 10 and notes the x at which each dark run begins. The state
    // of the previous pixel is carried in inked, so a run several pixels long is counted once.
    for (int x = 10; x < 110; ++x) {
        const bool dark = qGray(pixels.pixel(x, 10)) < 128;
        if (dark && !inked)
            runs.push_back(x);
        inked = dark;
    }
    // One run and one gap take 10 pixels, so an edge of 100 holds about 10 runs. One more or less
    // is allowed for the ends of the line.
    ASSERT_GE(runs.size(), 9u);
    EXPECT_LE(runs.size(), 11u);
    // Distances between starts measure run and gap together. The 7.5 and 2.5 do not fall on whole
    // pixels, hence the tolerance of 1.
    for (size_t i = 1; i < runs.size(); ++i)
        EXPECT_NEAR(runs[i] - runs[i - 1], 10, 1) << "run " << i;
}

// The rectangle a box reports as really covered has to take in text that sticks out above or below
// the box, at any zoom tried here.
TEST_F(RichTextTest, RealRectCoversThePaintedText) {
    CCompRichText comp;
    comp.SetNormalRect(CRect(0, 0, 100, 4));
    comp.SetText("a text taller than its box");
    QImage pixels = richtest::White(200, 200);
    CDC dc(&pixels);
    // The text is drawn while the box is 40 high, and the height is then put back to 4. The paint
    // rectangle must now be taller than the box, which the assertion below confirms before the
    // comparisons rely on it.
    comp.SetNormalRect(CRect(0, 0, 100, 40));
    comp.OnDraw(&dc, 1.0, 1);
    comp.SetNormalRect(CRect(0, 0, 100, 4));
    const vexa::ui::RectF paint = comp.GetPaintRectF();
    ASSERT_GT(paint.Height, 4);
    const CRect at1 = comp.GetRealRect(1.0);
    EXPECT_LE(at1.top, int(paint.Y));
    EXPECT_GE(at1.bottom, int(paint.Y + paint.Height));
    // At half zoom the covered area must reach at least half as far down as the painted text does
    // on the page.
    const CRect half = comp.GetRealRect(0.5);
    EXPECT_GE(half.bottom, int((paint.Y + paint.Height) * 0.5));
    // Asking for the covered area is a query and must not enlarge the stored box.
    EXPECT_EQ(comp.GetOriginalRect(), CRect(0, 0, 100, 4));
}

TEST_F(RichTextTest, FontPropertyChangesTheWholeTextThroughTheSharedEdit) {
    CCompRichText comp;
    comp.SetNormalRect(CRect(0, 0, 200, 2));
    comp.SetText("two\r\nlines");
    // Setters on this interface act on the box's whole text, and the result is read back from the
    // box's own rich text below.
    IFontProperty* font = comp.GetFontProperty();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsUseFont());
    font->SetFontColor(int(vexa::ui::RGB(200, 0, 0)));
    const std::string rtf = comp.GetDrawText()->GetRTFText();
    // The range of 9 spans both lines with the break counted as one position: 3 + 1 + 5.
    EXPECT_TRUE(richtest::ColouredAs(rtf, 0, 9, vexa::ui::RGB(200, 0, 0)));
    EXPECT_GT(comp.GetOriginalRect().Height(), 2); // written back through SetRTF, which fits the box
    font->SetFontSize(20);
    EXPECT_EQ(font->GetFontSize(), 20);
    EXPECT_EQ(comp.GetFontProperty()->GetFontAlignVert(), 1);
    // The draw property is the box itself seen through its CDrawProperty base, not a separate
    // object. The casts go by way of that base so that the same address is compared.
    EXPECT_EQ(comp.GetDrawProperty(), static_cast<IDrawProperty*>(static_cast<CDrawProperty*>(&comp)));
}

// Covers both ways of copying, the constructor and CopyObject. A copy must take over the values
// but answer through a font property of its own; one shared with the source would send the copy's
// changes to the source.
TEST_F(RichTextTest, CopiesOwnTheirFontPropertyAndLeaveTheSourceAlone) {
    CCompRichTextEllipse source;
    source.SetNormalRect(CRect(0, 0, 100, 50));
    source.SetText("copied");
    source.SetBackColor(vexa::ui::RGB(1, 2, 3));
    source.GetFontProperty()->SetFontAlignVert(2);
    // Taken after the source is fully set up, as the reference for the last check.
    const std::string before = source.GetDrawText()->GetRTFText();

    CCompRichTextEllipse byCtor(source);
    CCompRichTextEllipse byCopy;
    byCopy.CopyObject(&source, false);
    for (CCompRichText* copy : {static_cast<CCompRichText*>(&byCtor), static_cast<CCompRichText*>(&byCopy)}) {
        EXPECT_NE(copy->GetFontProperty(), source.GetFontProperty());
        EXPECT_EQ(copy->GetFontProperty()->GetFontAlignVert(), 2);
        EXPECT_EQ(copy->GetBackColor(), vexa::ui::RGB(1, 2, 3));
        EXPECT_EQ(copy->GetDrawText()->GetText(), "copied");
        // Changing the copy is what gives the final comparison its meaning: if text or font
        // property were shared, the bold would turn up in the source's rich text.
        copy->GetFontProperty()->SetFontStyleBold(1);
        EXPECT_EQ(copy->GetFontProperty()->GetFontStyleBold(), 1);
    }
    EXPECT_EQ(source.GetDrawText()->GetRTFText(), before);
}

TEST_F(RichTextTest, InPlaceEditingTakesTheTextBack) {
    vexa::ui::CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 400, 300), 0, 0));
    CAutosizeRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(vexa::ui::WS_CHILD, CRect(0, 0, 10, 10), &parent, 5));
    CCompRichText comp;
    comp.SetNormalRect(CRect(0, 0, 100, 30));
    comp.SetText("before");
    // 0 differs from the 1 a new box reports, so the editor's alignment below must have come from
    // this box.
    comp.GetFontProperty()->SetFontAlignVert(0);
    CPoint at(200, 100);
    comp.StartRichEdit(&edit, at);
    EXPECT_TRUE(comp.IsEditing());
    // The editor is placed around the point passed in, not around the box's own position: 100 x 30
    // centred on (200,100) is 150,85,250,115, and one unit comes off each side.
    EXPECT_EQ(edit.GetInitRect(), CRect(151, 86, 249, 114));
    EXPECT_EQ(edit.GetVertAlign(), 0);
    EXPECT_EQ(edit.GetWindowText(), "before");
    int32_t start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    // Editing starts with the text selected from its first character. The upper end is a lower
    // bound because a rich edit may count its closing paragraph mark beyond the 6 letters.
    EXPECT_GE(end, 6);

    // Format changes go to the editing control while it edits.
    vexa::ui::CRichEditCtrl* lent = nullptr;
    // The control is handed out through the reference argument. It must be the one in use, because
    // a change made in the shared edit would not be seen by the user and would be replaced when
    // editing ends.
    comp.OnBeginSetRichEditFontProperty(lent);
    EXPECT_EQ(lent, &edit);
    comp.OnEndSetRichEditFontProperty(&edit);
    EXPECT_EQ(comp.GetDrawText()->GetText(), "before");

    // While editing nothing is drawn; a taller editor grows the box about its centre.
    edit.MoveWindow(CRect(0, 0, 120, 50));
    EXPECT_TRUE(Drawn(comp, 1.0).empty());
    // The new size is the editor's 120 x 50 plus 2 on each side, so 124 x 54, laid around the old
    // centre (50,15).
    EXPECT_EQ(comp.GetOriginalRect(), CRect(-12, -12, 112, 42));

    edit.SetWindowText("after");
    // Ending takes the text out of the control, hides it and leaves the box idle. The control
    // itself still belongs to the caller.
    comp.EndRichEdit();
    EXPECT_FALSE(comp.IsEditing());
    EXPECT_EQ(comp.GetDrawText()->GetText(), "after");
    EXPECT_FALSE(edit.IsWindowVisible());
    comp.EndRichEdit(); // idle: nothing
}

// Each type is written in both record forms and read back into new boxes. The fields get values
// that differ from one another where possible, so that two fields swapped in reading show up.
TEST_F(RichTextTest, RecordsRoundTripEveryTypeWithTheTextEnciphered) {
    for (int type : {70, 71, 72}) {
        auto comp = Make(type);
        comp->SetNormalRect(CRect(10, 20, 130, 70));
        comp->SetRadian(0.5f);
        comp->SetText("secret words");
        // The text's rectangle is stored apart from the box's, so it gets values unrelated to
        // those of the box.
        comp->GetDrawText()->SetNormalRect(CRect(1, 2, 3, 4));
        comp->SetBackColor(vexa::ui::RGB(10, 20, 30));
        comp->SetBackTansparent(type == 70);
        comp->SetLineColor(vexa::ui::RGB(250, 0, 5));
        comp->SetLineColorNone(false);
        comp->SetLineWidth(3);
        comp->SetLineStyle(2);
        comp->SetLineArrow(1);
        const std::string text = comptest::LineText(*comp);
        const std::string xml = comptest::Xml(*comp);
        // The words must not be readable in either form; in the XML the text travels in the Code
        // element.
        EXPECT_EQ(text.find("secret"), std::string::npos);
        EXPECT_EQ(xml.find("secret"), std::string::npos);
        EXPECT_NE(xml.find("<Code>"), std::string::npos);

        // The receiving boxes are made with the same type beforehand, as Load and LoadXml fill an
        // existing object.
        auto fromText = Make(type), fromXml = Make(type);
        comptest::TextFile file(text);
        ASSERT_TRUE(fromText->Load(file.file)) << type;
        ASSERT_TRUE(comptest::LoadXml(*fromXml, xml)) << type;
        for (CCompRichText* back : {fromText.get(), fromXml.get()}) {
            EXPECT_EQ(back->GetOriginalRect(), CRect(10, 20, 130, 70));
            EXPECT_FLOAT_EQ(back->GetRadian(), 0.5f);
            EXPECT_EQ(back->GetDrawText()->GetText(), "secret words");
            EXPECT_EQ(back->GetDrawText()->GetRTFText(), comp->GetDrawText()->GetRTFText());
            EXPECT_EQ(back->GetDrawText()->GetOriginalRect(), CRect(1, 2, 3, 4));
            EXPECT_EQ(back->GetBackColor(), vexa::ui::RGB(10, 20, 30));
            EXPECT_EQ(back->GetBackTansparent(), type == 70);
            EXPECT_EQ(back->GetLineColor(), vexa::ui::RGB(250, 0, 5));
            EXPECT_FALSE(back->GetLineColorNone());
            EXPECT_EQ(back->GetLineWidth(), 3);
            EXPECT_EQ(back->GetLineStyle(), 2);
            EXPECT_EQ(back->GetLineArrow(), 1);
        }
        // Saving through the draw-property base writes the whole record.
        std::ostringstream viaBase;
        static_cast<CDrawProperty&>(*comp).DoSave(viaBase);
        EXPECT_NE(text.find(viaBase.str()), std::string::npos);
    }
}

TEST_F(RichTextTest, MalformedRecordsFail) {
    CCompRichText comp;
    comp.SetNormalRect(CRect(0, 0, 40, 20));
    comp.SetText("x");
    const std::string text = comptest::LineText(comp);
    const std::string xml = comptest::Xml(comp);

    CCompRichText noCode;
    // Both elements are required: leaving out either the text's or the draw property's makes the
    // whole load fail instead of falling back to a default.
    EXPECT_FALSE(comptest::LoadXml(noCode, comptest::Without(xml, "Code")));
    CCompRichText noStyle;
    EXPECT_FALSE(comptest::LoadXml(noStyle, comptest::Without(xml, "LineStyle")));

    // The file ending inside each of the blocks.
    size_t cut = 0;
    int blocks = 0;
    // Each round keeps the blocks before the cut whole and drops the closing mark of the current
    // one, together with what follows. A new box is used each time so that nothing remains from an
    // earlier attempt.
    while ((cut = text.find("[END]", cut)) != std::string::npos) {
        CCompRichText back;
        comptest::TextFile file(text.substr(0, cut));
        EXPECT_FALSE(back.Load(file.file)) << "cut before [END] " << blocks;
        // Steps over the 5 characters of the mark just found; without this the search would find
        // the same one again and never finish.
        cut += 5;
        ++blocks;
    }
    // Object, component, draw property, the draw text's object and text blocks, and the rich-text level.
    EXPECT_EQ(blocks, 6);
}

} // namespace
