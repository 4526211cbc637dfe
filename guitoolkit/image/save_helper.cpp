/*
 * Encodes pixels as PNG files through libpng. The row-buffer writers go straight to WriteRows; the
 * bitmap writers first call GetBitmapInfoStruct for bottom-up B, G, R, A pixels, which WriteBitmap
 * flips and reorders into top-down rows. WriteRows lets libpng fill a PngSink, which writes to the
 * descriptor of a replacing file, and commits that file only once the last bytes are out. Errors
 * inside libpng come back by longjmp to one point in WriteRows. A picture file is drawn into a
 * bitmap and takes the same route.
 */
#include "guitoolkit/image/save_helper.h"

#include "platform/os/whole_file.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/image.h"

#include <png.h>
#include <unistd.h>

#include <QPainter>

#include <cerrno>
#include <csetjmp>
#include <cstring>

using vexa::ui::CBitmap;
using vexa::ui::CDC;

namespace {

// Buffers the encoder's output and writes it to the file in large blocks.
struct PngSink {
    int fd = -1;
    std::vector<unsigned char> buffer;
    bool failed = false;

    // Writes the whole buffer, going on after a short write and retrying a call interrupted by a
    // signal. The buffer is emptied even on failure, and a failure is remembered, so later drains
    // write nothing.
    bool Drain() {
        size_t done = 0;
        while (!failed && done < buffer.size()) {
            const ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                failed = true;
            else
                done += static_cast<size_t>(n);
        }
        buffer.clear();
        return !failed;
    }
};

constexpr size_t kSinkBlock = 1 << 18;

// libpng's callbacks: a failed write is a libpng error, which returns to the writer's error point. Nothing
// with a destructor lives in these frames, so that jump skips no clean-up.
void SinkWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    // With 200000 bytes pending, a chunk of 70000 would pass the 262144-byte block, so the pending
    // bytes go out first and the chunk is buffered after them.
    if (sink->buffer.size() + length > kSinkBlock && !sink->Drain())
        png_error(png, "write failed");
    // The buffer is empty here, since pending bytes plus a chunk this long exceed the block and
    // were drained above. So assign overwrites nothing.
    if (length >= kSinkBlock) {
        sink->buffer.assign(data, data + length);
        if (!sink->Drain())
            png_error(png, "write failed");
        return;
    }
    sink->buffer.insert(sink->buffer.end(), data, data + length);
}

// Given as an empty function because libpng, when passed a null one, falls back on its stdio flush
// and would take the sink for a FILE. WriteRows drains the rest itself.
void SinkFlush(png_structp /*png*/) {}

// libpng's own handlers print to stderr; a failed write is reported by the result alone.
[[noreturn]] void SilentError(png_structp png, png_const_charp /*message*/) {
    // libpng requires that an error handler does not return; the value 1 makes setjmp in WriteRows
    // report the failure.
    png_longjmp(png, 1);
}
void SilentWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Writes 8-bit rows of 3 (RGB) or 4 (ARGB, stored as RGBA) samples.
int WriteRows(const std::string& path, int width, int height, const unsigned char* rows, int channels,
              const std::string& description) {
    // A zero width or height gets past this test and is refused by libpng's header check, which
    // ends at the error point below.
    if (!rows || width < 0 || height < 0)
        return 1;
    vexa::os::ReplacingFile file(path);
    if (file.Fd() < 0)
        return 1;
    PngSink sink;
    sink.fd = file.Fd();
    sink.buffer.reserve(kSinkBlock);
    const size_t stride = size_t(width) * size_t(channels);
    std::vector<png_bytep> table(static_cast<size_t>(height));
    // Rows lie without padding: at width 5 with 3 channels the stride is 15, so row 2 starts at
    // byte 30.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = const_cast<png_bytep>(rows + i * stride); // the encoder transforms a copy of each row
    std::string title = path;
    std::string text = description;
    char kTitle[] = "Title", kAuthor[] = "Author", kUnknown[] = "unknown", kDescription[] = "Description";
    png_text texts[3] = {};
    texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[0].key = kTitle;
    texts[0].text = title.data();
    texts[1].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[1].key = kAuthor;
    texts[1].text = kUnknown;
    texts[2].compression = PNG_TEXT_COMPRESSION_zTXt;
    texts[2].key = kDescription;
    texts[2].text = text.data();

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
    if (!png)
        return 1;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return 1;
    }
    // A libpng error in the calls below resumes here with a nonzero value. png and info were
    // assigned before setjmp and do not change in between, so both can still be destroyed, and the
    // objects built above are destructed by the ordinary return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 1; // the temporary file goes with `file`
    }
    png_set_write_fn(png, &sink, SinkWrite, SinkFlush);
    const bool alpha = channels == 4;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_text(png, info, texts, 3);
    if (alpha) {
        png_color_8 bits{8, 8, 8, 0, 8};
        png_set_sBIT(png, info, &bits);
    } else {
        png_color_16 white{0, 255, 255, 255, 0};
        png_set_tRNS(png, info, nullptr, 1, &white);
    }
    png_write_info(png, info);
    if (alpha)
        png_set_swap_alpha(png); // rows come as A, R, G, B
    png_write_image(png, table.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // The tail of the output is still in the sink, so it is drained before the commit; if the
    // drain fails, the commit is not attempted.
    if (!sink.Drain() || !file.Commit())
        return 1;
    return 0;
}

