// The plain text component: keep-size geometry, growth while drawing, in-place editing and its records.

#include "comp_test_support.h"
#include "graphics/comp/component_factory.h"
#include "graphics/drawing/draw_text.h"
#include "graphics/module/graphics_module.h"
#include "graphics/text/comp_text.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/edit.h"

#include <gtest/gtest.h>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Fixture for the plain text component. Its drawing calls go to a recording context, so a test can
// read them back as text, and the creator registered in SetUp lets CreateComp turn a record into
// an object.
class TextComp : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterComponentCreator("CCompText", [](int16_t) -> CCompBase* { return new CCompText(); });
    }
    void TearDown() override { ExitGraphics(); }
    std::unique_ptr<CDC> dc = CDC::CreateRecording();
};

} // namespace

TEST_F(TextComp, KeepsPageSizeWhenZoomedIn) {
    CCompText text("t", CRect(100, 100, 200, 150));
    // The centre (150, 125) scales to (300, 250) while the size stays 100 by 50, which gives 250
    // to 350 across and 225 to 275 down.
    EXPECT_EQ(text.GetNormalRect(2.0), CRect(250, 225, 350, 275));
    EXPECT_EQ(text.GetNormalRect(0.5), CRect(50, 50, 100, 75));
    EXPECT_EQ(text.GetNormalRect(1.0), CRect(100, 100, 200, 150));
    // 150 * 0.05 is 7.5 and the bottom comes out as 7, so the fraction is dropped, not rounded up.
    EXPECT_EQ(text.GetNormalRect(0.05), CRect(5, 5, 10, 7)) << "no minimum size below zoom 0.1";

    // Resizing above zoom 1 maps only the centre back; below it every side.
    text.OnAdjustRect(CRect(200, 200, 300, 260), 2.0);
    // The centre (250, 230) halves to (125, 115) and the size 100 by 60 is kept, so the left side
    // is 125 - 50 = 75 and the top 115 - 30 = 85.
    EXPECT_EQ(text.GetNormalRect(1.0), CRect(75, 85, 175, 145));
    text.OnAdjustRect(CRect(20, 20, 81, 41), 0.5);
    EXPECT_EQ(text.GetNormalRect(1.0), CRect(40, 40, 162, 82));
}

TEST_F(TextComp, GrowsDownToItsTextAndNeverShrinks) {
    CCompText text("short", CRect(0, 0, 80, 10));
    // Drawing is what fits the box to its text, so each change of text needs an OnDraw before the
    // rectangle is read.
    text.OnDraw(dc.get(), 1.0, 1);
    const int oneLine = text.GetNormalRect(1.0).Height();
    text.GetDrawText()->SetText("a much longer text that needs several lines in a box this narrow");
    text.OnDraw(dc.get(), 1.0, 5);
    const CRect grown = text.GetNormalRect(1.0);
    EXPECT_GT(grown.Height(), oneLine);
    EXPECT_EQ(grown.left, 0);
    EXPECT_EQ(grown.top, 0);
    EXPECT_EQ(grown.Width(), 80);
    text.GetDrawText()->SetText("x");
    text.OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(text.GetNormalRect(1.0), grown);

    text.SetDeleted(1);
    // Earlier draws are still in the record; without clearing it the empty check could not hold.
    dc->ClearRecord();
    text.OnDraw(dc.get(), 1.0, 1);
    EXPECT_TRUE(dc->Recorded().empty());
}

TEST_F(TextComp, GrowthAboveZoomOneKeepsTheBoxWhereItIs) {
    CCompText text("", CRect(100, 100, 180, 110));
    text.GetDrawText()->SetText("a much longer text that needs several lines in a box this narrow");
    text.OnDraw(dc.get(), 2.0, 1);
    const CRect r = text.GetNormalRect(1.0);
    EXPECT_GT(r.Height(), 10);
    EXPECT_EQ(r.Width(), 80);
    EXPECT_NEAR(r.left, 100, 1);
}

TEST_F(TextComp, TipNamesTheRelatedMap) {
    CCompText text;
    EXPECT_EQ(text.GetTipName(), "text component");
    text.SetNetMapRelated("Core  ");
    EXPECT_EQ(text.GetTipName(), "point to: Core");
}

