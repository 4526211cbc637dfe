// Interface rates and the interface-rate style category: the rate text, the style file (reading, writing,
// case rules), matching links through the host, copies and records.

#include "core/settings/conf.h"
#include "mapwidget/category/if_rate_category.h"
#include "mapwidget/category/titled_if_rate.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/test_env.h"

#include "mapwidget/tests/category_test_page.h"
#include "mapwidget/tests/category_test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using cattest::LoadText;
using cattest::LoadXml;
using cattest::SaveText;
using cattest::SaveXml;
using vexa::ui::COLORREF;

namespace {

// Red goes into the lowest byte and blue into the third, so Rgb(255, 128, 64) is 0x4080FF. Each
// part has to stay within 0 to 255, or it spills into its neighbour.
constexpr COLORREF Rgb(int r, int g, int b) {
    return static_cast<COLORREF>(r | g << 8 | b << 16);
}

TEST(TitledIfRate, TextNamesTheRateInKMOrG) {
    struct Case {
        int rate;
        const char* title;
        const char* text;
    };
    // The rate is given in K. From 1000 it is shown in M and from 1000000 in G, so 999 stays 999K
    // while 1000 becomes 1M. 1234567 is rounded to 1.235G, and trailing zeros are dropped, as in
    // 2.5M. A negative rate stays in K.
    const Case cases[] = {
        {1000000, "GigabitEthernet", "GigabitEthernet: 1G"},
        {100000, "FastEthernet", "FastEthernet: 100M"},
        {1544, "T1", "T1: 1.544M"},
        {64, "Serial", "Serial: 64K"},
        {2500, "X", "X: 2.5M"},
        {10000000, "Ten", "Ten: 10G"},
        {2500000, "X", "X: 2.5G"},
        {999, "X", "X: 999K"},
        {1000, "X", "X: 1M"},
        {-5, "X", "X: -5K"},
        {1234567, "X", "X: 1.235G"},
        {0, "", ": 0K"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitledIfRate(c.rate, c.title).ToString(), c.text) << c.rate;

    // A comma decimal point in the environment changes nothing.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string behind the
    // returned pointer.
    const std::string saved = previous ? previous : "C";
    // setlocale returns null where the German locale is not installed, and the check is then
    // skipped.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(TitledIfRate(1544, "T1").ToString(), "T1: 1.544M");
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());

    EXPECT_TRUE(TitledIfRate(5, "a") == TitledIfRate(5, "a"));
    EXPECT_FALSE(TitledIfRate(5, "a") == TitledIfRate(6, "a"));
    EXPECT_TRUE(TitledIfRate(9, "a") < TitledIfRate(1, "b"));
    EXPECT_TRUE(TitledIfRate(1, "b") < TitledIfRate(9, "a")) << "either key less";
}

// ---- the style file

class RateStyles : public ::testing::Test {
protected:
    // The fixture tree, read in place (its file name differs from the one the category asks for in case).
    static void UseFixtureTree() {
        // The category finds its style file through this variable, so it must be set before a
        // category gets its rate. The last argument replaces a value that is already there.
        setenv("VEXA_ROOT", (std::string(VEXA_TEST_DATA_DIR) + "/rate_styles").c_str(), 1);
    }
    // Makes the directory but not the file, so a test can write the file itself or start without
    // one.
    static std::string WritableStyleFile() {
        std::filesystem::create_directories(vexa::test::RootDir() + "/conf");
        return vexa::test::RootDir() + "/conf/InterfaceRateLineStyle.ini";
    }
    // SetRate comes last because it looks up the style for the rate and overwrites what was set
    // before. The odd values 9,9,9, 7 and 6 are presets that show up again where the file has
    // nothing to offer.
    static std::unique_ptr<CIfRateCategory> Category(int rate, const char* title) {
        auto category = std::make_unique<CIfRateCategory>("old", Rgb(9, 9, 9), 1);
        category->SetLineThick(7);
        category->SetLineStyle(6);
        category->SetRate(new TitledIfRate(rate, title));
        return category;
    }
};

TEST_F(RateStyles, ReadingMatchesWithoutCaseAndTheLastMatchWins) {
    UseFixtureTree();
    struct Case {
        int rate;
        const char* title;
        COLORREF color;
        int thick, style;
    };
    // The expected values lie in the fixture's style file, apart from the last case, which has no
    // section there. A colour that does not consist of three numbers becomes black and does not
    // keep the preset.
    const Case cases[] = {
        {1000000, "GigabitEthernet", Rgb(255, 128, 64), 5, 3},
        {1000000, "GIGABITETHERNET", Rgb(255, 128, 64), 5, 3},
        {100000, "FastEthernet", 0, 4, 0},   // two numbers make black; the style's default
        {1544, "T1", Rgb(1, 2, 3), 2, 0},    // empty fields are dropped
        {64, "Serial", 0, 2, 1},             // four numbers make black
        {10, "Unknown", Rgb(9, 9, 9), 7, 6}, // no section: the style stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto category = Category(c.rate, c.title);
        EXPECT_EQ(category->GetColor(), c.color);
        EXPECT_EQ(category->GetLineThick(), c.thick);
        EXPECT_EQ(category->GetLineStyle(), c.style);
        // The description follows the rate's text even without a matching section, so the "old"
        // from the constructor is gone in each case.
        EXPECT_EQ(category->GetDescription(), TitledIfRate(c.rate, c.title).ToString());
    }
}

TEST_F(RateStyles, WritingMatchesExactlyAndAppendsOtherwise) {
    const std::string file = WritableStyleFile();
    // The one section differs from the rate's text in case alone. Reading accepts it, writing does
    // not, and the rest of the test builds on that difference.
    vexa::test::WriteFile(file, "[Global]\nCount=1\n[Cat0]\nName=gigabitethernet: 1g\nColor=10,20,30\n");
    auto category = Category(1000000, "GigabitEthernet");
    ASSERT_EQ(category->GetColor(), Rgb(10, 20, 30)) << "read without regard to case";
    category->SetColor(Rgb(1, 2, 3));
    category->SetLineThick(4);
    category->SetLineStyle(2);
    category->SaveLnkLnStyleToCfg();
    // The same object is asked again after the second save and must then give the new values, so
    // its answers may not be frozen at construction.
    const CConf conf("InterfaceRateLineStyle.ini");
    // The save found no exact name, so it added Cat1 behind Cat0 and raised the count from 1 to 2.
    EXPECT_EQ(conf.GetIntValue("Global", "Count", 0), 2);
    EXPECT_EQ(conf.GetIniKeyValue("Cat0", "Color"), "10,20,30") << "a case-only match is not written";
    EXPECT_EQ(conf.GetIniKeyValue("Cat1", "Name"), "GigabitEthernet: 1G");
    EXPECT_EQ(conf.GetIniKeyValue("Cat1", "Color"), "1,2,3");
    EXPECT_EQ(conf.GetIntValue("Cat1", "LineThick", 0), 4);
    EXPECT_EQ(conf.GetIntValue("Cat1", "LineStyle", 0), 2);
    // A new category now matches both sections when case is ignored. Cat1 comes later and decides
    // the colour, which is why appending is enough to make the saved style take effect.
    EXPECT_EQ(Category(1000000, "GigabitEthernet")->GetColor(), Rgb(1, 2, 3)) << "the appended one wins";

    // This time Cat1 carries the exact name, so the colour changes there and the count stays at 2.
    category->SetColor(Rgb(4, 5, 6));
    category->SaveLnkLnStyleToCfg();
    EXPECT_EQ(conf.GetIntValue("Global", "Count", 0), 2) << "an exact match is written in place";
    EXPECT_EQ(conf.GetIniKeyValue("Cat1", "Color"), "4,5,6");
}

TEST_F(RateStyles, AMissingFileKeepsTheStyleAndWritingMakesIt) {
    const std::string file = WritableStyleFile();
    // remove does not fail when the file is absent, so the test works whether or not an earlier
    // one left a file behind.
    std::filesystem::remove(file);
    auto category = Category(64, "Serial");
    EXPECT_EQ(category->GetColor(), Rgb(9, 9, 9));
    EXPECT_EQ(category->GetLineThick(), 7);
    category->SaveLnkLnStyleToCfg();
    const CConf conf("InterfaceRateLineStyle.ini");
    // The missing count is taken as 0, so the first section becomes Cat0 and the new count is 1.
    // The presets are what gets written.
    EXPECT_EQ(conf.GetIntValue("Global", "Count", 0), 1);
    EXPECT_EQ(conf.GetIniKeyValue("Cat0", "Name"), "Serial: 64K");
    EXPECT_EQ(conf.GetIniKeyValue("Cat0", "Color"), "9,9,9");
    EXPECT_EQ(conf.GetIntValue("Cat0", "LineThick", 0), 7);
}

// ---- equality, copies, records

TEST(IfRateCategory, EqualWhenTheRateTextsAre) {
    CIfRateCategory a, b, c;
    a.SetRate(new TitledIfRate(1000, "X"));
    b.SetRate(new TitledIfRate(1000, "X"));
    // 1001 gives "X: 1.001M" against "X: 1M", so a difference of one K is still visible in the
    // compared text.
    c.SetRate(new TitledIfRate(1001, "X"));
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(&c));
    // The call through the base class must give the same answer as the direct one.
    CLinkLineStyleCategory* plain = &a;
    EXPECT_TRUE(plain->IsEqual(&b));
}

