#pragma once
// Drawing objects of the integer (GDI-style) side: pens, brushes, fonts, bitmaps and regions. They are
// values; selecting one into a device context copies it, and the context hands the previous one back by
// value.

#include "platform/ui/gdi/types.h"

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {

class CDC;

// Pen styles and flags.
constexpr uint32_t PS_SOLID = 0;
constexpr uint32_t PS_DASH = 1;
constexpr uint32_t PS_DOT = 2;
constexpr uint32_t PS_DASHDOT = 3;
constexpr uint32_t PS_DASHDOTDOT = 4;
constexpr uint32_t PS_NULL = 5;
constexpr uint32_t PS_INSIDEFRAME = 6;
constexpr uint32_t PS_ALTERNATE = 8; // cosmetic: every other pixel
constexpr uint32_t PS_STYLE_MASK = 0x0F;
constexpr uint32_t PS_ENDCAP_ROUND = 0x000;
constexpr uint32_t PS_ENDCAP_SQUARE = 0x100;
constexpr uint32_t PS_ENDCAP_FLAT = 0x200;
constexpr uint32_t PS_ENDCAP_MASK = 0xF00;
constexpr uint32_t PS_JOIN_ROUND = 0x0000;
constexpr uint32_t PS_JOIN_BEVEL = 0x1000;
constexpr uint32_t PS_JOIN_MITER = 0x2000;
constexpr uint32_t PS_JOIN_MASK = 0xF000;
constexpr uint32_t PS_COSMETIC = 0x00000;
constexpr uint32_t PS_GEOMETRIC = 0x10000;

// Brush styles and hatches.
constexpr uint32_t BS_SOLID = 0;
constexpr uint32_t BS_NULL = 1;
constexpr uint32_t BS_HOLLOW = BS_NULL;
constexpr uint32_t BS_HATCHED = 2;
constexpr uint32_t BS_PATTERN = 3;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

class CPen {
public:
    CPen() = default; // black, solid, one pixel
    CPen(uint32_t style, int32_t width, COLORREF color) { CreatePen(style, width, color); }

    bool CreatePen(uint32_t style, int32_t width, COLORREF color);
    bool CreateStockObject(int index);

    uint32_t GetStyle() const { return m_style; }
    uint32_t GetBaseStyle() const { return m_style & PS_STYLE_MASK; }
    int32_t GetWidth() const { return m_width; }
    COLORREF GetColor() const { return m_color; }
    bool IsNull() const { return GetBaseStyle() == PS_NULL; }
    bool operator==(const CPen&) const = default;

private:
    uint32_t m_style = PS_SOLID;
    int32_t m_width = 0; // 0 and 1 both draw one device pixel
    COLORREF m_color = RGB(0, 0, 0);
};

class CBitmap;

class CBrush {
public:
    CBrush() = default; // white, solid
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    bool CreateSolidBrush(COLORREF color);
    bool CreateHatchBrush(int hatch, COLORREF color);
    bool CreatePatternBrush(const CBitmap& bitmap);
    bool CreateStockObject(int index);

    uint32_t GetStyle() const { return m_style; }
    COLORREF GetColor() const { return m_color; }
    int GetHatch() const { return m_hatch; }
    const QImage& GetPattern() const { return m_pattern; }
    bool IsNull() const { return m_style == BS_NULL; }
    bool operator==(const CBrush& o) const {
        return m_style == o.m_style && m_color == o.m_color && m_hatch == o.m_hatch &&
               m_pattern.cacheKey() == o.m_pattern.cacheKey();
    }

private:
    uint32_t m_style = BS_SOLID;
    COLORREF m_color = RGB(255, 255, 255);
    int m_hatch = 0;
    QImage m_pattern; // shared copy of the pattern bitmap
};

class CFont {
public:
    CFont(); // the default GUI font: Arial, -12 pixels
    explicit CFont(const LOGFONT& lf) : m_lf(lf) {}

    bool CreateFontIndirect(const LOGFONT* lf);
    // Height in tenths of a point, converted at 96 pixels per inch (or the context's vertical resolution).
    bool CreatePointFont(int pointSizeTenths, const std::string& face, CDC* dc = nullptr);
    bool CreateStockObject(int index);
    int GetLogFont(LOGFONT* lf) const;
    const LOGFONT& GetLogFont() const { return m_lf; }
    bool operator==(const CFont&) const = default;

private:
    LOGFONT m_lf;
};

// Why making a bitmap failed, as Windows error numbers: callers retry smaller on lack of memory.
constexpr uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr uint32_t ERROR_INVALID_PARAMETER = 87;

// A 32-bit picture; memory device contexts draw into it. Copies share the pixels, like a handle, and a
// context that has it selected keeps the pixels alive even when the CBitmap object goes first.
class CBitmap {
public:
    CBitmap() = default;
    explicit CBitmap(QImage image) : m_image(std::make_shared<QImage>(std::move(image))) {}

    // Both answer false when the pixels cannot be had: GetLastError then tells ERROR_NOT_ENOUGH_MEMORY (too
    // large for memory or for one image) from ERROR_INVALID_PARAMETER (an empty size).
    bool CreateCompatibleBitmap(CDC* dc, int32_t width, int32_t height);
    bool CreateBitmap(int32_t width, int32_t height);
    uint32_t GetLastError() const { return m_lastError; }
    // Reads a picture file (BMP, PNG, JPEG, GIF); false when it cannot be read.
    bool LoadFile(const std::string& path);
    bool IsNull() const { return !m_image || m_image->isNull(); }
    CSize GetSize() const { return IsNull() ? CSize() : CSize(m_image->width(), m_image->height()); }
    void DeleteObject() { m_image.reset(); }

    QImage& Image();
    const QImage& Image() const;
    const std::shared_ptr<QImage>& Shared() const { return m_image; }

private:
    std::shared_ptr<QImage> m_image;
    uint32_t m_lastError = 0;
};

// Polygon fill modes (also used by Polygon on the context).
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Region kinds answered by GetRgnBox, CombineRgn and the clip functions.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Combine modes.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// A region in device pixels.
class CRgn {
public:
    CRgn() = default;

    bool CreateRectRgn(int32_t l, int32_t t, int32_t r, int32_t b);
    bool CreateRectRgnIndirect(const CRect& rect) {
        return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    }
    bool CreateEllipticRgn(int32_t l, int32_t t, int32_t r, int32_t b);
    bool CreatePolygonRgn(const CPoint* points, int count, int fillMode);
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    bool PtInRegion(CPoint p) const { return m_region.contains(QPoint(p.x, p.y)); }
    bool RectInRegion(const CRect& r) const;
    int GetRgnBox(CRect* rect) const;
    void OffsetRgn(int32_t dx, int32_t dy) { m_region.translate(dx, dy); }
    void SetRectRgn(int32_t l, int32_t t, int32_t r, int32_t b) { CreateRectRgn(l, t, r, b); }
    void DeleteObject() { m_region = QRegion(); }

    const QRegion& Region() const { return m_region; }
    QRegion& Region() { return m_region; }

private:
    QRegion m_region;
};

// Classic system colours, fixed so drawings look the same on every machine.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;

COLORREF GetSysColor(int index);

} // namespace vexa::ui
