/*
 * Draws float-coordinate shapes, text and images through the QPainter of a CDC, either one passed
 * in or one made over an image. Shape calls add a line to the context's record while it is
 * recording, check their arguments, build a path and hand it to a stroke or fill helper. Painting
 * happens between Begin and End, which must pair up, under the transform, page unit and hints held
 * in m_state. Measuring and drawing text rest on the same Layout rules. With no painter to draw
 * on, valid drawing calls do nothing and answer Ok.
 */
#include "platform/ui/gdi/graphics.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/font_map.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QTextLayout>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vexa::ui {

namespace {

// %g keeps six significant digits and drops trailing zeros, so 2.50 is recorded as 2.5 and 1234567
// as 1.23457e+06. Differences past the sixth digit don't show in the record.
std::string F(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string F(const PointF& p) {
    return F(p.X) + "," + F(p.Y);
}
std::string F(const RectF& r) {
    return F(r.X) + "," + F(r.Y) + "," + F(r.Width) + "," + F(r.Height);
}

// Gives the colour as eight hex digits, then the width and the number of the dash style, as in
// Pen(#FF0000FF,1.5,0). Null is spelled out because callers record before they check their
// arguments.
std::string Describe(const Pen* pen) {
    if (!pen)
        return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "Pen(#%08X,%s,%d)", unsigned(pen->GetColor().GetValue()),
                  F(pen->GetWidth()).c_str(), int(pen->GetDashStyle()));
    return buf;
}

// Only a SolidBrush has a single colour to print, so the cast picks it out; other brushes share
// one fixed text.
std::string Describe(const Brush* brush) {
    if (!brush)
        return "null";
    if (auto* s = dynamic_cast<const SolidBrush*>(brush)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Brush(#%08X)", unsigned(s->GetColor().GetValue()));
        return buf;
    }
    return "Brush(gradient)";
}

// Joins "x,y" pairs with spaces: two points give "0,0 10,5". A count of 0 or less gives an empty
// string without reading the array.
std::string Points(const PointF* p, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        s += F(p[i]);
    }
    return s;
}

QColor ToQColor(const Color& c) {
    return QColor(c.GetR(), c.GetG(), c.GetB(), c.GetA());
}

// A brush set on the pen wins over the pen's colour. Caps use this too, so they match the line
// they end.
QBrush PenBrush(const Pen& pen) {
    return pen.GetBrush() ? pen.GetBrush()->ToQBrush() : QBrush(ToQColor(pen.GetColor()));
}

// Serves both as a lookup and as a test: false means Qt's pen has no such cap, and style is then
// left as it was. NoAnchor counts as flat.
bool QtCapFor(LineCap cap, Qt::PenCapStyle& style) {
    switch (cap) {
    case LineCapFlat:
    case LineCapNoAnchor:
        style = Qt::FlatCap;
        return true;
    case LineCapSquare:
        style = Qt::SquareCap;
        return true;
    case LineCapRound:
        style = Qt::RoundCap;
        return true;
    default:
        return false;
    }
}

// Translates the pen's width, caps, joins and dashes. A width of 0 or less becomes a cosmetic pen,
// which stays one device pixel wide under any transform. Qt has one cap style for line ends and
// dashes alike, so when PaintCaps draws the ends, the Qt cap is free to follow the dash cap.
QPen MakeQPen(const Pen& pen) {
    QPen q(PenBrush(pen), pen.GetWidth());
    if (pen.GetWidth() <= 0)
        q.setCosmetic(true);
    Qt::PenCapStyle cap = Qt::FlatCap;
    // Equal plain caps at both ends are Qt's own; any other pair is drawn by DrawCaps.
    if (pen.GetStartCap() == pen.GetEndCap() && QtCapFor(pen.GetStartCap(), cap))
        q.setCapStyle(cap);
    else
        q.setCapStyle(pen.GetDashCap() == DashCapRound ? Qt::RoundCap : Qt::FlatCap);
    switch (pen.GetLineJoin()) {
    case LineJoinBevel:
        q.setJoinStyle(Qt::BevelJoin);
        break;
    case LineJoinRound:
        q.setJoinStyle(Qt::RoundJoin);
        break;
    case LineJoinMiterClipped:
        q.setJoinStyle(Qt::SvgMiterJoin);
        break;
    default:
        q.setJoinStyle(Qt::MiterJoin);
    }
    q.setMiterLimit(pen.GetMiterLimit());
    // Dash lengths count in pen widths, as Qt's do.
    QList<qreal> dashes;
    switch (pen.GetDashStyle()) {
    case DashStyleDash:
        dashes = {3, 1};
        break;
    case DashStyleDot:
        dashes = {1, 1};
        break;
    case DashStyleDashDot:
        dashes = {3, 1, 1, 1};
        break;
    case DashStyleDashDotDot:
        dashes = {3, 1, 1, 1, 1, 1};
        break;
    case DashStyleCustom:
        for (float v : pen.GetDashPattern())
            dashes.push_back(v);
        // Qt wants dash and gap entries in pairs, so an odd pattern repeats its last entry: 2, 1,
        // 3 becomes 2, 1, 3, 3.
        if (dashes.size() % 2)
            dashes.push_back(dashes.back());
        break;
    default:
        break;
    }
    // An empty list, from a solid pen or a custom style with no pattern, leaves the line solid.
    if (!dashes.isEmpty()) {
        q.setDashPattern(dashes);
        q.setDashOffset(pen.GetDashOffset());
    }
    return q;
}

// One open figure's end and the outward direction at it.
struct CapEnd {
    QPointF at;
    // Scaled to length 1 by Outward, so CapFrame can size a cap by its scale alone.
    QPointF dir; // unit
};

// Walks inward from the chosen end to the first point more than 1e-6 away, since repeated points
// would give no direction. For (0,0), (10,0) the end points along (1,0) and the start along
// (-1,0). On a curve the neighbour is a control point, which gives the tangent. Answers false,
// leaving out unset, when all points coincide.
bool Outward(const std::vector<PointF>& pts, bool atEnd, CapEnd& out) {
    if (pts.size() < 2)
        return false;
    const PointF& e = atEnd ? pts.back() : pts.front();
    for (size_t k = 1; k < pts.size(); ++k) {
        const PointF& q = atEnd ? pts[pts.size() - 1 - k] : pts[k];
        double dx = e.X - q.X, dy = e.Y - q.Y;
        double len = std::hypot(dx, dy);
        if (len > 1e-6) {
            out.at = QPointF(e.X, e.Y);
            out.dir = QPointF(dx / len, dy / len);
            return true;
        }
    }
    return false;
}

// Maps the cap frame (x across, +y outward along the line) onto the figure's end.
QTransform CapFrame(const CapEnd& end, double scale) {
    // The across axis is the outward direction turned a quarter. With the end at (10,0), direction
    // (1,0) and scale 2, u is (0,-1), and the frame point (0.5,1) lands at (12,-1): two units out
    // and one across.
    QPointF u(end.dir.y(), -end.dir.x());
    return QTransform(u.x() * scale, u.y() * scale, end.dir.x() * scale, end.dir.y() * scale, end.at.x(),
                      end.at.y());
}

// Shape of a built-in cap in pen widths, in the cap frame.
QPainterPath BuiltInCap(LineCap cap) {
    // Plain caps start at the line's end and reach half a pen width out, while the square, round
    // and diamond anchors are centred on the end and reach a full width or more. The arrow has its
    // tip on the end and its base two widths back. Flat and unknown caps give an empty path, which
    // the caller skips.
    QPainterPath p;
    switch (cap) {
    case LineCapSquare:
        p.addRect(QRectF(-0.5, 0, 1, 0.5));
        break;
    case LineCapRound:
        p.addEllipse(QPointF(0, 0), 0.5, 0.5);
        break;
    case LineCapTriangle:
        p.moveTo(-0.5, 0);
        p.lineTo(0, 0.5);
        p.lineTo(0.5, 0);
        p.closeSubpath();
        break;
    case LineCapSquareAnchor:
        p.addRect(QRectF(-1, -1, 2, 2));
        break;
    case LineCapRoundAnchor:
        p.addEllipse(QPointF(0, 0), 1, 1);
        break;
    case LineCapDiamondAnchor:
        p.moveTo(0, 1);
        p.lineTo(1, 0);
        p.lineTo(0, -1);
        p.lineTo(-1, 0);
        p.closeSubpath();
        break;
    case LineCapArrowAnchor:
        p.moveTo(0, 0);
        p.lineTo(-1, -2);
        p.lineTo(1, -2);
        p.closeSubpath();
        break;
    default:
        break;
    }
    return p;
}

// Stands in for a real surface when text is measured without one. It is one pixel in size because
// only its resolution counts: at 96 dots per inch, font metrics don't depend on the screen.
const QImage& MeasuringDevice() {
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(kDotsPerMeter);
        img.setDotsPerMeterY(kDotsPerMeter);
        return img;
    }();
    return device;
}

} // namespace

