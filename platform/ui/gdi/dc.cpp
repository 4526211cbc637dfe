/*
 * Emulates a GDI device context on top of QPainter. Selected objects, colours, mapping, clip and
 * raster operation live in one State, which SaveDC copies and RestoreDC brings back. A drawing
 * call typically logs itself when recording, stops if there is no painter, maps its logical
 * coordinates to device pixels with integer arithmetic and paints under an identity transform:
 * thin pens pixel by pixel, wide pens and fills as painter paths with a matching composition mode.
 * Compound shapes switch recording off while they call simpler ones, so those inner steps stay out
 * of the log. A memory context has no surface until a bitmap is selected.
 */
#include "platform/ui/gdi/dc.h"

#include "platform/ui/gdi/font_map.h"
#include "platform/ui/gdi/text_layout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vexa::ui {

// Everything SaveDC must capture belongs here, because it copies the whole struct and RestoreDC
// assigns it back. The selected bitmap's pixels, the open path and the painter are kept outside
// and are not rolled back.
struct CDC::State {
    CPen pen;
    CBrush brush;
    CFont font;
    CBitmap* bitmap = nullptr;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int rop2 = R2_COPYPEN;
    int polyFill = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    CPoint pos;
    int mapMode = MM_TEXT;
    CPoint winOrg;
    CPoint vpOrg;
    // Extents are divisors in the mapping, so they must never become zero. 1:1 makes the default
    // mapping a plain shift by the origins.
    CSize winExt{1, 1};
    CSize vpExt{1, 1};
    // Tells "no clip" from "a clip that is empty": with the flag set and an empty region nothing
    // may be drawn, while without the flag the region is ignored.
    bool hasClip = false;
    QRegion clip; // device pixels
};

namespace {

// Paints in device pixels with a plain copy, whatever the mapping and the raster operation; the
// painter's state comes back when the scope ends.
class DevicePixels {
public:
    // The save must come before the two setters, since it is the caller's transform and
    // composition mode that restore() has to bring back. Pen, brush, font and clip changes made
    // within the scope are undone too.
    explicit DevicePixels(QPainter& painter) : m_painter(painter) {
        painter.save();
        painter.setTransform(QTransform());
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    ~DevicePixels() { m_painter.restore(); }
    // A copy would call restore() a second time for one save() and unbalance the painter's state
    // stack.
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

private:
    QPainter& m_painter;
};

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A COLORREF holds red in its lowest byte, so RGB(255, 0, 0) prints as #0000FF. The mask limits
// the output to seven characters, which fits the buffer.
std::string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", unsigned(v & 0xFFFFFF));
    return buf;
}

// Formatting of recorded calls: integers in decimal, colours as #BBGGRR, text quoted.
struct Arg {
    std::string text;
    Arg(int v) : text(std::to_string(v)) {}
    Arg(unsigned v) : text(std::to_string(v)) {}
    Arg(long v) : text(std::to_string(v)) {}
    Arg(unsigned long v) : text(std::to_string(v)) {}
    // The argument's type decides the quoting: a std::string counts as drawn text and gets quotes,
    // while a const char* goes in as it is. That is why callers pass .c_str() on the results of
    // Describe, Hex and Points.
    Arg(const std::string& s) : text("\"" + s + "\"") {}
    Arg(const char* s) : text(s) {}
    Arg(CPoint p) : text(std::to_string(p.x) + "," + std::to_string(p.y)) {}
    Arg(CSize s) : text(std::to_string(s.cx) + "," + std::to_string(s.cy)) {}
    Arg(const CRect& r)
        : text(std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom)) {}
};

// Builds one log line without spaces between arguments: Call("LineTo", {3, 4}) gives LineTo(3,4).
std::string Call(const char* name, std::initializer_list<Arg> args) {
    std::string s = name;
    s += '(';
    bool first = true;
    for (const Arg& a : args) {
        if (!first)
            s += ',';
        s += a.text;
        first = false;
    }
    s += ')';
    return s;
}

// Points are separated by spaces and coordinates by commas, so (1,2) and (3,4) become "1,2 3,4".
std::string Points(const CPoint* p, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        s += std::to_string(p[i].x) + "," + std::to_string(p[i].y);
    }
    return s;
}

// The Describe overloads give the log a stable text for each object. The pen's number is its full
// style, with any geometric, cap and join bits still in it, not just the dash style.
std::string Describe(const CPen& p) {
    return "Pen(" + std::to_string(p.GetStyle()) + "," + std::to_string(p.GetWidth()) + "," +
           Hex(p.GetColor()) + ")";
}
std::string Describe(const CBrush& b) {
    switch (b.GetStyle()) {
    case BS_NULL:
        return "Brush(null)";
    case BS_HATCHED:
        return "Brush(hatch," + std::to_string(b.GetHatch()) + "," + Hex(b.GetColor()) + ")";
    case BS_PATTERN:
        return "Brush(pattern," + std::to_string(b.GetPattern().width()) + "x" +
               std::to_string(b.GetPattern().height()) + ")";
    default:
        return "Brush(" + Hex(b.GetColor()) + ")";
    }
}
// Only face, height, weight, escapement, italic and underline appear. Two fonts that differ in
// another LOGFONT field give the same text in the log.
std::string Describe(const CFont& f) {
    const LOGFONT& lf = f.GetLogFont();
    return "Font(\"" + lf.FaceName() + "\"," + std::to_string(lf.lfHeight) + "," +
           std::to_string(lf.lfWeight) + "," + std::to_string(lf.lfEscapement) +
           (lf.lfItalic ? ",italic" : "") + (lf.lfUnderline ? ",underline" : "") + ")";
}

// Composition for a raster operation; false when nothing is to be drawn.
bool ApplyRop2(QPainter& p, int rop, QColor& color) {
    using M = QPainter::CompositionMode;
    // The default covers R2_COPYPEN. Black and white are reached by overwriting the caller's
    // colour instead of by a mode, so a caller must set its pen or brush from color after this
    // call, not before. The painter's mode is left changed, so callers wrap the call in save() and
    // restore().
    M mode = M::CompositionMode_SourceOver;
    switch (rop) {
    case R2_BLACK:
        color = Qt::black;
        break;
    case R2_WHITE:
        color = Qt::white;
        break;
    case R2_NOP:
        return false;
    case R2_NOT:
        mode = M::RasterOp_NotDestination;
        break;
    case R2_XORPEN:
        mode = M::RasterOp_SourceXorDestination;
        break;
    case R2_NOTXORPEN:
        mode = M::RasterOp_NotSourceXorDestination;
        break;
    case R2_MERGEPEN:
        mode = M::RasterOp_SourceOrDestination;
        break;
    case R2_MASKPEN:
        mode = M::RasterOp_SourceAndDestination;
        break;
    case R2_NOTCOPYPEN:
        mode = M::RasterOp_NotSource;
        break;
    case R2_NOTMERGEPEN:
        mode = M::RasterOp_NotSourceAndNotDestination;
        break;
    case R2_NOTMASKPEN:
        mode = M::RasterOp_NotSourceOrNotDestination;
        break;
    case R2_MASKPENNOT:
        mode = M::RasterOp_SourceAndNotDestination;
        break;
    case R2_MASKNOTPEN:
        mode = M::RasterOp_NotSourceAndDestination;
        break;
    case R2_MERGENOTPEN:
        mode = M::RasterOp_NotSourceOrDestination;
        break;
    case R2_MERGEPENNOT:
        mode = M::RasterOp_SourceOrNotDestination;
        break;
    default:
        break;
    }
    p.setCompositionMode(mode);
    return true;
}

Qt::BrushStyle HatchStyle(int hatch) {
    switch (hatch) {
    case HS_HORIZONTAL:
        return Qt::HorPattern;
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::FDiagPattern;
    case HS_BDIAGONAL:
        return Qt::BDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

// Cosmetic dash patterns in pixels, alternating on and off.
std::vector<int> CosmeticPattern(uint32_t style) {
    // Entries at even positions are drawn and those at odd positions are gaps. PS_DASH thus
    // repeats every 24 pixels, 18 on and 6 off. An empty result means a solid line.
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE:
        return {1, 1};
    default:
        return {};
    }
}

int64_t MulDiv64(int64_t a, int64_t b, int64_t c) {
    if (c == 0)
        return a;
    // Rounded to nearest, halves away from zero, as the original mapping does.
    int64_t n = a * b;
    // Adding half the divisor before dividing absolute values rounds to nearest, and the sign is
    // put back afterwards. For 5 * 1 / 2 this is (5 + 1) / 2 = 3, and for -5 it is -3, so shapes
    // round alike on both sides of the origin.
    int64_t q = (std::llabs(n) + std::llabs(c) / 2) / std::llabs(c);
    return ((n < 0) != (c < 0)) ? -q : q;
}

} // namespace

CDC::CDC() : m_state(std::make_unique<State>()) {}

// Draws straight onto the caller's image, which must outlive this context. The resolution is
// written into that image before the painter starts, because the painter takes its metrics from
// the device. A null image leaves a context with state but no painter.
CDC::CDC(QImage* image) : CDC() {
    if (!image || image->isNull())
        return;
    image->setDotsPerMeterX(kDotsPerMeter);
    image->setDotsPerMeterY(kDotsPerMeter);
    m_image = image;
    Begin(image);
}

// Qt normally lets a widget be painted only inside its paint event. If the painter cannot start,
// the context keeps working as a state holder and its drawing calls put nothing on the widget.
CDC::CDC(QWidget* widget) : CDC() {
    if (widget)
        Begin(widget);
}

// The printing flag is set even without a device, because GetDeviceCaps and CreateCompatibleDC
// read it independently of the painter.
CDC::CDC(QPagedPaintDevice* printer) : CDC() {
    m_printing = true;
    if (printer)
        Begin(printer);
}

// Borrows a painter that someone else began and will end. m_ownPainter stays empty, so End()
// merely forgets the pointer. When the painter draws on a QImage, the image is remembered too,
// which enables GetPixel, direct line drawing and use as a blit source.
CDC::CDC(QPainter* painter, bool printing) : CDC() {
    m_printing = printing;
    m_painter = painter;
    if (painter && painter->device() && painter->device()->devType() == QInternal::Image)
        m_image = static_cast<QImage*>(painter->device());
}

// A recorder has no painter and no pixels. Its calls add lines to m_record and still update the
// state, and the given size is what GetDeviceCaps reports as the surface.
std::unique_ptr<CDC> CDC::CreateRecording(CSize surface) {
    auto dc = std::make_unique<CDC>();
    dc->m_recording = true;
    dc->m_recordSize = surface;
    return dc;
}

CDC::~CDC() {
    End();
}

// Expects m_painter to be null on entry, as it is in the constructors and after End(). On failure
// it stays null, which is the condition the drawing methods test. Shapes are drawn without
// antialiasing so that edges fall on whole pixels, while text keeps it.
void CDC::Begin(QPaintDevice* device) {
    m_ownPainter = std::make_unique<QPainter>();
    if (!m_ownPainter->begin(device)) {
        m_ownPainter.reset();
        return;
    }
    m_painter = m_ownPainter.get();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
}

// The painter must end before the image under it is released or replaced, so callers run this
// before touching m_bitmapPixels. A borrowed painter is left running.
void CDC::End() {
    if (m_ownPainter) {
        m_ownPainter->end();
        m_ownPainter.reset();
    }
    m_painter = nullptr;
}

