// Device colour records and label controllers: their own rules, the pie they draw, and their records in both
// forms, including the reading cases of short colour lines, blank kind lines and early end lines.

#include "graphics/label/comp_label.h"
#include "graphics/map/net_map.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include "graphics/tests/highlight_test_support.h"
#include "graphics/tests/link_test_support.h"
#include "graphics/tests/map_test_components.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using hltest::TestCtrlerCategory;
using hltest::TestLabelCtrler;
using hltest::LoadText;
using hltest::LoadXml;
using hltest::SaveText;
using hltest::SaveXml;
using link_test::Lines;
using link_test::Matching;
using maptest::CTestComp;
using vexa::ui::CDC;
using vexa::ui::COLORREF;
using vexa::ui::CRect;

namespace {

// The page is a fixture member, and GoogleTest builds a new fixture for every test, so each test
// starts with an empty map and may reuse ids such as 1 or 7. The helpers return the raw component
// pointer, which the tests bind to a record or a controller directly.
class DeviceRecords : public vexa::ui::testing::AppTest {
protected:
    // The id is set before the component goes on the map; it is the number that a bound record
    // later reports from GetCompID and writes in its saved forms.
    CTestComp* AddComp(int16_t code, CRect rect, uint32_t id) {
        auto* comp = new CTestComp(code);
        comp->SetNormalRect(rect);
        comp->SetObjectID(id);
        map.AddCreatedComponent(comp, false, true);
        return comp;
    }
    // The parent is given by id and not by pointer, so a label may name an owner that is not on
    // the map, as parent 8 does in the test of labels on the map.
    CCompLabel* AddLabel(int kind, int parent, uint32_t id) {
        auto* label = new CCompLabel(CRect(0, 50, 60, 64));
        label->SetValueType(kind);
        label->SetValueString("text");
        label->SetValueAlias("text");
        label->SetParentCompID(parent);
        label->SetObjectID(id);
        map.AddCreatedComponent(label, false, true);
        return label;
    }

    CNetMap map;
};

} // namespace

// The colour given to the constructor counts as the first entry, so appending 0x0000FF again
// changes nothing and the list stays at two. Slices are drawn in list order, which is why the
// order matters as well as the uniqueness.
TEST_F(DeviceRecords, PieColoursAreUniqueAndKeepTheirOrder) {
    CDeviceBackgroundColor record(nullptr, 0x0000FF);
    record.AppendColor(0x00FF00);
    record.AppendColor(0x0000FF);
    EXPECT_EQ(record.GetColors(), (std::vector<COLORREF>{0x0000FF, 0x00FF00}));
    record.AppendColor(0xFF0000);
    EXPECT_EQ(record.GetColors().back(), 0xFF0000u);

    // A site record holds one colour: appending sets that colour and leaves the list from
    // GetColors empty.
    CSiteHighlightColor site;
    site.AppendColor(0x123456);
    EXPECT_TRUE(site.GetColors().empty());
    EXPECT_EQ(site.GetColor(), 0x123456u);
}

