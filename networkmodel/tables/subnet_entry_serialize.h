#pragma once
// One subnet of a subnet list as an XML element: "ip" and "mask" as the signed decimal of their 32-bit
// value, "type", "gateway" as dotted text and "description".

#include "core/text/xxml_helper.h"

#include <string>

struct SubnetEntry;

class SubnetEntrySerialize {
public:
    // Adds the element, named "SubnetEntry" when name is empty, under parent; false when it cannot be made.
    static bool save(CXXmlHelper& xml, CXXmlHelper::Node parent, const SubnetEntry& entry,
                     const std::string& name);
    // Fields whose child is missing keep their values, but a missing "gateway" reads as 0.0.0.0.
    static bool load(CXXmlHelper& xml, CXXmlHelper::Node node, SubnetEntry& entry);
};
