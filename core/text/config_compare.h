#pragma once

#include <istream>

// Device configurations compared as an operator would: comment lines ("!" or "#" first), blank lines
// and "ntp clock-period" lines do not count. Unless strict, the first file may start with header
// lines the second lacks, and the second may have up to 8 extra lines before the common body.
bool CompareConfigFile(std::istream& first, std::istream& second, bool strict);
// False for a null or empty path; a file that cannot be opened reads as empty.
bool CompareConfigFile(const char* first, const char* second, bool strict);
// Line by line, exactly; trailing empty lines of the second file do not count.
bool CompareTextFile(const char* first, const char* second);
