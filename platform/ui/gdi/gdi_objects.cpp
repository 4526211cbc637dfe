/*
 * Builds the value objects a device context draws with, turning Windows-style parameters into
 * stored attributes and Qt images and regions. Creators report refusal through their result, and
 * some keep the old content on refusal while CreateBitmap drops it first. Rectangular and elliptic
 * regions and the rectangle hit test share RegionRect, so they agree on how edges are ordered and
 * limited. System colours come from a fixed table that sits behind one map of overrides shared by
 * the whole process.
 */
#include "platform/ui/gdi/gdi_objects.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/dc_private.h"
#include "platform/ui/gdi/font_map.h"
#include "platform/ui/gdi/sys_color_override.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace vexa::ui {

// A negative width is held at 0. Only the low 24 bits of the colour are kept, so pens that differ
// only in the top byte compare equal. The style is stored whole, with its cap and join bits.
bool CPen::CreatePen(uint32_t style, int32_t width, COLORREF color) {
    m_style = style;
    m_width = std::max<int32_t>(0, width);
    m_color = color & 0x00FFFFFF;
    return true;
}

// An index that names no pen answers false and leaves this pen as it was.
bool CPen::CreateStockObject(int index) {
    switch (index) {
    case WHITE_PEN:
        return CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
    case BLACK_PEN:
        return CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    case NULL_PEN:
        return CreatePen(PS_NULL, 0, 0);
    default:
        return false;
    }
}

// Starts from a default brush so that no hatch or pattern lingers from earlier use; operator==
// compares both, and a stale one would make two equal solid brushes differ.
bool CBrush::CreateSolidBrush(COLORREF color) {
    *this = CBrush();
    m_style = BS_SOLID;
    m_color = color & 0x00FFFFFF;
    return true;
}

// The range test comes before the reset, so a refused hatch leaves the old brush whole.
bool CBrush::CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return false;
    *this = CBrush();
    m_style = BS_HATCHED;
    m_hatch = hatch;
    m_color = color & 0x00FFFFFF;
    return true;
}

// The QImage copy shares its pixels until one side is written, so later drawing into the bitmap
// doesn't change the brush. Brushes compare patterns by cache key, not pixel by pixel.
bool CBrush::CreatePatternBrush(const CBitmap& bitmap) {
    if (bitmap.IsNull())
        return false;
    *this = CBrush();
    m_style = BS_PATTERN;
    m_pattern = bitmap.Image();
    return true;
}

bool CBrush::CreateStockObject(int index) {
    switch (index) {
    case WHITE_BRUSH:
        return CreateSolidBrush(RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return CreateSolidBrush(RGB(192, 192, 192));
    case GRAY_BRUSH:
        return CreateSolidBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return CreateSolidBrush(RGB(64, 64, 64));
    case BLACK_BRUSH:
        return CreateSolidBrush(RGB(0, 0, 0));
    case NULL_BRUSH:
        *this = CBrush();
        m_style = BS_NULL;
        return true;
    default:
        return false;
    }
}

CFont::CFont() {
    CreateStockObject(DEFAULT_GUI_FONT);
}

bool CFont::CreateFontIndirect(const LOGFONT* lf) {
    if (!lf)
        return false;
    m_lf = *lf;
    // The caller's name may fill the whole array; the forced zero keeps later string reads inside
    // it.
    m_lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return true;
}

// The height is stored negative, which means em size: 90 tenths at 96 pixels per inch is 9 * 96 /
// 72 = 12, stored as -12.
bool CFont::CreatePointFont(int pointSizeTenths, const std::string& face, CDC* dc) {
    int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : kLogicalDpi;
    LOGFONT lf;
    lf.lfHeight = -int32_t(std::lround(pointSizeTenths / 10.0 * dpi / 72.0));
    lf.lfWeight = FW_NORMAL;
    lf.SetFaceName(face);
    m_lf = lf;
    return true;
}

// The system font's 16 is positive, so MakeQFont reads it as a cell height (ascent plus descent),
// while -11 is an em of 11 pixels. Other indices answer false and keep the record.
bool CFont::CreateStockObject(int index) {
    if (index != DEFAULT_GUI_FONT && index != SYSTEM_FONT)
        return false;
    LOGFONT lf;
    lf.lfHeight = index == SYSTEM_FONT ? 16 : -11;
    lf.lfWeight = index == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
    lf.SetFaceName(index == SYSTEM_FONT ? "System" : "MS Shell Dlg");
    m_lf = lf;
    return true;
}

int CFont::GetLogFont(LOGFONT* lf) const {
    if (!lf)
        return 0;
    *lf = m_lf;
    return int(sizeof(LOGFONT));
}

// Drops the old pixels first, so a failed call leaves a null bitmap with the reason in
// m_lastError. Copies of this object that share the old image keep it.
bool CBitmap::CreateBitmap(int32_t width, int32_t height) {
    m_image.reset();
    m_lastError = 0;
    if (width <= 0 || height <= 0) {
        m_lastError = ERROR_INVALID_PARAMETER;
        return false;
    }
    // A size whose bytes overflow one image is out of memory too, before the allocator is asked.
    if (int64_t(width) * int64_t(height) > std::numeric_limits<int32_t>::max() / 4) {
        // The limit is 536870911 pixels of 4 bytes: 32768 by 16384 is one pixel over it and stops
        // here.
        m_lastError = ERROR_NOT_ENOUGH_MEMORY;
        return false;
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) { // allocation failed
        m_lastError = ERROR_NOT_ENOUGH_MEMORY;
        return false;
    }
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::black); // GDI gives a new compatible bitmap black pixels
    m_image = std::make_shared<QImage>(std::move(image));
    return true;
}

