#pragma once
// A one-off tip shown at a screen point or beside a dialog control, hidden on request or after a time. The
// tip is a small window of its own showing its text as HTML: callers escape any text from maps or servers
// (EscapeHtmlText) before it joins the markup. The direction says which corner of the tip touches the
// point. The hide timer is the owner's (HIDE_TIP_TIMER_ID): the owner's timer handler passes
// its timers to OnTimer.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <memory>

class QLabel;

namespace vexa::ui {
class CWnd;
}

class CWndTipHelper {
public:
    static constexpr uint32_t HIDE_TIP_TIMER_ID = 43210;

    // Where beside a control the tip points; any other value points at the top-right corner.
    enum ControlPos : int { TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4, Center = 5 };
    // The corner of the tip at the point; any other value is TipTopLeft.
    enum Direction : unsigned { TipTopLeft = 0, TipTopRight = 1, TipBottomLeft = 2, TipBottomRight = 3 };

    CWndTipHelper();
    ~CWndTipHelper();
    CWndTipHelper(const CWndTipHelper&) = delete;
    CWndTipHelper& operator=(const CWndTipHelper&) = delete;

    // Remembers the owner and makes the tip window; style is kept for the tip's kind and not used further.
    bool Create(vexa::ui::CWnd* owner, int style = 0);
    // Shows text at the screen point; a duration above 0 starts the hide timer (ms), restarting it.
    void ShowTooltip(const vexa::ui::CPoint* point, const char* text, int duration, unsigned direction);
    // Beside the parent's control: nothing when the parent, the tip or the control is missing.
    void ShowTooltip(vexa::ui::CWnd* parent, unsigned id, const char* text, ControlPos pos, int duration,
                     unsigned direction);
    // Beside a control of the owner.
    void ShowTooltip(unsigned id, const char* text, ControlPos pos, int duration, unsigned direction);
    void HideTooltip();
    // The owner's timer handler calls this with each of its timers.
    void OnTimer(unsigned id);

    bool IsTipVisible() const;
    // The screen point of the last tip shown.
    vexa::ui::CPoint GetTipPoint() const { return m_point; }
    QLabel* GetTipWindow() const { return m_tip.get(); }

private:
    std::unique_ptr<QLabel> m_tip;
    vexa::ui::CWnd* m_owner = nullptr;
    vexa::ui::CPoint m_point;
};
