#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexa::zip {

// Splits a stored entry name into the components of a path relative to the extraction folder,
// taking both '/' and '\' as separators and dropping empty and "." components. False when the name
// could reach outside that folder (absolute, with a drive, with a ".." component, with a NUL) or
// names nothing.
bool SplitEntryName(std::string_view name, std::vector<std::string>& parts);

// True for a relative name made only of "." components ("./", "."): the extraction folder itself.
bool NamesTopFolder(std::string_view name);

// Encodes a DOS date and time (local time) for a Unix time; dates before 1980 become 1980-01-01.
void ToDosTime(long long unixTime, unsigned short& dosTime, unsigned short& dosDate);

} // namespace vexa::zip
