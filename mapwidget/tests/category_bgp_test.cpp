// The BGP highlight: the AS controller category, the device and link label controllers on a page's own
// labels, and their records.

#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/component_list.h"
#include "mapwidget/category/bgp_back_color_category.h"
#include "mapwidget/category/bgp_labels_visible_ctrler.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include "mapwidget/tests/category_test_page.h"
#include "mapwidget/tests/category_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using cattest::LoadText;
using cattest::LoadXml;
using cattest::SaveText;
using cattest::SaveXml;
using vexa::ui::CRect;
using Kinds = std::set<int>;
using Texts = std::vector<std::string>;

namespace {

// ---- the AS controller category

TEST(BgpAsCategory, MatchesNothingWithoutAHost) {
    CBgpBackColorCategory category(65001);
    CCompDevice device(1000);
    EXPECT_FALSE(category.IsDeviceMach(&device));
    EXPECT_FALSE(category.ApplyToDevice(&device));
    // The same category and device match from here on, so the refusals above came from the missing
    // host and not from the number or the device.
    cattest::HostInstalled installed;
    EXPECT_TRUE(category.IsDeviceMach(&device));
    EXPECT_TRUE(category.ApplyToDevice(&device));
}

TEST(BgpAsCategory, RecordsRoundTripInBothForms) {
    CBgpBackColorCategory saved(65001);
    const std::string text = SaveText(saved);
    // The description follows the "!" and is empty here; the number stands between the two end
    // marks.
    EXPECT_EQ(text, "!\n[END]\n65001\n[END]\n");
    CBgpBackColorCategory fromText, fromXml;
    ASSERT_TRUE(LoadText(fromText, text));
    EXPECT_EQ(fromText.GetAsNum(), 65001);
    ASSERT_TRUE(LoadXml(fromXml, SaveXml(saved)));
    EXPECT_EQ(fromXml.GetAsNum(), 65001);

    // Starts with a different number, so 65001 afterwards can only have come from the assignment.
    CBgpBackColorCategory copy(7);
    copy = saved;
    EXPECT_EQ(copy.GetAsNum(), 65001);

    CBgpBackColorCategory missing(5);
    EXPECT_FALSE(LoadXml(missing, "<Ioobj><Description>d</Description></Ioobj>")) << "AsNum is required";
    // The text form is more lenient than the XML one: an end mark in place of the number succeeds
    // and leaves the 5 alone. Only a text that stops before that second mark fails.
    CBgpBackColorCategory early(5);
    EXPECT_TRUE(LoadText(early, "!d\n[END]\n[END]\n"));
    EXPECT_EQ(early.GetAsNum(), 5);
    EXPECT_FALSE(LoadText(early, "!d\n[END]\n"));
}

// ---- controllers on a page

class BgpControllers : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // R1 carries one label each of kind 1 (its name), 32 (an address) and 38 (its AS number),
        // while R2 has none, so the tests can cover both finding an AS label and making one. R1's
        // bottom edge at 40 is where the stacking checks expect the first label.
        r1 = page.Device("R1", CRect(0, 0, 40, 40));
        r2 = page.Device("R2", CRect(300, 0, 340, 40));
        name = page.Label(r1, 1, "R1");
        info = page.Label(r1, 32, "10.0.0.1");
        as = page.Label(r1, 38, "65001", false);
    }
    // Changes the page's own setting for kind 1, which the device controller follows for the name
    // label.
    void ShowNames(bool show) { page.map.GetPortLabelCtrl()->ShowPortLabel(1, show); }
    // Counts over the page's whole component list instead of a controller's labels, so a surplus
    // label the controller did not keep would show up too. Deleted labels stay in that list and
    // are skipped.
    int LabelsOfKind(CCompBase* owner, int kind) {
        int count = 0;
        for (CCompBase* comp : page.map.GetComponentList())
            if (auto* label = dynamic_cast<CCompLabel*>(comp))
                count += !label->IsDeleted() && label->GetValueType() == kind &&
                         label->GetParentCompID() == static_cast<int>(owner->GetObjectID());
        return count;
    }

    cattest::Page page;
    CCompDevice* r1 = nullptr;
    CCompDevice* r2 = nullptr;
    CCompLabel* name = nullptr;
    CCompLabel* info = nullptr;
    CCompLabel* as = nullptr;
};

