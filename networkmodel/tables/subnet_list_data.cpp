/*
 * Holds a named set of subnets, stores it as an XML file and decides whether a route matches the
 * list. The entries sit in a std::set, so an equivalent entry is held once. The count is a
 * separate number: the edit methods move it along with the set, while LoadHead takes it from the
 * file without filling in entries. Filtering goes through the entries until one accepts the route,
 * each by its own match type.
 */
#include "networkmodel/tables/subnet_list_data.h"

#include "core/base/ov_guid2.h"
#include "core/text/stl_helper.h"
#include "core/text/xxml_helper.h"
#include "networkmodel/address/dotted_text.h"
#include "networkmodel/tables/table_file.h"
#include "platform/os/path_resolve.h"

namespace {

// Load reads descriptions and gateways only from files of exactly this version, so after a change
// here they would no longer be read from files already written.
constexpr int kCurrentVersion = 110;

std::string Dotted(uint32_t value) {
    char buf[16];
    OV_NetAddrIntoAscii(value, buf);
    return buf;
}

// The "SubnetList" element of a loaded file, null when the file does not load.
CXXmlHelper::Node LoadList(CXXmlHelper& xml, const std::string& path, bool& loaded) {
    const std::string resolved = vexa::tables::FindTableFile(path);
    // The flag tells two null results apart: a file that did not load, which callers report as
    // failure, and a loaded one without a "SubnetList" element, which they accept.
    loaded = !resolved.empty() && xml.Load(resolved.c_str());
    return loaded ? xml.GetChildNode(CXXmlHelper::Node(), "SubnetList") : CXXmlHelper::Node();
}

} // namespace

SubnetListData::SubnetListData(const char* name, const char* description)
    : m_name(name ? name : ""), m_description(description ? description : "") {}

SubnetListData::SubnetListData(const std::string& name, const std::set<SubnetEntry>& entries)
    : m_name(name), m_entries(entries) {}

SubnetListData& SubnetListData::operator=(const SubnetListData& other) {
    if (this != &other) {
        m_name = other.m_name;
        m_description = other.m_description;
        m_systemCreate = other.m_systemCreate;
        m_count = other.m_count;
        m_entries = other.m_entries;
    }
    return *this;
}

bool SubnetListData::operator==(const SubnetListData& other) const {
    return m_name == other.m_name && m_description == other.m_description &&
           m_systemCreate == other.m_systemCreate && m_count == other.m_count && m_entries == other.m_entries;
}

void SubnetListData::SetSubnetList(const std::set<SubnetEntry>& entries) {
    m_entries = entries;
    m_count = static_cast<int>(m_entries.size());
}

int SubnetListData::AddSubnetEntry(const SubnetEntry& entry) {
    // When an equivalent entry is held, insert changes nothing; the held one stays and the count
    // must not move.
    if (!m_entries.insert(entry).second)
        return 0;
    ++m_count;
    return 1;
}

int SubnetListData::DelSubnetEntry(const SubnetEntry& entry) {
    std::size_t removed = m_entries.erase(entry);
    if (removed == 0)
        return 0;
    m_count -= static_cast<int>(removed);
    return 1;
}

int SubnetListData::FindSubnetEntry(const SubnetEntry& entry) const {
    return m_entries.count(entry) ? 1 : 0;
}

void SubnetListData::AddSubnetList(const SubnetListData* other) {
    if (!other)
        return;
    // Going through AddSubnetEntry keeps the count right when the lists overlap. Adding a list to
    // itself changes nothing, as each insert is refused.
    for (const SubnetEntry& e : other->m_entries)
        AddSubnetEntry(e);
}

