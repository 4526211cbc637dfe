#pragma once
// The hook through which record saves and attribute changes report themselves to a host program. No
// module of this system installs an adaptor; a host sets one before it starts saving, and with none set
// every notice is skipped. The pointer is read and written without a lock.

#include <string>
#include <vector>

class BasicDeviceProperty;
class CustomMadeDeviceValue;
class CustomMadeInterfaceValue;
class CustomMadeModuleValue;
class CustomMadePropertyValue;
class InterfaceSetting;
class ModuleProperty;
class PropertyAttribute;

// Implemented by the host. The record savers ignore the answers of the notices; the attribute checks
// veto with false. context is the text the caller of the save passed.
class PropertyDataAdaptor {
public:
    virtual ~PropertyDataAdaptor() = default;

    virtual bool onDevicePropertySaved(BasicDeviceProperty* record, std::string& context) = 0;
    virtual bool onInterfaceSettingSaved(InterfaceSetting* record, std::string& context) = 0;
    // A vector holding a copy of the saved module.
    virtual bool onModulePropertySaved(std::vector<ModuleProperty>& modules, std::string& context) = 0;
    virtual bool onDeviceModulesSaved(std::vector<ModuleProperty>& modules, std::string& context) = 0;
    // False stops the save of the definition.
    virtual bool onPropertyAttributeSaved(PropertyAttribute* attribute, std::string& context) = 0;
    // The stored definition; false stops the deletion.
    virtual bool onCustomAttributeDeleted(PropertyAttribute* attribute, std::string& context) = 0;
    virtual bool onCustomValueSaved(CustomMadePropertyValue* value, std::string& context) = 0;
    virtual bool onCustomDeviceValueSaved(CustomMadeDeviceValue* value, std::string& context) = 0;
    virtual bool onCustomModuleValueSaved(CustomMadeModuleValue* value, std::string& context) = 0;
    virtual bool onCustomInterfaceValueSaved(CustomMadeInterfaceValue* value, std::string& context) = 0;
    // The answer goes back to whoever asked for the refresh.
    virtual bool onAttributeListRequested(std::string& context) = 0;
    // The device names, the object kind of interfaces (4), an empty text.
    virtual bool onInterfacePropertiesSaved(std::vector<std::string>& devices, int kind,
                                            std::string& context) = 0;
};

class PropertyAdaptor {
public:
    // Null switches the notices off.
    static void setAdaptor(PropertyDataAdaptor* adaptor) { pAdaptor_ = adaptor; }
    static PropertyDataAdaptor* getAdaptor() { return pAdaptor_; }

private:
    static PropertyDataAdaptor* pAdaptor_;
};
