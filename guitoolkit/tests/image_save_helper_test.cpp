/*
 * Writes PNG files through SaveHelper, from raw rows, from bitmaps and from picture files, and
 * reads them back with libpng to compare header, texts and pixels. The local Load function fills a
 * ReadPng with the file's contents as stored, so no conversion on the reading side can hide a
 * mistake in the writer. Other tests look one step earlier, at the 32-bit pixels that bitmaps of
 * lower depth are widened to. The writers return 0 for success and 1 for failure, while
 * GetBitmapInfoStruct returns 1 for success and 0 for failure.
 */
#include "guitoolkit/image/save_helper.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <png.h>

#include <QImage>
#include <QPainter>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::ui::CBitmap;
using vexa::ui::CDC;

// A PNG as libpng reads it back, without transformations.
struct ReadPng {
    // Stays false until the whole file has been read, so check it before using the other fields.
    bool ok = false;
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    struct Text {
        std::string key, text;
        int compression;
    };
    std::vector<Text> texts;
    bool hasTrns = false;
    png_color_16 trns{};
    bool hasSbit = false;
    png_color_8 sbit{};
    int channels = 0;
    std::vector<std::vector<uint8_t>> rows;

    // Works for 8-bit samples, where a pixel takes as many bytes as it has channels. With 3
    // channels, pixel 1 is bytes 3 to 5 of its row. The coordinates are not checked.
    std::vector<uint8_t> Pixel(uint32_t x, uint32_t y) const {
        const auto* p = rows[y].data() + size_t(x) * size_t(channels);
        return std::vector<uint8_t>(p, p + channels);
    }
};

ReadPng Load(const std::string& path) {
    ReadPng out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Created before setjmp, because a jump back must not skip the destructor of an object made
    // after it.
    std::vector<png_bytep> table;
    // libpng reports an error by jumping back to this point with a non-zero result, so the read
    // structures and the file are released here as well as at the normal end.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        out.ok = false;
        return out;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_get_IHDR(png, info, &out.width, &out.height, &out.bitDepth, &out.colorType, &out.interlace, nullptr,
                 nullptr);
    out.channels = png_get_channels(png, info);
    png_color_16p trns = nullptr;
    if (png_get_tRNS(png, info, nullptr, nullptr, &trns) && trns) {
        out.hasTrns = true;
        out.trns = *trns;
    }
    png_color_8p sbit = nullptr;
    if (png_get_sBIT(png, info, &sbit) && sbit) {
        out.hasSbit = true;
        out.sbit = *sbit;
    }
    // All rows get their final size before their addresses are collected; resizing one afterwards
    // would leave a dangling pointer in the table.
    out.rows.assign(out.height, std::vector<uint8_t>(png_get_rowbytes(png, info)));
    table.clear();
    for (auto& r : out.rows)
        table.push_back(r.data());
    png_read_image(png, table.data());
    // Text chunks may follow the image data, so the texts are fetched only after the end of the
    // file has been read.
    png_read_end(png, info);
    png_textp texts = nullptr;
    int n = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < n; ++i)
        out.texts.push_back({texts[i].key, texts[i].text ? texts[i].text : "", texts[i].compression});
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    out.ok = true;
    return out;
}

// Adds nothing to the base fixture; it only gives these tests their own group name.
class SaveHelperTest : public vexa::ui::testing::AppTest {};

TEST_F(SaveHelperTest, RgbRowsCarryHeaderTextsAndTransparentWhite) {
    const std::string path = TempPath("rows.png");
    // 2 x 2: red, green / blue, white.
    const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    ASSERT_EQ(SaveHelper::pngWrite(path, 2, 2, rgb, "a page of the map"), 0);
    const ReadPng png = Load(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 2u);
    EXPECT_EQ(png.height, 2u);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE);
    EXPECT_EQ(png.Pixel(0, 0), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(png.Pixel(1, 0), (std::vector<uint8_t>{0, 255, 0}));
    EXPECT_EQ(png.Pixel(0, 1), (std::vector<uint8_t>{0, 0, 255}));
    ASSERT_EQ(png.texts.size(), 3u);
    EXPECT_EQ(png.texts[0].key, "Title");
    // The title is the path exactly as it was passed in.
    EXPECT_EQ(png.texts[0].text, path);
    EXPECT_EQ(png.texts[0].compression, PNG_TEXT_COMPRESSION_NONE);
    EXPECT_EQ(png.texts[1].key, "Author");
    EXPECT_EQ(png.texts[1].text, "unknown");
    EXPECT_EQ(png.texts[2].key, "Description");
    EXPECT_EQ(png.texts[2].text, "a page of the map");
    // The description is stored compressed, while the title above is plain text.
    EXPECT_EQ(png.texts[2].compression, PNG_TEXT_COMPRESSION_zTXt);
    // The transparent colour is white, so the pixel at (1,1) keeps its value of 255 for each
    // sample but is shown as transparent by viewers that honour the chunk.
    ASSERT_TRUE(png.hasTrns);
    EXPECT_EQ(png.trns.red, 255);
    EXPECT_EQ(png.trns.green, 255);
    EXPECT_EQ(png.trns.blue, 255);
    EXPECT_FALSE(png.hasSbit);
}