TEST_F(BgpControllers, DeviceControllerShowsTheAsLabelAndTheNameAsTheSettingsSay) {
    struct Case {
        bool namesShown;
        Kinds shown, history;
        bool nameApplied, nameRestored;
    };
    // The page setting overrides the sets for kind 1. The first two rows never list it as shown
    // and the second lacks it in the history as well, yet the name is expected both times. The
    // third lists it in both sets and expects it hidden, because names are switched off.
    const Case cases[] = {
        {true, {38}, {1}, true, true},
        {true, {38}, {}, true, true},
        {false, {1, 38}, {1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.namesShown);
        ShowNames(c.namesShown);
        CBGPDeviceLabelsVisibleCtrler ctrler;
        ctrler.Init(&page.map, r1);
        // Filled after Init, which rebuilds both sets and would discard the values of the case.
        ctrler.GetLabelVisiblities() = c.shown;
        ctrler.GetHistoryLabelVisiblities() = c.history;

        ctrler.ApplyLabelVisbleCtrl();
        EXPECT_TRUE(as->IsVisible());
        EXPECT_FALSE(info->IsVisible());
        EXPECT_EQ(name->IsVisible() != 0, c.nameApplied);
        // The shown labels stack under the device in kind order.
        if (c.nameApplied) {
            // Kind 1 comes before 38, so the name starts at 40 and the AS label at the name's
            // bottom. Without the name the AS label moves up to 40 itself.
            EXPECT_EQ(name->GetNormalRect(1.0).top, 40);
            EXPECT_EQ(as->GetNormalRect(1.0).top, name->GetNormalRect(1.0).bottom);
        } else {
            EXPECT_EQ(as->GetNormalRect(1.0).top, 40);
        }

        ctrler.RestoreLabelsVisible();
        EXPECT_FALSE(as->IsVisible()) << "the AS kind is never in the history";
        EXPECT_FALSE(info->IsVisible());
        EXPECT_EQ(name->IsVisible() != 0, c.nameRestored);
        // Applying and restoring also correct the stored sets: kind 1 ends up in both when names
        // are shown and in neither when they are not, whatever the case put there.
        EXPECT_EQ(ctrler.GetLabelVisiblities().count(1) != 0, c.namesShown);
        EXPECT_EQ(ctrler.GetHistoryLabelVisiblities().count(1) != 0, c.namesShown);
    }
}

TEST_F(BgpControllers, InitKeepsTheAsKindOutOfTheHistory) {
    CBGPDeviceLabelsVisibleCtrler ctrler;
    // 38 is the kind that must never be kept here, and 5 is a leftover that matches no label;
    // neither may survive Init.
    ctrler.GetHistoryLabelVisiblities() = {38, 5};
    ctrler.Init(&page.map, r1);
    EXPECT_EQ(ctrler.GetHistoryLabelVisiblities(), Kinds{}) << "no labels collected yet, so none shown";
    EXPECT_EQ(ctrler.GetLabelVisiblities(), Kinds{38});
    EXPECT_EQ(ctrler.GetCompID(), static_cast<int>(r1->GetObjectID()));
}

TEST_F(BgpControllers, ReadFromAPageTheDeviceControllerShowsTheAsKind) {
    CBGPDeviceLabelsVisibleCtrler ctrler;
    // The record has the AS kind on the wrong side, in the history and not among the shown kinds.
    // Init has to move it over while keeping the stored 32, so that applying shows both labels.
    ASSERT_TRUE(LoadXml(ctrler, "<Ioobj><ObjectID>1</ObjectID><LabelVisiblities>32;</LabelVisiblities>"
                                "<HistoryLabelVisiblities>38;32;</HistoryLabelVisiblities>"
                                "<BGPAsNum>65001</BGPAsNum></Ioobj>"));
    ctrler.Init(&page.map, r1);
    EXPECT_EQ(ctrler.GetHistoryLabelVisiblities(), Kinds{}) << "no labels collected yet, so none shown";
    EXPECT_EQ(ctrler.GetLabelVisiblities(), (Kinds{32, 38}));
    ctrler.ApplyLabelVisbleCtrl();
    EXPECT_TRUE(as->IsVisible());
    EXPECT_TRUE(info->IsVisible());
}

TEST_F(BgpControllers, OneDescriptionRenamesTheAsLabelOrMakesABoldOne) {
    CBGPDeviceLabelsVisibleCtrler ctrler;
    ctrler.Init(&page.map, r1);
    // R1 already has a label of kind 38, so the text must go into that one, as both value and
    // alias, and make it visible.
    ctrler.SetDescriptions({"65002"});
    EXPECT_EQ(ctrler.GetBGPAsNum(), "65002");
    EXPECT_EQ(as->GetValueString(), "65002");
    EXPECT_EQ(as->GetValueAlias(), "65002");
    EXPECT_TRUE(as->IsVisible());
    EXPECT_EQ(LabelsOfKind(r1, 38), 1) << "no second AS label";

    // The device controller takes a list of exactly one text; the sizes on either side of that,
    // none and two, must leave the number as it was.
    for (const Texts& ignored : {Texts{}, Texts{"1", "2"}}) {
        ctrler.SetDescriptions(ignored);
        EXPECT_EQ(ctrler.GetBGPAsNum(), "65002");
    }

    // R2 has no AS label, which forces the controller to make one. The new label must also join
    // the controller's own list, or later applying and restoring would pass it by.
    CBGPDeviceLabelsVisibleCtrler other;
    other.Init(&page.map, r2);
    other.SetDescriptions({"65003"});
    ASSERT_EQ(LabelsOfKind(r2, 38), 1);
    ASSERT_EQ(other.GetLabels().size(), 1u);
    CCompLabel* made = other.GetLabels()[0];
    EXPECT_EQ(made->GetValueString(), "65003");
    // 700 is the standard weight of a bold font.
    EXPECT_EQ(made->GetFont()->lfWeight, 700);
    EXPECT_EQ(made->GetParentCompID(), static_cast<int>(r2->GetObjectID()));
}

TEST_F(BgpControllers, LinkControllerFillsTheEndLabels) {
    CLinkLine* link = page.Link(r1, r2);
    CCompLabel* end0 = page.Label(link, 39, "", false);
    CCompLabel* end1 = page.Label(link, 39, "", false);
    CBGPLinkLabelsVisibleCtrler ctrler;
    ctrler.Init(&page.map, link);

    ctrler.SetDescriptions({"65001"});
    EXPECT_EQ(end0->GetValueString(), "") << "one text is not enough";

    // An empty text counts towards the two that are needed and is kept in the list, but its label
    // stays hidden.
    ctrler.SetDescriptions({"65001", ""});
    EXPECT_EQ(ctrler.GetBGPAsNums(), (Texts{"65001", ""}));
    EXPECT_EQ(end0->GetValueString(), "65001");
    EXPECT_EQ(end0->GetValueAlias(), "65001");
    EXPECT_TRUE(end0->IsVisible());
    EXPECT_EQ(end0->GetFont()->lfWeight, 700);
    EXPECT_EQ(end1->GetValueString(), "");
    EXPECT_FALSE(end1->IsVisible());

    ctrler.RestoreLabelsVisible();
    EXPECT_FALSE(end0->IsVisible());
    // Applying goes by kind and not by text, so the empty second label appears now although
    // SetDescriptions had left it hidden.
    ctrler.ApplyLabelVisbleCtrl();
    EXPECT_TRUE(end0->IsVisible());
    EXPECT_TRUE(end1->IsVisible());
    EXPECT_TRUE(name->IsVisible()) << "only the link's AS labels";

    // A second link without end labels. A device controller would make the label it lacks; here
    // the count must stay at zero.
    CLinkLine* bare = page.Link(r2, r1);
    CBGPLinkLabelsVisibleCtrler none;
    none.Init(&page.map, bare);
    none.SetDescriptions({"1", "2"});
    EXPECT_EQ(LabelsOfKind(bare, 39), 0) << "the page makes no link label without a host";
}

// ---- records

TEST_F(BgpControllers, DeviceControllerRecordsRoundTrip) {
    CBGPDeviceLabelsVisibleCtrler saved;
    saved.Init(&page.map, r1);
    // Set after Init, which would have emptied it, to give the history line of the record a known
    // content.
    saved.GetHistoryLabelVisiblities() = {1};
    saved.SetDescriptions({"65001"});
    const std::string text = SaveText(saved);
    const int id = static_cast<int>(r1->GetObjectID());
    // The lines are the component's number, the shown kinds, the history kinds and an end mark,
    // then the AS number and a second end mark. Each kind is followed by a semicolon.
    EXPECT_EQ(text, std::to_string(id) + "\n38;\n1;\n[END]\n65001\n[END]\n");
    CBGPDeviceLabelsVisibleCtrler fromText, fromXml;
    ASSERT_TRUE(LoadText(fromText, text));
    ASSERT_TRUE(LoadXml(fromXml, SaveXml(saved)));
    for (CBGPDeviceLabelsVisibleCtrler* back : {&fromText, &fromXml}) {
        EXPECT_EQ(back->GetBGPAsNum(), "65001");
        EXPECT_EQ(back->GetCompID(), id);
        EXPECT_EQ(back->GetHistoryLabelVisiblities(), Kinds{1});
    }
    // The elements shared with other controllers are all present here, so the failure comes from
    // the absent BGPAsNum alone.
    CBGPDeviceLabelsVisibleCtrler missing;
    EXPECT_FALSE(LoadXml(missing, "<Ioobj><ObjectID>1</ObjectID><LabelVisiblities/><HistoryLabelVisiblities/>"
                                  "</Ioobj>"));

    CBGPDeviceLabelsVisibleCtrler unbound;
    EXPECT_EQ(SaveText(unbound), "") << "nothing without a component";
}

TEST_F(BgpControllers, LinkControllerRecordsHoldEveryText) {
    CLinkLine* link = page.Link(r1, r2);
    CBGPLinkLabelsVisibleCtrler saved;
    saved.Init(&page.map, link);
    // Three texts for a link with two ends: the record must keep the list as given, with its count
    // first and the elements numbered from 0.
    saved.SetDescriptions({"65001", "65002", "65003"});
    const std::string xml = SaveXml(saved);
    for (const char* element : {"<BGPLabelCount>3</BGPLabelCount>", "<BGPAsNum0>65001</BGPAsNum0>",
                                "<BGPAsNum1>65002</BGPAsNum1>", "<BGPAsNum2>65003</BGPAsNum2>"})
        EXPECT_NE(xml.find(element), std::string::npos) << element;
    CBGPLinkLabelsVisibleCtrler fromXml, fromText;
    ASSERT_TRUE(LoadXml(fromXml, xml));
    EXPECT_EQ(fromXml.GetBGPAsNums(), (Texts{"65001", "65002", "65003"}));
    const std::string text = SaveText(saved);
    EXPECT_NE(text.find("[END]\n3\n65001\n65002\n65003\n[END]\n"), std::string::npos) << text;
    ASSERT_TRUE(LoadText(fromText, text));
    EXPECT_EQ(fromText.GetBGPAsNums(), (Texts{"65001", "65002", "65003"}));

    // Removes the middle text but leaves the count at 3, so the reader asks for an element that is
    // not there.
    std::string gap = xml;
    gap.replace(gap.find("<BGPAsNum1>"), std::string("<BGPAsNum1>65002</BGPAsNum1>").size(), "");
    CBGPLinkLabelsVisibleCtrler broken;
    EXPECT_FALSE(LoadXml(broken, gap)) << "a missing text fails";
}

TEST(BgpLinkControllerText, ReadingCases) {
    struct Case {
        const char* body;
        bool ok;
        Texts texts;
    };
    // Every body opens with component 3, shown kind 1 and an empty history; the count and the
    // texts follow the first end mark. A text ends at a space, so "a b" gives "a". An end mark may
    // come before the count is used up, as with 3 announced and one given, but a body that runs
    // out without its end mark fails.
    const Case cases[] = {
        {"3\n1;\n\n[END]\n2\na b\nc\n[END]\n", true, {"a", "c"}},
        // An empty text's line is passed over: the next line stands in for it.
        {"3\n1;\n\n[END]\n2\n\nc\n[END]\n", true, {"c"}},
        {"3\n1;\n\n[END]\n3\na\n[END]\n", true, {"a"}},
        {"3\n1;\n\n[END]\n3\na\n", false, {"a"}},
        {"3\n1;\n\n[END]\n0\n[END]\n", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        CBGPLinkLabelsVisibleCtrler ctrler;
        EXPECT_EQ(LoadText(ctrler, c.body), c.ok);
        // Compared for the failing body too: the "a" read before the text ran out stays in the
        // list.
        EXPECT_EQ(ctrler.GetBGPAsNums(), c.texts);
    }
}

} // namespace
