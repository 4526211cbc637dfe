// The widget library's link categories: the BGP link style, the four link colour categories and their keys,
// equality and records in both forms.

#include "graphics/highlight/link_line_back_color.h"
#include "mapwidget/category/highlight_bgp_linkline_category.h"
#include "mapwidget/category/link_color_categories.h"

#include "mapwidget/tests/category_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using cattest::LoadText;
using cattest::LoadXml;
using cattest::SaveText;
using cattest::SaveXml;
using vexa::ui::COLORREF;

namespace {

// ---- BGP links

TEST(BgpLinkCategory, DefaultIsIbgpBlueDashedTwoThick) {
    struct Case {
        const char* title;
        const char* description;
        COLORREF color;
    };
    // The title must be exactly "EBGP" to give red, which is 0x0000FF because red sits in the low
    // byte. An empty title and the lower-case "ebgp" both fall back to IBGP and blue.
    const Case cases[] = {{"", "IBGP", 0xFF0000},
                          {"IBGP", "IBGP", 0xFF0000},
                          {"EBGP", "EBGP", 0x0000FF},
                          {"ebgp", "IBGP", 0xFF0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CHighlightBGPLinklineCategory category(c.title);
        EXPECT_EQ(category.GetTitle(), c.description);
        EXPECT_EQ(category.GetColor(), c.color);
        EXPECT_EQ(category.GetLineStyle(), 1);
        EXPECT_EQ(category.GetLineThick(), 2);
    }
    // The factory returns a plain IOObj that the caller owns. The cast to a reference throws if
    // the object is of another kind, so a wrong type cannot pass unnoticed.
    std::unique_ptr<IOObj> made(CHighlightBGPLinklineCategory::CreateIOObj());
    EXPECT_STREQ(dynamic_cast<CHighlightBGPLinklineCategory&>(*made).GetDescription(), "IBGP");
    EXPECT_TRUE(CHighlightBGPLinklineCategory("EBGP") == CHighlightBGPLinklineCategory("EBGP"));
    EXPECT_FALSE(CHighlightBGPLinklineCategory("EBGP") == CHighlightBGPLinklineCategory());
}

TEST(BgpLinkCategory, KeepsItsLinksOnce) {
    CHighlightBGPLinklineCategory category;
    CLinkLine a(0), b(0);
    EXPECT_FALSE(category.AddLinkLine(nullptr));
    EXPECT_TRUE(category.AddLinkLine(&a));
    // Adding the same link again returns true although the count stays at 1. The result says that
    // the link is held, not that it was newly added, unlike AddDeviceName of the route-change
    // category.
    EXPECT_TRUE(category.AddLinkLine(&a));
    EXPECT_EQ(category.GetLinkCount(), 1);
    // A link that was not added is refused like null, and the one that is held stays.
    EXPECT_FALSE(category.DeleteLinkLine(&b));
    EXPECT_FALSE(category.DeleteLinkLine(nullptr));
    EXPECT_TRUE(category.DeleteLinkLine(&a));
    EXPECT_EQ(category.GetLinkCount(), 0);
    EXPECT_FALSE(category.IsLinkLineMach(&a)) << "the page's attach step matches nothing";
}

TEST(BgpLinkCategory, RecordsRoundTripInBothForms) {
    CHighlightBGPLinklineCategory saved("EBGP");
    saved.SetLineThick(5);
    const std::string text = SaveText(saved);
    // The first block has colour 255, weight 0 and the description. The second begins with the
    // thickness 5 and the line style 1, and the last end mark closes a block without values.
    EXPECT_EQ(text, "255\n0\n!EBGP\n[END]\n5\n1\n1\n[END]\n[END]\n");
    CHighlightBGPLinklineCategory fromText, fromXml;
    ASSERT_TRUE(LoadText(fromText, text));
    ASSERT_TRUE(LoadXml(fromXml, SaveXml(saved)));
    // The thickness 5 differs from the default 2, so it shows that the value was read and not just
    // left from construction.
    for (CHighlightBGPLinklineCategory* back : {&fromText, &fromXml}) {
        EXPECT_EQ(back->GetTitle(), "EBGP");
        EXPECT_EQ(back->GetColor(), 0x0000FFu);
        EXPECT_EQ(back->GetLineThick(), 5);
    }
    // The same record without its last end mark must fail: the block is required even though it
    // holds nothing.
    CHighlightBGPLinklineCategory cut;
    EXPECT_FALSE(LoadText(cut, "255\n0\n!EBGP\n[END]\n5\n1\n1\n[END]\n")) << "the empty block is missing";
}

// ---- link colour categories

TEST(LinkColorCategories, AskTheHostOrMatchNothing) {
    // Held through the base class, so that the loops below reach each kind's own answer by a
    // virtual call.
    std::vector<std::unique_ptr<CLinkLineBackColorCategory>> categories;
    categories.push_back(std::make_unique<CMmLinkLineBackColorCategory>("mm", 1, 2, 3));
    categories.push_back(std::make_unique<CMvLinkLineBackColorCategory>("mv", 1, "vpn", 3));
    categories.push_back(std::make_unique<CRpLinkLineBackColorCategory>("rp", 1, 2, 3, 4, 5, "5", "0", "L1"));
    categories.push_back(std::make_unique<CLinkGroupLinkLineBackColorCategory>("group", 1, 3));
    CLinkLine link(0);
    for (auto& category : categories) {
        for (int end : {0, 1}) {
            // 9 is a marker that must stay in place when nothing matches, for both ends of the
            // link.
            COLORREF color = 9;
            EXPECT_FALSE(category->GetLinkLineBackColor(&link, &color, end)) << category->ObjectTag();
            EXPECT_EQ(color, 9u);
        }
    }
    // Installed after the first loop, which needs to run without a host. The same categories are
    // then asked again, so they must look for the host at each request and not remember that there
    // was none.
    cattest::HostInstalled installed;
    for (auto& category : categories) {
        COLORREF color = 9;
        EXPECT_TRUE(category->GetLinkLineBackColor(&link, &color, 1)) << category->ObjectTag();
        EXPECT_EQ(color, cattest::AnsweringHost::kColor);
        EXPECT_EQ(installed.host->asked, category.get());
    }
}

TEST(LinkColorCategories, LinkGroupMakesGroupBandsAndHasNoTextForm) {
    CLinkGroupLinkLineBackColorCategory group("group", 0x00FFFF, 2);
    std::unique_ptr<CLinkLineBackColor> record(group.CreateLinkLineColor());
    EXPECT_NE(dynamic_cast<CLinkGroupHighlightColor*>(record.get()), nullptr);
    std::ostringstream out;
    // Text is refused in both directions: saving writes nothing at all, and loading fails even on
    // a block that is well formed.
    EXPECT_FALSE(group.Save(out));
    EXPECT_TRUE(out.str().empty());
    EXPECT_FALSE(LoadText(group, "1\n2\n!x\n[END]\n"));
    CLinkGroupLinkLineBackColorCategory back;
    // The group was the target of the refused text load just before, and that text held colour 1.
    // Finding 0x00FFFF in the copy shows that the refusal left the group unchanged.
    ASSERT_TRUE(LoadXml(back, SaveXml(group)));
    EXPECT_TRUE(back.IsEqual(&group));
    EXPECT_EQ(back.GetColor(), 0x00FFFFu);
}

TEST(LinkColorCategories, KeysRoundTripAndDecideEquality) {
    CMmLinkLineBackColorCategory mm("mm", 0xFF, 7, 1);
    CMvLinkLineBackColorCategory mv("mv", 0xFF, "red vpn", 1);
    // After the description and colour come the type, the AS number, the weight, the process id as
    // a number and as text, the area and the level. The weight stands between the keys, so
    // arguments are easily swapped.
    CRpLinkLineBackColorCategory rp("rp", 0xFF, 2, 65001, 1, 10, "10", "0.0.0.1", "L2");

    CMmLinkLineBackColorCategory mmText, mmXml;
    // The kind's own key follows the shared block in a block of its own.
    EXPECT_EQ(SaveText(mm), "255\n1\n!mm\n[END]\n7\n[END]\n");
    ASSERT_TRUE(LoadText(mmText, SaveText(mm)));
    ASSERT_TRUE(LoadXml(mmXml, SaveXml(mm)));
    EXPECT_EQ(mmText.GetMmType(), 7);
    EXPECT_EQ(mmXml.GetMmType(), 7);
    EXPECT_TRUE(mmXml.IsEqual(&mm));
    // One key is changed and the rest left alone, so the inequality shows that the key takes part
    // in the comparison.
    mmXml.SetMmType(8);
    EXPECT_FALSE(mmXml.IsEqual(&mm));

    // A value with blanks survives XML; text keeps its first word.
    CMvLinkLineBackColorCategory mvText, mvXml;
    ASSERT_TRUE(LoadText(mvText, SaveText(mv)));
    ASSERT_TRUE(LoadXml(mvXml, SaveXml(mv)));
    EXPECT_EQ(mvText.GetVpnName(), "red");
    EXPECT_EQ(mvXml.GetVpnName(), "red vpn");
    EXPECT_TRUE(mvXml.IsEqual(&mv));
    // The text copy holds "red" instead of "red vpn", so a name with a blank makes a category
    // unequal to its own text record.
    EXPECT_FALSE(mvText.IsEqual(&mv));

    CRpLinkLineBackColorCategory rpText, rpXml;
    EXPECT_EQ(SaveText(rp), "255\n1\n!rp\n[END]\n2 65001\n[END]\n");
    ASSERT_TRUE(LoadText(rpText, SaveText(rp)));
    ASSERT_TRUE(LoadXml(rpXml, SaveXml(rp)));
    EXPECT_EQ(rpText.GetRpType(), 2);
    EXPECT_EQ(rpText.GetAsNum(), 65001);
    EXPECT_EQ(rpText.GetProcessID(), 0) << "text holds two keys only";
    EXPECT_TRUE(rpXml.IsEqual(&rp));
    EXPECT_EQ(rpXml.GetProcessID(), 10);
    EXPECT_EQ(rpXml.GetStrProcessID(), "10");
    EXPECT_EQ(rpXml.GetAreaID(), "0.0.0.1");
    EXPECT_EQ(rpXml.GetIsIsLevel(), "L2");
    // The text copy lacks the process, area and level, so matching type and AS number are not
    // enough for equality.
    EXPECT_FALSE(rpText.IsEqual(&rp));

    // Same description, other kind: not equal.
    CMmLinkLineBackColorCategory mmNamedRp("rp", 0xFF, 0, 1);
    // Asked in both directions because each side runs the comparison of its own class.
    EXPECT_FALSE(rp.IsEqual(&mmNamedRp));
    EXPECT_FALSE(mmNamedRp.IsEqual(&rp));
}

TEST(LinkColorCategories, XmlReadingRules) {
    struct Case {
        const char* extra;
        bool rpOk;
    };
    // The root element stays open, and each case adds its elements and closes it.
    const std::string base =
        "<Ioobj><Tag>t</Tag><Color>1</Color><Weight>2</Weight><Description>d</Description>";
    // The route protocol kind needs both of its elements, and one alone is refused.
    const Case cases[] = {
        {"<RpType>1</RpType><AsNum>2</AsNum>", true},
        {"<RpType>1</RpType>", false},
        {"<AsNum>2</AsNum>", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        CRpLinkLineBackColorCategory rp;
        EXPECT_EQ(LoadXml(rp, base + c.extra + "</Ioobj>"), c.rpOk);
        // The presets 4 and "kept" show that an absent element leaves the current value instead of
        // resetting it. Elements that belong to another kind, such as RpType, do not make the load
        // fail.
        CMmLinkLineBackColorCategory mm("mm", 0, 4, 0);
        EXPECT_TRUE(LoadXml(mm, base + c.extra + "</Ioobj>")) << "MmType is optional";
        EXPECT_EQ(mm.GetMmType(), 4);
        CMvLinkLineBackColorCategory mv("mv", 0, "kept", 0);
        EXPECT_TRUE(LoadXml(mv, base + c.extra + "</Ioobj>"));
        EXPECT_EQ(mv.GetVpnName(), "kept");
    }
}

} // namespace
