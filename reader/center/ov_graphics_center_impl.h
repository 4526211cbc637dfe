#pragma once
// The viewer's graphics centre: answers the locator entry's symbol operations with the graphics library's
// symbol catalogue. Start-up registers it; from then on OVGraphicsCenter::Instance answers it.

#include "adaptor/locator/ov_graphics_center.h"

#include <string>
#include <vector>

class OVGraphicsCenterImpl : public OVGraphicsCenter {
public:
    // Made on the first call, kept until the process ends.
    static OVGraphicsCenterImpl* Instance();

    // The flag is not used. The first refresh after NoteStartLoad, from the symbol folder itself with the
    // device-type catalog unchanged, finds the symbols already loaded and reads nothing again.
    bool Refresh(const std::string& folder, bool force) override;
    bool CleanupData() override;
    std::string GetTypeNameBySymbolID(int symbolId) override;
    void LoadSymbolManager() override;

    // The graphics library has just loaded every symbol (its start): remembers the catalog it loaded them with.
    void NoteStartLoad();

private:
    struct Catalog {
        std::vector<int> types;
        std::vector<std::string> names;
        bool operator==(const Catalog&) const = default;
    };
    static Catalog CurrentCatalog();
    bool m_startLoaded = false;
    Catalog m_startCatalog;
};
