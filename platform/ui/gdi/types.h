/*
 * Supplies the small values that drawing code passes around, nearly all of them usable in constant
 * expressions. Colours come in two byte orders, and Color converts between them. In the integer
 * geometry two points differ by a CSize, and CRect is built from points and sizes but stores four
 * edges, whereas the float RectF stores an origin and a size. CRect's operators rest on
 * IntersectRect and UnionRect, which treat empty rectangles specially. LOGFONT is a fixed byte
 * layout, so the order and width of its fields must not change.
 */
#pragma once
// Value types of the drawing layer: points, sizes and rectangles with Windows semantics (right and bottom
// exclusive), colours in the stored 0x00BBGGRR layout and as ARGB, and the 60-byte font record that files and
// drawing objects copy byte for byte.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace vexa::ui {

// ---- colours ----------------------------------------------------------------------------------------------

using COLORREF = uint32_t; // 0x00BBGGRR, as stored in files

// Each channel is cut to its low 8 bits, so 256 becomes 0 instead of spilling into the next
// channel. RGB(255, 128, 0) is 0x000080FF.
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr uint8_t GetRValue(COLORREF c) {
    return static_cast<uint8_t>(c & 0xFF);
}
constexpr uint8_t GetGValue(COLORREF c) {
    return static_cast<uint8_t>((c >> 8) & 0xFF);
}
constexpr uint8_t GetBValue(COLORREF c) {
    return static_cast<uint8_t>((c >> 16) & 0xFF);
}

// ARGB colour of the float drawing side (0xAARRGGBB).
class Color {
public:
    constexpr Color() = default;
    constexpr Color(uint8_t r, uint8_t g, uint8_t b) : m_argb(MakeARGB(255, r, g, b)) {}
    constexpr Color(uint8_t a, uint8_t r, uint8_t g, uint8_t b) : m_argb(MakeARGB(a, r, g, b)) {}
    // Explicit, so that a COLORREF, which is also a uint32_t but has red and blue the other way
    // round, does not turn into a Color unnoticed.
    constexpr explicit Color(uint32_t argb) : m_argb(argb) {}

    static constexpr uint32_t MakeARGB(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
        // The channels are widened before shifting: a uint8_t promotes to signed int, where 255 <<
        // 24 would not fit.
        return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    }
    // Red and blue trade places: pure red, 0x000000FF as a COLORREF, becomes 0xFFFF0000 here.
    static constexpr Color FromCOLORREF(COLORREF c, uint8_t alpha = 255) {
        return Color(alpha, GetRValue(c), GetGValue(c), GetBValue(c));
    }

    constexpr uint8_t GetA() const { return uint8_t(m_argb >> 24); }
    constexpr uint8_t GetR() const { return uint8_t(m_argb >> 16); }
    constexpr uint8_t GetG() const { return uint8_t(m_argb >> 8); }
    constexpr uint8_t GetB() const { return uint8_t(m_argb); }
    constexpr uint32_t GetValue() const { return m_argb; }
    constexpr void SetValue(uint32_t argb) { m_argb = argb; }
    // Alpha is lost, as COLORREF has no room for it; a round trip through SetFromCOLORREF comes
    // back opaque.
    constexpr COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }
    constexpr void SetFromCOLORREF(COLORREF c) { m_argb = FromCOLORREF(c).m_argb; }

    constexpr bool operator==(const Color&) const = default;

private:
    // Opaque black, so a default Color is visible, unlike the all-zero value, which is fully
    // transparent.
    uint32_t m_argb = 0xFF000000;
};

// ---- integer geometry -------------------------------------------------------------------------------------

struct CSize {
    int32_t cx = 0;
    int32_t cy = 0;

    constexpr CSize() = default;
    constexpr CSize(int32_t x, int32_t y) : cx(x), cy(y) {}
    constexpr bool operator==(const CSize&) const = default;
    constexpr CSize operator+(CSize s) const { return {cx + s.cx, cy + s.cy}; }
    constexpr CSize operator-(CSize s) const { return {cx - s.cx, cy - s.cy}; }
};

