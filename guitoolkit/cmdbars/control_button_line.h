#pragma once
// The entries of line-width, dash-style and arrow-style menus: each shows its value as a small drawing.
// They are dynamically creatable command-bar controls; their value survives Copy, Clone and property
// exchange.

#include "platform/ui/toolkit/xtp_control_button.h"

#include <cstdint>
#include <memory>

// Line width: the whole width as text and a bar that many pixels thick plus one.
class CControlButtonLine : public vexa::ui::CXTPControlButton {
    XTP_DECLARE_DYNCREATE(CControlButtonLine)
public:
    CControlButtonLine() = default;
    explicit CControlButtonLine(double width) : m_width(width) {}

    double GetWidth() const { return m_width; }

    vexa::ui::CSize GetSize(vexa::ui::CDC* dc) override;
    void Draw(vexa::ui::CDC* dc) override;
    void DoPropExchange(vexa::ui::CXTPPropExchange* px) override;
    void Copy(const vexa::ui::CXTPControl* from, bool recursive = false) override;
    // After the button's own handling, asks the site with notice 100; unanswered, the site gets the line
    // style command.
    void OnClick(bool keyboard = false, vexa::ui::CPoint pt = vexa::ui::CPoint()) override;

private:
    double m_width = 0;
};

// The notice a line entry's click gives its site first, and the command sent when nobody answers it.
constexpr uint32_t kLineEntryNotify = 100;
constexpr uint32_t ID_LINE_STYLE_COMMAND = 32869;
