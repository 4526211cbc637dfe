#pragma once
// Click notices of the list and tree controls: mouse input on a control's viewport is handled by the
// control first (selection, focus, expansion) and then reported to the control's parent as WM_NOTIFY with
// an NMHDR payload, GetMessagePos giving the click in screen coordinates. A click is reported when its
// button comes up, a double click when it happens.

#include "platform/ui/wnd/control_first_filter.h"
#include "platform/ui/wnd/notify.h"

#include <cstdint>
#include <functional>

namespace vexa::ui {

class CWnd;
struct Message;

class ClickNoticeFilter : public ControlFirstFilter {
public:
    // The notice codes of the left and right click and double click; 0 reports nothing.
    struct Codes {
        uint32_t leftClick = NM_CLICK;
        uint32_t leftDouble = 0;
        uint32_t rightClick = NM_RCLICK;
        uint32_t rightDouble = 0;
    };
    // Delivers a notice in place of sending it to the control's parent.
    using Deliver = std::function<void(Message&)>;
    // Watches the viewport for control (borrowed; the filter lives as the viewport's child).
    static void Install(CWnd* control, QWidget* viewport, Codes codes, Deliver deliver = {});

    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    ClickNoticeFilter(CWnd* control, Codes codes, Deliver deliver)
        : m_control(control), m_codes(codes), m_deliver(std::move(deliver)) {}

    CWnd* m_control;
    Codes m_codes;
    Deliver m_deliver;
};

} // namespace vexa::ui