TEST_F(TextComp, CodeTenReadsAndWritesBackAsFiftyTwo) {
    CCompText source("hello\nworld", CRect(1, 2, 30, 40));
    source.SetObjectID(9);
    std::string record = source.GetSave();
    ASSERT_EQ(record.rfind("OBJ 52\n", 0), 0u) << record;
    // Only the two digits change and the length stays 6, so the rest of the record is still what
    // the component wrote.
    record.replace(0, 6, "OBJ 10");
    comptest::TextFile file(record);
    std::unique_ptr<CCompBase> read(CCompBase::CreateComp(file.file, 0));
    ASSERT_TRUE(read);
    // CreateComp chooses the class and Load then fills the object from the same file, so the two
    // run in this order with no rewind between them.
    ASSERT_TRUE(read->Load(file.file));
    EXPECT_EQ(read->GetType(), 52);
    EXPECT_EQ(read->GetBaseType(), 4);
    auto* text = dynamic_cast<CCompText*>(read.get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetDrawText()->GetText(), "hello\nworld");
    EXPECT_EQ(text->GetNormalRect(1.0), CRect(1, 2, 30, 40));
    EXPECT_EQ(text->GetSave().substr(0, 7), "OBJ 52\n");
}

TEST_F(TextComp, XmlRoundTripAndFailures) {
    CCompText source("note", CRect(5, 5, 60, 30));
    source.GetDrawText()->SetTextColor(vexa::ui::RGB(1, 2, 3));
    const std::string doc = comptest::Xml(source);
    CCompText back;
    ASSERT_TRUE(comptest::LoadXml(back, doc));
    EXPECT_EQ(back.GetDrawText()->GetText(), "note");
    EXPECT_EQ(back.GetDrawText()->GetTextColor(), vexa::ui::RGB(1, 2, 3));
    EXPECT_EQ(back.GetNormalRect(1.0), CRect(5, 5, 60, 30));
    CCompText missing;
    EXPECT_FALSE(comptest::LoadXml(missing, comptest::Without(doc, "LayerID")));
}

TEST_F(TextComp, CopyHasItsOwnDrawText) {
    CCompText source("one", CRect(0, 0, 10, 10));
    source.SetNetMapRelated("Other");
    CCompText copy;
    EXPECT_EQ(copy.CopyObject(&source, false), 1);
    // Changing the source after the copy is what would show sharing: with one common text object
    // the copy would now read two.
    source.GetDrawText()->SetText("two");
    EXPECT_EQ(copy.GetDrawText()->GetText(), "one");
    EXPECT_EQ(copy.GetNetMapRelated(), "Other");
}

TEST_F(TextComp, InPlaceEditing) {
    vexa::ui::CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 400, 300), 0, vexa::ui::WS_VISIBLE));
    vexa::ui::CEdit edit;
    ASSERT_TRUE(edit.Create(0, CRect(0, 0, 10, 10), &parent, 1));

    CCompText text("before", CRect(10, 0, 50, 20));
    text.EndEdit(); // nothing runs yet
    CPoint centre(30, 10);
    text.StartEdit(&edit, centre);
    // The component is only 40 by 20, yet the edit gets 100 by 60. Centred on (30, 10) that would
    // begin at (-20, -20); the expected origin is the parent's corner, with the size kept.
    EXPECT_EQ(edit.GetWidget()->geometry(), QRect(0, 0, 100, 60));
    EXPECT_TRUE(edit.IsWindowVisible());
    EXPECT_EQ(edit.GetWindowText(), "before");
    EXPECT_EQ(edit.GetLimitText(), CCompText::MAX_TEXT_LENGTH);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6);

    edit.SetWindowText("");
    text.EndEdit();
    EXPECT_EQ(text.GetDrawText()->GetText(), "before") << "an emptied edit keeps the text";
    EXPECT_FALSE(edit.IsWindowVisible());

    text.StartEdit(&edit, centre);
    // StartEdit loads the component's text into the edit, so new text must be set after it and
    // before EndEdit, which takes it over.
    edit.SetWindowText("after");
    text.EndEdit();
    EXPECT_EQ(text.GetDrawText()->GetText(), "after");
}