// What Layout hands to measuring and drawing. A line's x and y mark its top left corner in page
// coordinates; drawing adds ascent to reach the baseline that Qt expects.
struct Graphics::TextBlock {
    struct Line {
        QString text;
        double x = 0;
        double y = 0;
        double width = 0;
    };
    QFont font;
    std::vector<Line> lines;
    double ascent = 0;
    // Covers the padding at both sides as well as the text.
    RectF bounds;
    // Sum of the source lengths of the lines kept, counted before any ellipsis shortens them.
    int fitted = 0;
};

// Borrows the context without owning it. After a null one, m_dc stays null, so Begin fails and
// drawing does nothing.
Graphics::Graphics(CDC* dc) : m_dc(dc) {
    if (!dc)
        m_status = InvalidParameter;
}

// Makes its own context over the image: directly on the pixels of a raster, or through a painter
// that records into a picture. On failure m_dc stays null and m_status holds the reason.
Graphics::Graphics(Image* image) {
    if (!image || image->GetLastStatus() != Ok) {
        m_status = InvalidParameter;
        return;
    }
    if (image->m_kind == Image::Kind::Raster) {
        m_ownDc = std::make_unique<CDC>(&image->m_raster);
    } else if (image->m_kind == Image::Kind::Picture) {
        m_picturePainter = std::make_unique<QPainter>(image->m_picture.get());
        m_ownDc = std::make_unique<CDC>(m_picturePainter.get());
    } else {
        m_status = WrongState; // converted metafiles are read-only
        return;
    }
    m_dc = m_ownDc.get();
}

// The context goes first because it was given a bare pointer to the painter. Destroying the
// painter then ends its recording into the picture.
Graphics::~Graphics() {
    m_ownDc.reset();
    m_picturePainter.reset();
}

bool Graphics::Recording() const {
    return m_dc && m_dc->IsRecording();
}

// The line is formatted only when the context records.
template <class Line> void Graphics::Rec(Line&& line) const {
    // Callers pass a lambda, so building the text, with its loops over points, costs nothing when
    // nobody records. The "G." prefix marks lines from this class.
    if (Recording())
        m_dc->Record("G." + std::string(line()));
}

// Vertical resolution used to size fonts. It asks the paint device itself and falls back to 96
// when there is none or it reports nothing useful.
double Graphics::DeviceDpi() const {
    QPaintDevice* dev = m_dc ? m_dc->Device() : nullptr;
    return dev && dev->logicalDpiY() > 0 ? dev->logicalDpiY() : kLogicalDpi;
}