void CDC::Record(const std::string& line) {
    if (m_recording)
        m_record.push_back(line);
}

QPaintDevice* CDC::Device() const {
    return m_painter ? m_painter->device() : nullptr;
}

// ---- memory contexts --------------------------------------------------------------------------------------

bool CDC::CreateCompatibleDC(CDC* dc) {
    Record("CreateCompatibleDC()");
    // The new context is only a holder for state: it has no surface, so it draws nothing until a
    // bitmap is selected. From the other context it takes over just the printing flag.
    End();
    m_image = nullptr;
    m_printing = dc && dc->m_printing;
    return true;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    Record(Call("SelectObject", {bitmap ? "Bitmap(" + std::to_string(bitmap->GetSize().cx) + "x" +
                                              std::to_string(bitmap->GetSize().cy) + ")"
                                        : std::string("Bitmap(null)")}));
    CBitmap* previous = m_bitmap;
    // A recorder only tracks which bitmap is selected, so that the next call can return it. It
    // never opens a painter on the bitmap.
    if (m_recording) {
        m_bitmap = bitmap;
        return previous;
    }
    // The order matters: the old painter is ended first, then the pixels it was drawing on are let
    // go. Passing null thus detaches the bitmap and leaves the context without a surface.
    End();
    m_bitmap = bitmap;
    m_image = nullptr;
    m_bitmapPixels.reset();
    if (bitmap && !bitmap->IsNull()) {
        // m_image is a raw pointer to what m_bitmapPixels holds, so the two must always change
        // together.
        m_bitmapPixels = bitmap->Shared();
        m_image = m_bitmapPixels.get();
        Begin(m_image);
        // A fresh painter starts unclipped, while the clip in the state survives a change of
        // bitmap and has to be applied again. No other setting needs this, because pen, brush,
        // font and mapping are read from the state for each drawing.
        if (m_state->hasClip && m_painter)
            m_painter->setClipRegion(m_state->clip);
    }
    return previous;
}

// Releases the surface but keeps m_state and the saved states, so queries such as GetCurrentPen
// still work afterwards.
void CDC::DeleteDC() {
    Record("DeleteDC()");
    End();
    m_bitmap = nullptr;
    m_bitmapPixels.reset();
    m_image = nullptr;
}

// ---- objects and state ------------------------------------------------------------------------------------

CPen CDC::SelectObject(const CPen& pen) {
    Record(Call("SelectObject", {Describe(pen).c_str()}));
    // The previous object is returned by value. A caller restores it by selecting the returned
    // copy again, and no pointer into the context is handed out.
    return std::exchange(m_state->pen, pen);
}

CBrush CDC::SelectObject(const CBrush& brush) {
    Record(Call("SelectObject", {Describe(brush).c_str()}));
    return std::exchange(m_state->brush, brush);
}

CFont CDC::SelectObject(const CFont& font) {
    Record(Call("SelectObject", {Describe(font).c_str()}));
    return std::exchange(m_state->font, font);
}

// Forwards to the overload for the type the variant holds, and that overload writes the log line.
// If it holds none of the three, nothing is selected or logged and an empty object comes back.
GdiObject CDC::SelectObject(const GdiObject& object) {
    if (auto* p = std::get_if<CPen>(&object))
        return SelectObject(*p);
    if (auto* b = std::get_if<CBrush>(&object))
        return SelectObject(*b);
    if (auto* f = std::get_if<CFont>(&object))
        return SelectObject(*f);
    return {};
}

// Each type is asked in turn whether the index is one of its stock objects. The log shows a
// SelectObject with the resulting object, not the index. An index that none of them accepts
// changes nothing.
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

// The return value is the new depth of the stack, so the first save gives 1. RestoreDC accepts
// that number.
int CDC::SaveDC() {
    Record("SaveDC()");
    m_saved.push_back(*m_state);
    return int(m_saved.size());
}

// Takes either an absolute level as returned by SaveDC or a negative one counted from the top. It
// returns false and leaves the state alone if the level does not exist, which includes 0.
bool CDC::RestoreDC(int savedDC) {
    Record(Call("RestoreDC", {savedDC}));
    int n = int(m_saved.size());
    // With three saved states, -1 and 3 both give index 2, the latest one, and 1 gives index 0,
    // the oldest.
    int index = savedDC < 0 ? n + savedDC : savedDC - 1;
    if (index < 0 || index >= n)
        return false;
    *m_state = m_saved[size_t(index)];
    // The restored entry is dropped together with those saved after it, so a level can be restored
    // only once.
    m_saved.resize(size_t(index));
    if (m_painter) {
        // The clip region is in device pixels, but setClipRegion reads it through the painter's
        // transform, so the transform is reset first. The clip is the one restored setting the
        // painter holds itself. The others are read from the state when something is drawn.
        m_painter->setTransform(QTransform());
        if (m_state->hasClip)
            m_painter->setClipRegion(m_state->clip);
        else
            m_painter->setClipping(false);
    }
    return true;
}

int CDC::SetBkMode(int mode) {
    Record(Call("SetBkMode", {mode}));
    return std::exchange(m_state->bkMode, mode);
}
int CDC::GetBkMode() const {
    return m_state->bkMode;
}
COLORREF CDC::SetBkColor(COLORREF color) {
    Record(Call("SetBkColor", {Hex(color).c_str()}));
    // The upper byte is cut off when storing, so GetBkColor and later comparisons see a plain
    // 24-bit colour.
    return std::exchange(m_state->bkColor, color & 0xFFFFFF);
}
COLORREF CDC::GetBkColor() const {
    return m_state->bkColor;
}
COLORREF CDC::SetTextColor(COLORREF color) {
    Record(Call("SetTextColor", {Hex(color).c_str()}));
    return std::exchange(m_state->textColor, color & 0xFFFFFF);
}
COLORREF CDC::GetTextColor() const {
    return m_state->textColor;
}
// The call is logged even when the mode is refused. A refused mode returns 0 and keeps the old
// one, and since 0 lies outside the accepted range it cannot be mistaken for a previous mode.
int CDC::SetROP2(int mode) {
    Record(Call("SetROP2", {mode}));
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return std::exchange(m_state->rop2, mode);
}
int CDC::GetROP2() const {
    return m_state->rop2;
}
int CDC::SetPolyFillMode(int mode) {
    Record(Call("SetPolyFillMode", {mode}));
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return std::exchange(m_state->polyFill, mode);
}
int CDC::GetPolyFillMode() const {
    return m_state->polyFill;
}

// ---- mapping ----------------------------------------------------------------------------------------------

int CDC::SetMapMode(int mode) {
    Record(Call("SetMapMode", {mode}));
    // Only the modes drawings use; an isotropic mode would need extents kept in proportion.
    if (mode != MM_TEXT && mode != MM_ANISOTROPIC)
        return 0;
    int old = std::exchange(m_state->mapMode, mode);
    // Going back to MM_TEXT resets the extents to 1:1, so one logical unit is one pixel again. The
    // window and viewport origins are kept and still shift the drawing.
    if (mode == MM_TEXT) {
        m_state->winExt = {1, 1};
        m_state->vpExt = {1, 1};
    }
    return old;
}
int CDC::GetMapMode() const {
    return m_state->mapMode;
}

// The window origin is the logical point that lands on the viewport origin, so raising it moves
// the drawing towards the upper left when both extents are positive.
CPoint CDC::SetWindowOrg(int32_t x, int32_t y) {
    Record(Call("SetWindowOrg", {x, y}));
    return std::exchange(m_state->winOrg, CPoint(x, y));
}
CPoint CDC::GetWindowOrg() const {
    return m_state->winOrg;
}
CPoint CDC::SetViewportOrg(int32_t x, int32_t y) {
    Record(Call("SetViewportOrg", {x, y}));
    return std::exchange(m_state->vpOrg, CPoint(x, y));
}
CPoint CDC::OffsetViewportOrg(int32_t dx, int32_t dy) {
    Record(Call("OffsetViewportOrg", {dx, dy}));
    CPoint old = m_state->vpOrg;
    m_state->vpOrg.Offset(dx, dy);
    return old;
}
CPoint CDC::GetViewportOrg() const {
    return m_state->vpOrg;
}

