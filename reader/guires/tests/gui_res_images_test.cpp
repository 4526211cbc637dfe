// The drawn images: every id the data trees and the browser ask for is registered at its size, and the
// tree strip keys out to transparent where it is pure green.

#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "reader/guires/gui_res_images.h"

#include <utility>
#include <vector>

namespace {

// The resource registry is one shared instance, so each test begins by emptying and refilling it,
// and leaves it empty for whatever runs next in the same process.
class GuiResImagesTest : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        // The base fixture comes first, because drawing the images needs the GUI application.
        AppTest::SetUp();
        vexa::ui::Resources::Instance().Clear();
        guires::InitGuiResImages();
    }
    void TearDown() override { vexa::ui::Resources::Instance().Clear(); }
};

TEST_F(GuiResImagesTest, EveryIconIsRegisteredAndDrawn) {
    const vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    // The ids are written out instead of being taken from IconIds(), so an id dropped from the
    // registration fails here rather than shrinking the loop.
    for (uint32_t id : {593u, 6334u, 6335u, 498u, 6332u, 319u, 1547u, 3507u, 501u, 3490u}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(res.HasImage(vexa::ui::ResourceKind::Icon, id));
        const QImage image = res.LoadIcon(id).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        bool drawn = false;
        // Both loops also test drawn, so the scan ends at the first pixel that is not fully
        // transparent.
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) != 0;
        EXPECT_TRUE(drawn) << "the icon is blank";
    }
}

TEST_F(GuiResImagesTest, TreeStripIsNineImagesOnTheTransparentGreen) {
    const QPixmap strip = vexa::ui::Resources::Instance().LoadBitmap(guires::kTreeStripId);
    // Nine cells of 16 pixels make the width of 144.
    ASSERT_EQ(strip.size(), QSize(144, 16));
    vexa::ui::CImageList list;
    ASSERT_TRUE(list.Create(16, 16, vexa::ui::ILC_COLOR32 | vexa::ui::ILC_MASK, 9, 1));
    // Add cuts the strip into cells and returns the index of the first one added, 0 for an empty
    // list. The mask colour is pure green, which reads the same whether red or blue is the lowest
    // byte.
    EXPECT_EQ(list.Add(strip.toImage(), 0x0000FF00), 0);
    ASSERT_EQ(list.GetImageCount(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const QImage cell = list.GetImage(i);
        int opaque = 0;
        int clear = 0;
        // The conditional picks which counter to increment, so the two always add up to 256 for a
        // cell.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                (qAlpha(cell.pixel(x, y)) == 0 ? clear : opaque)++;
        EXPECT_GT(opaque, 0);
        EXPECT_GT(clear, 0) << "the green background keys out";
    }
}

TEST_F(GuiResImagesTest, ZoomBarAndThumbKeyOutAroundTheirPartsAndHandlesDiffer) {
    const vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    const QImage bar = res.LoadBitmap(guires::kZoomBarId).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage thumb = res.LoadBitmap(guires::kZoomThumbId).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(bar.size(), QSize(22, 141));
    ASSERT_EQ(thumb.size(), QSize(18, 8));
    // Converting to RGB32 makes every pixel opaque, so it can be compared directly with qRgb,
    // whose alpha is 255.
    const QRgb key = qRgb(255, 0, 255);
    EXPECT_EQ(bar.pixel(0, 0), key);
    EXPECT_EQ(thumb.pixel(0, 0), key);
    // The buttons and the track (where the page view puts them) are drawn, not keyed out.
    for (const QPoint& inside : {QPoint(10, 11), QPoint(10, 70), QPoint(10, 130)})
        EXPECT_NE(bar.pixel(inside), key) << inside.x() << "," << inside.y();
    EXPECT_NE(thumb.pixel(9, 4), key);

    const QImage collapsed = res.LoadBitmap(guires::kPaneHandleCollapsedId).toImage();
    const QImage open = res.LoadBitmap(guires::kPaneHandleOpenId).toImage();
    ASSERT_EQ(collapsed.size(), QSize(7, 50));
    ASSERT_EQ(open.size(), QSize(7, 50));
    EXPECT_NE(collapsed, open) << "the two states must be told apart";
}

// A later start registers the images again after the resources were cleared: each id still gives its own
// picture, the same as the first start drew.
TEST_F(GuiResImagesTest, ImagesAreTheSameAfterTheResourcesAreClearedAndRegisteredAgain) {
    using vexa::ui::ResourceKind;
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    // The kind is part of the key: 3490 is an icon here and also the id of the standard bar's
    // bitmap strip.
    const std::vector<std::pair<ResourceKind, uint32_t>> ids = {
        {ResourceKind::Icon, 593u},  {ResourceKind::Icon, 3490u},
        {ResourceKind::Bitmap, guires::kTreeStripId}, {ResourceKind::Bitmap, guires::kZoomBarId},
        {ResourceKind::Bitmap, guires::kPaneHandleCollapsedId}, {ResourceKind::Bitmap, guires::kPaneHandleOpenId}};
    const auto image = [&res](ResourceKind kind, uint32_t id) {
        return kind == ResourceKind::Icon ? res.LoadIcon(id).pixmap(16, 16).toImage() : res.LoadBitmap(id).toImage();
    };
    // These images are held by value, so they outlive the Clear below and remain available for the
    // comparison.
    std::vector<QImage> first;
    for (const auto& [kind, id] : ids)
        first.push_back(image(kind, id));
    res.Clear();
    // Shows that the registry really was emptied; otherwise the loop below could compare the first
    // images with themselves.
    EXPECT_FALSE(res.HasImage(ResourceKind::Icon, 593u));
    guires::InitGuiResImages();
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i].second);
        const QImage again = image(ids[i].first, ids[i].second);
        ASSERT_FALSE(again.isNull());
        EXPECT_EQ(again, first[i]);
    }
    EXPECT_NE(image(ResourceKind::Bitmap, guires::kPaneHandleCollapsedId),
              image(ResourceKind::Bitmap, guires::kPaneHandleOpenId));
}

} // namespace