struct CPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int32_t px, int32_t py) : x(px), y(py) {}
    constexpr bool operator==(const CPoint&) const = default;

    constexpr void Offset(int32_t dx, int32_t dy) { x += dx, y += dy; }
    constexpr void Offset(CSize s) { Offset(s.cx, s.cy); }
    constexpr CPoint operator+(CSize s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator-(CSize s) const { return {x - s.cx, y - s.cy}; }
    // The difference of two points is a CSize, which can be added to another point to move it by
    // the same amount.
    constexpr CSize operator-(CPoint p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr CPoint& operator+=(CSize s) { return Offset(s), *this; }
    constexpr CPoint& operator-=(CSize s) { return Offset(-s.cx, -s.cy), *this; }
};

// Rectangle with Windows semantics: (left, top) inside, (right, bottom) outside.
struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(CPoint tl, CPoint br) : left(tl.x), top(tl.y), right(br.x), bottom(br.y) {}
    constexpr CRect(CPoint tl, CSize s) : left(tl.x), top(tl.y), right(tl.x + s.cx), bottom(tl.y + s.cy) {}
    constexpr bool operator==(const CRect&) const = default;

    // Negative when the edges are swapped; call NormalizeRect first where a size must not be
    // negative.
    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Integer division rounds toward zero, so edges -3 and 0 give -1, while 0 and 3 give 1.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // Empty when it has no area; a non-normalised rectangle is empty too.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: {5, 5, 5, 5} is empty but not null.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(CPoint p) const {
        // With the right and bottom edges left out, two rectangles sharing an edge never both
        // claim a point on it.
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr bool EqualRect(const CRect& r) const { return *this == r; }

    constexpr void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) { *this = CRect(l, t, r, b); }
    constexpr void SetRectEmpty() { *this = CRect(); }
    constexpr void NormalizeRect() {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // Each edge moves outward, so the width grows by twice dx: {10, 10, 20, 20} inflated by (2, 3)
    // is {8, 7, 22, 23}.
    constexpr void InflateRect(int32_t dx, int32_t dy) { left -= dx, top -= dy, right += dx, bottom += dy; }
    constexpr void InflateRect(int32_t l, int32_t t, int32_t r, int32_t b) {
        left -= l, top -= t, right += r, bottom += b;
    }
    // Nothing stops the edges from crossing: a width of 10 deflated by 6 becomes -2, which
    // IsRectEmpty reports as empty.
    constexpr void DeflateRect(int32_t dx, int32_t dy) { InflateRect(-dx, -dy); }
    constexpr void DeflateRect(int32_t l, int32_t t, int32_t r, int32_t b) { InflateRect(-l, -t, -r, -b); }
    constexpr void OffsetRect(int32_t dx, int32_t dy) { left += dx, top += dy, right += dx, bottom += dy; }
    constexpr void OffsetRect(CSize s) { OffsetRect(s.cx, s.cy); }
    constexpr void OffsetRect(CPoint p) { OffsetRect(p.x, p.y); }
    constexpr void MoveToXY(int32_t x, int32_t y) { OffsetRect(x - left, y - top); }

    // Intersection of two rectangles; empty (all zero) when they do not overlap. Returns false then.
    constexpr bool IntersectRect(const CRect& a, const CRect& b) {
        // Built in a local because a or b may be this rectangle, as in operator&=. {0, 0, 10, 10}
        // and {5, 5, 20, 20} give {5, 5, 10, 10}.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (a.IsRectEmpty() || b.IsRectEmpty() || r.IsRectEmpty()) {
            // Rectangles that do not meet give crossed edges, for instance {5, 5, 2, 2} from {0,
            // 0, 2, 2} and {5, 5, 9, 9}; callers get zeros instead.
            SetRectEmpty();
            return false;
        }
        *this = r;
        return true;
    }
    // Smallest rectangle holding both; an empty operand is ignored. Returns false when the result is empty.
    constexpr bool UnionRect(const CRect& a, const CRect& b) {
        if (a.IsRectEmpty() && b.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        // Without this case an all-zero rectangle would stretch the union to the origin.
        if (a.IsRectEmpty()) {
            *this = b;
            return true;
        }
        if (b.IsRectEmpty()) {
            *this = a;
            return true;
        }
        *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom));
        return true;
    }
    constexpr CRect& operator&=(const CRect& r) { return IntersectRect(*this, r), *this; }
    // Since an empty operand is ignored, a bounding box can be gathered by starting from CRect()
    // and applying this for each rectangle.
    constexpr CRect& operator|=(const CRect& r) { return UnionRect(*this, r), *this; }
    constexpr CRect operator&(const CRect& r) const { return CRect(*this) &= r; }
    constexpr CRect operator|(const CRect& r) const { return CRect(*this) |= r; }
};