TEST(IfRateCategory, ACopyOwnsItsRate) {
    // The original lives on the heap so that it can be destroyed while its copies are still in
    // use.
    auto original = std::make_unique<CIfRateCategory>();
    original->SetRate(new TitledIfRate(100000, "FastEthernet"));
    CIfRateCategory copy(*original);
    CIfRateCategory assigned;
    assigned = *original;
    // Different pointers show that the rate was cloned. With a shared one, the copies would be
    // left with a dangling pointer once the original is gone.
    EXPECT_NE(copy.GetRate(), original->GetRate());
    EXPECT_NE(assigned.GetRate(), original->GetRate());
    original.reset();
    EXPECT_EQ(copy.GetRate()->ToString(), "FastEthernet: 100M");
    EXPECT_EQ(assigned.GetRate()->ToString(), "FastEthernet: 100M");
    EXPECT_STREQ(assigned.GetDescription(), "FastEthernet: 100M");
}

TEST(IfRateCategory, RecordsKeepTheRate) {
    CIfRateCategory saved;
    saved.SetRate(new TitledIfRate(100000, "Fast Ethernet"));
    const std::string text = SaveText(saved);
    // The inner search finds the first end mark, and the outer one starts a character later to
    // find the second. Adding 6, the length of the mark with its newline, leaves the last block,
    // which holds the title and the rate.
    EXPECT_EQ(text.substr(text.find("[END]\n", text.find("[END]\n") + 1) + 6),
              "Fast Ethernet\n100000\n[END]\n");
    CIfRateCategory fromText, fromXml;
    ASSERT_TRUE(LoadText(fromText, text));
    ASSERT_TRUE(LoadXml(fromXml, SaveXml(saved)));
    EXPECT_EQ(*fromXml.GetRate(), TitledIfRate(100000, "Fast Ethernet"));
    EXPECT_EQ(*fromText.GetRate(), TitledIfRate(100000, "Fast")) << "text keeps the title's first word";
    // The description is stored apart from the title and is not rebuilt from the rate after
    // reading, so it keeps both words while the title is cut to "Fast".
    EXPECT_STREQ(fromText.GetDescription(), "Fast Ethernet: 100M");

    // The root element is left open here, and each case appends its own elements and closes it.
    // The third case shows that the shared part is valid, so the two failures come from the
    // missing element.
    const std::string base =
        "<Ioobj><Tag>t</Tag><Color>1</Color><Weight>2</Weight><Description>d</Description>";
    CIfRateCategory missing;
    EXPECT_FALSE(LoadXml(missing, base + "<InterfaceRateType>X</InterfaceRateType></Ioobj>"));
    EXPECT_FALSE(LoadXml(missing, base + "<BandWidth>5</BandWidth></Ioobj>"));
    EXPECT_TRUE(
        LoadXml(missing, base + "<InterfaceRateType>X</InterfaceRateType><BandWidth>5</BandWidth></Ioobj>"));
}

