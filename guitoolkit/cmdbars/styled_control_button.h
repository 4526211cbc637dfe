#pragma once
// A menu entry that draws one numbered style: the style survives Copy (from an entry of the same class),
// Clone and property exchange under "Style".

#include "platform/ui/toolkit/xtp_control_button.h"
#include "platform/ui/toolkit/xtp_prop_exchange.h"

template <class Self> class CStyledControlButton : public vexa::ui::CXTPControlButton {
public:
    CStyledControlButton() = default;
    explicit CStyledControlButton(int style) : m_style(style) {}

    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }

    void DoPropExchange(vexa::ui::CXTPPropExchange* px) override {
        CXTPControlButton::DoPropExchange(px);
        vexa::ui::PX_Int(px, "Style", m_style, 0);
    }
    void Copy(const vexa::ui::CXTPControl* from, bool recursive = false) override {
        CXTPControlButton::Copy(from, recursive);
        if (auto* other = dynamic_cast<const Self*>(from))
            m_style = other->GetStyle();
    }

protected:
    int m_style = 0;
};
