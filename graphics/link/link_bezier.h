#pragma once
// A link drawn as a cardinal spline through an ordered list of points (map units), with an optional bulge
// (the camber) and an arrow head at its end: the base of the curved links and path overlays. The link
// base's id and vertex lists run parallel to the points: entry i names the component at point i (0: none).
//
// It may carry extra data, in practice a stored path (RoutingPath). The link owns it: it is released with
// the deleter given with it, or, without one (a path read from a file), destroyed as a stored path.
//
// Records, after CCompLink's: line text "<tension> <camber>", the points "x y ..." and the ids
// "id vertex ..." (each "!" when empty), with a stored path its hop count and one line per hop
// "cur next type nextHopType in out ", then "[END]"; XML Tension, Camber, Points (Point: Pointsx,
// Pointsy) and LinkCompIDs (LinkCompID: LinkCompIDs, LinkVertexes). The path itself is not in the XML here.

#include "graphics/link/comp_link.h"
#include "platform/ui/gdi/graphics_path.h"

#include <utility>
#include <vector>

class RoutingPath;

namespace vexa::ui {
class Font;
class Graphics;
class Pen;
} // namespace vexa::ui

class CLinkBezier : public CCompLink {
public:
    using ExtraDataDeleter = void (*)(const void*);

    explicit CLinkBezier(int16_t type);
    ~CLinkBezier() override;
    CLinkBezier(const CLinkBezier&) = delete;
    CLinkBezier& operator=(const CLinkBezier&) = delete;

    // ---- storage
    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // The link base's copy, then tension, arrow type, camber and points; not flatness, mark flag or
    // extra data.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // ---- component operations
    std::string GetTipName() override { return "Bezier"; }
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    void OnRotate(float) override {}
    vexa::ui::CRect OnAdjustVertex(vexa::ui::CPoint point, double zoom) override;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    bool DrawForSel(vexa::ui::CDC* dc, double zoom, bool swap) override;
    void DrawGluePoints(vexa::ui::CDC* dc, double zoom) override;
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;
    short GetHitInfo(vexa::ui::CPoint point, double zoom, int& code) override;
    bool IsAllowAdjustRect() override { return false; }
    int GetGluePointNumber() override { return GetPointCount(); }
    bool GetGluePoints(vexa::ui::CPoint* out, double zoom) override;
    void SetGluePoint(int index, vexa::ui::CPoint point, double zoom) override;
    using CCompLink::IsPointIn;
    using CCompLink::OnDraw;

    // ---- curve operations
    // The component rectangle: the flattened curve at zoom 1, grown by thickness + 3.
    virtual void RecalcBounds();
    // New points; ids 0 and vertexes -1, one per point; then the bounds.
    virtual void SetPointArray(const std::vector<vexa::ui::CPoint>& points);
    // The ids of the components at both ends of the curve section under the point; (0, 0) off the curve.
    virtual std::pair<unsigned, unsigned> GetEndPoints(vexa::ui::CPoint point, double zoom);

    // ---- fields
    const std::vector<vexa::ui::CPoint>& GetPointArray() const { return m_points; }
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const std::vector<vexa::ui::CPoint>& GetActivePoints() const { return m_activePoints; }
    void SetTension(float tension) { m_tension = tension; }
    float GetTension() const { return m_tension; }
    void SetCamber(int camber) { m_camber = camber; }
    int GetCamber() const { return m_camber; }
    void SetArrowType(int type) { m_arrowType = type; }
    int GetArrowType() const { return m_arrowType; }
    void SetMarkSrcDest(bool mark) { m_markSrcDest = mark; }
    bool IsMarkSrcDest() const { return m_markSrcDest; }
    // Releases the data it replaces (unless it is the same data) and takes ownership of the new one.
    void SetExtraData(void* data, ExtraDataDeleter deleter);
    void* GetExtraData() const { return m_extraData; }
    ExtraDataDeleter GetExtraDataDeleter() const { return m_extraDeleter; }

    // Active point i := point i times the zoom, truncated.
    void CalcActivePoints(double zoom);
    // With a null out, the point count of the last drawn curve; else copies up to max points as x, y pairs
    // and answers how many.
    int GetPathPoint(double* out, int max) const;
    // The curve of the last drawing (flattened).
    const vexa::ui::GraphicsPath& GetGraphicsPath() const { return m_path; }

    // The arrow head of the curves: a triangle 15 to 23 pen widths back from the end, scaled by min(zoom, 1).
    static vexa::ui::GraphicsPath ArrowCapPath(double zoom);

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

    // The curve for the zoom into path (reset first); nothing without points.
    virtual void FigureGraphicsPath(vexa::ui::GraphicsPath& path, double zoom);
    // Whether the outline of path stroked with pen passes within 5 pixels of the point along an axis.
    static bool IsPointInPath(const vexa::ui::CPoint& point, const vexa::ui::GraphicsPath& path,
                              const vexa::ui::Pen& pen);
    // One figure through the active points named by indices (current for zoom), with the loop and bow
    // rules; nothing for fewer than two distinct points.
    void AddCurveToPath(vexa::ui::GraphicsPath& path, const std::vector<int>& indices, double zoom) const;
    // The text in black on its measured box filled with back, the box's top-left at topLeft; answers the box.
    static vexa::ui::RectF DrawTextBox(vexa::ui::Graphics& graphics, const std::string& text,
                                       const vexa::ui::Font& font, vexa::ui::PointF topLeft,
                                       vexa::ui::COLORREF back);
    // Told when the extra data was released or replaced, for tables that point into it.
    virtual void OnExtraDataReleased() {}
    // The stored path, when the extra data is one.
    RoutingPath* GetStoredPath() const { return static_cast<RoutingPath*>(m_extraData); }

    vexa::ui::GraphicsPath m_path;

private:
    void ReleaseExtraData();
    // Ids and vertexes cut or padded with zeros to the point count.
    void FitLinkListsToPoints();

    float m_tension = 0.8f;
    int m_arrowType = 0;
    int m_camber = 0;
    float m_flatness = 0.25f;
    bool m_markSrcDest = false;
    void* m_extraData = nullptr;
    ExtraDataDeleter m_extraDeleter = nullptr;
    std::vector<vexa::ui::CPoint> m_activePoints;
    std::vector<vexa::ui::CPoint> m_points;
};
