/*
 * Finds the first valid line of the library file and turns its leading number into a count,
 * checking for a digit itself before strtol runs.
 */
#include "graphics/symbol/symbol_lib_header.h"

#include "graphics/storage/rw_file_ex.h"

#include <cerrno>
#include <cstdlib>

long SymbolLibCountOfLine(const std::string& line) {
    const char* p = line.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    if (*digits < '0' || *digits > '9')
        return 0;
    // strtol leaves errno alone on success, so an ERANGE left by an earlier call would pass for an
    // overflow.
    errno = 0;
    long n = std::strtol(p, nullptr, 10);
    return errno == ERANGE ? kSymbolLibCountOverflow : n;
}

bool ReadSymbolLibCount(const std::string& path, long& count) {
    CRWFileEx file;
    std::string line;
    if (!file.Open(path, CRWFileEx::modeRead) || !file.ReadValidLine(line))
        return false;
    if (line.size() > 499)
        line.resize(499);
    count = SymbolLibCountOfLine(line);
    return true;
}
