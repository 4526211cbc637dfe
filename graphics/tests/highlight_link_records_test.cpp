// Link colour records and link style controllers: the bands painted over a link, the curved link's arc, the
// group bands, their records in both forms, and putting styles on links and taking them off again.

#include "graphics/highlight/link_style_ctrler.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include "graphics/tests/highlight_test_support.h"
#include "graphics/tests/link_test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using hltest::TestStyleCategory;
using hltest::LoadText;
using hltest::LoadXml;
using hltest::SaveXml;
using link_test::Lines;
using link_test::Matching;
using vexa::ui::CDC;
using vexa::ui::COLORREF;
using vexa::ui::CPoint;

namespace {

// Each test starts with an empty map, puts links on it and hangs colour records or style
// controllers on them. The records are then drawn into a recording device context, so the expected
// values are exact pens and end points instead of pixels.
class LinkRecords : public vexa::ui::testing::AppTest {
protected:
    // The link's own pen is red, thickness 3, style 2. It shows up as Pen(#FFFF0000,3,2) wherever
    // a record draws the rest of the link, and as 255, 3, 2 where a style controller saves the old
    // style.
    CLinkLine* AddLink(CPoint a, CPoint b, uint32_t id, int linkType = 0) {
        auto* link = new CLinkLine(linkType);
        const CPoint pts[2] = {a, b};
        link->SetTwoPoint(pts);
        link->SetObjectID(id);
        link->SetLineColor(0x0000FF);
        link->SetLineThick(3);
        link->SetLineStyle(2);
        map.AddCreatedComponent(link, false, true);
        return link;
    }
    // The list must not be empty, since its first colour goes to the constructor. The record is
    // returned as a raw pointer, which the tests pass on to the map.
    static CLinkLineBackgroundColor* Record(CLinkLine* link, int vertex, std::vector<COLORREF> colors) {
        auto* record = new CLinkLineBackgroundColor(link, colors.front(), vertex);
        for (size_t i = 1; i < colors.size(); ++i)
            record->AppendColor(colors[i]);
        return record;
    }
    // Keeps the straight lines only; the arc of a curved link is recorded as DrawPath and would be
    // missed here.
    static Lines DrawnLines(CLinkLineBackColor& record, double zoom) {
        auto dc = CDC::CreateRecording();
        record.OnDraw(dc.get(), zoom, 1);
        return Matching(dc->Recorded(), "DrawLine(");
    }

    CNetMap map;
};

} // namespace

TEST_F(LinkRecords, BandsRunFromTheVertexOverTheWholeLink) {
    CLinkLine* link = AddLink(CPoint(0, 0), CPoint(300, 0), 5);
    CLinkLineBackgroundColor* record = Record(link, 0, {0x0000FF, 0x00FF00, 0xFF0000});
    map.AddLinkLineBackColor(link, record);
    // Three colours share the length of 300, so each band is 100 long, painted solid at twice the
    // link's thickness of 3. The closing line uses the link's own pen and runs from the far end
    // back to where the bands stop, here a line of no length.
    EXPECT_EQ(DrawnLines(*record, 1.0), (Lines{"DrawLine(Pen(#FFFF0000,6,0),0,0,100,0)",
                                               "DrawLine(Pen(#FF00FF00,6,0),100,0,200,0)",
                                               "DrawLine(Pen(#FF0000FF,6,0),200,0,300,0)",
                                               // the rest of the link: none left
                                               "DrawLine(Pen(#FFFF0000,3,2),300,0,300,0)"}));
    // From the other end the bands run backwards.
    record->SetVertex(1);
    EXPECT_EQ(DrawnLines(*record, 1.0)[0], "DrawLine(Pen(#FFFF0000,6,0),300,0,200,0)");
}

TEST_F(LinkRecords, ANamedFarPortHalvesTheStretch) {
    CLinkLine* link = AddLink(CPoint(0, 0), CPoint(300, 0), 5);
    // Both the device name and the port name at the far end are needed to halve the stretch. The
    // bands then share 150 instead of 300, 50 each, and the rest of the link runs from 300 back to
    // 150.
    link->SetDevName(1, "R2");
    link->SetPortName(1, "Gi0/2");
    CLinkLineBackgroundColor* record = Record(link, 0, {0x0000FF, 0x00FF00, 0xFF0000});
    map.AddLinkLineBackColor(link, record);
    EXPECT_EQ(DrawnLines(*record, 1.0), (Lines{"DrawLine(Pen(#FFFF0000,6,0),0,0,50,0)",
                                               "DrawLine(Pen(#FF00FF00,6,0),50,0,100,0)",
                                               "DrawLine(Pen(#FF0000FF,6,0),100,0,150,0)",
                                               "DrawLine(Pen(#FFFF0000,3,2),300,0,150,0)"}));
    // A record at the other end draws that half itself.
    map.AddLinkLineBackColor(link, Record(link, 1, {0x00FFFF}));
    EXPECT_EQ(DrawnLines(*record, 1.0).size(), 3u);

    // Only one name at the far end: no halving.
    CLinkLine* half = AddLink(CPoint(0, 100), CPoint(300, 100), 6);
    half->SetDevName(1, "R2");
    CLinkLineBackgroundColor* whole = Record(half, 0, {0x0000FF});
    map.AddLinkLineBackColor(half, whole);
    EXPECT_EQ(DrawnLines(*whole, 1.0)[0], "DrawLine(Pen(#FFFF0000,6,0),0,100,300,100)");
}

