#include "mapviewer/center/gui_map_viewer_init.h"

#include "mapviewer/center/gui_map_viewer_center_impl.h"

namespace {

void* ViewerCenter() {
    return static_cast<GuiMapViewerCenter*>(GuiMapViewerCenterImpl::Instance());
}

} // namespace

void InitGuiMapViewer() {
    static const bool registered = [] {
        // Asked before registering, Instance answers the entry's default object, which takes the accessor.
        GuiMapViewerCenter::Instance()->SetInstance(&ViewerCenter);
        return true;
    }();
    (void)registered;
}
