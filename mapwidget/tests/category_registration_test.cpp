// The widget library's tagged classes in the tag registry: what its init function enters, what each creator
// makes, what the shut-down leaves behind; and a page holding every class read back through the registry.

#include "graphics/ioobj/io_obj_create_entries.h"
#include "graphics/module/graphics_module.h"
#include "mapwidget/category/bgp_back_color_category.h"
#include "mapwidget/category/bgp_labels_visible_ctrler.h"
#include "mapwidget/category/device_color_categories.h"
#include "mapwidget/category/highlight_bgp_linkline_category.h"
#include "mapwidget/category/if_rate_category.h"
#include "mapwidget/category/link_color_categories.h"
#include "mapwidget/category/rt_change_num_back_color_category.h"
#include "mapwidget/category/stp_color_category.h"
#include "mapwidget/module/vexa_widget_module.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include "mapwidget/tests/category_test_page.h"
#include "mapwidget/tests/category_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Whether the object made for a tag is whole and of the tag's class.
struct Row {
    const char* tag;
    bool (*isWhole)(IOObj*);
    // The tagged part of a category lies behind its colour-category part.
    bool taggedPartIsAfterStart;
};

// The cast down finds T or yields null, and null gives false. Converting back to IOObj must then
// give the same address, so the pointer the creator returned is the tagged part of a real T. Every
// class gets its own instance, whose address fits the one pointer type in Row.
template <class T> bool IsWhole(IOObj* obj) {
    auto* whole = dynamic_cast<T*>(obj);
    return whole && static_cast<IOObj*>(whole) == obj;
}

template <class T> Row RowOf(bool colourCategory) {
    return {T::kTag, &IsWhole<T>, colourCategory};
}

// The order is part of the check, as row i is compared with entry i of the library's table. A
// class added there needs a row at the same position here.
const Row kRows[] = {
    RowOf<CBgpBackColorCategory>(false),
    RowOf<CBgpBackColorCategoryBackGround>(true),
    RowOf<CBGPDeviceLabelsVisibleCtrler>(false),
    RowOf<CBGPLinkLabelsVisibleCtrler>(false),
    RowOf<CDeviceListColorCategory>(true),
    RowOf<CHighlightBGPLinklineCategory>(true),
    RowOf<CIfRateCategory>(true),
    RowOf<CMmLinkLineBackColorCategory>(true),
    RowOf<CMvLinkLineBackColorCategory>(true),
    RowOf<CRtChangeNumBackColorCategory>(true),
    RowOf<CRtHopBackColorCategory>(true),
    RowOf<CRpLinkLineBackColorCategory>(true),
    RowOf<CLinkGroupLinkLineBackColorCategory>(true),
    RowOf<CSiteHighlightColorCategory>(true),
    RowOf<CVLANColorCategory>(true),
    RowOf<CVoiceVLANColorCategory>(true),
    RowOf<CStpColorCategory>(true),
};

// Each test calls InitVexaWidget itself, since the state before and after that call is what is
// tested. The graphics tags are entered first and not taken out here, so a test can count on
// finding them.
class WidgetRegistration : public ::testing::Test {
protected:
    void SetUp() override { InitGraphics(); }
    // Runs even when a test stops at a failed assertion, so the library's tags do not stay in the
    // shared registry for the next test.
    void TearDown() override { ExitVexaWidget(); }

    IOObjCreateEntries* registry = IOObjCreateEntries::Instance();
};

TEST_F(WidgetRegistration, InitEntersTheSeventeenTagsInTableOrder) {
    InitVexaWidget();
    // Has to stop the test on a mismatch: the loop indexes the library's table by row number and
    // would read past the end of a shorter one.
    ASSERT_EQ(VexaWidgetTagEntries().size(), std::size(kRows));
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.tag);
        EXPECT_STREQ(VexaWidgetTagEntries()[i].tag, row.tag);
        EXPECT_EQ(std::strncmp(row.tag, "OV-OBJ-TAG-", 11), 0);
        IOObjCreateEntries::Creator create = registry->GetEntry(row.tag);
        ASSERT_NE(create, nullptr);
        std::unique_ptr<IOObj> obj(create());
        ASSERT_NE(obj, nullptr);
        EXPECT_STREQ(obj->ObjectTag(), row.tag);
        EXPECT_TRUE(row.isWhole(obj.get())) << "casts back to its class";
        // dynamic_cast to void* gives the start of the whole object, static_cast the address of
        // its IOObj part. The two differ when another base lies in front, as expected for
        // CVLANColorCategory, and are equal when the object begins with IOObj, as expected for
        // CBgpBackColorCategory.
        EXPECT_EQ(static_cast<void*>(obj.get()) != dynamic_cast<void*>(obj.get()),
                  row.taggedPartIsAfterStart);
    }
    // Compares the text, not the pointers. With a tag in both sets the graphics creator, entered
    // first, would stay and the widget class could not be made from its tag.
    for (const IOObjTagEntry& graphics : GraphicsTagEntries())
        for (const IOObjTagEntry& widget : VexaWidgetTagEntries())
            EXPECT_STRNE(graphics.tag, widget.tag) << "no tag is in both sets";
}

