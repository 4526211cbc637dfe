// Route command output ("show ip route" text) turned into route entries.
#include "networkmodel/route/routing_table.h"

#include "networkmodel/address/dotted_text.h"
#include "networkmodel/interface/interface_type_cfg.h"

#include <boost/regex.hpp>
#include <log4cpp/Category.hh>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// The values index the second dimension of RouteExpressions::line and the rows of kGroups, so a
// new or moved kind needs the same change in both tables.
enum LineKind {
    kVia = 0,
    kBracket = 1,
    kSubnetted = 2,
    kConnected = 3,
    kSummary = 4,
    kStatic = 5,
    kKinds = 6
};
constexpr int kNotations = 3; // prefix length, dotted mask, hexadecimal mask
constexpr std::size_t kMaxPreviousLine = 511;

// Compiled once per process; boost::regex objects are safe to share for matching.
struct RouteExpressions {
    // First index is the notation, in the order prefix length, dotted mask, hexadecimal mask;
    // ParseRTBEntry picks the mask conversion by that same index.
    boost::regex line[kNotations][kKinds];
    boost::regex gateway{R"(Gateway of last resort is (\d+\.\d+\.\d+\.\d+) to network (\d+\.\d+\.\d+\.\d+))"};
    // Written in lower case and matched case-sensitively, so the text has to be lowered before it
    // gets here, as ParseCmdString does.
    boost::regex defaultGateway{R"(default gateway is (\d+\.\d+\.\d+\.\d+))"};

    RouteExpressions() {
        // The mask part of each notation; the rest of every expression is shared.
        const char* const optionalMask[] = {R"((?:/(\d+))?)", R"((?: (\d+\.\d+\.\d+\.\d+))?)",
                                            R"((?: 0x(\w+))?)"};
        // A subnetted header must carry its mask: with an optional one, a line could match under
        // the wrong notation and yield no mask for the routes below it.
        const char* const mask[] = {R"(/(\d+))", R"( (\d+\.\d+\.\d+\.\d+))", R"( 0x(\w+))"};
        const std::string address = R"(^(\d+\.\d+\.\d+\.\d+))";
        for (int n = 0; n < kNotations; ++n) {
            const std::string head = address + optionalMask[n];
            line[n][kVia] =
                boost::regex(head + R"( \[(\d+)/(\d+)\] via (\d+\.\d+\.\d+\.\d+)(?:, (\d+[^,]+)(, (.+))?)?)");
            line[n][kBracket] =
                boost::regex(R"(^\[(\d+)/(\d+)\] via (\d+\.\d+\.\d+\.\d+), (\d+[^,]+)(, (.+))?)");
            line[n][kSubnetted] = boost::regex(address + mask[n] + R"( is [^,]*subnetted,)");
            line[n][kConnected] = boost::regex(head + R"( is [^,]*connected, (.+))");
            line[n][kSummary] = boost::regex(head + R"( is a summary, (\d+[^,]+)(, (.+))?)");
            // Has no age group: all that follows the next hop lands in group 6, and ParseRTBEntry
            // splits it at the comma.
            line[n][kStatic] = boost::regex(head + R"( \[(\d+)/(\d+)\] via (\d+\.\d+\.\d+\.\d+)(?:, (.+))?)");
        }
    }
};

const RouteExpressions& Expressions() {
    static const RouteExpressions expressions;
    return expressions;
}

// Capture groups of each kind: destination, mask, distance, metric, next hop, age, interface.
constexpr int kGroups[kKinds][7] = {
    {1, 2, 3, 4, 5, 6, 8}, {0, 0, 1, 2, 3, 4, 6}, {1, 2, 0, 0, 0, 0, 0},
    {1, 2, 0, 0, 0, 0, 3}, {1, 2, 0, 0, 0, 3, 5}, {1, 2, 3, 4, 5, 0, 6},
};

void Trim(std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    // The tail is cut first; the index in first lies before the cut and stays valid. Only blanks
    // count, tabs stay.
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The previous line made ready for its continuation: cut before the first of the marks, or given a
// separating blank when it holds none.
std::string Completed(std::string previous, std::initializer_list<const char*> marks) {
    if (previous.size() > kMaxPreviousLine)
        previous.resize(kMaxPreviousLine);
    for (const char* mark : marks) {
        const std::size_t at = previous.find(mark);
        if (at != std::string::npos)
            return previous.substr(0, at);
    }
    return previous + ' ';
}

int MaskLengthOfHex(const std::string& digits) {
    const uint32_t mask = static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    return IpAddress::getMaskLength(mask);
}

} // namespace

