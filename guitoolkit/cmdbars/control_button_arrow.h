#pragma once
// The entry of an arrow-style menu: style 0 shows the caption, styles 1 to 11 a line with open heads,
// filled triangles, diamonds or circles at its ends.

#include "platform/ui/toolkit/xtp_control_button.h"

class CControlButtonArrow : public vexa::ui::CXTPControlButton {
    XTP_DECLARE_DYNCREATE(CControlButtonArrow)
public:
    CControlButtonArrow() = default;
    explicit CControlButtonArrow(int style) : m_style(style) {}

    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }

    vexa::ui::CSize GetSize(vexa::ui::CDC* dc) override;
    void Draw(vexa::ui::CDC* dc) override;
    void DoPropExchange(vexa::ui::CXTPPropExchange* px) override;
    void Copy(const vexa::ui::CXTPControl* from, bool recursive = false) override;

private:
    int m_style = 0;
};
