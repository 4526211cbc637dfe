#pragma once
// The drawing parameters of layer-2 switches: port box sizes, gaps and body sizes of the horizontal and
// vertical port layouts, the MaxPorts setting and the pens of the layer-2 link legend. One record serves the
// process; it is built on first use from the defaults and the "L2Map" section of the user settings.

#include "platform/ui/gdi/types.h"

#include <cstdint>

class L2SwitchParam {
public:
    L2SwitchParam() = default;
    L2SwitchParam(const L2SwitchParam&) = default;
    L2SwitchParam& operator=(const L2SwitchParam&) = default;

    // The process-wide record, made (defaults, then Load) on the first call.
    static L2SwitchParam& GetL2SwitchParam();

    // MaxPorts from the user settings (12 when missing).
    void Load();
    // Writes MaxPorts back to the user settings.
    void Save() const;

    int32_t m_portWidthH = 10;
    int32_t m_portHeightH = 7;
    int32_t m_gapH = 11;
    int32_t m_bodyHeightH = 70;
    int32_t m_portWidthV = 10;
    int32_t m_portHeightV = 8;
    int32_t m_gapV = 12;
    int32_t m_bodyWidthV = 70;
    int32_t m_maxPorts = 12;
    vexa::ui::COLORREF m_accessLinkColor = vexa::ui::RGB(0, 0, 0);
    vexa::ui::COLORREF m_trunkLinkColor = vexa::ui::RGB(255, 0, 0);
    vexa::ui::COLORREF m_channelLinkColor = vexa::ui::RGB(0, 0, 255);
    int32_t m_accessLinkWidth = 1;
    int32_t m_trunkLinkWidth = 2;
    int32_t m_channelLinkWidth = 2;
};
