#pragma once
// The map editor's centre. Nothing in this program provides it, so it always answers with its defaults:
// no image strategies, no saved device types, every port a plain port. Only the operations this program
// calls are declared.

#include "adaptor/locator/ov_adaptor_base.h"

#include <string>

class ImageOperationStrategy;
class OVDeviceTypeRegister;

class GuiMapCenter : public COVAdaptorBase {
public:
    // The implementation once registered, else the default object; never null. Ask at every use.
    static GuiMapCenter* Instance();
    // The implementation's OnDestroy once one was found, else false; frees nothing.
    static bool Destroy();

    virtual bool Cleanup() { return true; }

    virtual ImageOperationStrategy* CreateLocalImageOpertaion();
    virtual ImageOperationStrategy* CreateServerImageOpertaion();
    virtual bool SaveDeviceType(OVDeviceTypeRegister* type);
    virtual bool IsChannelPort(const std::string& port);
    // False by default, the output untouched.
    virtual bool SwichPortisSubIf(const std::string& port, std::string& parent);

protected:
    GuiMapCenter() = default;
    ~GuiMapCenter() override = default;
    std::string GetDllKey() const override { return "GuiMap"; }

private:
    static bool m_sbInstImplClass;
};
