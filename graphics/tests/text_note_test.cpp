// The note box: fitting, drawing, records (both forms and the older line-text layout), and its anchors with
// their link lines, handles and drag.

#include "comp_test_support.h"
#include "graphics/comp/comp_device.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/net_map.h"
#include "graphics/storage/map_version.h"
#include "graphics/text/comp_text_ex.h"
#include "graphics/text/comp_text_mirel.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

using comptest::Starting;
using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using Lines = std::vector<std::string>;

namespace {

// Fixture for the note box. Components are created with new and handed to the page, and tests keep
// bare pointers to them. Anchors refer to these components by object id, so a note and its targets
// have to be on the same page. Drawing goes to a recording context whose calls are compared as
// text.
class NoteBox : public vexa::ui::testing::AppTest {
protected:
    // The map version is global and OlderLayoutDeviceNamesBecomeAnchors sets it to 13. It is put
    // back here so that later tests read records in the current layout.
    void TearDown() override { SetCurrentMapVersion(CNetMap::MAP_VERSION_CURRENT); }

    // A plain component of the page at rect.
    CCompBase* AddPlain(CRect rect) {
        auto* c = new CCompBase(57);
        c->SetNormalRect(rect);
        page.AddCreatedComponent(c, true, true);
        return c;
    }
    CCompDevice* AddDevice(const std::string& name) {
        auto* d = new CCompDevice(1000);
        d->SetDevNmgrID(name);
        d->SetNormalRect(CRect(0, 0, 40, 40));
        page.AddCreatedComponent(d, true, true);
        return d;
    }
    CCompTextMirel* AddNote(CRect rect) {
        auto* n = new CCompTextMirel();
        n->SetNormalRect(rect);
        page.AddCreatedComponent(n, true, true);
        return n;
    }
    static int Id(const CCompBase* c) { return static_cast<int>(c->GetObjectID()); }

