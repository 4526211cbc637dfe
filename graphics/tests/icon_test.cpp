// Icons of analysis objects: the factory rows, their geometry rules, records, drawing and renaming.

#include "comp_test_support.h"
#include "graphics/comp/comp_analysis_icons.h"
#include "graphics/comp/comp_icon_base.h"
#include "graphics/label/comp_label.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "symbol_test_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using comptest::LoadXml;
using comptest::RecordingSymbol;
using comptest::TextFile;
using comptest::Without;
using comptest::Xml;
using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

using IconMaker = std::function<CCompSymbolIcon*()>;

// The name labels failures and lets a test pick out one kind where the rule differs. The maker
// returns a new object that the caller owns, so the tests wrap it in a unique_ptr at once.
struct Kind {
    const char* name;
    IconMaker make;
};

// One of each class of the family.
const Kind kKinds[] = {
    {"brell", [] { return new CCompBrell(2001); }},
    {"propagation", [] { return new CCompPropagation(2002); }},
    {"mp2mp", [] { return new CCompMp2mp(2003); }},
    {"probe", [] { return new CCompProbe(3001); }},
    {"application", [] { return new CCompApplication(4001); }},
};

// Stands in front of the icon's own block in the failure cases. It holds two finished blocks, so
// the text a case appends is read as the third one and a failed load can be blamed on that text.
// The id 31 and the rectangle 10 20 50 60 are the values the round trip uses as well.
const std::string kBaseBlock = "31\n10 20 50 60\n0\n1\n0\n1\n[END]\n4 0\n!\n[END]\n";

} // namespace

// Asks the factory for each code and checks what the object says about itself. Codes 2001, 2004
// and 2005 share one row of properties and start in state 2, while the other listed codes start in
// state 1, so a new code needs its own row here.
TEST(IconFactory, CodesMakeTheirClassesWithTheirBaseTypes) {
    InitGraphics();
    const struct {
        int16_t code;
        int16_t baseType;
        const char* tip;
        int state;
    } rows[] = {
        {2001, 7, "BRELL component", 2},         {2004, 7, "BRELL component", 2},
        {2005, 7, "BRELL component", 2},         {2002, 16, "Propagation Component", 1},
        {2003, 17, "Mp2mp Component", 1},        {3001, 8, "probe component", 1},
        {3007, 8, "probe component", 1},         {4001, 14, "APPLICATION component", 1},
    };
    for (const auto& r : rows) {
        // The factory hands over ownership, and the check for null has to stop the test because
        // the following lines dereference the pointer.
        std::unique_ptr<CCompBase> comp(CNetMap::CreateComponent(r.code));
        ASSERT_NE(comp, nullptr) << r.code;
        EXPECT_EQ(comp->GetType(), r.code);
        EXPECT_EQ(comp->GetBaseType(), r.baseType) << r.code;
        EXPECT_EQ(comp->GetTipName(), r.tip) << r.code;
        EXPECT_EQ(comp->GetState(), r.state) << r.code;
        // An icon reaches its object reference through a second base class, so the cast from
        // CCompBase checks the inheritance itself and not a stored value.
        EXPECT_NE(dynamic_cast<KestObjectRef*>(comp.get()), nullptr) << r.code;
    }
    // Only the general icon answers its object name.
    CCompIconBase general(2002, 16);
    general.SetObjectName("ring A");
    EXPECT_EQ(general.GetTipName(), "ring A");
    CCompPropagation propagation(2002);
    propagation.SetObjectName("ring A");
    EXPECT_EQ(propagation.GetTipName(), "Propagation Component");
    // The temporary unique_ptr deletes the component at the end of this statement, so the result
    // of the cast may be compared here but not kept.
    EXPECT_EQ(dynamic_cast<CCompIconBase*>(std::unique_ptr<CCompBase>(CNetMap::CreateComponent(3002)).get()),
              nullptr);
}

// The longer side of the symbol becomes 53 and the other side follows in proportion: 64x32 gives
// 53 by 53 * 32 / 64 = 26.5, cut to 26. The size of the rectangle passed in has no influence on
// the result.
TEST(IconGeometry, ResizeTakesTheSymbolsProportions) {
    // Default size 53 (a router's): the shorter side is truncated.
    const struct {
        short w, h;
        CRect expected;
    } cases[] = {{64, 32, CRect(0, 0, 53, 26)}, {32, 64, CRect(0, 0, 26, 53)}, {40, 40, CRect(0, 0, 53, 53)}};
    for (const auto& c : cases) {
        CSymbol symbol(1000);
        symbol.SetOriginWidth(c.w);
        symbol.SetOriginHeight(c.h);
        // The second rectangle is the first with its corners swapped. Both have to give the same
        // upright result starting at (0, 0).
        for (CRect given : {CRect(0, 0, 10, 10), CRect(10, 10, 0, 0)}) {
            CCompMp2mp icon(2003);
            icon.Resize(given, &symbol);
            EXPECT_EQ(icon.GetOriginalRect(), c.expected) << c.w << "x" << c.h;
            // Resize also attaches the symbol it measured. The icon keeps the bare pointer, which
            // is why the symbol is declared outside this loop and outlives the icon.
            EXPECT_EQ(icon.GetSymbol(), &symbol);
        }
    }
}

