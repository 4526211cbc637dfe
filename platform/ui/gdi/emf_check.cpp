#include "platform/ui/gdi/emf_check.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace vexa::ui {

namespace {

static_assert(std::endian::native == std::endian::little, "metafiles are read in place, little-endian");

// Record types whose layout the check knows beyond the head.
enum RecordType : uint32_t {
    kHeader = 1,
    kPolyBezier = 2,
    kPolyLineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kEof = 14,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kSelectPalette = 48,
    kCreatePalette = 49,
    kSetPaletteEntries = 50,
    kPolyDraw = 56,
    kComment = 70,
    kFillRgn = 71,
    kFrameRgn = 72,
    kInvertRgn = 73,
    kPaintRgn = 74,
    kExtSelectClipRgn = 75,
    kBitBlt = 76,
    kStretchBlt = 77,
    kMaskBlt = 78,
    kPlgBlt = 79,
    kSetDiBitsToDevice = 80,
    kStretchDiBits = 81,
    kExtCreateFontIndirectW = 82,
    kExtTextOutA = 83,
    kExtTextOutW = 84,
    kPolyBezier16 = 85,
    kPolyLineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kPolyDraw16 = 92,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrushPt = 94,
    kExtCreatePen = 95,
    kSmallTextOut = 108,
    kSetIcmProfileA = 112,
    kSetIcmProfileW = 113,
    kAlphaBlend = 114,
    kTransparentBlt = 116,
    kGradientFill = 118,
    kColorMatchToTargetW = 121,
    kCreateColorSpaceW = 122,
};

constexpr uint32_t kLastType = 122;

// The fixed part of each record type in bytes, head included; 8 where nothing beyond the head is read.
constexpr std::array<uint16_t, kLastType + 1> kFixedSize = [] {
    std::array<uint16_t, kLastType + 1> s{};
    s.fill(8);
    auto set = [&s](std::initializer_list<uint32_t> types, uint16_t size) {
        for (uint32_t t : types)
            s[t] = size;
    };
    set({1}, 88);                          // header
    set({2, 3, 4, 5, 6, 56}, 28);          // 32-bit points, poly draw
    set({7, 8, 90, 91}, 32);               // poly-polygons and poly-polylines
    set({85, 86, 87, 88, 89, 92}, 28);     // 16-bit points, poly draw
    set({9, 10, 11, 12, 13, 26, 27}, 16);  // extents, origins, clip offset, move to
    set({14, 15}, 20);                     // end of file, pixel
    set({16, 17, 18, 19, 20, 21, 22}, 12); // mapper flags and the one-value modes
    set({24, 25, 34, 37, 40, 48}, 12);     // colours, restore state, select and delete object
    set({57, 58, 67, 98, 100, 101}, 12);   // arc direction, miter limit, clip path, colour spaces
    set({115}, 12);                        // layout
    set({23, 35, 44}, 32);                 // colour adjustment, world transform, rounded rectangle
    set({36}, 36);                         // modify world transform
    set({29, 30, 31, 32, 42, 43}, 24);     // clip rectangles, extent scaling, ellipse, rectangle
    set({39, 53, 62, 63, 64, 111}, 24);    // brush, flood fill, path drawing, colour correction
    set({38, 41}, 28);                     // pen, angle arc
    set({45, 46, 47, 55}, 40);             // arc, chord, pie, arc to
    set({49, 51, 54, 120}, 16);            // palette, resize palette, line to, text justification
    set({50, 112, 113}, 20);               // palette entries, colour profiles
    set({70}, 12);                         // comment
    set({71}, 32);                         // fill region
    set({72}, 40);                         // frame region
    set({73, 74}, 28);                     // invert and paint region
    set({75}, 16);                         // select clip region
    set({76}, 100);                        // block transfer
    set({77, 114, 116}, 108);              // stretched, alpha-blended and transparent transfers
    set({78}, 128);                        // masked transfer
    set({79}, 140);                        // parallelogram transfer
    set({80}, 76);                         // bits to device
    set({81}, 80);                         // stretched bits
    set({82}, 104);                        // font
    set({83, 84}, 76);                     // text out
    set({93, 94}, 32);                     // bitmap brushes
    set({95}, 52);                         // extended pen
    set({99}, 340);                        // colour space
    set({104}, 48);                        // pixel format
    set({108}, 36);                        // small text out
    set({118}, 36);                        // gradient fill
    set({121}, 24);                        // colour match to target
    set({122}, 608);                       // wide colour space
    return s;
}();

// Text and bitmap flags the layout depends on.
constexpr uint32_t kNoRect = 0x100;     // text records without a clipping rectangle
constexpr uint32_t kSmallChars = 0x200; // small text of one byte per character
constexpr uint32_t kPdy = 0x2000;       // spacing array of x and y pairs
constexpr uint32_t kGlyphIndex = 0x10;  // glyph numbers in place of characters
constexpr uint32_t kStockObject = 0x80000000;
constexpr uint32_t kGradientTriangle = 2;
constexpr uint32_t kCommentPublic = 0x43494447; // "GDIC"
constexpr uint32_t kCommentSpool = 0;

// A bitmap larger than this many pixels is refused: the converter expands it whole.
constexpr uint64_t kMaxBitmapPixels = uint64_t(1) << 24;

// One record: its bytes and size, both known to lie inside the buffer.
class Record {
public:
    Record(const uint8_t* bytes, uint64_t size) : m_bytes(bytes), m_size(size) {}

