// A highlighted page saved and read back: every record, controller and category comes back bound to its
// component and draws what it drew before; clearing the read page restores link styles and labels. The
// older line-text form files what it has and drops what it cannot hold.

#include "graphics/comp/comp_device.h"
#include "graphics/highlight/link_style_ctrler.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"
#include "testing/file_helpers.h"

#include "graphics/tests/highlight_test_support.h"
#include "graphics/tests/map_test_components.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace hltest;
using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Makes host records: a site highlight on each device it lists.
class SiteCategory : public TestDeviceCategory {
public:
    using TestDeviceCategory::TestDeviceCategory;
    // The new record has neither component nor colour; both are filled in after this call. The
    // round trip below expects it on device 2 with this category's 0x00FFFF, and expects the
    // reader to bring back the same record type.
    CDeviceBackColor* CreateDeviceColor() override { return new CSiteHighlightColor; }
};

// Every test gets a freshly started graphics module, builds a highlighted page in memory or as
// text, and reads it through a second map or into the emptied first one. Comparisons go by
// component id, because the objects of a read page are new ones.
class HighlightPageFiles : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ExitGraphics();
        InitGraphics();
        std::filesystem::create_directories(vexa::test::TempPath("highlight"));
    }
    void TearDown() override {
        // Brings the module up again after shutting it down, so the next test in the process finds
        // it initialised.
        ExitGraphics();
        InitGraphics();
    }

    // Returns the component with its own type, so that the caller can go on setting it up. Links
    // are added with an empty rectangle and get their end points afterwards.
    template <class T> static T* Add(CNetMap& map, T* comp, uint32_t id, CRect rect) {
        comp->SetObjectID(id);
        comp->SetNormalRect(rect);
        map.AddCreatedComponent(comp, false, true);
        return comp;
    }
    // The head is read before the body. EXPECT is used because the ASSERT macros return without a
    // value and do not compile in a function that returns one.
    static std::unique_ptr<CNetMap> Read(const std::string& path) {
        auto map = std::make_unique<CNetMap>();
        map->SetFullName(path);
        EXPECT_TRUE(map->LoadHead());
        EXPECT_TRUE(map->Load());
        return map;
    }
    // What the page's records and legend draw, component by component.
    // The page as the screen paints it, printed legend included.
    static QImage DrawPage(CNetMap& map) {
        QImage image(400, 120, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so without this fill two equal pages could differ
        // in the places nobody paints.
        image.fill(Qt::black);
        vexa::ui::CDC dc(&image);
        map.OnDraw(&dc, 1.0, 1, false, true, false);
        map.OnDrawColorSchema(&dc, 1.0, 1);
        return image;
    }
    // Walks the components in list order, pies and both link ends alike, and draws the legend
    // last. Two pages give equal lists only if their components also kept their order.
    static std::vector<std::string> RecordDrawing(CNetMap& map) {
        auto dc = CDC::CreateRecording();
        for (CCompBase* comp : map.GetComponentList()) {
            if (CDeviceBackColor* pie = map.GetDeviceBackColor(comp))
                pie->OnDraw(dc.get(), 1.0, 1);
            if (auto* link = dynamic_cast<CLinkLine*>(comp))
                for (int end : {0, 1})
                    if (CLinkLineBackColor* bands = map.FindLinkLineBkColor(link, end))
                        bands->OnDraw(dc.get(), 1.0, 1);
        }
        map.OnDrawColorSchema(dc.get(), 1.0, 1);
        return dc->Recorded();
    }

    TestTags tags;
    vexa::ui::CWnd wnd;
};

// Sets neither id nor place; Add does both. The parent is the id of the device that owns the
// label.
CCompLabel* NewLabel(int kind, int parent) {
    auto* label = new CCompLabel;
    label->SetValueType(kind);
    label->SetValueString("text");
    label->SetValueAlias("text");
    label->SetParentCompID(parent);
    return label;
}

} // namespace

