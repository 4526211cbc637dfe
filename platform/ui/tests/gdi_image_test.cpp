/*
 * Loads pictures from memory and from files, draws them onto white surfaces and checks the pixels
 * that come out. The inputs are mostly built in the code: a hand-assembled metafile, images
 * encoded on the spot and a few literal GIF bytes, so the expected sizes and colours are known in
 * advance. Loading reports through a status kept on the image object, which the tests read before
 * relying on its size or drawing it. Drawing contexts are mostly scoped in a block that closes
 * before the surface is read.
 */
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/tests/gdi_test_pixels.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <cstring>
#include <string>
#include <vector>

using namespace vexa::ui;
using namespace vexa::ui::gditest;

namespace {

using GdiImage = vexa::ui::testing::AppTest;

// A small enhanced metafile: a red rectangle over the left half of a 100 × 50 pixel picture.
std::vector<char> RedRectangleEmf() {
    std::vector<char> out;
    // Metafile fields are little-endian, so the bytes go out lowest first whatever the host's
    // order: 0x464D4520 becomes 20 45 4D 46, which reads " EMF".
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(char(v & 0xFF));
        out.push_back(char(v >> 8));
    };
    // The sizes of the five records below, header first, 168 bytes in all. Adding or resizing a
    // record means changing this sum, that record's own size field and the record count in the
    // header.
    const uint32_t total = 88 + 24 + 12 + 24 + 20;
    // Header: bounds (pixels, inclusive), frame (0.01 mm), signature, version, size, records, handles.
    u32(1), u32(88);
    u32(0), u32(0), u32(99), u32(49);
    // The frame gives the picture its physical size: 26.46 mm at 96 dots per inch is 100 pixels,
    // and 13.23 mm is 50.
    u32(0), u32(0), u32(2646), u32(1323);
    u32(0x464D4520), u32(0x10000), u32(total), u32(5), u16(2), u16(0);
    u32(0), u32(0), u32(0);
    u32(1024), u32(768), u32(271), u32(203); // reference device: 96 dots per inch
    // Solid red brush in slot 1, selected; rectangle; end.
    u32(39), u32(24), u32(1), u32(0), u32(0x000000FF), u32(0);
    u32(37), u32(12), u32(1);
    u32(43), u32(24), u32(0), u32(0), u32(50), u32(50);
    // The end record repeats its own length, 20, as its last field.
    u32(14), u32(20), u32(0), u32(16), u32(20);
    return out;
}

// A format Qt cannot write leaves the array empty, so callers check for that before using the
// bytes.
QByteArray Encode(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

// A 1 × 1 red GIF.
const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                              0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
                              0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

} // namespace

TEST_F(GdiImage, RasterFormatsLoadFromFilesAndMemory) {
    QImage src(6, 4, QImage::Format_RGB32);
    src.fill(QColor(0, 128, 255));
    struct Case {
        const char* format;
        QByteArray bytes;
    };
    // Qt reads GIF but does not write it, so that case uses literal bytes instead of Encode.
    std::vector<Case> cases = {{"PNG", Encode(src, "PNG")},
                               {"BMP", Encode(src, "BMP")},
                               {"JPEG", Encode(src, "JPEG")},
                               {"GIF", QByteArray(reinterpret_cast<const char*>(kGif), sizeof kGif)}};
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.format;
        Image fromMemory(c.bytes.constData(), size_t(c.bytes.size()));
        EXPECT_EQ(fromMemory.GetLastStatus(), Ok) << c.format;
        EXPECT_EQ(fromMemory.GetType(), ImageTypeBitmap) << c.format;
        std::string path = vexa::test::TempDir() + "/picture." + c.format;
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closing flushes the buffered bytes, so the load below sees the whole file.
        f.close();
        // The caller owns the image FromFile returns, and it is dereferenced even when loading
        // might have failed, since the status lives on the object.
        std::unique_ptr<Image> fromFile(Image::FromFile(path));
        EXPECT_EQ(fromFile->GetLastStatus(), Ok) << c.format;
        EXPECT_EQ(fromFile->GetWidth(), fromMemory.GetWidth()) << c.format;
    }
    Image png(cases[0].bytes.constData(), size_t(cases[0].bytes.size()));
    EXPECT_EQ(png.GetWidth(), 6u);
    EXPECT_EQ(png.GetHeight(), 4u);
    Image gif(kGif, sizeof kGif);
    // The pixel is opaque red as 0xAARRGGBB.
    EXPECT_EQ(gif.ToQImage().pixel(0, 0), 0xFFFF0000u);
}