// Tries the three mask notations in turn and takes the first whose expression matches and whose
// mask converts to a length from 0 to 32. On success mask is either empty or a prefix length in
// decimal, whatever notation the line used. After false the outputs may still hold parts of a
// rejected match.
bool RoutingTable::ParseRTBEntry(int kind, const std::string& line, std::string& destination,
                                 std::string& mask, std::string& distance, std::string& metric,
                                 std::string& nextHop, std::string& outIf, std::string& age) {
    destination.clear();
    mask.clear();
    nextHop.clear();
    outIf.clear();
    // "-1" is the text that PutEntryToList reads as unknown.
    distance = metric = age = "-1";
    if (kind < 0 || kind >= kKinds)
        return false;
    std::string* const fields[] = {&destination, &mask, &distance, &metric, &nextHop, &age, &outIf};
    for (int n = 0; n < kNotations; ++n) {
        boost::smatch m;
        if (!boost::regex_search(line, m, Expressions().line[n][kind]))
            continue;
        // Group 0 in kGroups means the kind has no such part, so the default set above stays: a
        // connected route keeps distance "-1". A group that exists but did not take part in the
        // match gives an empty string instead.
        for (int f = 0; f < 7; ++f)
            if (const int g = kGroups[kind][f])
                *fields[f] = m[g].matched ? m[g].str() : std::string();
        // "1d02h, Ethernet0" becomes age "1d02h" and outIf "Ethernet0"; a lone "Ethernet0" has no
        // comma, so age stays "-1".
        if (kind == kStatic) {
            const std::size_t comma = outIf.find(',');
            if (comma != std::string::npos) {
                age = outIf.substr(0, comma);
                outIf.erase(0, comma + 1);
                Trim(outIf);
            }
        }
        // A route must lead somewhere, by next hop or by interface; only the subnetted header has
        // neither by nature.
        if (kind != kSubnetted && nextHop.empty() && outIf.empty())
            continue;
        if (!mask.empty()) {
            // Limiting the digits to three keeps atoi within range; longer runs become -1 and are
            // refused below.
            int length = n == 0 ? (mask.size() <= 3 ? std::atoi(mask.c_str()) : -1)
                                : (n == 1 ? IpAddress::getMaskLength(mask) : MaskLengthOfHex(mask));
            if (length < 0 || length > 32)
                continue; // a length no mask has: not this notation
            mask = std::to_string(length);
        }
        return true;
    }
    // Reached only after all three notations failed, so a line is logged once and not once per
    // notation.
    log4cpp::Category::getInstance("ziduz").warn("RoutingTable entry isn't parsed:" + line);
    return false;
}

// Both outputs are filled or both are empty. "Gateway of last resort is not set" does not match
// and gives false.
bool RoutingTable::ParseGateway(const char* line, std::string& gateway, std::string& network) {
    gateway.clear();
    network.clear();
    boost::cmatch m;
    if (!line || !boost::regex_search(line, m, Expressions().gateway))
        return false;
    gateway = m[1].str();
    network = m[2].str();
    return true;
}

bool RoutingTable::ParseDefaultRTEntry(const char* line, std::string& gateway) {
    gateway.clear();
    boost::cmatch m;
    if (!line || !boost::regex_search(line, m, Expressions().defaultGateway))
        return false;
    gateway = m[1].str();
    return true;
}

// Turns the texts from ParseRTBEntry into a new entry and hands it to KeepEntry. The mask must
// already be a prefix length, since atoi reads it; an empty one counts as 0.
void RoutingTable::PutEntryToList(uint32_t index, const char* destination, const char* maskLength,
                                  const char* distance, const char* metric, const char* nextHop,
                                  const char* outIf, const char* age, std::string& codeColumn,
                                  OV_RoutingAlgorithm code) {
    auto* e = new RoutingTableEntry;
    e->index = index;
    e->destIp = OV_AsciiToNetAddr(destination);
    e->destMask = IpAddress::getBitMaskByLength(std::atoi(maskLength));
    e->nextHop = OV_AsciiToNetAddr(nextHop);
    e->outIf = InterfaceTypeCfg::Instance()->getIfNameBknFromFull(outIf);
    e->alg = code;
    // The star is the second character of the code column, which is why ParseCmdString passes "S*
    // " for the default gateway.
    e->candidateDefault = codeColumn.size() > 1 && codeColumn[1] == '*';
    e->auxFlag = false;
    e->timeStamp = std::strcmp(age, "-1") == 0 ? RoutingTableEntry::kUnknownAge : FormatTimeToSecond(age);
    // A connected route without a printed distance or metric gets 0 for it; for other codes the
    // value is marked unknown.
    const uint32_t unknownOrZero = code == OV_RA_CONNECTED ? 0 : RoutingTableEntry::kUnknownMetric;
    e->distance = std::strcmp(distance, "-1") == 0
                      ? static_cast<uint16_t>(unknownOrZero)
                      : static_cast<uint16_t>(std::strtoul(distance, nullptr, 10));
    e->metric = std::strcmp(metric, "-1") == 0 ? unknownOrZero
                                               : static_cast<uint32_t>(std::strtoul(metric, nullptr, 10));
    KeepEntry(e);
}

