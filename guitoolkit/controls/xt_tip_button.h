#pragma once
// A themed button with a tooltip. The tooltip control is made on first need, inactive, 300 pixels wide at
// most; every message passes it first. A right click re-activates a tooltip that was added inactive.

#include "platform/ui/toolkit/xt_button.h"
#include "platform/ui/wnd/tool_tip_ctrl.h"

#include <string>

class CXTTipButton : public vexa::ui::CXTButton {
    DECLARE_DYNCREATE(CXTTipButton)

public:
    // Nothing for a null text; else one tool for the button whose text becomes text, activated or not.
    void SetToolTip(const char* text, bool activate);
    const std::string& GetToolTipText() const { return m_tipText; }
    const vexa::ui::CToolTipCtrl& GetToolTipCtrl() const { return m_toolTip; }

    bool PreTranslateMessage(vexa::ui::Message& msg) override;

protected:
    void InitToolTipCtrl();
    void OnRButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;

private:
    std::string m_tipText;
    vexa::ui::CToolTipCtrl m_toolTip;
};
