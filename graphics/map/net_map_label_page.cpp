// The page's side of what the labels on it ask of it (graphics/label/label_page.h).

#include "graphics/label/label_page.h"

#include "graphics/map/net_map.h"

namespace label_page {

// The label side calls these free functions, so it needs no view of the page's class beyond its
// name.
bool IsMonitoring(const CNetMap& page) {
    return page.IsMonitoring();
}

bool IsMapEdition() {
    // The page answers with an int, and any nonzero value counts as yes.
    return CNetMap::IsMapEdition() != 0;
}

bool IsGreaterThanZoomTH(CNetMap& page, const CCompLabel& label, double zoom) {
    // The label arrives as a reference, so the pointer handed on is never null.
    return page.IsGreaterThanZoomTH(&label, zoom);
}

bool IsDeviceInfoChanged(const CNetMap& page, const std::string& deviceName) {
    return page.IsDeviceInfoChanged(deviceName) != 0;
}

CLabelPassList& GetLabelsToDrawn(CNetMap& page) {
    return page.GetLabelsToDrawn();
}

void NoteChange(CNetMap& page) {
    page.NoteChange();
}

void NoteLabelPlacing(CNetMap& page, CCompLabel& label) {
    page.NoteLabelPlacing(&label);
}

} // namespace label_page