// Makes a null image on demand so there is something to refer to; IsNull still answers true
// afterwards.
QImage& CBitmap::Image() {
    if (!m_image)
        m_image = std::make_shared<QImage>();
    return *m_image;
}

const QImage& CBitmap::Image() const {
    static const QImage empty;
    return m_image ? *m_image : empty;
}

// Replaces the pixels only after the file has decoded. Converting drops any alpha, and the file's
// own resolution gives way to 96 dots per inch.
bool CBitmap::LoadFile(const std::string& path) {
    QImage image(QString::fromStdString(path));
    if (image.isNull())
        return false;
    image = image.convertToFormat(QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    m_image = std::make_shared<QImage>(std::move(image));
    return true;
}

bool CBitmap::CreateCompatibleBitmap(CDC* /*dc*/, int32_t width, int32_t height) {
    return CreateBitmap(width, height);
}

namespace {

// A region's rectangle, normalized and held where its width and height fit in 32 bits, as device rectangles
// are.
CRect RegionRect(int32_t l, int32_t t, int32_t r, int32_t b) {
    // Crossed edges are swapped, so (30, 40, 10, 20) becomes (10, 20, 30, 40).
    CRect rc = dcdetail::WithinReach(CRect(l, t, r, b));
    rc.NormalizeRect();
    return rc;
}

} // namespace

// An empty rectangle still succeeds and gives an empty region.
bool CRgn::CreateRectRgn(int32_t l, int32_t t, int32_t r, int32_t b) {
    const CRect rc = RegionRect(l, t, r, b);
    m_region = rc.IsRectEmpty() ? QRegion() : QRegion(rc.left, rc.top, rc.Width(), rc.Height());
    return true;
}

bool CRgn::CreateEllipticRgn(int32_t l, int32_t t, int32_t r, int32_t b) {
    const CRect rc = RegionRect(l, t, r, b);
    m_region = QRegion(rc.left, rc.top, rc.Width(), rc.Height(), QRegion::Ellipse);
    return true;
}

// Any fill mode other than WINDING counts as alternate.
bool CRgn::CreatePolygonRgn(const CPoint* points, int count, int fillMode) {
    if (!points || count < 3)
        return false;
    QPolygon poly;
    for (int i = 0; i < count; ++i)
        poly << QPoint(points[i].x, points[i].y);
    m_region = QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return true;
}

namespace {
// Emptiness is tested first, as an empty region has a rectangle count of 0 and would pass for a
// complex one.
int KindOf(const QRegion& r) {
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
} // namespace

// The Qt operations return a new region, so this object may also be a or b. Copying needs only a;
// on an error the region stays unchanged.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    if (!a || (mode != RGN_COPY && !b))
        return RGN_ERROR;
    switch (mode) {
    case RGN_AND:
        m_region = a->m_region.intersected(b->m_region);
        break;
    case RGN_OR:
        m_region = a->m_region.united(b->m_region);
        break;
    case RGN_XOR:
        m_region = a->m_region.xored(b->m_region);
        break;
    case RGN_DIFF:
        m_region = a->m_region.subtracted(b->m_region);
        break;
    case RGN_COPY:
        m_region = a->m_region;
        break;
    default:
        return RGN_ERROR;
    }
    return KindOf(m_region);
}

// Any overlap counts; the rectangle needn't lie wholly inside.
bool CRgn::RectInRegion(const CRect& r) const {
    const CRect n = RegionRect(r.left, r.top, r.right, r.bottom);
    return m_region.intersects(QRect(n.left, n.top, n.Width(), n.Height()));
}

// Right and bottom are computed from the size because QRect's own right() is one less: a region
// from 10 to 30 has right() 29, but the box must say 30.
int CRgn::GetRgnBox(CRect* rect) const {
    if (rect) {
        QRect b = m_region.boundingRect();
        *rect = m_region.isEmpty() ? CRect()
                                   : CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
    }
    return KindOf(m_region);
}

namespace {

std::map<int, COLORREF>& SysColorOverrides() {
    static std::map<int, COLORREF> overrides;
    return overrides;
}

} // namespace

// A negative index clears all overrides whatever the colour; the colour 0xFFFFFFFF removes just
// one.
void OverrideSysColor(int index, COLORREF color) {
    if (index < 0)
        SysColorOverrides().clear();
    else if (color == 0xFFFFFFFF)
        SysColorOverrides().erase(index);
    else
        SysColorOverrides()[index] = color;
}

// Overrides are looked up first, so they also work for indices the table lacks, which otherwise
// answer 0 (black).
COLORREF GetSysColor(int index) {
    if (const auto it = SysColorOverrides().find(index); it != SysColorOverrides().end())
        return it->second;
    switch (index) {
    case COLOR_SCROLLBAR:
        return RGB(200, 200, 200);
    case COLOR_BACKGROUND:
        return RGB(0, 0, 0);
    case COLOR_ACTIVECAPTION:
        return RGB(153, 180, 209);
    case COLOR_INACTIVECAPTION:
        return RGB(191, 205, 219);
    case COLOR_MENU:
        return RGB(240, 240, 240);
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME:
        return RGB(100, 100, 100);
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT:
    case COLOR_CAPTIONTEXT:
    case COLOR_BTNTEXT:
    case COLOR_INFOTEXT:
        return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
        return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
        return RGB(160, 160, 160);
    case COLOR_GRAYTEXT:
        return RGB(109, 109, 109);
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW:
        return RGB(105, 105, 105);
    case COLOR_3DLIGHT:
        return RGB(227, 227, 227);
    case COLOR_INFOBK:
        return RGB(255, 255, 225);
    default:
        return 0;
    }
}

} // namespace vexa::ui