    const uint8_t* Bytes() const { return m_bytes; }
    uint64_t Size() const { return m_size; }
    // The 32-bit field at offset; the caller has made sure the record holds it.
    uint32_t U32(uint64_t offset) const {
        uint32_t v;
        std::memcpy(&v, m_bytes + offset, 4);
        return v;
    }
    int32_t I32(uint64_t offset) const { return static_cast<int32_t>(U32(offset)); }
    uint16_t U16(uint64_t offset) const {
        uint16_t v;
        std::memcpy(&v, m_bytes + offset, 2);
        return v;
    }
    // count elements of elementSize bytes from offset lie inside the record. Counts are at most 2^32 and
    // elements a few bytes, so the product cannot overflow 64 bits.
    bool Holds(uint64_t offset, uint64_t count, uint64_t elementSize) const {
        return offset <= m_size && count * elementSize <= m_size - offset;
    }

private:
    const uint8_t* m_bytes;
    uint64_t m_size;
};

// Region data of cb bytes at offset: its header and rectangles inside both the data and the record.
bool RegionOk(const Record& r, uint64_t offset, uint32_t cb) {
    if (!r.Holds(offset, cb, 1))
        return false;
    if (cb == 0)
        return true;
    if (cb < 32)
        return false;
    const uint64_t rectangles = r.U32(offset + 8);
    return rectangles * 16 <= cb - 32;
}

// The bitmap whose offBmi, cbBmi, offBits and cbBits fields start at fields. An absent bitmap (no header
// bytes) passes; a present one must be wholly inside the record.
bool BitmapOk(const Record& r, uint64_t fields) {
    const uint32_t offBmi = r.U32(fields), cbBmi = r.U32(fields + 4);
    const uint32_t offBits = r.U32(fields + 8), cbBits = r.U32(fields + 12);
    if (!r.Holds(offBits, cbBits, 1))
        return false;
    if (cbBmi == 0)
        return true;
    if (!r.Holds(offBmi, cbBmi, 1) || cbBmi < 40)
        return false;
    const uint32_t headerSize = r.U32(offBmi);
    const int32_t width = r.I32(offBmi + 4), height = r.I32(offBmi + 8);
    const uint16_t bitCount = r.U16(offBmi + 14);
    const uint32_t compression = r.U32(offBmi + 16), coloursUsed = r.U32(offBmi + 32);
    if (headerSize < 40 || headerSize > cbBmi)
        return false;
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return false;
    const uint64_t rows = height < 0 ? uint64_t(-int64_t(height)) : uint64_t(height);
    if (uint64_t(width) * rows > kMaxBitmapPixels)
        return false;

    enum : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kJpeg = 4, kPng = 5 };
    // Pictures of up to eight bits a pixel index a colour table; JPEG and PNG data carry their own colours.
    uint64_t colours = coloursUsed;
    if (colours == 0 && bitCount >= 1 && bitCount <= 8)
        colours = uint64_t(1) << bitCount;
    const uint64_t masks = compression == kBitFields && headerSize == 40 ? 12 : 0;
    if (uint64_t(headerSize) + masks + colours * 4 > cbBmi)
        return false;
    switch (compression) {
    case kRgb:
    case kBitFields: {
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
            bitCount != 32)
            return false;
        if (compression == kBitFields && bitCount != 16 && bitCount != 32)
            return false;
        const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
        return stride * rows <= cbBits;
    }
    case kJpeg:
    case kPng:
        return cbBits > 0;
    case kRle8:
    case kRle4:
    default:
        return false;
    }
}