// The extents are ignored in MM_TEXT, so MM_ANISOTROPIC must be set first. The previous value is
// returned whether or not the new one was taken.
CSize CDC::SetWindowExt(int32_t cx, int32_t cy) {
    Record(Call("SetWindowExt", {cx, cy}));
    CSize old = m_state->winExt;
    // A zero extent would later be a divisor in LPtoDP, DPtoLP, MappingTransform and PenScale.
    // Negative extents are accepted and flip the axis.
    if (m_state->mapMode != MM_TEXT && cx != 0 && cy != 0)
        m_state->winExt = {cx, cy};
    return old;
}
CSize CDC::GetWindowExt() const {
    return m_state->winExt;
}
CSize CDC::SetViewportExt(int32_t cx, int32_t cy) {
    Record(Call("SetViewportExt", {cx, cy}));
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
    for (int i = 0; i < count && points; ++i) {
        CPoint& p = points[i];
        // Device = (logical - window origin) * viewport extent / window extent + viewport origin.
        // With window origin 10, viewport origin 100 and extents 2 to 1, x = 15 gives 5 * 2 + 100
        // = 110.
        p.x = int32_t(MulDiv64(p.x - s.winOrg.x, s.vpExt.cx, s.winExt.cx) + s.vpOrg.x);
        p.y = int32_t(MulDiv64(p.y - s.winOrg.y, s.vpExt.cy, s.winExt.cy) + s.vpOrg.y);
    }
}
void CDC::LPtoDP(CRect* r) const {
    if (!r)
        return;
    // Only the two corners are mapped. Under a negative extent right may come out left of left, so
    // users who need an ordered rectangle normalize it, as DeviceRect does.
    CPoint pts[2] = {r->TopLeft(), r->BottomRight()};
    LPtoDP(pts, 2);
    *r = CRect(pts[0], pts[1]);
}
void CDC::LPtoDP(CSize* s) const {
    if (!s)
        return;
    // A size is a distance, so the origins do not take part. With a negative extent the result
    // changes sign, and callers that need a length take the absolute value.
    s->cx = int32_t(MulDiv64(s->cx, m_state->vpExt.cx, m_state->winExt.cx));
    s->cy = int32_t(MulDiv64(s->cy, m_state->vpExt.cy, m_state->winExt.cy));
}
// Swaps the extents and origins of LPtoDP. Both directions round, so a round trip need not be
// exact: at viewport 1 to window 2, logical 5 becomes device 3, which comes back as 6.
void CDC::DPtoLP(CPoint* points, int count) const {
    const State& s = *m_state;
    for (int i = 0; i < count && points; ++i) {
        CPoint& p = points[i];
        p.x = int32_t(MulDiv64(p.x - s.vpOrg.x, s.winExt.cx, s.vpExt.cx) + s.winOrg.x);
        p.y = int32_t(MulDiv64(p.y - s.vpOrg.y, s.winExt.cy, s.vpExt.cy) + s.winOrg.y);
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
    s->cx = int32_t(MulDiv64(s->cx, m_state->winExt.cx, m_state->vpExt.cx));
    s->cy = int32_t(MulDiv64(s->cy, m_state->winExt.cy, m_state->vpExt.cy));
}

// The same mapping as LPtoDP as a matrix, but without rounding to whole pixels. With extents 2 to
// 1, window origin 10 and viewport origin 100 the shift is 100 - 20 = 80, so x = 15 again gives
// 110.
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
    // The order of the branches matters. A recorder has no device and answers with its fixed size,
    // and an image is measured directly at the logical resolution. Only then is the device
    // examined for the kinds of printer that have their own resolution and margins.
    if (m_recording) {
        width = m_recordSize.cx;
        height = m_recordSize.cy;
    } else if (m_image) {
        width = m_image->width();
        height = m_image->height();
    } else if (auto* printer = dynamic_cast<QPrinter*>(dev)) {
        dpiX = dpiY = printer->resolution();
        QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
        QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
        width = page.width();
        height = page.height();
        // The offset is the unprintable margin, measured from the paper's edge to the printable
        // area in device pixels.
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
    // Surfaces without paper, such as images and widgets, count as paper of their own size with no
    // margin.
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
        // Pixels divided by dots per inch give inches, and 25.4 turns these into millimetres: 4800
        // pixels at 600 dpi are 8 inches or 203.2 mm, reported as 203.
        return int(std::lround(width * 25.4 / dpiX));
    case VERTSIZE:
        return int(std::lround(height * 25.4 / dpiY));
    case BITSPIXEL:
        return 32;
    case PHYSICALWIDTH:
        // Paper size and margins are reported only for a printing context. Others answer 0 even
        // though the values are known.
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

// ---- pixels of lines and fills ----------------------------------------------------------------------------

namespace {

// Result of MakeDevicePen. With null set there is nothing to stroke. With cosmetic set the QPen
// stays at its default, and the line code reads colour and dashes from the selected CPen instead.
struct DevicePen {
    bool null = true;
    bool cosmetic = true; // one device pixel, drawn pixel by pixel so end points and XOR are exact
    QPen pen;
    std::vector<int> pattern;
};

} // namespace

// Bresenham through the points, each segment without its last pixel (the original's rule, which also keeps
// XOR drawing from hitting a joint twice); dashes continue from one segment to the next. All pixels of the
// figure go to the painter in one call.
void CDC::CosmeticPolyline(const std::vector<CPoint>& pts, bool closed, bool lastPixel) {
    if (pts.size() < 2 || !m_painter)
        return;
    const State& s = *m_state;
    // A solid pen has no pattern, so the period stays 0 and the dash test below is skipped for its
    // pixels.
    std::vector<int> pattern = CosmeticPattern(s.pen.GetBaseStyle());
    int period = 0;
    for (int v : pattern)
        period += v;
    // Drawn and gap pixels are collected separately because they are painted in different colours,
    // the gaps only in opaque background mode. The counter is shared by all segments of the
    // figure, which is what carries the dashes round the corners.
    std::vector<QPoint> on, off;
    uint32_t styleCounter = 0;
    auto segment = [&](CPoint from, CPoint to, bool includeEnd) {
        // dy is kept negative, so err can be compared with both deltas in one loop for every
        // direction. From (0,0) to (3,1): dx = 3, dy = -1, err = 2, and the loop plots (0,0),
        // (1,0) and (2,1), then stops at (3,1) without plotting it.
        int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
        int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
        int err = dx + dy;
        int x = from.x, y = from.y;
        while (true) {
            bool atEnd = x == to.x && y == to.y;
            if (atEnd && !includeEnd)
                break;
            bool ink = true;
            if (period > 0) {
                // Finds which run of the pattern this pixel falls into. With {18, 6} and the
                // counter at 20, the position is not below 18 but is below 24, so it belongs to
                // run 1, a gap.
                int pos = int(styleCounter % uint32_t(period));
                int acc = 0;
                for (size_t i = 0; i < pattern.size(); ++i) {
                    acc += pattern[i];
                    if (pos < acc) {
                        ink = (i % 2) == 0;
                        break;
                    }
                }
                ++styleCounter;
            }
            (ink ? on : off).emplace_back(x, y);
            if (atEnd)
                break;
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    };
    // The end pixel is drawn only for the final segment of an open figure, and only on request. At
    // inner joints it is left to the next segment, which starts on that pixel.
    for (size_t i = 1; i < pts.size(); ++i)
        segment(pts[i - 1], pts[i], lastPixel && !closed && i + 1 == pts.size());
    // The closing segment also leaves out its end, since that is the figure's first pixel and
    // already drawn. Under XOR a second hit would erase it.
    if (closed)
        segment(pts.back(), pts.front(), false);

    // On a 32-bit image the pixels are written directly: much faster than points through the painter. Only
    // while no copy shares the pixels: writing would detach the image from the buffer the painter draws on.
    const bool direct =
        m_image && m_image->isDetached() &&
        (m_image->format() == QImage::Format_RGB32 || m_image->format() == QImage::Format_ARGB32 ||
         m_image->format() == QImage::Format_ARGB32_Premultiplied);
    // Paints one set of pixels in one colour with the current raster operation, either straight
    // into the image or through the painter.
    auto plot = [&](const std::vector<QPoint>& points, QColor c) {
        if (points.empty())
            return;
        if (direct) {
            const QRect bounds = m_image->rect();
            const bool clipped = s.hasClip;
            // Direct writing bypasses the painter and therefore its clip, so the state's clip is
            // tested here for each pixel. A clip of one rectangle is tested as a QRect, and only
            // other shapes need the slower region test.
            const bool simpleClip = clipped && s.clip.rectCount() == 1;
            const QRect clipRect = simpleClip ? s.clip.boundingRect() : bounds;
            const uint32_t src = c.rgb() & 0xFFFFFF;
            for (const QPoint& p : points) {
                if (!bounds.contains(p) || (simpleClip && !clipRect.contains(p)) ||
                    (clipped && !simpleClip && !s.clip.contains(p)))
                    continue;
                auto* px = reinterpret_cast<uint32_t*>(m_image->scanLine(p.y())) + p.x();
                uint32_t d = *px & 0xFFFFFF;
                uint32_t out;
                // Computes by hand the operations that ApplyRop2 expresses as painter modes, and
                // the two lists have to agree. The inversions also set bits above the 24 colour
                // bits. These are masked off when the pixel is written, and the pixel is made
                // opaque.
                switch (s.rop2) {
                case R2_BLACK:
                    out = 0;
                    break;
                case R2_WHITE:
                    out = 0xFFFFFF;
                    break;
                case R2_NOP:
                    out = d;
                    break;
                case R2_NOT:
                    out = ~d;
                    break;
                case R2_XORPEN:
                    out = src ^ d;
                    break;
                case R2_NOTXORPEN:
                    out = ~(src ^ d);
                    break;
                case R2_MERGEPEN:
                    out = src | d;
                    break;
                case R2_MASKPEN:
                    out = src & d;
                    break;
                case R2_NOTCOPYPEN:
                    out = ~src;
                    break;
                case R2_NOTMERGEPEN:
                    out = ~(src | d);
                    break;
                case R2_NOTMASKPEN:
                    out = ~(src & d);
                    break;
                case R2_MASKPENNOT:
                    out = src & ~d;
                    break;
                case R2_MASKNOTPEN:
                    out = ~src & d;
                    break;
                case R2_MERGENOTPEN:
                    out = ~src | d;
                    break;
                case R2_MERGEPENNOT:
                    out = src | ~d;
                    break;
                default:
                    out = src;
                    break;
                }
                *px = 0xFF000000u | (out & 0xFFFFFF);
            }
            return;
        }
        // The points are device pixels already, so the transform must be neutral here. ApplyRop2
        // may replace c, which is why the pen is made after it.
        m_painter->save();
        m_painter->setTransform(QTransform());
        if (ApplyRop2(*m_painter, s.rop2, c)) {
            QPen pen(c, 1);
            pen.setCosmetic(true);
            m_painter->setPen(pen);
            m_painter->drawPoints(points.data(), int(points.size()));
        }
        m_painter->restore();
    };
    plot(on, ToQColor(s.pen.GetColor()));
    // Gaps are filled with the background colour only in opaque mode, and under the same raster
    // operation as the dashes. In transparent mode they leave the surface untouched.
    if (!pattern.empty() && s.bkMode == OPAQUE)
        plot(off, ToQColor(s.bkColor));
}

namespace {

// The pen in device units, or null.
DevicePen MakeDevicePen(const CPen& pen, double scale) {
    DevicePen d;
    if (pen.IsNull())
        return d;
    d.null = false;
    // A pen 1 wide at scale 3 becomes a 3-pixel stroke. A pen 2 wide at scale 0.25 comes to half a
    // pixel and is treated as cosmetic unless it is geometric.
    double width = pen.GetWidth() * scale;
    bool geometric = (pen.GetStyle() & PS_GEOMETRIC) != 0;
    if (width <= 1.0 && !geometric)
        return d;
    d.cosmetic = false;
    // A geometric pen can get here with a width below one pixel and is held at 1. Whole-pixel
    // widths keep strokes even when drawn without antialiasing.
    d.pen = QPen(ToQColor(pen.GetColor()), std::max(1.0, std::round(width)));
    switch (pen.GetStyle() & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
        d.pen.setCapStyle(Qt::SquareCap);
        break;
    case PS_ENDCAP_FLAT:
        d.pen.setCapStyle(Qt::FlatCap);
        break;
    default:
        d.pen.setCapStyle(Qt::RoundCap);
    }
    switch (pen.GetStyle() & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
        d.pen.setJoinStyle(Qt::BevelJoin);
        break;
    case PS_JOIN_MITER:
        d.pen.setJoinStyle(Qt::MiterJoin);
        break;
    default:
        d.pen.setJoinStyle(Qt::RoundJoin);
    }
    // Wide pens made without the geometric flag draw solid; geometric ones keep their dashes.
    if (geometric) {
        // Qt measures these dashes in multiples of the pen width, so they grow with the pen,
        // unlike the fixed pixel runs of CosmeticPattern.
        switch (pen.GetBaseStyle()) {
        case PS_DASH:
            d.pen.setStyle(Qt::DashLine);
            break;
        case PS_DOT:
        case PS_ALTERNATE:
            d.pen.setStyle(Qt::DotLine);
            break;
        case PS_DASHDOT:
            d.pen.setStyle(Qt::DashDotLine);
            break;
        case PS_DASHDOTDOT:
            d.pen.setStyle(Qt::DashDotDotLine);
            break;
        default:
            break;
        }
    }
    return d;
}

} // namespace

// Pen widths follow the horizontal scale of the mapping.
double CDC::PenScale() const {
    return std::abs(double(m_state->vpExt.cx) / m_state->winExt.cx);
}

// Strokes with a wide pen only. It returns without drawing for a null or cosmetic pen, for which
// callers use CosmeticPolyline or OutlineShape. The path must be in device pixels and m_painter
// must be set, which callers check.
void CDC::StrokePath(const QPainterPath& path) {
    const State& s = *m_state;
    DevicePen dp = MakeDevicePen(s.pen, PenScale());
    if (dp.null || dp.cosmetic)
        return;
    m_painter->save();
    m_painter->setTransform(QTransform());
    QColor c = dp.pen.color();
    if (ApplyRop2(*m_painter, s.rop2, c)) {
        dp.pen.setColor(c);
        m_painter->setPen(dp.pen);
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawPath(path);
    }
    m_painter->restore();
}

// Fills with the selected brush under the current raster operation, using the path's own fill
// rule. The path is in device pixels, and callers have checked m_painter. Code that needs another
// brush or operation changes the state around this call.
void CDC::FillShape(const QPainterPath& path) {
    const State& s = *m_state;
    const CBrush& b = s.brush;
    if (b.IsNull() || path.isEmpty())
        return;
    m_painter->save();
    m_painter->setTransform(QTransform());
    m_painter->setPen(Qt::NoPen);
    QColor c = ToQColor(b.GetColor());
    // An opaque hatch takes two passes: first the whole shape in the background colour, then the
    // hatch lines over it. The raster operation is applied to each pass, so it can combine with
    // the surface twice where lines run.
    if (b.GetStyle() == BS_HATCHED && s.bkMode == OPAQUE) {
        QColor bk = ToQColor(s.bkColor);
        if (ApplyRop2(*m_painter, s.rop2, bk)) {
            m_painter->setBrush(bk);
            m_painter->drawPath(path);
        }
    }
    // Run again after the background pass because that pass may have set its own mode, and because
    // c is a different colour. A pattern brush takes its pixels from the image and ignores c.
    if (ApplyRop2(*m_painter, s.rop2, c)) {
        if (b.GetStyle() == BS_HATCHED)
            m_painter->setBrush(QBrush(c, HatchStyle(b.GetHatch())));
        else if (b.GetStyle() == BS_PATTERN)
            m_painter->setBrush(QBrush(b.GetPattern()));
        else
            m_painter->setBrush(c);
        m_painter->drawPath(path);
    }
    m_painter->restore();
}

// ---- lines and shapes -------------------------------------------------------------------------------------

CPoint CDC::MoveTo(int32_t x, int32_t y) {
    Record(Call("MoveTo", {x, y}));
    // Stores the position in logical units and does not touch an open path. LineTo starts the new
    // figure when it finds that the position has moved.
    return std::exchange(m_state->pos, CPoint(x, y));
}

CPoint CDC::GetCurrentPosition() const {
    return m_state->pos;
}

namespace {

// A logical rectangle in device pixels, normalized.
CRect DeviceRect(const CDC& dc, CRect r) {
    // Mapping can swap the edges when an extent is negative, and callers can pass them swapped, so
    // the order is repaired after mapping. The right and bottom edges stay exclusive.
    dc.LPtoDP(&r);
    r.NormalizeRect();
    return r;
}

// Points appended to a path as a new figure.
void AddFigure(QPainterPath& path, const std::vector<CPoint>& pts, bool closed) {
    // Needs at least one point, which the callers' count checks ensure. The coordinates are whole
    // numbers, that is, pixel corners, as suits fills and paths that become regions. Strokes use
    // DevicePolyline instead.
    path.moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i].x, pts[i].y);
    if (closed)
        path.closeSubpath();
}

// Gives the centre line for a wide stroke. The half pixel moves each point from the pixel's corner
// to its middle, so pixel 10 becomes 10.5.
QPainterPath DevicePolyline(const std::vector<CPoint>& pts, bool closed) {
    QPainterPath path;
    if (pts.empty())
        return path;
    // Pixel centres, so wide strokes sit on the same pixels the thin ones use.
    path.moveTo(pts[0].x + 0.5, pts[0].y + 0.5);
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i].x + 0.5, pts[i].y + 0.5);
    if (closed)
        path.closeSubpath();
    return path;
}

} // namespace

