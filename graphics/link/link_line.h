#pragma once
// The regular link between two components: a straight line, an orthogonal route of several segments
// (link types other than 1, 4 and 5), a bent curve (type 4) or a curve through a movable adjust point (types
// 1 and 5). It keeps its points in page units and, refreshed by each drawing and hit test, at the zoom last
// used. After any operation it has 0, 2 or at least 4 points: three become four by repeating the last.
//
// Records, after CCompLink's: line text "<link type> <direction> <trunk> <port-channel>", the points as
// "x y " pairs on one line (only when there are points) and "[END]"; XML LinkType, Direction,
// TrunkPortLink, PChannelPortLink, MiddleCaption, Points (Point: Pointsx, Pointsy) when there are points,
// and AdjustPoint (Pointx, Pointy) for types 1 and 5.

#include "graphics/geometry/d_point.h"
#include "graphics/kinds.h"
#include "graphics/link/comp_link.h"

#include <string>
#include <vector>

class CXCmdMultiple;

namespace vexa::ui {
class Pen;
}

class CLinkLine : public CCompLink {
public:
    static constexpr int16_t kType = Code(CompType::LinkLine);

    explicit CLinkLine(int linkType = 0);

    // ---- storage
    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // The link base's copy, then points, monitoring, bandwidth, status, link and direction, the move
    // remainders, the trunk flag, both arrow styles, the colour and the adjust point. Answers 1.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // ---- component operations
    std::string GetTipName() override { return "regular link line"; }
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    // A move measures its rectangle again from its points, its type and its adjust point, and that may differ
    // from the rectangle held before (points off the unit grid, a type changed since, no points at all): the
    // last move must have found it just moved.
    bool MovedByWholeUnits() const override;
    void OnAdjustRect(vexa::ui::CRect, double) override {}
    void OnRotate(float) override {}
    vexa::ui::CRect OnAdjustVertex(vexa::ui::CPoint point, double zoom) override;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    bool DrawForSel(vexa::ui::CDC* dc, double zoom, bool swap) override;
    void DrawGluePoints(vexa::ui::CDC* dc, double zoom) override;
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;
    // 2 with the hit vertex and code set when a handle or a middle segment lies under the point, else 0.
    short GetHitInfo(vexa::ui::CPoint point, double zoom, int& code) override;
    bool IsAllowAdjustRect() override { return IsCurved(); }
    using CCompLink::IsPointIn;
    using CCompLink::OnDraw;

    // First and last point at the zoom; false without points.
    bool GetGluePoints(vexa::ui::CPoint* out, double zoom) override;
    void SetGluePoint(int end, vexa::ui::CPoint point, double zoom) override;

