/*
 * Holds a context's drawing state, ties the context to a surface and converts between logical
 * units and device pixels. A constructor, or selecting a bitmap, provides the painter, and End
 * gives it up again. The setters change only m_state and mostly hand back the old value; the
 * painter learns of a change when a primitive asks for it through DevicePainter, which compares
 * the clip with what m_applied remembers. Clip regions are kept in device pixels, so a later
 * change of mapping does not move them.
 */
#include "platform/ui/gdi/dc_private.h"

#include <QDebug>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vexa::ui {

using namespace dcdetail;

// The division works on magnitudes and the sign is put back last, so both signs round alike: 7 * 1
// / 2 gives (7 + 1) / 2 = 4, and -7 * 1 / 2 gives -4. A zero divisor returns a unchanged.
int64_t dcdetail::MulDiv64(int64_t a, int64_t b, int64_t c) {
    if (c == 0)
        return a;
    // Coordinate differences reach 2^32 and extents 2^31: the product needs more than 64 bits. The answer is
    // held within 2^62, far beyond any coordinate, so an origin can still be added to it.
    constexpr __int128 kReach = __int128(1) << 62;
    const __int128 n = __int128(a) * b;
    const __int128 d = c < 0 ? -__int128(c) : __int128(c);
    const __int128 q = ((n < 0 ? -n : n) + d / 2) / d;
    return int64_t(std::clamp<__int128>(((n < 0) != (c < 0)) ? -q : q, -kReach, kReach));
}

