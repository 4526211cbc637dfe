#pragma once
// The header of the symbol library file "SymbolLib.txt": comment lines, then a line with the number of
// symbols. Reading it needs nothing of the symbols themselves.

#include <string>

// What a count line holds that no count could be: a number beyond a long.
inline constexpr long kSymbolLibCountOverflow = -2;

// The leading decimal number of a count line (blanks before it skipped), 0 when it begins with none,
// kSymbolLibCountOverflow when it does not fit.
long SymbolLibCountOfLine(const std::string& line);

// The count of the library file at path: false when the file cannot be opened or holds no valid line
// (one not starting with '#' and holding a letter, digit or '!'); only the first 499 characters count.
bool ReadSymbolLibCount(const std::string& path, long& count);
