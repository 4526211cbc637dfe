#pragma once
// The resource centre. Nothing in this program provides it and its key is empty, so it always answers
// with its defaults. Only the operation this program calls is declared.

#include "adaptor/locator/ov_adaptor_base.h"

#include <cstdint>
#include <string>

class GuiResCenter : public COVAdaptorBase {
public:
    // The implementation once registered, else the default object; never null. Ask at every use.
    static GuiResCenter* Instance();
    // The implementation's OnDestroy once one was found, else false; frees nothing.
    static bool Destroy();

    virtual bool Cleanup() { return true; }

    // The resource id of the device-icon bitmap; 0 (no bitmap) by default, the output untouched.
    virtual uint32_t GetTreeIconBmpID(uint32_t& flags);

protected:
    GuiResCenter() = default;
    ~GuiResCenter() override = default;
    // No key: no library name would ever provide it.
    std::string GetDllKey() const override { return {}; }

private:
    static bool m_sbInstImplClass;
};
