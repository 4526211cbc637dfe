#pragma once
// The entry of a dash-style menu: a 3-pixel strip in the style's pattern (0 solid, 1 dashes, 2 dots, 3 dash
// and dot, 4 dash and two dots).

#include "platform/ui/toolkit/xtp_control_button.h"

class CControlButtonStyle : public vexa::ui::CXTPControlButton {
    XTP_DECLARE_DYNCREATE(CControlButtonStyle)
public:
    CControlButtonStyle() = default;
    explicit CControlButtonStyle(int style) : m_style(style) {}

    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }

    vexa::ui::CSize GetSize(vexa::ui::CDC* dc) override;
    void Draw(vexa::ui::CDC* dc) override;
    void DoPropExchange(vexa::ui::CXTPPropExchange* px) override;
    void Copy(const vexa::ui::CXTPControl* from, bool recursive = false) override;

private:
    int m_style = 0;
};
