#pragma once
// The frame around the selected object: a rectangle that may be rotated, with eight sizing handles and,
// when the object may turn, a rotation handle on a short axis above its top side. It tells which handle
// lies under a point, picks the sizing cursor that fits a handle's direction after rotation, and changes
// its shape when a handle is dragged (sizing by a side or a corner, turning in steps of 5 degrees).
//
// Points are numbered as the handles of a rectangle tracker: corners 0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left; side middles 4 top, 5 right, 6 bottom, 7 left; 8 the rotation handle.

#include "graphics/geometry/d_point.h"
#include "platform/ui/gdi/types.h"

class CBaseEditControl;

namespace vexa::ui {
class CDC;
}

class CTrackerEx {
public:
    // Length of the rotation axis, from the middle of the top side to the rotation handle.
    static const int m_iAxLength;

    CTrackerEx();
    CTrackerEx(vexa::ui::CRect rect, double angle, CBaseEditControl* owner);
    CTrackerEx(const CTrackerEx&) = default;
    CTrackerEx& operator=(const CTrackerEx&) = default;
    virtual ~CTrackerEx() = default;

    void SetGradientRect(vexa::ui::CRect rect, double angle);
    // Frame and handles; exclusive draws inverted, so that a second call erases.
    void Draw(vexa::ui::CDC* dc, bool exclusive) const;
    // Mode 1: -2 for a corner or the rotation handle, -1 for a side or nothing (handle then untouched).
    // Other modes: the handle's cursor code (-2 for the rotation handle), 8 inside, -1 outside (handle -1).
    int JudgePointPos(vexa::ui::CPoint point, short& handle, int mode) const;
    // Sets the cursor of a code: sizing directions 0 to 7, 8 move, -4 hand, -3 and -2 the application's
    // editing cursors, -1 arrow. False (cursor unchanged) for any other code.
    static bool SetCursor(int code);
    // Drags a handle to the point; mode 1 turns by the rotation handle. 1 when the shape changed.
    int DoChangePoint(CDPoint point, int handle, int mode, int allowCrossing);
    void DoOffset(double dx, double dy);
    void DoRotate(double angle);
    vexa::ui::CRect ComputeNormalRect();
    vexa::ui::CRect GetRefreshRect() const;
    void SetAllowRotate(int allow) { m_bAllowRotate = allow; }
    int IsAllowRotate() const { return m_bAllowRotate; }
    void SetBaseEditCtrl(CBaseEditControl* owner) { m_pBaseEditCtrl = owner; }
    void SetColor(vexa::ui::COLORREF color) { m_crColor = color; }
    void ShowHandles(bool show) { m_bShowHandles = show; }

    double GetRadian() const { return m_dRadian; }
    vexa::ui::CRect GetNormalRect() const { return m_rcNormal; }
    CDPoint GetVertex(int i) const { return m_ptVertex[i]; }
    CDPoint GetCenter() const { return m_ptCenter; }
    short GetCursorCode(int i) const { return m_nCursorCodes[i]; }
    vexa::ui::CRect GetHandleRect(int i) const { return m_rcHandles[i]; }

    static vexa::ui::CRect GetPointRect(vexa::ui::CPoint point, short half);
    static vexa::ui::CRect GetPointRect(CDPoint point, short half);
    static CDPoint GetProjectivePoint(CDPoint base, double slope, CDPoint point);
    static vexa::ui::CPoint GetProjectivePoint(vexa::ui::CPoint base, double slope, vexa::ui::CPoint point);
    static CDPoint RotateDPoint(CDPoint centre, CDPoint point, double angle);
    static double GetRadian(vexa::ui::CPoint centre, vexa::ui::CPoint from, vexa::ui::CPoint to);
    static void GetRectByPoints(vexa::ui::CRect& out, const CDPoint* points, short count);

private:
    void ComputeByVertex(int withSlopes);
    void ComputeSlope();
    void ComputeHandles();
    static short GetNeighborIndex(short handle, short direction);
    // Drags side handle 4..7 to the point; 0 when refused.
    int DragSide(CDPoint point, int side, int allowCrossing);

    short m_nCursorCodes[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    vexa::ui::CRect m_rcHandles[9];
    double m_dSlopes[9] = {};
    CDPoint m_ptVertex[9];
    vexa::ui::CRect m_rcNormal;
    CDPoint m_ptCenter;
    vexa::ui::COLORREF m_crColor = 0x00A000;
    short m_nHandleSize = 3;
    bool m_bShowHandles = true;
    double m_dRadian = 0;
    CBaseEditControl* m_pBaseEditCtrl = nullptr;
    int m_bAllowRotate = 0;
};
