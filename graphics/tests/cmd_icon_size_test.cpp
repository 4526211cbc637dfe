// The symbol and icon-size commands on a device: a new symbol refits the device to its image keeping the
// bottom edge and gives it the symbol's type code; the icon size puts the name label back under the
// device. Both undo.
#include "graphics/command/x_cmd_changed_icon.h"
#include "graphics/command/x_cmd_changed_size.h"
#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/map/net_map.h"
#include "graphics/symbol/symbol.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "symbol_test_tree.h"

#include <gtest/gtest.h>

#include <string>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// The expected fit of a w x h image for a symbol of default size d, from the rectangle r.
CRect Fitted(CRect r, int w, int h, int d) {
    // The image is wider than tall, so the width grows to about d and the height follows the
    // picture's ratio. For a 32 x 16 picture, d = 60 and a 40 x 40 rectangle, dx = 21 / 2 = 10
    // gives width 60, and t = 30 - 40 + 1 = -9 moves the top down, leaving height 31.
    if (w > h) {
        const int dx = (d - r.Width() + 1) / 2;
        const int t = static_cast<int>(h * d / w - r.Height() + 1.0);
        return CRect(r.left - dx, r.top - t, r.right + dx, r.bottom);
    }
    // Square pictures come here too. The height becomes d + 1 whatever it was, and the truncated g
    // goes on both sides: 30 x 30 with d = 60 on a width of 40 gives 10.5, cut to 10, so width 60
    // and height 61.
    const int g = static_cast<int>((w * d / h - r.Width() + 1.0) * 0.5);
    return CRect(r.left - g, r.bottom - d - 1, r.right + g, r.bottom);
}

class DeviceIconCommands : public vexa::ui::testing::AppTest {
protected:
    // The pictures and type files have to be on disk before the factory and the symbol manager
    // load them. A fatal assertion here makes gtest skip the test body, so the tests use both
    // symbols without checking for null.
    void SetUp() override {
        AppTest::SetUp();
        // Two device types: "Wide" (a router, symbol 1, a 2:1 picture) and "Square" (a switch,
        // symbol 2, a square picture).
        symbol_test::Put("red32x16.emf", symbol_test::TypeFolder("Wide") + "Wide.emf");
        symbol_test::Put("blue30.emf", symbol_test::TypeFolder("Square") + "Square.emf");
        WriteType(9001, "Wide", 1000, 1);
        WriteType(9002, "Square", 1009, 2);
        ASSERT_TRUE(OVDeviceFactory::Instance()->ReloadDeviceTypes(vexa::test::TempPath("cat/"), true));
        CSymbolManager::Instance()->Load();
        wide = CSymbolManager::Instance()->FindSymbol(1u);
        square = CSymbolManager::Instance()->FindSymbol(2u);
        ASSERT_NE(wide, nullptr);
        ASSERT_NE(square, nullptr);

        device = new CCompDevice(1000);
        device->SetNormalRect(CRect(200, 200, 240, 240));
        device->SetSymbol(wide);
        device->SetImageName("Wide");
        page.AddCreatedComponent(device, true, true);
        name = new CCompLabel(CRect(0, 0, 30, 14));
        name->SetValueType(1);
        name->SetValueString("core");
        // The fixture sets no object id itself, so the id is read only after the page has taken
        // the device.
        name->SetParentCompID(static_cast<int>(device->GetObjectID()));
        page.AddCreatedComponent(name, true, true);
        page.BuildCompRelationship(nullptr);
        page.FollowMainComp(device, 1.0, nullptr, false);
    }

    // Writes one type as cat/<id>/main.xml. The category is the type code the tests expect on the
    // device, and symbolId, which doubles as the show order, is the id that SetUp looks the symbol
    // up by.
    static void WriteType(int id, const std::string& typeName, int category, int symbolId) {
        vexa::test::WriteFile(vexa::test::TempPath("cat/" + std::to_string(id) + "/main.xml"),
                              "<DeviceType><ID>" + std::to_string(id) + "</ID><Name>" + typeName +
                                  "</Name><Category>" + std::to_string(category) +
                                  "</Category><IsVisible>1</IsVisible><ShowOrder>" +
                                  std::to_string(symbolId) + "</ShowOrder><DefaultSymbolID>" +
                                  std::to_string(symbolId) + "</DefaultSymbolID><Actions/></DeviceType>");
    }
    // Declared ahead of the page, so it is destroyed after it.
    symbol_test::Reset reset;
    CNetMap page;
    CSymbol* wide = nullptr;
    CSymbol* square = nullptr;
    CCompDevice* device = nullptr;
    CCompLabel* name = nullptr;
};