TEST_F(HighlightPageFiles, EverythingComesBackAndDrawsAlike) {
    const std::string path = vexa::test::TempPath("highlight/round.vexa");
    CNetMap map;
    map.SetFullName(path);
    map.SetParentWnd(&wnd);
    auto* r1 = Add(map, new CCompDevice(1000), 1, CRect(0, 0, 40, 40));
    Add(map, new CCompDevice(1000), 2, CRect(300, 0, 340, 40));
    auto* link = Add(map, new CLinkLine(0), 3, CRect());
    const CPoint ends[2] = {CPoint(20, 20), CPoint(320, 20)};
    link->SetTwoPoint(ends);
    link->SetDevName(1, "R2");
    link->SetPortName(1, "Gi0/2");
    link->SetLineColor(0x0000FF);
    Add(map, NewLabel(1, 1), 10, CRect(0, 45, 60, 59));
    CCompLabel* info = Add(map, NewLabel(32, 1), 11, CRect(0, 60, 60, 74));

    auto* core = new TestDeviceCategory("Core", 0x00FF00, 2);
    // A category names its components by id, and the ids here are those given to Add above:
    // devices 1 and 2, and link 3.
    core->ids = {1};
    auto* site = new SiteCategory("Site", 0x00FFFF, 3);
    site->ids = {2};
    auto* slow = new TestLinkCategory("Slow", 0xFF0000, 1);
    slow->ids = {3};
    // Asks for a record at both ends of the link, so that saving and reading must keep the two
    // vertices apart.
    slow->ends = {0, 1};
    auto* style = new TestStyleCategory(0x808080, 4, 1, "BGP");
    style->ids = {3};
    auto* peers = new TestCtrlerCategory("peers");
    peers->ids = {1};
    map.AddColorCategory(core);
    map.AddColorCategory(site);
    map.AddLinkLineBkColorCategory(slow);
    map.GetLinkLineStyleCategories().push_back(style);
    map.GetCtrlerCategories().push_back(peers);
    map.ApplyAllLinkLineBkColors();
    map.AttachLinkStyleCtrler(link);
    map.ApplyDeviceCtrler(r1);
    map.CalculateColorCategorysPosition();
    // Proves that the highlight took hold before saving: the label of kind 32 is hidden and the
    // link shows the style's grey. Otherwise the comparison below could pass on a page with no
    // highlight at all.
    ASSERT_FALSE(info->IsVisible());
    ASSERT_EQ(link->GetLineColor(), 0x808080u);
    ASSERT_TRUE(map.Save());

    auto back = Read(path);
    // Read sets no window and lays out no legend, so both steps done for the first page are
    // repeated before the two drawings are compared.
    back->SetParentWnd(&wnd);
    back->CalculateColorCategorysPosition();
    // The recorded calls point to the record that differs; the image after it also covers the
    // components themselves and their painting order.
    EXPECT_EQ(RecordDrawing(*back), RecordDrawing(map));
    EXPECT_TRUE(DrawPage(*back) == DrawPage(map)) << "the whole page draws the same image";

    CCompBase* backR1 = back->FindComponentByID(1, false);
    CCompBase* backR2 = back->FindComponentByID(2, false);
    auto* backLink = dynamic_cast<CLinkLine*>(back->FindComponentByID(3, false));
    auto* backInfo = dynamic_cast<CCompLabel*>(back->FindComponentByID(11, false));
    // Ends the test here if a component is missing, since everything below goes through these
    // pointers.
    ASSERT_TRUE(backR1 && backR2 && backLink && backInfo);
    EXPECT_EQ(back->GetDeviceBackColor(backR1)->GetColors(), (std::vector<COLORREF>{0x00FF00}));
    auto* siteRecord = dynamic_cast<CSiteHighlightColor*>(back->GetDeviceBackColor(backR2));
    ASSERT_NE(siteRecord, nullptr) << "site highlight records are filed on reading";
    EXPECT_EQ(siteRecord->GetColor(), 0x00FFFFu);
    ASSERT_NE(back->FindLinkLineBkColor(backLink, 0), nullptr);
    ASSERT_NE(back->FindLinkLineBkColor(backLink, 1), nullptr);
    EXPECT_EQ(back->GetColorCategorys().size(), 2u);
    EXPECT_EQ(back->GetLinkLineBkColorCategorys().size(), 1u);
    ASSERT_EQ(back->GetLinkLineStyleCategories().size(), 1u);
    // Categories must point to the map that read them and not to the one that saved them, which is
    // still alive in this test.
    EXPECT_EQ(back->GetLinkLineStyleCategories()[0]->GetNetMap(), back.get());
    EXPECT_EQ(back->GetLinkLineStyleCategories()[0]->GetLineThick(), 4);
    ASSERT_EQ(back->GetCtrlerCategories().size(), 1u);
    EXPECT_EQ(back->GetCtrlerCategories()[0]->GetNetMap(), back.get());
    ASSERT_EQ(back->GetLinkStyleCtrlers().size(), 1u);
    // The controllers are kept by component pointer, so the key must be the link of the read page;
    // the same goes for the label controller and its device further down.
    EXPECT_EQ(back->GetLinkStyleCtrlers().begin()->first, backLink);
    ASSERT_EQ(back->GetLabelCtrlers().size(), 1u);
    EXPECT_EQ(back->GetLabelCtrlers().begin()->first, backR1);

    // Clearing the read page gives the link and the labels back what they had before the highlight.
    EXPECT_EQ(backLink->GetLineColor(), 0x808080u);
    back->ClearLinkStyleCtrlers(true);
    // The grey link was saved in its highlighted state, so the red can only come from the old
    // style stored with the controller.
    EXPECT_EQ(backLink->GetLineColor(), 0x0000FFu);
    EXPECT_EQ(backLink->GetLineThick(), 1);
    // Clearing the link styles leaves the label controllers alone: the label stays hidden until
    // its own clearing.
    EXPECT_FALSE(backInfo->IsVisible());
    back->ClearLabelCtrlers(true);
    EXPECT_TRUE(backInfo->IsVisible());
    back->SetParentWnd(nullptr);
    map.SetParentWnd(nullptr);
}

