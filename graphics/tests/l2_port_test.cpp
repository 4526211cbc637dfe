// The switch port: records, display texts, slots relations, moves, copies and the tip position.

#include "comp_test_support.h"
#include "l2_test_support.h"

#include <gtest/gtest.h>

using comptest::LineText;
using comptest::TextFile;
using comptest::Without;
using l2test::AddPort;
using l2test::AddSwitch;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// The values are distinctive, so a field that is lost or swapped in a record or a copy shows up in
// the comparison. The info "-1" is there because display texts skip it but records must keep it.
CCompSwitchPort FilledPort() {
    CCompSwitchPort port;
    port.SetNormalRect(CRect(10, 0, 20, 7));
    port.SetDevNmgrID("sw1$Gi1/0/12");
    port.SetSwitchName("sw1");
    port.SetPortName("Gi1/0/12");
    port.SetTrunk(true);
    port.SetBelongToChannel(true);
    port.SetParentCompID(42);
    port.SetBkColor(vexa::ui::RGB(10, 20, 30));
    port.SetPortType(3);
    port.SetPositionIndex(1, 4);
    port.SetSTPBlockedStatus(1);
    port.SetDisplayInfo({"Gi1/0/12", "-1", "vlan 10"});
    return port;
}

// The blocked status is compared only on request: the XML record carries it, while the line text
// test leaves it out of the comparison.
void ExpectSameFields(const CCompSwitchPort& a, const CCompSwitchPort& b, bool withBlocked) {
    EXPECT_STREQ(a.GetSwitchName(), b.GetSwitchName());
    EXPECT_STREQ(a.GetPortName(), b.GetPortName());
    EXPECT_EQ(a.IsTrunk(), b.IsTrunk());
    EXPECT_EQ(a.IsBelongToChannel(), b.IsBelongToChannel());
    EXPECT_EQ(a.GetParentCompID(), b.GetParentCompID());
    EXPECT_EQ(a.GetBkColor(), b.GetBkColor());
    EXPECT_EQ(a.GetPortType(), b.GetPortType());
    EXPECT_EQ(a.GetRowIndex(), b.GetRowIndex());
    EXPECT_EQ(a.GetColumnIndex(), b.GetColumnIndex());
    EXPECT_EQ(a.GetDisplayInfo(), b.GetDisplayInfo());
    if (withBlocked) {
        EXPECT_EQ(a.GetSTPBlockedStatus(), b.GetSTPBlockedStatus());
    }
}

} // namespace

// The record is loaded into a fresh port, so the values compared can only come from the text. The
// type numbers are checked on the loaded port.
TEST(L2Port, XmlRecordRoundTrips) {
    CCompSwitchPort port = FilledPort();
    const std::string doc = comptest::Xml(port);
    CCompSwitchPort back;
    ASSERT_TRUE(comptest::LoadXml(back, doc)) << doc;
    ExpectSameFields(port, back, true);
    EXPECT_EQ(back.GetType(), 1023);
    EXPECT_EQ(back.GetBaseType(), 6);
}

// One element at a time is cut from a complete record. A missing required element makes the load
// fail; without the two optional ones it succeeds, leaving status 0 and no infos.
TEST(L2Port, XmlRequiredAndOptionalElements) {
    CCompSwitchPort port = FilledPort();
    const std::string doc = comptest::Xml(port);
    for (const char* required : {"SwitchName", "PortName", "Trunk", "ParentCompID", "ClrBk",
                                 "BelongToChannel", "PortType", "RowIndex", "ColumnIndex"}) {
        // A new port for each pass keeps values of an earlier load from hiding what this one did.
        CCompSwitchPort back;
        EXPECT_FALSE(comptest::LoadXml(back, Without(doc, required))) << required;
    }
    CCompSwitchPort back;
    ASSERT_TRUE(comptest::LoadXml(back, Without(Without(doc, "STPBlocked"), "DisplayInfos")));
    EXPECT_EQ(back.GetSTPBlockedStatus(), 0);
    EXPECT_TRUE(back.GetDisplayInfo().empty());
    EXPECT_EQ(back.GetRowIndex(), 1);
}

