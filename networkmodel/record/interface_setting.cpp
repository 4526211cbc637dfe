#include "networkmodel/record/interface_setting.h"

#include <cstddef>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A port name cut at its first digit; digitAt is 0 for a name without digits as for one that begins
// with a digit, which the order treats alike.
struct PortNameParts {
    std::string_view text;
    std::string_view number;
    std::size_t digitAt;
};

PortNameParts SplitPortName(std::string_view name) {
    const std::size_t at = name.find_first_of("0123456789");
    if (at == std::string_view::npos)
        return {name, {}, 0};
    return {name.substr(0, at), name.substr(at), at};
}

// Loopback text parts come first. One key ranks every text part, so the order stays strict weak where
// a "lo" part and a "Lo" part would otherwise each come first; there the "lo" part wins.
std::pair<bool, bool> LoopbackRank(std::string_view text) {
    return {text.find("lo") != std::string_view::npos, text.find("Lo") != std::string_view::npos};
}

// Segments between "/" and "."; two separators in a row give an empty segment, a trailing one none.
std::vector<int> NumberSegments(std::string_view number) {
    std::vector<int> values;
    std::size_t start = 0;
    while (start < number.size()) {
        std::size_t end = number.find_first_of("/.", start);
        if (end == std::string_view::npos)
            end = number.size();
        values.push_back(std::atoi(std::string(number.substr(start, end - start)).c_str()));
        start = end + 1;
    }
    return values;
}

} // namespace

InterfaceSetting::InterfaceSetting() {
    init();
}

void InterfaceSetting::init() {
    id = 0;
    liveStatus = 1;
    mibIndex = -1;
    bandwidth = 0;
    userModifiedFlag = 0;
    macAddress = MacAddress();
    for (std::string* text :
         {&interfaceName, &deviceName, &interfaceIp, &interfaceIpMask, &moduleSlot, &moduleType,
          &interfaceStatus, &speed, &duplex, &description, &mplsVrf, &vlan, &voiceVlan, &routingProtocol,
          &multicastMode, &mode, &lastTimeStamp, &interfaceFullName})
        text->clear();
    counter = "unknown";
    isPhysicalIf = true;
    sortId = -1;
    customValues.clear();
}

bool InterfaceSetting::operator<(const InterfaceSetting& other) const {
    if (deviceName != other.deviceName)
        return deviceName < other.deviceName;
    return interfaceName < other.interfaceName;
}

bool InterfaceSetting::PortNameLess(const std::string& a, const std::string& b) {
    const PortNameParts pa = SplitPortName(a);
    const PortNameParts pb = SplitPortName(b);

    const std::pair<bool, bool> ra = LoopbackRank(pa.text);
    const std::pair<bool, bool> rb = LoopbackRank(pb.text);
    if (ra != rb)
        return ra > rb;

    if (pa.text != pb.text)
        return pa.text < pb.text;

    if (pa.digitAt == 0 || pb.digitAt == 0)
        return pa.digitAt == 0 && pb.digitAt != 0;

    const std::vector<int> na = NumberSegments(pa.number);
    const std::vector<int> nb = NumberSegments(pb.number);
    const std::size_t common = na.size() < nb.size() ? na.size() : nb.size();
    for (std::size_t i = 0; i < common; ++i)
        if (na[i] != nb[i])
            return na[i] < nb[i];
    return na.size() < nb.size();
}