bool SubnetListData::Save(const std::string& path, const OVGuid2&) const {
    CXXmlHelper xml;
    CXXmlHelper::Node root = xml.CreateNode(CXXmlHelper::Node(), "SubnetList");
    if (!root)
        return false;
    CXXmlHelper::SetAttrValue(root, "Version", kCurrentVersion);
    CXXmlHelper::SetAttrValue(root, "Name", m_name.c_str());
    CXXmlHelper::SetAttrValue(root, "Description", m_description.c_str());
    // Taken from the set itself, so the number in the head agrees with the elements written below
    // it.
    CXXmlHelper::SetAttrValue(root, "EntryNum", static_cast<int>(m_entries.size()));
    for (const SubnetEntry& e : m_entries) {
        // These children are not the ones SubnetEntrySerialize uses: there "ip" and "mask" are
        // signed decimals and the gateway is text, here it is the other way round. Elements of one
        // form cannot be read by the other's loader.
        CXXmlHelper::Node node = xml.CreateNode(root, "SubnetEntry");
        xml.SetNodeValue(node, "Ip", Dotted(e.address).c_str());
        xml.SetNodeValue(node, "Mask", Dotted(e.mask).c_str());
        xml.SetNodeValue(node, "MatchType", e.matchType);
        xml.SetNodeValue(node, "Description", e.description.c_str());
        // The 32 bits are written as a signed number: 0xC0A80101 becomes -1062731519, and the cast
        // in Load restores it.
        xml.SetNodeValue(node, "gateway", static_cast<int>(static_cast<int32_t>(e.gateway.bitForm())));
    }
    return xml.Save(vexa::os::ResolvePath(path).c_str());
}

bool SubnetListData::LoadHead(const std::string& path, OVGuid2&) {
    CXXmlHelper xml;
    bool loaded = false;
    CXXmlHelper::Node root = LoadList(xml, path, loaded);
    if (!loaded)
        return false;
    // Only the head fields are taken. The entries stay as they are, so m_count can be the file's
    // number while the set is still empty.
    if (root) {
        CXXmlHelper::GetAttrValue(root, "Name", m_name);
        CXXmlHelper::GetAttrValue(root, "Description", m_description);
        CXXmlHelper::GetAttrValue(root, "EntryNum", m_count);
    }
    return true;
}

bool SubnetListData::Load(const std::string& path, OVGuid2&) {
    CXXmlHelper xml;
    bool loaded = false;
    CXXmlHelper::Node root = LoadList(xml, path, loaded);
    if (!loaded)
        return false;
    if (!root)
        return true;
    // Starts below kCurrentVersion, so a file has to state that version before its descriptions
    // and gateways are read.
    int version = 100;
    CXXmlHelper::GetAttrValue(root, "Version", version);
    CXXmlHelper::GetAttrValue(root, "Name", m_name);
    CXXmlHelper::GetAttrValue(root, "Description", m_description);
    CXXmlHelper::NodeList nodes;
    std::string last;
    xml.GetNodeList(root, "SubnetEntry", nodes, last, false);
    for (const CXXmlHelper::Node& node : nodes) {
        SubnetEntry e;
        std::string ip, mask;
        // An element without both address and mask is passed over, and the rest of the file is
        // still read.
        if (!xml.GetNodeValue(node, "Ip", ip) || !xml.GetNodeValue(node, "Mask", mask))
            continue;
        e.address = OV_AsciiToNetAddr(ip.c_str());
        e.mask = OV_AsciiToNetAddr(mask.c_str());
        xml.GetNodeValue(node, "MatchType", e.matchType);
        if (version == kCurrentVersion) {
            xml.GetNodeValue(node, "Description", e.description);
            int gateway = 0;
            if (xml.GetNodeValue(node, "gateway", gateway))
                e.gateway = IpAddress(static_cast<uint32_t>(gateway));
        }
        // Adds to what the set already holds; an entry repeated in the file is taken once.
        m_entries.insert(e);
    }
    return true;
}

bool SubnetListData::FilterEntry(const SubnetEntry& entry, const IpLocation& route) {
    const IpLocation subnet(IpAddress(entry.address), IpAddress(entry.mask));
    // The route is the object asked and the entry's subnet the argument; exchanging them would
    // reverse the containment tests.
    switch (entry.matchType) {
    case SubnetEntry::kExact:
        return route == subnet;
    case SubnetEntry::kContainsRoute:
        return route.isSummarynet(subnet);
    case SubnetEntry::kInsideRoute:
        return route.isSupernet(subnet);
    case SubnetEntry::kAddressInRoute:
        // Only the entry's address counts here; its mask plays no part.
        return route.inSameNet(IpAddress(entry.address));
    default:
        // Load takes the match type from the file unchecked, so an unknown number ends up here and
        // matches no route.
        return false;
    }
}

bool SubnetListData::FilterEntryList(const SubnetListData& list, const IpLocation& route) {
    // One accepting entry is enough, so the order of the set does not affect the answer, and an
    // empty list matches no route.
    for (const SubnetEntry& e : list.m_entries)
        if (FilterEntry(e, route))
            return true;
    return false;
}
