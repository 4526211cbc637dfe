#pragma once
// Number helpers of the link and curve records: written without the stream's locale, and 32-bit colours
// and ids read back whether a file holds them signed or unsigned.

#include <charconv>
#include <cstdint>
#include <ostream>
#include <sstream>

namespace link_record {

template <class T> void Put(std::ostream& out, T value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.write(buf, r.ptr - buf);
}

// The values separated by one blank, then a line feed.
template <class First, class... Rest> void PutLine(std::ostream& out, First first, Rest... rest) {
    Put(out, first);
    ((out << ' ', Put(out, rest)), ...);
    out << '\n';
}

// A double as a default-formatted stream writes it: six significant digits, trailing zeros dropped.
inline void PutDefault(std::ostream& out, double value) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    out.write(buf, r.ptr - buf);
}

// The next token as a 32-bit value, signed or unsigned; false (value kept) when it does not parse.
inline bool ReadU32(std::istream& in, uint32_t& value) {
    long long v;
    if (!(in >> v))
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

// The signed 32-bit form of an unsigned value, as the XML writes colours and ids.
inline int AsSigned(uint32_t value) {
    return static_cast<int>(value);
}

} // namespace link_record
