// Reads NAT files from arbitrary text, matches and translates a few packets with the rules read, and
// writes the table back: a table that read with rules must read again with as many.
#include "networkmodel/address/l3_packet.h"
#include "networkmodel/tables/nat_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Stream access to the table, whose stream forms are protected.
class Table : public NATTable {
public:
    bool Read(std::istream& in) { return LoadFromStram(in); }
    bool Write(std::ostream& out) const { return SaveToStream(out); }
};

void Check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Table table;
    if (!table.Read(in) || table.GetSize() == 0)
        return 0;
    for (const char* address : {"10.1.2.3", "192.0.2.1", "0.0.0.0"}) {
        table.FilterByAddress(NetAddress(std::string(address)));
        L3Packet out(address, "8.8.8.8", 6, 1000, 80);
        table.LocalToGlobal(out);
        L3Packet back("8.8.8.8", address, 6, 80, 1000);
        table.GlobalToLocal(back);
    }
    table.FilterByInterface("Gi0/0", "");
    std::ostringstream written;
    Check(table.Write(written));
    std::istringstream reread(written.str());
    Table again;
    Check(again.Read(reread) && again.GetSize() == table.GetSize());
    return 0;
}