class Walk {
public:
    Walk(const uint8_t* bytes, uint64_t size) : m_bytes(bytes), m_size(size) {}

    bool Run() {
        uint64_t at = 0;
        bool first = true;
        while (at < m_size) {
            if (m_size - at < 8)
                return false;
            uint32_t type, size;
            std::memcpy(&type, m_bytes + at, 4);
            std::memcpy(&size, m_bytes + at + 4, 4);
            if (size < 8 || size % 4 != 0 || size > m_size - at)
                return false;
            if ((type == kHeader) != first)
                return false;
            const Record record(m_bytes + at, size);
            if (type <= kLastType && size < kFixedSize[type])
                return false;
            if (!(first ? HeaderOk(record) : RecordOk(type, record)))
                return false;
            if (type == kEof)
                return true;
            first = false;
            at += size;
        }
        return false; // no end-of-file record
    }

private:
    bool HeaderOk(const Record& r) {
        if (std::memcmp(m_bytes + 40, " EMF", 4) != 0)
            return false;
        m_handles = r.U16(56);
        const uint32_t descriptionChars = r.U32(60), descriptionAt = r.U32(64);
        if (descriptionChars != 0 && (descriptionAt < 88 || !r.Holds(descriptionAt, descriptionChars, 2)))
            return false;
        if (descriptionAt != 0 && !DescriptionReadable(descriptionAt, descriptionChars))
            return false;
        if (r.Size() >= 100) {
            const uint32_t pixelFormatSize = r.U32(88), pixelFormatAt = r.U32(92);
            if (pixelFormatSize != 0 && (pixelFormatAt < 88 || !r.Holds(pixelFormatAt, pixelFormatSize, 1)))
                return false;
        }
        return true;
    }

    // The converter reads the description as two strings of `chars` characters each, the second starting
    // after the first's terminator, and a count of 0 as "up to the terminator". A sound description may
    // run on past the header into the next records, so both reads are held to the buffer, not the record.
    bool DescriptionReadable(uint64_t at, uint64_t chars) {
        const uint64_t firstEnd = ZeroAt(at, 2);
        if (firstEnd == m_size)
            return false; // the converter measures the first string up to its terminator
        return StringReadable(at, chars, 2) && StringReadable(firstEnd + 2, chars, 2);
    }

    // `chars` characters of charSize bytes from `at` inside the buffer, or, when `chars` is 0, a terminator.
    bool StringReadable(uint64_t at, uint64_t chars, uint64_t charSize) {
        if (chars == 0)
            return ZeroAt(at, charSize) < m_size;
        return at <= m_size && chars * charSize <= m_size - at;
    }