TEST_F(WidgetRegistration, ExitRemovesOnlyTheLibrarysTags) {
    for (int round = 0; round < 2; ++round) {
        InitVexaWidget();
        InitVexaWidget(); // a second call changes nothing
        // One exit undoes two inits, so the calls are not counted.
        ExitVexaWidget();
        for (const Row& row : kRows)
            EXPECT_EQ(registry->GetEntry(row.tag), nullptr) << row.tag;
        for (const IOObjTagEntry& entry : GraphicsTagEntries())
            EXPECT_EQ(registry->GetEntry(entry.tag), entry.creator) << entry.tag << " stays";
        ExitVexaWidget();
    }
}

// Differs from the library's own creators by address, which is all the next test compares. It is
// not called there, so the class it makes does not matter.
IOObj* MakeOther() {
    return new CVLANColorCategory;
}

TEST_F(WidgetRegistration, ATagRegisteredFirstKeepsItsCreatorAndOwner) {
    registry->Register(CStpColorCategory::kTag, &MakeOther);
    InitVexaWidget();
    EXPECT_EQ(registry->GetEntry(CStpColorCategory::kTag), &MakeOther);
    ExitVexaWidget();
    EXPECT_EQ(registry->GetEntry(CStpColorCategory::kTag), &MakeOther) << "not the library's to remove";
    // The fixture's exit does not remove this entry. Without this line it would stay in the shared
    // registry, and the test that expects the library's creator for this tag could fail later in
    // the same run.
    registry->UnRegister(CStpColorCategory::kTag);
}

// ---- a page holding every class

class WidgetPageFile : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
        InitVexaWidget();
    }
    void TearDown() override {
        ExitVexaWidget();
        AppTest::TearDown();
    }
};