// Zooming in moves the icon but does not enlarge it. At 2.0 the centre (30, 20) goes to (60, 40)
// and the 40x20 size stays, giving (40, 30, 80, 50). At 0.5 the coordinates are simply halved. The
// application icon answers false to IsKeepSizeIfZoomIn, yet its rectangle follows the same rule.
TEST(IconGeometry, NormalRectKeepsPageSizeAndTheTenth) {
    for (const Kind& k : kKinds) {
        std::unique_ptr<CCompSymbolIcon> icon(k.make());
        icon->SetNormalRect(CRect(10, 10, 50, 30));
        EXPECT_EQ(icon->GetNormalRect(2.0), CRect(40, 30, 80, 50)) << k.name << ": page size about the centre";
        EXPECT_EQ(icon->GetNormalRect(0.5), CRect(5, 5, 25, 15)) << k.name;
        EXPECT_EQ(icon->IsKeepSizeIfZoomIn(), std::string(k.name) != "application") << k.name;
        EXPECT_EQ(icon->IsAllowAdjustRect(), std::string(k.name) != "brell") << k.name;
    }
    // At 0.05 a 40-unit icon is 2 wide, or a tenth (4) for the icons with a minimum.
    const struct {
        const char* name;
        int width;
    } widths[] = {{"brell", 4}, {"propagation", 2}, {"mp2mp", 2}, {"probe", 4}, {"application", 4}};
    // Rows are paired with kKinds by index, so both tables need the same order and length. The
    // name in the row only labels the failure.
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        std::unique_ptr<CCompSymbolIcon> icon(kKinds[i].make());
        icon->SetNormalRect(CRect(0, 0, 40, 40));
        EXPECT_EQ(icon->GetNormalRect(0.05).Width(), widths[i].width) << widths[i].name;
    }
}

// This is the way back from view to page coordinates after a drag. Brell and application icons
// divide all coordinates by the zoom, so 100, 100, 140, 120 becomes 50, 50, 70, 60 at 2.0. The
// others divide the centre (120, 110) to (60, 55) and put the unchanged 40x20 size around it.
TEST(IconGeometry, AdjustRectMapsCentreOrEveryCoordinate) {
    const CRect dragged(100, 100, 140, 120);
    const struct {
        const char* name;
        CRect atTwo;
    } cases[] = {{"brell", CRect(50, 50, 70, 60)},
                 {"propagation", CRect(40, 45, 80, 65)},
                 {"mp2mp", CRect(40, 45, 80, 65)},
                 {"probe", CRect(40, 45, 80, 65)},
                 {"application", CRect(50, 50, 70, 60)}};
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        std::unique_ptr<CCompSymbolIcon> icon(kKinds[i].make());
        icon->OnAdjustRect(dragged, 2.0);
        EXPECT_EQ(icon->GetOriginalRect(), cases[i].atTwo) << cases[i].name;
        // The second call works from the dragged rectangle again and replaces the first result.
        // Below zoom 1 the kinds agree: the coordinates are divided by 0.5, so 140 becomes 280.
        icon->OnAdjustRect(dragged, 0.5);
        EXPECT_EQ(icon->GetOriginalRect(), CRect(200, 200, 280, 240)) << cases[i].name;
    }
}

// Setting null after a real symbol tells the two rules apart: a probe drops its pointer, the other
// kinds keep the old one. The reported symbol id remains that of the last real symbol in both
// cases, so an id does not prove that a symbol is attached.
TEST(IconGeometry, NullSymbolIsIgnoredExceptByProbes) {
    RecordingSymbol symbol;
    for (const Kind& k : kKinds) {
        std::unique_ptr<CCompSymbolIcon> icon(k.make());
        icon->SetSymbol(&symbol);
        icon->SetSymbol(nullptr);
        const bool probe = std::string(k.name) == "probe";
        EXPECT_EQ(icon->GetSymbol(), probe ? nullptr : &symbol) << k.name;
        EXPECT_EQ(icon->GetSymbolID(), symbol.GetObjectID()) << k.name;
    }
}