TEST_F(DeviceIconCommands, NewSymbolRefitsKeepingTheBottomEdgeAndUndoes) {
    const CRect before = device->GetOriginalRect();
    ASSERT_EQ(before.bottom, 240);

    CXCmdChangedIcon change(&page);
    change.Init(device, wide->GetObjectID());
    change.SetCurrent(square->GetObjectID(), "Square", "Wide");
    change.Do();
    const CRect after = device->GetOriginalRect();
    EXPECT_EQ(after, Fitted(before, 30, 30, square->GetDefaultSize()));
    EXPECT_EQ(after.bottom, before.bottom) << "the bottom edge stays";
    // The sum is twice the horizontal centre, which avoids halving: 200 + 240 and 190 + 250 are
    // both 440.
    EXPECT_EQ(after.left + after.right, before.left + before.right) << "widened on both sides alike";
    EXPECT_EQ(device->GetSymbolID(), square->GetObjectID());
    EXPECT_EQ(device->GetImageName(), "Square");
    EXPECT_EQ(device->GetType(), 1009) << "the type code of the new symbol";
    EXPECT_TRUE(page.IsModified());

    change.Undo();
    // Undo is expected to fit the wide picture to the rectangle Do left, not to bring back the
    // first one, which was a plain 40 x 40 square.
    EXPECT_EQ(device->GetOriginalRect(), Fitted(after, 32, 16, wide->GetDefaultSize()));
    EXPECT_EQ(device->GetSymbolID(), wide->GetObjectID());
    EXPECT_EQ(device->GetImageName(), "Wide");
    EXPECT_EQ(device->GetType(), 1000);
}

TEST_F(DeviceIconCommands, UnknownSymbolsAndOtherComponentsChangeNothing) {
    const CRect before = device->GetOriginalRect();
    CXCmdChangedIcon unknown(&page);
    unknown.Init(device, wide->GetObjectID());
    // No type written by SetUp has symbol 777, so Do must leave rectangle, symbol and type alone,
    // although the image name is a known one.
    unknown.SetCurrent(777, "Square", "Wide");
    unknown.Do();
    EXPECT_EQ(device->GetOriginalRect(), before);
    EXPECT_EQ(device->GetSymbolID(), wide->GetObjectID());
    EXPECT_EQ(device->GetType(), 1000);

    CXCmdChangedIcon onLabel(&page);
    onLabel.Init(name, 0);
    onLabel.SetCurrent(square->GetObjectID(), "Square", "");
    const CRect labelBefore = name->GetNormalRect(1.0);
    onLabel.Do();
    // The symbol is valid this time but the component is a label, which must keep its own type and
    // not take 1009.
    EXPECT_EQ(name->GetType(), 55);
    EXPECT_EQ(name->GetNormalRect(1.0), labelBefore);

    // An image name no set holds: the symbol's current pictures decide the shape.
    CXCmdChangedIcon unnamed(&page);
    unnamed.Init(device, wide->GetObjectID());
    unnamed.SetCurrent(square->GetObjectID(), "NoSuchPicture", "Wide");
    unnamed.Do();
    // The two commands before this left the device untouched, so the first rectangle is still the
    // one to fit from.
    EXPECT_EQ(device->GetOriginalRect(), Fitted(before, 30, 30, square->GetDefaultSize()));
    EXPECT_EQ(device->GetType(), 1009);
}

TEST_F(DeviceIconCommands, IconSizePutsTheNameLabelUnderTheDevice) {
    CXCmdChangedIcon change(&page);
    change.Init(device, wide->GetObjectID());
    change.SetCurrent(square->GetObjectID(), "Square", "Wide");
    change.Do();

    const int level = device->GetIconSizeLevel();
    ASSERT_EQ(level, 1);
    // Taken after the symbol change, so that later differences come from the icon size alone.
    const CRect normal = device->GetRealRect(1.0);
    CXCmdChangedSize size(&page);
    size.Init(device, level);
    size.SetCurrent(2); // large
    size.Do();
    EXPECT_EQ(device->GetIconSizeLevel(), 2);
    const CRect large = device->GetRealRect(1.0);
    ASSERT_GT(large.bottom, normal.bottom);
    const CRect under = name->GetNormalRect(1.0);
    EXPECT_EQ(under.CenterPoint().x, large.CenterPoint().x) << "centred under the device";
    EXPECT_GE(under.top, normal.bottom) << "below the grown icon";

    size.Undo();
    EXPECT_EQ(device->GetIconSizeLevel(), 1);
    // Unlike the symbol command, undoing the size must give back exactly the earlier rectangle.
    EXPECT_EQ(device->GetRealRect(1.0), normal);
    const CRect back = name->GetNormalRect(1.0);
    EXPECT_EQ(back.CenterPoint().x, normal.CenterPoint().x);
    // Label top and device bottom must move by the same amount, so the gap between them is equal
    // at both sizes: a bottom 10 units lower means a label 10 units lower.
    EXPECT_EQ(under.top - back.top, large.bottom - normal.bottom) << "the label follows the bottom edge";
}

} // namespace
