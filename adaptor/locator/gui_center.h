#pragma once
// The main client's centre. Nothing in this program provides it and its key is empty, so it always
// answers with its defaults. Only the operation this program calls is declared.

#include "adaptor/locator/ov_adaptor_base.h"

#include <string>

class GuiCenter : public COVAdaptorBase {
public:
    // The implementation once registered, else the default object; never null. Ask at every use.
    static GuiCenter* Instance();
    // The implementation's OnDestroy once one was found, else false; frees nothing.
    static bool Destroy();

    virtual bool Cleanup() { return true; }

    // Whether the user holds the given administration right; false by default, so uploads are given up.
    virtual bool VerifyAdmin(int right);

protected:
    GuiCenter() = default;
    ~GuiCenter() override = default;
    // No key: no library name would ever provide it.
    std::string GetDllKey() const override { return {}; }

private:
    static bool m_sbInstImplClass;
};
