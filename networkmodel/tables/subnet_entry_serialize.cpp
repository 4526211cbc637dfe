/*
 * Writes one subnet entry as child values of an XML node and reads it back; both methods must use
 * the same child names.
 */
#include "networkmodel/tables/subnet_entry_serialize.h"

#include "networkmodel/tables/subnet_list_data.h"

bool SubnetEntrySerialize::save(CXXmlHelper& xml, CXXmlHelper::Node parent, const SubnetEntry& entry,
                                const std::string& name) {
    CXXmlHelper::Node node = xml.CreateNode(parent, name.empty() ? "SubnetEntry" : name.c_str());
    if (!node)
        return false;
    // The casts keep the bits: a mask of 0xFFFFFF00 is written as -256, and load turns it back
    // into the same value.
    xml.SetNodeValue(node, "ip", static_cast<int>(entry.address));
    xml.SetNodeValue(node, "mask", static_cast<int>(entry.mask));
    xml.SetNodeValue(node, "type", entry.matchType);
    xml.SetNodeValue(node, "gateway", entry.gateway.textForm().c_str());
    xml.SetNodeValue(node, "description", entry.description.c_str());
    return true;
}

bool SubnetEntrySerialize::load(CXXmlHelper& xml, CXXmlHelper::Node node, SubnetEntry& entry) {
    int value = 0;
    // Assigning only on success matters because value is shared: without the test, a missing
    // "mask" could take over the number read for "ip".
    if (xml.GetNodeValue(node, "ip", value))
        entry.address = static_cast<uint32_t>(value);
    if (xml.GetNodeValue(node, "mask", value))
        entry.mask = static_cast<uint32_t>(value);
    // Without "type" the match type stays as it was.
    xml.GetNodeValue(node, "type", entry.matchType);
    std::string text;
    xml.GetNodeValue(node, "gateway", text);
    entry.gateway = IpAddress(text);
    xml.GetNodeValue(node, "description", entry.description);
    return true;
}