float Graphics::GetDpiX() const {
    return m_dc ? float(m_dc->GetDeviceCaps(LOGPIXELSX)) : float(kLogicalDpi);
}
float Graphics::GetDpiY() const {
    return m_dc ? float(m_dc->GetDeviceCaps(LOGPIXELSY)) : float(kLogicalDpi);
}

// Gives the whole route from world to device coordinates. Both axes use the horizontal resolution,
// so a page unit is equally long in each. At 96 dots per inch, a point is 96 / 72 = 1.333 pixels,
// and a page scale of 2 makes it 2.667.
QTransform Graphics::DeviceTransform() const {
    double dpi = GetDpiX();
    double unit = 1.0;
    switch (m_state.pageUnit) {
    case UnitDisplay:
        // When printing, display units are hundredths of an inch, so at 600 dots per inch one unit
        // is 6 dots; elsewhere it is one pixel.
        unit = (m_dc && m_dc->IsPrinting()) ? dpi / 100.0 : 1.0;
        break;
    case UnitPoint:
        unit = dpi / 72.0;
        break;
    case UnitInch:
        unit = dpi;
        break;
    case UnitDocument:
        unit = dpi / 300.0;
        break;
    case UnitMillimeter:
        unit = dpi / 25.4;
        break;
    default:
        break;
    }
    double s = unit * m_state.pageScale;
    QTransform mapping = m_dc ? m_dc->MappingTransform() : QTransform();
    // Qt multiplies left to right: the world transform acts first, then the page scale, then the
    // context's mapping. Another order would scale the world's offsets wrongly.
    return m_state.world.Q() * QTransform::fromScale(s, s) * mapping;
}

// False means there is nothing to paint on, and callers then answer Ok. After true, the painter's
// state is saved and each way out must go through End, or the transform and hints would leak into
// later drawing on the context.
bool Graphics::Begin() {
    if (!m_dc || !m_dc->Painter())
        return false;
    // The context's clip reaches the painter first; the float side then draws under its own transform.
    QPainter* p = &m_dc->DevicePainter();
    p->save();
    p->setTransform(DeviceTransform());
    // The default smoothing mode leaves shapes without antialiasing, although DrawImage treats it
    // as smooth.
    bool aa = m_state.smoothing == SmoothingModeAntiAlias || m_state.smoothing == SmoothingModeHighQuality;
    p->setRenderHint(QPainter::Antialiasing, aa);
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Only the two single-bit hints turn text smoothing off; other hints leave it on.
    bool textAa = m_state.textHint != TextRenderingHintSingleBitPerPixel &&
                  m_state.textHint != TextRenderingHintSingleBitPerPixelGridFit;
    p->setRenderHint(QPainter::TextAntialiasing, textAa);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

// Call only after Begin has returned true, as m_dc is used unchecked. It also undoes any clip set
// in between.
void Graphics::End() {
    m_dc->Painter()->restore();
}

// ---- state ------------------------------------------------------------------------------------------------

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    // Recorded before the check, so a refused mode shows in the record too.
    Rec([&] { return "SetSmoothingMode(" + std::to_string(int(mode)) + ")"; });
    if (mode == SmoothingModeInvalid)
        return InvalidParameter;
    m_state.smoothing = mode;
    return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
    Rec([&] { return "SetTextRenderingHint(" + std::to_string(int(hint)) + ")"; });
    m_state.textHint = hint;
    return Ok;
}

Status Graphics::SetPageUnit(Unit unit) {
    Rec([&] { return "SetPageUnit(" + std::to_string(int(unit)) + ")"; });
    if (unit == UnitWorld)
        return InvalidParameter;
    m_state.pageUnit = unit;
    return Ok;
}

Status Graphics::SetPageScale(float scale) {
    Rec([&] { return "SetPageScale(" + F(scale) + ")"; });
    // Written as a negated test so that NaN is refused along with 0 and negative scales.
    if (!(scale > 0))
        return InvalidParameter;
    m_state.pageScale = scale;
    return Ok;
}

Status Graphics::SetTransform(const Matrix* m) {
    // Checked before recording, unlike in the other setters, because the recorded line needs the
    // matrix elements.
    if (!m)
        return InvalidParameter;
    float e[6];
    m->GetElements(e);
    Rec([&] {
        return "SetTransform(" + F(e[0]) + "," + F(e[1]) + "," + F(e[2]) + "," + F(e[3]) + "," + F(e[4]) +
               "," + F(e[5]) + ")";
    });
    m_state.world = *m;
    return Ok;
}

Status Graphics::GetTransform(Matrix* m) const {
    if (!m)
        return InvalidParameter;
    *m = m_state.world;
    return Ok;
}

Status Graphics::ResetTransform() {
    Rec([&] { return "ResetTransform()"; });
    return m_state.world.Reset();
}

Status Graphics::TranslateTransform(float dx, float dy, MatrixOrder order) {
    Rec([&] { return "TranslateTransform(" + F(dx) + "," + F(dy) + "," + std::to_string(int(order)) + ")"; });
    return m_state.world.Translate(dx, dy, order);
}

Status Graphics::ScaleTransform(float sx, float sy, MatrixOrder order) {
    Rec([&] { return "ScaleTransform(" + F(sx) + "," + F(sy) + "," + std::to_string(int(order)) + ")"; });
    return m_state.world.Scale(sx, sy, order);
}

Status Graphics::RotateTransform(float degrees, MatrixOrder order) {
    Rec([&] { return "RotateTransform(" + F(degrees) + "," + std::to_string(int(order)) + ")"; });
    return m_state.world.Rotate(degrees, order);
}

Status Graphics::MultiplyTransform(const Matrix* m, MatrixOrder order) {
    Rec([&] { return "MultiplyTransform(" + std::to_string(int(order)) + ")"; });
    return m_state.world.Multiply(m, order);
}

