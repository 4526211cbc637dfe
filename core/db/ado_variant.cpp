/*
 * Builds, splits and converts tagged values. Date packs calendar parts into a day count, DateParts
 * unpacks it, and ToText prints dates through DateParts. Numeric conversions form a chain: short
 * goes through int32_t, which takes integer and boolean types directly and sends the rest through
 * double. A type the chain cannot convert ends in _com_error.
 */
#include "core/db/ado_variant.h"

#include "core/db/com_error.h"
#include "core/runtime/ov_time.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// 1899-12-30, day 0 of the variant calendar.
constexpr int64_t kVariantEpoch = -25569;

} // namespace

_variant_t _variant_t::Date(int year, int month, int day, int hour, int minute, int second) {
    const double days = static_cast<double>(vexa::timecalc::DaysFromCivil(year, month, day) - kVariantEpoch);
    // The time of day becomes a fraction of a day: 06:00:00 is 21600 / 86400 = 0.25.
    return _variant_t(days + (hour * 3600 + minute * 60 + second) / 86400.0, VT_DATE);
}

bool _variant_t::DateParts(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
    if (vt != VT_DATE)
        return false;
    // Round to the second first, so 14:02:08.9999 reads as 14:02:09.
    const int64_t total = std::llround(m_real * 86400.0);
    int64_t days = total / 86400, secs = total % 86400;
    // Division truncates toward zero, so a moment before day 0 leaves a negative remainder.
    // Borrowing a day repairs it: -21600 seconds splits into day 0 and -21600, then becomes day -1
    // at 18:00:00.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    int64_t fullYear = 0;
    vexa::timecalc::CivilFromDays(days + kVariantEpoch, fullYear, month, day);
    year = static_cast<int>(fullYear);
    hour = static_cast<int>(secs / 3600);
    minute = static_cast<int>(secs / 60 % 60);
    second = static_cast<int>(secs % 60);
    return true;
}

_variant_t::operator double() const {
    switch (vt) {
    case VT_EMPTY: return 0;
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_BOOL: return static_cast<double>(m_int);
    case VT_R8:
    case VT_DATE: return m_real;
    case VT_BSTR: {
        const char* begin = m_text.c_str();
        char* end = nullptr;
        // strtod leaves errno alone on success, so a stale ERANGE would pass for an overflow.
        errno = 0;
        const double v = std::strtod(begin, &end);
        // Trailing blanks are accepted: "12 " reads as 12, while "12a" is a type mismatch.
        while (end && *end == ' ')
            ++end;
        if (end == begin || *end != '\0')
            throw _com_error(DISP_E_TYPEMISMATCH);
        if (errno == ERANGE)
            throw _com_error(DISP_E_OVERFLOW);
        return v;
    }
    default: throw _com_error(DISP_E_TYPEMISMATCH);
    }
}

_variant_t::operator int32_t() const {
    int64_t v = m_int;
    if (vt != VT_I2 && vt != VT_I4 && vt != VT_I8 && vt != VT_BOOL) {
        const double d = static_cast<double>(*this);
        // The negated test also rejects NaN, and the bound keeps llround inside the 64-bit range.
        if (!(std::fabs(d) < 9.2e18))
            throw _com_error(DISP_E_OVERFLOW);
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        v = std::llround(d);
    }
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw _com_error(DISP_E_OVERFLOW);
    return static_cast<int32_t>(v);
}

_variant_t::operator short() const {
    const int32_t v = static_cast<int32_t>(*this);
    if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
        throw _com_error(DISP_E_OVERFLOW);
    return static_cast<short>(v);
}

std::string _variant_t::ToText() const {
    char text[64];
    switch (vt) {
    case VT_EMPTY: return "";
    case VT_BSTR: return m_text;
    case VT_I2:
    case VT_I4:
    case VT_I8: return std::to_string(m_int);
    case VT_BOOL: return m_int ? "True" : "False";
    // Fifteen digits hide binary rounding noise, so 0.1 + 0.2 prints as 0.3.
    case VT_R8: std::snprintf(text, sizeof text, "%.15g", m_real); return text;
    case VT_DATE: {
        int y, mo, d, h, mi, s;
        DateParts(y, mo, d, h, mi, s);
        std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
        return text;
    }
    default: throw _com_error(DISP_E_TYPEMISMATCH);
    }
}
