// Drawing symbols: stacked states, corner overlays, bitmaps fitted by aspect, and the geometry tables.

#include "graphics/symbol/symbol.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "symbol_test_tree.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <climits>

using namespace symbol_test;
using vexa::ui::CRect;

namespace {

// A catalogue whose type "T" (symbol 1) has the given pictures, with green and blue shared overlays.
CSymbol* LoadType(std::initializer_list<std::pair<const char*, const char*>> pictures) {
    for (const auto& [picture, file] : pictures)
        Put(picture, TypeFolder("T") + file);
    // The two shared overlays get different colours, so a green pixel can only come from the
    // neighbour marker and a blue one from the alarm marker, unless a test swaps the files.
    Put("green30.emf", SymbolRoot() + "UnDevicegraph/Common Image/Neighbor.emf");
    Put("blue30.emf", SymbolRoot() + "UnDevicegraph/Common Image/Alarm.emf");
    // The catalog holds this one type. Its name matches the picture folder and its DefaultSymbolID
    // of 1 is the id looked up at the end, so the three have to change together.
    vexa::test::WriteFile(vexa::test::TempPath("cat/9000/main.xml"),
                          "<DeviceType><ID>9000</ID><Name>T</Name><Category>1000</Category>"
                          "<IsVisible>1</IsVisible><DefaultSymbolID>1</DefaultSymbolID><Actions/></DeviceType>");
    OVDeviceFactory::Instance()->ReloadDeviceTypes(vexa::test::TempPath("cat/"), true);
    CSymbolManager::Instance()->Load();
    // The manager keeps the symbol and the caller must not delete it. After a further Load the
    // tests look it up again instead of using the old pointer.
    return CSymbolManager::Instance()->FindSymbol(1u);
}

// The image reaches from the origin to the rectangle's right and bottom, so symbol coordinates are
// also pixel coordinates, and pixels that stay white were not drawn. The active state remains set
// on the symbol afterwards.
QImage Draw(CSymbol* symbol, CRect rect, int state) {
    QImage image(rect.right, rect.bottom, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    vexa::ui::CDC dc(&image);
    symbol->SetActiveState(state);
    std::string drawn;
    symbol->OnDraw(&dc, rect, 1.0f, 1, false, drawn);
    return image;
}

// Masks off the alpha byte, so that pixels compare equal to the constants below, which have none.
QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

constexpr QRgb kRed = 0xFF0000, kGreen = 0x00A000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

} // namespace

TEST(SymbolDraw, ActiveStatesStackInFlagOrder) {
    Reset reset;
    CSymbol* symbol = LoadType({{"red30.emf", "T.emf"}, {"blue_centre30.emf", "T_Active.emf"}});
    ASSERT_NE(symbol, nullptr);
    // Flag 1 draws the plain picture alone, although the active one is loaded too.
    QImage one = Draw(symbol, CRect(0, 0, 90, 60), 1);
    EXPECT_EQ(At(one, 45, 30), kRed);
    // 3 is 1 | 2. The active picture goes on after the plain one, so its blue covers the centre,
    // while the corner it leaves empty still shows the red beneath.
    QImage both = Draw(symbol, CRect(0, 0, 90, 60), 3);
    EXPECT_EQ(At(both, 45, 30), kBlue);
    EXPECT_EQ(At(both, 5, 5), kRed);
}

TEST(SymbolDraw, NeighbourAndAlarmOverlaysGoToTheTopCorners) {
    Reset reset;
    CSymbol* symbol = LoadType({{"red30.emf", "T.emf"}});
    ASSERT_NE(symbol, nullptr);
    // Each overlay is a third of the symbol's width, 90 / 3 = 30, and takes its height from its
    // picture's aspect, so these square pictures cover 30 x 30. Red in the middle of the top edge
    // and below the corner shows that they stop there.
    QImage image = Draw(symbol, CRect(0, 0, 90, 60), 1 | 128 | 4096);
    EXPECT_EQ(At(image, 75, 15), kGreen);  // (60, 0, 90, 30)
    EXPECT_EQ(At(image, 15, 15), kBlue);   // (0, 0, 30, 30)
    EXPECT_EQ(At(image, 45, 15), kRed);
    EXPECT_EQ(At(image, 75, 45), kRed);

    vexa::ui::Image overlay(Data("pictures/green30.emf"));
    EXPECT_EQ(symbol->GetRealRect(&overlay, 128, CRect(0, 0, 90, 60)), CRect(60, 0, 90, 30));
    EXPECT_EQ(symbol->GetRealRect(&overlay, 4096, CRect(0, 0, 90, 60)), CRect(0, 0, 30, 30));
    CSymbol site(74);
    site.SetObjectID(58);
    // The marker is centred on a box a fifth of the symbol in size, here (80, 0, 100, 20) with its
    // centre at (90, 10), and reaches 10 to each side.
    EXPECT_EQ(site.GetRealRect(&overlay, 128, CRect(0, 0, 100, 100)), CRect(80, 0, 100, 20));
    // The box is (8, 0, 10, 2) with its centre at (9, 1). Reaching 5 to each side gives x from 4
    // to 14, past the symbol's right edge, and y from -4 to 6, where the top is held at 0.
    EXPECT_EQ(site.GetRealRect(&overlay, 128, CRect(0, 0, 10, 10)), CRect(4, 0, 14, 6)); // s = 5
}

TEST(SymbolDraw, OverlaysOfATallPictureOnAWideSymbolStayInRange) {
    // A picture 1 x 2048 over a symbol two million pixels wide: the corner's height is beyond 2^31
    // before it is divided.
    QImage tall(1, 2048, QImage::Format_ARGB32);
    tall.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(tall.save(&buffer, "PNG"));
    vexa::ui::Image overlay(png.constData(), size_t(png.size()));
    ASSERT_EQ(overlay.GetHeight(), 2048u);
    // 2097152 wide. Times 2048 that is 2^32, too much for a 32-bit int, although a third of it,
    // 1431655765, fits. The expected heights below are therefore worked out in int64_t and
    // narrowed only after the division.
    const int w = 1 << 21;
    const CRect rect(0, 10, w, 70);
    struct Case {
        unsigned id;
        int flag;
        CRect expected;
    } cases[] = {
        {1, 128, CRect(w - w / 3, 10, w, 10 + int(int64_t(w) * 2048 / 3))},
        {1, 4096, CRect(0, 10, w / 3, 10 + int(int64_t(w) * 2048 / 3))},
        {51, 128, CRect(w - w / 4 - 5, 15, w - 5, 15 + int(int64_t(w) * 2048 / 4))},
        // The site's marker is centred on a box 60 * 2048 / 5 high, inside the int range.
        {58, 128, CRect(w - w / 10 - 10, 10 + 12288 - 10, w - w / 10 + 10, 10 + 12288 + 10)},
    };
    for (const Case& c : cases) {
        // The type is 1000 in all four cases, so the object id alone picks the layout: a third of
        // the width for 1, a quarter with a margin of 5 for 51, the centred marker for 58.
        CSymbol symbol(1000);
        symbol.SetObjectID(c.id);
        EXPECT_EQ(symbol.GetRealRect(&overlay, c.flag, rect), c.expected) << c.id << " " << c.flag;
    }
    // Beyond what a rectangle holds, the corner ends at the largest coordinate.
    CSymbol symbol(1000);
    // The height would be 2^30 * 2048 / 3, about 733 thousand million, so it is held at the limit
    // instead of wrapping to a negative bottom.
    EXPECT_EQ(symbol.GetRealRect(&overlay, 4096, CRect(0, 10, 1 << 30, 70)).bottom, INT_MAX);
}

TEST(SymbolDraw, SharedOverlaysAreFoundByTheLoadAndReadAtTheirFirstUse) {
    Reset reset;
    CSymbol* symbol = LoadType({{"red30.emf", "T.emf"}});
    ASSERT_NE(symbol, nullptr);
    // Replaced after the load, before anything asked for it: the first draw reads the file as it is now.
    Put("blue30.emf", SymbolRoot() + "UnDevicegraph/Common Image/Neighbor.emf");
    // Flag 128 asks for the neighbour file, which holds the blue picture by now; green here would
    // mean that the load had already read it.
    const QImage image = Draw(symbol, CRect(0, 0, 90, 60), 1 | 128);
    EXPECT_EQ(At(image, 75, 15), kBlue);
    ASSERT_EQ(CSymbolManager::Instance()->CommonImages().size(), 2u);
    // Read once: later changes to the files are not seen.
    Put("green30.emf", SymbolRoot() + "UnDevicegraph/Common Image/Neighbor.emf");
    EXPECT_EQ(At(Draw(symbol, CRect(0, 0, 90, 60), 1 | 128), 75, 15), kBlue);
    // A new load finds the files again.
    CSymbolManager::Instance()->Load();
    EXPECT_EQ(At(Draw(CSymbolManager::Instance()->FindSymbol(1u), CRect(0, 0, 90, 60), 1 | 128), 75, 15), kGreen);
}

TEST(SymbolDraw, GetBitmapFitsTheImageByAspect) {
    Reset reset;
    CSymbol* symbol = LoadType({{"red32x16.emf", "T.emf"}});
    ASSERT_NE(symbol, nullptr);
    vexa::ui::CBitmap bitmap;
    // The 32 x 16 picture is halved to 16 x 8 and centred, which leaves (16 - 8) / 2 = 4 rows of
    // the background colour above and below it.
    EXPECT_EQ(symbol->GetBitmap(nullptr, bitmap, 16, 0x00FFFFFF, 1, ""), 1);
    const QImage& image = bitmap.Image();
    ASSERT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(At(image, 8, 2), kWhite);
    EXPECT_EQ(At(image, 8, 5), kRed); // (0, 4, 16, 12)
    EXPECT_EQ(At(image, 8, 10), kRed);
    EXPECT_EQ(At(image, 8, 13), kWhite);
    EXPECT_EQ(symbol->GetImageName(), "T");
}

TEST(SymbolDraw, DefaultRectAfterALoadFollowsTheImageAspect) {
    Reset reset;
    // Asked first after the load, before anything read the origin size.
    CSymbol* symbol = LoadType({{"red32x16.emf", "T.emf"}});
    ASSERT_NE(symbol, nullptr);
    // The 400 x 200 symbol in the next test gets the same rectangle, so the 2:1 aspect decides it
    // and not the picture's size.
    EXPECT_EQ(symbol->GetDefaultRect(), CRect(0, 0, 53, 26));
    EXPECT_EQ(symbol->GetOriginWidth(), 32);
    EXPECT_EQ(symbol->GetOriginHeight(), 16);
}

TEST(SymbolDraw, TypeTableAndDefaults) {
    // Type 1234 is unknown and gets size 40 and kind 0. The name can matter as well: type 1000
    // called MPLS has size 80.
    struct Case {
        int type;
        const char* name;
        int size;
        int kind;
    } cases[] = {{1007, "", 28, 0}, {4001, "", 40, 3}, {3004, "", 40, 2}, {1234, "", 40, 0}, {1000, "MPLS", 80, 0}};
    for (const Case& c : cases) {
        CSymbol symbol(short(c.type));
        symbol.SetName(c.name);
        EXPECT_EQ(symbol.GetDefaultSize(), c.size) << c.type;
        EXPECT_EQ(symbol.GetSymbolKind(), c.kind) << c.type;
    }
    CSymbol router(1000);
    router.SetOriginWidth(400);
    router.SetOriginHeight(200);
    EXPECT_EQ(router.GetDefaultRect(), CRect(0, 0, 53, 26));
    EXPECT_EQ(CSymbol(1234).GetTypeDiscription(), "unknown device type");
    // With an empty rectangle the hit test answers true, even for a point as far out as this one.
    EXPECT_TRUE(router.IsPointIn(CRect(), 1.0f, {500, 500}));

    router.AddGluePoint({1, 2});
    EXPECT_TRUE(router.IsModified());
    // There is one glue point, so index 1 is just past the end. Reading or deleting at a bad index
    // throws, while setting at one does nothing.
    EXPECT_THROW(router.GetGluePointAt(1), std::invalid_argument);
    EXPECT_THROW(router.DelGluePointAt(-1), std::invalid_argument);
    router.SetGluePointAt(5, {9, 9}); // ignored
    EXPECT_EQ(router.GetGluePointAt(0), vexa::ui::CPoint(1, 2));

    CSymbol target(1);
    target.SetImageName("keep");
    // Assignment takes over the type and the glue points but leaves the target's own image name,
    // so a caller that wants the name as well has to set it.
    target = router;
    EXPECT_EQ(target.GetImageName(), "keep");
    EXPECT_EQ(target.GetType(), 1000);
    EXPECT_EQ(target.GetGluePointNumber(), 1);
}