// Copies all of m_state under a new number. The number, not the depth, names the entry, so calls
// may restore an outer state directly.
GraphicsState Graphics::Save() {
    Rec([&] { return "Save()"; });
    GraphicsState id = m_nextState++;
    m_saved.emplace_back(id, m_state);
    return id;
}

// Searches from the newest entry. Restoring the second of three saves leaves only the first, so a
// number works once; an unknown one changes nothing and answers InvalidParameter.
Status Graphics::Restore(GraphicsState state) {
    Rec([&] { return "Restore(" + std::to_string(state) + ")"; });
    for (size_t i = m_saved.size(); i-- > 0;) {
        if (m_saved[i].first == state) {
            m_state = m_saved[i].second;
            m_saved.resize(i); // later saves are gone too
            return Ok;
        }
    }
    return InvalidParameter;
}

// ---- strokes and fills ------------------------------------------------------------------------------------

namespace {

// The outline of a rectangle, or of the ellipse inscribed in it.
QPainterPath RectPath(const RectF& r, bool ellipse) {
    QPainterPath path;
    const QRectF q(r.X, r.Y, r.Width, r.Height);
    if (ellipse)
        path.addEllipse(q);
    else
        path.addRect(q);
    return path;
}

// Draws the start and end caps that Qt's pen cannot (anchors, custom shapes, or two different caps).
void PaintCaps(QPainter& p, const Pen& pen, const GraphicsPath& path) {
    Qt::PenCapStyle qtCap;
    // The same test as in MakeQPen. The two must agree, or caps would be drawn twice or not at
    // all.
    bool plainPair = pen.GetStartCap() == pen.GetEndCap() && QtCapFor(pen.GetStartCap(), qtCap);
    if (plainPair)
        return;
    // A pen of width 0 still needs a cap size, so caps are then scaled as for a width of 1.
    const double w = pen.GetWidth() > 0 ? pen.GetWidth() : 1.0;
    QBrush brush = PenBrush(pen);
    auto paint = [&](const CapEnd& end, LineCap cap, const CustomLineCap* custom) {
        if (cap == LineCapCustom && custom) {
            // Custom caps scale by the pen width times their own factor: width 3 with a factor of
            // 2 gives a frame scale of 6. Fill and stroke paths are each optional.
            QTransform frame = CapFrame(end, w * custom->GetWidthScale());
            if (custom->FillPath()) {
                QPainterPath shape = frame.map(custom->FillPath()->ToQPainterPath());
                p.fillPath(shape, brush);
            }
            if (custom->StrokePath()) {
                QPainterPath shape = frame.map(custom->StrokePath()->ToQPainterPath());
                // The stroke keeps the pen's plain width, because only the shape went through the
                // scaled frame.
                QPen line(brush, pen.GetWidth());
                if (pen.GetWidth() <= 0)
                    line.setCosmetic(true);
                line.setCapStyle(Qt::FlatCap);
                line.setJoinStyle(Qt::MiterJoin);
                p.strokePath(shape, line);
            }
            return;
        }
        QPainterPath shape = BuiltInCap(cap);
        if (!shape.isEmpty())
            p.fillPath(CapFrame(end, w).map(shape), brush);
    };
    const auto& pts = path.Points();
    const auto& types = path.Types();
    size_t begin = 0;
    // Runs one past the last point so that the last figure is handled as well; the size test
    // guards types[i] there. With types start, line, start, line, figures end at i = 2 and i = 4.
    for (size_t i = 1; i <= pts.size(); ++i) {
        if (i < pts.size() && (types[i] & 0x7F) != PathPointTypeStart)
            continue;
        // A closed figure has no ends, so it gets no caps.
        bool closed = (types[i - 1] & PathPointTypeCloseSubpath) != 0;
        if (!closed) {
            std::vector<PointF> figure(pts.begin() + long(begin), pts.begin() + long(i));
            CapEnd end;
            if (Outward(figure, false, end))
                paint(end, pen.GetStartCap(), pen.GetCustomStartCap());
            if (Outward(figure, true, end))
                paint(end, pen.GetEndCap(), pen.GetCustomEndCap());
        }
        begin = i;
    }
}

} // namespace

// Figures are passed for shapes that may have open ends; without them only the Qt stroke is drawn.
// Caps come after the line, so they cover its ends, and they need the same Begin because they are
// placed in page coordinates.
Status Graphics::Stroke(const Pen* pen, const QPainterPath& path, const GraphicsPath* figures) {
    if (!pen)
        return InvalidParameter;
    if (!Begin())
        return Ok;
    QPainter* p = m_dc->Painter();
    p->setPen(MakeQPen(*pen));
    p->setBrush(Qt::NoBrush);
    p->drawPath(path);
    if (figures)
        PaintCaps(*p, *pen, *figures);
    End();
    return Ok;
}

// Turns the outline pen off so that the fill doesn't grow by the width of a pen left on the
// painter.
Status Graphics::Fill(const Brush* brush, const QPainterPath& path) {
    if (!brush)
        return InvalidParameter;
    if (!Begin())
        return Ok;
    QPainter* p = m_dc->Painter();
    p->setPen(Qt::NoPen);
    p->setBrush(brush->ToQBrush());
    p->drawPath(path);
    End();
    return Ok;
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
    Rec([&] {
        return "DrawPath(" + Describe(pen) + "," + std::to_string(path ? path->GetPointCount() : 0) + ")";
    });
    if (!path)
        return InvalidParameter;
    return Stroke(pen, path->ToQPainterPath(), path);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
    Rec([&] {
        return "FillPath(" + Describe(brush) + "," + std::to_string(path ? path->GetPointCount() : 0) + ")";
    });
    if (!path)
        return InvalidParameter;
    return Fill(brush, path->ToQPainterPath());
}