// Draws from the current position without the last pixel, so a chain of calls touches each joint
// once. The position moves on even with a null pen, no painter or an open path, because the next
// LineTo starts from it.
bool CDC::LineTo(int32_t x, int32_t y) {
    Record(Call("LineTo", {x, y}));
    CPoint from = m_state->pos;
    m_state->pos = {x, y};
    if (m_pathOpen) {
        // A path stores device pixels, mapped as each point is added. A later change of mapping
        // does not move what is already in it.
        CPoint pts[2] = {from, {x, y}};
        LPtoDP(pts, 2);
        // A new figure starts only when the line does not continue the previous one, so
        // consecutive calls form one outline that can be filled. The element count is checked as
        // well because an empty path reports (0,0) as its position, which could match a real start
        // there.
        if (m_path->elementCount() == 0 || m_path->currentPosition() != QPointF(pts[0].x, pts[0].y))
            m_path->moveTo(pts[0].x, pts[0].y);
        m_path->lineTo(pts[1].x, pts[1].y);
        return true;
    }
    if (!m_painter)
        return true;
    std::vector<CPoint> pts = {from, {x, y}};
    LPtoDP(pts.data(), 2);
    DevicePen dp = MakeDevicePen(m_state->pen, PenScale());
    if (dp.null)
        return true;
    if (dp.cosmetic)
        CosmeticPolyline(pts, false, false);
    else
        StrokePath(DevicePolyline(pts, false));
    return true;
}

// Neither reads nor moves the current position. Fewer than two points is refused, though the call
// is still logged.
bool CDC::Polyline(const CPoint* points, int count) {
    if (!points || count < 2) {
        Record(Call("Polyline", {""}));
        return false;
    }
    Record(Call("Polyline", {Points(points, count).c_str()}));
    std::vector<CPoint> pts(points, points + count);
    LPtoDP(pts.data(), count);
    if (m_pathOpen) {
        AddFigure(*m_path, pts, false);
        return true;
    }
    if (!m_painter)
        return true;
    DevicePen dp = MakeDevicePen(m_state->pen, PenScale());
    if (dp.null)
        return true;
    if (dp.cosmetic) {
        CosmeticPolyline(pts, false, false);
    } else {
        StrokePath(DevicePolyline(pts, false));
    }
    return true;
}

// Fills first and then draws the outline, so the pen ends up on top along the edge. The closing
// side is added automatically, and the caller need not repeat the first point.
bool CDC::Polygon(const CPoint* points, int count) {
    if (!points || count < 2) {
        Record(Call("Polygon", {""}));
        return false;
    }
    Record(Call("Polygon", {Points(points, count).c_str()}));
    std::vector<CPoint> pts(points, points + count);
    LPtoDP(pts.data(), count);
    if (m_pathOpen) {
        AddFigure(*m_path, pts, true);
        return true;
    }
    if (!m_painter)
        return true;
    QPainterPath fill;
    // The fill rule matters only where the outline crosses itself: the middle of a five-pointed
    // star stays open with ALTERNATE and is filled with WINDING.
    fill.setFillRule(m_state->polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    AddFigure(fill, pts, true);
    FillShape(fill);
    DevicePen dp = MakeDevicePen(m_state->pen, PenScale());
    if (dp.null)
        return true;
    if (dp.cosmetic) {
        CosmeticPolyline(pts, true, false);
    } else {
        StrokePath(DevicePolyline(pts, true));
    }
    return true;
}

// Needs a start point plus three points for each curve, so 4, 7 or 10 points are accepted and 5 or
// 6 are not. Each curve starts where the one before it ended. The current position is not used or
// changed.
bool CDC::PolyBezier(const CPoint* points, int count) {
    if (!points || count < 4 || (count - 1) % 3 != 0) {
        Record(Call("PolyBezier", {""}));
        return false;
    }
    Record(Call("PolyBezier", {Points(points, count).c_str()}));
    std::vector<CPoint> pts(points, points + count);
    LPtoDP(pts.data(), count);
    if (m_pathOpen) {
        m_path->moveTo(pts[0].x, pts[0].y);
        for (size_t i = 1; i + 2 < pts.size(); i += 3)
            m_path->cubicTo(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
        return true;
    }
    if (!m_painter)
        return true;
    QPainterPath path;
    path.moveTo(pts[0].x + 0.5, pts[0].y + 0.5);
    for (size_t i = 1; i + 2 < pts.size(); i += 3)
        path.cubicTo(pts[i].x + 0.5, pts[i].y + 0.5, pts[i + 1].x + 0.5, pts[i + 1].y + 0.5,
                     pts[i + 2].x + 0.5, pts[i + 2].y + 0.5);
    DevicePen dp = MakeDevicePen(m_state->pen, PenScale());
    if (dp.null)
        return true;
    if (!dp.cosmetic) {
        StrokePath(path);
        return true;
    }
    // Thin curves: flattened and drawn as cosmetic segments, ending on the last point as the original does.
    QPolygonF poly = path.toFillPolygon();
    // For an open curve the polygon comes back with its start point repeated at the end. Removing
    // that point keeps the outline from gaining a straight line back to the start.
    if (poly.size() > 1 && poly.isClosed())
        poly.removeLast();
    std::vector<CPoint> flat;
    for (const QPointF& q : poly) {
        // Undoes the half-pixel shift: 10.5 falls back to pixel 10. Neighbouring points that land
        // in the same pixel are merged into one.
        CPoint c(int32_t(std::floor(q.x())), int32_t(std::floor(q.y())));
        if (flat.empty() || !(flat.back() == c))
            flat.push_back(c);
    }
    CosmeticPolyline(flat, false, true);
    return true;
}

// Takes three points for each curve, since the current position serves as the start. The position
// then moves to the last end point, also when there is no painter.
bool CDC::PolyBezierTo(const CPoint* points, int count) {
    if (!points || count < 3 || count % 3 != 0) {
        Record(Call("PolyBezierTo", {""}));
        return false;
    }
    Record(Call("PolyBezierTo", {Points(points, count).c_str()}));
    std::vector<CPoint> all;
    all.reserve(size_t(count) + 1);
    all.push_back(m_state->pos);
    all.insert(all.end(), points, points + count);
    m_state->pos = points[count - 1];
    if (m_pathOpen) {
        LPtoDP(all.data(), int(all.size()));
        if (m_path->elementCount() == 0 || m_path->currentPosition() != QPointF(all[0].x, all[0].y))
            m_path->moveTo(all[0].x, all[0].y);
        // The points go into the path by hand here, unlike in PolyBezier, whose moveTo would start
        // a new figure each time and break an outline made from several calls.
        for (size_t i = 1; i + 2 < all.size(); i += 3)
            m_path->cubicTo(all[i].x, all[i].y, all[i + 1].x, all[i + 1].y, all[i + 2].x, all[i + 2].y);
        return true;
    }
    // Drawn as a PolyBezier from the current position, without recording that call too.
    bool rec = std::exchange(m_recording, false);
    bool ok = PolyBezier(all.data(), int(all.size()));
    m_recording = rec;
    return ok;
}

// As in GDI, the right and bottom edges are not part of the shape. The three kinds of pen need
// different fills so that, under a raster operation such as XOR, a thin outline and the fill do
// not meet on the same pixels.
bool CDC::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
    Record(Call("Rectangle", {l, t, r, b}));
    if (!m_painter)
        return true;
    CRect rc = DeviceRect(*this, CRect(l, t, r, b));
    DevicePen dp = MakeDevicePen(m_state->pen, PenScale());
    if (dp.null) {
        // Without a pen the original fills one pixel less to the right and bottom; drawings rely on it.
        QPainterPath fill;
        fill.addRect(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1);
        FillShape(fill);
        return true;
    }
    if (dp.cosmetic) {
        // The fill leaves out the ring that the outline covers. A 10 by 5 rectangle has an
        // interior of 8 by 3, and one up to two pixels wide or high has none.
        if (rc.Width() > 2 && rc.Height() > 2) {
            QPainterPath fill;
            fill.addRect(rc.left + 1, rc.top + 1, rc.Width() - 2, rc.Height() - 2);
            FillShape(fill);
        }
        if (rc.IsRectEmpty())
            return true;
        // Corner pixels, with the exclusive edges pulled in by one: a 10 by 5 rectangle at the
        // origin gives (0,0), (9,0), (9,4) and (0,4).
        std::vector<CPoint> ring = {{rc.left, rc.top},
                                    {rc.right - 1, rc.top},
                                    {rc.right - 1, rc.bottom - 1},
                                    {rc.left, rc.bottom - 1}};
        // In a rectangle one pixel wide or high the ring would run out and back over the same
        // pixels, which cancels under XOR. It is drawn once instead, as a single line including
        // its last pixel.
        if (rc.Width() == 1 || rc.Height() == 1)
            CosmeticPolyline({ring[0], ring[2]}, false, true);
        else
            CosmeticPolyline(ring, true, false);
        return true;
    }
    // Wide pens straddle the outline of the pixels the rectangle covers.
    QPainterPath fill;
    fill.addRect(rc.left, rc.top, rc.Width(), rc.Height());
    FillShape(fill);
    QPainterPath outline;
    // An inside-frame pen is moved in by half its width so that nothing reaches past the
    // rectangle: with width 4 and 10 pixels across, the centre line runs from 2 to 8 and the
    // stroke covers 0 to 10. Other pens are centred on the edge pixels.
    double inset = (m_state->pen.GetBaseStyle() == PS_INSIDEFRAME) ? dp.pen.widthF() / 2 : 0.5;
    outline.addRect(QRectF(rc.left + inset, rc.top + inset, rc.Width() - 2 * inset, rc.Height() - 2 * inset));
    StrokePath(outline);
    return true;
}

// Curved outlines: a thin pen draws as Qt's one-pixel stroke, with the pen's raster operation.
void CDC::OutlineShape(const QPainterPath& path) {
    // Expects a path in device pixels that already runs through pixel centres, and a painter,
    // which the callers have checked. Dash styles of a thin pen are not looked at here.
    DevicePen dp = MakeDevicePen(m_state->pen, PenScale());
    if (dp.null)
        return;
    if (!dp.cosmetic) {
        StrokePath(path);
        return;
    }
    m_painter->save();
    m_painter->setTransform(QTransform());
    QColor c = ToQColor(m_state->pen.GetColor());
    if (ApplyRop2(*m_painter, m_state->rop2, c)) {
        // A pen of width 0 is Qt's one-pixel pen whatever the transform.
        m_painter->setPen(QPen(c, 0));
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawPath(path);
    }
    m_painter->restore();
}

bool CDC::RoundRect(const CRect& r, CPoint ellipse) {
    Record(Call("RoundRect", {r, ellipse}));
    if (!m_painter)
        return true;
    CRect rc = DeviceRect(*this, r);
    // The corner ellipse is a size and not a position, so it is mapped without the origins. Its
    // halves are the corner radii, taken as absolute values because an extent may be negative.
    CSize e(ellipse.x, ellipse.y);
    LPtoDP(&e);
    QRectF box(rc.left + 0.5, rc.top + 0.5, rc.Width() - 1, rc.Height() - 1);
    QPainterPath path;
    path.addRoundedRect(box, std::abs(e.cx) / 2.0, std::abs(e.cy) / 2.0);
    FillShape(path);
    OutlineShape(path);
    return true;
}

bool CDC::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
    Record(Call("Ellipse", {l, t, r, b}));
    if (!m_painter)
        return true;
    CRect rc = DeviceRect(*this, CRect(l, t, r, b));
    QPainterPath path;
    // The half-pixel start and the width less one run the outline through the centres of the
    // border pixels: a width of 10 from 0 gives 0.5 to 9.5, so pixels 0 to 9 are touched and the
    // right edge stays exclusive.
    path.addEllipse(QRectF(rc.left + 0.5, rc.top + 0.5, rc.Width() - 1, rc.Height() - 1));
    FillShape(path);
    OutlineShape(path);
    return true;
}