TEST_F(HighlightPageFiles, RecordsOfMissingOwnersAreDropped) {
    const std::string path = vexa::test::TempPath("highlight/dropped.vexa");
    CNetMap map;
    map.SetFullName(path);
    Add(map, new CCompDevice(1000), 1, CRect(0, 0, 40, 40));
    auto* gone = Add(map, new CCompDevice(1000), 2, CRect(100, 0, 140, 40));
    auto* core = new TestDeviceCategory("Core", 0x00FF00, 2);
    core->ids = {1, 2};
    map.AddColorCategory(core);
    map.ApplyAllDeviceBackColors();
    // The device is deleted only after its record was made, so the save meets a record whose owner
    // is gone.
    gone->SetDeleted(1);
    ASSERT_TRUE(map.Save());
    // The record of the deleted device leaves an empty element behind, which reads as nothing.
    const std::string text = vexa::test::ReadFile(path);
    size_t elements = 0;
    // Counts every occurrence of the tag by searching on from one place past the last hit: one is
    // the live device's record, the other the empty element.
    for (size_t at = text.find("Tag=\"OV-OBJ-TAG-DEVICE-BACK-COLOR\""); at != std::string::npos;
         at = text.find("Tag=\"OV-OBJ-TAG-DEVICE-BACK-COLOR\"", at + 1))
        ++elements;
    EXPECT_EQ(elements, 2u) << text;

    auto back = Read(path);
    // Only the live device is written as a component, and its record is bound to it again.
    EXPECT_NE(back->GetDeviceBackColor(back->FindComponentByID(1, false)), nullptr);
    EXPECT_EQ(back->GetComponentList().size(), 1u);
}

TEST_F(HighlightPageFiles, UnloadingDropsTheHighlightAndReadingFilesItAgain) {
    const std::string path = vexa::test::TempPath("highlight/unload.vexa");
    CNetMap map;
    map.SetFullName(path);
    Add(map, new CCompDevice(1000), 1, CRect(0, 0, 40, 40));
    auto* link = Add(map, new CLinkLine(0), 3, CRect());
    const CPoint ends[2] = {CPoint(20, 20), CPoint(320, 20)};
    link->SetTwoPoint(ends);
    auto* core = new TestDeviceCategory("Core", 0x00FF00, 2);
    core->ids = {1};
    auto* style = new TestStyleCategory(0x808080, 4, 1, "BGP");
    style->ids = {3};
    map.AddColorCategory(core);
    map.GetLinkLineStyleCategories().push_back(style);
    map.ApplyAllDeviceBackColors();
    map.AttachLinkStyleCtrler(link);
    ASSERT_TRUE(map.Save());

    // Emptying the page drops the categories and controllers together with the components. The old
    // pointers are not used from here on; the test looks things up by id or by count.
    map.DeleteAllComponent();
    EXPECT_TRUE(map.GetComponentList().empty());
    EXPECT_TRUE(map.GetColorCategorys().empty());
    EXPECT_TRUE(map.GetLinkStyleCtrlers().empty());
    // Loads into the same map from the path it already has. Exactly one of each must be there
    // afterwards: what was held before must not add up with what is read.
    ASSERT_TRUE(map.Load());
    EXPECT_EQ(map.GetColorCategorys().size(), 1u);
    EXPECT_EQ(map.GetLinkLineStyleCategories().size(), 1u);
    EXPECT_EQ(map.GetLinkStyleCtrlers().size(), 1u);
    EXPECT_NE(map.GetDeviceBackColor(map.FindComponentByID(1, false)), nullptr);
}