    std::unique_ptr<CDC> dc = CDC::CreateRecording();
    CNetMap page;
};

// Loads a line-text record straight into comp, so the caller chooses the class. A false return
// means the record was refused. The file lasts only for the call.
bool ReadLineRecord(CCompBase& comp, const std::string& record) {
    comptest::TextFile file(record);
    return comp.Load(file.file);
}

// Writes the sides as they stand in a recorded DrawText line, so that a rectangle can be looked
// for inside that line.
std::string RectText(const CRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

} // namespace

TEST_F(NoteBox, FitsTitleAndTextGrowingDownOnly) {
    CCompTextMirel note;
    note.SetNormalRect(CRect(0, 0, 200, 100));
    note.SetText("short");
    // OnDraw does the layout as well as the drawing; the title and text rectangles are read only
    // after it.
    note.OnDraw(dc.get(), 1.0, 1);
    // The margins are 10 on each side: 200 - 10 = 190 on the right, and the empty title ends where
    // it begins, at 10.
    EXPECT_EQ(note.GetTitleRect(), CRect(10, 10, 190, 10)) << "an empty title takes no room";
    EXPECT_EQ(note.GetTextRect().top, 10) << "and leaves no gap";
    EXPECT_EQ(note.GetNormalRect(1.0), CRect(0, 0, 200, 100));

    note.SetTitle("Title");
    note.OnDraw(dc.get(), 1.0, 1);
    EXPECT_GT(note.GetTitleRect().bottom, 10);
    EXPECT_EQ(note.GetTextRect().top, note.GetTitleRect().bottom + 6);

    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "a line of the note\r\n";
    note.SetText(text.c_str());
    note.OnDraw(dc.get(), 1.0, 1);
    const CRect grown = note.GetNormalRect(1.0);
    EXPECT_EQ(grown.Width(), 200);
    EXPECT_GT(grown.Height(), 100);
    EXPECT_EQ(grown.bottom, note.GetTextRect().bottom + 10);
    note.SetText("");
    note.OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(note.GetNormalRect(1.0), grown);
}

TEST_F(NoteBox, BorderOfAnAnalysisNoteIsWider) {
    CCompTextMirel note;
    note.SetNormalRect(CRect(0, 0, 100, 50));
    note.SetBorderWidth(2);
    note.OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(Starting(dc->Recorded(), "SelectObject(Pen(")[0], "SelectObject(Pen(0,2,#000000))");
    // With an object identifier set, the border is drawn one wider: 2 + 1 = 3. At zoom 0.5 that
    // gives 1.5, cut to 1.
    note.SetObjectGuid(OVGuid2(5));
    dc->ClearRecord();
    note.OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(Starting(dc->Recorded(), "SelectObject(Pen(")[0], "SelectObject(Pen(0,3,#000000))");
    dc->ClearRecord();
    note.OnDraw(dc.get(), 0.5, 1);
    EXPECT_EQ(Starting(dc->Recorded(), "SelectObject(Pen(")[0], "SelectObject(Pen(0,1,#000000))");
    EXPECT_EQ(Starting(dc->Recorded(), "RoundRect")[0], "RoundRect(0,0,50,25,5,5)");
}

TEST_F(NoteBox, FillsWithItsBackColour) {
    // A real image instead of the recording context, since the fill is checked by its pixels. The
    // mask drops the alpha byte; (60, 60) lies inside the box and (5, 5) outside it.
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dcImage(&image);
    CCompTextMirel note;
    note.SetNormalRect(CRect(10, 10, 110, 70));
    note.OnDraw(&dcImage, 1.0, 1);
    EXPECT_EQ(image.pixel(60, 60) & 0xFFFFFF, 0xC2F2FFu) << "RGB(194, 242, 255)";
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(NoteBox, TextAreasFollowTheZoomedBox) {
    CCompTextMirel note;
    note.SetNormalRect(CRect(100, 100, 200, 150));
    note.SetText("t");
    note.OnDraw(dc.get(), 1.0, 1);
    const CRect area = note.GetTextRect();
    dc->ClearRecord();
    note.OnDraw(dc.get(), 2.0, 1);
    const CRect box = note.GetNormalRect(2.0);
    CRect expected = area;
    // At zoom 2 the box keeps its size around the scaled centre: (150, 125) goes to (300, 250), so
    // the box begins at (250, 225) and the text area moves by (150, 125) without growing.
    expected.OffsetRect(box.left - 100, box.top - 100);
    const Lines texts = Starting(dc->Recorded(), "DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(RectText(expected)), std::string::npos) << texts[0];
    dc->ClearRecord();
    note.OnDraw(dc.get(), 0.5, 1);
    const CRect half(area.left / 2, area.top / 2, 100, area.bottom / 2);
    EXPECT_NE(Starting(dc->Recorded(), "DrawText")[0].find(RectText(half)), std::string::npos)
        << "below zoom 1 the area reaches the box's right edge";
}

TEST_F(NoteBox, XmlRecordWithAnchors) {
    CCompTextMirel note;
    note.SetNormalRect(CRect(0, 0, 100, 50));
    // The title holds a backslash and the letter n, not a line break, and it must not come back as
    // a real line break.
    note.SetTitle("Ti\\ntle");
    note.SetText("body\r\n");
    note.SetObjectGuid(OVGuid2(-5));
    note.SetLinklineColor(0xFF000001);
    CPoint a(3, -4), b(0, 7);
    note.SetLinkPointEx(12, a);
    note.SetLinkPointEx(4, b);
    int id;
    CPoint offset;
    bool visible;
    int index = 1;
    // Anchors are ordered by id, not by the order they were set, so index 1 is 12 and index 0 is
    // 4.
    ASSERT_TRUE(note.GetLinkPointInfo(id, offset, visible, index));
    EXPECT_EQ(id, 12);
    const std::string doc = comptest::Xml(note);
    EXPECT_NE(doc.find("<Guid>-5</Guid>"), std::string::npos) << doc;

    // Hide one anchor through the record itself.
    std::string hidden = doc;
    // Searching on from the unit of anchor 12 keeps the change away from anchor 4. The 20 below is
    // the length of the whole Visible element, replaced by one of the same length.
    const size_t unit = hidden.find("<First>12</First>");
    hidden.replace(hidden.find("<Visible>1</Visible>", unit), 20, "<Visible>0</Visible>");
    CCompTextMirel back;
    ASSERT_TRUE(comptest::LoadXml(back, hidden));
    EXPECT_EQ(back.GetTitle(), "Ti\\ntle");
    EXPECT_EQ(back.GetText(), "body\r\n");
    EXPECT_EQ(back.GetObjectGuid(), OVGuid2(-5));
    EXPECT_EQ(back.GetLinklineColor(), 0xFF000001u);
    const std::map<int, CCompTextMirel::_LinkInfo> expected = {{4, {0, 7, true}}, {12, {3, -4, false}}};
    EXPECT_EQ(back.GetAnchors(), expected);

    CCompTextMirel noUnits;
    ASSERT_TRUE(comptest::LoadXml(noUnits, comptest::Without(doc, "Units")));
    EXPECT_TRUE(noUnits.GetAnchors().empty());
    CCompTextMirel noTitle;
    EXPECT_FALSE(comptest::LoadXml(noTitle, comptest::Without(doc, "TitleForSave")));

    // A unit without its Pointy ends the list; the anchors before it stay.
    std::string broken = doc;
    const size_t second = broken.find("<Pointy>", broken.find("<First>12</First>"));
    broken.erase(second, broken.find("</Pointy>", second) + 9 - second);
    CCompTextMirel partial;
    ASSERT_TRUE(comptest::LoadXml(partial, broken));
    EXPECT_EQ(partial.GetAnchors(), (std::map<int, CCompTextMirel::_LinkInfo>{{4, {0, 7, true}}}));
}

TEST_F(NoteBox, LineTextRecordCurrentLayout) {
    CCompTextMirel note;
    note.SetNormalRect(CRect(0, 0, 100, 50));
    note.SetTitle("  title  ");
    // -9,000,000,000 is below the 32-bit minimum of -2,147,483,648, so the identifier has to be
    // read as a 64-bit number.
    note.SetObjectGuid(OVGuid2(-9000000000LL));
    note.SetTitleForeColor(0xFFFFFFFF);
    CPoint a(1, 2);
    note.SetLinkPointEx(3, a);
    // A text whose stored form passes 32,767 characters.
    std::string text;
    // Each pass adds 12 characters, so the text ends at 2725 * 12 = 32,700, still under 32,767.
    // The stored form is longer than the text and passes that limit; the assertion below guards
    // this.
    while (text.size() < 32700)
        text += "0123456789\r\n";
    note.SetText(text.c_str());
    ASSERT_GT(note.GetTextForSave(note.GetText().c_str()).size(), 32767u);
    const std::string record = comptest::LineText(note);
    CCompTextMirel back;
    ASSERT_TRUE(ReadLineRecord(back, record));
    EXPECT_EQ(back.GetText(), note.GetText());
    EXPECT_EQ(back.GetTitle(), "  title") << "trailing blanks are trimmed, leading ones kept";
    EXPECT_EQ(back.GetObjectGuid(), OVGuid2(-9000000000LL));
    EXPECT_EQ(back.GetTitleForeColor(), 0xFFFFFFFFu);
    EXPECT_EQ(back.GetAnchors(), note.GetAnchors());
}

TEST_F(NoteBox, LineTextRecordFailures) {
    CCompTextMirel note;
    const std::string record = comptest::LineText(note);
    // Cuts the record before the margins line of a fresh note. What stays is the common beginning,
    // and each case supplies the rest in this order: margins, colours and other numbers,
    // identifier, text, anchor count, anchors, title. If the default margins change, this search
    // no longer finds its line.
    const std::string base = record.substr(0, record.find("10 10 10 10\n"));
    const struct {
        const char* name;
        std::string block;
        bool ok;
    } cases[] = {
        {"margins do not parse", "10 x\n[END]\n", false},
        {"colours taken as far as they parse", "1 2 3 4\n5 6 z\n0\n!t\n0\n!\n[END]\n", true},
        {"identifier does not parse", "1 2 3 4\n0 0 0 1 14 1 0 0 16\nid\n[END]\n", false},
        {"anchor count does not parse", "1 2 3 4\n0 0 0 1 14 1 0 0 16\n0\n!t\nmany\n[END]\n", false},
        {"anchor numbers do not parse", "1 2 3 4\n0 0 0 1 14 1 0 0 16\n0\n!t\n1\n5\n1 x 1\n[END]\n", false},
        {"early end", "1 2 3 4\n0 0 0 1 14 1 0 0 16\n[END]\n", true},
        {"end of file", "1 2 3 4\n", false},
    };
    for (const auto& c : cases) {
        CCompTextMirel back;
        EXPECT_EQ(ReadLineRecord(back, base + c.block), c.ok) << c.name;
    }
    CCompTextMirel partial;
    // The third colour, z, does not parse: 5 and 6 are taken, the border colour stays 0 and
    // reading goes on with the next line.
    ASSERT_TRUE(ReadLineRecord(partial, base + "1 2 3 4\n5 6 z\n0\n!t\n0\n!\n[END]\n"));
    EXPECT_EQ(partial.GetForeColor(), 5u);
    EXPECT_EQ(partial.GetBackColor(), 6u);
    EXPECT_EQ(partial.GetBorderColor(), 0u);
    EXPECT_EQ(partial.GetText(), "t");
}

TEST_F(NoteBox, LineTextAnchorOffsetsReadFarOutAreHeldWithinThePageLimit) {
    constexpr long kLimit = kPageCoordinateLimit;
    CCompBase* target = AddPlain(CRect(100, 100, 140, 140));
    CCompTextMirel fresh;
    const std::string record = comptest::LineText(fresh);
    const std::string base = record.substr(0, record.find("10 10 10 10\n"));
    // The second offset lies outside 32 bits. Cut to its low 32 bits it would be -4294967196 +
    // 4294967296 = 100, a believable but wrong offset, so limiting has to come before narrowing.
    const std::string block = "10 10 10 10\n0 0 0 1 14 1 0 0 16\n0\n!text\n1\n" + std::to_string(Id(target)) +
                              "\n2147483647 -4294967196 1\n!title\n[END]\n";
    auto* note = new CCompTextMirel();
    ASSERT_TRUE(ReadLineRecord(*note, base + block));
    page.AddCreatedComponent(note, false, true);
    const std::map<int, CCompTextMirel::_LinkInfo> expected = {{Id(target), {kLimit, -kLimit, true}}};
    EXPECT_EQ(note->GetAnchors(), expected);
    // Anchors on components are hit only while the note is selected. The point is clamped to (140,
    // 100), so its square runs from 136 to 144 across and from 96 to 104 down and takes in (139,
    // 101).
    note->SetSelected(1);
    // Clamped to the component's top right corner, as a near offset would be.
    EXPECT_EQ(note->HitTestAnchor(CPoint(139, 101), 1.0), Id(target));
    CCompTextMirel fromXml;
    ASSERT_TRUE(comptest::LoadXml(fromXml, comptest::Xml(*note)));
    EXPECT_EQ(fromXml.GetAnchors(), expected) << "both forms keep the same offsets";
}

TEST_F(NoteBox, FarOutMarginsFromAPageFitAndDraw) {
    CCompTextMirel fresh;
    const std::string record = comptest::LineText(fresh);
    const std::string base = record.substr(0, record.find("10 10 10 10\n"));
    // Margins at both ends of the int range, in both orders: adding one to a side or taking one
    // from the other would overflow a plain int.
    for (const char* margins : {"2147483647 -2147483648", "-2147483648 2147483647"}) {
        CCompTextMirel note;
        ASSERT_TRUE(ReadLineRecord(note, base + margins +
                                             " 10 10\n0 0 0 1 14 1 0 0 16\n0\n!text\n0\n!title\n[END]\n"))
            << margins;
        note.SetNormalRect(CRect(10, 20, 210, 120));
        for (double zoom : {1.0, 0.5, 2.0}) {
            note.OnAdjustRect(CRect(10, 20, 210, 120), 1.0);
            note.OnDraw(dc.get(), zoom, 1);
            const CRect r = note.GetNormalRect(1.0);
            for (int side : {r.left, r.top, r.right, r.bottom})
                EXPECT_LE(std::abs(side), 4 * kPageCoordinateLimit) << margins << " at zoom " << zoom;
        }
    }
}

TEST_F(NoteBox, OlderLayoutDeviceNamesBecomeAnchors) {
    CCompDevice* r1 = AddDevice("R1");
    CCompDevice* r2 = AddDevice("R2");
    CCompTextMirel fresh;
    const std::string record = comptest::LineText(fresh);
    const std::string base = record.substr(0, record.find("10 10 10 10\n"));
    // The older layout has a list of named devices before the text: a count, then for each a name
    // after an exclamation mark and a line with x, y and visible. The usual list by id follows the
    // text.
    const std::string block = "10 10 10 10\n0 0 0 1 14 1 0 0 16\n0\n"
                              "3\n!R1\n0 0 1\n!Gone\n5 5 0\n!R2\n0 0 1\n"
                              "!text\n1\n" +
                              std::to_string(Id(r2)) + "\n7 8 0\n!title\n[END]\n";
    // The reader chooses its layout by the current map version, so this has to be set before the
    // record is read.
    SetCurrentMapVersion(13);
    auto* note = new CCompTextMirel();
    ASSERT_TRUE(ReadLineRecord(*note, base + block));
    EXPECT_EQ(note->GetOldDeviceNames(), (std::set<std::string>{"Gone", "R1", "R2"}));
    page.AddCreatedComponent(note, false, true);
    // Names can be turned into ids only once the note and its devices are on the page. R1 gets a
    // new anchor, Gone matches no device and is dropped, and R2 already has an anchor by id with
    // offset (7, 8).
    note->OnMapLoadFinished(&page);
    const std::map<int, CCompTextMirel::_LinkInfo> expected = {{Id(r1), {0, 0, true}}, {Id(r2), {7, 8, false}}};
    EXPECT_EQ(note->GetAnchors(), expected) << "an existing anchor is kept as it is";
    EXPECT_EQ(note->GetTitle(), "title");

    CCompTextMirel alone;
    SetCurrentMapVersion(13);
    ASSERT_TRUE(ReadLineRecord(alone, base + block));
    alone.OnMapLoadFinished(nullptr);
    EXPECT_EQ(alone.GetAnchors().size(), 1u);

    SetCurrentMapVersion(13);
    CCompTextMirel badName;
    // The name has no exclamation mark in front, which makes the whole record fail.
    EXPECT_FALSE(ReadLineRecord(badName, base + "10 10 10 10\n0 0 0 1 14 1 0 0 16\n0\n1\nR1\n0 0 1\n[END]\n"));
}

TEST_F(NoteBox, CopiesOnlyFromANote) {
    CCompTextMirel source;
    source.SetTitle("T");
    source.SetText("X");
    source.SetObjectName("object");
    source.SetLinklineWidth(4);
    CPoint a(1, 1);
    source.SetLinkPointEx(2, a);
    CCompTextMirel copy;
    EXPECT_EQ(copy.CopyObject(&source, false), 1);
    EXPECT_EQ(copy.GetTitle(), "T");
    EXPECT_STREQ(copy.GetObjectName(), "object");
    EXPECT_EQ(copy.GetAnchors(), source.GetAnchors());
    EXPECT_EQ(copy.GetLinklineWidth(), 1) << "link line looks are not copied";

    CCompTextEx box;
    box.SetText("box");
    CCompTextMirel untouched;
    untouched.SetTitle("keep");
    EXPECT_EQ(untouched.CopyObject(&box, false), 0);
    EXPECT_EQ(untouched.GetTitle(), "keep");
    untouched.SetTitle(nullptr);
    EXPECT_EQ(untouched.GetTitle(), "keep");
    // Stored texts begin with an exclamation mark, so a null text still gives a line that is not
    // empty.
    EXPECT_EQ(CCompTextMirel::GetTextForSave(nullptr), "!");
}

TEST_F(NoteBox, AnchorPointsAreClampedToTheirComponent) {
    CCompBase* target = AddPlain(CRect(100, 100, 140, 140));
    CCompTextMirel* note = AddNote(CRect(0, 0, 50, 30));
    CPoint zero(0, 0);
    note->SetLinkPointEx(Id(target), zero);
    note->SetSelected(1);
    // An offset counts from the centre of the component, here (120, 120). The handle spans 4 each
    // way, from 116 up to but not including 124.
    EXPECT_EQ(note->HitTestAnchor(CPoint(120, 120), 1.0), Id(target));
    EXPECT_EQ(note->HitTestAnchor(CPoint(124, 124), 1.0), -2) << "half-open square";
    CPoint right(50, 0);
    note->SetLinkPointEx(Id(target), right);
    EXPECT_EQ(note->HitTestAnchor(CPoint(137, 117), 1.0), Id(target)) << "point clamped to (140, 120)";
    EXPECT_EQ(note->HitTestAnchor(CPoint(8, 8), 1.0), -1) << "the note's own handle";

    // A component that scales with the zoom scales the offset too; handles shrink only below zoom 1.
    CPoint small(10, 0);
    // At zoom 0.5 the component's centre is (60, 60) and the offset 10 becomes 5, which puts the
    // handle at (65, 60). At zoom 2 the same sum gives (260, 240).
    note->SetLinkPointEx(Id(target), small);
    EXPECT_EQ(note->HitTestAnchor(CPoint(65, 60), 0.5), Id(target));
    EXPECT_EQ(note->HitTestAnchor(CPoint(67, 60), 0.5), -2) << "square (-2, -2, 2, 2) at zoom 0.5";
    EXPECT_EQ(note->HitTestAnchor(CPoint(263, 240), 2.0), Id(target)) << "square (-4, -4, 4, 4) at zoom 2";

    note->SetSelected(0);
    EXPECT_EQ(note->HitTestAnchor(CPoint(8, 8), 1.0), -2);
    target->SetDeleted(1);
    note->SetSelected(1);
    EXPECT_EQ(note->HitTestAnchor(CPoint(130, 120), 1.0), -2) << "a deleted component's anchor is passed over";
    EXPECT_EQ(note->GetAnchors().size(), 1u) << "but kept";
}

TEST_F(NoteBox, LinkLinesLeaveTheNotesEdge) {
    CPoint start;
    // The line runs from the centre of the note, (50, 25), towards the target and begins where it
    // crosses the edge.
    ASSERT_TRUE(CCompTextMirel::GetLinkLineStart(CRect(0, 0, 100, 50), CPoint(300, 25), start));
    EXPECT_EQ(start, CPoint(100, 25));
    const struct {
        CPoint target, start;
    } cases[] = {
        {{50, -100}, {50, 0}}, {{50, 200}, {50, 50}}, {{-200, 25}, {0, 25}}, {{150, 100}, {83, 50}},
    };
    for (const auto& c : cases) {
        // For the target (150, 100) the way from the centre is (100, 75). The bottom edge is 25
        // away, a third of 75, so x is 50 + 33 = 83.
        ASSERT_TRUE(CCompTextMirel::GetLinkLineStart(CRect(0, 0, 100, 50), c.target, start));
        EXPECT_EQ(start, c.start) << c.target.x << "," << c.target.y;
    }
    EXPECT_FALSE(CCompTextMirel::GetLinkLineStart(CRect(0, 0, 100, 50), CPoint(60, 30), start));
}

TEST_F(NoteBox, DrawsVisibleLinesAndSelectedHandles) {
    CCompBase* shown = AddPlain(CRect(280, 10, 320, 40));
    CCompBase* hidden = AddPlain(CRect(0, 200, 40, 240));
    CCompTextMirel* note = AddNote(CRect(0, 0, 100, 50));
    CPoint zero(0, 0);
    note->SetLinkPointEx(Id(shown), zero);
    note->SetLinkPointEx(Id(hidden), zero);
    note->SetLinkPointEx(999, zero); // no such component
    // Hide the second anchor through a record round trip.
    std::string doc = comptest::Xml(*note);
    const size_t unit = doc.find("<First>" + std::to_string(Id(hidden)) + "</First>");
    doc.replace(doc.find("<Visible>1</Visible>", unit), 20, "<Visible>0</Visible>");
    ASSERT_TRUE(comptest::LoadXml(*note, doc));

    // The line ends at the centre of the shown component, (300, 25). The hidden anchor and the one
    // for id 999 add nothing.
    note->DrawLinkLine(dc.get(), 1.0, 1);
    EXPECT_EQ(Starting(dc->Recorded(), "MoveTo"), (Lines{"MoveTo(100,25)"}));
    EXPECT_EQ(Starting(dc->Recorded(), "LineTo"), (Lines{"LineTo(300,25)"}));
    EXPECT_EQ(Starting(dc->Recorded(), "Rectangle"), (Lines{"Rectangle(4,4,12,12)"})) << "own handle only";

    note->SetSelected(1);
    dc->ClearRecord();
    note->DrawLinkLine(dc.get(), 1.0, 1);
    EXPECT_EQ(Starting(dc->Recorded(), "Rectangle"), (Lines{"Rectangle(4,4,12,12)", "Rectangle(296,21,304,29)"}));
    EXPECT_EQ(note->HitTestAnchor(CPoint(20, 220), 1.0), Id(hidden)) << "hidden anchors are still hit";

    // Dragging the visible anchor: its line follows the pointer, the own handle stays.
    note->StartDragAnchor(Id(shown), CPoint(50, 300));
    // While a drag runs, the hit test answers with the dragged anchor wherever the pointer is, so
    // the drag is not lost when the pointer leaves the handle.
    EXPECT_EQ(note->HitTestAnchor(CPoint(-500, -500), 1.0), Id(shown));
    dc->ClearRecord();
    note->DrawLinkLine(dc.get(), 1.0, 1);
    EXPECT_EQ(Starting(dc->Recorded(), "LineTo"), (Lines{"LineTo(50,300)"}));
    EXPECT_EQ(Starting(dc->Recorded(), "Rectangle"), (Lines{"Rectangle(4,4,12,12)", "Rectangle(46,296,54,304)"}));
    EXPECT_EQ(note->DragAnchor(CPoint(1, 1)), Id(shown));
    EXPECT_EQ(note->EndDragAnchor(), Id(shown));
    // A second end finds no drag running and returns -2, the same value as for no hit.
    EXPECT_EQ(note->EndDragAnchor(), -2);

    // Dragging the own handle hides it in its place.
    note->StartDragAnchor(-1, CPoint(60, 60));
    dc->ClearRecord();
    note->DrawLinkLine(dc.get(), 1.0, 1);
    EXPECT_EQ(Starting(dc->Recorded(), "Rectangle")[0], "Rectangle(56,56,64,64)");
    note->EndDragAnchor();

    // The union is (0, 0, 304, 224): the right side comes from the square around (300, 25), the
    // bottom from the hidden anchor's square around (20, 220). Id 999 has no component and adds
    // nothing.
    const CRect real = note->GetRealRect(1.0);
    EXPECT_EQ(real, CRect(-10, -10, 314, 234)) << "the note, every computable anchor square, grown by 10";
    note->SetDeleted(1);
    dc->ClearRecord();
    note->DrawLinkLine(dc.get(), 1.0, 1);
    EXPECT_TRUE(dc->Recorded().empty());
}

TEST_F(NoteBox, AnchorBookkeeping) {
    CCompDevice* r1 = AddDevice("R1");
    CCompBase* plain = AddPlain(CRect(0, 0, 10, 10));
    CCompTextMirel* note = AddNote(CRect(0, 0, 100, 50));
    CPoint zero(0, 0);
    note->SetLinkPointEx(-3, zero);
    EXPECT_TRUE(note->GetAnchors().empty());
    note->SetLinkPointEx(Id(plain), zero);
    EXPECT_FALSE(note->HasDevice());
    note->SetLinkPointEx(Id(r1), zero);
    EXPECT_TRUE(note->HasDevice());
    EXPECT_EQ(note->GetAllDevice(), (std::set<std::string>{"R1"}));

    // The outputs start with 7 and false so that the reset to -1 and true shows. With two anchors,
    // index 2 is the first one past the end.
    int id = 7;
    CPoint offset;
    bool visible = false;
    for (int index : {-1, 2}) {
        EXPECT_FALSE(note->GetLinkPointInfo(id, offset, visible, index));
        EXPECT_EQ(id, -1);
        EXPECT_TRUE(visible);
    }
    note->RemoveAllDeviceLinkPoint();
    EXPECT_EQ(note->GetAnchors().size(), 1u);
    note->RemoveLinkPointEx(-1);
    note->RemoveLinkPointEx(Id(plain));
    EXPECT_TRUE(note->GetAnchors().empty());

    CPoint five(5, 5), six(6, 6);
    note->SetLinkPointEx(5, five);
    note->SetLinkPointEx(6, six);
    // The map lists the ids that live on. Anchor 5 keeps its offset under 7, and anchor 6, which
    // has no entry, is removed.
    note->ReplaceIDs({{5, 7}});
    EXPECT_EQ(note->GetAnchors(), (std::map<int, CCompTextMirel::_LinkInfo>{{7, {5, 5, true}}}));
}

TEST_F(NoteBox, MovingTheNoteMovesItsAreasNotItsAnchors) {
    CCompBase* target = AddPlain(CRect(200, 200, 240, 240));
    CCompTextMirel* note = AddNote(CRect(0, 0, 100, 50));
    CPoint zero(0, 0);
    note->SetLinkPointEx(Id(target), zero);
    // Drawing first sets the text area; OnOffset then shifts it along with the box, with no new
    // draw.
    note->OnDraw(dc.get(), 1.0, 1);
    const CRect text = note->GetTextRect();
    const CRect area = note->OnOffset(10, 20, 1.0);
    EXPECT_EQ(note->GetNormalRect(1.0), CRect(10, 20, 110, 70));
    CRect moved = text;
    moved.OffsetRect(10, 20);
    EXPECT_EQ(note->GetTextRect(), moved);
    EXPECT_EQ(note->GetAnchors().at(Id(target)), (CCompTextMirel::_LinkInfo{0, 0, true}));
    // The returned area has to take in the anchor's handle, 216 to 224 around (220, 220), as the
    // link line from the note to it changes too.
    EXPECT_TRUE(area.PtInRect(CPoint(223, 223)));
}

TEST_F(NoteBox, RelationIndexMovesLinkedBoxesAndFindsNotesOfADevice) {
    CCompDevice* r1 = AddDevice("R1");
    auto* linked = new CCompTextEx();
    linked->SetNormalRect(CRect(0, 0, 50, 20));
    linked->SetDevLinkTo("R1");
    linked->SetLinkPoint(CPoint(20, 20));
    page.AddCreatedComponent(linked, true, true);
    auto* other = new CCompTextEx();
    other->SetDevLinkTo("R2");
    other->SetLinkPoint(CPoint(5, 5));
    page.AddCreatedComponent(other, true, true);
    CCompTextMirel* note = AddNote(CRect(100, 0, 200, 50));
    CPoint zero(0, 0);
    note->SetLinkPointEx(Id(r1), zero);
    CCompTextMirel* unrelated = AddNote(CRect(300, 0, 400, 50));

    CCompRelation* index = page.GetCompRelation();
    ASSERT_NE(index, nullptr);
    // Only the box linked to R1 has its point moved, (20, 20) plus (10, -4). The single area
    // returned reaches over both notes, whether or not they are anchored to R1.
    const CRect area = index->OffsetLinkPoint(r1, vexa::ui::CSize(10, -4), 1.0);
    EXPECT_EQ(linked->GetLinkPoint(), CPoint(30, 16));
    EXPECT_EQ(other->GetLinkPoint(), CPoint(5, 5));
    EXPECT_TRUE(area.PtInRect(CPoint(150, 25))) << "notes repaint without moving";
    EXPECT_TRUE(area.PtInRect(CPoint(350, 25)));

    // The list starts with a wrong entry to show that the call replaces its contents and does not
    // append.
    std::vector<CCompBase*> notes{unrelated};
    index->GetMirelsByDevice("R1", notes);
    EXPECT_EQ(notes, std::vector<CCompBase*>{note});
    index->GetMirelsByDevice("Nowhere", notes);
    EXPECT_TRUE(notes.empty());
}
