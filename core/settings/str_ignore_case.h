#pragma once

#include <string>
#include <strings.h>

// Orders texts by the C library's case-insensitive comparison, so texts that differ only in case
// are one key.
struct StrIgnoreCase {
    bool operator()(const std::string& a, const std::string& b) const {
        return ::strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};
