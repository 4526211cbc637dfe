#pragma once
// Shared pieces of the link tests: the blocks a link's own record follows, and picking recorded drawing
// calls.

#include <string>
#include <vector>

namespace link_test {

// The drawing object's and the component base's blocks, which come before a link's or curve's own.
inline const std::string kHead = "7\n0 0 10 10\n0\n1\n0\n1\n[END]\n3 0\n!\n[END]\n";
// A link base block with free ends and no names.
inline const std::string kLinkBlock = "1 0 0\n0 0 -1 -1\n!\n!\n!\n!\n!\n!\n[END]\n";

using Lines = std::vector<std::string>;

// The recorded lines that start with prefix, the float side's "G." taken off.
inline Lines Matching(const Lines& lines, const std::string& prefix) {
    Lines out;
    for (const std::string& line : lines) {
        const std::string l = line.rfind("G.", 0) == 0 ? line.substr(2) : line;
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    }
    return out;
}

} // namespace link_test
