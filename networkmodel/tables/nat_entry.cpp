/*
 * Parses the address lists of a translation rule and applies the rule to a packet. In both
 * directions PacketEnd turns each end of the packet into an address with port, IsMach tests it
 * against that side's match list, and once both ends match, TranslateEnd rewrites them from the
 * lists of the other side. The lists stay text and are parsed at the time of use, so there is no
 * parsed copy to keep in step when a field is edited.
 */
#include "networkmodel/tables/nat_entry.h"

#include "networkmodel/address/l3_packet.h"

namespace {

std::string TrimNatItem(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

bool ParseNatItem(std::string text, NATEntry::AddressType& item) {
    item.negated = !text.empty() && text[0] == '~';
    if (item.negated)
        text.erase(0, 1);
    const std::size_t dash = text.find('-');
    item.isRange = dash != std::string::npos;
    if (!item.isRange)
        return NetAddress::fromString(text, item.first);
    if (text.find('-', dash + 1) != std::string::npos)
        return false;
    return NetAddress::fromString(text.substr(0, dash), item.first) &&
           NetAddress::fromString(text.substr(dash + 1), item.last);
}

bool NatItemMatches(const NATEntry::AddressType& item, const NetAddress& address) {
    // Both ends of a range belong to it, and the test needs nothing but operator<.
    const bool inside =
        item.isRange ? !(address < item.first) && !(item.last < address) : item.first.matchTo(address);
    return inside != item.negated;
}

// The address a packet takes from a list item: a subnet written as its network address gives the
// subnet's first host, anything else the address as written.
IpAddress TranslationAddress(const NATEntry::AddressType& item) {
    const IpLocation& where = item.first.getIpLocaltion();
    if (item.isRange || where.isFullMask() || !where.isSubnetAddress())
        return where.unmaskedAddress();
    return IpAddress(where.unmaskedAddress().bitForm() + 1);
}

// The first item of a target list, false when the list is empty or that item does not parse.
bool FirstNatItem(const std::string& list, NATEntry::AddressType& item) {
    std::vector<NATEntry::AddressType> items;
    if (list.empty() || !NATEntry::ParseString(list, items, true) || items.empty())
        return false;
    item = items.front();
    return true;
}

// Rewrites one end of a packet from a target list.
void TranslateEnd(const std::string& list, IpAddress& address, int16_t& port) {
    NATEntry::AddressType item;
    // An empty or malformed target list leaves this end as it was; the rule still counts as
    // applied.
    if (!FirstNatItem(list, item))
        return;
    address = TranslationAddress(item);
    // Port 0 means the item names no port, and the packet keeps its own.
    if (item.first.getPort() != 0)
        port = static_cast<int16_t>(item.first.getPort());
}

NetAddress PacketEnd(const IpAddress& address, int16_t port) {
    NetAddress end(address.textForm());
    end.setPort(port);
    return end;
}

} // namespace

bool NATEntry::ParseString(const std::string& list, std::vector<AddressType>& items, bool firstOnly) {
    std::size_t start = 0;
    // With "a;b" (size 3) start goes 0, 2, 4 and the loop ends. An empty list runs once, finds a
    // blank piece and gives true.
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string text = TrimNatItem(list.substr(start, end - start));
        start = end + 1;
        // Blank pieces are no error: "a;;b" gives two items.
        if (text.empty())
            continue;
        AddressType item;
        if (!ParseNatItem(text, item))
            return false;
        items.push_back(item);
        if (firstOnly)
            return true;
    }
    return true;
}

bool NATEntry::CheckIsValidIps(const std::string& list) {
    std::vector<AddressType> items;
    return ParseString(list, items, false);
}

bool NATEntry::IsMach(const std::string& list, const NetAddress& address, bool emptyMatchesAll) {
    // Only a truly empty list is a wildcard. A list of just ";" has no items and matches nothing,
    // whatever emptyMatchesAll says.
    if (list.empty() && emptyMatchesAll)
        return true;
    std::vector<AddressType> items;
    if (!ParseString(list, items, false) || items.empty())
        return false;
    // One matching item is enough, so a negated item takes nothing away from the others.
    for (const AddressType& item : items)
        if (NatItemMatches(item, address))
            return true;
    return false;
}

bool NATEntry::LocalToGlobal(L3Packet& packet) const {
    // Both ends are tested before either is rewritten. A false answer therefore means an untouched
    // packet, which lets NATTable offer it to the next rule.
    if (!IsMach(insideLocal, PacketEnd(packet.source, packet.sourcePort), true) ||
        !IsMach(outsideLocal, PacketEnd(packet.destination, packet.destinationPort), true))
        return false;
    TranslateEnd(insideGlobal, packet.source, packet.sourcePort);
    TranslateEnd(outsideGlobal, packet.destination, packet.destinationPort);
    return true;
}

bool NATEntry::GlobalToLocal(L3Packet& packet) const {
    if (!IsMach(outsideGlobal, PacketEnd(packet.source, packet.sourcePort), true) ||
        !IsMach(insideGlobal, PacketEnd(packet.destination, packet.destinationPort), true))
        return false;
    TranslateEnd(outsideLocal, packet.source, packet.sourcePort);
    TranslateEnd(insideLocal, packet.destination, packet.destinationPort);
    return true;
}

std::string NATEntry::FlagToString(int flag) {
    switch (flag) {
    case kManual:
        return "Manual";
    case kStatic:
        return "Static";
    case kDynamic:
        return "Dynamic";
    default:
        return "Undefined";
    }
}

int NATEntry::StringToFlag(const std::string& text) {
    // Comparing with FlagToString keeps the two directions in step; "Undefined" is not among the
    // tried flags and gives -1.
    for (int flag : {kManual, kStatic, kDynamic})
        if (text == FlagToString(flag))
            return flag;
    return -1;
}