    // Where the first all-zero unit of unitSize (1 or 2) bytes lies, reading from `from` in steps of
    // unitSize; the buffer's size when the buffer ends first. A span found free of zeros is remembered for
    // each unit and alignment, so many strings that share one distant terminator are not scanned again.
    uint64_t ZeroAt(uint64_t from, uint64_t unitSize) {
        Span& known = m_zeroFree[unitSize == 1 ? 0 : 1 + (from & 1)];
        if (from >= known.from && from <= known.zero)
            return known.zero;
        uint64_t at = from;
        while (at < m_size && unitSize <= m_size - at) {
            if (m_bytes[at] == 0 && (unitSize == 1 || m_bytes[at + 1] == 0))
                break;
            at += unitSize;
        }
        const uint64_t zero = at < m_size && unitSize <= m_size - at ? at : m_size;
        known = {from, zero};
        return zero;
    }

    // An object index a record makes or uses: inside the header's table, or a stock object where allowed.
    bool IndexOk(uint32_t index, bool stockAllowed) const {
        if (stockAllowed && (index & kStockObject))
            return true;
        return index < m_handles;
    }

    bool RecordOk(uint32_t type, const Record& r) {
        if (type >= kPolyBezier && type <= kPolyLineTo)
            return r.Holds(28, r.U32(24), 8);
        if (type >= kPolyBezier16 && type <= kPolyLineTo16)
            return r.Holds(28, r.U32(24), 4);
        switch (type) {
        case kPolyPolyline:
        case kPolyPolygon:
            return PolyPolyOk(r, 8);
        case kPolyPolyline16:
        case kPolyPolygon16:
            return PolyPolyOk(r, 4);
        case kPolyDraw:
            return r.Holds(28, r.U32(24), 9);
        case kPolyDraw16:
            return r.Holds(28, r.U32(24), 5);
        case kEof: {
            const uint32_t entries = r.U32(8);
            return entries == 0 || r.Holds(r.U32(12), entries, 4);
        }
        case kSelectObject:
        case kDeleteObject:
        case kSelectPalette:
            return IndexOk(r.U32(8), true);
        case kCreatePen:
        case kCreateBrushIndirect:
        case kExtCreateFontIndirectW:
            return IndexOk(r.U32(8), false);
        case kCreatePalette:
            return IndexOk(r.U32(8), false) && r.Holds(16, r.U16(14), 4);
        case kSetPaletteEntries:
            return IndexOk(r.U32(8), false) && r.Holds(20, r.U32(16), 4);
        case kComment:
            return CommentOk(r);
        case kFillRgn:
            return IndexOk(r.U32(28), true) && RegionOk(r, 32, r.U32(24));
        case kFrameRgn:
            return IndexOk(r.U32(28), true) && RegionOk(r, 40, r.U32(24));
        case kInvertRgn:
        case kPaintRgn:
            return RegionOk(r, 28, r.U32(24));
        case kExtSelectClipRgn:
            return RegionOk(r, 16, r.U32(8));
        case kBitBlt:
        case kStretchBlt:
        case kAlphaBlend:
        case kTransparentBlt:
            return BitmapOk(r, 84);
        case kMaskBlt:
            return BitmapOk(r, 84) && BitmapOk(r, 112);
        case kPlgBlt:
            return BitmapOk(r, 96) && BitmapOk(r, 124);
        case kSetDiBitsToDevice:
        case kStretchDiBits:
            return BitmapOk(r, 48);
        case kExtTextOutA:
        case kExtTextOutW:
            return TextOk(r, type == kExtTextOutW ? 2 : 1);
        case kSmallTextOut: {
            // The text follows the clipping rectangle, or takes its place; both places must hold it. An
            // empty text is read up to its terminator.
            const uint32_t chars = r.U32(16), options = r.U32(20);
            if (options & kGlyphIndex)
                return false;
            const uint64_t charSize = options & kSmallChars ? 1 : 2;
            if (chars == 0)
                return StringReadable(RecordAt(r) + 36, 0, charSize) &&
                       StringReadable(RecordAt(r) + 52, 0, charSize);
            return r.Holds(36, chars, charSize) && r.Holds(52, chars, charSize);
        }
        case kCreateMonoBrush:
        case kCreateDibPatternBrushPt:
            return IndexOk(r.U32(8), false) && BitmapOk(r, 16);
        case kExtCreatePen:
            return IndexOk(r.U32(8), false) && BitmapOk(r, 12) && r.Holds(52, r.U32(48), 4);
        case kGradientFill:
            return GradientOk(r);
        case kSetIcmProfileA:
        case kSetIcmProfileW:
            return r.Holds(20, uint64_t(r.U32(12)) + r.U32(16), 1);
        case kColorMatchToTargetW:
            return r.Holds(24, uint64_t(r.U32(16)) + r.U32(20), 1);
        case kCreateColorSpaceW:
            return r.Holds(608, r.U32(604), 1);
        default:
            return true;
        }
    }