TEST_F(WidgetPageFile, EveryCategoryAndControllerComesBackAsItsClass) {
    const std::string path = vexa::test::TempPath("widget.vexa");
    cattest::Page page;
    page.map.SetFullName(path);
    CCompDevice* r1 = page.Device("R1", vexa::ui::CRect(0, 0, 40, 40));
    CCompDevice* r2 = page.Device("R2", vexa::ui::CRect(300, 0, 340, 40));
    // The link's ends are taken from the centres of the two devices, here (20, 20) and (320, 20),
    // and its relations from their object ids, so both devices have to exist before it.
    CLinkLine* link = page.Link(r1, r2);
    page.Label(r1, 1, "R1");

    const std::vector<std::string> devices = {"R1"};
    // The order of these lists matters: it comes back as the order of the tags expected after
    // loading.
    for (CDeviceBackColorCategory* category : std::initializer_list<CDeviceBackColorCategory*>{
             new CBgpBackColorCategoryBackGround("AS 1", 1, 1), new CDeviceListColorCategory("list", 2, 2),
             new CRtChangeNumBackColorCategory(devices, 1, 3, "changes", 3, 3),
             new CRtHopBackColorCategory("hops", 4, 4), new CSiteHighlightColorCategory("site", 5, 5),
             new CVLANColorCategory("vlan", 6), new CVoiceVLANColorCategory("voice", 7),
             new CStpColorCategory("stp", 8)})
        ASSERT_TRUE(page.map.AddColorCategory(category));
    for (CLinkLineBackColorCategory* category : std::initializer_list<CLinkLineBackColorCategory*>{
             new CMmLinkLineBackColorCategory("mm", 1, 7, 1),
             new CMvLinkLineBackColorCategory("mv", 2, "vpn", 2),
             new CRpLinkLineBackColorCategory("rp", 3, 1, 65001, 3, 10, "10", "0.0.0.0", "L2"),
             new CLinkGroupLinkLineBackColorCategory("group", 4, 4)})
        ASSERT_TRUE(page.map.AddLinkLineBkColorCategory(category));
    page.map.GetLinkLineStyleCategories().push_back(new CHighlightBGPLinklineCategory("EBGP"));
    auto* rate = new CIfRateCategory;
    rate->SetRate(new TitledIfRate(100000, "FastEthernet"));
    page.map.GetLinkLineStyleCategories().push_back(rate);
    page.map.GetCtrlerCategories().push_back(new CBgpBackColorCategory(65001));
    auto* deviceCtrler = new CBGPDeviceLabelsVisibleCtrler;
    deviceCtrler->Init(&page.map, r1);
    deviceCtrler->SetDescriptions({"65001"});
    // The key is the same component that Init was given. The loaded map has different component
    // objects, so the controllers are found there by object id.
    page.map.GetLabelCtrlers().emplace(r1, deviceCtrler);
    auto* linkCtrler = new CBGPLinkLabelsVisibleCtrler;
    linkCtrler->Init(&page.map, link);
    linkCtrler->SetDescriptions({"65001", "65002"});
    page.map.GetLabelCtrlers().emplace(link, linkCtrler);
    ASSERT_TRUE(page.map.Save());

    CNetMap back;
    back.SetFullName(path);
    ASSERT_TRUE(back.LoadHead());
    ASSERT_TRUE(back.Load());
    // Gathers 8 device, 4 link line, 2 style and 1 controller category, 15 tags in all; the two
    // label controllers checked further down make up the 17 registered classes.
    std::vector<std::string> tags;
    for (CDeviceBackColorCategory* category : back.GetColorCategorys())
        tags.emplace_back(category->ObjectTag());
    for (CLinkLineBackColorCategory* category : back.GetLinkLineBkColorCategorys())
        tags.emplace_back(category->ObjectTag());
    for (CLinkLineStyleCategory* category : back.GetLinkLineStyleCategories())
        tags.emplace_back(category->ObjectTag());
    for (CCtrlerCategory* category : back.GetCtrlerCategories())
        tags.emplace_back(category->ObjectTag());
    EXPECT_EQ(
        tags,
        (std::vector<std::string>{
            CBgpBackColorCategoryBackGround::kTag, CDeviceListColorCategory::kTag,
            CRtChangeNumBackColorCategory::kTag, CRtHopBackColorCategory::kTag,
            CSiteHighlightColorCategory::kTag, CVLANColorCategory::kTag, CVoiceVLANColorCategory::kTag,
            CStpColorCategory::kTag, CMmLinkLineBackColorCategory::kTag, CMvLinkLineBackColorCategory::kTag,
            CRpLinkLineBackColorCategory::kTag, CLinkGroupLinkLineBackColorCategory::kTag,
            CHighlightBGPLinklineCategory::kTag, CIfRateCategory::kTag, CBgpBackColorCategory::kTag}));
    auto* rateBack = dynamic_cast<CIfRateCategory*>(back.GetLinkLineStyleCategories().at(1));
    ASSERT_NE(rateBack, nullptr);
    EXPECT_EQ(*rateBack->GetRate(), TitledIfRate(100000, "FastEthernet"));
    auto* asBack = dynamic_cast<CBgpBackColorCategory*>(back.GetCtrlerCategories().at(0));
    ASSERT_NE(asBack, nullptr);
    EXPECT_EQ(asBack->GetAsNum(), 65001);

    ASSERT_EQ(back.GetLabelCtrlers().size(), 2u);
    // The object id is what ties the old component to the loaded one. at() throws if the component
    // was not found or has no controller, which fails the test.
    auto* deviceBack = dynamic_cast<CBGPDeviceLabelsVisibleCtrler*>(
        back.GetLabelCtrlers().at(back.FindComponentByID(r1->GetObjectID(), false)));
    auto* linkBack = dynamic_cast<CBGPLinkLabelsVisibleCtrler*>(
        back.GetLabelCtrlers().at(back.FindComponentByID(link->GetObjectID(), false)));
    ASSERT_TRUE(deviceBack && linkBack);
    EXPECT_EQ(deviceBack->GetBGPAsNum(), "65001");
    EXPECT_EQ(linkBack->GetBGPAsNums(), (std::vector<std::string>{"65001", "65002"}));
}

} // namespace