TEST_F(SaveHelperTest, ArgbRowsAreStoredAsRgbaWithSignificantBitsAndNoTrns) {
    const std::string path = TempPath("argb.png");
    // The input has alpha first. The bytes 128, 10, 20, 30 must be stored as 10, 20, 30, 128.
    const unsigned char argb[] = {128, 10, 20, 30, 255, 1, 2, 3};
    ASSERT_EQ(SaveHelper::pngWrite1(path, 2, 1, argb, ""), 0);
    const ReadPng png = Load(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(png.Pixel(0, 0), (std::vector<uint8_t>{10, 20, 30, 128}));
    EXPECT_EQ(png.Pixel(1, 0), (std::vector<uint8_t>{1, 2, 3, 255}));
    EXPECT_FALSE(png.hasTrns) << "RGB with alpha may not carry tRNS";
    ASSERT_TRUE(png.hasSbit);
    EXPECT_EQ(png.sbit.red, 8);
    EXPECT_EQ(png.sbit.green, 8);
    EXPECT_EQ(png.sbit.blue, 8);
    EXPECT_EQ(png.sbit.alpha, 8);
}

TEST_F(SaveHelperTest, BitmapRowsComeOutTopDown) {
    // The size is not square and the marked pixels sit in opposite corners, so an image that is
    // flipped or mirrored would put them in the wrong place.
    CBitmap bmp(QImage(3, 2, QImage::Format_RGB32));
    bmp.Image().fill(Qt::white);
    bmp.Image().setPixel(0, 0, qRgb(255, 0, 0));
    bmp.Image().setPixel(2, 1, qRgb(0, 0, 200));
    const std::string path = TempPath("dc.png");
    CDC dc;
    ASSERT_EQ(SaveHelper::pngWrite(path, &dc, bmp, "x"), 0);
    const ReadPng png = Load(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 3u);
    EXPECT_EQ(png.height, 2u);
    EXPECT_EQ(png.Pixel(0, 0), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(png.Pixel(2, 1), (std::vector<uint8_t>{0, 0, 200}));
    EXPECT_EQ(png.Pixel(1, 0), (std::vector<uint8_t>{255, 255, 255}));
}

TEST_F(SaveHelperTest, A24BitBitmapWritesTheSamePngAsThe32BitOne) {
    // Five pixels of 3 bytes make 15 bytes, and rows are padded to a multiple of 4, so the 24-bit
    // image has a padding byte per row. If it were taken for pixel data, the later rows would
    // shift.
    QImage rgb32(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            rgb32.setPixel(x, y, qRgb(x * 40, y * 70, 255 - x * 20));
    const std::string a = TempPath("a/32.png"), b = TempPath("a/24.png");
    // Writing this file creates the folder "a", which pngWrite would not do by itself.
    vexa::test::WriteFile(TempPath("a/keep"), "");
    ASSERT_EQ(SaveHelper::pngWrite(a, nullptr, CBitmap(rgb32), ""), 0);
    ASSERT_EQ(SaveHelper::pngWrite(b, nullptr, CBitmap(rgb32.convertToFormat(QImage::Format_RGB888)), ""), 0);
    EXPECT_EQ(Load(a).rows, Load(b).rows);
    // The last pixel worked out by hand: 4 * 40 = 160, 2 * 70 = 140 and 255 - 4 * 20 = 175.
    EXPECT_EQ(Load(b).Pixel(4, 2), (std::vector<uint8_t>{160, 140, 175}));
}

// The lower depths are widened as the device-independent bits say: 5-5-5 by MulDiv, indexes through the
// colour table with the first pixel in the high bits.
TEST_F(SaveHelperTest, LowerDepthsWidenTo32BitPixels) {
    struct Case {
        const char* name;
        QImage image;
        // Expected bytes in memory order: blue, green, red, alpha.
        std::vector<uint8_t> firstPixelBgra;
        std::vector<uint8_t> secondPixelBgra;
    };
    QImage d16(2, 1, QImage::Format_RGB555);
    // 0x7FFF has all 15 colour bits set and must become full white. 0x7C00 sets only the five red
    // bits, and their highest value of 31 must widen to 255, not to 31 * 8 = 248.
    reinterpret_cast<uint16_t*>(d16.scanLine(0))[0] = 0x7FFF;
    reinterpret_cast<uint16_t*>(d16.scanLine(0))[1] = 0x7C00;
    QImage d8(2, 1, QImage::Format_Indexed8);
    // Only entry 5 has a colour, so a wrong index would come out black.
    QList<QRgb> table(256, qRgb(0, 0, 0));
    table[5] = qRgb(10, 20, 30);
    d8.setColorTable(table);
    d8.scanLine(0)[0] = 5;
    d8.scanLine(0)[1] = 0;
    QImage d1(8, 1, QImage::Format_Mono);
    d1.setColorTable({qRgb(0, 0, 0), qRgb(200, 100, 50)});
    // 0x80 sets the highest bit, which is the leftmost pixel in this format. That pixel takes
    // colour 1 and the other seven take colour 0.
    d1.scanLine(0)[0] = 0x80;
    QImage d1lsb(8, 1, QImage::Format_MonoLSB);
    d1lsb.setColorTable({qRgb(0, 0, 0), qRgb(200, 100, 50)});
    d1lsb.scanLine(0)[0] = 0x01; // the same picture in the other bit order
    const Case cases[] = {
        {"16-bit", d16, {255, 255, 255, 255}, {0, 0, 255, 255}},
        {"8-bit", d8, {30, 20, 10, 255}, {0, 0, 0, 255}},
        {"1-bit", d1, {50, 100, 200, 255}, {0, 0, 0, 255}},
        {"1-bit LSB", d1lsb, {50, 100, 200, 255}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BITMAPINFO> info;
        std::vector<unsigned char> bits;
        // Here 1 means success, the opposite of the pngWrite functions.
        ASSERT_EQ(SaveHelper::GetBitmapInfoStruct(CBitmap(c.image), nullptr, info, bits, true), 1);
        ASSERT_GE(bits.size(), 8u);
        EXPECT_EQ(std::vector<uint8_t>(bits.begin(), bits.begin() + 4), c.firstPixelBgra);
        EXPECT_EQ(std::vector<uint8_t>(bits.begin() + 4, bits.begin() + 8), c.secondPixelBgra);
        if (info->bmiHeader.biBitCount < 24) {
            // One table entry for each possible index: 2 entries for 1 bit, 256 for 8 bits.
            EXPECT_EQ(info->bmiColors.size(), size_t(1) << info->bmiHeader.biBitCount);
        }
    }
    // The remaining pixels of the 1-bit row are colour 0.
    std::unique_ptr<BITMAPINFO> info;
    std::vector<unsigned char> bits;
    ASSERT_EQ(SaveHelper::GetBitmapInfoStruct(CBitmap(d1), nullptr, info, bits, true), 1);
    // Byte 4 * x + 2 is the red part of pixel x. Colour 1 has a red of 200 and colour 0 has none,
    // so this one byte tells them apart.
    for (int x = 1; x < 8; ++x)
        EXPECT_EQ(bits[size_t(4 * x + 2)], 0) << x;
    // 4-bit indexes, two to a byte, high nibble first.
    BITMAPINFO four;
    four.bmiHeader.biWidth = 3;
    four.bmiHeader.biHeight = 1;
    four.bmiHeader.biBitCount = 4;
    four.bmiColors.resize(16);
    four.bmiColors[2] = RGBQUAD{1, 2, 3, 0};
    four.bmiColors[7] = RGBQUAD{7, 8, 9, 0};
    // The nibbles read 2, 7, 7 and 0. With a width of 3 the fourth is ignored, and the two zero
    // bytes only fill the row up to 4 bytes. The fourth byte of each table entry is 0, yet the
    // alpha written is 255.
    const std::vector<unsigned char> wide = SaveHelper::WidenTo32Bit(four, {0x27, 0x70, 0, 0});
    EXPECT_EQ(wide, (std::vector<unsigned char>{1, 2, 3, 255, 7, 8, 9, 255, 7, 8, 9, 255}));
}

TEST_F(SaveHelperTest, BitmapAlphaReachesTheAlphaWriterOnlyFrom32Bits) {
    QImage argb(1, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(10, 20, 30, 77));
    const std::string a = TempPath("alpha32.png"), b = TempPath("alpha24.png");
    // The alpha of 77 is kept because a 32-bit bitmap has a byte for it.
    ASSERT_EQ(SaveHelper::pngWrite1(a, nullptr, CBitmap(argb), ""), 0);
    EXPECT_EQ(Load(a).Pixel(0, 0), (std::vector<uint8_t>{10, 20, 30, 77}));
    QImage rgb(1, 1, QImage::Format_RGB888);
    rgb.setPixel(0, 0, qRgb(10, 20, 30));
    // A 24-bit bitmap has no alpha, so its pixels must come out opaque, with 255.
    ASSERT_EQ(SaveHelper::pngWrite1(b, nullptr, CBitmap(rgb), ""), 0);
    EXPECT_EQ(Load(b).Pixel(0, 0), (std::vector<uint8_t>{10, 20, 30, 255}));
}

TEST_F(SaveHelperTest, FailuresCreateNothingAndKeepThePreviousFile) {
    const unsigned char rgb[] = {1, 2, 3};
    const std::string missing = TempPath("no/such/folder/out.png");
    EXPECT_EQ(SaveHelper::pngWrite(missing, 1, 1, rgb, ""), 1);
    EXPECT_FALSE(vexa::test::Exists(missing));
    // Not even the first of the missing folders may have been created.
    EXPECT_TRUE(vexa::test::FolderNames(TempPath()).empty());

    // A width of 0 is a libpng error in the middle of writing.
    const std::string existing = TempPath("old.png");
    vexa::test::WriteFile(existing, "previous bytes");
    EXPECT_EQ(SaveHelper::pngWrite(existing, 0, 1, rgb, ""), 1);
    // The old contents must survive an error that comes after writing has begun, so the target may
    // be replaced only by a finished file.
    EXPECT_EQ(ReadFile(existing), "previous bytes");
    EXPECT_EQ(vexa::test::FolderNames(TempPath()), (std::vector<std::string>{"old.png"}))
        << "no temporary file stays behind";
    // Missing rows and an empty bitmap are reported as failures and must not be read.
    EXPECT_EQ(SaveHelper::pngWrite(existing, 1, 1, nullptr, ""), 1);
    EXPECT_EQ(SaveHelper::pngWrite(existing, nullptr, CBitmap(), ""), 1);
    std::unique_ptr<BITMAPINFO> info;
    std::vector<unsigned char> bits;
    EXPECT_EQ(SaveHelper::GetBitmapInfoStruct(CBitmap(), nullptr, info, bits, true), 0);
}

TEST_F(SaveHelperTest, PictureFilesBecomePngsOverWhite) {
    // No source name, a source that does not exist and an empty target name all return false, and
    // the target is not created.
    EXPECT_FALSE(SaveHelper::pngFromPicFile(nullptr, TempPath("x.png").c_str()));
    EXPECT_FALSE(SaveHelper::pngFromPicFile(TempPath("missing.bmp").c_str(), TempPath("x.png").c_str()));
    EXPECT_FALSE(SaveHelper::pngFromPicFile(TempPath("missing.bmp").c_str(), ""));
    EXPECT_FALSE(vexa::test::Exists(TempPath("x.png")));

    QImage picture(4, 2, QImage::Format_ARGB32);
    // Qt's transparent colour is black with an alpha of 0. Dropping the alpha without blending
    // over white would therefore give black pixels, which the check on pixel (0,0) would catch.
    picture.fill(Qt::transparent);
    picture.setPixel(1, 1, qRgba(0, 128, 0, 255));
    const std::string src = TempPath("pic.png"), out = TempPath("out.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(src)));
    ASSERT_TRUE(SaveHelper::pngFromPicFile(src.c_str(), out.c_str()));
    const ReadPng png = Load(out);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(png.Pixel(0, 0), (std::vector<uint8_t>{255, 255, 255})) << "transparent becomes white";
    EXPECT_EQ(png.Pixel(1, 1), (std::vector<uint8_t>{0, 128, 0}));
}

} // namespace