namespace {

// Angle in degrees (counter-clockwise, y up) of the radial from the box centre through p.
double RadialAngle(const QRectF& box, CPoint p) {
    // The y difference is reversed because device y grows downwards while the angle is measured
    // with y up, as Qt's arc functions expect.
    double dx = p.x - box.center().x();
    double dy = box.center().y() - p.y;
    // On an ellipse, scale to the unit circle so the angle names the same radial.
    if (box.width() > 0 && box.height() > 0)
        dx *= box.height() / box.width();
    return std::atan2(dy, dx) * 180.0 / M_PI;
}

// The arc of Arc and Pie in device pixels: counter-clockwise from the start radial to the end radial, a full
// turn when they meet.
struct DeviceArc {
    QRectF box;
    double start = 0;
    double sweep = 0;
};

// The start and end points need not lie on the ellipse. Only their direction from its centre
// counts, which is what RadialAngle extracts.
DeviceArc MakeDeviceArc(const CDC& dc, const CRect& r, CPoint start, CPoint end) {
    CRect rc = DeviceRect(dc, r);
    dc.LPtoDP(&start);
    dc.LPtoDP(&end);
    DeviceArc a;
    a.box = QRectF(rc.left + 0.5, rc.top + 0.5, rc.Width() - 1, rc.Height() - 1);
    a.start = RadialAngle(a.box, start);
    // The angles lie between -180 and 180, so the difference can be negative. From 90 to 0 gives
    // -90 and becomes 270, the long way round counter-clockwise. Equal angles give 0 and become a
    // full 360.
    a.sweep = RadialAngle(a.box, end) - a.start;
    if (a.sweep <= 0)
        a.sweep += 360;
    return a;
}

} // namespace

bool CDC::Arc(const CRect& r, CPoint start, CPoint end) {
    Record(Call("Arc", {r, start, end}));
    if (!m_painter)
        return true;
    DeviceArc a = MakeDeviceArc(*this, r, start, end);
    QPainterPath path;
    // The path has to begin on the arc itself. Without this move arcTo would first draw a line
    // from the path's origin.
    path.arcMoveTo(a.box, a.start);
    path.arcTo(a.box, a.start, a.sweep);
    OutlineShape(path);
    return true;
}

bool CDC::Pie(const CRect& r, CPoint start, CPoint end) {
    Record(Call("Pie", {r, start, end}));
    if (!m_painter)
        return true;
    DeviceArc a = MakeDeviceArc(*this, r, start, end);
    QPainterPath path;
    // Starting at the centre makes arcTo add the first radius, and closing the figure adds the
    // second.
    path.moveTo(a.box.center());
    path.arcTo(a.box, a.start, a.sweep);
    path.closeSubpath();
    FillShape(path);
    OutlineShape(path);
    return true;
}

// A fill with a given brush, not the selected one; it ignores the pen's raster operation.
void CDC::FillWithBrush(const QPainterPath& path, const CBrush& brush) {
    // FillShape reads the brush and raster operation from the state, so both are swapped for the
    // call and put back afterwards. The background mode and colour still apply if the given brush
    // is hatched.
    State& s = *m_state;
    CBrush saved = std::exchange(s.brush, brush);
    int rop = std::exchange(s.rop2, R2_COPYPEN);
    FillShape(path);
    s.brush = saved;
    s.rop2 = rop;
}

// The brush is passed by pointer and the selected one stays in place. Without a brush, or with an
// empty rectangle, nothing is drawn.
void CDC::FillRect(const CRect& r, const CBrush* brush) {
    Record(Call("FillRect", {r, brush ? Describe(*brush).c_str() : "null"}));
    if (!m_painter || !brush)
        return;
    CRect rc = DeviceRect(*this, r);
    if (rc.IsRectEmpty())
        return;
    QPainterPath path;
    path.addRect(rc.left, rc.top, rc.Width(), rc.Height());
    FillWithBrush(path, *brush);
}

void CDC::FillSolidRect(const CRect& r, COLORREF color) {
    Record(Call("FillSolidRect", {r, Hex(color).c_str()}));
    m_state->bkColor = color & 0xFFFFFF; // the original paints through the background colour and keeps it
    if (!m_painter)
        return;
    CRect rc = DeviceRect(*this, r);
    if (rc.IsRectEmpty())
        return;
    // Paints directly, without a brush or the raster operation, but still within the clip.
    DevicePixels plain(*m_painter);
    m_painter->fillRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()), ToQColor(color));
}

void CDC::FillSolidRect(int32_t x, int32_t y, int32_t cx, int32_t cy, COLORREF color) {
    FillSolidRect(CRect(x, y, x + cx, y + cy), color);
}

void CDC::FrameRect(const CRect& r, const CBrush* brush) {
    Record(Call("FrameRect", {r, brush ? Describe(*brush).c_str() : "null"}));
    if (!m_painter || !brush)
        return;
    // The sides are drawn with FillRect, so recording is paused to log a single FrameRect. Each
    // side is one logical unit thick and lies inside the rectangle. The corners are covered twice,
    // which does no harm because these fills overwrite and do not combine.
    bool rec = std::exchange(m_recording, false);
    CRect rc = r;
    FillRect(CRect(rc.left, rc.top, rc.right, rc.top + 1), brush);
    FillRect(CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), brush);
    FillRect(CRect(rc.left, rc.top, rc.left + 1, rc.bottom), brush);
    FillRect(CRect(rc.right - 1, rc.top, rc.right, rc.bottom), brush);
    m_recording = rec;
}

void CDC::Draw3dRect(const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(r.left, r.top, r.Width(), r.Height(), topLeft, bottomRight);
}

void CDC::Draw3dRect(int32_t x, int32_t y, int32_t cx, int32_t cy, COLORREF topLeft, COLORREF bottomRight) {
    Record(Call("Draw3dRect", {CRect(x, y, x + cx, y + cy), Hex(topLeft).c_str(), Hex(bottomRight).c_str()}));
    // Like the original, this leaves the background colour at the last colour filled.
    bool rec = std::exchange(m_recording, false);
    // The top row and left column each stop one short, leaving the top-right and bottom-left
    // corners to the second colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // The negative width reaches back from the exclusive edge and is put in order by DeviceRect.
    // For x = 0 and cx = 10 the strip runs from 9 to 10, the last column inside.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
    m_recording = rec;
}

