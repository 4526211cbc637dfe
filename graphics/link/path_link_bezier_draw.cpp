// Drawing of the path overlay: the curve or its layer-2 sub links, dotted branches, and the focus
// information (source and destination marks, log tips, "Failed") with its click-tip table.

#include "graphics/comp/comp_bitmaps.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/link/path_link_bezier.h"
#include "networkmodel/path/path_node_log_entry.h"
#include "networkmodel/path/routing_path.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/gdi/image.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <iterator>

using vexa::ui::CDC;
using vexa::ui::COLORREF;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::Graphics;
using vexa::ui::GraphicsPath;
using vexa::ui::Pen;
using vexa::ui::PointF;
using vexa::ui::RectF;

namespace {

constexpr COLORREF kWhite = vexa::ui::RGB(255, 255, 255);
constexpr COLORREF kLogTipBack = vexa::ui::RGB(255, 255, 0);
constexpr COLORREF kFailedBack = vexa::ui::RGB(255, 0, 0);
// Height passed to GetCompPos when nothing has been drawn at a component yet; later boxes stack on
// the previous rectangle instead.
constexpr int kMarkHeight = 15;

// A resource bitmap with its horizontal centre on point.x and its bottom edge offset above point.y, the
// key colour left out when transparent; answers the rectangle it covers (empty when there is no such
// bitmap).
CRect DrawBitmap(unsigned id, Graphics& graphics, CPoint point, int offset, bool transparent, COLORREF key) {
    const QPixmap pixmap = vexa::ui::Resources::Instance().LoadBitmap(id);
    // The empty rectangle still carries the point, so a caller that enters it in the click-tip
    // table gives the next box the same spot to stack on.
    if (pixmap.isNull())
        return CRect(point, point);
    // ARGB32 holds one QRgb per pixel with unmultiplied alpha, which is what lets the scan lines
    // below be cast to QRgb and compared by colour.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    if (transparent) {
        // COLORREF and QRgb order their channels differently, so the key is rebuilt channel by
        // channel. The comparison masks out alpha, and a matching pixel becomes 0, which is fully
        // transparent.
        const QRgb keyed = qRgb(vexa::ui::GetRValue(key), vexa::ui::GetGValue(key), vexa::ui::GetBValue(key));
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((row[x] & 0xFFFFFF) == (keyed & 0xFFFFFF))
                    row[x] = 0;
        }
    }
    vexa::ui::Bitmap bitmap(image);
    // A 20 by 16 image at point (100, 50) with offset 0 covers (90, 34) to (110, 50).
    const int x = point.x - image.width() / 2, y = point.y - image.height() - offset;
    graphics.DrawImage(&bitmap, float(x), float(y));
    return CRect(x, y, x + image.width(), y + image.height());
}

// One figure of a flattened path as a path of its own.
GraphicsPath FigureOf(const GraphicsPath& path, const vexa::ui::PathFigure& figure) {
    GraphicsPath out;
    const std::vector<PointF>& pts = path.Points();
    // first and last are both inclusive indices into the points of the whole path, so a figure
    // from 4 to 6 has 3 points. A figure of one point becomes a line from that point to itself.
    const int count = figure.last - figure.first + 1;
    if (count == 1)
        out.AddLine(pts[size_t(figure.first)], pts[size_t(figure.first)]);
    else
        out.AddLines(pts.data() + figure.first, count);
    if (figure.closed)
        out.CloseFigure();
    return out;
}

} // namespace

