/*
 * Paints coloured bands over a link from one of its ends, and reads and writes the records that
 * hold them. Each draw works out the geometry afresh from the link at the current zoom, lays equal
 * bands from a to b, then adds the arc of a curved link and any remaining stretch in the link's
 * own style. The loaders fill the link id, the vertex and the lists but not the link pointer,
 * which must be bound before a record can draw or save.
 */
#include "graphics/highlight/link_line_back_color.h"

#include "graphics/drawing/block_reader.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/highlight/highlight_page.h"
#include "graphics/link/link_line.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"

using vexa::ui::COLORREF;
using vexa::ui::CPoint;

namespace {

constexpr int kCurvedLinkType = 5;
constexpr COLORREF kDefaultBand = 0;

CPoint Middle(CPoint a, CPoint b) {
    return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

vexa::ui::PointF ToF(CPoint p) {
    return vexa::ui::PointF(float(p.x), float(p.y));
}

// Where the bands of one end run: from the start a towards b, with the far end f. A curved link also has
// its arc from q1 over m to q3.
struct BandGeometry {
    CPoint a, b, f, m, q1, q3;
    bool curved = false;
};

// The vertex is tested before it indexes ends, which also turns away a new record, whose vertex is
// -1. For vertex 1, a is ends[1] and f is ends[0].
bool GetBandGeometry(CLinkLine* link, int vertex, double zoom, BandGeometry& g) {
    CPoint ends[2];
    if (!link || (vertex != 0 && vertex != 1) || !link->GetGluePoints(ends, zoom))
        return false;
    g.a = ends[vertex];
    g.f = ends[1 - vertex];
    g.b = g.f;
    g.curved = link->GetLinkType() == kCurvedLinkType;
    if (g.curved) {
        const CPoint adjust = link->GetCurveAdjustPoint();
        // The adjust point is scaled here, while the glue points were asked for at this zoom. The
        // cast drops the fraction: 25 at zoom 0.5 gives 12.
        g.m = CPoint(static_cast<int>(adjust.x * zoom), static_cast<int>(adjust.y * zoom));
        const CPoint c = CLinkLine::GetCurveControlPoint(g.a.x, g.a.y, g.f.x, g.f.y, g.m.x, g.m.y);
        g.q1 = Middle(g.a, c);
        g.q3 = Middle(g.f, c);
        // The bands of a curved link stop at q1; DrawCurve covers q1 to q3.
        g.b = g.q1;
    } else if (!link->GetDevName(1 - vertex).empty() && !link->GetPortName(1 - vertex).empty()) {
        // A far end on a named port keeps its half of the link for the record of that end.
        g.b = Middle(ends[0], ends[1]);
    }
    return true;
}

// Widths below zoom 1 shrink with it.
float ZoomedWidth(float width, double zoom) {
    return zoom < 1 ? static_cast<float>(width * zoom) : width;
}

int ZoomedWidthTruncated(int width, double zoom) {
    // Drops the fraction where ZoomedWidth keeps it: 5 at zoom 0.5 gives 2 here and 2.5 there.
    return zoom < 1 ? static_cast<int>(width * zoom) : width;
}

} // namespace

CLinkLineBackColor::CLinkLineBackColor(CLinkLine* link, COLORREF color, int vertex)
    : m_link(link), m_vertex(vertex), m_colors{color} {}

int CLinkLineBackColor::GetLinklineColors(std::vector<COLORREF>& out) const {
    out = m_colors;
    return static_cast<int>(out.size());
}

int CLinkLineBackColor::GetLinklineThincks(std::vector<int16_t>& out) const {
    out = m_lineThicks;
    return static_cast<int>(out.size());
}

int CLinkLineBackColor::GetLinklineStyles(std::vector<int16_t>& out) const {
    out = m_lineStyles;
    return static_cast<int>(out.size());
}

void CLinkLineBackColor::OnDraw(vexa::ui::CDC* dc, double zoom, short mode) {
    DrawBands(dc, zoom, mode, false);
}

void CLinkGroupHighlightColor::OnDraw(vexa::ui::CDC* dc, double zoom, short mode) {
    std::vector<COLORREF> colors;
    std::vector<int16_t> thicks, styles;
    const int n = GetLinklineColors(colors);
    // DrawBands indexes thicknesses and styles by colour, so a shorter list would be read past its
    // end. Colours loaded from line text come without the other two and are not drawn until those
    // are appended.
    if (GetLinklineThincks(thicks) != n || GetLinklineStyles(styles) != n)
        return;
    DrawBands(dc, zoom, mode, true);
}

void CLinkLineBackColor::DrawBands(vexa::ui::CDC* dc, double zoom, short mode, bool grouped) {
    BandGeometry g;
    if (!GetBandGeometry(m_link, m_vertex, zoom, g))
        return;
    const unsigned n = static_cast<unsigned>(m_colors.size());
    if (n == 0)
        return;
    const double angle = GetLineAngle(g.a, g.b);
    // The length loses its fraction and the division its remainder: 100 over 3 bands gives steps
    // of 33, so the bands end at 99. The return above for no colours keeps the divisor from being
    // 0.
    const unsigned step = static_cast<unsigned>(GetDistanceOfTwoPt(g.a, g.b)) / n;

    vexa::ui::Graphics graphics(dc);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    const float plainWidth = float(ZoomedWidthTruncated(6, zoom));
    for (unsigned i = 0; i < n; ++i) {
        // Each band is laid on a horizontal line through a and turned about a. With a.x 10 and
        // step 33, band 1 runs from 43 to 76 before turning, starting where band 0 ended.
        const CPoint from = RotatePoint(angle, g.a, CPoint(g.a.x + int(i * step), g.a.y));
        const CPoint to = RotatePoint(angle, g.a, CPoint(g.a.x + int((i + 1) * step), g.a.y));
        vexa::ui::Pen pen(vexa::ui::Color::FromCOLORREF(m_colors[i]),
                          grouped ? ZoomedWidth(float(m_lineThicks[i]), zoom) : plainWidth);
        if (grouped)
            pen.SetDashStyle(static_cast<vexa::ui::DashStyle>(m_lineStyles[i]));
        graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighSpeed);
        graphics.DrawLine(&pen, ToF(from), ToF(to));
    }
    if (g.curved)
        DrawCurve(graphics, zoom, mode);

