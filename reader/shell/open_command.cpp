/*
 * Unwraps an open command by checking its length, head and tail, then cutting out the middle
 * unchanged.
 */
#include "reader/shell/open_command.h"

#include <strings.h>

namespace vexa::reader {

std::string OpenCommandPath(const std::string& command) {
    const std::string head = "[open(\"";
    const std::string tail = "\")]";
    // At least 7 + 3 bytes, so head and tail cannot overlap and the subtraction cannot wrap.
    if (command.size() < head.size() + tail.size() ||
        strncasecmp(command.c_str(), head.c_str(), head.size()) ||
        command.compare(command.size() - tail.size(), tail.size(), tail))
        return {};
    return command.substr(head.size(), command.size() - head.size() - tail.size());
}

} // namespace vexa::reader
