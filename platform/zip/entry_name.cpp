/*
 * Turns stored entry names into relative path components, recognises names of the extraction
 * folder itself, and packs Unix times into DOS date and time fields.
 */
#include "platform/zip/entry_name.h"

#include <cctype>
#include <ctime>

namespace vexa::zip {

bool SplitEntryName(std::string_view name, std::vector<std::string>& parts) {
    parts.clear();
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    if (name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // With <=, a name ending in a separator gives one last empty part, which is dropped: "a//./b/"
    // yields "a" and "b".
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        start = end + 1;
    }
    return !parts.empty();
}

bool NamesTopFolder(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    return name.find_first_not_of("./\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

void ToDosTime(long long unixTime, unsigned short& dosTime, unsigned short& dosDate) {
    std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm tm{};
    // tm_year counts from 1900, so 80 is 1980, the first year the date field can hold.
    if (!localtime_r(&t, &tm) || tm.tm_year < 80) {
        dosTime = 0;
        dosDate = static_cast<unsigned short>((0 << 9) | (1 << 5) | 1);
        return;
    }
    // The year field has seven bits, so later years are held at the last moment it can express,
    // the end of 2107.
    if (tm.tm_year > 80 + 127) {
        tm = std::tm{};
        tm.tm_year = 80 + 127;
        tm.tm_mon = 11;
        tm.tm_mday = 31;
        tm.tm_hour = 23;
        tm.tm_min = 59;
        tm.tm_sec = 58;
    }
    // Seconds are stored in steps of two: 13:45:30 gives 13 << 11 | 45 << 5 | 15, which is 28079.
    dosTime = static_cast<unsigned short>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    dosDate = static_cast<unsigned short>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
}

} // namespace vexa::zip
