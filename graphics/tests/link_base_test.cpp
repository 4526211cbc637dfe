// The link base: defaults, arrow presets, end accessors, overlap and glue-point snapping and its record
// block in both page formats; the analysis references, the factory rows and command groups.

#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/component_factory.h"
#include "graphics/comp/kest_object_ref.h"
#include "graphics/link/comp_link.h"
#include "graphics/link/link_flash.h"
#include "graphics/link/link_line.h"
#include "graphics/module/graphics_module.h"
#include "graphics/shape/comp_curve.h"
#include "graphics/tests/link_test_support.h"
#include "graphics/tests/shapes_test_support.h"

#include <gtest/gtest.h>

using vexa::ui::CPoint;

namespace {

using link_test::kHead;
using link_test::kLinkBlock;
using link_test::Lines;
using link_test::Matching;

using shapes_test::BlockOf;
using shapes_test::LoadBlock;
using shapes_test::LoadXmlDoc;
using shapes_test::XmlOf;

// A link with two fixed glue points, for the snapping tests.
class CTwoEndLink : public CCompLink {
public:
    CTwoEndLink() : CCompLink(60) {}
    // Writes both ends scaled by the zoom and returns true, which lets the base's IsNearGluePoint
    // snap to them. At zoom 1 they are (10, 10) and (100, 50), the figures the snapping test
    // relies on.
    bool GetGluePoints(CPoint* out, double zoom) override {
        out[0] = CPoint(int(10 * zoom), int(10 * zoom));
        out[1] = CPoint(int(100 * zoom), int(50 * zoom));
        return true;
    }
};

// The drawing object's and the component base's blocks that come before the link's own.

TEST(LinkBase, NewLinkHoldsTheDefaults) {
    CCompLink link(59);
    EXPECT_EQ(link.GetBaseType(), 9);
    EXPECT_EQ(link.GetType(), 59);
    EXPECT_EQ(link.GetLineThick(), 1);
    EXPECT_EQ(link.GetLineStyle(), 0);
    // Colours are packed with red in the low byte, so this default is 0xE17D05, or 14777605 as the
    // line text block below writes it.
    EXPECT_EQ(link.GetLineColor(), vexa::ui::RGB(5, 125, 225));
    EXPECT_EQ(link.GetLinkCompCount(), 2u);
    // Id 0 with vertex -1 marks an end attached to nothing.
    EXPECT_EQ(link.GetLinkCompID(0), 0u);
    EXPECT_EQ(link.GetLinkCompID(1), 0u);
    EXPECT_EQ(link.GetLinkVertex(0), -1);
    EXPECT_EQ(link.GetLinkVertex(1), -1);
    EXPECT_EQ(link.GetStartArrowStyle(), -1);
    EXPECT_EQ(link.GetEndArrowStyle(), -1);
    EXPECT_EQ(link.GetLastSegment(), 1);
    EXPECT_EQ(link.GetTipName(), "link");
    CPoint out[2];
    EXPECT_FALSE(link.GetGluePoints(out, 1.0));
}

TEST(LinkBase, ArrowPresets) {
    // Each preset from 1 to 11 stands for a pair of raw style codes, start first. Mirrored pairs
    // such as 5 (16, 20) and 6 (20, 16) would show the two ends being swapped.
    const struct {
        int preset, start, end;
    } cases[] = {{1, 16, 16}, {2, 16, 255}, {3, 255, 16}, {4, 255, 255}, {5, 16, 20}, {6, 20, 16},
                 {7, 20, 20}, {8, 19, 20},  {9, 18, 20},  {10, 19, 19},  {11, 18, 18}};
    for (const auto& c : cases) {
        // A fresh link per preset, so that a preset which sets nothing shows up as -1 and not as
        // the values of the one before.
        CCompLink link(59);
        link.SetArrowStyle(c.preset);
        EXPECT_EQ(link.GetStartArrowStyle(), c.start) << c.preset;
        EXPECT_EQ(link.GetEndArrowStyle(), c.end) << c.preset;
    }
    CCompLink link(59);
    link.SetArrowStyle(5);
    // Numbers outside 1 to 11 leave the styles as they were, here those of preset 5.
    for (int other : {0, 12, -1}) {
        link.SetArrowStyle(other);
        EXPECT_EQ(link.GetStartArrowStyle(), 16);
        EXPECT_EQ(link.GetEndArrowStyle(), 20);
    }
}

TEST(LinkBase, DeviceNameWithoutPort) {
    // The port is cut off together with its "$" when the name ends in exactly that text:
    // "R1$Gi0/1" gives "R1". The match is case-sensitive, a name with nothing before the "$" stays
    // whole, and an empty port still takes off a trailing "$".
    const struct {
        const char *dev, *port, *expected;
    } cases[] = {{"R1$Gi0/1", "Gi0/1", "R1"},
                 {"$Gi0/1", "Gi0/1", "$Gi0/1"},
                 {"R1", "Gi0/1", "R1"},
                 {"R1$gi0/1", "Gi0/1", "R1$gi0/1"},
                 {"R1$", "", "R1"}};
    for (const auto& c : cases) {
        CCompLink link(59);
        link.SetDevName(1, c.dev);
        link.SetPortName(1, c.port);
        EXPECT_EQ(link.GetDevNameEx(1), c.expected) << c.dev;
    }
    CCompLink link(59);
    EXPECT_EQ(link.GetDevNameEx(2), "");
}

TEST(LinkBase, EndsOutOfRangeNeverFail) {
    CCompLink link(59);
    // The ends are 0 and 1. A setter given another number stores nothing, and a getter answers
    // with the empty value of its kind: "", id 0 or vertex -1.
    for (int end : {-1, 2, 100}) {
        link.SetDevName(end, "D");
        link.SetPortName(end, "P");
        link.SetPortIP(end, "1.2.3.4");
        link.SetLinkComp(end, 5, 3);
        EXPECT_EQ(link.GetDevName(end), "");
        EXPECT_EQ(link.GetPortName(end), "");
        EXPECT_EQ(link.GetDevNameRef(end), "");
        EXPECT_EQ(link.GetPortNameRef(end), "");
        EXPECT_EQ(link.GetPortIP(end), "");
        EXPECT_EQ(link.GetLinkCompID(end), 0u);
        EXPECT_EQ(link.GetLinkVertex(end), -1);
    }
    // End 0 still holds its defaults, so the stray writes above were dropped and not redirected to
    // a valid end.
    EXPECT_EQ(link.GetDevName(0), "");
    EXPECT_EQ(link.GetLinkCompID(0), 0u);
    link.SetBlockedVlans(0, "10");
    // Blocked VLANs follow another rule: the text given for 7 is stored, and is read back at end
    // 1.
    link.SetBlockedVlans(7, "20");
    EXPECT_EQ(link.GetBlockedVlans(0), "10");
    EXPECT_EQ(link.GetBlockedVlans(1), "20");
}

TEST(LinkBase, LinkedEndsAndFreeIds) {
    CCompLink link(59);
    CCompBase device(6);
    device.SetObjectID(42);
    // IsLinked looks for the component's object id among the end ids and returns the matching end,
    // or -1 when neither matches.
    EXPECT_EQ(link.IsLinked(&device), -1);
    link.SetLinkComp(1, 42, 2);
    EXPECT_EQ(link.IsLinked(&device), 1);
    // End 0 still has id 0. Both 0 and 0xFFFFFFFF stand for a free end, so a check for one of them
    // alone would take the other for an attachment.
    EXPECT_FALSE(link.IsFullLinked());
    link.SetLinkComp(0, 0xFFFFFFFFu, -1); // as older files mark a free end
    EXPECT_FALSE(link.IsFullLinked());
    link.SetLinkComp(0, 7, -1);
    EXPECT_TRUE(link.IsFullLinked());
}

TEST(LinkBase, CoveredInBothForms) {
    const auto make = [](std::vector<uint32_t> ids) {
        auto link = std::make_unique<CCompLink>(59);
        link->SetLinkIDs(std::move(ids));
        return link;
    };
    auto ab = make({1, 2}), ba = make({2, 1}), ac = make({1, 3});
    for (bool ordered : {true, false}) {
        // For a pair even the ordered form accepts the ids reversed, {1, 2} against {2, 1}; one
        // differing id fails in both forms.
        EXPECT_TRUE(ab->IsCovered(ba.get(), ordered));
        EXPECT_FALSE(ab->IsCovered(ac.get(), ordered));
    }
    // A longer path holding the pair as a run, in either direction; only the unordered form finds it.
    auto path = make({5, 2, 1, 9});
    EXPECT_TRUE(ab->IsCovered(path.get(), false));
    EXPECT_TRUE(path->IsCovered(ab.get(), false));
    EXPECT_FALSE(ab->IsCovered(path.get(), true));
    auto empty = make({});
    EXPECT_TRUE(empty->IsCovered(ab.get(), false));
}

TEST(LinkBase, SnapsToFreeEndsWithinTwoPixels) {
    CTwoEndLink link;
    // The tolerance is two pixels on each axis, inclusive: (12, 12) is 2 off both ways and snaps,
    // while (13, 10) is 3 off in x and does not, although its y agrees.
    const struct {
        CPoint in;
        bool snaps;
    } cases[] = {{{12, 12}, true}, {{8, 8}, true}, {{13, 10}, false}, {{10, 7}, false}, {{98, 52}, true}};
    for (const auto& c : cases) {
        CPoint p = c.in;
        EXPECT_EQ(link.IsNearGluePoint(p, 1.0), c.snaps) << c.in.x << "," << c.in.y;
        // On a hit the argument itself becomes the exact glue point; on a miss it comes back
        // unchanged. The x < 50 check tells which of the two ends was meant.
        EXPECT_EQ(p, c.snaps ? (c.in.x < 50 ? CPoint(10, 10) : CPoint(100, 50)) : c.in);
    }
    // Attached ends are never snapped to; an old file's 0xFFFFFFFF is free.
    link.SetLinkComp(0, 4, 1);
    CPoint p(11, 11);
    EXPECT_FALSE(link.IsNearGluePoint(p, 1.0));
    link.SetLinkComp(0, 0xFFFFFFFFu, -1);
    EXPECT_TRUE(link.IsNearGluePoint(p, 1.0));
    // The base itself has no glue points.
    CCompLink bare(59);
    CPoint q(0, 0);
    EXPECT_FALSE(bare.IsNearGluePoint(q, 1.0));
}

TEST(LinkBase, CopyTakesNamesIdsAndVertexesOnly) {
    CCompLink source(59);
    // Each value set here differs from its default, so that a copied field and one left alone can
    // be told apart.
    source.SetLineThick(3);
    source.SetLineStyle(2);
    source.SetLineColor(0x123456);
    source.SetDevName(0, "A");
    source.SetPortName(1, "p1");
    source.SetPortIP(0, "10.0.0.1");
    source.SetLinkComp(1, 9, 4);
    source.SetArrowStyle(7);
    source.SetLastSegment(0);
    source.SetBlockedVlans(0, "5");
    CCompLink copy(59);
    EXPECT_EQ(copy.CopyObject(&source, false), 1);
    EXPECT_EQ(copy.GetLineThick(), 3);
    EXPECT_EQ(copy.GetLineStyle(), 2);
    EXPECT_EQ(copy.GetLineColor(), 0x123456u);
    EXPECT_EQ(copy.GetDevName(0), "A");
    EXPECT_EQ(copy.GetPortName(1), "p1");
    EXPECT_EQ(copy.GetPortIP(0), "10.0.0.1");
    EXPECT_EQ(copy.GetLinkCompID(1), 9u);
    EXPECT_EQ(copy.GetLinkVertex(1), 4);
    // Arrow styles, the last segment and the blocked VLANs are not carried over; the copy keeps
    // its own defaults.
    EXPECT_EQ(copy.GetStartArrowStyle(), -1);
    EXPECT_EQ(copy.GetLastSegment(), 1);
    EXPECT_EQ(copy.GetBlockedVlans(0), "");
}

TEST(LinkBase, LineTextBlock) {
    CCompLink link(59);
    link.SetLineColor(0xE17D05);
    link.SetArrowStyle(2);
    link.SetLinkComp(0, 0xFFFFFFFFu, -1);
    link.SetLinkComp(1, 12, 3);
    link.SetDevName(0, "R1");
    link.SetDevName(1, "R 2");
    link.SetPortName(0, "Gi0/1");
    link.SetPortIP(1, "10.1.1.2");
    const std::string block = BlockOf(link);
    // The first line holds thickness, style, colour and the two arrow styles (preset 2 is 16 and
    // 255), the second both ids and then both vertexes. Six texts follow in pairs: device names,
    // port names, port addresses. The "!" gives an empty text a line of its own.
    EXPECT_NE(
        block.find("1 0 14777605 16 255\n4294967295 12 -1 3\n!R1\n!R 2\n!Gi0/1\n!\n!\n!10.1.1.2\n[END]\n"),
        std::string::npos)
        << block;
    CCompLink back(59);
    ASSERT_TRUE(LoadBlock(back, block));
    EXPECT_EQ(back.GetLinkCompID(0), 0xFFFFFFFFu); // written back as read
    EXPECT_EQ(back.GetLinkVertex(1), 3);
    EXPECT_EQ(back.GetDevName(1), "R 2");
    EXPECT_EQ(back.GetPortIP(1), "10.1.1.2");
    EXPECT_EQ(back.GetEndArrowStyle(), 255);
    EXPECT_EQ(BlockOf(back), block);

    // Each row is a link's own block, put after kHead. The arrow styles and the whole run of texts
    // may be absent, but a missing colour, id or vertex, a text without "!" or a missing [END]
    // fails the read. The first three rows are read again by index below, so new rows belong after
    // them.
    const struct {
        const char* name;
        std::string own;
        bool loads;
    } cases[] = {
        {"colour written signed", "2 1 -1 16 20\n1 2 0 1\n!a\n!b\n!c\n!d\n!e\n!f\n[END]\n", true},
        {"no arrow styles", "2 1 255\n1 2 0 1\n!a\n!b\n!c\n!d\n!e\n!f\n[END]\n", true},
        {"ends after the ids", "2 1 255 16 20\n1 2 0 1\n[END]\n", true},
        {"name without prefix", "2 1 255\n1 2 0 1\nR1\n!b\n!c\n!d\n!e\n!f\n[END]\n", false},
        {"three ids", "2 1 255\n1 2 0\n[END]\n", false},
        {"no colour", "2 1\n[END]\n", false},
        {"file ends in the block", "2 1 255\n1 2 0 1\n!a\n", false},
    };
    for (const auto& c : cases) {
        CCompLink read(59);
        EXPECT_EQ(LoadBlock(read, kHead + c.own), c.loads) << c.name;
    }
    CCompLink signedColour(59);
    ASSERT_TRUE(LoadBlock(signedColour, kHead + cases[0].own));
    EXPECT_EQ(signedColour.GetLineColor(), 0xFFFFFFFFu);
    CCompLink noArrows(59);
    ASSERT_TRUE(LoadBlock(noArrows, kHead + cases[1].own));
    EXPECT_EQ(noArrows.GetStartArrowStyle(), -1);
    EXPECT_EQ(noArrows.GetEndArrowStyle(), -1);
    EXPECT_EQ(noArrows.GetDevName(1), "b");
    CCompLink early(59);
    // The name set beforehand shows that a block ending after the ids leaves the texts alone and
    // does not clear them.
    early.SetDevName(0, "kept");
    ASSERT_TRUE(LoadBlock(early, kHead + cases[2].own));
    EXPECT_EQ(early.GetDevName(0), "kept");
    EXPECT_EQ(early.GetLinkCompID(1), 2u);
}

TEST(LinkBase, XmlElements) {
    CCompLink link(59);
    // The XML form writes colours and ids as signed numbers, so 0xFFFFFFFF appears as -1 and reads
    // back to the same bits.
    link.SetLineColor(0xFFFFFFFF);
    link.SetLinkComp(0, 0xFFFFFFFFu, -1);
    link.SetDevName(0, "R1");
    link.SetPortIP(1, "1.1.1.1");
    const std::string doc = XmlOf(link);
    EXPECT_NE(doc.find("<CrLine>-1</CrLine>"), std::string::npos) << doc;
    EXPECT_NE(doc.find("<LinkCompIDs0>-1</LinkCompIDs0>"), std::string::npos);
    CCompLink back(59);
    ASSERT_TRUE(LoadXmlDoc(back, doc));
    EXPECT_EQ(back.GetLineColor(), 0xFFFFFFFFu);
    EXPECT_EQ(back.GetLinkCompID(0), 0xFFFFFFFFu);
    EXPECT_EQ(back.GetPortIP(1), "1.1.1.1");
    EXPECT_EQ(XmlOf(back), doc);

    // Colours and ids an older writer left unsigned read the same.
    std::string unsignedDoc = doc;
    unsignedDoc.replace(unsignedDoc.find("<CrLine>-1"), 10, "<CrLine>4294967295");
    CCompLink fromUnsigned(59);
    ASSERT_TRUE(LoadXmlDoc(fromUnsigned, unsignedDoc));
    EXPECT_EQ(fromUnsigned.GetLineColor(), 0xFFFFFFFFu);

    for (const char* element : {"LineThick", "CrLine", "LinkVertexes1", "DevName1", "PortIP2"}) {
        std::string cut = doc;
        const size_t at = cut.find(std::string("<") + element + ">");
        // Cuts from the opening tag to the end of the closing one; the 3 counts "</" and ">". An
        // element name that is not in the document would make erase throw.
        cut.erase(at, cut.find(std::string("</") + element + ">") + std::strlen(element) + 3 - at);
        CCompLink missing(59);
        EXPECT_FALSE(LoadXmlDoc(missing, cut)) << element;
    }
}

// ---- analysis references, the factory rows and command groups

class CRefComp : public CCompBase, public KestObjectRef {};
// The result reference is a base of its own and not a KestObjectRef, so code holding a plain
// component has to ask for each kind separately by dynamic_cast.
class CResultComp : public CCompBase, public KestObjectResultRef {};

TEST(LinkAnalysisRefs, IdentifiersNamesAndCopies) {
    CRefComp icon;
    EXPECT_EQ(static_cast<long long>(icon.GetObjectGuid()), 0);
    EXPECT_FALSE(icon.GetObjectGuid().IsValid());
    icon.SetObjectName(nullptr);
    EXPECT_TRUE(icon.IsEmptyName());
    icon.SetObjectGuid(OVGuid2(-5));
    EXPECT_FALSE(icon.GetObjectGuid().IsValid());
    // This id does not fit in 32 bits, so any narrowing in the copy or the text conversion would
    // show.
    icon.SetObjectGuid(OVGuid2(1234567890123LL));
    icon.SetObjectName("Probe A");
    CRefComp copy = icon;
    EXPECT_EQ(static_cast<long long>(copy.GetObjectGuid()), 1234567890123LL);
    EXPECT_STREQ(copy.GetObjectName(), "Probe A");
    // Stored as signed decimal text.
    EXPECT_EQ(KestObjectRef::ToElementText(OVGuid2(-42)), "-42");
    EXPECT_EQ(static_cast<long long>(KestObjectRef::FromElementText("1234567890123")), 1234567890123LL);

    CResultComp overlay;
    EXPECT_EQ(static_cast<long long>(overlay.GetResultGuid()), 0);
    overlay.SetResultGuid(OVGuid2(9));
    overlay.SetObjectGuid(OVGuid2(8));
    CCompBase* comp = &overlay;
    ASSERT_NE(dynamic_cast<KestObjectResultRef*>(comp), nullptr);
    EXPECT_EQ(static_cast<long long>(dynamic_cast<KestObjectResultRef*>(comp)->GetResultGuid()), 9);
    EXPECT_EQ(dynamic_cast<KestObjectRef*>(comp), nullptr);
}

TEST(LinkFactory, RowsMakeLinksAndCurves) {
    InitGraphics();
    // The caller owns what the factory returns. The rows exist between InitGraphics and
    // ExitGraphics: afterwards type 59 gives null, while components already made stay usable.
    std::unique_ptr<CCompBase> line(CreateComponentOfType(59));
    std::unique_ptr<CCompBase> flash(CreateComponentOfType(60));
    std::unique_ptr<CCompBase> curve(CreateComponentOfType(67));
    ExitGraphics();
    ASSERT_NE(dynamic_cast<CLinkLine*>(line.get()), nullptr);
    EXPECT_EQ(static_cast<CLinkLine*>(line.get())->GetLinkType(), 0);
    EXPECT_NE(dynamic_cast<CLinkFlash*>(flash.get()), nullptr);
    EXPECT_NE(dynamic_cast<CCompCurve*>(curve.get()), nullptr);
    EXPECT_EQ(CreateComponentOfType(59), nullptr);
}

// Logs the order its commands run in.
class CLogCmd : public CXCommand {
public:
    // The log is held by reference and must outlive the command, which is why the test below
    // declares it before the group.
    CLogCmd(std::string& log, char name) : m_log(log), m_name(name) { SetInited(); }

protected:
    void DoMethod() override { m_log += m_name; }
    // Undoing 'b' logs 'B', so one string shows both the direction and the order.
    void UndoMethod() override { m_log += static_cast<char>(m_name - 'a' + 'A'); }

private:
    std::string& m_log;
    char m_name;
};

TEST(LinkCommands, GroupRunsInOrderAndUndoesInReverse) {
    std::string log;
    CXCmdMultiple group;
    EXPECT_TRUE(group.IsEmpty());
    group.AddCommand(new CLogCmd(log, 'a'));
    group.AddCommand(new CLogCmd(log, 'b'));
    group.AddCommand(nullptr);
    EXPECT_EQ(group.GetCount(), 2u);
    group.Undo(); // not done yet: nothing happens
    group.Do();
    // A second Do in a row runs nothing, or the log would hold "abab". Undo then takes b before a
    // and puts the group back in the inited state.
    group.Do();
    group.Undo();
    EXPECT_EQ(log, "abBA");
    EXPECT_EQ(group.GetState(), CXCommand::kInited);
}

} // namespace
