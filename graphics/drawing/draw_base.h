#pragma once
// The basic shapes of a map page: line (type 1), polyline (2), rectangle (3, filled 4), ellipse (5, filled
// 6), arc (7, the upper half of the ellipse in its rectangle) and polygon (8, filled 9). Vertices are kept in
// double precision in normal coordinates; drawing maps them into the destination rectangle, turns them and
// outlines them with a dashed pen made by hand so the pattern runs on round corners and curves. Ellipses
// and arcs are drawn from the rectangle alone; their points serve storage and resizing.

#include "graphics/drawing/draw_object.h"
#include "graphics/geometry/d_point.h"
#include "graphics/kinds.h"

#include <cstdint>
#include <vector>

class CDrawBase : public CDrawObject {
public:
    explicit CDrawBase(int16_t type);

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    int CopyObject(const CDrawObject* source, bool copyId) override;
    vexa::ui::CRect GetRealRect(double zoom) override;
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    void OnRotate(float angle) override;
    vexa::ui::CRect OnAdjustVertex(vexa::ui::CPoint point, double zoom) override;
    // Mode 2 draws the dotted feedback outline, 3 blinks (blink colour, one pixel wider), 4 prints (thickness
    // times the print zoom).
    void OnDraw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre,
                short mode) override;
    void OnDraw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, short mode) override;
    bool IsPointIn(vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre, vexa::ui::CPoint point) override;
    bool IsPointIn(vexa::ui::CRect rect, float angle, vexa::ui::CPoint point) override;

    // The feedback outline through the active points (or the last curve) in the rubber-band colour.
    void OnXorDraw(vexa::ui::CDC* dc, float = 0, vexa::ui::CPoint = {});
    // For polylines and polygons, the first vertex (in view coordinates) whose 3-pixel square holds point;
    // it becomes the hit vertex (-1 when none). Other shapes answer -1 and keep the hit vertex.
    short OnHitVertex(vexa::ui::CPoint point);

    int IsFill() const { return m_fill; }
    void SetFill(int fill) { m_fill = fill; }
    int16_t GetLineThick() const { return m_lineThick; }
    void SetLineThick(int16_t thick) { m_lineThick = thick; }
    int16_t GetLineStyle() const { return m_lineStyle; }
    void SetLineStyle(int16_t style) { m_lineStyle = style; }
    vexa::ui::COLORREF GetLineColor() const { return m_lineColor; }
    void SetLineColor(vexa::ui::COLORREF color) { m_lineColor = color; }
    vexa::ui::COLORREF GetFillColor() const { return m_fillColor; }
    void SetFillColor(vexa::ui::COLORREF color) { m_fillColor = color; }
    // The factor applied to the line thickness when printing.
    void SetPrintZoom(float zoom) { m_printZoom = zoom; }

    // Replaces points and active points; the rectangle becomes their bounding box (left alone for none).
    void SetPointArray(const CDPoint* points, short count);
    void SetPointArray(const vexa::ui::CPoint* points, short count);
    // Copies count points into the caller's array, which must have room for them.
    void GetPoints(CDPoint* points, short& count) const;
    vexa::ui::CPoint GetPoint(int index) const { return m_points[size_t(index)].ToPoint(); }
    vexa::ui::CPoint GetActivePoint(int index) const { return m_active[size_t(index)].ToPoint(); }
    short GetPointNumber() const { return m_pointCount; }
    void SetPointNumber(short count) { m_pointCount = count; }

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    bool IsCurve() const { return IsCurvedShapeType(GetType()); }
    // The points there are, never more than the vectors hold.
    int Count() const;
    void Draw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre, bool ownRadian,
              short mode);
    // The points mapped from the stored rectangle into rect and turned.
    std::vector<CDPoint> MappedPoints(vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre,
                                      bool ownRadian) const;
    // MappedPoints into the active points.
    void PlacePoints(vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre, bool ownRadian);
    void TurnCurve(vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre, bool ownRadian);
    bool HitTest(vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre, vexa::ui::CPoint point, bool ownRadian);
    void UpdateRect();

    int m_fill;
    int16_t m_lineThick = 1;
    int16_t m_lineStyle = 0;
    vexa::ui::COLORREF m_lineColor = 0xFFFFFF;
    vexa::ui::COLORREF m_fillColor = 0xFFFFFF;
    float m_printZoom = 1.0f;
    std::vector<CDPoint> m_points;
    std::vector<CDPoint> m_active;
    CDPoint m_curve[13];
    int16_t m_pointCount = 0;
};
