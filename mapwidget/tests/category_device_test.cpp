// The widget library's device colour categories: the route-change category's own matching and records, the
// host-based ones with and without a host, and the spanning-tree legend entry.

#include "graphics/highlight/device_back_color.h"
#include "mapwidget/category/device_color_categories.h"
#include "mapwidget/category/rt_change_num_back_color_category.h"
#include "mapwidget/category/stp_color_category.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include "mapwidget/tests/category_test_support.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

using cattest::LoadText;
using cattest::LoadXml;
using cattest::SaveText;
using cattest::SaveXml;
using vexa::ui::COLORREF;
using vexa::ui::CRect;
using Names = std::vector<std::string>;

namespace {

// ---- route changes

TEST(RouteChangeCategory, AddDeviceNameRefusesNullAndDuplicates) {
    // Null and repeated names are refused without leaving a trace, so four calls leave two names
    // in the list.
    CRtChangeNumBackColorCategory category;
    EXPECT_TRUE(category.AddDeviceName("R1"));
    EXPECT_FALSE(category.AddDeviceName("R1"));
    EXPECT_FALSE(category.AddDeviceName(nullptr));
    EXPECT_TRUE(category.AddDeviceName("r1")) << "names compare exactly";
    EXPECT_EQ(category.GetDeviceNames(), (Names{"R1", "r1"}));
}

TEST(RouteChangeCategory, ColoursRoutingDevicesWhoseIdIsListed) {
    struct Case {
        int16_t type;
        const char* id;
        bool matches;
    };
    // A match needs both a routing device type and a listed id. Type 1003 fails although R1 is
    // listed, while type 1000 fails with R3, which is not listed, and with r2, which differs in
    // case.
    const Case cases[] = {
        {1000, "R2", true}, {1001, "R1", true},  {1002, "R1", true},  {1009, "R1", true},  {1030, "R1", true},
        {1047, "R1", true}, {1003, "R1", false}, {1000, "R3", false}, {1000, "r2", false},
    };
    // The arguments are the names, the lowest and highest change count, the description, the
    // colour and the weight.
    CRtChangeNumBackColorCategory category({"R1", "R2"}, 1, 5, "1-5", 0x00FF00, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.id);
        CCompDevice device(c.type);
        device.SetDevNmgrID(c.id);
        // 7 is a marker colour: a device that does not match must leave the caller's value
        // untouched, not merely return false.
        COLORREF color = 7;
        EXPECT_EQ(category.GetDeviceColor(&device, &color), c.matches);
        EXPECT_EQ(color, c.matches ? 0x00FF00u : 7u);
    }
    // The empty list meets a device whose id is empty too, so a comparison that took two empty
    // values as equal would show up here.
    CRtChangeNumBackColorCategory empty({}, 0, 0, "none", 1, 1);
    CCompDevice router(1000);
    router.SetDevNmgrID("");
    COLORREF color = 0;
    EXPECT_FALSE(empty.GetDeviceColor(&router, &color)) << "no names match nothing";
    EXPECT_FALSE(category.GetDeviceColor(nullptr, &color));
}

TEST(RouteChangeCategory, TextRecordKeepsRangeAndNames) {
    CRtChangeNumBackColorCategory saved({"R1", "R2"}, 2, 9, "2-9 changes", 0x0000FF, 4);
    const std::string text = SaveText(saved);
    // The first block holds the colour (0x0000FF is 255), the weight and the description behind an
    // exclamation mark. The second holds the range and the names, with a blank after each name,
    // including the last.
    EXPECT_EQ(text, "255\n4\n!2-9 changes\n[END]\n2 9\n!R1 R2 \n[END]\n");

    CRtChangeNumBackColorCategory back;
    // A name held before loading shows that reading appends to the list instead of replacing it.
    // Code that reuses a category for a second record therefore keeps the old names.
    ASSERT_TRUE(back.AddDeviceName("R0"));
    ASSERT_TRUE(LoadText(back, text));
    EXPECT_EQ(back.GetDeviceNames(), (Names{"R0", "R1", "R2"})) << "read names come behind those held";
    EXPECT_EQ(back.GetMinChangeNum(), 2);
    EXPECT_EQ(back.GetMaxChangeNum(), 9);
    EXPECT_STREQ(back.GetDescription(), "2-9 changes");

    CRtChangeNumBackColorCategory none({}, 0, 1, "none", 0, 0);
    // Without names the exclamation mark is still written, so the record keeps the same number of
    // lines.
    EXPECT_EQ(SaveText(none), "0\n0\n!none\n[END]\n0 1\n!\n[END]\n");
}