// Needs at least two points from its callers. It draws the same result as Stroke with figures, but
// by a shorter route for straight lines.
Status Graphics::StrokeLines(const Pen* pen, const PointF* points, int count) {
    if (!pen)
        return InvalidParameter;
    // Looks for any point that differs from the first; the loop stops at the first one found.
    bool moves = false;
    for (int i = 1; i < count && !moves; ++i)
        moves = points[i].X != points[0].X || points[i].Y != points[0].Y;
    if (!moves) {
        // A line of no length: the general path decides what its caps leave.
        GraphicsPath path;
        path.AddLines(points, count);
        return Stroke(pen, path.ToQPainterPath(), &path);
    }
    if (!Begin())
        return Ok;
    QPainter* p = m_dc->Painter();
    p->setPen(MakeQPen(*pen));
    p->setBrush(Qt::NoBrush);
    // Straight pieces go to the painter as lines: its line route skips building and stroking a general path.
    if (count == 2) {
        p->drawLine(QLineF(points[0].X, points[0].Y, points[1].X, points[1].Y));
    } else {
        // Up to 16 points stay on the stack; longer lines allocate.
        QVarLengthArray<QPointF, 16> q;
        for (int i = 0; i < count; ++i)
            q.append(QPointF(points[i].X, points[i].Y));
        p->drawPolyline(q.constData(), count);
    }
    Qt::PenCapStyle qtCap;
    // Builds a GraphicsPath only when PaintCaps has work to do, so plain lines skip that cost.
    if (!(pen->GetStartCap() == pen->GetEndCap() && QtCapFor(pen->GetStartCap(), qtCap))) {
        GraphicsPath figure;
        figure.AddLines(points, count);
        PaintCaps(*p, *pen, figure);
    }
    End();
    return Ok;
}

Status Graphics::DrawLine(const Pen* pen, const PointF& a, const PointF& b) {
    Rec([&] { return "DrawLine(" + Describe(pen) + "," + F(a) + "," + F(b) + ")"; });
    const PointF pts[2] = {a, b};
    return StrokeLines(pen, pts, 2);
}

// Recording clamps a negative count to 0 so the text builder has a usable length; the check after
// it then refuses anything under two points.
Status Graphics::DrawLines(const Pen* pen, const PointF* points, int count) {
    Rec([&] { return "DrawLines(" + Describe(pen) + "," + Points(points, std::max(0, count)) + ")"; });
    if (!pen || !points || count < 2)
        return InvalidParameter;
    return StrokeLines(pen, points, count);
}

// Leaves checking and recording to the float version, so the call is recorded once.
Status Graphics::DrawLines(const Pen* pen, const Point* points, int count) {
    auto f = GraphicsPath::ToF(points, count);
    return DrawLines(pen, f.data(), count);
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& r) {
    Rec([&] { return "DrawRectangle(" + Describe(pen) + "," + F(r) + ")"; });
    return Stroke(pen, RectPath(r, false));
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& r) {
    Rec([&] { return "FillRectangle(" + Describe(brush) + "," + F(r) + ")"; });
    return Fill(brush, RectPath(r, false));
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& r) {
    Rec([&] { return "DrawEllipse(" + Describe(pen) + "," + F(r) + ")"; });
    return Stroke(pen, RectPath(r, true));
}

Status Graphics::FillEllipse(const Brush* brush, const RectF& r) {
    Rec([&] { return "FillEllipse(" + Describe(brush) + "," + F(r) + ")"; });
    return Fill(brush, RectPath(r, true));
}

// An arc is open, so its path is passed again as figures and gets caps. DrawPie passes none,
// because a pie's outline is closed.
Status Graphics::DrawArc(const Pen* pen, const RectF& r, float startAngle, float sweepAngle) {
    Rec([&] {
        return "DrawArc(" + Describe(pen) + "," + F(r) + "," + F(startAngle) + "," + F(sweepAngle) + ")";
    });
    GraphicsPath path;
    if (path.AddArc(r, startAngle, sweepAngle) != Ok)
        return InvalidParameter;
    return Stroke(pen, path.ToQPainterPath(), &path);
}

Status Graphics::DrawPie(const Pen* pen, const RectF& r, float startAngle, float sweepAngle) {
    Rec([&] {
        return "DrawPie(" + Describe(pen) + "," + F(r) + "," + F(startAngle) + "," + F(sweepAngle) + ")";
    });
    GraphicsPath path;
    if (path.AddPie(r, startAngle, sweepAngle) != Ok)
        return InvalidParameter;
    return Stroke(pen, path.ToQPainterPath());
}

Status Graphics::FillPie(const Brush* brush, const RectF& r, float startAngle, float sweepAngle) {
    Rec([&] {
        return "FillPie(" + Describe(brush) + "," + F(r) + "," + F(startAngle) + "," + F(sweepAngle) + ")";
    });
    GraphicsPath path;
    if (path.AddPie(r, startAngle, sweepAngle) != Ok)
        return InvalidParameter;
    return Fill(brush, path.ToQPainterPath());
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, int count) {
    Rec([&] { return "DrawPolygon(" + Describe(pen) + "," + Points(points, std::max(0, count)) + ")"; });
    GraphicsPath path;
    if (path.AddPolygon(points, count) != Ok)
        return InvalidParameter;
    return Stroke(pen, path.ToQPainterPath());
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, int count) {
    auto f = GraphicsPath::ToF(points, count);
    return DrawPolygon(pen, f.data(), count);
}

// The fill mode goes into the path when it is made, and the Qt path is taken from that, so Fill
// itself needs no mode.
Status Graphics::FillPolygon(const Brush* brush, const PointF* points, int count, FillMode mode) {
    Rec([&] {
        return "FillPolygon(" + Describe(brush) + "," + Points(points, std::max(0, count)) + "," +
               std::to_string(int(mode)) + ")";
    });
    GraphicsPath path(mode);
    if (path.AddPolygon(points, count) != Ok)
        return InvalidParameter;
    return Fill(brush, path.ToQPainterPath());
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, int count, FillMode mode) {
    auto f = GraphicsPath::ToF(points, count);
    return FillPolygon(brush, f.data(), count, mode);
}

