#pragma once
// The entry of an arrow-style menu: style 0 shows the caption, styles 1 to 11 a line with open heads,
// filled triangles, diamonds or circles at its ends.

#include "guitoolkit/cmdbars/styled_control_button.h"

class CControlButtonArrow : public CStyledControlButton<CControlButtonArrow> {
    XTP_DECLARE_DYNCREATE(CControlButtonArrow)
public:
    using CStyledControlButton::CStyledControlButton;

    vexa::ui::CSize GetSize(vexa::ui::CDC* dc) override;
    void Draw(vexa::ui::CDC* dc) override;
};
