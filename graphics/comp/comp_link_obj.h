#pragma once
// The area objects links can end on without being devices (clouds, clusters, sites): an outline pen, a
// fill colour, a display name and named glue points in page units (a negative coordinate is no point).
// They never rotate.
//
// Records: line text pen width, line colour, fill colour, "!" + name, "[END]"; XML PenWidth, CrLine,
// CrFill, ObjName, all required. Glue points are not stored.

#include "graphics/comp/comp_symbol_base.h"
#include "graphics/drawing/glue_point.h"

#include <string>
#include <vector>

class CCompLinkObj : public CCompSymbolBase {
public:
    CCompLinkObj(int16_t type, const vexa::ui::CRect& rect);
    CCompLinkObj(const CCompLinkObj&) = default;
    CCompLinkObj& operator=(const CCompLinkObj&) = default;
    ~CCompLinkObj() override = default;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // Also appends the source's glue points.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // Moves the glue points with the rectangle.
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    // Glue points follow the rectangle, unless the old one had no width or height.
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    void OnRotate(float) override {}

    std::string GetTipName() override { return "linkable object"; }
    std::string GetName() override { return m_objName; }
    // Only the outline form (mode 2).
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    void DrawGluePoints(vexa::ui::CDC* dc, double zoom) override;

    int GetPenWidth() const { return m_penWidth; }
    void SetPenWidth(int width) { m_penWidth = width; }
    vexa::ui::COLORREF GetLineColor() const { return m_lineColor; }
    void SetLineColor(vexa::ui::COLORREF color) { m_lineColor = color; }
    vexa::ui::COLORREF GetFillColor() const { return m_fillColor; }
    void SetFillColor(vexa::ui::COLORREF color) { m_fillColor = color; }
    std::string GetObjName() const { return m_objName; }
    void SetObjName(const std::string& name) { m_objName = name; }

    int GetGluePointNumber() const { return static_cast<int>(m_gluePoints.size()); }
    const std::vector<CGluePoint>& GluePoints() const { return m_gluePoints; }
    // The point on the screen (not turned); an index out of range gives the centre, unnamed.
    CGluePoint GetGluePoint(int index, double zoom);
    // The first point of that name, in page units; (-1, -1) unnamed when none.
    CGluePoint GetGluePoint(const char* name, double zoom);
    // The first point within tolerance (exclusive) on both axes: point snaps to it, its index is answered;
    // -1 when none.
    int IsGluePoint(vexa::ui::CPoint& point, double zoom, int tolerance);
    // A screen point, turned back and divided by the zoom.
    void AddGluePoint(vexa::ui::CPoint point, const char* name, double zoom);

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;
    // The screen position of glue point i, turned about the centre of the normal rectangle.
    vexa::ui::CPoint ScreenGluePoint(int index, double zoom);
    // Tells the catalogue's symbol of the object's kind (may be null) the image in use; in the blink pass
    // (mode 3) draws through it in the state of the object and answers true.
    bool DrawBlinkThroughKindSymbol(CSymbol* symbol, vexa::ui::CDC* dc, double zoom, short mode);
    // The normal rectangle inside the outline: shrunk by the pen width and normalised.
    vexa::ui::CRect InnerRect(double zoom) const;
    // The caption fonts of clusters and sites: Arial, ANSI, stroke precision, draft, swiss variable pitch.
    static vexa::ui::LOGFONT CaptionFont(int height, int weight);
    // The cluster's name font at a zoom: medium, height -14 scaled below zoom 1.
    static vexa::ui::LOGFONT NameFont(double zoom);
    // The extent of text in the name font at a zoom.
    static vexa::ui::CSize NameExtent(vexa::ui::CDC* dc, double zoom, const std::string& text);
    // Text a caption rectangle reports: the extent centred on (x, y), widened by 30 on both sides and held
    // right of 0.
    static vexa::ui::CRect WidenedTextRect(int x, int top, vexa::ui::CSize extent, int bottom);
    // Captions are drawn from this zoom on.
    static constexpr double kCaptionZoom = 0.3;

    int m_penWidth = 2;
    vexa::ui::COLORREF m_lineColor = vexa::ui::RGB(200, 200, 200);
    vexa::ui::COLORREF m_fillColor = 0;
    std::string m_objName;
    std::vector<CGluePoint> m_gluePoints;
};