TEST_F(HighlightPageFiles, LineTextFilesRecordsAndDropsWhatItCannotHold) {
    maptest::RegisterTestComponents();
    const std::string path = vexa::test::TempPath("highlight/old.vexa");
    const std::string comp = "0 0 40 40\n0\n1\n0\n1\n[END]\n7 0\n!\n[END]\n!dev\n[END]\n";
    // Two objects, 5 and 6, come first, and the tagged highlight objects follow the separator
    // line. For object 5 there are two pie records, of which the first counts; the record for 99
    // has no component to go to. The category after the unknown tag is well formed, so its absence
    // shows that reading stopped at that tag.
    vexa::test::WriteFile(path, std::string("13 1 0 800 600 255 88 0\n!Old\n<!Txt!>\nabout\n[END]\n0\n") +
                                    "OBJ 1000\n5\n" + comp + "OBJ 1000\n6\n" + comp +
                                    "OV-OBJ-CATEGORY-SEPARATOR\n"
                                    "OV-OBJ-TAG-DEVICE-BACK-COLOR\n5\n3\n255 65280\n[END]\n"
                                    "OV-OBJ-TAG-DEVICE-BACK-COLOR\n5\n1\n7\n[END]\n"
                                    "OV-OBJ-TAG-SITE-HIGHLIGHT-COLOR\n6\n42\n[END]\n"
                                    "OV-OBJ-TAG-DEVICE-BACK-COLOR\n99\n1\n7\n[END]\n"
                                    "OV-OBJ-TAG-TEST-DEVICE-CATEGORY\n255\n1\n!Core\n[END]\n"
                                    "OV-OBJ-TAG-BGP-DEVICE-LABEL-VISIBLE-CTRLER\n5\n1;\n2;\n[END]\n"
                                    "OV-OBJ-TAG-TEST-STYLE-CATEGORY\n1\n1\n!BGP\n[END]\n2\n0\n1\n[END]\n"
                                    "OV-OBJ-TAG-TEST-LINK-CATEGORY\n65280\n2\n!Slow\n[END]\n"
                                    "OV-OBJ-TAG-UNKNOWN\n"
                                    "OV-OBJ-TAG-TEST-DEVICE-CATEGORY\n1\n1\n!After\n[END]\n");
    auto map = Read(path);
    CCompBase* five = map->FindComponentByID(5, false);
    CCompBase* six = map->FindComponentByID(6, false);
    ASSERT_TRUE(five && six);
    // The first record announces three colours and gives two, so the third is 0. The later record
    // with the single colour 7 neither replaces nor extends it.
    EXPECT_EQ(map->GetDeviceBackColor(five)->GetColors(), (std::vector<COLORREF>{255, 65280, 0}))
        << "the first record of a component stays";
    auto* site = dynamic_cast<CSiteHighlightColor*>(map->GetDeviceBackColor(six));
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->GetColor(), 42u);
    ASSERT_EQ(map->GetColorCategorys().size(), 1u) << "an unknown tag ends the tagged objects";
    EXPECT_STREQ(map->GetColorCategorys()[0]->GetDescription(), "Core");
    // The link category stands behind the label controller and the style category in the text, so
    // its arrival shows that both were read past to their ends, including the second end line of
    // the style category.
    EXPECT_EQ(map->GetLinkLineBkColorCategorys().size(), 1u);
    // Both kinds stand in the text with a valid owner or description, yet this form does not file
    // them on the map.
    EXPECT_TRUE(map->GetLabelCtrlers().empty());
    EXPECT_TRUE(map->GetLinkLineStyleCategories().empty());
}