TEST_F(LinkRecords, BandLengthsTruncateAndWidthsFollowTheZoom) {
    CLinkLine* link = AddLink(CPoint(0, 0), CPoint(100, 0), 5);
    // The band length is cut to a whole number first and then added up: 100 / 3 gives 33, so the
    // bands end at 33, 66 and 99 and the last unit falls to the rest of the link.
    CLinkLineBackgroundColor* record = Record(link, 0, {1, 2, 3});
    map.AddLinkLineBackColor(link, record);
    const Lines atOne = DrawnLines(*record, 1.0);
    EXPECT_EQ(atOne[0], "DrawLine(Pen(#FF010000,6,0),0,0,33,0)");
    EXPECT_EQ(atOne[2], "DrawLine(Pen(#FF030000,6,0),66,0,99,0)");
    struct Case {
        double zoom;
        const char* firstBand;
        const char* rest;
    };
    // Lengths are divided after zooming: 50 / 3 gives 16, 200 / 3 gives 66 and 10 / 3 gives 3.
    // Widths shrink with the zoom but do not grow above 1.0. The band width is doubled before it
    // is cut, so at 0.5 it is 3 while the rest, 1.5, becomes 1; at 0.1 both reach 0.
    const Case cases[] = {
        {0.5, "DrawLine(Pen(#FF010000,3,0),0,0,16,0)", "DrawLine(Pen(#FFFF0000,1,2),50,0,50,0)"},
        {2.0, "DrawLine(Pen(#FF010000,6,0),0,0,66,0)", "DrawLine(Pen(#FFFF0000,3,2),200,0,200,0)"},
        {0.1, "DrawLine(Pen(#FF010000,0,0),0,0,3,0)", "DrawLine(Pen(#FFFF0000,0,2),10,0,10,0)"},
    };
    for (const Case& c : cases) {
        const Lines lines = DrawnLines(*record, c.zoom);
        // Three bands and the rest; checking the count first keeps front and back from being taken
        // on an empty list.
        ASSERT_EQ(lines.size(), 4u) << c.zoom;
        EXPECT_EQ(lines.front(), c.firstBand);
        EXPECT_EQ(lines.back(), c.rest);
    }
}

TEST_F(LinkRecords, RecordsThatCannotDrawDrawNothingAtAll) {
    CLinkLine* link = AddLink(CPoint(0, 0), CPoint(300, 0), 5);
    // A vertex is 0 or 1, so -1 and 2 are just outside on either side. The others lack one thing
    // each: a link, a colour, or the link's points. None may draw even the plain rest of the link.
    CLinkLineBackgroundColor badLow(link, 1, -1), badHigh(link, 1, 2), unbound(nullptr, 1, 0), empty;
    empty.SetLinkLine(link);
    empty.SetVertex(0);
    auto* noPoints = new CLinkLine(0);
    map.AddCreatedComponent(noPoints, true, true);
    CLinkLineBackgroundColor pointless(noPoints, 1, 0);
    for (CLinkLineBackColor* record : {&badLow, &badHigh, &unbound, &empty, &pointless}) {
        auto dc = CDC::CreateRecording();
        record->OnDraw(dc.get(), 1.0, 1);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(dc->Recorded().empty()) << dc->Recorded().front();
    }
}

TEST_F(LinkRecords, GroupBandsTakeTheirOwnWidthsAndDashes) {
    CLinkLine* link = AddLink(CPoint(0, 0), CPoint(200, 0), 5);
    auto* group = new CLinkGroupHighlightColor(link, 0x0000FF, 0);
    map.AddLinkLineBackColor(link, group);
    group->AppendColor(0x00FF00);
    group->AppendLineThick(3);
    group->AppendLineStyle(1);
    // A group needs a thickness and a style for every colour. While the lists differ in length it
    // draws nothing at all, not even the bands that are complete.
    EXPECT_TRUE(DrawnLines(*group, 1.0).empty()) << "one thickness for two colours";
    group->AppendLineThick(8);
    group->AppendLineStyle(4);
    // The group's thicknesses are used as given, 3 and 8, without the doubling of the plain
    // record. The rest of the link still takes the link's own pen.
    EXPECT_EQ(DrawnLines(*group, 1.0), (Lines{"DrawLine(Pen(#FFFF0000,3,1),0,0,100,0)",
                                              "DrawLine(Pen(#FF00FF00,8,4),100,0,200,0)",
                                              "DrawLine(Pen(#FFFF0000,3,2),200,0,200,0)"}));
    // Group widths are not cut to whole numbers: 3 at zoom 0.5 stays 1.5, where a plain record
    // would print a whole number.
    EXPECT_EQ(DrawnLines(*group, 0.5)[0], "DrawLine(Pen(#FFFF0000,1.5,1),0,0,50,0)");
}

