/*
 * Turns one line of the interface-type table into an InterfaceTypeItem. ReadInterfaceTypeLine
 * trims the line and drops comments, then SplitInterfaceTypeTokens cuts the rest into tokens that
 * are taken by position. The rejections all come before the item is first written, so a caller's
 * item keeps its old content when the result is false.
 */
#include "networkmodel/interface/interface_type_line.h"

#include "core/text/stl_helper.h"
#include "networkmodel/address/leading_int.h"

namespace vexa::net {

namespace {

inline bool IsTokenSeparator(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitInterfaceTypeTokens(std::string_view line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsTokenSeparator(line[i])) {
            ++i;
            continue;
        }
        // Quotes count only at the start of a token: a"b stays one token with its quote, while ""
        // gives an empty token that still holds its place among the ten.
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                tokens.emplace_back(line.substr(i + 1));
                break;
            }
            tokens.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsTokenSeparator(line[i]))
            ++i;
        tokens.emplace_back(line.substr(start, i - start));
    }
    return tokens;
}

bool ReadInterfaceTypeLine(std::string_view line, InterfaceTypeItem& item) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    if (line.substr(0, 2) == "//")
        return false;
    const std::vector<std::string> tokens = SplitInterfaceTypeTokens(line);
    if (tokens.size() != 10)
        return false;
    const int ospfCode = LeadingInt(tokens[9]);
    if (ospfCode < 0)
        return false;

    // Starts from defaults so that nothing from an earlier line remains, above all in mibNames,
    // which is only added to.
    item = InterfaceTypeItem();
    item.fullName = tokens[0];
    item.key = StlHelper::toLower(tokens[0]);
    item.abbreviation = tokens[1];
    std::vector<std::string> mibNames;
    StlHelper::splitString(tokens[2], "|", mibNames);
    for (const std::string& name : mibNames)
        item.mibNames.insert(StlHelper::toLower(name));
    item.bandwidth = LeadingInt(tokens[3]);
    item.delay = LeadingInt(tokens[4]);
    item.hasMacAddr = tokens[5] == "Y";
    item.serial = tokens[6] == "Y";
    item.broadcast = tokens[7] == "Y";
    item.wan = tokens[8] == "Y";
    // Table codes 1, 2 and 3 become 0, 4 and 1; 0 and anything above 3 become -1, with the line
    // still accepted.
    switch (ospfCode) {
    case 1:
        item.ospfNetworkType = 0;
        break;
    case 2:
        item.ospfNetworkType = 4;
        break;
    case 3:
        item.ospfNetworkType = 1;
        break;
    default:
        item.ospfNetworkType = -1;
        break;
    }
    return true;
}

} // namespace vexa::net
