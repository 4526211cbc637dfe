#pragma once
// A path of figures made of lines and cubic Béziers; arcs, ellipses and cardinal splines are converted to
// Béziers exactly as they are added, so point counts and flattening behave as callers expect.

#include "platform/ui/gdi/draw_enums.h"
#include "platform/ui/gdi/types.h"

#include <QPainterPath>

#include <cstdint>
#include <vector>

namespace vexa::ui {

class Matrix;
class Pen;
class Graphics;
class FontFamily;
class StringFormat;

enum PathPointType : uint8_t {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypeCloseSubpath = 0x80,
};

// One figure of a path: the indices of its first and last point, and whether it was closed.
struct PathFigure {
    int first;
    int last;
    bool closed;
};

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode mode = FillModeAlternate) : m_fillMode(mode) {}

    Status AddLine(const PointF& a, const PointF& b);
    Status AddLine(float x1, float y1, float x2, float y2) { return AddLine(PointF(x1, y1), PointF(x2, y2)); }
    Status AddLine(const Point& a, const Point& b) { return AddLine(ToF(a), ToF(b)); }
    Status AddLines(const PointF* points, int count);
    Status AddLines(const Point* points, int count);
    Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status AddBeziers(const PointF* points, int count); // 1 + 3n points
    // Arc of the ellipse in rect, angles in degrees clockwise from the x axis.
    Status AddArc(const RectF& rect, float startAngle, float sweepAngle);
    Status AddArc(float x, float y, float w, float h, float startAngle, float sweepAngle) {
        return AddArc(RectF(x, y, w, h), startAngle, sweepAngle);
    }
    // Cardinal spline through the points; tension 0 gives straight lines.
    Status AddCurve(const PointF* points, int count, float tension = 0.5f);
    Status AddCurve(const Point* points, int count, float tension = 0.5f);
    Status AddClosedCurve(const PointF* points, int count, float tension = 0.5f);
    Status AddClosedCurve(const Point* points, int count, float tension = 0.5f);
    Status AddRectangle(const RectF& rect);
    Status AddEllipse(const RectF& rect);
    Status AddEllipse(float x, float y, float w, float h) { return AddEllipse(RectF(x, y, w, h)); }
    Status AddPolygon(const PointF* points, int count);
    Status AddPolygon(const Point* points, int count);
    Status AddPie(const RectF& rect, float startAngle, float sweepAngle);
    Status AddPath(const GraphicsPath* path, bool connect);
    // The outlines of the text's glyphs, the em emSize world units high, the text's top-left at origin.
    Status AddString(const std::string& text, const FontFamily* family, int style, float emSize,
                     const PointF& origin, const StringFormat* format);
    Status AddString(const std::string& text, const FontFamily* family, int style, float emSize,
                     const RectF& layout, const StringFormat* format) {
        return AddString(text, family, style, emSize, PointF(layout.X, layout.Y), format);
    }

    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();
    Status Reset();
    Status SetFillMode(FillMode mode);
    FillMode GetFillMode() const { return m_fillMode; }

    int GetPointCount() const { return int(m_points.size()); }
    Status GetPathPoints(PointF* points, int count) const;
    Status GetPathPoints(Point* points, int count) const;
    Status GetPathTypes(uint8_t* types, int count) const;
    Status GetLastPoint(PointF* point) const;
    const std::vector<PointF>& Points() const { return m_points; }
    const std::vector<uint8_t>& Types() const { return m_types; }
    // The figures in path order; each starts at a start point and holds at least that point.
    std::vector<PathFigure> GetFigures() const;

    // Replaces every Bézier by lines that stay within flatness of it (after applying matrix).
    Status Flatten(const Matrix* matrix = nullptr, float flatness = 0.25f);
    Status Transform(const Matrix* matrix);
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    // The same bounds with each of position and size rounded to the nearest integer.
    Status GetBounds(Rect* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    // Interior hit test under the fill mode.
    bool IsVisible(const PointF& p, const Graphics* g = nullptr) const;
    bool IsVisible(float x, float y, const Graphics* g = nullptr) const { return IsVisible(PointF(x, y), g); }
    bool IsVisible(const Point& p, const Graphics* g = nullptr) const { return IsVisible(ToF(p), g); }
    // Whether the point lies on the outline as the pen would stroke it.
    bool IsOutlineVisible(const PointF& p, const Pen* pen, const Graphics* g = nullptr) const;
    bool IsOutlineVisible(const Point& p, const Pen* pen, const Graphics* g = nullptr) const {
        return IsOutlineVisible(ToF(p), pen, g);
    }
    GraphicsPath* Clone() const { return new GraphicsPath(*this); }
    Status GetLastStatus() const { return Ok; }

    QPainterPath ToQPainterPath() const;
    Status AddQPainterPath(const QPainterPath& path);

    // Integer points as float points, for the integer overloads.
    static PointF ToF(const Point& p) { return PointF(float(p.X), float(p.Y)); }
    static std::vector<PointF> ToF(const Point* points, int count);

private:
    void MoveOrLine(const PointF& p);
    void BezierTo(const PointF& c1, const PointF& c2, const PointF& e);
    void AddCurveBeziers(const std::vector<PointF>& pts, float tension, bool closed);

    std::vector<PointF> m_points;
    std::vector<uint8_t> m_types;
    FillMode m_fillMode;
    bool m_newFigure = true;
};

} // namespace vexa::ui
