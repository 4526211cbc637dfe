#pragma once
// The entry of a dash-style menu: a 3-pixel strip in the style's pattern (0 solid, 1 dashes, 2 dots, 3 dash
// and dot, 4 dash and two dots).

#include "guitoolkit/cmdbars/styled_control_button.h"

class CControlButtonStyle : public CStyledControlButton<CControlButtonStyle> {
    XTP_DECLARE_DYNCREATE(CControlButtonStyle)
public:
    using CStyledControlButton::CStyledControlButton;

    vexa::ui::CSize GetSize(vexa::ui::CDC* dc) override;
    void Draw(vexa::ui::CDC* dc) override;
};
