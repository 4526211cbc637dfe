// A library that registers a viewer centre as soon as it is loaded, so a test sees whether anything loaded
// it. Real providers register from their explicit init function instead.
#include "adaptor/locator/gui_map_viewer_center.h"

#include <cstdlib>

namespace {

class ProvidedCenter : public GuiMapViewerCenter {
public:
    std::string GetNewMapDefaultName(int) override { return "provided"; }
};

void* Provided() {
    static ProvidedCenter center;
    return static_cast<GuiMapViewerCenter*>(&center);
}

__attribute__((constructor)) void RegisterOnLoad() {
    setenv("VEXA_TEST_PROVIDER_LOADED", "1", 1);
    GuiMapViewerCenter::Instance()->SetInstance(&Provided);
}

} // namespace
