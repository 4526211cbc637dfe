// Reads a subnet entry from any XML element and writes it back: the written element must read again
// to the same fields.
#include "networkmodel/tables/subnet_entry_serialize.h"
#include "networkmodel/tables/subnet_list_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CXXmlHelper xml;
    if (!xml.LoadXml(text.c_str()))
        return 0;
    CXXmlHelper::Node node = xml.GetSingleNode("/*");
    if (!node)
        return 0;
    SubnetEntry entry;
    Check(SubnetEntrySerialize::load(xml, node, entry));

    CXXmlHelper out;
    Check(out.LoadXml("<list/>"));
    CXXmlHelper::Node list = out.GetSingleNode("/list");
    Check(SubnetEntrySerialize::save(out, list, entry, ""));
    SubnetEntry back;
    Check(SubnetEntrySerialize::load(out, out.GetChildNode(list, "SubnetEntry"), back));
    Check(back.address == entry.address && back.mask == entry.mask && back.matchType == entry.matchType &&
          back.gateway == entry.gateway);
    return 0;
}
