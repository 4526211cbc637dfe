#pragma once
// Reading and writing the text children of path log entries, in the order given.

#include <initializer_list>
#include <string>

class CMarkup;

namespace vexa::pathlog {

struct TextChild {
    const char* name;
    const std::string& value;
};
struct TextTarget {
    const char* name;
    std::string& value;
};

void AddTexts(CMarkup& xml, std::initializer_list<TextChild> children);
// Each child looked for after the one before; true when every one was found.
bool GetTexts(CMarkup& xml, std::initializer_list<TextTarget> children);

} // namespace vexa::pathlog