    // ---- fields
    int GetBandwidth() const { return m_bandwidth; }
    void SetBandwidth(int bandwidth) { m_bandwidth = bandwidth; }
    bool IsShowBandwidth() const { return m_showBandwidth; }
    void ShowBandwidth(bool show) { m_showBandwidth = show; }
    bool IsMonitoring() const { return m_monitoring; }
    // Leaving monitoring forgets the status.
    void SetMonitoring(bool monitoring);
    int GetStatus() const { return m_status; }
    void SetStatus(int status) { m_status = status; }
    int GetLinkType() const { return m_linkType; }
    // A change of type is a change of kind: the page's lists of link lines by type are gathered again.
    void SetLinkType(int type) {
        if (m_linkType == type)
            return;
        m_linkType = type;
        NoteKindChange();
    }
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }
    bool IsCanMonitor() const { return m_linkType != 3 && m_linkType != 6; }
    bool IsTrunkPortLink() const { return m_trunkPortLink; }
    bool IsPChannelPortLink() const { return m_pChannelPortLink; }
    // Turning either flag on also colours the link (trunk red, port-channel blue).
    void SetTrunkPortLink(bool on);
    void SetPChannelPortLink(bool on);
    vexa::ui::CPoint GetCurveAdjustPoint() const { return m_adjustPoint; }
    void SetCurveAdjustPoint(vexa::ui::CPoint point);
    float GetCurveTension() const { return m_curveTension; }
    void SetCapEndOffset(int start, int end) { m_startCapOffset = start, m_endCapOffset = end; }
    const std::string& GetMidCaption() const { return m_midCaption; }
    void SetMidCaption(const std::string& caption) { m_midCaption = caption; }
    void SetMidLineCaption(const std::string& caption) { m_midCaption = caption; }
    int16_t GetPointNumber() const { return m_pointNumber; }
    // The count alone; never beyond the points held.
    void SetPointNumber(int16_t count);
    // The page points (null without points).
    CDPoint* GetPointAddr() { return m_points.empty() ? nullptr : m_points.data(); }
    // Types 1 and 5 pass through the adjust point.
    bool IsCurved() const { return m_linkType == 1 || m_linkType == 5; }
    // (0, 0) stands for an adjust point not placed yet: drawing places it, and until then it is neither part
    // of the line's rectangle nor moved with the line.
    bool IsAdjustPointPlaced() const { return m_adjustPoint != vexa::ui::CPoint(0, 0); }

    // ---- geometry
    // Thickness step of the bandwidth, 1 to 8.
    int GetBandwidthThick() const;
    // The monitoring colour while monitoring, grey in the check-fail state, else the line colour.
    vexa::ui::COLORREF GetRealLineColor() const;
    void SetTwoPoint(const vexa::ui::CPoint pts[2]);
    // Fewer than two points leave the link without points; three get a copy of the last appended to pts.
    void SetPointArray(std::vector<vexa::ui::CPoint>& pts);
    // Appends the polyline the link is drawn along at the zoom (bent and curved shapes included).
    void GetPointArray(std::vector<vexa::ui::CPoint>& out, double zoom) const;
    // Page point i rounded; (0, 0) outside the points.
    vexa::ui::CPoint GetPoint(int i) const;
    void ReversePointArray();
    void ComputeRectByPoints();
    void GetActivePoints(double zoom, CDPoint* out) const;
    void GetActivePoints(double zoom, vexa::ui::CPoint* out) const;
    vexa::ui::CPoint GetCheckFailStatePositon(double zoom) const;
    vexa::ui::CPoint GetSTPBlockedPositon(int end, double zoom) const;
    // Moves what the hit vertex names: an end, a middle segment, or (moveAdjustPoint, curved two-point
    // links) the adjust point. Answers the screen area to repaint.
    vexa::ui::CRect AdjustVertex(vexa::ui::CPoint point, double zoom, bool moveAdjustPoint);
    // Places the adjust point on the perpendicular through the middle, clear of the adjust points of links.
    void AutoSetAdjustPoint(std::vector<CCompBase*> links, double zoom);
    // Spreads the adjust points of the curved links among links about their middles, recording each move
    // in cmds when given.
    static void AutoLayoutMultiLink(CXCmdMultiple* cmds, std::vector<CCompBase*> links, double zoom);

    // The point through which a curve from a to b is drawn so that it passes near c.
    static vexa::ui::CPoint GetCurveControlPoint(int ax, int ay, int bx, int by, int cx, int cy);
    // The point d from the middle of ab on its perpendicular (d shrinks for links shorter than 60).
    static vexa::ui::CPoint GetMidOffsetPoint(double ax, double ay, double bx, double by, int d);

    // ---- drawing helpers
    void DrawMidCaption(vexa::ui::CDC* dc, double zoom, short mode);
    void SetPenCap(vexa::ui::Pen& pen, double zoom, int direction, bool filled, int linkType) const;
    void SetCustomPenCap(vexa::ui::Pen& pen, double zoom, int which, bool filled) const;

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    void RefreshScreenPoints(double zoom);
    // The colour rule of records read with colour 0.
    void ApplyPortColourRule();
    // The adjust point at the zoom, or the default offset point when it is not placed (hit test rule:
    // either scaled coordinate non-zero counts as placed).
    vexa::ui::CPoint AdjustHandle(double zoom, bool bothNonZero) const;
    void MoveRouteEnd(bool first, int x, int y);
    void DrawStraight(vexa::ui::CDC* dc, double zoom, int width, vexa::ui::COLORREF colour);
    void DrawCurved(vexa::ui::CDC* dc, double zoom, int width, vexa::ui::COLORREF colour);
    void DrawBent(vexa::ui::CDC* dc, double zoom, vexa::ui::COLORREF colour);
    void DrawMark(vexa::ui::CDC* dc, vexa::ui::CPoint at);

    // What moving and measuring a link reads (its points, kind and adjust point) lies together, after four
    // other fields: with the base classes as they are, those fill the rest of the base's last cache line and
    // the fields read start the next one.
    int m_bandwidth = 0;
    int m_status = -1;
    int m_startCapOffset = 0;
    int m_endCapOffset = 0;
    std::vector<CDPoint> m_points;
    std::vector<CDPoint> m_screenPoints;
    int16_t m_pointNumber = 0;
    int m_linkType;
    vexa::ui::CPoint m_adjustPoint;
    // Whether the last move measured the rectangle as the one before it moved by the whole units.
    bool m_rectMovedWhole = false;
    int m_direction;
    bool m_showBandwidth = false;
    bool m_monitoring = false;
    bool m_trunkPortLink = false;
    bool m_pChannelPortLink = false;
    float m_curveTension = 0.5f;
    std::string m_midCaption;
};
