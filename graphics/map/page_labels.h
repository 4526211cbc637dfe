#pragma once
// What the page's label passes share within a paint: the labels of the current screen pass in drawing
// order, the devices and links the paint drew (by id), the labels that may be drawn, and the page's label
// display settings. Every pointer but the settings is borrowed from the page's components. Private to the
// page.

#include "graphics/label/label_pass_list.h"
#include "graphics/label/port_label_ctrl.h"

#include <memory>
#include <unordered_map>

class CCompBase;
class CCompLabel;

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
};
