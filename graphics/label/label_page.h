#pragma once
// What labels ask of their page beyond what every component asks (graphics/comp/component_page.h). Labels
// sit below the page, so they never include it: they ask through these functions, which the page layer
// defines. Each takes the page by reference; a label passed with it lies on that page.

#include <string>

class CCompLabel;
class CLabelPassList;
class CNetMap;

namespace label_page {

bool IsMonitoring(const CNetMap& page);
// Whether the running program is a map edition (by its run model); a property of the program, not of a page.
bool IsMapEdition();
// Whether labels of the label's kind are drawn at the zoom (the port-label zoom thresholds).
bool IsGreaterThanZoomTH(CNetMap& page, const CCompLabel& label, double zoom);
// Whether the page's stored comparison result for the device has a "Device Data" category.
bool IsDeviceInfoChanged(const CNetMap& page, const std::string& deviceName);
// The labels of the page's current screen drawing pass, in drawing order.
CLabelPassList& GetLabelsToDrawn(CNetMap& page);
// Something the page shows changed since it was last painted.
void NoteChange(CNetMap& page);
// Before a placement search of the label: its placement is one the page forgets after an edit.
void NoteLabelPlacing(CNetMap& page, CCompLabel& label);

} // namespace label_page