// Valid edges are rows 0 to 3. For another row the slot is dropped as a whole: column 3 would be
// fine by itself but also becomes -1, so no half-placed port is left. The load itself still
// succeeds.
TEST(L2Port, RowsOutsideTheEdgesReadAsUnplaced) {
    for (int row : {-2, 4, 99}) {
        CCompSwitchPort port = FilledPort();
        port.SetPositionIndex(row, 3);
        CCompSwitchPort fromXml;
        ASSERT_TRUE(comptest::LoadXml(fromXml, comptest::Xml(port)));
        EXPECT_EQ(fromXml.GetRowIndex(), -1) << row;
        EXPECT_EQ(fromXml.GetColumnIndex(), -1) << row;
        TextFile text(LineText(port));
        CCompSwitchPort fromText;
        ASSERT_TRUE(fromText.Load(text.file));
        EXPECT_EQ(fromText.GetRowIndex(), -1) << row;
        EXPECT_EQ(fromText.GetColumnIndex(), -1) << row;
    }
}

// Columns from -1 to 65535 are accepted, and the cases test both sides of each limit. Column -1
// keeps its row 2, whereas a column out of range resets the row as well.
TEST(L2Port, ColumnsOffTheSlotsReadAsUnplacedInBothForms) {
    const struct {
        int column;
        bool kept;
    } cases[] = {{-1, true}, {0, true}, {65535, true}, {-2, false}, {65536, false}, {2147483647, false}};
    for (const auto& c : cases) {
        CCompSwitchPort port = FilledPort();
        port.SetPositionIndex(2, c.column);
        CCompSwitchPort fromXml;
        ASSERT_TRUE(comptest::LoadXml(fromXml, comptest::Xml(port)));
        TextFile text(LineText(port));
        CCompSwitchPort fromText;
        ASSERT_TRUE(fromText.Load(text.file));
        // Both forms are held to the same limits, so a page reads alike whichever way it was
        // saved.
        for (const CCompSwitchPort* back : {&fromXml, &fromText}) {
            EXPECT_EQ(back->GetRowIndex(), c.kept ? 2 : -1) << c.column;
            EXPECT_EQ(back->GetColumnIndex(), c.kept ? c.column : -1) << c.column;
        }
    }
}

TEST(L2Port, LineTextRoundTripsAndWritesTheSwitchId) {
    CCompSwitchPort port = FilledPort();
    const std::string text = LineText(port);
    // Strings are written with a leading "!". The numbers are trunk, parent id, colour and
    // channel, where the colour is 10 + 20 * 256 + 30 * 65536 = 1971210. Then come the count of
    // infos and the infos, and last the port type, row and column.
    EXPECT_NE(text.find("!sw1\n!Gi1/0/12\n1 42 1971210 1\n3\n!Gi1/0/12\n!-1\n!vlan 10\n3 1 4\n[END]\n"),
              std::string::npos)
        << text;
    TextFile file(text);
    CCompSwitchPort back;
    ASSERT_TRUE(back.Load(file.file));
    ExpectSameFields(port, back, false);

    // On its switch the port writes the switch's id.
    CNetMap page;
    CCompSwitch* sw = AddSwitch(page, CRect(0, 0, 100, 100));
    CCompSwitchPort* onSwitch = AddPort(page, sw, "Fa0/1", 0, 0);
    // The stored parent id is set to 7 to differ from the switch's real id, which is the one that
    // must be written. 16777215 is white, the colour of a new port.
    onSwitch->SetParentCompID(7);
    EXPECT_NE(LineText(*onSwitch).find("0 " + std::to_string(sw->GetObjectID()) + " 16777215 0\n"),
              std::string::npos);
}

// The end mark may come before all fields have been read: the load succeeds and the rest keep
// their defaults, such as row -1. Running out of file without the mark is a failure.
TEST(L2Port, LineTextEndsEarlyOrFailsAtTheEndOfFile) {
    const std::string full = LineText(*std::make_unique<CCompSwitchPort>(FilledPort()));
    // The text before this block has to stay, since Load reads it first. The device id also begins
    // with sw1 but goes on with another character, so the search finds the switch name.
    const size_t block = full.find("!sw1\n");
    ASSERT_NE(block, std::string::npos);
    {
        TextFile early(full.substr(0, block) + "!sw1\n!Gi1/0/12\n[END]\n");
        CCompSwitchPort back;
        EXPECT_TRUE(back.Load(early.file));
        EXPECT_STREQ(back.GetPortName(), "Gi1/0/12");
        EXPECT_EQ(back.GetRowIndex(), -1);
    }
    {
        TextFile cut(full.substr(0, block) + "!sw1\n!Gi1/0/12\n");
        CCompSwitchPort back;
        EXPECT_FALSE(back.Load(cut.file));
    }
}

