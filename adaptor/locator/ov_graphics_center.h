#pragma once
// The graphics centre. The viewer program registers its implementation from its initialisation, which
// forwards these operations to the symbol catalogue; until then every operation gives its default.

#include "adaptor/locator/ov_adaptor_base.h"

#include <string>

class OVGraphicsCenter : public COVAdaptorBase {
public:
    // The implementation once registered, else the default object; never null. Ask at every use.
    static OVGraphicsCenter* Instance();
    // The implementation's OnDestroy once one was found, else false; frees nothing.
    static bool Destroy();

    virtual bool Cleanup() { return true; }

    // Reloads the symbols of a folder; false by default.
    virtual bool Refresh(const std::string& folder, bool force);
    virtual bool CleanupData();
    virtual std::string GetTypeNameBySymbolID(int symbolId);
    virtual void LoadSymbolManager();

protected:
    OVGraphicsCenter() = default;
    ~OVGraphicsCenter() override = default;
    std::string GetDllKey() const override { return "OVGraphics"; }

private:
    static bool m_sbInstImplClass;
};