// Walks the text line by line and carries state between lines, because a route may lean on the
// lines above it for its code, mask or destination. The old entries go first, so even refused text
// leaves the table empty. True means that the text looked like a route table, not that an entry
// was made.
bool RoutingTable::ParseCmdString(const char* text) {
    ClearEntries();
    if (!text)
        return false;
    const std::string all = text;
    const bool hasGateway = Contains(all, "Gateway of last resort");
    if (!hasGateway && !Contains(all, "is directly connected") && !Contains(all, "is subnetted") &&
        !Contains(all, "is variably subnetted") && !Contains(Lower(all), "default gateway is"))
        return false;

    uint32_t counter = 1;
    std::string previousCode, previousLine, subnetMask, latestDestination;
    bool metDefault = false, metGateway = false;
    std::string dest, mask, distance, metric, nextHop, outIf, age;

    std::size_t pos = 0;
    // The last line sets pos to size + 1, which ends the loop. A "\r\n" pair yields an empty line
    // in between, dropped by the length check below.
    while (pos <= all.size()) {
        std::size_t end = all.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = all.size();
        const std::string line = all.substr(pos, end - pos);
        pos = end + 1;
        // Five characters are the four of the code column plus at least one of body, so substr(4)
        // below has something to return.
        if (line.size() < 5 || Contains(line, "show ip route"))
            continue;

        if (!metDefault) {
            const std::string lower = Lower(line);
            if (Contains(lower, "default gateway is")) {
                metDefault = true;
                std::string gateway;
                if (ParseDefaultRTEntry(lower.c_str(), gateway)) {
                    std::string code = "S*  ";
                    PutEntryToList(counter++, "0.0.0.0", "0", "0", "0", gateway.c_str(), "", "-1", code,
                                   OV_RA_STATIC);
                }
                continue;
            }
        }
        // When the text has a gateway line, everything above it is skipped, so the legend's
        // wording can't be taken for routes.
        if (hasGateway && !metGateway) {
            if (!Contains(line, "Gateway of last resort"))
                continue; // the code legend before it
            metGateway = true;
            std::string gateway, network;
            if (ParseGateway(line.c_str(), gateway, network))
                SetLastResoltGateway(OV_AsciiToNetAddr(gateway.c_str()), OV_AsciiToNetAddr(network.c_str()));
            continue;
        }

        std::string code = line.substr(0, 4);
        // A blank code column means a further line of the same route or group, which takes the
        // code of the last line that had one.
        if (code.find_first_not_of(' ') == std::string::npos)
            code = previousCode;
        else
            previousCode = code;
        std::string body = line.substr(4);
        Trim(body);

        if (Contains(body, "subnetted,")) {
            ParseRTBEntry(kSubnetted, body, dest, mask, distance, metric, nextHop, outIf, age);
            subnetMask = mask;
            continue;
        }
        bool unusedStar = false;
        OV_RoutingAlgorithm alg = GetAlgorithmTypeByString(code.c_str(), unusedStar);
        const bool isStatic = !code.empty() && code[0] == 'S';
        if (Contains(body, "directly connected")) {
            // "is directly connected, ..." without an address continues the line above, so the
            // address is put back in front. The body can't be empty here, as it holds the phrase
            // just tested.
            if (body[0] == 'i')
                body = Completed(previousLine, {"is", "["}) + body;
            if (!ParseRTBEntry(kConnected, body, dest, mask, distance, metric, nextHop, outIf, age))
                continue;
            // A static route that points to an interface is printed as directly connected too, yet
            // keeps its static code.
            if (!isStatic)
                alg = OV_RA_CONNECTED;
        } else if (Contains(body, "a summary,")) {
            if (!ParseRTBEntry(kSummary, body, dest, mask, distance, metric, nextHop, outIf, age))
                continue;
        } else if (!Contains(body, "via")) {
            previousLine = body; // the route goes on in the next line
            continue;
        } else {
            // A line that starts with "[" is another path to the same destination: it takes the
            // text before "[" from the previous line and then parses like a full route.
            if (body[0] == '[' || Contains(body, "routing"))
                body = Completed(previousLine, {"["}) + body;
            if (!ParseRTBEntry(isStatic ? kStatic : kVia, body, dest, mask, distance, metric, nextHop, outIf,
                               age))
                continue;
        }
        if (mask.empty())
            mask = subnetMask;
        if (dest.empty())
            dest = latestDestination;
        PutEntryToList(counter++, dest.c_str(), mask.c_str(), distance.c_str(), metric.c_str(),
                       nextHop.c_str(), outIf.c_str(), age.c_str(), code, alg);
        latestDestination = dest;
        // Keeps the joined text, so a third or later path finds the destination in front of "["
        // again.
        previousLine = body;
    }
    GenerateNetworkMap();
    return true;
}
