#include "guitoolkit/controls/monitors.h"

#include "platform/ui/wnd/wnd.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>
#include <stdexcept>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

CRect ToRect(const QRect& r) {
    return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
}

QList<QScreen*> Screens() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::screens()
                                                                        : QList<QScreen*>();
}

// Squared distance from the point to the rectangle; 0 inside.
int64_t Distance(const CRect& r, CPoint p) {
    const int64_t dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
    const int64_t dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

} // namespace

HMONITOR CMonitor::Detach() {
    return std::exchange(m_hMonitor, nullptr);
}

void CMonitor::GetName(std::string& name) const {
    name = m_hMonitor ? m_hMonitor->name().toStdString() : std::string();
}

void CMonitor::GetMonitorRect(CRect* rect) const {
    *rect = m_hMonitor ? ToRect(m_hMonitor->geometry()) : CRect();
}

void CMonitor::GetWorkAreaRect(CRect* rect) const {
    *rect = m_hMonitor ? ToRect(m_hMonitor->availableGeometry()) : CRect();
}

bool CMonitor::IsPrimaryMonitor() const {
    return m_hMonitor && m_hMonitor == QGuiApplication::primaryScreen();
}

bool CMonitor::IsMonitor() const {
    return CMonitors::IsMonitor(m_hMonitor);
}

bool CMonitor::IsOnMonitor(CPoint point) const {
    return Area(false).PtInRect(point);
}

bool CMonitor::IsOnMonitor(const vexa::ui::CWnd* wnd) const {
    if (!wnd)
        return false;
    const CRect rect = wnd->GetWindowRect();
    return IsOnMonitor(&rect);
}

bool CMonitor::IsOnMonitor(const CRect* rect) const {
    CRect common;
    return rect && common.IntersectRect(*rect, Area(false));
}

int CMonitor::GetBitsPerPixel() const {
    return m_hMonitor ? m_hMonitor->depth() : 0;
}

CRect CMonitor::Area(bool workArea) const {
    CRect area;
    if (workArea)
        GetWorkAreaRect(&area);
    else
        GetMonitorRect(&area);
    return area;
}

void CMonitor::CenterRectInArea(CRect* rect, const CRect& area) {
    const int w = rect->Width(), h = rect->Height();
    rect->left = area.left + (area.Width() - w) / 2;
    rect->top = area.top + (area.Height() - h) / 2;
    rect->right = rect->left + w;
    rect->bottom = rect->top + h;
}

void CMonitor::ClipRectToArea(CRect* rect, const CRect& area) {
    const int w = rect->Width(), h = rect->Height();
    rect->left = std::max(area.left, std::min(rect->left, area.right - w));
    rect->top = std::max(area.top, std::min(rect->top, area.bottom - h));
    rect->right = rect->left + w;
    rect->bottom = rect->top + h;
}

void CMonitor::CenterRectToMonitor(CRect* rect, bool workArea) const {
    CenterRectInArea(rect, Area(workArea));
}

void CMonitor::CenterWindowToMonitor(vexa::ui::CWnd* wnd, bool workArea) const {
    if (!wnd || !wnd->IsWindow())
        return;
    CRect rect = wnd->GetWindowRect();
    CenterRectToMonitor(&rect, workArea);
    // The window moves in its parent's coordinates; its size stays.
    if (vexa::ui::CWnd* parent = wnd->GetParent(); parent && parent->IsWindow())
        parent->ScreenToClient(rect);
    wnd->MoveWindow(rect, true);
}

void CMonitor::ClipRectToMonitor(CRect* rect, bool workArea) const {
    ClipRectToArea(rect, Area(workArea));
}

CMonitors::CMonitors() {
    for (QScreen* screen : Screens())
        m_monitors.emplace_back(screen);
}

CMonitor CMonitors::GetMonitor(int index) const {
    if (index < 0 || index >= GetCount())
        throw std::invalid_argument("monitor index out of range");
    return m_monitors[size_t(index)];
}

int CMonitors::GetMonitorCount() {
    return static_cast<int>(Screens().size());
}

bool CMonitors::AllMonitorsShareDisplayFormat() {
    const QList<QScreen*> screens = Screens();
    return std::all_of(screens.begin(), screens.end(),
                       [&](QScreen* s) { return s->depth() == screens.front()->depth(); });
}

CMonitor CMonitors::GetPrimaryMonitor() {
    for (QScreen* screen : Screens())
        if (ToRect(screen->geometry()).PtInRect(CPoint(0, 0)))
            return CMonitor(screen);
    return CMonitor(Screens().isEmpty() ? nullptr : QGuiApplication::primaryScreen());
}

bool CMonitors::IsMonitor(HMONITOR monitor) {
    return monitor && Screens().contains(monitor);
}

void CMonitors::GetVirtualDesktopRect(CRect* rect) {
    CRect all;
    for (QScreen* screen : Screens())
        all.UnionRect(all, ToRect(screen->geometry()));
    *rect = all;
}

bool CMonitors::IsOnScreen(const CRect* rect) {
    const QList<QScreen*> screens = Screens();
    return rect && std::any_of(screens.begin(), screens.end(), [&](QScreen* s) {
               CRect common;
               return common.IntersectRect(*rect, ToRect(s->geometry()));
           });
}

bool CMonitors::IsOnScreen(CPoint point) {
    const QList<QScreen*> screens = Screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](QScreen* s) { return ToRect(s->geometry()).PtInRect(point); });
}

bool CMonitors::IsOnScreen(const vexa::ui::CWnd* wnd) {
    if (!wnd)
        return false;
    const CRect rect = wnd->GetWindowRect();
    return IsOnScreen(&rect);
}

CMonitor CMonitors::GetNearestMonitor(const CRect* rect) {
    if (!rect)
        return GetPrimaryMonitor();
    QScreen* best = nullptr;
    int64_t bestArea = 0;
    for (QScreen* screen : Screens()) {
        CRect common;
        if (common.IntersectRect(*rect, ToRect(screen->geometry())) &&
            int64_t(common.Width()) * common.Height() > bestArea) {
            best = screen;
            bestArea = int64_t(common.Width()) * common.Height();
        }
    }
    return best ? CMonitor(best) : GetNearestMonitor(rect->CenterPoint());
}

CMonitor CMonitors::GetNearestMonitor(CPoint point) {
    QScreen* best = nullptr;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (QScreen* screen : Screens()) {
        const int64_t d = Distance(ToRect(screen->geometry()), point);
        if (d < bestDistance) {
            best = screen;
            bestDistance = d;
        }
    }
    return CMonitor(best);
}

CMonitor CMonitors::GetNearestMonitor(const vexa::ui::CWnd* wnd) {
    if (!wnd)
        return GetPrimaryMonitor();
    const CRect rect = wnd->GetWindowRect();
    return GetNearestMonitor(&rect);
}