size_t DibStride(int depth, int width) {
    // Rounds the row's bits up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31)
    // / 32 = 4 words, 16 bytes. The 64-bit product keeps a wide row from overflowing int.
    return size_t((int64_t(depth) * width + 31) / 32 * 4);
}

// The depth of the bitmap's pixel format; other formats are first turned into 32-bit pixels.
int DepthOf(QImage::Format format) {
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
        return 8;
    case QImage::Format_RGB555:
        return 16;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return 24;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return 32;
    // 0 tells GetBitmapInfoStruct to convert. That includes 16-bit 5-6-5 pixels, since
    // WidenTo32Bit unpacks 16 bits as 5-5-5.
    default:
        return 0;
    }
}

// Swaps nibbles, then bit pairs, then neighbouring bits: 0x13 becomes 0x31, 0xC4 and finally 0xC8.
uint8_t ReverseBits(uint8_t b) {
    b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// The image's rows as device-independent bits: bottom-up, padded, in the byte order GetDIBits gives.
void CopyDibRows(const QImage& image, int depth, std::vector<unsigned char>& bits) {
    // bits must already hold DibStride times height bytes. Row padding is not written, so it keeps
    // what the caller put there, zeros in the case of GetBitmapInfoStruct.
    const int width = image.width(), height = image.height();
    const size_t stride = DibStride(depth, width);
    for (int row = 0; row < height; ++row) {
        const uchar* src = image.constScanLine(height - 1 - row);
        unsigned char* dst = bits.data() + size_t(row) * stride;
        switch (depth) {
        case 1: {
            const size_t n = (size_t(width) + 7) / 8;
            // MonoLSB keeps the first pixel in the lowest bit, while the device-independent layout
            // wants it in the highest.
            if (image.format() == QImage::Format_MonoLSB)
                for (size_t i = 0; i < n; ++i)
                    dst[i] = ReverseBits(src[i]);
            else
                std::memcpy(dst, src, n);
            break;
        }
        case 8:
            std::memcpy(dst, src, size_t(width));
            break;
        case 16:
            std::memcpy(dst, src, size_t(width) * 2);
            break;
        case 24:
            if (image.format() == QImage::Format_BGR888) {
                std::memcpy(dst, src, size_t(width) * 3);
            } else {
                for (int x = 0; x < width; ++x) {
                    dst[3 * x] = src[3 * x + 2];
                    dst[3 * x + 1] = src[3 * x + 1];
                    dst[3 * x + 2] = src[3 * x];
                }
            }
            break;
        default: // 32: the pixels lie in memory as B, G, R, A already
            std::memcpy(dst, src, size_t(width) * 4);
            break;
        }
    }
}

int MulDiv(int value, int numerator, int denominator) {
    // Rounds half away from zero, as the platform call does.
    const int64_t product = int64_t(value) * numerator;
    // Adding half the denominator rounds to nearest: 16 of 31 scaled to 255 is (4080 + 15) / 31 =
    // 132, where plain division would give 131.
    return int((product + denominator / 2) / denominator);
}

// The device context variants: the bitmap top-down as R, G, B or A, R, G, B, then the row writer.
int WriteBitmap(const std::string& path, CDC* dc, const CBitmap& bitmap, const std::string& description,
                bool alpha) {
    std::unique_ptr<BITMAPINFO> info;
    std::vector<unsigned char> bits;
    if (!SaveHelper::GetBitmapInfoStruct(bitmap, dc, info, bits, true))
        return 1;
    const int width = info->bmiHeader.biWidth, height = info->bmiHeader.biHeight;
    const int channels = alpha ? 4 : 3;
    std::vector<unsigned char> rows;
    try {
        rows.resize(size_t(width) * size_t(height) * size_t(channels));
    } catch (const std::bad_alloc&) {
        return 1;
    }
    // Asking for 32-bit output makes each source row width * 4 bytes, whatever depth the header
    // still names.
    const size_t srcStride = size_t(width) * 4;
    for (int row = 0; row < height; ++row) {
        // Turns the rows over: of 3 rows, output row 0 is read from source row 2.
        const unsigned char* src = bits.data() + size_t(height - 1 - row) * srcStride;
        unsigned char* dst = rows.data() + size_t(row) * size_t(width) * size_t(channels);
        if (alpha) {
            for (int x = 0; x < width; ++x, src += 4, dst += 4) {
                dst[0] = src[3];
                dst[1] = src[2];
                dst[2] = src[1];
                dst[3] = src[0];
            }
        } else {
            for (int x = 0; x < width; ++x, src += 4, dst += 3) {
                dst[0] = src[2];
                dst[1] = src[1];
                dst[2] = src[0];
            }
        }
    }
    bits = {};
    return alpha ? SaveHelper::pngWrite1(path, width, height, rows.data(), description)
                 : SaveHelper::pngWrite(path, width, height, rows.data(), description);
}

} // namespace

