// The device-type catalog as the installation ships it, loaded the way the viewer starts: every device type
// resolves to a symbol with images of its own, no two symbols look alike, and a device that a page names by
// a known symbol id draws that symbol and is hit, while an unknown id keeps the grey box and is not hit.

#include "core/catalog/device_type_register.h"
#include "core/storage/ov_file_system.h"
#include "graphics/comp/comp_device.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/symbol/image_controller.h"
#include "graphics/symbol/symbol.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/image.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "symbol_test_tree.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// The symbol ids pages name devices by; they never move to another type.
struct ShippedType {
    int code;
    int mainType;
    unsigned symbol;
};
constexpr ShippedType kShippedTypes[] = {
    {1000, 1000, 1},  {1001, 1001, 2},  {1002, 1002, 3},  {1006, 1004, 4},  {1004, 1004, 5},
    {1009, 1009, 6},  {1007, 1007, 7},  {1008, 1008, 8},  {1010, 1010, 9},  {1021, 1021, 10},
    {1024, 1024, 11}, {1026, 1026, 12}, {1027, 1027, 13}, {1028, 1028, 14}, {1030, 1030, 15},
    {1033, 1033, 19}, {1034, 1034, 20}, {1036, 1036, 21}, {1037, 1037, 22}, {1047, 1047, 23},
    {1048, 1048, 24}, {1022, 1009, 25}, {1003, 1003, 26}, {2000, 1000, 40}, {2001, 1001, 41},
    {2002, 1002, 42}, {2060, 1009, 43}, {2030, 1030, 44}, {3002, 1027, 45}, {2047, 1047, 46},
    {3034, 1047, 47},
};

// The catalog and the symbols as the viewer's start loads them: the graphics library's load before any
// catalog, then the main frame's catalog reload from the installation and its symbol refresh.
void LoadAsTheViewerStarts() {
    CSymbolManager::Instance()->Load();
    const std::string catalog = OVFileSystem().GetDeviceTypeFolder(false);
    ASSERT_EQ(catalog, OVFileSystem::GetSystemResourceFolder() + "DeviceType/");
    ASSERT_TRUE(OVDeviceFactory::Instance()->ReloadDeviceTypes(catalog, false));
    ASSERT_TRUE(CSymbolManager::Instance()->Refresh(OVFileSystem::GetSystemResourceFolder() +
                                                    "SymbolImage/Vectorgraph/"));
}

QImage DrawSymbol(CSymbol* symbol, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    vexa::ui::CDC dc(&image);
    symbol->SetActiveState(1);
    std::string drawn;
    symbol->OnDraw(&dc, CRect(0, 0, size, size), 1.0f, 1, false, drawn);
    return image;
}

// Pixels of r within 10 of the colour in each channel.
int CountNear(const QImage& image, CRect r, QRgb colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - qRed(colour)) <= 10 && std::abs(qGreen(p) - qGreen(colour)) <= 10 &&
                 std::abs(qBlue(p) - qBlue(colour)) <= 10;
        }
    return n;
}

class ShippedCatalog : public vexa::ui::testing::AppTest {
protected:
    symbol_test::Reset reset;
};

} // namespace

TEST_F(ShippedCatalog, EveryTypeResolvesToASymbolWithImagesOfItsOwn) {
    ASSERT_TRUE(std::filesystem::is_directory(OVFileSystem::GetSystemResourceFolder() + "DeviceType/1000"))
        << "the staged tree carries the catalog";
    LoadAsTheViewerStarts();
    OVDeviceFactory* factory = OVDeviceFactory::Instance();
    CSymbolManager* symbols = CSymbolManager::Instance();

    for (const ShippedType& t : kShippedTypes) {
        SCOPED_TRACE(t.code);
        OVDeviceTypeRegister* reg = factory->GetRegister(t.code);
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(factory->GetMainType(t.code), t.mainType);
        EXPECT_EQ(factory->GetSymbolIDByDeviceType(t.code), static_cast<int>(t.symbol));
        EXPECT_EQ(factory->GetDeviceTypeBySymbolID(static_cast<int>(t.symbol)), t.code);
        CSymbol* symbol = symbols->FindSymbol(t.symbol);
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->GetName(), reg->GetTypeName()) << "no special symbol took the id over";
        EXPECT_EQ(symbol->GetType(), t.mainType);
        ASSERT_NE(symbol->GetImageController(), nullptr);
        SymbolImageSet images;
        std::string imageName;
        ASSERT_TRUE(symbol->GetImageController()->GetCurrentImages(images, imageName));
        EXPECT_EQ(imageName, reg->GetTypeName()) << "the type's own image, not a fallback";
        ASSERT_EQ(images.count(1), 1u);
        ASSERT_NE(images[1], nullptr);
        EXPECT_GT(images[1]->GetWidth(), 0u) << "the image decodes";
        EXPECT_EQ(symbol->GetOriginWidth(), static_cast<short>(images[1]->GetWidth()));
    }

    // The table above is the whole catalog, and every type has a symbol: no show order or symbol id is
    // shared, so none is dropped.
    std::vector<int> types, ids, listed;
    std::vector<std::string> names;
    const int count = factory->GetAllSymbols(types, ids, true);
    EXPECT_EQ(count, static_cast<int>(std::size(kShippedTypes)));
    EXPECT_EQ(factory->GetAllDeviceTypes(listed, names, -1, true), count);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
    for (int id : ids)
        EXPECT_NE(symbols->FindSymbol(static_cast<unsigned>(id)), nullptr) << id;

    // The image each main type falls back on when a type's own images are missing is held by some type.
    for (const ShippedType& t : kShippedTypes)
        EXPECT_TRUE(symbols->HasImage(CSymbolManager::GetDefaultImageNamebyCategory(t.mainType)))
            << t.mainType;
}

