/*
 * Checks what the custom value records contain after default construction, after each constructor
 * form and after copying. The seven common fields go through one helper that takes the base type
 * by reference, so device, interface and module values can all be passed to it. Fields that belong
 * to one record type are compared beside the call.
 */
#include "networkmodel/record/custom_made_property_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Filled by position, so the member order matters: {-1, 5, 17, 3, "", "", "v"} means id -1,
// objectKind 5, objectid 17, attributeid 3, two empty names and the value "v".
struct Fields {
    int id, objectKind, objectid, attributeid;
    std::string attributename, aliasname, attributevalue;
};

void ExpectBase(const CustomMadePropertyValue& v, const Fields& f) {
    EXPECT_EQ(v.id, f.id);
    EXPECT_EQ(v.objectKind, f.objectKind);
    EXPECT_EQ(v.objectid, f.objectid);
    EXPECT_EQ(v.attributeid, f.attributeid);
    EXPECT_EQ(v.attributename, f.attributename);
    EXPECT_EQ(v.aliasname, f.aliasname);
    EXPECT_EQ(v.attributevalue, f.attributevalue);
}

TEST(RecordCustomValue, DefaultsAndConstructors) {
    const Fields none{-1, -1, -1, -1, "", "", ""};
    ExpectBase(CustomMadePropertyValue(), none);
    ExpectBase(CustomMadeDeviceValue(), none);
    ExpectBase(CustomMadeInterfaceValue(), none);
    ExpectBase(CustomMadeModuleValue(), none);
    EXPECT_EQ(CustomMadeDeviceValue().devicename, "");
    EXPECT_EQ(CustomMadeInterfaceValue().interfacename, "");
    EXPECT_EQ(CustomMadeModuleValue().slot, "");

    // With an attribute id.
    ExpectBase(CustomMadePropertyValue(5, 17, 3, "v"), {-1, 5, 17, 3, "", "", "v"});
    const CustomMadeDeviceValue device(1, "r1", 3, "v");
    // This constructor takes no object id, so objectid stays -1 and the device is known by its
    // name alone. The leading 1 lands in objectKind.
    ExpectBase(device, {-1, 1, -1, 3, "", "", "v"});
    EXPECT_EQ(device.devicename, "r1");
    const CustomMadeInterfaceValue port(2, "r1", "Gi0/1", 3, "v");
    ExpectBase(port, {-1, 2, -1, 3, "", "", "v"});
    EXPECT_EQ(port.devicename, "r1");
    EXPECT_EQ(port.interfacename, "Gi0/1");
    const CustomMadeModuleValue module(4, "r1", "2", 3, "v");
    ExpectBase(module, {-1, 4, -1, 3, "", "", "v"});
    EXPECT_EQ(module.devicename, "r1");
    EXPECT_EQ(module.slot, "2");

    // With a text instead: the text lands nowhere and the attribute id stays unset.
    ExpectBase(CustomMadePropertyValue(5, 17, "Colour", "v"), {-1, 5, 17, -1, "", "", "v"});
    // The type of the third argument picks the constructor: 3 sets attributeid, while "Colour"
    // leaves it at -1.
    const CustomMadeDeviceValue deviceByText(1, "r1", "Colour", "v");
    ExpectBase(deviceByText, {-1, 1, -1, -1, "", "", "v"});
    EXPECT_EQ(deviceByText.devicename, "r1");
    const CustomMadeInterfaceValue portByText(2, "r1", "Gi0/1", "Colour", "v");
    ExpectBase(portByText, {-1, 2, -1, -1, "", "", "v"});
    EXPECT_EQ(portByText.interfacename, "Gi0/1");
    const CustomMadeModuleValue moduleByText(4, "r1", "2", "Colour", "v");
    ExpectBase(moduleByText, {-1, 4, -1, -1, "", "", "v"});
    EXPECT_EQ(moduleByText.slot, "2");
}

TEST(RecordCustomValue, CopiesCarryEveryField) {
    CustomMadeInterfaceValue source(2, "r1", "Gi0/1", 3, "v");
    // The constructor leaves these three fields at their defaults. They get other values here so
    // that a copy which drops one of them is noticed.
    source.id = 8;
    source.attributename = "colour";
    source.aliasname = "Colour";
    CustomMadeInterfaceValue copy(source);
    CustomMadeInterfaceValue assigned;
    assigned = source;
    for (CustomMadeInterfaceValue* v : {&copy, &assigned}) {
        ExpectBase(*v, {8, 2, -1, 3, "colour", "Colour", "v"});
        EXPECT_EQ(v->devicename, "r1");
        EXPECT_EQ(v->interfacename, "Gi0/1");
        // Changing both copies shows, in the checks after the loop, whether either still shares
        // its texts with the source.
        v->attributevalue = "changed";
        v->interfacename = "changed";
    }
    EXPECT_EQ(source.attributevalue, "v");
    EXPECT_EQ(source.interfacename, "Gi0/1");
}

} // namespace
