#include "guitoolkit/grid/value_checks.h"

#include <cctype>

namespace {

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool Digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

bool IsInt(std::string text) {
    text = Trim(text);
    for (size_t i = 0; i < text.size(); ++i)
        if (!Digit(text[i]) && !(i == 0 && text[i] == '-'))
            return false;
    return true;
}

bool IsUInt(std::string text) {
    text = Trim(text);
    for (char c : text)
        if (!Digit(c))
            return false;
    return true;
}

bool IsReal(std::string text) {
    text = Trim(text);
    int points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.')
            ++points;
        else if (!Digit(c) && !(i == 0 && c == '-'))
            return false;
    }
    return points <= 1;
}

void SeparateString(const std::string& text, char sep, std::vector<std::string>& out) {
    out.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(sep, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}