TEST_F(GdiImage, BadInputReportsAStatus) {
    Image missing(vexa::test::TempDir() + "/no-such-file.png");
    EXPECT_EQ(missing.GetLastStatus(), FileNotFound);
    EXPECT_EQ(missing.GetWidth(), 0u);
    const char junk[] = "certainly not a picture";
    // A failed decode only has to be something other than Ok; the missing file and the null buffer
    // have their exact status checked.
    Image garbage(junk, sizeof junk);
    EXPECT_NE(garbage.GetLastStatus(), Ok);
    Image empty(nullptr, 0);
    EXPECT_EQ(empty.GetLastStatus(), InvalidParameter);
    // Drawing an image that failed to load draws nothing and says so.
    QImage img = WhiteSurface(10, 10);
    CDC dc(&img);
    Graphics g(&dc);
    EXPECT_EQ(g.DrawImage(&garbage, RectF(0, 0, 10, 10)), InvalidParameter);
    EXPECT_TRUE(InkBounds(img).isEmpty());
}

TEST_F(GdiImage, APictureDeclaringTooManyPixelsIsRefusedBeforeItsPixelsAreDecoded) {
    // 40 bytes of GIF declaring 1088 x 26912 pixels: decoded, they would take over 100 MB.
    const unsigned char bomb[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x40, 0x04, 0x20, 0x69,
                                  0x68, 0x2F, 0x04, 0x2C, 0x01, 0x00, 0x01, 0x27, 0x00, 0x02,
                                  0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,
                                  0x00, 0x00, 0x02, 0x04, 0x1C, 0xC7, 0x71, 0x05, 0x00, 0x3B};
    // The size is in bytes 7 to 10, low byte first: 40 04 is 1088 and 20 69 is 26912. At four
    // bytes a pixel that makes 117,121,024 bytes.
    Image image(bomb, sizeof bomb);
    EXPECT_NE(image.GetLastStatus(), Ok);
    EXPECT_EQ(image.GetWidth(), 0u);
    // A large picture within the limit still loads.
    QImage wide(4096, 64, QImage::Format_RGB32);
    // Wider than the refused picture, yet only 4096 × 64 = 262,144 pixels, so width alone must not
    // cause a refusal.
    wide.fill(Qt::blue);
    const QByteArray png = Encode(wide, "PNG");
    Image fine(png.constData(), size_t(png.size()));
    EXPECT_EQ(fine.GetLastStatus(), Ok);
    EXPECT_EQ(fine.GetWidth(), 4096u);
}

TEST_F(GdiImage, EnhancedMetafileDrawsScaled) {
    std::vector<char> emf = RedRectangleEmf();
    Metafile meta(emf.data(), emf.size());
    ASSERT_EQ(meta.GetLastStatus(), Ok);
    EXPECT_EQ(meta.GetType(), ImageTypeMetafile);
    // One pixel of slack allows for rounding, as the size is derived from hundredths of a
    // millimetre.
    EXPECT_NEAR(int(meta.GetWidth()), 100, 1);
    EXPECT_NEAR(int(meta.GetHeight()), 50, 1);
    QImage img = WhiteSurface(200, 100);
    {
        CDC dc(&img);
        Graphics g(&dc);
        ASSERT_EQ(g.DrawImage(&meta, RectF(0, 0, 200, 100)), Ok);
    }
    // The rectangle covers the left half, scaled twice.
    QRgb inside = img.pixel(50, 50), outside = img.pixel(150, 50);
    // The red is checked loosely to leave room for scaling and blending, but the right half must
    // stay exactly white.
    EXPECT_GT(qRed(inside), 200);
    EXPECT_LT(qGreen(inside), 60);
    EXPECT_EQ(outside, 0xFFFFFFFFu);
}

TEST_F(GdiImage, ImageListKeysOutItsMaskColour) {
    // A strip of two 16 × 16 cells: magenta background, a blue square in the first, green in the second.
    CBitmap strip(QImage(32, 16, QImage::Format_RGB32));
    strip.Image().fill(QColor(255, 0, 255));
    // Each square covers 4 to 11 within its cell, leaving a magenta border of four pixels on every
    // side.
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) {
            strip.Image().setPixel(x, y, qRgb(0, 0, 255));
            strip.Image().setPixel(16 + x, y, qRgb(0, 255, 0));
        }
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2));
    // The 32-pixel strip is cut into two 16-pixel cells, and the result is the index of the first
    // one added.
    EXPECT_EQ(list.Add(&strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    QImage img = WhiteSurface(40, 20);
    {
        CDC dc(&img);
        EXPECT_TRUE(list.Draw(&dc, 1, CPoint(20, 2), ILD_TRANSPARENT));
        // With two cells the valid indexes are 0 and 1, so index 2 must be refused; the ink bounds
        // below also show that it left no mark.
        EXPECT_FALSE(list.Draw(&dc, 2, CPoint(0, 0), ILD_NORMAL));
    }
    EXPECT_EQ(img.pixel(21, 3), 0xFFFFFFFFu); // keyed out
    EXPECT_EQ(img.pixel(28, 10), 0xFF00FF00u);
    // The green square starts at 4, 4 in its cell, and the cell was drawn at 20, 2, which puts it
    // at 24, 6.
    EXPECT_EQ(InkBounds(img), QRect(24, 6, 8, 8));
    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(list.GetImageCount(), 1);
}
