// Pane plotting: links, a symbol per node kind, and interface labels written along the links, turned with
// them and never upside down.

#include "guitoolkit/layout/map_position_algorithm.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <algorithm>
#include <cmath>

using vexa::ui::CBrush;
using vexa::ui::CDC;
using vexa::ui::CFont;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::LOGFONT;

namespace {

constexpr int32_t kLightWeight = 300;
constexpr const char* kPaneFace = "TopologyMapInPane"; // no such face: the font map gives the sans family
// 1800 / π, because lfEscapement counts tenths of a degree: a turn of π/2 becomes 900.
constexpr double kTenthsOfDegreePerRadian = 572.9577951289617;
// Rounded up from 4.71238898038..., so an angle of exactly 3π/2 still falls below it and
// PointsLeft answers true.
constexpr double kThreeHalvesPi = 4.7123889804;
constexpr int kLabelWidth = 7;
constexpr int kLabelMargin = 5;

CComplex At(MapPA_NodePos n) {
    return CComplex(n->x, n->y);
}

bool PointsLeft(CComplex v) {
    double a = v.Argument();
    return a > kLayoutHalfPi && a < kThreeHalvesPi;
}

// The direction the selected font writes in.
double TextDirection(const CDC& dc) {
    // Escapement runs counterclockwise while screen y grows downwards, hence the sign: 900 gives
    // -π/2, which leads up the screen.
    return -dc.GetCurrentFont().GetLogFont().lfEscapement / 1800.0 * kLayoutPi;
}

int Width(const CDC& dc, const std::string& text) {
    return dc.GetTextExtent(text).cx;
}

// Where a label starts and how much room it has along the link from a to b.
struct LabelRun {
    CComplex start;
    // Pixels left between the gaps at both ends; negative on a very short link, which the writers'
    // width tests then turn away.
    int available = 0;
    bool forward = true;
};

} // namespace

// Overwrites the coordinates in the caller's list before drawing. The result is 1 for an empty
// list and 0 on every other path, so 0 does not prove that anything was drawn.
int CMapPositionAlgorithm::PlotTopologyMapInPane(const CRect& pane, MapPA_NodeList& nodes,
                                                 MapPA_NodePos centre, CDC& dc) {
    if (nodes.empty())
        return 1;
    LOGFONT lf;
    lf.lfHeight = -9;
    lf.lfWeight = kLightWeight;
    lf.lfCharSet = 0;
    lf.lfOutPrecision = vexa::ui::OUT_STROKE_PRECIS;
    lf.lfClipPrecision = vexa::ui::CLIP_STROKE_PRECIS;
    lf.lfQuality = vexa::ui::DRAFT_QUALITY;
    lf.lfPitchAndFamily = vexa::ui::VARIABLE_PITCH | vexa::ui::FF_SWISS;
    lf.SetFaceName(kPaneFace);
    CFont previousFont = dc.SelectObject(CFont(lf));
    int previousMode = dc.SetBkMode(vexa::ui::TRANSPARENT);
    if (pane == m_paneRect) {
        // The laid-out size draws the saved layout, whatever size was drawn in between.
        auto saved = m_savedPositions.begin();
        // Positions pair with nodes by order alone, so the list must keep the order it had when
        // they were saved.
        for (auto n = nodes.begin(); n != nodes.end() && saved != m_savedPositions.end(); ++n, ++saved) {
            n->x = saved->x;
            n->y = saved->y;
        }
    } else if (!ReCalculateTopologyMapInPane(pane, nodes)) {
        dc.SelectObject(previousFont);
        return 0;
    }
    // Links run to the node centres, so the symbols have to follow to cover the line ends.
    PlotTopologyMapLine(centre, dc);
    PlotTopologyMapNode(nodes, centre, dc);
    PlotTopologyMapLabel(centre, kLabelWidth, kLabelMargin, m_partAngle, dc, lf);
    dc.SetBkMode(previousMode);
    dc.SelectObject(previousFont);
    return 0;
}

void CMapPositionAlgorithm::PlotTopologyMapLine(MapPA_NodePos centre, CDC& dc) {
    for (const MapPA_NodeInterface& itf : centre->interfaces) {
        MapPA_NodePos n = itf.node;
        dc.MoveTo(centre->x, centre->y);
        dc.LineTo(n->x, n->y);
        for (const MapPA_NodeInterface& second : n->interfaces) {
            dc.MoveTo(n->x, n->y);
            dc.LineTo(second.node->x, second.node->y);
        }
    }
}