TEST_F(DeviceRecords, PieSlicesOnTheGrownDeviceBox) {
    CTestComp* device = AddComp(1000, CRect(100, 100, 140, 140), 1);
    CDeviceBackgroundColor record(device, 0x0000FF);
    record.AppendColor(0x00FF00);
    record.AppendColor(0xFF0000);
    struct Case {
        double zoom;
        const char* box;
    };
    // The device box grows on every side by 8 times the zoom, but by no more than 8. At 0.5 the
    // scaled box 50..70 grows by 4 to 46 with width 28; at 2.0 the box 200..280 grows by 8, not
    // 16, to 192 with width 96.
    const Case cases[] = {{1.0, "92,92,56,56"}, {0.5, "46,46,28,28"}, {2.0, "192,192,96,96"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        auto dc = CDC::CreateRecording();
        record.OnDraw(dc.get(), c.zoom, 1);
        const std::string box = c.box;
        // The last two numbers are start angle and sweep: three colours share 360 degrees, so each
        // gets 120, starting at 0, 120 and 240. COLORREF keeps red in its low byte while the brush
        // prints alpha, red, green, blue, so 0x0000FF shows as #FFFF0000.
        EXPECT_EQ(Matching(dc->Recorded(), "FillPie("),
                  (Lines{"FillPie(Brush(#FFFF0000)," + box + ",0,120)", "FillPie(Brush(#FF00FF00)," + box + ",120,120)",
                         "FillPie(Brush(#FF0000FF)," + box + ",240,120)"}));
        EXPECT_EQ(Matching(dc->Recorded(), "DrawArc(").size(), 3u);
        // Each slice also gets a black outline one unit wide over its own angles; the second arc
        // stands for the rest.
        EXPECT_EQ(Matching(dc->Recorded(), "DrawArc(")[1], "DrawArc(Pen(#FF000000,1,0)," + box + ",120,120)");
    }

    CDeviceBackgroundColor single(device, 0x0000FF);
    auto dc = CDC::CreateRecording();
    single.OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(Matching(dc->Recorded(), "FillPie("), Lines{"FillPie(Brush(#FFFF0000),92,92,56,56,0,360)"});

    // Two ways to have nothing to paint: no device bound at all, and a device bound to a record
    // whose colour list is still empty. Neither may leave a single drawing call.
    CDeviceBackgroundColor unbound, empty;
    empty.SetCompBase(device);
    for (CDeviceBackgroundColor* nothing : {&unbound, &empty}) {
        auto none = CDC::CreateRecording();
        nothing->OnDraw(none.get(), 1.0, 1);
        EXPECT_TRUE(none->Recorded().empty());
    }
}

TEST_F(DeviceRecords, PieSlicesOnAnImageRunClockwiseFromTheRight) {
    // The box 40..120 grows by 8 on each side to 32..128, which gives the centre and radius used
    // below and leaves the pixel (5, 5) outside the pie.
    CTestComp* device = AddComp(1000, CRect(40, 40, 120, 120), 1);
    CDeviceBackgroundColor record(device, 0x0000FF); // red
    record.AppendColor(0x00FF00);                      // green
    record.AppendColor(0xFF0000);                      // blue
    QImage image(160, 160, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the CDC before any pixel is read, so no drawing object is still
        // open on the image.
        CDC dc(&image);
        record.OnDraw(&dc, 1.0, 1);
    }
    // Centre (80, 80), radius 48; sample at radius 30, y grows downwards.
    const auto at = [&](double degrees) {
        const double r = degrees * M_PI / 180;
        // The mask drops alpha. QImage gives red in the high byte, the reverse of COLORREF, so the
        // red slice reads as 0xFF0000 here although it was set as 0x0000FF.
        return image.pixel(int(80 + 30 * std::cos(r)), int(80 + 30 * std::sin(r))) & 0xFFFFFF;
    };
    // The samples sit in the middle of the slices 0..120, 120..240 and 240..360. At 60 degrees the
    // point is near (95, 105), below the centre, so finding the first colour there shows that
    // angles run clockwise on the screen.
    EXPECT_EQ(at(60), 0xFF0000u);
    EXPECT_EQ(at(180), 0x00FF00u);
    EXPECT_EQ(at(300), 0x0000FFu);
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(DeviceRecords, SiteHighlightRecolorsALabelForOneDrawing) {
    CCompLabel* label = AddLabel(1, 1, 2);
    label->SetValueColor(0x000000);
    // The label is black and the record red: the text must be painted with the record's colour,
    // and the label must have its black back once OnDraw returns.
    CSiteHighlightColor record(label, 0x0000FF);
    auto dc = CDC::CreateRecording();
    record.OnDraw(dc.get(), 1.0, 1);
    const Lines strings = Matching(dc->Recorded(), "DrawString(");
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_NE(strings[0].find("Brush(#FFFF0000)"), std::string::npos) << strings[0];
    EXPECT_EQ(label->GetValueColor(), 0x000000u);

    // The component bound here is not a label, so a site record has no text to recolour and draws
    // nothing.
    CSiteHighlightColor other(AddComp(1000, CRect(0, 0, 10, 10), 3), 0x0000FF);
    auto none = CDC::CreateRecording();
    other.OnDraw(none.get(), 1.0, 1);
    EXPECT_TRUE(none->Recorded().empty());
}

TEST_F(DeviceRecords, PieRecordInBothForms) {
    CTestComp* device = AddComp(1000, CRect(0, 0, 10, 10), 7);
    CDeviceBackgroundColor record(device, 255);
    record.AppendColor(65280);
    // The text form is the tag, the component id, the number of colours, the colours in decimal on
    // one line, and the end line.
    EXPECT_EQ(SaveText(record), "OV-OBJ-TAG-DEVICE-BACK-COLOR\n7\n2\n255 65280\n[END]\n");
    const std::string xml = SaveXml(record);
    EXPECT_EQ(xml.find("<Tag>"), std::string::npos) << xml;
    CDeviceBackgroundColor fromXml;
    ASSERT_TRUE(LoadXml(fromXml, xml));
    EXPECT_EQ(fromXml.GetCompID(), 7);
    EXPECT_EQ(fromXml.GetColors(), (std::vector<COLORREF>{255, 65280}));

    struct Case {
        const char* text;
        bool ok;
        int id;
        std::vector<COLORREF> colors;
    };
    // The input starts at the id, without the tag line. A count of 3 over two numbers fills the
    // third with 0. Equal colours are kept as read, so reading does not apply the uniqueness rule
    // of AppendColor. An end line in place of the count is accepted as no colours, while input
    // that stops without an end line fails, though the id already read stays in the record.
    const Case cases[] = {
        {"7\n3\n255 65280\n[END]\n", true, 7, {255, 65280, 0}},
        {"7\n0\n[END]\n", true, 7, {}},
        {"7\n2\n255 255\n[END]\n", true, 7, {255, 255}},
        {"7\n[END]\n", true, 7, {}},
        {"7\n2\n", false, 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CDeviceBackgroundColor back;
        EXPECT_EQ(LoadText(back, c.text), c.ok);
        EXPECT_EQ(back.GetCompID(), c.id);
        EXPECT_EQ(back.GetColors(), c.colors);
    }

    CDeviceBackgroundColor noColors, noId;
    // In the XML form the colours may be missing, but the object id may not.
    ASSERT_TRUE(LoadXml(noColors, "<Ioobj><ObjectID>4</ObjectID></Ioobj>"));
    EXPECT_TRUE(noColors.GetColors().empty());
    EXPECT_FALSE(LoadXml(noId, "<Ioobj><Colors><Color>1</Color></Colors></Ioobj>"));
}

TEST_F(DeviceRecords, SiteRecordInBothForms) {
    CCompLabel* label = AddLabel(1, 1, 9);
    CSiteHighlightColor record(label, 0xABCDEF);
    // A site record writes its colour alone, with no count before it; 0xABCDEF is 11259375 in
    // decimal.
    EXPECT_EQ(SaveText(record), "OV-OBJ-TAG-SITE-HIGHLIGHT-COLOR\n9\n11259375\n[END]\n");
    CSiteHighlightColor fromXml;
    ASSERT_TRUE(LoadXml(fromXml, SaveXml(record)));
    EXPECT_EQ(fromXml.GetCompID(), 9);
    EXPECT_EQ(fromXml.GetColor(), 0xABCDEFu);
    CSiteHighlightColor fromText;
    ASSERT_TRUE(LoadText(fromText, "9\n11259375\n[END]\n"));
    EXPECT_EQ(fromText.GetColor(), 0xABCDEFu);
    CSiteHighlightColor noColor;
    // Unlike the colour list of a pie record, the single colour is required: an id without it
    // fails the read.
    EXPECT_FALSE(LoadXml(noColor, "<Ioobj><Tag>t</Tag><ObjectID>9</ObjectID></Ioobj>"));
}

TEST_F(DeviceRecords, RecordsOfGoneComponentsWriteNothing) {
    CTestComp* device = AddComp(1000, CRect(0, 0, 10, 10), 7);
    // The deleted flag alone is enough: the component object still exists and its id could be
    // read, yet nothing bound to it may be saved.
    device->SetDeleted(1);
    CDeviceBackgroundColor pie(device, 255);
    CSiteHighlightColor site(device, 255);
    TestLabelCtrler ctrler;
    ctrler.Init(&map, device);
    CDeviceBackgroundColor unbound;
    // The element type is spelled out because the four pointers have different types and must all
    // convert to IOObj*.
    for (IOObj* obj : std::initializer_list<IOObj*>{&pie, &site, &ctrler, &unbound}) {
        SCOPED_TRACE(obj->ObjectTag());
        // Starting from true makes sure that the false checked below was set by the failed save.
        bool ok = true;
        EXPECT_EQ(SaveText(*obj, &ok), "");
        EXPECT_FALSE(ok);
        EXPECT_EQ(SaveXml(*obj), "");
    }
}

TEST_F(DeviceRecords, LabelControllerKindsAndRecords) {
    CTestComp* device = AddComp(1000, CRect(0, 0, 10, 10), 7);
    TestLabelCtrler ctrler;
    ctrler.Init(&map, device);
    EXPECT_EQ(ctrler.GetCompID(), 7);
    ctrler.GetLabelVisiblities() = {32, 1};
    // The kinds are held in a set, so {32, 1} is written in ascending order. The second list, the
    // history, is empty here and leaves a blank line before the end line.
    EXPECT_EQ(SaveText(ctrler), std::string(hltest::kLabelCtrlerTag) + "\n7\n1;32;\n\n[END]\n");

    // The blank history line is passed over, so the end line comes in its place.
    TestLabelCtrler fromText;
    ASSERT_TRUE(LoadText(fromText, "7\n1;32;\n\n[END]\n"));
    EXPECT_EQ(fromText.GetCompID(), 7);
    EXPECT_EQ(fromText.GetLabelVisiblities(), (std::set<int>{1, 32}));
    EXPECT_TRUE(fromText.GetHistoryLabelVisiblities().empty());
    // A blank first list lets the history take its place.
    TestLabelCtrler shifted;
    // After the shift, only 5 is taken from "5; 6;": what follows the blank in the line is not
    // read.
    ASSERT_TRUE(LoadText(shifted, "7\n\n5; 6;\n[END]\n"));
    EXPECT_EQ(shifted.GetLabelVisiblities(), (std::set<int>{5}));
    EXPECT_TRUE(shifted.GetHistoryLabelVisiblities().empty());
    TestLabelCtrler cut;
    EXPECT_FALSE(LoadText(cut, "7\n1;\n"));

    TestLabelCtrler fromXml;
    // Empty items between semicolons are skipped, so ";;7;" gives just 7.
    ASSERT_TRUE(LoadXml(fromXml, "<Ioobj><Tag>t</Tag><ObjectID>3</ObjectID><LabelVisiblities>;;7;</LabelVisiblities>"
                                 "<HistoryLabelVisiblities>2;1;</HistoryLabelVisiblities></Ioobj>"));
    EXPECT_EQ(fromXml.GetLabelVisiblities(), (std::set<int>{7}));
    EXPECT_EQ(fromXml.GetHistoryLabelVisiblities(), (std::set<int>{1, 2}));
    TestLabelCtrler noHistory;
    // The history element is required even when there is nothing to put in it. A failed read does
    // not roll back: the first list, read before the failure, stays in the controller.
    EXPECT_FALSE(LoadXml(noHistory, "<Ioobj><ObjectID>3</ObjectID><LabelVisiblities>1;</LabelVisiblities></Ioobj>"));
    EXPECT_EQ(noHistory.GetLabelVisiblities(), (std::set<int>{1}));
}

TEST_F(DeviceRecords, LabelsOnMapAreTheOwnersLiveLabels) {
    // Of the four labels, 21 belongs to another owner and 22 is flagged deleted, so 20 and 23
    // remain, in the order they were added.
    CTestComp* device = AddComp(1000, CRect(0, 0, 10, 10), 7);
    CCompLabel* first = AddLabel(1, 7, 20);
    AddLabel(32, 8, 21);
    CCompLabel* gone = AddLabel(33, 7, 22);
    gone->SetDeleted(1);
    CCompLabel* second = AddLabel(34, 7, 23);

    // Without Init the controller has neither map nor device, and asking for its labels must
    // simply find none.
    TestLabelCtrler unplaced;
    unplaced.GetLabelsOnMap();
    EXPECT_TRUE(unplaced.GetLabels().empty());
    TestLabelCtrler ctrler;
    ctrler.Init(&map, device);
    ctrler.GetLabelsOnMap();
    EXPECT_EQ(ctrler.GetLabels(), (std::vector<CCompLabel*>{first, second}));
}

TEST_F(DeviceRecords, ControllerCategoryRecord) {
    TestCtrlerCategory category("BGP peers");
    EXPECT_EQ(SaveText(category), std::string(hltest::kCtrlerCategoryTag) + "\n!BGP peers\n[END]\n");
    const std::string xml = SaveXml(category);
    EXPECT_EQ(xml.find("<Tag>"), std::string::npos);
    TestCtrlerCategory fromXml, fromText, bad;
    ASSERT_TRUE(LoadXml(fromXml, xml));
    EXPECT_EQ(fromXml.GetDescription(), "BGP peers");
    // A text description is marked by a leading "!", which is not part of the value. Unknown lines
    // between it and the end line are passed over, while a description without the mark fails the
    // read.
    ASSERT_TRUE(LoadText(fromText, "!BGP peers\nextra\n[END]\n"));
    EXPECT_EQ(fromText.GetDescription(), "BGP peers");
    EXPECT_FALSE(LoadText(bad, "BGP peers\n[END]\n"));
    // The same description does not make two categories equal: fromXml holds "BGP peers" too.
    EXPECT_FALSE(category.IsEqual(&fromXml));
}