// ---- matching links

class RateLinks : public vexa::ui::testing::AppTest {
protected:
    cattest::Page page;
};

TEST_F(RateLinks, OnlyTheHostsRateOfALinkBetweenComponentsMatches) {
    CCompDevice* r1 = page.Device("R1", vexa::ui::CRect(0, 0, 40, 40));
    CCompDevice* r2 = page.Device("R2", vexa::ui::CRect(200, 0, 240, 40));
    // Type 1024 is what makes this component the MPLS cloud.
    CCompDevice* cloud = page.Device("MPLS", vexa::ui::CRect(100, 100, 160, 140), 1024);
    CLinkLine* plain = page.Link(r1, r2);
    CLinkLine* toCloud = page.Link(r1, cloud);
    CLinkLine* loose = page.Link(r1, r2);
    // Moves one end to component 9999, which this page does not have.
    loose->SetLinkComp(1, 9999, 0);

    CIfRateCategory category;
    category.SetRate(new TitledIfRate(1000000, "Gi"));
    // The rate of a link comes from the host, so without one there is no rate to compare.
    EXPECT_EQ(CIfRateCategory::GetIfRateOfLnk(plain), nullptr);
    EXPECT_FALSE(category.IsLinkLineMach(plain)) << "no host";

    // The new host already answers with 1000000 and "Gi", as the next check matches before the
    // test sets a rate.
    cattest::HostInstalled installed;
    EXPECT_TRUE(category.IsLinkLineMach(plain));
    EXPECT_FALSE(category.IsLinkLineMach(toCloud)) << "an MPLS cloud end never matches";
    EXPECT_FALSE(category.IsLinkLineMach(loose)) << "an end on no component";
    EXPECT_FALSE(category.IsLinkLineMach(nullptr));
    // The title stays the same, so the number alone causes the mismatch.
    installed.host->rate = TitledIfRate(100000, "Gi");
    EXPECT_FALSE(category.IsLinkLineMach(plain)) << "another rate";
    // Puts the matching rate back, so that the refusals below can come from the link's state
    // alone.
    installed.host->rate = TitledIfRate(1000000, "Gi");
    plain->SetVisible(0);
    EXPECT_FALSE(category.IsLinkLineMach(plain));
    // Made visible again before it is deleted, so that the two conditions are tested apart.
    plain->SetVisible(1);
    plain->SetDeleted(1);
    EXPECT_FALSE(category.IsLinkLineMach(plain));
    // This link was not made through the page, so its ends cannot be looked up there.
    CLinkLine offPage(0);
    EXPECT_FALSE(category.IsLinkLineMach(&offPage));
}

} // namespace
