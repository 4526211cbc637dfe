/*
 * Constructors of the attribute value classes, which only store what they are given. Each subclass
 * passes its kind, attribute and value to the base and keeps the names that identify its object.
 * Which of the two forms runs depends on whether the argument before the value is an int, taken as
 * the attribute id, or a string, which is dropped.
 */
#include "networkmodel/record/custom_made_property_value.h"

CustomMadePropertyValue::CustomMadePropertyValue(int objectKind, int objectid, int attributeid,
                                                 const std::string& value)
    : objectKind(objectKind), objectid(objectid), attributeid(attributeid), attributevalue(value) {}

// attributeid keeps its default of -1 here, so the caller has to set it before the value can be
// matched to a definition or saved under one.
CustomMadePropertyValue::CustomMadePropertyValue(int objectKind, int objectid, const std::string& /*text*/,
                                                 const std::string& value)
    : objectKind(objectKind), objectid(objectid), attributevalue(value) {}

// The object number is passed as -1 in all the subclass constructors, because a device, interface
// or module is identified by names instead.
CustomMadeDeviceValue::CustomMadeDeviceValue(int objectKind, const std::string& devicename, int attributeid,
                                             const std::string& value)
    : CustomMadePropertyValue(objectKind, -1, attributeid, value), devicename(devicename) {}

CustomMadeDeviceValue::CustomMadeDeviceValue(int objectKind, const std::string& devicename,
                                             const std::string& text, const std::string& value)
    : CustomMadePropertyValue(objectKind, -1, text, value), devicename(devicename) {}

CustomMadeInterfaceValue::CustomMadeInterfaceValue(int objectKind, const std::string& devicename,
                                                   const std::string& interfacename, int attributeid,
                                                   const std::string& value)
    : CustomMadePropertyValue(objectKind, -1, attributeid, value), devicename(devicename),
      interfacename(interfacename) {}

CustomMadeInterfaceValue::CustomMadeInterfaceValue(int objectKind, const std::string& devicename,
                                                   const std::string& interfacename, const std::string& text,
                                                   const std::string& value)
    : CustomMadePropertyValue(objectKind, -1, text, value), devicename(devicename),
      interfacename(interfacename) {}

// The slot is kept as text and, together with the device name, identifies the module.
CustomMadeModuleValue::CustomMadeModuleValue(int objectKind, const std::string& devicename,
                                             const std::string& slot, int attributeid,
                                             const std::string& value)
    : CustomMadePropertyValue(objectKind, -1, attributeid, value), devicename(devicename), slot(slot) {}

CustomMadeModuleValue::CustomMadeModuleValue(int objectKind, const std::string& devicename,
                                             const std::string& slot, const std::string& text,
                                             const std::string& value)
    : CustomMadePropertyValue(objectKind, -1, text, value), devicename(devicename), slot(slot) {}
