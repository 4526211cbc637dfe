#pragma once
// The viewer's graphics centre: answers the locator entry's symbol operations with the graphics library's
// symbol catalogue. Start-up registers it; from then on OVGraphicsCenter::Instance answers it.

#include "adaptor/locator/ov_graphics_center.h"

class OVGraphicsCenterImpl : public OVGraphicsCenter {
public:
    // Made on the first call, kept until the process ends.
    static OVGraphicsCenterImpl* Instance();

    // The flag is not used.
    bool Refresh(const std::string& folder, bool force) override;
    bool CleanupData() override;
    std::string GetTypeNameBySymbolID(int symbolId) override;
    void LoadSymbolManager() override;
};