int SaveHelper::pngWrite(const std::string& path, int width, int height, const unsigned char* rgbRows,
                         const std::string& description) {
    return WriteRows(path, width, height, rgbRows, 3, description);
}

int SaveHelper::pngWrite1(const std::string& path, int width, int height, const unsigned char* argbRows,
                          const std::string& description) {
    return WriteRows(path, width, height, argbRows, 4, description);
}

int SaveHelper::pngWrite(const std::string& path, CDC* dc, const CBitmap& bitmap,
                         const std::string& description) {
    return WriteBitmap(path, dc, bitmap, description, false);
}

int SaveHelper::pngWrite1(const std::string& path, CDC* dc, const CBitmap& bitmap,
                          const std::string& description) {
    return WriteBitmap(path, dc, bitmap, description, true);
}

int SaveHelper::GetBitmapInfoStruct(const CBitmap& bitmap, CDC* /*dc*/, std::unique_ptr<BITMAPINFO>& info,
                                    std::vector<unsigned char>& bits, bool to32Bit) {
    if (bitmap.IsNull())
        return 0;
    // Declared at this level because image may point to it until the rows are copied.
    QImage converted;
    const QImage* image = &bitmap.Image();
    int depth = DepthOf(image->format());
    if (depth == 0) {
        converted = image->convertToFormat(QImage::Format_ARGB32);
        image = &converted;
        depth = 32;
    }
    auto made = std::make_unique<BITMAPINFO>();
    BITMAPINFOHEADER& h = made->bmiHeader;
    h.biWidth = image->width();
    h.biHeight = image->height();
    h.biBitCount = uint16_t(depth);
    h.biSizeImage = uint32_t(DibStride(depth, h.biWidth) * size_t(h.biHeight));
    if (depth < 24) {
        // 1 bit gives 2 entries and 8 bits give 256; entries that the image's own table does not
        // fill stay black.
        h.biClrUsed = 1u << depth;
        made->bmiColors.resize(h.biClrUsed);
        const QList<QRgb> table = image->colorTable();
        for (size_t i = 0; i < made->bmiColors.size() && i < size_t(table.size()); ++i)
            made->bmiColors[i] =
                RGBQUAD{uint8_t(qBlue(table[qsizetype(i)])), uint8_t(qGreen(table[qsizetype(i)])),
                        uint8_t(qRed(table[qsizetype(i)])), 0};
    }
    std::vector<unsigned char> dib;
    try {
        dib.resize(h.biSizeImage);
        CopyDibRows(*image, depth, dib);
        // Only the bits are replaced: an 8-bit image of 10 by 4 has 48 bytes (rows of 12) and
        // widens to 160, while the header keeps 8 bits and size 48.
        if (to32Bit && depth != 32)
            dib = WidenTo32Bit(*made, dib);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Both results are handed over only here, so a failure leaves the caller's info and bits as
    // they were.
    info = std::move(made);
    bits = std::move(dib);
    return 1;
}

std::vector<unsigned char> SaveHelper::WidenTo32Bit(const BITMAPINFO& info,
                                                    const std::vector<unsigned char>& bits) {
    const int depth = info.bmiHeader.biBitCount;
    const int width = info.bmiHeader.biWidth, height = info.bmiHeader.biHeight;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24)
        return {};
    const size_t stride = DibStride(depth, width);
    if (width <= 0 || height <= 0 || bits.size() < stride * size_t(height))
        return {};
    std::vector<unsigned char> out(size_t(width) * size_t(height) * 4);
    for (int row = 0; row < height; ++row) {
        const unsigned char* src = bits.data() + size_t(row) * stride;
        unsigned char* dst = out.data() + size_t(row) * size_t(width) * 4;
        for (int x = 0; x < width; ++x, dst += 4) {
            dst[3] = 255;
            if (depth == 24) {
                dst[0] = src[3 * x];
                dst[1] = src[3 * x + 1];
                dst[2] = src[3 * x + 2];
            } else if (depth == 16) {
                // Two bytes, low one first, hold 5 bits each of red, green and blue from bit 14
                // down; bit 15 is ignored. 0x7C00 gives red 31, scaled to 255.
                const int v = src[2 * x] | (src[2 * x + 1] << 8);
                dst[2] = uint8_t(MulDiv((v >> 10) & 0x1F, 255, 31));
                dst[1] = uint8_t(MulDiv((v >> 5) & 0x1F, 255, 31));
                dst[0] = uint8_t(MulDiv(v & 0x1F, 255, 31));
            } else {
                // The first pixel sits in the most significant bits of its byte.
                const int perByte = 8 / depth;
                // At 1 bit, pixel 10 is in byte 1 with shift 8 - (2 + 1) = 5; at 4 bits, pixel 1
                // is in byte 0 with shift 0, the low half.
                const int shift = 8 - depth * (x % perByte + 1);
                const size_t index = (src[x / perByte] >> shift) & ((1 << depth) - 1);
                // An index beyond the colour table reads as black instead of running past it.
                const RGBQUAD c = index < info.bmiColors.size() ? info.bmiColors[index] : RGBQUAD{};
                dst[0] = c.rgbBlue;
                dst[1] = c.rgbGreen;
                dst[2] = c.rgbRed;
            }
        }
    }
    return out;
}

bool SaveHelper::pngFromPicFile(const char* picturePath, const char* pngPath) {
    if (!picturePath || !*picturePath || !pngPath || !*pngPath)
        return false;
    const vexa::ui::Image picture(picturePath);
    if (picture.GetLastStatus() != vexa::ui::Ok)
        return false;
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(int32_t(picture.GetWidth()), int32_t(picture.GetHeight())))
        return false;
    {
        // The inner block ends the painter before the bitmap is selected and read.
        QPainter painter(&bitmap.Image());
        // Transparent parts of the picture show this white, which pngWrite then marks as the PNG's
        // transparent colour.
        painter.fillRect(bitmap.Image().rect(), Qt::white);
        picture.Draw(painter, QRectF(0, 0, picture.GetWidth(), picture.GetHeight()), true);
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    const int result = pngWrite(pngPath, &dc, bitmap, "");
    dc.DeleteDC();
    return result == 0;
}
