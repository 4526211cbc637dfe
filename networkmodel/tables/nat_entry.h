#pragma once
// One network address translation rule of a device. Its four address lists ("inside local" and so on)
// are texts of ";"-separated items, each an optional "~" (negation) and an address with an optional
// "/length" and ":port", or a range of two addresses joined by "-". A list that does not parse never
// matches, so a rule with a malformed match list never applies.

#include "networkmodel/address/net_address.h"

#include <cstdint>
#include <string>
#include <vector>

class L3Packet;

class NATEntry {
public:
    enum Flag : int32_t { kManual = 0, kStatic = 1, kDynamic = 2 };

    // One item of an address list; last is set only for a range.
    struct AddressType {
        bool negated = false;
        bool isRange = false;
        NetAddress first;
        NetAddress last;
    };

    // Appends the list's items in order; false at the first item that does not parse. With firstOnly,
    // true as soon as one item is appended. No items at all is true.
    static bool ParseString(const std::string& list, std::vector<AddressType>& items, bool firstOnly);
    static bool CheckIsValidIps(const std::string& list);
    // Whether any item of the list matches the address; an empty list matches only with emptyMatchesAll.
    static bool IsMach(const std::string& list, const NetAddress& address, bool emptyMatchesAll);

    // Inside to outside: the source must match inside local and the destination outside local (empty
    // lists match everything); then they take the first items of inside global and outside global. True,
    // the packet changed, when the rule applied.
    bool LocalToGlobal(L3Packet& packet) const;
    // The mirror of LocalToGlobal, outside to inside.
    bool GlobalToLocal(L3Packet& packet) const;

    // "Manual", "Static", "Dynamic", else "Undefined"; the inverse gives -1 for any other text.
    static std::string FlagToString(int flag);
    static int StringToFlag(const std::string& text);

    int32_t id = 0;
    std::string inInterface;
    std::string outInterface;
    std::string insideLocal;
    std::string insideGlobal;
    std::string outsideLocal;
    std::string outsideGlobal;
    int32_t flag = kManual;
};