TEST(IconRecord, LineTextRoundTripAndFailures) {
    symbol_test::Reset reset;
    CSymbolManager::Instance()->Load();
    // The cases below rely on id 17 being in the catalogue, so the test stops here instead of
    // failing later in less obvious ways.
    ASSERT_NE(CSymbolManager::Instance()->FindSymbol(17u), nullptr);
    for (const Kind& k : kKinds) {
        std::unique_ptr<CCompSymbolIcon> icon(k.make());
        icon->SetObjectID(31);
        icon->SetNormalRect(CRect(10, 20, 50, 60));
        icon->SetSymbol(CSymbolManager::Instance()->FindSymbol(17u));
        // The value is 2^48 + 1. A path that kept 32 bits would bring back 1, so the round trip
        // shows that the full width is written and read.
        icon->SetObjectGuid(OVGuid2(281474976710657LL));
        // The leading exclamation mark and the inner blank both have to come back unchanged from
        // the line form.
        icon->SetObjectName("!mesh east");
        TextFile f(comptest::LineText(*icon));
        std::unique_ptr<CCompSymbolIcon> back(k.make());
        ASSERT_TRUE(back->Load(f.file)) << k.name;
        EXPECT_EQ(back->GetSymbolID(), 17u) << k.name;
        EXPECT_NE(back->GetSymbol(), nullptr) << k.name;
        EXPECT_EQ(static_cast<long long>(back->GetObjectGuid()), 281474976710657LL) << k.name;
        EXPECT_STREQ(back->GetObjectName(), "!mesh east") << k.name;
        EXPECT_EQ(back->GetOriginalRect(), CRect(10, 20, 50, 60)) << k.name;
    }

    // The icon block is an optional line with two numbers, an optional name line and a required
    // [END]. The first number is the symbol id and has to be known to the catalogue; the second
    // may be negative. Lines after the name are skipped until [END].
    const struct {
        const char* block;
        bool ok;
        bool hasSymbol;
        const char* name;
    } cases[] = {
        {"17 -5\n  padded name  \n[END]\n", true, true, "padded name"}, // lines are trimmed
        {"17 9\n[END]\n", true, true, ""},
        {"[END]\n", true, false, ""}, // an icon without a symbol, which draws nothing
        {"17 9\nname\nextra\n[END]\n", true, true, "name"},
        {"0 9\nname\n[END]\n", false, false, ""},    // symbol id 0
        {"4242 9\nname\n[END]\n", false, false, ""}, // a symbol the catalogue does not know
        {"17\nname\n[END]\n", false, false, ""},     // both numbers needed
        {"17 9\nname\n", false, false, ""},          // end of file inside the block
    };
    for (const auto& c : cases) {
        TextFile f(kBaseBlock + c.block);
        CCompPropagation back(2002);
        EXPECT_EQ(back.Load(f.file), c.ok) << c.block;
        // After a failed load the icon's contents are not examined, so the last two columns carry
        // no meaning in those rows.
        if (!c.ok)
            continue;
        EXPECT_EQ(back.GetSymbol() != nullptr, c.hasSymbol) << c.block;
        EXPECT_STREQ(back.GetObjectName(), c.name) << c.block;
    }
}

// The name contains characters that XML must escape, and the guid is negative, so the round trip
// covers escaping and the sign. Leaving out either Guid or ObjectName makes the load fail.
TEST(IconRecord, XmlRoundTripAndRequiredElements) {
    symbol_test::Reset reset;
    CSymbolManager::Instance()->Load();
    CCompProbe probe(3007);
    probe.SetObjectID(5);
    probe.SetNormalRect(CRect(1, 2, 41, 42));
    probe.SetSymbol(CSymbolManager::Instance()->FindSymbol(35u));
    probe.SetObjectGuid(OVGuid2(-7LL));
    probe.SetObjectName("cpu <watch> & more");
    const std::string doc = Xml(probe);
    EXPECT_NE(doc.find("<Guid>-7</Guid>"), std::string::npos) << doc;

    CCompProbe back(3007);
    ASSERT_TRUE(LoadXml(back, doc)) << doc;
    EXPECT_EQ(back.GetSymbolID(), 35u);
    EXPECT_NE(back.GetSymbol(), nullptr);
    EXPECT_EQ(static_cast<long long>(back.GetObjectGuid()), -7LL);
    EXPECT_STREQ(back.GetObjectName(), "cpu <watch> & more");

    for (const char* required : {"Guid", "ObjectName"}) {
        CCompProbe missing(3007);
        EXPECT_FALSE(LoadXml(missing, Without(doc, required))) << required;
    }
    // The XML form keeps an icon whose symbol the catalogue does not know.
    std::string unknown = doc;
    // The search text is 13 characters long and includes the following bracket, so the replacement
    // hits the whole id 35 and not the start of a longer number. If the element were absent,
    // replace would throw.
    unknown.replace(unknown.find("<SymbolID>35<"), 13, "<SymbolID>4242<");
    CCompProbe lenient(3007);
    EXPECT_TRUE(LoadXml(lenient, unknown)) << unknown;
    EXPECT_EQ(lenient.GetSymbol(), nullptr);
}

