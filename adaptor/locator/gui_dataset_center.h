#pragma once
// The dataset centre. Nothing in this program provides it, so it always answers with its defaults. Only
// the operation this program calls is declared.

#include "adaptor/locator/ov_adaptor_base.h"

#include <string>

class GuiDatasetCenter : public COVAdaptorBase {
public:
    // The implementation once registered, else the default object; never null. Ask at every use.
    static GuiDatasetCenter* Instance();
    // The implementation's OnDestroy once one was found, else false; frees nothing.
    static bool Destroy();

    virtual bool Cleanup() { return true; }

    // The data folder of the current dataset; empty by default.
    virtual std::string GetCurrentDatasetFullPath();

protected:
    GuiDatasetCenter() = default;
    ~GuiDatasetCenter() override = default;
    std::string GetDllKey() const override { return "GuiDataset"; }

private:
    static bool m_sbInstImplClass;
};