// Handles button and scroll types and returns false for others. The parts are laid out in logical
// units and drawn with FillSolidRect and Draw3dRect. The arrow and the check mark are mapped by
// hand because they are painted in device pixels.
bool CDC::DrawFrameControl(const CRect& r, uint32_t type, uint32_t state) {
    Record(Call("DrawFrameControl", {r, type, state}));
    if (type != DFC_BUTTON && type != DFC_SCROLL)
        return false;
    if (!m_painter)
        return true;
    bool rec = std::exchange(m_recording, false);
    // FillSolidRect leaves its colour behind as the background colour, so the caller's value is
    // kept here and put back at the end.
    COLORREF bk = m_state->bkColor;
    CRect rc = r;
    if (type == DFC_SCROLL) {
        // A scroll-bar arrow button: the push-button face with a triangle pointing up or down.
        FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
        bool pushed = (state & DFCS_PUSHED) != 0;
        Draw3dRect(rc, pushed ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_BTNHIGHLIGHT),
                   pushed ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_3DDKSHADOW));
        // A third of the smaller side, at least 1, so small buttons still get an arrow: a 16 by 16
        // button gives 5.
        int side = std::max(1, std::min(rc.Width(), rc.Height()) / 3);
        CPoint c = rc.CenterPoint();
        int dir = (state & DFCS_SCROLLDOWN) ? 1 : -1;
        // dir turns the same triangle over. With side 5 pointing down, the base lies 2 above the
        // centre and the tip 2 + 1 = 3 below it. Pointing up, the signs change.
        CPoint tri[3] = {{c.x - side, c.y - dir * side / 2},
                         {c.x + side, c.y - dir * side / 2},
                         {c.x, c.y + dir * side / 2 + dir}};
        LPtoDP(tri, 3);
        QPainterPath arrow;
        arrow.moveTo(tri[0].x, tri[0].y);
        arrow.lineTo(tri[1].x, tri[1].y);
        arrow.lineTo(tri[2].x, tri[2].y);
        arrow.closeSubpath();
        COLORREF ink = (state & DFCS_INACTIVE) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT);
        DevicePixels plain(*m_painter);
        m_painter->fillPath(arrow, ToQColor(ink));
    } else if (state & DFCS_BUTTONPUSH) {
        FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
        // A checked push button is drawn the same way as a pressed one.
        bool pushed = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
        if (state & DFCS_FLAT) {
            Draw3dRect(rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        } else if (pushed) {
            Draw3dRect(rc, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            rc.DeflateRect(1, 1);
            Draw3dRect(rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DLIGHT));
        } else {
            Draw3dRect(rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
            rc.DeflateRect(1, 1);
            Draw3dRect(rc, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
        }
    } else {
        // Check box: a square of the smaller side, sunken, white inside (face colour when inactive).
        int side = std::min(rc.Width(), rc.Height());
        // The box sits at the left edge and is centred vertically: a rectangle 13 wide and 21 high
        // gives a 13-pixel box starting 4 below the top.
        CRect box(rc.left, rc.top + (rc.Height() - side) / 2, rc.left + side,
                  rc.top + (rc.Height() - side) / 2 + side);
        bool inactive = (state & DFCS_INACTIVE) != 0;
        FillSolidRect(box, inactive ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
        if (state & DFCS_FLAT) {
            Draw3dRect(box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        } else {
            Draw3dRect(box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            CRect inner = box;
            inner.DeflateRect(1, 1);
            Draw3dRect(inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        }
        if (state & DFCS_CHECKED) {
            CRect in = box;
            // Keeps the mark clear of the sunken border. For a box of 13 the margin is 3, leaving
            // a 7 by 7 area, and the pen is then 13 / 8 = 1 wide.
            in.DeflateRect(side / 4, side / 4);
            QColor mark = ToQColor(inactive ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT));
            CPoint pts[3] = {{in.left, in.top + in.Height() / 2},
                             {in.left + in.Width() / 3, in.bottom - 1},
                             {in.right - 1, in.top}};
            LPtoDP(pts, 3);
            DevicePixels plain(*m_painter);
            m_painter->setPen(QPen(mark, std::max(1, side / 8)));
            m_painter->drawPolyline(QPolygon(
                {QPoint(pts[0].x, pts[0].y), QPoint(pts[1].x, pts[1].y), QPoint(pts[2].x, pts[2].y)}));
        }
    }
    m_state->bkColor = bk;
    m_recording = rec;
    return true;
}

// Fills with the selected brush by translating the ternary operation into a pen-style one for
// FillShape. Codes not listed return false before any state has changed. StretchBlt also comes
// here with operations that BlitMode does not know.
bool CDC::PatBlt(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rop) {
    Record(Call("PatBlt", {CRect(x, y, x + w, y + h), rop}));
    if (!m_painter)
        return true;
    CRect rc = DeviceRect(*this, CRect(x, y, x + w, y + h));
    if (rc.IsRectEmpty())
        return true;
    State& s = *m_state;
    int saved = s.rop2;
    CBrush savedBrush = s.brush;
    switch (rop) {
    case PATCOPY:
        s.rop2 = R2_COPYPEN;
        break;
    case PATINVERT:
        s.rop2 = R2_XORPEN;
        break;
    case DSTINVERT:
        s.rop2 = R2_NOT;
        break;
    case BLACKNESS:
        s.rop2 = R2_BLACK;
        // The selected brush may be null, and FillShape would then draw nothing. A solid brush
        // guarantees the fill, and its colour is irrelevant because R2_BLACK and R2_WHITE replace
        // it.
        s.brush.CreateSolidBrush(0);
        break;
    case WHITENESS:
        s.rop2 = R2_WHITE;
        s.brush.CreateSolidBrush(0);
        break;
    default:
        return false;
    }
    QPainterPath path;
    path.addRect(rc.left, rc.top, rc.Width(), rc.Height());
    FillShape(path);
    s.rop2 = saved;
    s.brush = savedBrush;
    return true;
}

// Ignores the pen's raster operation. The pixel is one device pixel even when the mapping
// enlarges. The colour is returned whether or not the clip let the pixel through.
COLORREF CDC::SetPixel(int32_t x, int32_t y, COLORREF color) {
    Record(Call("SetPixel", {x, y, Hex(color).c_str()}));
    if (!m_painter)
        return color;
    CPoint p(x, y);
    LPtoDP(&p);
    DevicePixels plain(*m_painter);
    m_painter->fillRect(QRect(p.x, p.y, 1, 1), ToQColor(color));
    return color & 0xFFFFFF;
}

// Works only where there is an image to read, so recorders, widgets and printers answer
// CLR_INVALID. So do points outside the image or the clip.
COLORREF CDC::GetPixel(int32_t x, int32_t y) const {
    if (!m_image)
        return CLR_INVALID;
    CPoint p(x, y);
    LPtoDP(&p);
    if (!m_image->rect().contains(p.x, p.y))
        return CLR_INVALID;
    if (m_state->hasClip && !m_state->clip.contains(QPoint(p.x, p.y)))
        return CLR_INVALID;
    QRgb c = m_image->pixel(p.x, p.y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// ---- clipping ---------------------------------------------------------------------------------------------

// The painter clips to the state's region, in device pixels.
int CDC::ApplyClip() {
    // Called after each change to the state's clip. The transform is reset because setClipRegion
    // would otherwise map the region, which is already in device pixels.
    if (m_painter) {
        m_painter->setTransform(QTransform());
        m_painter->setClipRegion(m_state->clip);
    }
    return ClipKind();
}

// No clip at all counts as one rectangle, the whole surface. The answer describes the state's own
// clip and not the part opened by a paint event.
int CDC::ClipKind() const {
    if (!m_state->hasClip)
        return SIMPLEREGION;
    if (m_state->clip.isEmpty())
        return NULLREGION;
    return m_state->clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::GetClipBox(CRect* r) const {
    CRect box(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
    // Inside a paint event only the part to be repainted is open, as with the original's paint context.
    if (m_painter && m_painter->paintEngine()) {
        QRegion system = m_painter->paintEngine()->systemClip();
        if (!system.isEmpty()) {
            QRect b = system.boundingRect();
            // QRect::right() and bottom() name the last pixel inside, while CRect's edges are
            // exclusive: a region 10 wide at 0 has right() = 9 and needs 10 here.
            box &= CRect(b.left(), b.top(), b.right() + 1, b.bottom() + 1);
        }
    }
    if (m_state->hasClip) {
        QRect b = m_state->clip.boundingRect();
        box &= m_state->clip.isEmpty() ? CRect() : CRect(b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    }
    // The caller gets logical units. The limits were collected in device pixels, and a negative
    // extent can swap the edges on the way back.
    DPtoLP(&box);
    box.NormalizeRect();
    if (r)
        *r = box;
    return ClipKind();
}

int CDC::SelectClipRgn(const CRgn* region) {
    Record(Call("SelectClipRgn", {region ? "region" : "null"}));
    State& s = *m_state;
    if (!region) {
        s.hasClip = false;
        s.clip = QRegion();
        if (m_painter)
            m_painter->setClipping(false);
        return SIMPLEREGION;
    }
    s.hasClip = true;
    // The region is taken over as device pixels, without the mapping. Regions made by PathToRegion
    // are in those units already.
    s.clip = region->Region();
    return ApplyClip();
}

int CDC::IntersectClipRect(const CRect& r) {
    Record(Call("IntersectClipRect", {r}));
    State& s = *m_state;
    CRect rc = DeviceRect(*this, r);
    // The clip is fixed in device pixels at this moment, so changing the mapping later does not
    // move it. If no clip was set, the rectangle becomes the clip itself.
    QRegion area(rc.left, rc.top, std::max(0, rc.Width()), std::max(0, rc.Height()));
    if (!s.hasClip) {
        s.hasClip = true;
        s.clip = area;
    } else {
        s.clip = s.clip.intersected(area);
    }
    return ApplyClip();
}

int CDC::ExcludeClipRect(const CRect& r) {
    Record(Call("ExcludeClipRect", {r}));
    State& s = *m_state;
    CRect rc = DeviceRect(*this, r);
    QRegion area(rc.left, rc.top, std::max(0, rc.Width()), std::max(0, rc.Height()));
    if (!s.hasClip) {
        s.hasClip = true;
        // There must be something to subtract from, so without a clip the whole surface is taken
        // as the starting region.
        s.clip = QRegion(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
    }
    s.clip = s.clip.subtracted(area);
    return ApplyClip();
}

// ---- blits ------------------------------------------------------------------------------------------------

namespace {

// Translates operations that combine a source image with the surface. False marks the rest, which
// StretchBlt hands on to PatBlt.
bool BlitMode(uint32_t rop, QPainter::CompositionMode& mode) {
    using M = QPainter::CompositionMode;
    switch (rop) {
    case SRCCOPY:
        mode = M::CompositionMode_Source;
        return true;
    case SRCPAINT:
        mode = M::RasterOp_SourceOrDestination;
        return true;
    case SRCAND:
        mode = M::RasterOp_SourceAndDestination;
        return true;
    case SRCINVERT:
        mode = M::RasterOp_SourceXorDestination;
        return true;
    case NOTSRCCOPY:
        mode = M::RasterOp_NotSource;
        return true;
    default:
        return false;
    }
}

} // namespace

bool CDC::StretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, CDC* src, int32_t xs, int32_t ys, int32_t ws,
                     int32_t hs, uint32_t rop) {
    Record(Call("StretchBlt", {CRect(x, y, x + w, y + h), CRect(xs, ys, xs + ws, ys + hs), rop}));
    // Without a painter a recorder reports success, since logging was all it had to do. A real
    // context without a surface reports failure.
    if (!m_painter)
        return m_recording;
    QPainter::CompositionMode mode;
    if (!BlitMode(rop, mode)) {
        // PatBlt logs itself, so recording is paused around it. These operations need no source,
        // which is why src is checked only after this branch.
        bool rec = std::exchange(m_recording, false);
        bool ok = PatBlt(x, y, w, h, rop);
        m_recording = rec;
        return ok;
    }
    if (!src || !src->m_image)
        return false;
    CRect d(x, y, x + w, y + h);
    // The destination uses this context's mapping and the source uses its own. Both are left
    // unnormalized so that the signs of their widths and heights still show whether to mirror.
    LPtoDP(&d);
    CRect s(xs, ys, xs + ws, ys + hs);
    src->LPtoDP(&s);
    if (d.Width() == 0 || d.Height() == 0 || s.Width() == 0 || s.Height() == 0)
        return true;
    // The smaller corner and absolute sizes give the same pixels for either direction. The piece
    // is a separate image, so a context can blit from itself even where the two areas overlap.
    QImage part = src->m_image->copy(QRect(std::min(s.left, s.right), std::min(s.top, s.bottom),
                                           std::abs(s.Width()), std::abs(s.Height())));
    // Negative extents mirror, as on the original.
    bool mirrorX = (d.Width() < 0) != (s.Width() < 0);
    bool mirrorY = (d.Height() < 0) != (s.Height() < 0);
    if (mirrorX || mirrorY)
        part = part.mirrored(mirrorX, mirrorY);
    d.NormalizeRect();
    m_painter->save();
    m_painter->setTransform(QTransform());
    // Only HALFTONE asks for smooth scaling. The other modes pick the nearest pixel, which keeps
    // hard edges and exact colours.
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, m_state->stretchMode == HALFTONE);
    m_painter->setCompositionMode(mode);
    m_painter->drawImage(QRect(d.left, d.top, d.Width(), d.Height()), part);
    m_painter->restore();
    return true;
}

int CDC::SetStretchBltMode(int mode) {
    Record(Call("SetStretchBltMode", {mode}));
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return std::exchange(m_state->stretchMode, mode);
}

int CDC::GetStretchBltMode() const {
    return m_state->stretchMode;
}

bool CDC::BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, CDC* src, int32_t xs, int32_t ys, uint32_t rop) {
    Record(Call("BitBlt", {CRect(x, y, x + w, y + h), CPoint(xs, ys), rop}));
    if (!m_painter)
        return m_recording;
    // The work is done by StretchBlt, which would add a second log line.
    bool rec = std::exchange(m_recording, false);
    bool ok;
    if (src) {
        // The source extent is the destination's device extent in the source's logical units.
        CSize ext(w, h);
        // If this context maps 1 to 2 and the source 1 to 1, a width of 10 is 20 device pixels and
        // therefore 20 source units. The two areas have equal device sizes, so pixels are copied
        // without scaling.
        LPtoDP(&ext);
        src->DPtoLP(&ext);
        ok = StretchBlt(x, y, w, h, src, xs, ys, ext.cx, ext.cy, rop);
    } else {
        ok = StretchBlt(x, y, w, h, nullptr, xs, ys, w, h, rop);
    }
    m_recording = rec;
    return ok;
}

bool CDC::TransparentBlt(int32_t x, int32_t y, int32_t w, int32_t h, CDC* src, int32_t xs, int32_t ys,
                         int32_t ws, int32_t hs, COLORREF key) {
    Record(Call("TransparentBlt",
                {CRect(x, y, x + w, y + h), CRect(xs, ys, xs + ws, ys + hs), Hex(key).c_str()}));
    if (!m_painter)
        return m_recording;
    // Unlike StretchBlt it accepts no negative sizes, so mirroring does not arise.
    if (!src || !src->m_image || w <= 0 || h <= 0 || ws <= 0 || hs <= 0)
        return false;
    CRect s = DeviceRect(*src, CRect(xs, ys, xs + ws, ys + hs));
    // The piece needs an alpha channel to carry transparency, and working on a converted copy
    // leaves the source bitmap unchanged.
    QImage part = src->m_image->copy(QRect(s.left, s.top, s.Width(), s.Height()))
                      .convertToFormat(QImage::Format_ARGB32);
    QRgb k = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
    for (int row = 0; row < part.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(row));
        // Pixels are compared with the key by colour alone. A match becomes fully transparent and
        // the others are made fully opaque, so alpha values in the source do not shine through.
        for (int col = 0; col < part.width(); ++col)
            line[col] = (line[col] & 0xFFFFFF) == (k & 0xFFFFFF) ? 0 : (line[col] | 0xFF000000);
    }
    CRect d = DeviceRect(*this, CRect(x, y, x + w, y + h));
    m_painter->save();
    m_painter->setTransform(QTransform());
    // Smooth scaling would mix opaque pixels with transparent ones and give the shape a soft
    // fringe.
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->drawImage(QRect(d.left, d.top, d.Width(), d.Height()), part);
    m_painter->restore();
    return true;
}

// Draws with normal blending, so transparent parts of the image leave the surface visible, and
// scales it smoothly to the rectangle.
bool CDC::DrawImage(const QImage& image, const CRect& dest) {
    Record(Call("DrawImage", {std::to_string(image.width()) + "x" + std::to_string(image.height()), dest}));
    if (!m_painter)
        return m_recording;
    if (image.isNull())
        return false;
    CRect d = DeviceRect(*this, dest);
    m_painter->save();
    m_painter->setTransform(QTransform());
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->drawImage(QRect(d.left, d.top, d.Width(), d.Height()), image);
    m_painter->restore();
    return true;
}

// Draws up to two nested one-unit rings. The shrunken rectangle is worked out even without a
// painter, so layout code relying on BF_ADJUST gets the same answer from a recorder.
bool CDC::DrawEdge(CRect* r, uint32_t edge, uint32_t flags) {
    Record(Call("DrawEdge", {r ? *r : CRect(), edge, flags}));
    if (!r)
        return false;
    bool rec = std::exchange(m_recording, false);
    COLORREF bk = m_state->bkColor;
    CRect rc = *r;
    // Outer ring first, then the inner one; raised edges are light at the top left.
    struct Ring {
        // One bit for each look of this ring. The light colours go to the top and left and the
        // dark ones to the bottom and right, also for the sunken look, where the top-left colour
        // is a shadow.
        uint32_t raised, sunken;
        COLORREF lightRaised, darkRaised, lightSunken, darkSunken;
    };
    const Ring rings[2] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW),
         GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW),
         GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)},
    };
    for (const Ring& ring : rings) {
        // If both bits of a ring are set, the raised look wins. A ring with neither bit is skipped
        // and takes no space, so the next one moves outwards into its place.
        bool raised = (edge & ring.raised) != 0, sunken = (edge & ring.sunken) != 0;
        if (!raised && !sunken)
            continue;
        COLORREF tl = raised ? ring.lightRaised : ring.lightSunken;
        COLORREF br = raised ? ring.darkRaised : ring.darkSunken;
        if (m_painter) {
            if (flags & BF_TOP)
                FillSolidRect(rc.left, rc.top, rc.Width(), 1, tl);
            if (flags & BF_LEFT)
                FillSolidRect(rc.left, rc.top, 1, rc.Height(), tl);
            // Drawn after the top and left sides, so the shared corners take the bottom-right
            // colour.
            if (flags & BF_BOTTOM)
                FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, br);
            if (flags & BF_RIGHT)
                FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), br);
        }
        // Shrinks only on the sides that were asked for. With both rings, all four sides and
        // BF_ADJUST, (0,0,20,10) ends as (2,2,18,8).
        rc.DeflateRect((flags & BF_LEFT) ? 1 : 0, (flags & BF_TOP) ? 1 : 0, (flags & BF_RIGHT) ? 1 : 0,
                       (flags & BF_BOTTOM) ? 1 : 0);
    }
    if (flags & BF_ADJUST)
        *r = rc;
    m_state->bkColor = bk;
    m_recording = rec;
    return true;
}