void CMapPositionAlgorithm::PlotTopologyMapNode(MapPA_NodeList& nodes, MapPA_NodePos centre, CDC& dc) {
    for (auto n = nodes.begin(); n != nodes.end(); ++n) {
        int32_t x = n->x, y = n->y;
        if (n->kind == kPaneNodeRouter) {
            if (n == centre) {
                CBrush previous = dc.SelectObject(CBrush(vexa::ui::RGB(0, 255, 0)));
                dc.Rectangle(x - 7, y - 7, x + 7, y + 7);
                dc.SelectObject(previous);
            } else {
                dc.Rectangle(x - 7, y - 7, x + 7, y + 7);
            }
        } else if (n->kind == kPaneNodeLan) {
            dc.Ellipse(x - 5, y - 5, x + 5, y + 5);
        } else {
            // Multiplying the unit direction by 5i gives it length 5 and a quarter turn, so the
            // bar crosses the link. A node 30 to the right of the centre has q = (30, 0) and p =
            // (0, 5), and the bar runs from (30, 5) to (30, -5) relative to the centre.
            CComplex q = At(n) - At(centre);
            CComplex p = q.Unit() * CComplex(0, 5);
            CPoint from = TruncateToPoint(q + p), to = TruncateToPoint(q - p);
            dc.MoveTo(from.x + centre->x, from.y + centre->y);
            dc.LineTo(to.x + centre->x, to.y + centre->y);
        }
    }
}

void CMapPositionAlgorithm::PlotTopologyMapLabel(MapPA_NodePos centre, int width, int margin,
                                                 double partAngle, CDC& dc, LOGFONT& font) {
    for (const MapPA_NodeInterface& itf : centre->interfaces) {
        MapPA_NodePos n = itf.node;
        PlotLabelOnLine(centre, n, margin, width, partAngle, dc, font, 1);
        // The outer node is passed as the starting end, so the label shows its interface towards
        // n. Links back to the centre are skipped because level 1 has already labelled them.
        for (const MapPA_NodeInterface& second : n->interfaces)
            if (second.node != centre)
                PlotLabelOnLine(second.node, n, margin, width, partAngle, dc, font, 2);
    }
}

void CMapPositionAlgorithm::PlotLabelOnLine(MapPA_NodePos from, MapPA_NodePos to, int margin, int /*width*/,
                                            double partAngle, CDC& dc, LOGFONT& font, int level) {
    CComplex v = At(to) - At(from);
    double arg = v.Argument();
    // Subtracting converts the clockwise screen angle to a counterclockwise one; a left-pointing
    // link gets half a turn less, so its text still reads rightwards. For v = (-10, 10) the angle
    // is 3π/4 and the turn π/4, about 450 tenths.
    double turn = PointsLeft(v) ? kLayoutPi - arg : kLayoutTwoPi - arg;
    font.lfEscapement = font.lfOrientation = TruncateToInt(turn * kTenthsOfDegreePerRadian);
    // Must be selected before the writers run, since they take text widths and the writing
    // direction from the device context.
    CFont previous = dc.SelectObject(CFont(font));
    if (level == 1 && to->kind == kPaneNodeRouter)
        PLOL_CenterRouterToNeighbourRouter(from, to, margin, partAngle, dc);
    else if (level == 1)
        PLOL_CenterRouterToNeighbourLan(from, to, margin, partAngle, dc);
    else
        PLOL_NeighbourRouterToNeighbourLan(from, to, margin, partAngle, dc);
    dc.SelectObject(previous);
}

// Links partAngle apart are d * tan(partAngle) apart at distance d, so a label of height h finds
// room from h / tan(partAngle) on. With h = 12 and π/6 that is 20. Beyond a right angle the
// tangent is negative and the margin wins.
long CMapPositionAlgorithm::DistanceFromRouterToLabel(MapPA_NodePos node, int margin, double partAngle,
                                                      CDC& dc) {
    // A single link has no neighbour to collide with, and a zero angle would divide by zero.
    if (node->interfaces.size() == 1 || partAngle == 0)
        return margin;
    int h = dc.GetTextExtent("gl").cy;
    return std::max<long>(margin, TruncateToInt(h / std::tan(partAngle)));
}

// The first match in list order wins. The pointer leads into a's own interface list, so it must
// not outlive a change to that list.
const MapPA_NodeInterface* CMapPositionAlgorithm::InterfaceOfFirstToSecond(MapPA_NodePos a, MapPA_NodePos b) {
    for (const MapPA_NodeInterface& itf : a->interfaces)
        if (itf.node == b)
            return &itf;
    return nullptr;
}

namespace {

// Common geometry of the three label writers.
LabelRun RunOf(MapPA_NodePos a, MapPA_NodePos b, long fromA, int margin, const CDC& dc) {
    CComplex v = At(b) - At(a);
    CComplex u = v.Unit();
    LabelRun run;
    run.available = TruncateToInt(v.Modulus()) - int(fromA) - margin;
    run.forward = !PointsLeft(v);
    if (run.forward) {
        int h = dc.GetTextExtent("gl").cy;
        // The text hangs down from its start point, so it is lifted by its height to stand on the
        // link; the other branch lets it hang from the link.
        run.start = At(a) + u * CComplex(double(fromA), 0) + u * CComplex(0, -h);
    } else {
        run.start = At(b) + CComplex(u).Negate() * CComplex(margin, 0);
    }
    return run;
}

} // namespace