TEST_F(LinkRecords, CurvedLinkBandsStopBeforeTheGreyArc) {
    CLinkLine* link = AddLink(CPoint(0, 0), CPoint(300, 0), 5, 5);
    link->SetCurveAdjustPoint(CPoint(150, 100));
    CLinkLineBackgroundColor* record = Record(link, 0, {0x0000FF});
    map.AddLinkLineBackColor(link, record);
    // The context is kept here, because the test needs the arc and the order of the calls as well
    // as the lines.
    auto dc = CDC::CreateRecording();
    // Halfway between (0, 0) and (150, 125) is (75, 62.5), cut to (75, 62); from the end at (300,
    // 0) the middle is (225, 62).
    record->OnDraw(dc.get(), 1.0, 1);
    // The control point lies a quarter further out than (150, 100): (150, 125); the bands reach the middle
    // of the start and the control point, the far part runs from the end to the other middle.
    EXPECT_EQ(Matching(dc->Recorded(), "DrawLine("),
              (Lines{"DrawLine(Pen(#FFFF0000,6,0),0,0,75,62)", "DrawLine(Pen(#FFFF0000,3,2),300,0,225,62)"}));
    const Lines arc = Matching(dc->Recorded(), "DrawPath(");
    ASSERT_EQ(arc.size(), 1u);
    // rfind with position 0 tests for a prefix: the arc's pen is checked, the points of the path
    // are not.
    EXPECT_EQ(arc[0].rfind("DrawPath(Pen(#FF404040,6,0),", 0), 0u) << arc[0];
    const Lines order = Matching(dc->Recorded(), "Draw");
    EXPECT_EQ(order[1].rfind("DrawPath(", 0), 0u) << "the arc between the bands and the rest";
}