void CDC::GradientFill(const CRect& r, COLORREF from, COLORREF to, bool horizontal) {
    Record(Call("GradientFill", {r, Hex(from).c_str(), Hex(to).c_str(), horizontal ? 1 : 0}));
    if (!m_painter)
        return;
    CRect rc = DeviceRect(*this, r);
    if (rc.IsRectEmpty())
        return;
    DevicePixels plain(*m_painter);
    int steps = horizontal ? rc.Width() : rc.Height();
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps - 1 makes the first band exactly from and the last exactly to. Five
        // bands from 0 to 100 give 0, 25, 50, 75 and 100. A single band would divide by zero and
        // uses from.
        double t = steps > 1 ? double(i) / (steps - 1) : 0.0;
        auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
        QColor c(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                 mix(GetBValue(from), GetBValue(to)));
        QRect band = horizontal ? QRect(rc.left + i, rc.top, 1, rc.Height())
                                : QRect(rc.left, rc.top + i, rc.Width(), 1);
        m_painter->fillRect(band, c);
    }
}

bool CDC::BeginPath() {
    Record("BeginPath()");
    // Starts afresh, dropping a path that was begun or finished earlier. While the path is open,
    // the line, polygon and curve calls add to it instead of drawing.
    m_path = std::make_unique<QPainterPath>();
    m_pathOpen = true;
    return true;
}

bool CDC::EndPath() {
    Record("EndPath()");
    if (!m_pathOpen)
        return false;
    // Only closes the path to further points. m_path is kept, because PathToRegion uses it next.
    m_pathOpen = false;
    return true;
}

bool CDC::AbortPath() {
    Record("AbortPath()");
    m_pathOpen = false;
    m_path.reset();
    return true;
}

// The order is BeginPath, the outline calls, EndPath, then this. A path that is still open or
// missing gives false and leaves the region alone. The path is used up, so a second call fails
// until a new one is made.
bool CDC::PathToRegion(CRgn* region) {
    Record("PathToRegion()");
    if (!region || m_pathOpen || !m_path)
        return false;
    QPainterPath path = *m_path;
    m_path.reset();
    // The last figure may have been left open, and a region needs a closed outline.
    path.closeSubpath();
    // The fill mode is read at this moment, so it has to be set before this call and not before
    // BeginPath.
    Qt::FillRule rule = m_state->polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    QRegion result;
    for (const QPolygonF& poly : path.toFillPolygons())
        result = result.united(QRegion(poly.toPolygon(), rule));
    region->Region() = result;
    return true;
}

// The region is in device pixels and is not mapped. The log names the brush only.
bool CDC::FillRgn(const CRgn* region, const CBrush* brush) {
    Record(Call("FillRgn", {brush ? Describe(*brush).c_str() : "null"}));
    if (!region || !brush)
        return false;
    if (!m_painter)
        return true;
    QPainterPath path;
    path.addRegion(region->Region());
    FillWithBrush(path, *brush);
    return true;
}

bool CDC::FrameRgn(const CRgn* region, const CBrush* brush, int32_t w, int32_t h) {
    Record(Call("FrameRgn", {brush ? Describe(*brush).c_str() : "null", w, h}));
    if (!region || !brush || w < 0 || h < 0)
        return false;
    if (!m_painter)
        return true;
    // The frame is what the region loses when it shrinks by w and h: pixels that far from its outside.
    const QRegion& r = region->Region();
    // A pixel stays in the inner part only if the pixels w to its left and right and h above and
    // below also belong to the region. For a 10 by 10 square with w = 1 and h = 2 the inner part
    // is 8 by 6. The widths are device pixels, and zero for both leaves no frame.
    QRegion inner = r.intersected(r.translated(w, 0))
                        .intersected(r.translated(-w, 0))
                        .intersected(r.translated(0, h))
                        .intersected(r.translated(0, -h));
    QPainterPath path;
    path.addRegion(r.subtracted(inner));
    FillWithBrush(path, *brush);
    return true;
}