    // Polygon counts, then points of pointSize bytes; the counts add up to no more than the points.
    static bool PolyPolyOk(const Record& r, uint64_t pointSize) {
        const uint32_t polygons = r.U32(24), points = r.U32(28);
        if (!r.Holds(32, polygons, 4) || !r.Holds(32 + uint64_t(polygons) * 4, points, pointSize))
            return false;
        uint64_t total = 0;
        for (uint64_t i = 0; i < polygons; ++i)
            total += r.U32(32 + i * 4);
        return total <= points;
    }

    // The string of nChars characters and, when given, the spacing array lie inside the record. The
    // converter reads single-byte text up to its terminator whatever the count, and wide text so when the
    // count is 0: that terminator must come before the buffer ends.
    // Glyph numbers are refused: the converter looks them up through the font library and then shuts that
    // library down under the toolkit that still uses it, which aborts the process.
    bool TextOk(const Record& r, uint64_t charSize) {
        const uint32_t chars = r.U32(44), stringAt = r.U32(48), options = r.U32(52);
        if (options & kGlyphIndex)
            return false;
        const uint32_t spacingAt = r.U32(options & kNoRect ? 56 : 72);
        if ((chars == 0 || charSize == 1) && !StringReadable(RecordAt(r) + stringAt, 0, charSize))
            return false;
        if (chars == 0)
            return true;
        if (!r.Holds(stringAt, chars, charSize))
            return false;
        return spacingAt == 0 || r.Holds(spacingAt, chars, options & kPdy ? 8 : 4);
    }

    // A public or spool comment carries a second identifier after the first.
    static bool CommentOk(const Record& r) {
        const uint32_t data = r.U32(8);
        if (!r.Holds(12, data, 1))
            return false;
        if (data < 4)
            return true;
        const uint32_t ident = r.U32(12);
        return (ident != kCommentPublic && ident != kCommentSpool) || data >= 8;
    }

    // Vertices, then rectangles or triangles whose corners name vertices that exist.
    static bool GradientOk(const Record& r) {
        const uint32_t vertices = r.U32(24), shapes = r.U32(28), mode = r.U32(32);
        const uint64_t corners = mode == kGradientTriangle ? 3 : 2;
        const uint64_t shapesAt = 36 + uint64_t(vertices) * 16;
        if (!r.Holds(36, vertices, 16) || !r.Holds(shapesAt, shapes, corners * 4))
            return false;
        for (uint64_t i = 0; i < uint64_t(shapes) * corners; ++i)
            if (r.U32(shapesAt + i * 4) >= vertices)
                return false;
        return true;
    }

    uint64_t RecordAt(const Record& r) const { return uint64_t(r.Bytes() - m_bytes); }

    struct Span {
        uint64_t from = 1, zero = 0; // empty
    };

    const uint8_t* m_bytes;
    uint64_t m_size;
    uint32_t m_handles = 0;
    Span m_zeroFree[3]; // single bytes; pairs at even offsets; pairs at odd offsets
};

} // namespace

bool IsSoundEmf(const void* data, std::size_t size) {
    if (!data || size < 88)
        return false;
    return Walk(static_cast<const uint8_t*>(data), size).Run();
}

} // namespace vexa::ui