    CNetMap* map = m_link->GetNetMap();
    if (!map || highlight_page::FindLinkLineBkColor(*map, m_link, 1 - m_vertex))
        return;
    // The rest of the link in its own style.
    vexa::ui::Pen own(vexa::ui::Color::FromCOLORREF(m_link->GetLineColor()),
                      float(ZoomedWidthTruncated(m_link->GetLineThick(), zoom)));
    own.SetDashStyle(static_cast<vexa::ui::DashStyle>(m_link->GetLineStyle()));
    graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighSpeed);
    // When the bands of a straight link reach the far end, b equals f and this line has no length;
    // on a halved link it covers the far half.
    graphics.DrawLine(&own, ToF(g.f), ToF(g.curved ? g.q3 : g.b));
}

void CLinkLineBackColor::DrawCurve(vexa::ui::Graphics& graphics, double zoom, short) {
    BandGeometry g;
    if (!GetBandGeometry(m_link, m_vertex, zoom, g) || !g.curved)
        return;
    const vexa::ui::PointF points[3] = {ToF(g.q1), ToF(g.m), ToF(g.q3)};
    vexa::ui::GraphicsPath path;
    // The spline passes through all three points, so the arc meets the straight stretches at q1
    // and q3.
    path.AddCurve(points, 3, 0.5f);
    const vexa::ui::Pen pen(vexa::ui::Color(0xFF404040u), float(ZoomedWidthTruncated(6, zoom)));
    graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighSpeed);
    graphics.DrawPath(&pen, &path);
}

// ---- records

bool CLinkLineBackColor::Load(CRWFileEx& file) {
    CBlockReader reader(file);
    int count = 0;
    // Only a result of 1 goes on to the colours; 0 ends the load as a success, and anything else
    // fails it.
    if (const int r = reader.Values(m_linkId, m_vertex, count); r != 1)
        return r == 0;
    if (count > 0) {
        if (!reader.Next())
            return reader.EndFound();
        // Values missing from the line read as 0.
        for (int i = 0; i < count; ++i) {
            COLORREF color = kDefaultBand;
            // A failed stream keeps failing, so one unreadable value makes its band and all later
            // ones 0: a count of 3 with "255 128" gives 255, 128, 0.
            if (!(reader.Line() >> color))
                color = kDefaultBand;
            AppendColor(color);
        }
    }
    reader.SkipToEnd();
    return true;
}

bool CLinkLineBackColor::Save(std::ostream& out) {
    // The link is tested before the tag is written, so a refused record leaves no stray tag. Link
    // 17, vertex 0 with colours 255 and 128 gives "17", "0", "2", "255 128", "[END]" after the
    // tag.
    if (!m_link || m_link->IsDeleted() || !IOObj::Save(out))
        return false;
    out << m_link->GetObjectID() << "\n" << m_vertex << "\n" << m_colors.size() << "\n";
    for (size_t i = 0; i < m_colors.size(); ++i)
        out << (i ? " " : "") << m_colors[i];
    out << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

namespace {

// The Value children of an optional list element, each appended in turn.
template <class T, class Append> void ReadValueList(CMarkup& xml, const char* list, Append append) {
    // A missing list appends nothing and is no error. Once inside a list, OutOfElem must follow,
    // or the next list would be looked for among this one's children.
    if (!xml.FindElem(list))
        return;
    xml.IntoElem();
    long long value = 0;
    while (xml.GetData("Value", value))
        append(static_cast<T>(value));
    xml.OutOfElem();
}

template <class T> void WriteValueList(CMarkup& xml, const char* list, const std::vector<T>& values) {
    xml.AddElem(list);
    xml.IntoElem();
    for (T value : values)
        xml.AddElem("Value", static_cast<long long>(value));
    xml.OutOfElem();
}

} // namespace

bool CLinkLineBackColor::LoadXml(CMarkup& xml) {
    if (!xml.GetData("LinkLine", m_linkId) || !xml.GetData("Vertex", m_vertex))
        return false;
    ReadValueList<COLORREF>(xml, "Colors", [this](COLORREF c) { AppendColor(c); });
    ReadValueList<int16_t>(xml, "LineThick", [this](int16_t t) { AppendLineThick(t); });
    ReadValueList<int16_t>(xml, "LineStyle", [this](int16_t s) { AppendLineStyle(s); });
    return true;
}

bool CLinkLineBackColor::SaveXml(CMarkup& xml) {
    if (!m_link || m_link->IsDeleted() || !IOObj::SaveXml(xml))
        return false;
    xml.AddElem("LinkLine", m_link->GetObjectID());
    xml.AddElem("Vertex", m_vertex);
    WriteValueList(xml, "Colors", m_colors);
    WriteValueList(xml, "LineThick", m_lineThicks);
    WriteValueList(xml, "LineStyle", m_lineStyles);
    return true;
}
