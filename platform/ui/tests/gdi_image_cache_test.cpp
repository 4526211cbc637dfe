// Metafiles drawn on pixels come from a rendering kept per device size; vector surfaces get vectors.

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/gdi/image.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>

using namespace vexa::ui;

namespace {

std::string Halves() {
    return std::string(VEXA_TEST_DATA_DIR) + "/image_cache/halves.emf";
}

QImage Surface(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    return img;
}

void DrawOn(QImage& img, Image& image, const RectF& dest) {
    CDC dc(&img);
    Graphics g(&dc);
    ASSERT_EQ(g.DrawImage(&image, dest), Ok);
}

} // namespace

TEST(GdiImageCache, OneRenderingPerDeviceSizeDrawnWhereTheVectorsWouldBe) {
    Image image(Halves());
    ASSERT_EQ(image.GetLastStatus(), Ok);
    QImage cached = Surface(100, 60);
    DrawOn(cached, image, RectF(10, 10, 80, 40));
    DrawOn(cached, image, RectF(10, 10, 80, 40));
    EXPECT_EQ(image.CachedSizes(), (std::vector<QSize>{QSize(80, 40)}));
    // The same placement drawn from the vectors (a picture replayed) matches away from the edges.
    QPicture picture;
    {
        QPainter p(&picture);
        image.Draw(p, QRectF(10, 10, 80, 40), true);
    }
    EXPECT_EQ(image.CachedSizes().size(), 1u);
    QImage vectors = Surface(100, 60);
    {
        QPainter p(&vectors);
        p.drawPicture(0, 0, picture);
    }
    for (QPoint at : {QPoint(12, 30), QPoint(48, 30), QPoint(52, 30), QPoint(88, 12), QPoint(5, 5)})
        EXPECT_EQ(cached.pixel(at), vectors.pixel(at)) << at.x() << "," << at.y();
    // A copy shares what was rendered.
    Image copy(image);
    EXPECT_EQ(copy.CachedSizes().size(), 1u);
}

TEST(GdiImageCache, KeepsTheLastFewSizesAndFollowsTheTransform) {
    Image image(Halves());
    QImage img = Surface(200, 200);
    for (int side = 10; side <= 10 + 2 * Image::kCachedSizes; side += 2) // one size more than kept
        DrawOn(img, image, RectF(0, 0, float(side), float(side)));
    std::vector<QSize> sizes = image.CachedSizes();
    EXPECT_EQ(int(sizes.size()), Image::kCachedSizes);
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), QSize(10, 10)), 0); // the oldest went first
    {
        CDC dc(&img);
        Graphics g(&dc);
        g.ScaleTransform(2, 2);
        g.DrawImage(&image, RectF(0, 0, 33, 33));
    }
    sizes = image.CachedSizes();
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), QSize(66, 66)), 1);
    // A turned image is drawn from its vectors.
    {
        CDC dc(&img);
        Graphics g(&dc);
        g.RotateTransform(30);
        g.DrawImage(&image, RectF(0, 0, 51, 51));
    }
    sizes = image.CachedSizes();
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), QSize(51, 51)), 0);
}

TEST(GdiImageCache, RecordingsAndRasterImagesKeepNothing) {
    Image image(Halves());
    auto recording = CDC::CreateRecording();
    {
        Graphics g(recording.get());
        g.DrawImage(&image, RectF(0, 0, 40, 20));
    }
    EXPECT_TRUE(image.CachedSizes().empty());
    ASSERT_FALSE(recording->Recorded().empty());
    Bitmap bitmap(4, 4);
    QImage img = Surface(10, 10);
    DrawOn(img, bitmap, RectF(0, 0, 8, 8));
    EXPECT_TRUE(bitmap.CachedSizes().empty());
}

TEST(GdiImageCache, AMetafileReadAgainSharesItsVectorsUntilItsBytesChange) {
    QFile source(QString::fromStdString(Halves()));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const std::string path = vexa::test::TempDir() + "/read-again.emf";
    auto write = [&path](const QByteArray& content) {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(content), content.size());
    };
    write(bytes);
    Image first(path);
    ASSERT_EQ(first.GetLastStatus(), Ok);
    QImage drawnFirst = Surface(100, 60);
    DrawOn(drawnFirst, first, RectF(10, 10, 80, 40));

    // The same bytes again, from the file or from memory: the vectors are shared, the renderings are not.
    Image again(path);
    Image fromMemory(bytes.constData(), size_t(bytes.size()));
    EXPECT_TRUE(again.SharesVectors(first));
    EXPECT_TRUE(fromMemory.SharesVectors(first));
    EXPECT_TRUE(again.CachedSizes().empty());
    EXPECT_EQ(again.GetWidth(), first.GetWidth());
    QImage drawnAgain = Surface(100, 60);
    DrawOn(drawnAgain, again, RectF(10, 10, 80, 40));
    EXPECT_EQ(drawnAgain, drawnFirst);

    // The file rewritten in place with a picture frame twice as wide: read anew, with its new size.
    QByteArray wider = bytes;
    int32_t left, right;
    std::memcpy(&left, wider.constData() + 24, 4);
    std::memcpy(&right, wider.constData() + 32, 4);
    right = left + 2 * (right - left);
    std::memcpy(wider.data() + 32, &right, 4);
    write(wider);
    Image changed(path);
    ASSERT_EQ(changed.GetLastStatus(), Ok);
    EXPECT_FALSE(changed.SharesVectors(first));
    EXPECT_NEAR(double(changed.GetWidth()), 2.0 * first.GetWidth(), 1.0);
    EXPECT_EQ(first.GetWidth(), again.GetWidth());
    // A raster image shares nothing.
    Bitmap bitmap(4, 4);
    EXPECT_FALSE(bitmap.SharesVectors(bitmap));
}

// A metafile placed across billions of pixels (a damaged page, a far zoom) has no rendering of its size: its
// vectors draw it, as they draw any picture too large to keep, and it covers the surface.
TEST(GdiImageCache, AMetafileWiderThanWholePixelsReachDrawsFromItsVectors) {
    Image image(Halves());
    ASSERT_EQ(image.GetLastStatus(), Ok);
    for (const RectF& dest : {RectF(-2e9f, 0, 4e9f, 40), RectF(-3e9f, 0, 6e9f, 40)}) {
        SCOPED_TRACE(dest.Width);
        QImage img = Surface(40, 40);
        DrawOn(img, image, dest);
        for (QPoint at : {QPoint(2, 2), QPoint(20, 20), QPoint(37, 37)})
            EXPECT_NE(img.pixel(at), 0xFFFFFFFFu) << at.x() << "," << at.y();
        EXPECT_TRUE(image.CachedSizes().empty());
    }
}