// Draws the curve or the sub links first, then the dotted branches, then the focus information on
// top. Outline mode goes straight to the base drawing and leaves the click-tip table of the last
// full drawing in place.
void CPathLinkBezier::OnDraw(CDC* dc, double zoom, short mode) {
    if (IsDeleted() || !dc)
        return;
    if (mode == Code(DrawMode::Outline)) {
        CCompBase::OnDraw(dc, zoom, mode);
        return;
    }
    // GetTipPos stacks each new box on the entries already in the table, so entries kept from the
    // previous drawing would make the boxes climb higher at every repaint.
    m_clickTips.clear();
    Graphics graphics(dc);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighSpeed);
    // Selection adds 2 to the thickness, and a zoom below 1 then scales the sum: thickness 3
    // selected gives 5, or 2.5 at zoom 0.5. Zooming in does not widen the line.
    double width = GetLineThick() + (IsSelected() ? 2 : 0);
    if (zoom < 1)
        width *= zoom;
    Pen pen(vexa::ui::Color::FromCOLORREF(GetLineColor()), static_cast<float>(width));
    pen.SetDashStyle(static_cast<vexa::ui::DashStyle>(GetLineStyle()));
    pen.SetStartCap(vexa::ui::LineCapRoundAnchor);
    if (GetLastSegment()) {
        const GraphicsPath capPath = ArrowCapPath(zoom);
        const vexa::ui::CustomLineCap cap(&capPath, nullptr, vexa::ui::LineCapFlat, 0);
        pen.SetCustomEndCap(&cap);
    }
    // Flattening replaces the curves by short straight lines. FigureOf depends on it, because it
    // joins the points of a figure with AddLines and would otherwise connect bezier control
    // points.
    FigureGraphicsPath(m_path, zoom);
    m_path.Flatten(nullptr, 0.25f);
    const std::vector<vexa::ui::PathFigure> figures = m_path.GetFigures();

    if (!figures.empty()) {
        if (GetNetworkLayerType() == 2) {
            // The sub links are built on first need, here or in IsPointIn, whichever comes first.
            // If the decomposition yields none, it is tried again the next time.
            if (m_subLinks.empty())
                DecomposeL2Path();
            for (size_t i = 0; i < m_subLinks.size(); ++i) {
                CCompLink* sub = m_subLinks[i];
                // The look of the overlay is pushed into each sub link at every drawing, so
                // changing the overlay alone is enough. Only the last sub link is flagged as last
                // segment and given the arrow, so the chain reads as one line with one head.
                sub->SetLineColor(GetLineColor());
                sub->SetLineThick(GetLineThick());
                sub->SetLineStyle(GetLineStyle());
                sub->SetSelected(IsSelected());
                const bool last = i + 1 == m_subLinks.size();
                sub->SetLastSegment(last ? 1 : 0);
                if (last)
                    sub->SetEndArrowStyle(CCompLink::kCapArrowAnchor);
                sub->SetNetMap(GetNetMap());
                if (auto* overlay = dynamic_cast<CPathLinkBezier*>(sub))
                    overlay->SetTension(GetTension());
                sub->OnDraw(dc, zoom, mode);
            }
        } else {
            const GraphicsPath first = FigureOf(m_path, figures[0]);
            graphics.DrawPath(&pen, &first);
        }
    }
    // Figure 0 is the main path and the later ones are branches. The branches come from the
    // overlay's own curve for layer 2 as well, where figure 0 is replaced by the sub links.
    if (figures.size() > 1) {
        Pen dotted(pen);
        dotted.SetDashStyle(vexa::ui::DashStyleDot);
        for (size_t i = 1; i < figures.size(); ++i) {
            const GraphicsPath branch = FigureOf(m_path, figures[i]);
            graphics.DrawPath(&dotted, &branch);
        }
    }
    if (IsMarkSrcDest())
        DrawFocusInfo(graphics, zoom);
}

// ---- focus information

CPoint CPathLinkBezier::GetTipPos(CCompBase* component, CPoint point) const {
    if (!component)
        return point;
    // Equal keys in a multimap keep their insertion order, so the element before the end of the
    // range is the box drawn last for this component. After a box (90, 34) to (110, 50) the next
    // one gets its bottom centre at (100, 34).
    const auto [from, to] = m_clickTips.equal_range(component->GetObjectID());
    if (from != to) {
        // Stacked on the last box or mark of the same component.
        const CRect& last = std::prev(to)->second.rect;
        return CPoint((last.left + last.right) / 2, last.top);
    }
    return GetCompPos(component, point, kMarkHeight);
}

void CPathLinkBezier::DrawTipBox(Graphics& graphics, double zoom, const std::string& text, CPoint position,
                                 COLORREF back, unsigned id, const PathNodeLogEntry* entry) {
    // The text shrinks with the zoom but never exceeds 12 pixels: zoom 0.5 gives 6, zoom 3 gives
    // 12. The negated test also stops a NaN zoom, and a box that is not drawn leaves no entry in
    // the table.
    const float em = static_cast<float>(12 * std::min(zoom, 1.0));
    if (!(em > 0))
        return;
    const vexa::ui::Font font("Arial", em, vexa::ui::FontStyleRegular, vexa::ui::UnitPixel);
    RectF size;
    graphics.MeasureString(text, &font, PointF(0, 0), &size);
    const RectF box = DrawTextBox(graphics, text, font,
                                  PointF(position.x - size.Width / 2, position.y - size.Height), back);
    // The stored rectangle is the box DrawTextBox reports, not the measured text size, so hit
    // tests and stacking follow what was drawn.
    const CRect rect(TruncateToInt(box.X), TruncateToInt(box.Y), TruncateToInt(box.X + box.Width),
                     TruncateToInt(box.Y + box.Height));
    m_clickTips.emplace(id, ClickTip{rect, entry});
}