// The copy ends up with the same symbol pointer as the source, not a symbol of its own, so the
// symbol has to outlive both icons.
TEST(IconCopy, CopiesTheObjectReference) {
    RecordingSymbol symbol;
    CCompApplication source(4001);
    source.SetSymbol(&symbol);
    source.SetObjectGuid(OVGuid2(12LL));
    source.SetObjectName("billing");
    CCompApplication copy(4001);
    EXPECT_EQ(copy.CopyObject(&source, false), 1);
    EXPECT_EQ(static_cast<long long>(copy.GetObjectGuid()), 12LL);
    EXPECT_STREQ(copy.GetObjectName(), "billing");
    EXPECT_EQ(copy.GetSymbol(), &symbol);
}

TEST(IconDraw, ModesStatesAndHits) {
    auto dc = CDC::CreateRecording();
    RecordingSymbol symbol;
    CCompBrell brell(2001);
    brell.SetNormalRect(CRect(10, 10, 50, 30));
    brell.OnDraw(dc.get(), 1.0, 1);
    EXPECT_TRUE(symbol.draws.empty()) << "nothing without a symbol";

    brell.SetSymbol(&symbol);
    // 64 is a marker that differs from the icon's own state 2. It shows later whether a draw wrote
    // the icon's state into the symbol or left it alone.
    symbol.SetActiveState(64);
    for (short mode : {0, 6})
        brell.OnDraw(dc.get(), 1.0, mode);
    EXPECT_TRUE(symbol.draws.empty()) << "only modes 1 to 5 draw";

    brell.OnDraw(dc.get(), 1.0, 2);
    // The size has to be asserted before the entry is read, since indexing an empty vector is
    // undefined.
    ASSERT_EQ(symbol.draws.size(), 1u);
    EXPECT_EQ(symbol.draws[0].state, 64) << "the outline form leaves the symbol's state";
    brell.OnDraw(dc.get(), 2.0, 1);
    ASSERT_EQ(symbol.draws.size(), 2u);
    EXPECT_EQ(symbol.draws[1].state, 2) << "a brell icon starts in state 2";
    EXPECT_EQ(symbol.draws[1].rect, CRect(40, 30, 80, 50));

    EXPECT_TRUE(brell.IsPointIn(CPoint(10, 10), 1.0));
    EXPECT_FALSE(brell.IsPointIn(CPoint(50, 20), 1.0)) << "half-open on the right";
    // A deleted icon is neither hit nor drawn: the point lies well inside the rectangle, and the
    // draw count below stays at 2.
    brell.SetDeleted(1);
    EXPECT_FALSE(brell.IsPointIn(CPoint(20, 20), 1.0));
    brell.OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(symbol.draws.size(), 2u);
    CCompProbe bare(3001);
    bare.SetNormalRect(CRect(0, 0, 40, 40));
    EXPECT_FALSE(bare.IsPointIn(CPoint(5, 5), 1.0)) << "never hit without a symbol";
}

class IconUpdate : public vexa::ui::testing::AppTest {};

// Update renames the icon and, if a label on the page names the icon as its parent, writes the
// text into the label's value and alias too. Only the second case marks the page as modified.
TEST_F(IconUpdate, RenamesTheIconAndItsLabel) {
    CNetMap page;
    auto* icon = new CCompPropagation(2002);
    icon->SetNormalRect(CRect(0, 0, 40, 40));
    page.AddCreatedComponent(icon, true, true);
    // Adding a component may mark the page as well, so the flag is cleared to make sure that what
    // is read afterwards comes from Update.
    page.SetModified(false);
    icon->Update("alone", &page, nullptr);
    EXPECT_STREQ(icon->GetObjectName(), "alone");
    EXPECT_FALSE(page.IsModified()) << "without a label only the icon is renamed";

    auto* label = new CCompLabel();
    // The link from label to icon is the object id, not a pointer. It is read after the icon has
    // been added to the page.
    label->SetParentCompID(static_cast<int>(icon->GetObjectID()));
    label->SetNormalRect(CRect(0, 50, 40, 62));
    page.AddCreatedComponent(label, false, true);
    page.SetModified(false);
    icon->Update("ring west", &page, nullptr);
    EXPECT_STREQ(icon->GetObjectName(), "ring west");
    EXPECT_EQ(label->GetValueString(), "ring west");
    EXPECT_EQ(label->GetValueAlias(), "ring west");
    EXPECT_TRUE(page.IsModified());
}

// The list holds raw pointers to different component classes, and the test keeps no other
// reference to them, so ownership lies with the list until the call empties it.
TEST(IconList, ClearDeletesEveryComponent) {
    CComponentList list;
    list.push_back(new CCompProbe(3001));
    list.push_back(new CCompBrell(2004));
    ClearComponetList(list);
    EXPECT_TRUE(list.empty());
}