TEST_F(LinkRecords, RecordFormsAppendWhatTheyRead) {
    CLinkLine* link = AddLink(CPoint(0, 0), CPoint(300, 0), 5);
    CLinkLineBackgroundColor record(link, 255, 1);
    record.AppendColor(65280);
    record.AppendLineThick(4);
    record.AppendLineStyle(3);
    std::ostringstream text;
    ASSERT_TRUE(record.Save(text));
    // The text form has the link id, the vertex, the count and the colours, but no place for the
    // thickness and style appended above; those two survive only in the XML form read back below.
    EXPECT_EQ(text.str(), "OV-OBJ-TAG-LINKLINE-BACK-COLOR\n5\n1\n2\n255 65280\n[END]\n");

    const std::string xml = SaveXml(record);
    // The group starts with colour 7 and vertex 0 to show the difference: link and vertex are
    // replaced by what is read, while the colours are added behind the 7, giving three.
    CLinkGroupHighlightColor back(nullptr, 7, 0);
    ASSERT_TRUE(LoadXml(back, xml));
    EXPECT_EQ(back.GetLinkLineID(), 5);
    EXPECT_EQ(back.GetVertex(), 1);
    std::vector<COLORREF> colors;
    std::vector<int16_t> thicks, styles;
    EXPECT_EQ(back.GetLinklineColors(colors), 3);
    EXPECT_EQ(colors, (std::vector<COLORREF>{7, 255, 65280}));
    EXPECT_EQ(back.GetLinklineThincks(thicks), 1);
    EXPECT_EQ(back.GetLinklineStyles(styles), 1);
    EXPECT_EQ(thicks[0], 4);
    EXPECT_EQ(styles[0], 3);

    struct Case {
        const char* text;
        bool ok;
        std::vector<COLORREF> colors;
    };
    // As with the pie records, a count larger than the line fills up with 0 and a missing count
    // means no colours, but a missing end line fails the read.
    const Case cases[] = {
        {"5\n0\n3\n255 65280\n[END]\n", true, {255, 65280, 0}},
        {"5\n0\n0\n[END]\n", true, {}},
        {"5\n0\n[END]\n", true, {}},
        {"5\n0\n2\n", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CLinkLineBackgroundColor read;
        EXPECT_EQ(LoadText(read, c.text), c.ok);
        // The vector still holds the colours from the step before, so the empty cases pass only if
        // the getter replaces its contents instead of adding to them.
        read.GetLinklineColors(colors);
        EXPECT_EQ(colors, c.colors);
    }
    CLinkLineBackgroundColor noVertex;
    EXPECT_FALSE(LoadXml(noVertex, "<Ioobj><LinkLine>5</LinkLine></Ioobj>"));

    // A record bound to a deleted link refuses both forms and leaves the stream untouched,
    // although it still holds its colours.
    link->SetDeleted(1);
    std::ostringstream none;
    EXPECT_FALSE(record.Save(none));
    EXPECT_EQ(none.str(), "");
    EXPECT_EQ(SaveXml(record), "");
}

TEST_F(LinkRecords, StyleControllerRecordsAndRestore) {
    CLinkLine* link = AddLink(CPoint(0, 0), CPoint(300, 0), 5);
    {
        CLinkStyleCtrler ctrler;
        ctrler.Init(&map, link);
        // The old style has to be saved before Apply changes the link; afterwards the controller
        // would record the highlight itself as the style to go back to.
        ctrler.SaveOldStyle();
        ctrler.SetLineColor(0x00FF00);
        ctrler.SetLineThick(4);
        ctrler.SetLineStyle(1);
        ctrler.Apply();
        EXPECT_EQ(link->GetLineColor(), 0x00FF00u);
        std::ostringstream text;
        ASSERT_TRUE(ctrler.Save(text));
        // After the link id come the three new values, 65280, 4 and 1, and then the three saved
        // ones, 255, 3 and 2, so a saved page carries what is needed to undo the highlight.
        EXPECT_EQ(text.str(), "OV-OBJ-TAG-BGP-LINK-STYLE-CTRLER\n5\n65280\n4\n1\n255\n3\n2\n[END]\n");
        CLinkStyleCtrler back;
        ASSERT_TRUE(LoadXml(back, SaveXml(ctrler)));
        EXPECT_EQ(back.GetObjectID(), 5);
        EXPECT_EQ(back.GetLineColor(), 0x00FF00u);
        EXPECT_EQ(back.GetLineThick(), 4);
        CLinkStyleCtrler fromText;
        // The end line may come early: the colour is read and the thickness keeps its default of
        // 1.
        ASSERT_TRUE(LoadText(fromText, "5\n65280\n[END]\n"));
        EXPECT_EQ(fromText.GetLineColor(), 0x00FF00u);
        EXPECT_EQ(fromText.GetLineThick(), 1);
        CLinkStyleCtrler noId;
        EXPECT_FALSE(LoadXml(noId, "<Ioobj><LineColor>1</LineColor></Ioobj>"));
    }
    // The controller was destroyed at the end of the block, and that puts the saved colour,
    // thickness and style back on the link.
    EXPECT_EQ(link->GetLineColor(), 0x0000FFu);
    EXPECT_EQ(link->GetLineThick(), 3);
    EXPECT_EQ(link->GetLineStyle(), 2);
}

TEST_F(LinkRecords, InsertLinkTwiceKeepsTheFirstSavedStyle) {
    CLinkLine* link = AddLink(CPoint(0, 0), CPoint(300, 0), 5);
    TestStyleCategory first(0x00FF00, 4, 1, "first"), second(0xFF0000, 6, 3, "second");
    first.SetNetMap(&map);
    second.SetNetMap(&map);
    first.InsertLink(link);
    second.InsertLink(link);
    // The link has one entry in the map however often it is inserted. The second insertion changes
    // how the link looks now but leaves the first controller in place, so the map's next apply
    // brings the first category's green back.
    ASSERT_EQ(map.GetLinkStyleCtrlers().size(), 1u);
    EXPECT_EQ(link->GetLineColor(), 0xFF0000u) << "the new style shows";
    EXPECT_EQ(link->GetLineThick(), 6);
    EXPECT_EQ(map.GetLinkStyleCtrlers().begin()->second->GetLineColor(), 0x00FF00u);
    map.ApplyLinkStyleCtrlers();
    EXPECT_EQ(link->GetLineColor(), 0x00FF00u) << "the registered controller applies at the next drawing";

    // Clearing through another category takes every controller of the page off.
    TestStyleCategory other(0, 1, 0, "other");
    other.SetNetMap(&map);
    other.ClearLinks();
    EXPECT_TRUE(map.GetLinkStyleCtrlers().empty());
    // The saved style dates from before the first insertion, so clearing leads back to red, 3 and
    // 2 and not to either highlight.
    EXPECT_EQ(link->GetLineColor(), 0x0000FFu);
    EXPECT_EQ(link->GetLineThick(), 3);
    EXPECT_EQ(link->GetLineStyle(), 2);

    // A deleted link and a null link are both ignored, without an entry in the map.
    link->SetDeleted(1);
    first.InsertLink(link);
    first.InsertLink(nullptr);
    EXPECT_TRUE(map.GetLinkStyleCtrlers().empty());
}
