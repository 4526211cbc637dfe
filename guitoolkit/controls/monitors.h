#pragma once
// The display monitors as the multiple-monitor functions gave them, over the application's screens: a
// CMonitor names one screen (null when empty; it never owns it), CMonitors lists them all in the
// application's order. The centring and clipping arithmetic is also offered on plain rectangles.

#include "platform/ui/gdi/types.h"

#include <string>
#include <vector>

class QScreen;

namespace vexa::ui {
class CWnd;
}

using HMONITOR = QScreen*;

class CMonitor {
public:
    CMonitor() = default;
    explicit CMonitor(HMONITOR monitor) : m_hMonitor(monitor) {}
    bool operator==(const CMonitor& other) const { return m_hMonitor == other.m_hMonitor; }
    operator HMONITOR() const { return m_hMonitor; }

    void Attach(HMONITOR monitor) { m_hMonitor = monitor; }
    HMONITOR Detach();

    void GetName(std::string& name) const;
    void GetMonitorRect(vexa::ui::CRect* rect) const;
    void GetWorkAreaRect(vexa::ui::CRect* rect) const;
    bool IsPrimaryMonitor() const;
    bool IsMonitor() const;
    // The point lies in the monitor rectangle; the window's or the given rectangle intersects it.
    bool IsOnMonitor(vexa::ui::CPoint point) const;
    bool IsOnMonitor(const vexa::ui::CWnd* wnd) const;
    bool IsOnMonitor(const vexa::ui::CRect* rect) const;
    int GetBitsPerPixel() const;

    // Keeps the rectangle's size and centres it on the work area (true) or the monitor rectangle.
    void CenterRectToMonitor(vexa::ui::CRect* rect, bool workArea) const;
    void CenterWindowToMonitor(vexa::ui::CWnd* wnd, bool workArea) const;
    // Keeps the size and moves the rectangle into the area; one larger than the area meets its left or top.
    void ClipRectToMonitor(vexa::ui::CRect* rect, bool workArea) const;

    static void CenterRectInArea(vexa::ui::CRect* rect, const vexa::ui::CRect& area);
    static void ClipRectToArea(vexa::ui::CRect* rect, const vexa::ui::CRect& area);

private:
    vexa::ui::CRect Area(bool workArea) const;

    HMONITOR m_hMonitor = nullptr;
};

class CMonitors {
public:
    CMonitors();
    virtual ~CMonitors() = default;

    int GetCount() const { return static_cast<int>(m_monitors.size()); }
    // Throws std::invalid_argument for an index outside the list.
    CMonitor GetMonitor(int index) const;

    static int GetMonitorCount();
    static bool AllMonitorsShareDisplayFormat();
    // The monitor of the point (0, 0), else the primary one.
    static CMonitor GetPrimaryMonitor();
    // False for null without looking further.
    static bool IsMonitor(HMONITOR monitor);
    // The bounding rectangle of every monitor.
    static void GetVirtualDesktopRect(vexa::ui::CRect* rect);
    static bool IsOnScreen(const vexa::ui::CRect* rect);
    static bool IsOnScreen(vexa::ui::CPoint point);
    static bool IsOnScreen(const vexa::ui::CWnd* wnd);
    // The monitor that holds most of the rectangle, or the nearest one when none holds any of it.
    static CMonitor GetNearestMonitor(const vexa::ui::CRect* rect);
    static CMonitor GetNearestMonitor(vexa::ui::CPoint point);
    static CMonitor GetNearestMonitor(const vexa::ui::CWnd* wnd);

private:
    std::vector<CMonitor> m_monitors;
};
