/*
 * Reads a number from the start of a text by skipping white space, taking one sign and reading on
 * as far as the number goes. The three readers share the white space test and report no errors:
 * text that starts with no number gives 0, and values out of range stop at the result type's
 * limits.
 */
#include "platform/markup/number_text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <locale.h>
#include <stdlib.h>

namespace vexa::markup {
namespace {

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

int64_t ParseLeadingInt(const char* p) {
    if (!p)
        return 0;
    while (IsCSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    // Accumulate as a negative number so the most negative value reads exactly.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t v = 0;
    bool overflow = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        int d = *p - '0';
        // The bound is the lowest v for which v * 10 - d still fits, as dividing a negative number
        // rounds toward zero. With v at -922337203685477580, a digit 8 passes and gives kMin
        // exactly, while a 9 overflows.
        if (v < (kMin + d) / 10) {
            overflow = true;
            continue;
        }
        v = v * 10 - d;
    }
    if (overflow)
        return negative ? kMin : std::numeric_limits<int64_t>::max();
    if (negative)
        return v;
    // 9223372036854775808 without a minus reaches kMin with no overflow, but negating kMin would
    // not fit.
    return v == kMin ? std::numeric_limits<int64_t>::max() : -v;
}

int ParseLeadingInt32(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // One above the int maximum, so that -2147483648 reads exactly; the positive branch cuts it
    // back by one.
    constexpr int64_t kHeld = int64_t(std::numeric_limits<int>::max()) + 1;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), kHeld); // held, so it never overflows
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min<int64_t>(value, std::numeric_limits<int>::max()));
}

double ParseLeadingDouble(const char* p) {
    if (!p)
        return 0.0;
    while (IsCSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p == '+' || *p == '-')
        return 0.0; // a second sign is no number
    double v = 0.0;
    auto r = std::from_chars(p, p + std::strlen(p), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Rare: let the C library saturate to infinity or zero, in the C locale.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        // from_chars leaves v at 0.0 for both 1e400 and 1e-400, so a second reading has to tell
        // them apart.
        v = strtod_l(p, nullptr, c);
    } else if (r.ec != std::errc()) {
        return 0.0;
    }
    return negative ? -v : v;
}

} // namespace vexa::markup