TEST_F(ShippedCatalog, NoTwoSymbolsLookAlike) {
    LoadAsTheViewerStarts();
    std::map<unsigned, QImage> drawn;
    for (const ShippedType& t : kShippedTypes) {
        CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(t.symbol);
        ASSERT_NE(symbol, nullptr) << t.code;
        drawn[t.symbol] = DrawSymbol(symbol, 48);
        EXPECT_LT(CountNear(drawn[t.symbol], CRect(0, 0, 48, 48), qRgb(255, 255, 255)), 48 * 48 * 7 / 8)
            << t.code << " draws its image";
    }
    for (auto a = drawn.begin(); a != drawn.end(); ++a)
        for (auto b = std::next(a); b != drawn.end(); ++b)
            EXPECT_NE(a->second, b->second) << "symbols " << a->first << " and " << b->first;
}

TEST_F(ShippedCatalog, APageDeviceWithAKnownSymbolIsDrawnAndHitAndAnUnknownOneIsNot) {
    InitGraphics();
    LoadAsTheViewerStarts();
    // A page written elsewhere: its devices carry symbol ids only.
    const std::string path = vexa::test::TempPath("maps/known.vexa");
    std::filesystem::create_directories(vexa::test::TempPath("maps"));
    {
        CNetMap page;
        page.SetFullName(path);
        page.SetName("Known");
        page.SetNetMapSize({800, 400});
        for (auto [name, symbol, rect] : {std::tuple{"R1", 1u, CRect(300, 200, 348, 248)},
                                          std::tuple{"X1", 4711u, CRect(500, 200, 548, 248)}}) {
            auto* device = new CCompDevice(1000);
            device->SetDevNmgrID(name);
            device->SetNormalRect(rect);
            device->SetSymbolID(symbol);
            page.AddCreatedComponent(device, true, true);
        }
        ASSERT_TRUE(page.Save());
    }
    CNetMap page;
    page.SetFullName(path);
    ASSERT_TRUE(page.LoadHead());
    ASSERT_TRUE(page.Load());
    page.SetIntelligentZoom(0);
    page.SetBkColor(vexa::ui::RGB(255, 255, 255));

    auto* known = dynamic_cast<CCompDevice*>(page.OnPassComponent(CPoint(311, 234)));
    ASSERT_NE(known, nullptr) << "tips, selection and dragging find the device";
    EXPECT_EQ(known->GetDevNmgrID(), "R1");
    EXPECT_EQ(known->GetSubType(), 1000);
    EXPECT_EQ(page.OnPassComponent(CPoint(524, 224)), nullptr) << "an unknown symbol id is still not hit";

    QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        vexa::ui::CDC dc(&image);
        page.OnDraw(&dc, 1.0, 1, false, true, false);
    }
    const QRgb routerBlue = qRgb(30, 90, 170), fallbackGrey = qRgb(128, 128, 128);
    const CRect knownRect(300, 200, 348, 248), unknownRect(500, 200, 548, 248);
    EXPECT_GT(CountNear(image, knownRect, routerBlue), 48 * 48 / 3) << "the router symbol";
    EXPECT_EQ(CountNear(image, knownRect, fallbackGrey), 0);
    EXPECT_EQ(CountNear(image, unknownRect, routerBlue), 0);
    EXPECT_EQ(image.pixel(524, 224) & 0xFFFFFF, fallbackGrey & 0xFFFFFF) << "the grey box stays";
}
