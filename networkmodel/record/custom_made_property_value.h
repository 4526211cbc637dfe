#pragma once
// The value of one user-defined attribute for one object. The base class holds the values of sites and
// links (an object number); the subclasses name a device, an interface of a device or a module slot of a
// device. Attribute key and display names are copied in from the attribute's definition and never
// stored.
//
// Each class has a second constructor form taking a text between the object's identity and the value;
// that text is kept nowhere, so such a value has no attribute id until one is set.

#include <string>

class CustomMadePropertyValue {
public:
    CustomMadePropertyValue() = default;
    CustomMadePropertyValue(int objectKind, int objectid, int attributeid, const std::string& value);
    CustomMadePropertyValue(int objectKind, int objectid, const std::string& text, const std::string& value);
    CustomMadePropertyValue(const CustomMadePropertyValue&) = default;
    CustomMadePropertyValue& operator=(const CustomMadePropertyValue&) = default;
    virtual ~CustomMadePropertyValue() = default;

    int id = -1; // row key, assigned by the database
    int objectKind = -1;
    int objectid = -1; // the site or link; unused by the subclasses
    int attributeid = -1;
    std::string attributename;
    std::string aliasname;
    std::string attributevalue;
};

class CustomMadeDeviceValue : public CustomMadePropertyValue {
public:
    CustomMadeDeviceValue() = default;
    CustomMadeDeviceValue(int objectKind, const std::string& devicename, int attributeid,
                          const std::string& value);
    CustomMadeDeviceValue(int objectKind, const std::string& devicename, const std::string& text,
                          const std::string& value);

    std::string devicename;
};

class CustomMadeInterfaceValue : public CustomMadePropertyValue {
public:
    CustomMadeInterfaceValue() = default;
    CustomMadeInterfaceValue(int objectKind, const std::string& devicename, const std::string& interfacename,
                             int attributeid, const std::string& value);
    CustomMadeInterfaceValue(int objectKind, const std::string& devicename, const std::string& interfacename,
                             const std::string& text, const std::string& value);

    std::string devicename;
    std::string interfacename;
};

class CustomMadeModuleValue : public CustomMadePropertyValue {
public:
    CustomMadeModuleValue() = default;
    CustomMadeModuleValue(int objectKind, const std::string& devicename, const std::string& slot,
                          int attributeid, const std::string& value);
    CustomMadeModuleValue(int objectKind, const std::string& devicename, const std::string& slot,
                          const std::string& text, const std::string& value);

    std::string devicename;
    std::string slot;
};