// A plain cast would wrap a point beyond the right edge round to the far left; 2147483648 becomes
// 2147483647 instead.
int32_t dcdetail::ToCoord(int64_t v) {
    return int32_t(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Edges at opposite limits are 2^31 - 2 apart, which still fits in an int32_t.
CRect dcdetail::WithinReach(CRect r) {
    for (int32_t* v : {&r.left, &r.top, &r.right, &r.bottom})
        *v = std::clamp(*v, -kDeviceReach, kDeviceReach);
    return r;
}

// Normalizing has to follow the conversion, since a negative extent swaps the edges.
CRect dcdetail::DeviceRect(const CDC& dc, CRect r) {
    dc.LPtoDP(&r);
    r.NormalizeRect();
    return WithinReach(r);
}

// The other constructors delegate here, so the state and the painter record exist before Begin
// writes to them.
CDC::CDC() : m_state(std::make_unique<State>()), m_applied(std::make_unique<Applied>()) {}

// The caller's image is changed (its resolution) and then kept by plain pointer, so it must
// outlive the painting. A null image leaves a failed context, whose GetSafeHdc is null.
CDC::CDC(QImage* image) : CDC() {
    if (!image || image->isNull()) {
        m_failed = true;
        return;
    }
    image->setDotsPerMeterX(kDotsPerMeter);
    image->setDotsPerMeterY(kDotsPerMeter);
    m_image = image;
    Begin(image);
}

CDC::CDC(QWidget* widget) : CDC() {
    if (!widget) {
        m_failed = true;
        return;
    }
    // A widget takes a painter only while Qt paints it; outside that the drawing would vanish unseen.
    if (!widget->testAttribute(Qt::WA_WState_InPaintEvent)) {
        qDebug().noquote() << "CDC: widget" << widget->metaObject()->className() << widget->objectName()
                           << "is not in its paint event; nothing will be drawn";
        m_failed = true;
        return;
    }
    if (!Begin(widget)) {
        qDebug() << "CDC: painting on the widget would not start; nothing will be drawn";
        return;
    }
    m_windowPaint = !widget->testAttribute(Qt::WA_PaintOnScreen);
}

CDC::CDC(QPagedPaintDevice* printer) : CDC() {
    m_printing = true;
    if (!printer || !Begin(printer))
        m_failed = true;
}

// Borrows a painter that is already active. The save here is paired with the restore in End, so
// the owner gets its settings back; the owner must keep the painter alive until then.
CDC::CDC(QPainter* painter, bool printing) : CDC() {
    m_printing = printing;
    if (!painter || !painter->isActive()) {
        m_failed = true;
        return;
    }
    m_painter = painter;
    m_painter->save();
    // The device type check is what makes the cast valid. With m_image set, GetDeviceCaps answers
    // from the image.
    if (painter->device() && painter->device()->devType() == QInternal::Image)
        m_image = static_cast<QImage*>(painter->device());
}

CDC::~CDC() {
    End();
}

// The handle is the context's own address, so it is good only while the context lives.
HDC CDC::GetSafeHdc() const {
    return m_failed ? nullptr : reinterpret_cast<HDC>(const_cast<CDC*>(this));
}

// Expects m_painter to be null, as in the constructors and after End; a failed start leaves it so.
// What was known of an earlier painter's clip and font is forgotten, because a new painter has
// neither.
bool CDC::Begin(QPaintDevice* device) {
    m_ownPainter = std::make_unique<QPainter>();
    if (!m_ownPainter->begin(device)) {
        m_ownPainter.reset();
        return false;
    }
    m_painter = m_ownPainter.get();
    *m_applied = Applied();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    return true;
}

// m_ownPainter tells an owned painter from a borrowed one. Calling this twice does no harm, as
// both pointers are null after the first time.
void CDC::End() {
    if (m_ownPainter) {
        m_ownPainter->end();
        m_ownPainter.reset();
    } else if (m_painter) {
        m_painter->restore(); // a borrowed painter goes back as it came
    }
    m_painter = nullptr;
    *m_applied = Applied();
}

// Readies the painter for drawing in device pixels; m_painter must not be null. A clip passed in
// replaces the state's own, so a caller wanting both must intersect them first. Null means the
// state's clip, or none if there is none.
QPainter& CDC::DevicePainter(const QRegion* clip) {
    QPainter& p = *m_painter;
    // This has to come before the clip, since QPainter reads a clip region through the transform
    // in force.
    if (!p.transform().isIdentity())
        p.setTransform(QTransform());
    SetHint(p, QPainter::Antialiasing, false);
    Applied& a = *m_applied;
    const State& s = *m_state;
    if (!clip && s.hasClip)
        clip = &s.clip;
    if (!clip) {
        // With the painter's clip unknown it is switched off even if it may be off already.
        if (!a.clipKnown || a.clipOn)
            p.setClipping(false);
        a.clipOn = false;
        a.clip = QRegion();
    } else if (!a.clipKnown || !a.clipOn || a.clip != *clip) {
        p.setClipRegion(*clip);
        a.clipOn = true;
        a.clip = *clip;
    }
    a.clipKnown = true;
    return p;
}

// A composition mode stays on the painter from one primitive to the next, so it is set anew here.
QPainter& CDC::PlainPainter() {
    QPainter& p = DevicePainter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return p;
}

QPaintDevice* CDC::Device() const {
    return m_painter ? m_painter->device() : nullptr;
}

// ---- memory contexts --------------------------------------------------------------------------------------

bool CDC::CreateCompatibleDC(CDC* dc) {
    // From here until a bitmap is selected the context has no surface. Only the printing flag is
    // taken from dc; pen, clip, mapping and the rest of the state stay.
    Rec("CreateCompatibleDC");
    End();
    m_failed = false;
    m_image = nullptr;
    m_printing = dc && dc->m_printing;
    return true;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    Rec("SelectObject", static_cast<const CBitmap*>(bitmap));
    CBitmap* previous = m_bitmap;
    // A recording context has no painter, so only the pointer changes hands.
    if (m_recording) {
        m_bitmap = bitmap;
        return previous;
    }
    // The painter must finish before m_bitmapPixels lets go of the image it paints on. A null or
    // empty bitmap leaves the context without a surface.
    End();
    m_bitmap = bitmap;
    m_image = nullptr;
    m_bitmapPixels.reset();
    if (bitmap && !bitmap->IsNull()) {
        m_bitmapPixels = bitmap->Shared();
        m_image = m_bitmapPixels.get();
        Begin(m_image);
    }
    return previous;
}

void CDC::DeleteDC() {
    Rec("DeleteDC");
    // Same order as when a bitmap is replaced: the painter ends first, then its pixels are
    // released.
    End();
    m_bitmap = nullptr;
    m_bitmapPixels.reset();
    m_image = nullptr;
}

// ---- objects and state ------------------------------------------------------------------------------------

CPen CDC::SelectObject(const CPen& pen) {
    // The old pen comes back by value, so a caller restores it by selecting it again. Brush and
    // font work the same way.
    Rec("SelectObject", pen);
    return std::exchange(m_state->pen, pen);
}

CBrush CDC::SelectObject(const CBrush& brush) {
    Rec("SelectObject", &brush);
    return std::exchange(m_state->brush, brush);
}

CFont CDC::SelectObject(const CFont& font) {
    Rec("SelectObject", font);
    return std::exchange(m_state->font, font);
}

// Nothing is recorded here because the overload chosen records itself. An object of another kind
// changes nothing and gives a default GdiObject.
GdiObject CDC::SelectObject(const GdiObject& object) {
    if (auto* p = std::get_if<CPen>(&object))
        return SelectObject(*p);
    if (auto* b = std::get_if<CBrush>(&object))
        return SelectObject(*b);
    if (auto* f = std::get_if<CFont>(&object))
        return SelectObject(*f);
    return {};
}

// The first kind that accepts the index is selected. The record therefore shows the object and not
// the index, and an index that none accepts leaves no line.
GdiObject CDC::SelectStockObject(int index) {
    CPen pen;
    if (pen.CreateStockObject(index))
        return SelectObject(pen);
    CBrush brush;
    if (brush.CreateStockObject(index))
        return SelectObject(brush);
    CFont font;
    if (font.CreateStockObject(index))
        return SelectObject(font);
    return {};
}

const CPen& CDC::GetCurrentPen() const {
    return m_state->pen;
}
const CBrush& CDC::GetCurrentBrush() const {
    return m_state->brush;
}
const CFont& CDC::GetCurrentFont() const {
    return m_state->font;
}

// The result is the new depth, so the first save returns 1, the number RestoreDC takes to get back
// to it.
int CDC::SaveDC() {
    Rec("SaveDC");
    m_saved.push_back(*m_state);
    return int(m_saved.size());
}

bool CDC::RestoreDC(int savedDC) {
    Rec("RestoreDC", savedDC);
    int n = int(m_saved.size());
    // Negative numbers count back from the latest save, positive ones from the first. With three
    // saves, -1 gives index 2 and 1 gives index 0; 0 gives -1 and is refused.
    int index = savedDC < 0 ? n + savedDC : savedDC - 1;
    if (index < 0 || index >= n)
        return false;
    *m_state = m_saved[size_t(index)];
    // The restored entry goes too, along with those saved after it, so the same number cannot be
    // restored twice.
    m_saved.resize(size_t(index)); // the restored clip reaches the painter with the next primitive
    return true;
}

int CDC::SetBkMode(int mode) {
    Rec("SetBkMode", mode);
    return std::exchange(m_state->bkMode, mode);
}
int CDC::GetBkMode() const {
    return m_state->bkMode;
}
COLORREF CDC::SetBkColor(COLORREF color) {
    Rec("SetBkColor", Hex{color});
    // Only the three colour bytes are kept, so the getter may return less than was passed in.
    return std::exchange(m_state->bkColor, color & 0xFFFFFF);
}
COLORREF CDC::GetBkColor() const {
    return m_state->bkColor;
}
COLORREF CDC::SetTextColor(COLORREF color) {
    Rec("SetTextColor", Hex{color});
    return std::exchange(m_state->textColor, color & 0xFFFFFF);
}
COLORREF CDC::GetTextColor() const {
    return m_state->textColor;
}
int CDC::SetROP2(int mode) {
    Rec("SetROP2", mode);
    // 0 is not a drawing mode, so callers can tell a refusal from an old value. The refused call
    // is still recorded.
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return std::exchange(m_state->rop2, mode);
}
int CDC::GetROP2() const {
    return m_state->rop2;
}
int CDC::SetPolyFillMode(int mode) {
    Rec("SetPolyFillMode", mode);
    // As with SetROP2, 0 means refused and the old mode stays.
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return std::exchange(m_state->polyFill, mode);
}
int CDC::GetPolyFillMode() const {
    return m_state->polyFill;
}

// ---- mapping ----------------------------------------------------------------------------------------------

int CDC::SetMapMode(int mode) {
    Rec("SetMapMode", mode);
    // Only the modes drawings use; an isotropic mode would need extents kept in proportion.
    if (mode != MM_TEXT && mode != MM_ANISOTROPIC)
        return 0;
    int old = std::exchange(m_state->mapMode, mode);
    // Equal extents turn the mapping into a pure shift. The origins are kept, so they still apply
    // in MM_TEXT.
    if (mode == MM_TEXT) {
        m_state->winExt = {1, 1};
        m_state->vpExt = {1, 1};
    }
    return old;
}
int CDC::GetMapMode() const {
    return m_state->mapMode;
}

CPoint CDC::SetWindowOrg(int32_t x, int32_t y) {
    Rec("SetWindowOrg", x, y);
    return std::exchange(m_state->winOrg, CPoint(x, y));
}
CPoint CDC::GetWindowOrg() const {
    return m_state->winOrg;
}
CPoint CDC::SetViewportOrg(int32_t x, int32_t y) {
    Rec("SetViewportOrg", x, y);
    return std::exchange(m_state->vpOrg, CPoint(x, y));
}
CPoint CDC::OffsetViewportOrg(int32_t dx, int32_t dy) {
    Rec("OffsetViewportOrg", dx, dy);
    // The caller gets the origin from before the move and can pass it to SetViewportOrg to undo
    // it.
    CPoint old = m_state->vpOrg;
    m_state->vpOrg.Offset(dx, dy);
    return old;
}
CPoint CDC::GetViewportOrg() const {
    return m_state->vpOrg;
}

CSize CDC::SetWindowExt(int32_t cx, int32_t cy) {
    Rec("SetWindowExt", cx, cy);
    CSize old = m_state->winExt;
    // Extents take effect only after SetMapMode has left MM_TEXT. Zero is ignored because LPtoDP,
    // DPtoLP and MappingTransform divide by extents; the old value is returned either way.
    if (m_state->mapMode != MM_TEXT && cx != 0 && cy != 0)
        m_state->winExt = {cx, cy};
    return old;
}
CSize CDC::GetWindowExt() const {
    return m_state->winExt;
}
CSize CDC::SetViewportExt(int32_t cx, int32_t cy) {
    Rec("SetViewportExt", cx, cy);
    CSize old = m_state->vpExt;
    if (m_state->mapMode != MM_TEXT && cx != 0 && cy != 0)
        m_state->vpExt = {cx, cy};
    return old;
}
CSize CDC::GetViewportExt() const {
    return m_state->vpExt;
}

void CDC::LPtoDP(CPoint* points, int count) const {
    const State& s = *m_state;
    if (s.vpExt == s.winExt) { // no scaling: the conversion is a shift (and MulDiv64(a, b, b) is a)
        for (int i = 0; i < count && points; ++i) {
            CPoint& p = points[i];
            p.x = ToCoord(int64_t(p.x) - s.winOrg.x + s.vpOrg.x);
            p.y = ToCoord(int64_t(p.y) - s.winOrg.y + s.vpOrg.y);
        }
        return;
    }
    // Origins are taken off before scaling and added after it. With window origin 100, viewport
    // origin 10, window extent 1000 and viewport extent 500, x = 300 becomes 200 * 500 / 1000 + 10
    // = 110. Widening first keeps the subtraction from overflowing.
    for (int i = 0; i < count && points; ++i) {
        CPoint& p = points[i];
        p.x = ToCoord(MulDiv64(int64_t(p.x) - s.winOrg.x, s.vpExt.cx, s.winExt.cx) + s.vpOrg.x);
        p.y = ToCoord(MulDiv64(int64_t(p.y) - s.winOrg.y, s.vpExt.cy, s.winExt.cy) + s.vpOrg.y);
    }
}
// Edges are converted as points, so two rectangles sharing a logical edge share the device edge
// too. The result is not normalized: a negative extent can put left beyond right.
void CDC::LPtoDP(CRect* r) const {
    if (!r)
        return;
    const State& s = *m_state;
    if (s.vpExt == s.winExt) {
        const int64_t dx = int64_t(s.vpOrg.x) - s.winOrg.x, dy = int64_t(s.vpOrg.y) - s.winOrg.y;
        *r = CRect(ToCoord(r->left + dx), ToCoord(r->top + dy), ToCoord(r->right + dx),
                   ToCoord(r->bottom + dy));
        return;
    }
    CPoint pts[2] = {r->TopLeft(), r->BottomRight()};
    LPtoDP(pts, 2);
    *r = CRect(pts[0], pts[1]);
}
// A size has no position, so the origins play no part. A negative extent changes its sign.
void CDC::LPtoDP(CSize* s) const {
    if (!s)
        return;
    s->cx = ToCoord(MulDiv64(s->cx, m_state->vpExt.cx, m_state->winExt.cx));
    s->cy = ToCoord(MulDiv64(s->cy, m_state->vpExt.cy, m_state->winExt.cy));
}
// The inverse of LPtoDP, but rounding can keep a round trip from being exact: with window extent
// 1000, viewport extent 500 and zero origins, logical 1 becomes device 1 and comes back as 2.
void CDC::DPtoLP(CPoint* points, int count) const {
    const State& s = *m_state;
    if (s.vpExt == s.winExt) {
        for (int i = 0; i < count && points; ++i) {
            CPoint& p = points[i];
            p.x = ToCoord(int64_t(p.x) - s.vpOrg.x + s.winOrg.x);
            p.y = ToCoord(int64_t(p.y) - s.vpOrg.y + s.winOrg.y);
        }
        return;
    }
    for (int i = 0; i < count && points; ++i) {
        CPoint& p = points[i];
        p.x = ToCoord(MulDiv64(int64_t(p.x) - s.vpOrg.x, s.winExt.cx, s.vpExt.cx) + s.winOrg.x);
        p.y = ToCoord(MulDiv64(int64_t(p.y) - s.vpOrg.y, s.winExt.cy, s.vpExt.cy) + s.winOrg.y);
    }
}
void CDC::DPtoLP(CRect* r) const {
    if (!r)
        return;
    CPoint pts[2] = {r->TopLeft(), r->BottomRight()};
    DPtoLP(pts, 2);
    *r = CRect(pts[0], pts[1]);
}
void CDC::DPtoLP(CSize* s) const {
    if (!s)
        return;
    s->cx = ToCoord(MulDiv64(s->cx, m_state->winExt.cx, m_state->vpExt.cx));
    s->cy = ToCoord(MulDiv64(s->cy, m_state->winExt.cy, m_state->vpExt.cy));
}

// The mapping of LPtoDP as a matrix, without its rounding. The window origin is folded into the
// translation: with scale 0.5, window origin 100 and viewport origin 10 the shift is 10 - 50 =
// -40, and x = 300 gives 150 - 40 = 110.
QTransform CDC::MappingTransform() const {
    const State& s = *m_state;
    double sx = double(s.vpExt.cx) / s.winExt.cx;
    double sy = double(s.vpExt.cy) / s.winExt.cy;
    return QTransform(sx, 0, 0, sy, s.vpOrg.x - s.winOrg.x * sx, s.vpOrg.y - s.winOrg.y * sy);
}

int CDC::GetDeviceCaps(int index) const {
    int width = 0, height = 0, dpiX = kLogicalDpi, dpiY = kLogicalDpi;
    int offX = 0, offY = 0, physW = 0, physH = 0;
    QPaintDevice* dev = Device();
    // The order matters: a recording context has only its stated size, and an image is asked
    // before the general device case. With no surface at all the size stays 0.
    if (m_recording) {
        width = m_recordSize.cx;
        height = m_recordSize.cy;
    } else if (m_image) {
        width = m_image->width();
        height = m_image->height();
    } else if (auto* printer = dynamic_cast<QPrinter*>(dev)) {
        dpiX = dpiY = printer->resolution();
        // The printable area gives the resolution caps; its distance from the paper's edge gives
        // the physical offset.
        QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
        QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
        width = page.width();
        height = page.height();
        offX = page.left() - paper.left();
        offY = page.top() - paper.top();
        physW = paper.width();
        physH = paper.height();
    } else if (auto* pdf = dynamic_cast<QPdfWriter*>(dev)) {
        dpiX = dpiY = pdf->resolution();
        QRect page = pdf->pageLayout().paintRectPixels(dpiX);
        QRect full = pdf->pageLayout().fullRectPixels(dpiX);
        width = page.width();
        height = page.height();
        offX = page.left() - full.left();
        offY = page.top() - full.top();
        physW = full.width();
        physH = full.height();
    } else if (dev) {
        width = dev->width();
        height = dev->height();
    }
    // Surfaces without paper of their own use their full size as the physical one.
    if (physW == 0) {
        physW = width;
        physH = height;
    }
    switch (index) {
    case HORZRES:
        return width;
    case VERTRES:
        return height;
    case LOGPIXELSX:
        return dpiX;
    case LOGPIXELSY:
        return dpiY;
    case HORZSIZE:
        // Pixels to millimetres by way of inches: 960 pixels at 96 dpi are 10 inches, or 254 mm.
        return int(std::lround(width * 25.4 / dpiX));
    case VERTSIZE:
        return int(std::lround(height * 25.4 / dpiY));
    case BITSPIXEL:
        return 32;
    case PHYSICALWIDTH:
        return m_printing ? physW : 0;
    case PHYSICALHEIGHT:
        return m_printing ? physH : 0;
    case PHYSICALOFFSETX:
        return m_printing ? offX : 0;
    case PHYSICALOFFSETY:
        return m_printing ? offY : 0;
    default:
        return 0;
    }
}

// ---- clipping ---------------------------------------------------------------------------------------------

int CDC::ClipKind() const {
    // No clip at all counts as one simple region, while a clip that is set but empty lets nothing
    // through.
    if (!m_state->hasClip)
        return SIMPLEREGION;
    if (m_state->clip.isEmpty())
        return NULLREGION;
    return m_state->clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::GetClipBox(CRect* r) const {
    // The box starts as the whole surface and is cut down in device pixels, first by Qt's system
    // clip, then by the context's own. Only the end result becomes logical. The kind returned
    // describes the context's own clip alone.
    CRect box(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
    // Inside a paint event only the part to be repainted is open: a paint context clips to the update region.
    if (m_painter && m_painter->paintEngine()) {
        QRegion system = m_painter->paintEngine()->systemClip();
        if (!system.isEmpty()) {
            // The system clip is in the pixels of the device painted on: for a widget painting straight into its
            // window's store, that store's, where the widget sits at an offset (and a pixel ratio applies). The
            // painter's device mapping less its own transforms leads from those pixels to the widget's.
            QRect b = system.boundingRect();
            bool invertible = false;
            const QTransform fromDevice = m_painter->deviceTransform().inverted(&invertible);
            if (invertible)
                b = (fromDevice * m_painter->combinedTransform()).mapRect(QRectF(b)).toAlignedRect();
            box &= CRect(b.left(), b.top(), b.right() + 1, b.bottom() + 1);
        }
    }
    if (m_state->hasClip) {
        QRect b = m_state->clip.boundingRect();
        // QRect's right and bottom are the last pixels inside, CRect's lie one past them: a QRect
        // 10 wide at 0 has right() 9, hence the + 1.
        box &= m_state->clip.isEmpty() ? CRect() : CRect(b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    }
    DPtoLP(&box);
    // Negative extents swap edges in the conversion; callers get them in order.
    box.NormalizeRect();
    if (r)
        *r = box;
    return ClipKind();
}

int CDC::SelectClipRgn(const CRgn* region) {
    Rec("SelectClipRgn", region ? "region" : "null");
    State& s = *m_state;
    // Null removes the clip, which differs from an empty region that shuts out all drawing.
    if (!region) {
        s.hasClip = false;
        s.clip = QRegion();
        return SIMPLEREGION;
    }
    s.hasClip = true;
    // Taken as device pixels: the mapping is not applied, unlike the rectangles of
    // IntersectClipRect and ExcludeClipRect.
    s.clip = region->Region();
    return ClipKind();
}

int CDC::IntersectClipRect(const CRect& r) {
    Rec("IntersectClipRect", r);
    State& s = *m_state;
    CRect rc = DeviceRect(*this, r);
    QRegion area(rc.left, rc.top, std::max(0, rc.Width()), std::max(0, rc.Height()));
    // Without a clip there is nothing to intersect with, so the rectangle becomes the clip.
    if (!s.hasClip) {
        s.hasClip = true;
        s.clip = area;
    } else {
        s.clip = s.clip.intersected(area);
    }
    return ClipKind();
}

int CDC::ExcludeClipRect(const CRect& r) {
    Rec("ExcludeClipRect", r);
    State& s = *m_state;
    CRect rc = DeviceRect(*this, r);
    QRegion area(rc.left, rc.top, std::max(0, rc.Width()), std::max(0, rc.Height()));
    if (!s.hasClip) {
        s.hasClip = true;
        // Something must be there to cut from, so the whole surface stands in. On a 100 x 100
        // surface, cutting a strip off the top leaves one rectangle, a SIMPLEREGION; a hole in the
        // middle leaves a COMPLEXREGION.
        s.clip = QRegion(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
    }
    s.clip = s.clip.subtracted(area);
    return ClipKind();
}

} // namespace vexa::ui
