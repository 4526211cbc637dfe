#pragma once
// The scroll bars a window owns itself (WS_HSCROLL, WS_VSCROLL), with the 32-bit scroll information of the
// scroll bar control. A bar shows while its range is not empty (or when shown explicitly), along the
// window's right or bottom edge, and the client area shrinks by its thickness. The user's actions reach the
// window as WM_HSCROLL or WM_VSCROLL with no bar handle and the 32-bit position as payload.

#include "platform/ui/wnd/scroll_bar.h"

#include <QPointer>

#include <cstdint>

class QScrollBar;

namespace vexa::ui {

class CWnd;

constexpr int SB_BOTH = 3;
// Thickness of a window's scroll bars (GetSystemMetrics of SM_CXVSCROLL and SM_CYHSCROLL).
constexpr int kScrollBarThickness = 17;

class WindowScrollBars {
public:
    explicit WindowScrollBars(CWnd& wnd) : m_wnd(wnd) {}
    ~WindowScrollBars();
    WindowScrollBars(const WindowScrollBars&) = delete;
    WindowScrollBars& operator=(const WindowScrollBars&) = delete;

    // Sets the fields fMask names; the position stays within min .. max - (page - 1). A bar shows when
    // max - min is above 0 and covers more than a page (or with SIF_DISABLENOSCROLL).
    void SetInfo(int bar, const SCROLLINFO& info);
    SCROLLINFO GetInfo(int bar) const;
    void Show(int bar, bool show);
    bool IsShown(int bar) const;
    // The space the shown bars take from the window's inside: the vertical bar's width, the horizontal
    // bar's height.
    int VerticalWidth() const { return IsShown(SB_VERT) ? kScrollBarThickness : 0; }
    int HorizontalHeight() const { return IsShown(SB_HORZ) ? kScrollBarThickness : 0; }
    // Places the shown bars along the edges (after the window changed size).
    void Layout();
    // Whether widget is one of these bars (ScrollWindow leaves them where they are).
    bool Owns(const QWidget* widget) const;

private:
    struct Bar {
        SCROLLINFO info;
        bool shown = false;
        QPointer<QScrollBar> widget;
    };
    Bar& Get(int bar) { return bar == SB_VERT ? m_vert : m_horz; }
    const Bar& Get(int bar) const { return bar == SB_VERT ? m_vert : m_horz; }
    void Apply(int bar);
    void Report(int bar, int code, int32_t pos);

    CWnd& m_wnd;
    Bar m_horz;
    Bar m_vert;
    bool m_syncing = false;
};

} // namespace vexa::ui
