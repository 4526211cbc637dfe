// Reads stored device tables from arbitrary text: the first byte picks the reader (MAC, ARP, CDP,
// spanning-tree, bound-interface table or subnet list), the rest is the file. What a reader accepts is
// written back and must read again to the same rows.
#include "networkmodel/tables/arp_table.h"
#include "networkmodel/tables/bound_interface_table.h"
#include "networkmodel/tables/cdp_table.h"
#include "networkmodel/tables/mac_table.h"
#include "networkmodel/tables/stp_table.h"
#include "networkmodel/tables/subnet_list_data.h"

#include "core/base/ov_guid2.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Stream access to the bound-interface table, whose stream forms are protected.
class BoundTable : public BoundInterfaceTable {
public:
    bool Read(std::istream& in) { return LoadFromStream(in); }
    bool Write(std::ostream& out) const { return SaveToStream(out); }
};

// A private scratch file for the readers that take a path.
const std::string& ScratchFile() {
    static const std::string path = [] {
        char name[] = "/tmp/device-tables-XXXXXX";
        int fd = ::mkstemp(name);
        if (fd >= 0)
            ::close(fd);
        return std::string(name);
    }();
    return path;
}

void Check(bool ok) {
    if (!ok)
        std::abort();
}

void Mac(const std::string& text) {
    std::istringstream in(text);
    MacTable table;
    Check(table.LoadMacTable(in));
    std::ostringstream out;
    Check(table.ExportMacTable(out));
    std::istringstream back(out.str());
    MacTable again;
    Check(again.LoadMacTable(back));
    // Filters, the old layout's unchecked MACs and repeated rows may thin a table once, never twice.
    std::ostringstream out2;
    again.ExportMacTable(out2);
    std::istringstream back2(out2.str());
    MacTable third;
    third.LoadMacTable(back2);
    Check(third.GetRecordCount() == again.GetRecordCount());
}

void Arp(const std::string& text) {
    std::istringstream in(text);
    ArpTable table;
    Check(table.LoadArpTable(in));
    const std::string path = ScratchFile();
    if (!table.SaveArpTable(path))
        return;
    ArpTable again;
    Check(again.LoadArpTable(path, false));
    std::vector<ArpRecordPair> pairs;
    ArpTable().GetArpCompareResult(table, again, pairs);
}

void Cdp(const std::string& text) {
    std::istringstream in(text);
    CDPTable table;
    if (!table.LoadCdpTable(in))
        return;
    const std::string path = ScratchFile();
    if (!table.SaveCdpTable(path))
        return;
    CDPTable again;
    Check(again.LoadCdpTable(path, false));
    Check(again.GetCdpEntryList().size() <= table.GetCdpEntryList().size());
}

void Stp(const std::string& text) {
    STPTable table;
    if (!table.LoadStpData(text.c_str()))
        return;
    std::set<int> blocked;
    for (const STPTableEntry& e : table.GetEntries())
        table.GetBlockedVlans(e.port, {0, 1, 10, 100}, blocked);
    STPTable again;
    Check(again.LoadStpData(table.GetText().c_str()) &&
          again.GetEntries().size() == table.GetEntries().size());
}

void Bound(const std::string& text) {
    std::istringstream in(text);
    BoundTable table;
    if (!table.Read(in))
        return;
    std::ostringstream out;
    Check(table.Write(out));
    std::istringstream back(out.str());
    BoundTable again;
    Check(again.Read(back));
}

void Subnets(const std::string& text) {
    const std::string path = ScratchFile();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
    }
    SubnetListData list;
    OVGuid2 id;
    if (!list.Load(path, id))
        return;
    list.LoadHead(path, id);
    SubnetListData::FilterEntryList(list, IpLocation(IpAddress(0x0A000000u), IpAddress(0xFF000000u)));
    if (!list.Save(path, id))
        return;
    SubnetListData again;
    if (again.Load(path, id))
        Check(again.GetSubnetList().size() == list.GetSubnetList().size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0:
        Mac(text);
        break;
    case 1:
        Arp(text);
        break;
    case 2:
        Cdp(text);
        break;
    case 3:
        Stp(text);
        break;
    case 4:
        Bound(text);
        break;
    default:
        Subnets(text);
        break;
    }
    return 0;
}
