#pragma once
// What the page's label passes share within a paint: the labels of the current screen pass in drawing
// order, the devices and links the paint drew (by id), the labels that may be drawn, and the page's label
// display settings. Every pointer but the settings is borrowed from the page's components. Private to the
// page.

#include "graphics/label/label_pass_list.h"
#include "graphics/label/port_label_ctrl.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

class CCompBase;
class CCompLabel;
struct SettledLabelPasses;

class PageLabels {
public:
    // The label display settings, made on first use.
    CPortLabelCtrl* PortLabelCtrl();
    // Forgets what the last paint listed (the components are about to go).
    void ForgetPaint();

    CLabelPassList labelsToDraw;
    std::unordered_map<int, CCompBase*> devicesToDraw;
    std::unordered_map<int, CCompBase*> linksToDraw;
    std::unordered_map<int, CCompLabel*> possibleLabels;
    std::unique_ptr<CPortLabelCtrl> portLabelCtrl;
    // What the last screen paint's label passes produced, drawn again without searching while nothing
    // changes (net_map_label_settle.cpp).
    struct SettledFree {
        void operator()(SettledLabelPasses* passes) const;
    };
    std::unique_ptr<SettledLabelPasses, SettledFree> settled;
    // The labels that may hold a placement (net_map_label_draw.cpp), as components taken while alive: a
    // label the page let go is then only compared, never converted. None until the page first forgets.
    std::optional<std::unordered_set<CCompBase*>> placed;
};