// Recorded as DrawBeziers with four points, since that is the call that does the work.
Status Graphics::DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3,
                            const PointF& p4) {
    PointF pts[4] = {p1, p2, p3, p4};
    return DrawBeziers(pen, pts, 4);
}

// Adding the points decides whether the count suits a chain of curves; a refusal there becomes
// InvalidParameter.
Status Graphics::DrawBeziers(const Pen* pen, const PointF* points, int count) {
    Rec([&] { return "DrawBeziers(" + Describe(pen) + "," + Points(points, std::max(0, count)) + ")"; });
    GraphicsPath path;
    if (!pen || path.AddBeziers(points, count) != Ok)
        return InvalidParameter;
    return Stroke(pen, path.ToQPainterPath(), &path);
}

Status Graphics::DrawCurve(const Pen* pen, const PointF* points, int count, float tension) {
    Rec([&] {
        return "DrawCurve(" + Describe(pen) + "," + Points(points, std::max(0, count)) + "," + F(tension) +
               ")";
    });
    GraphicsPath path;
    if (!pen || path.AddCurve(points, count, tension) != Ok)
        return InvalidParameter;
    return Stroke(pen, path.ToQPainterPath(), &path);
}

Status Graphics::DrawCurve(const Pen* pen, const Point* points, int count, float tension) {
    auto f = GraphicsPath::ToF(points, count);
    return DrawCurve(pen, f.data(), count, tension);
}

// A closed curve has no ends, so no figures are passed for caps, unlike in DrawCurve.
Status Graphics::DrawClosedCurve(const Pen* pen, const PointF* points, int count, float tension) {
    Rec([&] {
        return "DrawClosedCurve(" + Describe(pen) + "," + Points(points, std::max(0, count)) + "," +
               F(tension) + ")";
    });
    GraphicsPath path;
    if (path.AddClosedCurve(points, count, tension) != Ok)
        return InvalidParameter;
    return Stroke(pen, path.ToQPainterPath());
}

Status Graphics::FillClosedCurve(const Brush* brush, const PointF* points, int count, FillMode mode,
                                 float tension) {
    Rec([&] {
        return "FillClosedCurve(" + Describe(brush) + "," + Points(points, std::max(0, count)) + "," +
               F(tension) + ")";
    });
    GraphicsPath path(mode);
    if (path.AddClosedCurve(points, count, tension) != Ok)
        return InvalidParameter;
    return Fill(brush, path.ToQPainterPath());
}