// These texts are computed from the names, infos and zoom at each call, so the test changes one
// port step by step and the order of the setters matters.
TEST(L2Port, DerivedTexts) {
    CCompSwitchPort port;
    port.SetPortName(nullptr);
    EXPECT_STREQ(port.GetPortName(), "");
    // The sequence number is what follows the last slash. It is empty if nothing follows, and the
    // whole name if there is no slash.
    struct Seq {
        const char* name;
        const char* seq;
    } seqs[] = {{"Gi1/0/12", "12"}, {"Fa0/", ""}, {"Port-channel1", "Port-channel1"}};
    for (const Seq& s : seqs) {
        port.SetPortName(s.name);
        EXPECT_EQ(port.GetPortSeqNo(), s.seq) << s.name;
    }

    port.SetPortName("Gi1/0/12");
    port.SetSwitchName("core");
    EXPECT_EQ(port.GetTipName(), "core\r\nGi1/0/12");
    port.SetTrunk(true);
    EXPECT_EQ(port.GetTipName(), "core\r\nTrunk:Gi1/0/12");

    // Small zooms show nothing, then only the sequence number, then the infos, with "p-channel"
    // shortened to "po". A "-1" info is not shown but still uses up a row: zoom 3.0 has two rows,
    // yet only "po7 up" appears, and "vlan 10" has to wait for the third row.
    port.SetDisplayInfo({"p-channel7 up", "-1", "vlan 10"});
    struct Shown {
        double zoom;
        const char* text;
    } shown[] = {{1.0, ""}, {1.59, ""}, {2.0, "12"}, {3.0, "po7 up"}, {3.79, "po7 up\nvlan 10"}};
    for (const Shown& s : shown)
        EXPECT_EQ(port.GetdisplayInfo(s.zoom), s.text) << s.zoom;
    port.SetDisplayInfo({"a", "b", "c", "d"});
    EXPECT_EQ(port.GetdisplayInfo(3.0), "a\nb");
    // Three rows are shown even at zoom 5.0, so the fourth info is left out.
    EXPECT_EQ(port.GetdisplayInfo(5.0), "a\nb\nc");
    port.SetDisplayInfo({});
    EXPECT_EQ(port.GetdisplayInfo(3.0), "12") << "no infos show the sequence number";

    // The second row appears between zoom 2.48 and 2.49.
    EXPECT_EQ(CCompSwitchPort::GetDisplayRowCount(2.49), 2);
    EXPECT_EQ(CCompSwitchPort::GetDisplayRowCount(2.48), 1);
}

// The result is 0 for the same edge, 2 for opposite edges (top and bottom, right and left) and 1
// for neighbours that share a corner. An unplaced port counts as top: -1 with 1 gives 2, just as 0
// with 1 does. The columns differ in every case and have no influence.
TEST(L2Port, PositionRelation) {
    struct Case {
        int row1, row2, relation;
    } cases[] = {{0, 0, 0}, {3, 3, 0}, {0, 1, 2}, {-1, 1, 2}, {2, 3, 2}, {0, 3, 1}, {1, 2, 1}, {-1, 2, 1}};
    CCompSwitchPort a, b;
    for (const Case& c : cases) {
        a.SetPositionIndex(c.row1, 0);
        b.SetPositionIndex(c.row2, 1);
        EXPECT_EQ(a.GetPositionRelation(b), c.relation) << c.row1 << "," << c.row2;
    }
}

