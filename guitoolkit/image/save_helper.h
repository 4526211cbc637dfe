#pragma once
// PNG writing: from a buffer of pixel rows, from a bitmap, and from any picture file the image loader reads
// (raster formats and enhanced metafiles). Page export draws the page into a memory bitmap and writes it
// with the bitmap variant of pngWrite.
//
// Every PNG carries 8-bit samples, the text entries Title (the output path), Author ("unknown") and
// Description (the caller's text, compressed), and white as its transparent colour where the colour type
// allows it (RGB; RGB with alpha carries significant bits instead). Files are written beside the target and
// renamed into place, so a failed write leaves no half-written file and an existing one intact. The writers
// answer 0 for success and 1 for failure.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {
class CBitmap;
class CDC;
} // namespace vexa::ui

// The header of a device-independent bitmap as GetDIBits fills it: rows bottom-up (positive height), each
// padded to a multiple of 32 bits.
struct BITMAPINFOHEADER {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0; // uncompressed RGB
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

struct RGBQUAD {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;
};

// The header and, below 24 bits per pixel, a colour table of 2^depth entries.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    std::vector<RGBQUAD> bmiColors;
};

class SaveHelper {
public:
    // rgbRows: height top-down rows of width x 3 bytes R, G, B, without padding.
    static int pngWrite(const std::string& path, int width, int height, const unsigned char* rgbRows,
                        const std::string& description);
    // argbRows: height top-down rows of width x 4 bytes A, R, G, B; stored as R, G, B, A.
    static int pngWrite1(const std::string& path, int width, int height, const unsigned char* argbRows,
                         const std::string& description);
    // The bitmap's pixels as RGB, or (pngWrite1) as RGB with alpha: a bitmap of less than 32 bits gives alpha
    // 255, a 32-bit one its own fourth bytes. The context may be null.
    static int pngWrite(const std::string& path, vexa::ui::CDC* dc, const vexa::ui::CBitmap& bitmap,
                        const std::string& description);
    static int pngWrite1(const std::string& path, vexa::ui::CDC* dc, const vexa::ui::CBitmap& bitmap,
                         const std::string& description);

    // The bitmap as a device-independent bitmap: depth from the pixel format (1, 8, 16, 24 or 32 bits),
    // colour table, bottom-up bits. With to32Bit a lower depth is widened to 32-bit pixels B, G, R, 255 (the
    // header keeps the source depth). Answers 1 on success, 0 on failure (a null bitmap); the buffers then
    // belong to the caller.
    static int GetBitmapInfoStruct(const vexa::ui::CBitmap& bitmap, vexa::ui::CDC* dc,
                                   std::unique_ptr<BITMAPINFO>& info, std::vector<unsigned char>& bits,
                                   bool to32Bit);

    // Widens device-independent bits of the given depth (1, 4, 8, 16 or 24) to 32-bit pixels B, G, R, 255,
    // rows still bottom-up; the colour table serves depths up to 8. Empty for another depth.
    static std::vector<unsigned char> WidenTo32Bit(const BITMAPINFO& info,
                                                   const std::vector<unsigned char>& bits);

    // Draws the picture at its own size over opaque white and writes it with pngWrite. False for a null or
    // empty path, a picture that cannot be read, or a failed write.
    static bool pngFromPicFile(const char* picturePath, const char* pngPath);
};
