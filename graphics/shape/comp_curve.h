#pragma once
// A free-hand shape: a cardinal spline through page points, open or closed, optionally filled. It attaches
// to nothing; it is reshaped by its point handles only.
//
// Records, after CCompBase's: line text "<tension> <thick> <style> <line colour> <fill colour> <fill>
// <closed>", the points as "x y " pairs on one line ("!" without points) and "[END]"; XML Tension,
// LineThick, LineStyle, clrLine, clrFill, Fill, Closed, Points (Point: Pointsx, Pointsy).

#include "graphics/comp/comp_base.h"
#include "graphics/kinds.h"
#include "platform/ui/gdi/graphics_path.h"

#include <vector>

class CCompCurve : public CCompBase {
public:
    static constexpr int16_t kType = Code(CompType::Curve);

    // The rectangle comes from the points or a record, not from here.
    explicit CCompCurve(vexa::ui::CRect = {});

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    int CopyObject(const CDrawObject* source, bool copyId) override;

    std::string GetTipName() override { return "curve"; }
    vexa::ui::CRect GetRealRect(double zoom) override;
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    void OnRotate(float) override {}
    vexa::ui::CRect OnAdjustVertex(vexa::ui::CPoint point, double zoom) override;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    bool DrawForSel(vexa::ui::CDC* dc, double zoom, bool) override;
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;
    // 2 with the hit vertex set when a point handle lies under the point, else 0.
    short GetHitInfo(vexa::ui::CPoint point, double zoom, int& code) override;
    bool IsAllowAdjustRect() override { return false; }
    bool IsAllowRotate() override { return false; }
    using CDrawObject::IsPointIn;
    using CDrawObject::OnDraw;

    void SetPointArray(const std::vector<vexa::ui::CPoint>& points);
    std::vector<vexa::ui::CPoint>& GetPointArray() { return m_points; }
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    // The rectangle around the curve at zoom 1, grown by thickness + 3.
    void RecalcBounds();
    void CalcActivePoints(double zoom);
    void FigureGraphicsPath(vexa::ui::GraphicsPath& path, double zoom);

    int GetLineThick() const { return m_lineThick; }
    void SetLineThick(int thick) { m_lineThick = thick; }
    int GetLineStyle() const { return m_lineStyle; }
    void SetLineStyle(int style) { m_lineStyle = style; }
    vexa::ui::COLORREF GetLineColor() const { return m_lineColor; }
    void SetLineColor(vexa::ui::COLORREF color) { m_lineColor = color; }
    vexa::ui::COLORREF GetFillColor() const { return m_fillColor; }
    void SetFillColor(vexa::ui::COLORREF color) { m_fillColor = color; }
    bool IsClosed() const { return m_closed; }
    void SetClosed(bool closed) { m_closed = closed; }
    float GetTension() const { return m_tension; }

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    std::vector<vexa::ui::CPoint> m_points;
    std::vector<vexa::ui::CPoint> m_screenPoints;
    vexa::ui::GraphicsPath m_path;
    float m_flatness = 0.25f;
    float m_tension = 1.0f;
    int m_lineThick = 2;
    int m_lineStyle = 0;
    vexa::ui::COLORREF m_lineColor = 0;
    vexa::ui::COLORREF m_fillColor = vexa::ui::RGB(15, 190, 239);
    bool m_closed = false;
};