void CMapPositionAlgorithm::PLOL_CenterRouterToNeighbourRouter(MapPA_NodePos from, MapPA_NodePos to,
                                                               int margin, double partAngle, CDC& dc) {
    const MapPA_NodeInterface* i1 = InterfaceOfFirstToSecond(from, to);
    if (!i1)
        return;
    const MapPA_NodeInterface* i2 = InterfaceOfFirstToSecond(to, from);
    std::string farAddress = i2 ? i2->address : std::string();
    LabelRun run = RunOf(from, to, DistanceFromRouterToLabel(from, margin, partAngle, dc), margin, dc);
    std::string withAddress = i1->name + "/" + i1->address;
    int w1 = Width(dc, i1->name), w2 = Width(dc, "/" + i1->address), w3 = Width(dc, farAddress);
    int ws = Width(dc, " ");
    int l = run.available;
    if (l < w1)
        return;
    // The label shrinks in steps. For widths w1 = 30, w2 = 60, w3 = 55 and ws = 3, nothing is
    // written below 30, the name alone below 88, name and far address below 148, and everything
    // from 148 on.
    if (l < w1 + ws + w3) {
        PLOL_SingleTextOut(i1->name, run.start, l, dc, run.forward);
        return;
    }
    const std::string& near = l < w1 + w2 + ws + w3 ? i1->name : withAddress;
    // A backward run starts at the far end, so the far address has to come first to stay beside
    // its own router.
    if (run.forward)
        PLOL_DoubleTextOut(near, farAddress, run.start, l, dc);
    else
        PLOL_DoubleTextOut(farAddress, near, run.start, l, dc);
}

void CMapPositionAlgorithm::PLOL_CenterRouterToNeighbourLan(MapPA_NodePos from, MapPA_NodePos to, int margin,
                                                            double partAngle, CDC& dc) {
    const MapPA_NodeInterface* i1 = InterfaceOfFirstToSecond(from, to);
    if (!i1)
        return;
    LabelRun run = RunOf(from, to, DistanceFromRouterToLabel(from, margin, partAngle, dc), margin, dc);
    int w1 = Width(dc, i1->name), w2 = Width(dc, "/" + i1->address);
    if (run.available < w1)
        return;
    // The address is dropped before the name when both do not fit.
    std::string text = run.available < w1 + w2 ? i1->name : i1->name + "/" + i1->address;
    PLOL_SingleTextOut(text, run.start, run.available, dc, run.forward);
}

void CMapPositionAlgorithm::PLOL_NeighbourRouterToNeighbourLan(MapPA_NodePos from, MapPA_NodePos to,
                                                               int margin, double partAngle, CDC& dc) {
    const MapPA_NodeInterface* i1 = InterfaceOfFirstToSecond(from, to);
    if (!i1)
        return;
    LabelRun run = RunOf(from, to, DistanceFromRouterToLabel(from, margin, partAngle, dc), margin, dc);
    // There is no shorter form here: an address that does not fit is left out.
    if (run.available >= Width(dc, i1->address))
        PLOL_SingleTextOut(i1->address, run.start, run.available, dc, run.forward);
}

void CMapPositionAlgorithm::PLOL_SingleTextOut(const std::string& text, CComplex start, int available,
                                               CDC& dc, bool forward) {
    // One third of the spare room goes on the side of the starting router, two thirds on the
    // other. With 90 available and a 30 wide text, it begins 20 in when forward and 40 in when
    // backward.
    double spare = (available - Width(dc, text)) / 3.0;
    CPoint at = TruncateToPoint(start + CComplex::Polar(forward ? spare : 2 * spare, TextDirection(dc)));
    dc.TextOut(at.x, at.y, text);
}

void CMapPositionAlgorithm::PLOL_DoubleTextOut(const std::string& first, const std::string& second,
                                               CComplex start, int available, CDC& dc) {
    int w1 = Width(dc, first), w2 = Width(dc, second);
    // One quarter goes before the first text, two between and one after. With 100 available and
    // widths 30 and 50, the texts start at 5 and 45, and 5 stays free at the end.
    double spare = (available - w1 - w2) / 4.0;
    double phi = TextDirection(dc);
    CPoint a = TruncateToPoint(start + CComplex::Polar(spare, phi));
    CPoint b = TruncateToPoint(start + CComplex::Polar(3 * spare + w1, phi));
    dc.TextOut(a.x, a.y, first);
    dc.TextOut(b.x, b.y, second);
}