TEST(RouteChangeCategory, TextReadingCases) {
    struct Case {
        const char* body;
        bool ok;
        Names names;
        int max;
    };
    // After the range, the names line may be missing, and further lines up to the end mark are
    // skipped. Input that stops right after the range fails, yet the maximum 4 is already stored,
    // so a failed read is not rolled back. Input that stops after the names is accepted without
    // its end mark.
    const Case cases[] = {
        {"1\n2\n!d\n[END]\n3 4\n!A B\nlater\n[END]\n", true, {"A", "B"}, 4},
        {"1\n2\n!d\n[END]\n3 4\n[END]\n", true, {}, 4},
        {"1\n2\n!d\n[END]\n[END]\n", true, {}, 0},
        {"1\n2\n!d\n[END]\n3 4\n", false, {}, 4},
        {"1\n2\n!d\n[END]\n3 4\n!A\n", true, {"A"}, 4},
        {"1\n2\n", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A fresh category for each case matters, since reading adds to the names already held.
        CRtChangeNumBackColorCategory category;
        EXPECT_EQ(LoadText(category, c.body), c.ok);
        EXPECT_EQ(category.GetDeviceNames(), c.names);
        EXPECT_EQ(category.GetMaxChangeNum(), c.max);
    }
}

TEST(RouteChangeCategory, XmlKeepsTheColourCategoryAndLosesRangeAndNames) {
    CRtChangeNumBackColorCategory saved({"R1"}, 2, 9, "2-9", 0x0000FF, 4);
    CRtChangeNumBackColorCategory back;
    ASSERT_TRUE(LoadXml(back, SaveXml(saved)));
    EXPECT_STREQ(back.GetDescription(), "2-9");
    EXPECT_EQ(back.GetColor(), 0x0000FFu);
    EXPECT_EQ(back.GetWeight(), 4);
    EXPECT_TRUE(back.GetDeviceNames().empty());
    EXPECT_EQ(back.GetMaxChangeNum(), 0);
    // The two are equal although one has the name R1 and the range 2 to 9 and the other has
    // neither: equality does not look at names or range.
    EXPECT_TRUE(back.IsEqual(&saved));
}

// ---- the categories that ask the host

struct HostCase {
    // Each case owns its category. The flag tells whether SetColor must report the category to the
    // host.
    const char* name;
    std::unique_ptr<CDeviceBackColorCategory> category;
    bool tellsColourChanges;
};

// The cases are pushed one by one because a unique_ptr cannot be copied out of an initializer
// list. Every call builds new categories, so a colour set in one test does not reach another.
std::vector<HostCase> HostCategories() {
    std::vector<HostCase> cases;
    cases.push_back({"device list", std::make_unique<CDeviceListColorCategory>("a", 1, 1), true});
    cases.push_back({"site", std::make_unique<CSiteHighlightColorCategory>("a", 1, 1), true});
    cases.push_back({"vlan", std::make_unique<CVLANColorCategory>("a", 1), false});
    cases.push_back({"voice vlan", std::make_unique<CVoiceVLANColorCategory>("a", 1), false});
    cases.push_back({"stp", std::make_unique<CStpColorCategory>("a", 1), false});
    cases.push_back({"bgp", std::make_unique<CBgpBackColorCategoryBackGround>("a", 1, 1), false});
    return cases;
}

TEST(HostDeviceCategories, WithoutAHostNoDeviceIsColoured) {
    CCompDevice device(1000);
    for (HostCase& c : HostCategories()) {
        // 9 is a marker that must survive the refused request.
        COLORREF color = 9;
        EXPECT_FALSE(c.category->GetDeviceColor(&device, &color)) << c.name;
        EXPECT_EQ(color, 9u) << c.name;
        // A colour change succeeds without a host as well, also for the two kinds that would
        // report it.
        EXPECT_TRUE(c.category->SetColor(2)) << c.name;
        // The caller owns the record that CreateDeviceColor returns, so it goes straight into a
        // unique_ptr.
        std::unique_ptr<CDeviceBackColor> record(c.category->CreateDeviceColor());
        EXPECT_NE(dynamic_cast<CDeviceBackgroundColor*>(record.get()), nullptr) << c.name;
    }
    CRtHopBackColorCategory hops("hops", 1, 1);
    COLORREF color = 0;
    EXPECT_FALSE(hops.GetDeviceColor(&device, &color));
}

TEST(HostDeviceCategories, AHostAnswersForItsCategory) {
    // The host has to be in place before the loop, because the categories look to it for their
    // answer.
    cattest::HostInstalled installed;
    CCompDevice device(1000);
    for (HostCase& c : HostCategories()) {
        SCOPED_TRACE(c.name);
        COLORREF color = 0;
        EXPECT_TRUE(c.category->GetDeviceColor(&device, &color));
        EXPECT_EQ(color, cattest::AnsweringHost::kColor);
        EXPECT_EQ(installed.host->asked, c.category.get());
        // Cleared on each round, since the pointer from the round before would otherwise remain:
        // after "site" has reported itself, "vlan" expects null.
        installed.host->changed = nullptr;
        c.category->SetColor(0x0F0F0F);
        EXPECT_EQ(installed.host->changed, c.tellsColourChanges ? c.category.get() : nullptr);
    }
    CRtHopBackColorCategory hops("hops", 1, 1);
    COLORREF color = 0;
    EXPECT_FALSE(hops.GetDeviceColor(&device, &color)) << "route hops never ask";
}

TEST(HostDeviceCategories, VlanKindsTakeWeightZero) {
    // These three constructors take a description and a colour but no weight.
    EXPECT_EQ(CVLANColorCategory("a", 1).GetWeight(), 0);
    EXPECT_EQ(CVoiceVLANColorCategory("a", 1).GetWeight(), 0);
    EXPECT_EQ(CStpColorCategory("a", 1).GetWeight(), 0);
    EXPECT_STREQ(CBgpBackColorCategoryBackGround::pszBgpAsTag, "BGP AS");
    EXPECT_STREQ(CBgpBackColorCategoryBackGround::pszBgpConfederateAsTag, "BGP(C) AS");
}

TEST(HostDeviceCategories, RecordsRoundTripInBothForms) {
    // The ampersand and angle brackets in the description need escaping in XML, so the XML round
    // trip covers that too.
    CSiteHighlightColorCategory saved("Site & <1>", 0x00FFFF, 3);
    CSiteHighlightColorCategory fromText, fromXml;
    ASSERT_TRUE(LoadText(fromText, SaveText(saved)));
    ASSERT_TRUE(LoadXml(fromXml, SaveXml(saved)));
    // Going through pointers lets both copies pass the same checks without being copied again.
    for (CSiteHighlightColorCategory* back : {&fromText, &fromXml}) {
        EXPECT_TRUE(back->IsEqual(&saved));
        EXPECT_EQ(back->GetColor(), 0x00FFFFu);
        EXPECT_EQ(back->GetWeight(), 3);
    }
    CVLANColorCategory otherKind("Site & <1>", 0x00FFFF);
    EXPECT_FALSE(otherKind.IsEqual(&saved)) << "equal needs the same tag";
}

// ---- the spanning-tree legend

class StpLegend : public vexa::ui::testing::AppTest {
protected:
    CStpColorCategory category{"Blocked", 0x00FF00};
    void SetUp() override {
        AppTest::SetUp();
        // The text rectangle lies far from where the text is expected, at x 34 and y 15, so the
        // drawing tests would notice if the text were placed by it.
        category.SetColorPos(CRect(15, 17, 33, 25));
        category.SetTextPos(CRect(60, 60, 90, 80));
    }
    // The recorded drawing calls, without the prefix of the drawing layer that made them.
    static std::vector<std::string> Drawn(const vexa::ui::CDC& dc) {
        std::vector<std::string> lines;
        // Searching backwards from position 0 can match at the start of the line alone, which
        // makes rfind a prefix test. Two characters are then cut, the length of the prefix.
        for (const std::string& line : dc.Recorded())
            lines.push_back(line.rfind("G.", 0) == 0 ? line.substr(2) : line);
        return lines;
    }
    QImage Draw(double zoom) {
        // The image is 60 high, so it ends just above the text rectangle given in SetUp, and ink
        // found on it cannot come from that position.
        QImage image(120, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        vexa::ui::CDC dc(&image);
        category.OnDraw(&dc, zoom, 1);
        return image;
    }
};

TEST_F(StpLegend, DrawsACrossAndTheTextBesideIt) {
    auto recording = vexa::ui::CDC::CreateRecording();
    category.OnDraw(recording.get(), 1.0, 1);
    std::vector<std::string> lines, texts;
    for (const std::string& line : Drawn(*recording)) {
        if (line.rfind("DrawLine(", 0) == 0)
            lines.push_back(line);
        if (line.rfind("DrawString(", 0) == 0)
            texts.push_back(line);
        EXPECT_EQ(line.find("FillRectangle"), std::string::npos) << "no colour box";
    }
    // The square from (11, 13) to (27, 29): the box (13, 15, 35, 27) is 12 high.
    EXPECT_EQ(lines, (std::vector<std::string>{"DrawLine(Pen(#FFFF0000,4,0),27,29,11,13)",
                                               "DrawLine(Pen(#FFFF0000,4,0),11,29,27,13)"}));
    // This one must stop the test on failure, because the next line reads the first element.
    ASSERT_EQ(texts.size(), 1u);
    // Just the beginning of the call is compared, which leaves its remaining arguments free.
    EXPECT_EQ(texts[0].rfind("DrawString(\"Blocked\",11,34,15,", 0), 0u) << texts[0];

    auto below = vexa::ui::CDC::CreateRecording();
    // 0.19 lies just under the 0.2 limit. Recorded calls that neither draw nor fill are still
    // allowed.
    category.OnDraw(below.get(), 0.19, 1);
    for (const std::string& line : Drawn(*below))
        EXPECT_TRUE(line.rfind("Draw", 0) != 0 && line.rfind("Fill", 0) != 0) << line;
}

TEST_F(StpLegend, OnAnImageSurface) {
    const QImage blank = Draw(0.19);
    EXPECT_EQ(blank.pixel(19, 21), qRgb(255, 255, 255));
    // ASSERT ends the test at the first coloured pixel instead of reporting up to 7200 of them.
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x)
            ASSERT_EQ(blank.pixel(x, y), qRgb(255, 255, 255))
                << "nothing below zoom 0.2 at " << x << "," << y;

    const QImage drawn = Draw(1.0);
    // The middle of the square is ((11 + 27) / 2, (13 + 29) / 2), which is (19, 21).
    EXPECT_EQ(drawn.pixel(19, 21), qRgb(255, 0, 0)) << "the cross meets in the square's middle";
    EXPECT_EQ(drawn.pixel(12, 14), qRgb(255, 0, 0));
    EXPECT_EQ(drawn.pixel(26, 14), qRgb(255, 0, 0));
    // x 31 is inside the colour box, which reaches to 35, but right of the square's edge at 27.
    EXPECT_EQ(drawn.pixel(31, 21), qRgb(255, 255, 255)) << "the colour box's own width is not used";
    // The text's ink starts right of x 34, from y 15 down.
    int inkLeft = drawn.width(), inkTop = drawn.height();
    // The scan begins at x 32 to keep clear of the cross: pure red has a grey value of about 87,
    // below the limit of 128, and would be counted as text.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 32; x < drawn.width(); ++x)
            if (qGray(drawn.pixel(x, y)) < 128) {
                inkLeft = std::min(inkLeft, x);
                inkTop = std::min(inkTop, y);
            }
    EXPECT_GE(inkLeft, 34);
    // Without any ink the two values stay at 120 and 60, so the upper bounds also prove that text
    // was drawn. The few pixels of play are for the font, which decides how far its ink lies from
    // the text origin.
    EXPECT_LE(inkLeft, 38);
    EXPECT_GE(inkTop, 15);
    EXPECT_LE(inkTop, 22);
}

} // namespace
