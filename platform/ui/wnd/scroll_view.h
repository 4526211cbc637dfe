#pragma once
// A scrolling view in text mapping mode: a total size, page and line steps, a scroll position kept within
// 0 .. total - client on each axis, OnPrepareDC moving the viewport origin to minus the position, scroll
// bars that appear only when the page is larger than the window, and an optional external horizontal bar
// (a hidden control that another window mirrors). Positions are 32-bit, also while the thumb is dragged.

#include "platform/ui/app/view.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/scroll_bar.h"

#include <QPointer>
#include <QScrollBar>

namespace vexa::ui {

class CScrollView : public CView {
public:
    CScrollView();
    ~CScrollView() override;

    // page and line default (0, 0) to a tenth of the total and a tenth of that.
    void SetScrollSizes(int mapMode, CSize total, CSize page = CSize(), CSize line = CSize());
    int GetMapMode() const { return m_nMapMode; }
    CSize GetTotalSize() const { return m_totalLog; }
    CSize GetPageSize() const { return m_pageDev; }
    CSize GetLineSize() const { return m_lineDev; }
    CPoint GetScrollPosition() const { return m_pos; }
    CPoint GetDeviceScrollPosition() const { return m_pos; }
    // Scrolls to the position, clamped to the scroll limits.
    void ScrollToPosition(CPoint pt);
    // The largest position of an axis (SB_HORZ or SB_VERT): total - client, not below 0.
    int32_t GetScrollLimit(int bar) const;
    // The scroll position of one axis as the bars report it.
    int32_t GetScrollPos(int bar) const { return bar == SB_HORZ ? m_pos.x : m_pos.y; }

    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;

    // Scroll codes: low byte horizontal, high byte vertical, 0xFF for "none".
    virtual bool OnScroll(uint32_t scrollCode, int32_t pos, bool doScroll = true);
    virtual bool OnScrollBy(CSize sizeScroll, bool doScroll = true);
    // The control that stands for a bar; null means the view's own bar.
    virtual CScrollBar* GetScrollBarCtrl(int bar) const;
    // A bar control is enabled or disabled; the view's own bar is kept shown even when the page fits
    // (enable), or shown only when needed again (disable).
    void EnableScrollBarCtrl(int bar, bool enable = true);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnHScroll(uint32_t code, int32_t pos, CWnd* bar) override;
    void OnVScroll(uint32_t code, int32_t pos, CWnd* bar) override;
    bool OnMouseWheel(uint32_t flags, int16_t delta, CPoint pt) override;
    // Shows or hides the bars, sets their ranges and clamps the position after a size change.
    void UpdateBars();

private:
    void SetPos(CPoint pos);
    CSize ClientSize() const;
    // The view's own bar of one axis, made on first use.
    QScrollBar* Bar(bool horz);

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_pageDev;
    CSize m_lineDev;
    CPoint m_pos;
    QPointer<QScrollBar> m_hbar;
    QPointer<QScrollBar> m_vbar;
    bool m_inUpdate = false;
    bool m_keepH = false;
    bool m_keepV = false;
};

} // namespace vexa::ui
