#pragma once
// A scroll bar control with the classic scroll information (range, page, position, track position), all
// 32-bit. A view may own one that is never shown and that another control mirrors (ScrollBarMirror): the
// visible bar copies its state and reports the user's scrolling back to the view as WM_HSCROLL/WM_VSCROLL.

#include "platform/ui/wnd/wnd.h"

#include <QPointer>
#include <QScrollBar>

#include <cstdint>
#include <functional>

namespace vexa::ui {

struct SCROLLINFO {
    uint32_t fMask = 0;
    int32_t nMin = 0;
    int32_t nMax = 0;
    uint32_t nPage = 0;
    int32_t nPos = 0;
    int32_t nTrackPos = 0;
};

constexpr uint32_t SIF_RANGE = 0x01;
constexpr uint32_t SIF_PAGE = 0x02;
constexpr uint32_t SIF_POS = 0x04;
constexpr uint32_t SIF_DISABLENOSCROLL = 0x08;
constexpr uint32_t SIF_TRACKPOS = 0x10;
constexpr uint32_t SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

constexpr uint32_t SBS_HORZ = 0x0;
constexpr uint32_t SBS_VERT = 0x1;
// A size box: a plain square (a size grip when aligned to a corner) instead of a bar.
constexpr uint32_t SBS_SIZEBOXBOTTOMRIGHTALIGN = 0x4;
constexpr uint32_t SBS_SIZEBOX = 0x8;
constexpr uint32_t SBS_SIZEGRIP = 0x10;

class CScrollBar : public CWnd {
public:
    // style SBS_HORZ or SBS_VERT with window styles; a bar without WS_VISIBLE is never shown.
    bool Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);
    bool IsVertical() const { return m_vertical; }
    bool IsSizeBox() const { return m_sizeBox; }

    // Sets the fields named by fMask; the position is kept within min .. max - (page - 1).
    bool SetScrollInfo(const SCROLLINFO& info, bool redraw = true);
    bool GetScrollInfo(SCROLLINFO* info, uint32_t mask = SIF_ALL) const;
    int32_t SetScrollPos(int32_t pos, bool redraw = true);
    int32_t GetScrollPos() const { return m_info.nPos; }
    void SetScrollRange(int32_t minPos, int32_t maxPos, bool redraw = true);
    void GetScrollRange(int32_t* minPos, int32_t* maxPos) const;
    // The largest position: max - (page - 1), not below min.
    int32_t GetScrollLimit() const;
    // The thumb position while the user drags it (set by the visible bar that mirrors this one).
    void SetTrackPos(int32_t pos) { m_info.nTrackPos = pos; }

    // Called after every change, so a mirroring bar can follow.
    void SetChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    void Clamp();
    void Changed();
    bool m_vertical = false;
    bool m_sizeBox = false;
    SCROLLINFO m_info;
    std::function<void()> m_listener;
};

// Binds a visible Qt scroll bar to a (hidden) scroll bar control: the visible bar shows the control's
// state, and the user's actions go to target as WM_HSCROLL or WM_VSCROLL with the control as the sender
// and the full 32-bit position; while the thumb is dragged, the control's track position holds it.
class ScrollBarMirror {
public:
    ScrollBarMirror(QScrollBar* shown, CScrollBar* source, CWnd* target);
    ~ScrollBarMirror();
    ScrollBarMirror(const ScrollBarMirror&) = delete;
    ScrollBarMirror& operator=(const ScrollBarMirror&) = delete;

    // Copies range, page and position of the source into the visible bar.
    void Sync();
    // Reports an action of the visible bar (SB_* code, the bar's position for thumb codes).
    void Report(int code, int32_t pos);

private:
    CScrollBar* Source() const;

    QPointer<QScrollBar> m_shown;
    // By handle: the page may go before the strip notices.
    WndHandle m_source;
    WndHandle m_target;
    bool m_syncing = false;
    QMetaObject::Connection m_conn;
    QMetaObject::Connection m_release;
};

} // namespace vexa::ui