// Goes round Begin because the area is the whole device in its own pixels, whatever the world
// transform and page unit say.
Status Graphics::Clear(const Color& color) {
    Rec([&] {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Clear(#%08X)", unsigned(color.GetValue()));
        return std::string(buf);
    });
    if (!m_dc || !m_dc->Painter())
        return Ok;
    QPainter* p = &m_dc->DevicePainter();
    p->save();
    // Source mode replaces the pixels, alpha included. With the usual blending, clearing to a
    // transparent colour would change nothing.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    QPaintDevice* dev = p->device();
    p->fillRect(QRect(0, 0, dev->width(), dev->height()), ToQColor(color));
    p->restore();
    return Ok;
}

// ---- text -------------------------------------------------------------------------------------------------

namespace {

// Printable ASCII only: text that lays out as one line whatever the width, with nothing to convert.
bool IsPlainLine(const std::string& text) {
    // Line breaks and tabs fall below 0x20. Bytes of multi-byte UTF-8 fail too, whether char is
    // signed (negative) or unsigned (above 0x7F).
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

} // namespace

// Breaks text into lines, trims them to the box, then aligns them and computes their bounds. A
// width or height of 0 or less means no limit that way. It paints nothing, so measuring works
// without a painter.
Graphics::TextBlock Graphics::Layout(const std::string& utf8, const Font& font, const RectF& layout,
                                     const StringFormat& format) const {
    TextBlock block;
    const double dpi = DeviceDpi();
    block.font = font.ToQFont(dpi);
    QPaintDevice* dev = m_dc ? m_dc->Device() : nullptr;
    const QPaintDevice* measureOn = dev ? dev : &MeasuringDevice();
    QFontMetricsF fm(block.font, measureOn);
    block.ascent = fm.ascent();
    const double lineSpacing = fm.lineSpacing();
    // A sixth of the em is kept free at each side: a 12 pixel font gets 2, so a box 100 wide
    // leaves 96 for text. Typographic formats get none.
    const double pad = format.Typographic() ? 0.0 : font.PixelSize() / 6.0;
    const int flags = format.GetFormatFlags();
    const bool noWrap = (flags & StringFormatFlagsNoWrap) || layout.Width <= 0;
    const double avail = layout.Width > 0 ? std::max(0.0, layout.Width - 2 * pad) : 0.0;

    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    text.remove('\r');
    QString shaped = text;
    // QTextLayout breaks at the line separator, not at '\n'. One character replaces one, so line
    // offsets stay valid in shaped.
    shaped.replace('\n', QChar::LineSeparator);

    QTextLayout tl(shaped, block.font, const_cast<QPaintDevice*>(measureOn));
    QTextOption option;
    option.setWrapMode(noWrap ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl.setTextOption(option);
    tl.beginLayout();
    struct Raw {
        int start, length;
        double width;
    };
    std::vector<Raw> raw;
    while (true) {
        QTextLine line = tl.createLine();
        if (!line.isValid())
            break;
        // Without wrapping the width is so large that only separators end a line.
        line.setLineWidth(noWrap ? 1e9 : avail);
        raw.push_back({line.textStart(), line.textLength(), line.naturalTextWidth()});
    }
    tl.endLayout();

    // Lines that fit the height: whole ones only under the line limit, else also a last partial one.
    size_t visible = raw.size();
    if (layout.Height > 0 && lineSpacing > 0) {
        // The small tolerance absorbs rounding when the height is an exact multiple. With spacing
        // 15, height 40 gives 2 whole lines or 3 with a partial one, and height 45 gives 3 either
        // way.
        double whole = std::floor(layout.Height / lineSpacing + 1e-6);
        double any = std::ceil(layout.Height / lineSpacing - 1e-6);
        visible =
            std::min(raw.size(), size_t(std::max(0.0, (flags & StringFormatFlagsLineLimit) ? whole : any)));
    }
    const bool cut = visible < raw.size();
    const StringTrimming trim = format.GetTrimming();
    const bool ellipsis = trim == StringTrimmingEllipsisCharacter || trim == StringTrimmingEllipsisWord ||
                          trim == StringTrimmingEllipsisPath;
    double maxWidth = 0;
    for (size_t i = 0; i < visible; ++i) {
        QString lineText = shaped.mid(raw[i].start, raw[i].length);
        while (!lineText.isEmpty() && (lineText.back() == QChar::LineSeparator))
            lineText.chop(1);
        double width = raw[i].width;
        bool last = i + 1 == visible;
        // The slack of 0.01 keeps a line that just fits from being elided over rounding.
        bool overflows = avail > 0 && width > avail + 0.01;
        if (ellipsis && avail > 0 && ((last && cut) || overflows)) {
            // On the last visible line of a cut text, the rest of the text is taken, not just this
            // line, so the line fills up before the ellipsis. Separators become spaces to keep it
            // one line.
            QString rest = last && cut ? shaped.mid(raw[i].start) : lineText;
            rest.replace(QChar::LineSeparator, ' ');
            // If the rest happens to fit, elidedText would leave it unmarked, so the ellipsis is
            // added by hand; should that make it too wide, elidedText shortens it again.
            if (last && cut && fm.horizontalAdvance(rest) <= avail)
                rest += QStringLiteral("\u2026");
            lineText = fm.elidedText(
                rest, trim == StringTrimmingEllipsisPath ? Qt::ElideMiddle : Qt::ElideRight, avail);
            width = fm.horizontalAdvance(lineText);
        }
        block.fitted += raw[i].length;
        // Here y counts from the top of the block; x and the final y need the total height and
        // come in the next loop.
        block.lines.push_back({lineText, 0, i * lineSpacing, width});
        maxWidth = std::max(maxWidth, width);
    }
    const double total = double(block.lines.size()) * lineSpacing;
    const double boxW = layout.Width > 0 ? double(layout.Width) : 0.0;
    for (auto& line : block.lines) {
        double x = layout.X + pad;
        if (format.GetAlignment() == StringAlignmentCenter)
            x = boxW > 0 ? layout.X + (boxW - line.width) / 2 : layout.X - line.width / 2;
        else if (format.GetAlignment() == StringAlignmentFar)
            x = boxW > 0 ? layout.X + boxW - pad - line.width : layout.X - line.width - pad;
        // The block moves as a whole: 30 of text in a height of 40 shifts by 5 for centre and 10
        // for far. Without a height it shifts by -15 or -30 around the point.
        double y = layout.Y + line.y;
        if (format.GetLineAlignment() == StringAlignmentCenter)
            y += layout.Height > 0 ? (layout.Height - total) / 2 : -total / 2;
        else if (format.GetLineAlignment() == StringAlignmentFar)
            y += layout.Height > 0 ? layout.Height - total : -total;
        line.x = x;
        line.y = y;
    }
    // The left edge is that of the line starting furthest left, since centred or far lines differ
    // in x.
    double left = block.lines.empty() ? layout.X : block.lines.front().x - pad;
    double top = block.lines.empty() ? layout.Y : block.lines.front().y;
    for (auto& line : block.lines)
        left = std::min(left, line.x - pad);
    double height = total;
    if (layout.Height > 0)
        height = std::min<double>(height, layout.Height);
    double width = block.lines.empty() ? 0.0 : maxWidth + 2 * pad;
    // Unwrapped text may run past the box, so its bounds keep their full width.
    if (layout.Width > 0 && !noWrap)
        width = std::min<double>(width, layout.Width);
    block.bounds = RectF(float(left), float(top), float(width), float(height));
    return block;
}

// Needs no painter, so it also works when Begin would fail. The line count covers only lines that
// were kept for the height.
Status Graphics::MeasureString(const std::string& text, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* bounds, int* codepointsFitted,
                               int* linesFilled) const {
    if (!font || !bounds)
        return InvalidParameter;
    TextBlock block = Layout(text, *font, layout, format ? *format : *StringFormat::GenericDefault());
    *bounds = block.bounds;
    if (codepointsFitted)
        *codepointsFitted = block.fitted;
    if (linesFilled)
        *linesFilled = int(block.lines.size());
    return Ok;
}

// A zero size tells Layout not to wrap and not to limit the height, so the origin is just an
// anchor.
Status Graphics::MeasureString(const std::string& text, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* bounds) const {
    return MeasureString(text, font, RectF(origin.X, origin.Y, 0, 0), format, bounds);
}

Status Graphics::DrawString(const std::string& text, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
    Rec([&] {
        return "DrawString(\"" + text + "\"," + (font ? F(font->PixelSize()) : std::string("null")) + "," +
               F(layout) + "," + Describe(brush) + ")";
    });
    if (!font || !brush)
        return InvalidParameter;
    const StringFormat& fmt = format ? *format : *StringFormat::GenericDefault();
    if (!Begin())
        return Ok;
    QPainter* p = m_dc->Painter();
    // This shortcut repeats Layout's padding, ascent and line alignment, so a change to those
    // rules there must be made here as well, or drawn text would no longer match its measured
    // bounds.
    if (layout.Width <= 0 && layout.Height <= 0 && fmt.GetAlignment() == StringAlignmentNear &&
        IsPlainLine(text)) {
        // One line from a point, near-aligned: nothing to break, clip, elide or align by width, so the line
        // is drawn where Layout would put it without laying it out first.
        const QFont qfont = font->ToQFont(DeviceDpi());
        QPaintDevice* dev = m_dc->Device();
        const QFontMetricsF fm(qfont, dev ? dev : &MeasuringDevice());
        const double total = fm.lineSpacing();
        double y = layout.Y;
        if (fmt.GetLineAlignment() == StringAlignmentCenter)
            y += -total / 2;
        else if (fmt.GetLineAlignment() == StringAlignmentFar)
            y += -total;
        // With a 12 pixel font the text starts 2 units right of the point, or right at it for a
        // typographic format.
        const double x = layout.X + (fmt.Typographic() ? 0.0 : font->PixelSize() / 6.0);
        p->setFont(qfont);
        p->setPen(QPen(brush->ToQBrush(), 0));
        p->drawText(QPointF(x, y + fm.ascent()), QString::fromUtf8(text.data(), qsizetype(text.size())));
        End();
        return Ok;
    }
    TextBlock block = Layout(text, *font, layout, fmt);
    // Clips only when both sides of the box are given. It narrows the clip already there, and End
    // restores that one.
    if (layout.Width > 0 && layout.Height > 0 && !(fmt.GetFormatFlags() & StringFormatFlagsNoClip))
        p->setClipRect(QRectF(layout.X, layout.Y, layout.Width, layout.Height), Qt::IntersectClip);
    p->setFont(block.font);
    // Qt draws text with the pen, so the brush is wrapped in one; this lets a gradient brush
    // colour the letters.
    p->setPen(QPen(brush->ToQBrush(), 0));
    for (const auto& line : block.lines)
        p->drawText(QPointF(line.x, line.y + block.ascent), line.text);
    End();
    return Ok;
}

Status Graphics::DrawString(const std::string& text, const Font* font, const PointF& origin,
                            const Brush* brush) {
    return DrawString(text, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

Status Graphics::DrawString(const std::string& text, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
    return DrawString(text, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
}

// ---- images -----------------------------------------------------------------------------------------------

Status Graphics::DrawImage(Image* image, const RectF& dest) {
    Rec([&] {
        return "DrawImage(" + std::to_string(image ? image->GetWidth() : 0) + "x" +
               std::to_string(image ? image->GetHeight() : 0) + "," + F(dest) + ")";
    });
    if (!image || image->GetLastStatus() != Ok)
        return InvalidParameter;
    if (image->m_kind == Image::Kind::Svg && m_dc && m_dc->Painter()) {
        // A metafile on a surface of pixels draws its rendered copy unscaled: no painter state to save.
        QPainter& painter = m_dc->PlainPainter();
        QImage pixels;
        QPoint at;
        // True with a null image means there is nothing to show, which still counts as done. False
        // leads on to the general route below.
        if (image->CachedPixels(painter, QRectF(dest.X, dest.Y, dest.Width, dest.Height), DeviceTransform(),
                                pixels, at)) {
            if (!pixels.isNull())
                painter.drawImage(at, pixels);
            return Ok;
        }
    }
    if (!Begin())
        return Ok;
    // Default smoothing counts as smooth here, so images are interpolated even where shapes have
    // hard edges.
    bool smooth = m_state.smoothing == SmoothingModeAntiAlias ||
                  m_state.smoothing == SmoothingModeHighQuality || m_state.smoothing == SmoothingModeDefault;
    image->Draw(*m_dc->Painter(), QRectF(dest.X, dest.Y, dest.Width, dest.Height), smooth);
    End();
    return Ok;
}

// Draws part of an image stretched to dest. Source sizes that are 0, negative or NaN are refused,
// and the source rectangle may only be in pixels.
Status Graphics::DrawImage(Image* image, const RectF& dest, float srcx, float srcy, float srcwidth,
                           float srcheight, Unit srcUnit, const ImageAttributes* attributes) {
    Rec([&] {
        return "DrawImage(" + std::to_string(image ? image->GetWidth() : 0) + "x" +
               std::to_string(image ? image->GetHeight() : 0) + "," + F(dest) + "," +
               F(RectF(srcx, srcy, srcwidth, srcheight)) + (attributes ? ",attributes)" : ")");
    });
    if (!image || image->GetLastStatus() != Ok || !(srcwidth > 0) || !(srcheight > 0))
        return InvalidParameter;
    if (srcUnit != UnitPixel)
        return NotImplemented;
    if (!Begin())
        return Ok;
    // The source rectangle grows outward to whole pixels: x 0.5 with width 10 covers columns 0 to
    // 10, so 11 columns are stretched over dest.
    QImage part = image->ToQImage().copy(QRectF(srcx, srcy, srcwidth, srcheight).toAlignedRect());
    // Works on the cut-out part alone, so the adjustment touches no more pixels than will be
    // drawn.
    if (attributes)
        part = attributes->Apply(part);
    QPainter& painter = *m_dc->Painter();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          m_state.smoothing == SmoothingModeAntiAlias ||
                              m_state.smoothing == SmoothingModeHighQuality ||
                              m_state.smoothing == SmoothingModeDefault);
    painter.drawImage(QRectF(dest.X, dest.Y, dest.Width, dest.Height), part);
    painter.restore();
    End();
    return Ok;
}

// One image pixel takes one page unit, so the size on the device still follows the page unit,
// scale and world transform.
Status Graphics::DrawImage(Image* image, float x, float y) {
    if (!image)
        return InvalidParameter;
    return DrawImage(image, RectF(x, y, float(image->GetWidth()), float(image->GetHeight())));
}

} // namespace vexa::ui