// The order of the steps decides the stacking: log tips first, then the source and destination
// marks, then the "Failed" box. A source with two log tips therefore carries its mark above both.
void CPathLinkBezier::DrawFocusInfo(Graphics& graphics, double zoom) {
    if (GetPointArray().empty())
        return;
    // The active points must be computed for this zoom before they are used. They and the id list
    // are read with the same index, and componentAt answers null when either list is too short or
    // the page lacks the component.
    CalcActivePoints(zoom);
    const std::vector<CPoint>& active = GetActivePoints();
    const std::vector<uint32_t>& ids = GetLinkIDs();
    auto componentAt = [&](size_t i) -> CCompBase* {
        return i < ids.size() && i < active.size() ? FindOnPage(ids[i]) : nullptr;
    };

    if (const RoutingPath* path = GetStoredPath()) {
        for (size_t i = 0; i < ids.size(); ++i) {
            CCompBase* comp = componentAt(i);
            if (!comp)
                continue;
            for (const PathNodeLogEntry* entry : path->getTipPathNodeLogEntry(comp->GetName()))
                DrawTipBox(graphics, zoom, entry->getTipInfo(), GetTipPos(comp, active[i]), kLogTipBack,
                           comp->GetObjectID(), entry);
        }
    }
    if (CCompBase* source = componentAt(0)) {
        const CRect rect =
            DrawBitmap(IDB_PATH_SOURCE, graphics, GetTipPos(source, active[0]), 0, true, kWhite);
        m_clickTips.emplace(source->GetObjectID(), ClickTip{rect, nullptr});
    }

    const std::vector<std::vector<int>>& subPaths = GetSubPaths();
    // Status 2 ends with the source mark. Status 1 adds the destination mark, and any other status
    // also gets the "Failed" box. A main path of fewer than two points has no destination to mark.
    if (m_pathStatus == 2 || subPaths.empty() || subPaths[0].size() < 2)
        return;
    const std::vector<int>& main = subPaths[0];
    auto inRange = [&](int index) {
        return index >= 0 && static_cast<size_t>(index) < active.size() && static_cast<size_t>(index) < ids.size();
    };
    // Sub paths hold indices into the point and id lists, not component ids. For a main path of 0,
    // 1, 2, 3 the destination mark goes to index 3 and "Failed" to index 2, the last point before
    // the destination.
    const int k = main.back();
    if (!inRange(k))
        return;
    if (CCompBase* destination = componentAt(size_t(k))) {
        const CRect rect =
            DrawBitmap(IDB_PATH_DESTINATION, graphics, GetTipPos(destination, active[size_t(k)]), 0, true, kWhite);
        m_clickTips.emplace(destination->GetObjectID(), ClickTip{rect, nullptr});
    }
    if (IsCompleted())
        return;
    const int j = main[main.size() - 2];
    if (!inRange(j))
        return;
    if (CCompBase* before = componentAt(size_t(j)))
        DrawTipBox(graphics, zoom, "Failed", GetTipPos(before, active[size_t(j)]), kFailedBack,
                   before->GetObjectID(), nullptr);
}

// ---- hit tests

std::pair<unsigned, const PathNodeLogEntry*> CPathLinkBezier::GetCompIDOnClickTip(CPoint point) const {
    // The table is ordered by component id, so where boxes of two components overlap the lower id
    // wins, whichever was drawn later. Within one component the box drawn first is tested first.
    for (const auto& [id, tip] : m_clickTips)
        if (tip.rect.PtInRect(point))
            return {id, tip.entry};
    return {0, nullptr};
}

bool CPathLinkBezier::IsPointIn(CPoint point, double zoom) {
    // A layer-2 overlay is hit through its sub links alone, and with no sub links the answer is
    // false. For other paths the tip boxes of the last drawing count as part of the link, before
    // the curve is tested.
    if (GetNetworkLayerType() == 2) {
        if (m_subLinks.empty())
            DecomposeL2Path();
        return std::any_of(m_subLinks.begin(), m_subLinks.end(),
                           [&](CCompLink* sub) { return sub->IsPointIn(point, zoom); });
    }
    if (GetCompIDOnClickTip(point).first != 0)
        return true;
    return CCompositeLinkBezier::IsPointIn(point, zoom);
}
