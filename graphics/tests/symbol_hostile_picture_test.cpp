// Symbol pictures that would make the metafile converter read past their bytes draw as missing: the rest
// of the symbol draws as it would without them.

#include "graphics/symbol/symbol.h"
#include "platform/ui/gdi/dc.h"
#include "symbol_test_tree.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace symbol_test;
using vexa::ui::CRect;

TEST(SymbolHostilePicture, ReproducersInTheTreeDrawAsMissingAndTheOtherStatesStillDraw) {
    Reset reset;
    // Damaged and sound files are paired: the plain picture and the neighbour overlay are damaged,
    // the active picture and the alarm overlay are sound. One refused file must not stop the
    // others from drawing.
    Put("emf-size-overflow.emf", TypeFolder("T") + "T.emf");
    Put("blue_centre30.emf", TypeFolder("T") + "T_Active.emf");
    Put("emf-header-overread.emf", SymbolRoot() + "UnDevicegraph/Common Image/Neighbor.emf");
    Put("blue30.emf", SymbolRoot() + "UnDevicegraph/Common Image/Alarm.emf");
    vexa::test::WriteFile(
        vexa::test::TempPath("cat/9000/main.xml"),
        "<DeviceType><ID>9000</ID><Name>T</Name><Category>1000</Category>"
        "<IsVisible>1</IsVisible><DefaultSymbolID>1</DefaultSymbolID><Actions/></DeviceType>");
    OVDeviceFactory::Instance()->ReloadDeviceTypes(vexa::test::TempPath("cat/"), true);
    CSymbolManager::Instance()->Load();
    CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(1u);
    ASSERT_NE(symbol, nullptr);

    QImage image(90, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    vexa::ui::CDC dc(&image);
    // Asks for all four pictures in one draw, so the refused ones are met along with the sound
    // ones.
    symbol->SetActiveState(1 | 2 | 128 | 4096);
    std::string drawn;
    symbol->OnDraw(&dc, CRect(0, 0, 90, 60), 1.0f, 1, false, drawn);

    auto at = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(45, 30), 0x0000FFu) << "the sound active picture";
    EXPECT_EQ(at(15, 15), 0x0000FFu) << "the sound alarm overlay";
    // This point lies outside the blue centre and both overlay corners, so only the plain picture
    // could have coloured it. The next point lies inside the neighbour's corner, (60, 0, 90, 30).
    EXPECT_EQ(at(5, 50), 0xFFFFFFu) << "the refused plain picture draws nothing";
    EXPECT_EQ(at(75, 15), 0xFFFFFFu) << "the refused neighbour overlay draws nothing";
}