// OnOffset leaves a port where it is and returns its present rectangle; DoOffset is the call that
// really moves it.
TEST(L2Port, MovesOnlyWithItsSwitch) {
    CCompSwitchPort port;
    port.SetNormalRect(CRect(10, 10, 20, 17));
    EXPECT_EQ(port.OnOffset(30, 30, 1.0), CRect(10, 10, 20, 17));
    EXPECT_EQ(port.GetNormalRect(1.0), CRect(10, 10, 20, 17));
    // 7 / 2 gives 3 and -5 / 2 gives -2, both cut towards zero, so (10, 10) moves to (13, 8). The
    // repaint area covers the old place (20, 20, 40, 34) and the new one (26, 16, 46, 30) at zoom
    // 2, with a few pixels around them.
    const CRect repaint = port.DoOffset(7, -5, 2.0);
    EXPECT_EQ(port.GetNormalRect(1.0), CRect(13, 8, 23, 15)) << "the offset divided by the zoom, truncated";
    EXPECT_EQ(repaint, CRect(17, 12, 50, 37));
    EXPECT_EQ(port.GetNormalRect(2.0), CRect(26, 16, 46, 30)) << "ports scale with the zoom";
}

// The second argument decides about the fields that tie a port to its place in the network. Names,
// type and slot are copied either way; parent id, trunk, channel and infos only with true.
TEST(L2Port, CopyTakesTheSlotAndWithIdsTheLinkFields) {
    const CCompSwitchPort source = FilledPort();
    CCompSwitchPort plain;
    ASSERT_TRUE(plain.CopyObject(&source, false));
    EXPECT_STREQ(plain.GetSwitchName(), "sw1");
    EXPECT_STREQ(plain.GetPortName(), "Gi1/0/12");
    EXPECT_EQ(plain.GetPortType(), 3);
    EXPECT_EQ(plain.GetRowIndex(), 1);
    EXPECT_EQ(plain.GetColumnIndex(), 4);
    EXPECT_EQ(plain.GetParentCompID(), 0);
    EXPECT_FALSE(plain.IsTrunk());
    EXPECT_TRUE(plain.GetDisplayInfo().empty());
    EXPECT_EQ(plain.GetBkColor(), vexa::ui::RGB(255, 255, 255)) << "colour is never copied";
    EXPECT_EQ(plain.GetSTPBlockedStatus(), 0);
    CCompSwitchPort full;
    ASSERT_TRUE(full.CopyObject(&source, true));
    EXPECT_EQ(full.GetParentCompID(), 42);
    EXPECT_TRUE(full.IsTrunk());
    EXPECT_TRUE(full.IsBelongToChannel());
    EXPECT_EQ(full.GetDisplayInfo().size(), 3u);
}

// The tip lies outside the edge the port is on, up and to the left for a top port and to the right
// for a right port. An unplaced port has no edge and uses its own centre.
TEST(L2Port, TipBoxSlidesClearOfRichTexts) {
    CNetMap page;
    CCompSwitch* sw = AddSwitch(page, CRect(100, 100, 300, 200));
    CCompSwitchPort* top = AddPort(page, sw, "top", 0, 0, CRect(110, 100, 120, 107));
    CCompSwitchPort* right = AddPort(page, sw, "right", 2, 0, CRect(290, 120, 300, 127));
    CCompSwitchPort* loose = AddPort(page, sw, "loose", -1, -1, CRect(150, 150, 160, 157));
    EXPECT_EQ(top->GetTipPos(), CPoint(80, 10));
    EXPECT_EQ(right->GetTipPos(), CPoint(320, 97));
    EXPECT_EQ(loose->GetTipPos(), CPoint(155, 153));
    auto* text = new CCompBase(70);
    text->SetNormalRect(CRect(70, 0, 100, 30));
    page.AddCreatedComponent(text, true, true);
    // The real rectangle of the text reaches 103; the box moves right past it.
    EXPECT_EQ(top->GetTipPos(), CPoint(80 + 23 + 2, 10));
    auto* lower = new CCompBase(70);
    lower->SetNormalRect(CRect(330, 90, 340, 100));
    page.AddCreatedComponent(lower, true, true);
    // The real rectangle of this text ends at y 103, and the box goes to 103 + 2 = 105. Beside a
    // side edge the box slides down, while above the top edge it slides to the right.
    EXPECT_EQ(right->GetTipPos(), CPoint(320, 97 + 6 + 2));
}