// ---- float geometry ---------------------------------------------------------------------------------------

struct PointF {
    float X = 0;
    float Y = 0;

    constexpr PointF() = default;
    constexpr PointF(float x, float y) : X(x), Y(y) {}
    constexpr bool operator==(const PointF&) const = default;
    constexpr PointF operator+(PointF p) const { return {X + p.X, Y + p.Y}; }
    constexpr PointF operator-(PointF p) const { return {X - p.X, Y - p.Y}; }
};

struct SizeF {
    float Width = 0;
    float Height = 0;

    constexpr SizeF() = default;
    constexpr SizeF(float w, float h) : Width(w), Height(h) {}
    constexpr bool operator==(const SizeF&) const = default;
};

struct RectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    constexpr RectF() = default;
    // The last two arguments are a size, not edges: RectF(10, 10, 20, 20) ends at 30, whereas
    // CRect(10, 10, 20, 20) has no area.
    constexpr RectF(float x, float y, float w, float h) : X(x), Y(y), Width(w), Height(h) {}
    constexpr RectF(PointF p, SizeF s) : X(p.X), Y(p.Y), Width(s.Width), Height(s.Height) {}
    constexpr bool operator==(const RectF&) const = default;

    constexpr float GetLeft() const { return X; }
    constexpr float GetTop() const { return Y; }
    constexpr float GetRight() const { return X + Width; }
    constexpr float GetBottom() const { return Y + Height; }
    constexpr bool IsEmptyArea() const { return Width <= 0 || Height <= 0; }
    constexpr bool Contains(PointF p) const {
        return p.X >= X && p.X < X + Width && p.Y >= Y && p.Y < Y + Height;
    }
    // The size grows by twice the margin because the origin also moves back by it: {10, 10, 20,
    // 20} inflated by 1 is {9, 9, 22, 22}.
    constexpr void Inflate(float dx, float dy) { X -= dx, Y -= dy, Width += 2 * dx, Height += 2 * dy; }
    constexpr void Offset(float dx, float dy) { X += dx, Y += dy; }
};

// ---- font record ------------------------------------------------------------------------------------------

constexpr int32_t FW_DONTCARE = 0;
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_MEDIUM = 500;
constexpr int32_t FW_BOLD = 700;
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
// Precision, quality and family bytes that stored records and legend fonts carry; drawing ignores them.
constexpr uint8_t OUT_STROKE_PRECIS = 3;
constexpr uint8_t CLIP_STROKE_PRECIS = 2;
constexpr uint8_t DRAFT_QUALITY = 1;
constexpr uint8_t VARIABLE_PITCH = 2;
constexpr uint8_t FF_SWISS = 0x20;
// Counts the terminating zero, which leaves 31 bytes for the name.
constexpr int LF_FACESIZE = 32;

// The narrow font record in its stored 60-byte layout. Height < 0 is the em height in pixels, > 0 the cell
// height; escapement is in tenths of a degree, counter-clockwise.
struct LOGFONT {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    // The zero defaults stand for FW_DONTCARE here and ANSI_CHARSET in lfCharSet; DEFAULT_CHARSET
    // is 1 and has to be set explicitly.
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};

    // Copies at most 31 bytes, cut on a character boundary, always terminated.
    void SetFaceName(const std::string& face) {
        size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
        // Steps back while the first byte left out is a UTF-8 continuation byte. With 30 ASCII
        // letters and a two-byte character, n goes from 31 to 30 and the character is dropped
        // whole. When the full name fits, n equals the size and the loop does not run.
        while (n > 0 && n < face.size() && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80)
            --n;
        // Clearing the whole array terminates the name and also removes the tail of a longer
        // earlier one, which operator== would otherwise see.
        std::memset(lfFaceName, 0, sizeof lfFaceName);
        std::memcpy(lfFaceName, face.data(), n);
    }
    // The length is bounded because a record copied in byte for byte may fill all 32 bytes without
    // a zero.
    std::string FaceName() const { return std::string(lfFaceName, strnlen(lfFaceName, LF_FACESIZE)); }
    bool operator==(const LOGFONT&) const = default;
};
using LOGFONTA = LOGFONT;
// Five 4-byte integers, eight single bytes and 32 name bytes make 20 + 8 + 32 = 60 with no
// padding. Swapping fields of equal width would pass this check and still break the stored layout.
static_assert(sizeof(LOGFONT) == 60, "the font record keeps its stored size");

} // namespace vexa::ui