namespace {

// The frame of a drag rectangle in device pixels: rect less its inside, size.cx and size.cy in.
QRegion DragFrame(const CDC& dc, const CRect& rect, CSize size) {
    CRect outer = rect;
    dc.LPtoDP(&outer);
    outer.NormalizeRect();
    dc.LPtoDP(&size);
    CRect inner = outer;
    inner.DeflateRect(std::abs(size.cx), std::abs(size.cy));
    QRegion frame(outer.left, outer.top, std::max(0, outer.Width()), std::max(0, outer.Height()));
    // If the frame is thicker than half the rectangle, the inside vanishes and the whole rectangle
    // is the frame.
    if (!inner.IsRectEmpty())
        frame = frame.subtracted(QRegion(inner.left, inner.top, inner.Width(), inner.Height()));
    return frame;
}

// Alternate black and white pixels: inverting through it greys the band over any background.
CBrush HalftoneBrush() {
    QImage dots(8, 8, QImage::Format_RGB32);
    // Under XOR a white dot inverts the pixel below it and a black dot leaves it alone, so every
    // second pixel changes.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            dots.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
    CBrush brush;
    brush.CreatePatternBrush(CBitmap(dots));
    return brush;
}

} // namespace

// Draws with XOR, so drawing the same frame again removes it. While dragging, the caller passes
// the previous rectangle, size and brush as the last ones, and the old frame disappears in the
// same call that shows the new one.
void CDC::DrawDragRect(const CRect* rect, CSize size, const CRect* rectLast, CSize sizeLast,
                       const CBrush* brush, const CBrush* brushLast) {
    Record(Call("DrawDragRect", {rect ? *rect : CRect(), size, rectLast ? *rectLast : CRect(), sizeLast}));
    if (!m_painter || !rect)
        return;
    static const CBrush halftone = HalftoneBrush();
    const CBrush& ink = brush ? *brush : halftone;
    // Without a brush of its own the last frame is assumed to have been drawn with the current
    // one. It must be erased with the brush that drew it, or traces remain.
    const CBrush& lastInk = brushLast ? *brushLast : (brush ? *brush : halftone);
    State& s = *m_state;
    int rop = std::exchange(s.rop2, R2_XORPEN);
    CBrush saved = s.brush;
    QRegion frame = DragFrame(*this, *rect, size);
    if (rectLast) {
        QRegion last = DragFrame(*this, *rectLast, sizeLast);
        if (ink == lastInk) {
            // Where both frames lie the two inversions cancel: only the difference changes.
            frame = frame.xored(last);
        } else {
            // With different brushes the two inversions do not cancel, so the old frame is erased
            // separately with its own brush before the new one is drawn.
            QPainterPath erase;
            erase.addRegion(last);
            s.brush = lastInk;
            FillShape(erase);
        }
    }
    QPainterPath path;
    path.addRegion(frame);
    s.brush = ink;
    FillShape(path);
    s.brush = saved;
    s.rop2 = rop;
}

bool CDC::DrawState(CPoint pt, CSize size, const CBitmap* bitmap) {
    Record(Call("DrawState", {pt, size}));
    if (!bitmap || bitmap->IsNull())
        return false;
    if (!m_painter)
        return true;
    CSize own = bitmap->GetSize();
    // A positive size limits the part that is shown and never enlarges the bitmap: 50 asked of a
    // bitmap 32 wide gives 32. Zero or less means the bitmap's full size.
    int w = size.cx > 0 ? std::min(size.cx, own.cx) : own.cx;
    int h = size.cy > 0 ? std::min(size.cy, own.cy) : own.cy;
    CPoint d = pt;
    LPtoDP(&d);
    DevicePixels plain(*m_painter);
    // Only the position is mapped. The bitmap itself is drawn pixel for pixel and ignores the
    // scale.
    m_painter->drawImage(QPoint(d.x, d.y), bitmap->Image(), QRect(0, 0, w, h));
    return true;
}

// ---- text -------------------------------------------------------------------------------------------------

// Realising a font costs more than drawing a short text, and maps draw many labels in one font.
const QFont& CDC::DeviceFont() const {
    const State& s = *m_state;
    // Font size follows the vertical scale, whereas pen widths follow the horizontal one.
    double scale = std::abs(double(s.vpExt.cy) / s.winExt.cy);
    const LOGFONT& lf = s.font.GetLogFont();
    // The cache holds one font and is renewed when the LOGFONT or the scale differs, so selecting
    // a font needs no invalidation. The returned reference is valid only until a call that
    // replaces the entry.
    if (!m_fontCache || m_fontCache->scale != scale || !(m_fontCache->lf == lf))
        m_fontCache = std::make_unique<FontCache>(FontCache{lf, scale, MakeQFont(lf, scale)});
    return m_fontCache->font;
}

// The point is the top left corner of the text, not its baseline. An escapement turns the text
// about that point, and the background box turns with it. The raster operation is not applied to
// text.
bool CDC::TextOut(int32_t x, int32_t y, const std::string& text) {
    Record(Call("TextOut", {x, y, text}));
    if (!m_painter)
        return true;
    const State& s = *m_state;
    const LOGFONT& lf = s.font.GetLogFont();
    const QFont& font = DeviceFont();
    QString q = QString::fromUtf8(text.data(), qsizetype(text.size()));
    QFontMetricsF fm(font);
    CPoint p(x, y);
    LPtoDP(&p);
    m_painter->save();
    QTransform t;
    t.translate(p.x, p.y);
    t.rotate(-lf.lfEscapement / 10.0); // tenths of a degree, counter-clockwise on screen
    m_painter->setTransform(t);
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (s.bkMode == OPAQUE)
        m_painter->fillRect(
            QRectF(0, 0, std::round(fm.horizontalAdvance(q)), std::ceil(fm.ascent() + fm.descent())),
            ToQColor(s.bkColor));
    m_painter->setFont(font);
    m_painter->setPen(ToQColor(s.textColor));
    // drawText expects the baseline, so the text is moved down by the rounded ascent to put its
    // top at the given point.
    m_painter->drawText(QPointF(0, std::round(fm.ascent())), q);
    m_painter->restore();
    return true;
}

CSize CDC::GetTextExtent(const std::string& text) const {
    return GetTextExtentEx(text, nullptr);
}

// Returns the size of the whole text and, if asked, the running width up to each character: "abc"
// yields the widths of "a", "ab" and "abc". Works without a painter, since it measures with the
// font alone.
CSize CDC::GetTextExtentEx(const std::string& text, std::vector<int32_t>* partialExtents) const {
    const QFont& font = DeviceFont();
    TextMeasurer m(font);
    QString q = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (partialExtents) {
        partialExtents->clear();
        for (int i = 0; i < q.size(); ++i) {
            if (q[i].isHighSurrogate() && i + 1 < q.size())
                continue; // the pair counts as one character, measured at its low half
            partialExtents->push_back(m.Width(q.left(i + 1)));
        }
        // Extents are logical units.
        for (auto& e : *partialExtents) {
            // Each extent is converted on its own from the measured device width, so rounding
            // errors do not add up along the text.
            CSize sz(e, 0);
            DPtoLP(&sz);
            e = sz.cx;
        }
    }
    CSize ext(m.Width(q), m.LineHeight());
    DPtoLP(&ext);
    return ext;
}

bool CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    if (!tm)
        return false;
    const State& s = *m_state;
    const QFont& font = DeviceFont();
    QFontMetricsF fm(font);
    tm->tmAscent = int32_t(std::round(fm.ascent()));
    tm->tmDescent = int32_t(std::round(fm.descent()));
    // Built from the rounded parts so that ascent plus descent always equals the height, which
    // rounding the sum separately would not guarantee.
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max(0, tm->tmHeight - font.pixelSize());
    tm->tmExternalLeading = int32_t(std::round(fm.leading()));
    tm->tmAveCharWidth = int32_t(std::round(fm.averageCharWidth()));
    tm->tmMaxCharWidth = int32_t(std::round(fm.maxWidth()));
    // A LOGFONT weight of 0 means "don't care" and is reported as normal.
    tm->tmWeight = s.font.GetLogFont().lfWeight ? s.font.GetLogFont().lfWeight : FW_NORMAL;
    return true;
}

// Lays the text out in device pixels and returns its height in logical units. Layout and the
// result do not depend on a painter, so a recorder gives an answer too.
int CDC::DrawText(const std::string& text, CRect* r, uint32_t format) {
    Record(Call("DrawText", {text, r ? *r : CRect(), format}));
    if (!r)
        return 0;
    const State& s = *m_state;
    CRect dev = *r;
    LPtoDP(&dev);
    const QFont& font = DeviceFont();
    TextMeasurer measurer(font);
    TextLayout layout =
        LayoutText(QString::fromUtf8(text.data(), qsizetype(text.size())), dev.Width(), format, measurer);
    int height = layout.height;
    // Measuring only: nothing is drawn, and the rectangle keeps its top left corner while its size
    // becomes that of the laid-out text.
    if (format & DT_CALCRECT) {
        CRect out(dev.left, dev.top, dev.left + layout.width, dev.top + height);
        DPtoLP(&out);
        *r = out;
        CSize h(0, height);
        DPtoLP(&h);
        return h.cy;
    }
    int top = dev.top;
    // Vertical alignment applies only to single-line text. Otherwise the text starts at the top of
    // the rectangle.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = dev.top + (dev.Height() - height) / 2;
        else if (format & DT_BOTTOM)
            top = dev.bottom - height;
    }
    if (m_painter && !layout.lines.empty()) {
        DevicePixels plain(*m_painter);
        if (!(format & DT_NOCLIP)) {
            QRegion area(dev.left, dev.top, std::max(0, dev.Width()), std::max(0, dev.Height()));
            // setClipRegion replaces the painter's clip, so the state's own clip has to be
            // intersected by hand. The old clip returns when plain leaves scope.
            m_painter->setClipRegion(s.hasClip ? s.clip.intersected(area) : area);
        }
        m_painter->setFont(font);
        QFontMetricsF fm(font);
        int y = top;
        for (const TextLine& line : layout.lines) {
            int x = dev.left;
            if (format & DT_CENTER)
                x = dev.left + (dev.Width() - line.width) / 2;
            else if (format & DT_RIGHT)
                x = dev.right - line.width;
            if (s.bkMode == OPAQUE)
                m_painter->fillRect(QRect(x, y, line.width, measurer.LineHeight()), ToQColor(s.bkColor));
            m_painter->setPen(ToQColor(s.textColor));
            m_painter->drawText(QPointF(x, y + std::round(fm.ascent())), line.text);
            // A negative index means there is no character to underline. The mark is placed by
            // measuring the text before that character and sits one pixel below the baseline.
            if (line.underlineAt >= 0) {
                int ux = x + measurer.Width(line.text.left(line.underlineAt));
                int uw = measurer.Width(line.text.mid(line.underlineAt, 1));
                int uy = y + int(std::round(fm.ascent())) + 1;
                m_painter->fillRect(QRect(ux, uy, uw, 1), ToQColor(s.textColor));
            }
            y += measurer.LineHeight();
        }
    }
    // With vertical alignment the answer reaches from the rectangle's top to the bottom of the text.
    CSize h(0, (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? top - dev.top + height
                                                                               : height);
    // In a rectangle 40 high with text 16 high, centring puts the top at 12 and the answer is 12 +
    // 16 = 28. Bottom alignment gives 24 + 16 = 40.
    DPtoLP(&h);
    return h.cy;
}

} // namespace vexa::ui
