#pragma once
// A bus: a straight line from a start to an end point with connection points beside it, each joined to the
// line by a drop line at right angles, where other components attach. It belongs to a host component (the
// parent id) and records per connection point the attached component, the glue point on it and a status
// word whose bits put marks beside the point (0x40 a failed check, 0x2000 the second check mark). The bus
// moves whole and lets its connection points be dragged along it; it is neither resized nor turned.
//
// Records: line text after the base block: "<count> <parent id>", "<start x> <start y> <end x> <end y>",
// the pen width, the line colour, the connection points as "x y id vertex " groups on one line ("!" for
// none), "[END]". XML after the base elements: ConnPointNum, ParentCompID, Startx, Starty, Endx, Endy,
// PenWidth, CrLine, ConnPoints (ConnPoint: connPointsx, connPointsy, LinkCompIDs, LinkVertexes) and the
// optional SubStatuses (SubStatus: State). A count below 0 or above 32,767 fails either record.

#include "graphics/comp/comp_base.h"
#include "graphics/geometry/d_point.h"

#include <cstdint>
#include <string>
#include <vector>

class CCompDevice;

class CCompBus : public CCompBase {
public:
    static constexpr int kMaxConnPoints = 32767;

    CCompBus();
    CCompBus(const CCompBus&) = default;
    CCompBus& operator=(const CCompBus&) = default;
    ~CCompBus() override = default;

    // ---- storage
    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // The base part, then everything but the sub-statuses. 1.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // ---- geometry and editing
    // Shifts the rectangle, both ends and every connection point by whole page units.
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    void OnAdjustRect(vexa::ui::CRect, double) override {}
    // Drags the connection point under the hit vertex; the ends never move themselves. A point is never
    // dragged past the start; dragged beyond the end it lengthens the bus.
    vexa::ui::CRect OnAdjustVertex(vexa::ui::CPoint point, double zoom) override;
    std::string GetTipName() override { return "bus"; }
    bool IsAllowAdjustRect() override { return false; }

    // ---- drawing and hit tests (at the zoom given)
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    bool DrawForSel(vexa::ui::CDC* dc, double zoom, bool primary) override;
    void DrawGluePoints(vexa::ui::CDC* dc, double zoom) override;
    // On the bus line or on a drop line, each grown by the pen width + 1.
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;
    // 2 with the hit vertex set when an end (kind 7 along x, 4 along y) or a connection point (kind -3)
    // lies under the point, else 0.
    short GetHitInfo(vexa::ui::CPoint point, double zoom, int& kind) override;

    // ---- layout
    // The length of a bus with n connection points.
    static int GetSpace(int n) { return 50 * n + 100; }
    // n connection points, unlinked; the sub-statuses stay.
    void SetInitData(int n);
    int GetInitData() const { return m_count; }
    // Sets both ends and lays the connection points out between them, alternating on either side.
    void SetTwoPoint(vexa::ui::CPoint start, vexa::ui::CPoint end);
    void GetVertexs(vexa::ui::CPoint& start, vexa::ui::CPoint& end, double zoom) const;
    vexa::ui::CPoint GetNormalStart(double zoom) const;
    void GetPointArray(std::vector<vexa::ui::CPoint>& points, vexa::ui::CPoint& start, vexa::ui::CPoint& end,
                       double zoom) const;

    // ---- connection points
    int GetGluePointNumber() const { return static_cast<int>(m_points.size()); }
    // i must be a valid index.
    vexa::ui::CPoint GetGluePoint(int i, double zoom) const;
    // out has room for every point; rounded. True.
    bool GetGluePoints(vexa::ui::CPoint* out, double zoom) const;
    void SetGluePoint(int i, vexa::ui::CPoint point, double zoom);
    // Back onto the start, at whatever zoom; a sub-status of that point becomes 1.
    void ResetGluePoint(int i, double zoom);
    // The connection point the last vertex hit found, -1 for none or an end.
    int GetHitGluePoint() const;
    uint32_t GetLinkCompID(int i) const;
    int GetLinkVertex(int i) const;
    void SetLinkComp(int i, uint32_t id, int vertex);
    int GetIndex(uint32_t id) const;
    // Device names (as stored on the device) of the component at point i / of the host; "" when unknown.
    std::string GetDevName(int i) const;
    std::string GetStartDevName() const;
    // Names and types of the devices on the page attached to the bus; types is appended to.
    void GetGlueDevices(std::vector<std::string>& names, std::vector<int>& types) const;
    // For every sub-status (no further than there are connection points): a point showing the second check
    // mark adds its device to devices; a point showing either mark is reset and unlinked.
    void RegenerateGluePoint(std::vector<CCompDevice*>& devices, double zoom);

    // ---- status
    int GetStatus(int i) const;
    // Negative i is ignored; past the end the list grows with 1 up to i, then takes value.
    void SetStatus(int i, int value);
    void ResetStatus();
    int GetStatus() const { return m_status; }
    void SetStatus(int status) { m_status = status; }
    bool IsMonitoring() const { return m_monitoring; }
    // Switching off also sets the status to -1.
    void SetMonitoring(bool on);
    int GetPenWidth() const { return m_penWidth; }
    void SetPenWidth(int width) { m_penWidth = width; }
    unsigned long GetLineColor() const { return m_lineColor; }
    void SetLineColor(unsigned long color) { m_lineColor = color; }
    bool IsHorizon() const { return m_horizontal; }
    int GetParentCompID() const { return m_parentCompID; }
    void SetParentCompID(int id) { m_parentCompID = id; }

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    // A rectangle of the coordinates grown on each side, saturated to the integer range (records may hold
    // any coordinates and pen widths).
    static vexa::ui::CRect GrownRect(double left, double top, double right, double bottom, double dx, double dy);
    // The pen width one wider, as drawn for selected and monitored buses and as hit tolerance.
    int WiderPen() const;
    void CalcActivePoints(double zoom);
    void RecalcBounds();
    // Brings the end to the farthest connection point along the bus.
    void AdjustVertex();
    vexa::ui::CPoint GetCheckFailStatePositon(int i, double zoom, bool horizontal) const;
    // Whether p lies on the drop line of active point g, grown by the pen width + 1.
    bool IsOnDropLine(const CDPoint& g, vexa::ui::CPoint p) const;

    std::vector<CDPoint> m_points;
    std::vector<CDPoint> m_activePoints;
    std::vector<uint32_t> m_linkCompIDs;
    std::vector<int> m_linkVertexes;
    std::vector<int> m_subStatuses;
    int m_penWidth = 1;
    unsigned long m_lineColor = 0;
    CDPoint m_start, m_end;
    CDPoint m_activeStart, m_activeEnd;
    int m_count = 0;
    bool m_horizontal = true;
    bool m_monitoring = false;
    int m_status = -1;
    int m_parentCompID = 0;
};
