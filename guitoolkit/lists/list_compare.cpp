/*
 * Reads cell texts as numbers or dates and compares them for sorting. CompareTexts tries the
 * parsers from the strictest form on and uses a rule only if both texts pass it, ending with
 * CompareNoCase. The parsers take the whole text or reject it, so a text that merely starts like a
 * number falls through to the next rule. ParseDate and FormatDate take the same forms from the
 * user's locale, which lets a date written by one be read by the other.
 */
#include "guitoolkit/lists/list_compare.h"

#include "platform/os/hex_digits.h"
#include "platform/os/utf8.h"

#include <QString>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <langinfo.h>
#include <strings.h>

namespace listcompare {

namespace {

// The cast matters: isspace is undefined for negative char values, which bytes of 0x80 and above
// may be.
const char* SkipBlanks(const char* p) {
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

// strptime over the whole text (trailing blanks allowed) with one format of the user's locale.
bool ReadWith(const std::string& text, const char* format, struct tm& fields) {
    if (!format || !*format)
        return false;
    fields = {};
    // Marks year and day as not read. tm_year counts from 1900 and days start at 1, so ParseDate
    // can tell by -1 and 0 that a format filled in no full date.
    fields.tm_year = -1;
    fields.tm_mday = 0;
    const char* end = strptime(text.c_str(), format, &fields);
    return end && *SkipBlanks(end) == '\0';
}

} // namespace

std::optional<uint32_t> ParseHex(const std::string& text) {
    const char* p = SkipBlanks(text.c_str());
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // The prefix is skipped only before a hexadecimal digit. In a bare "0x" the 0 counts as the
    // number and the x then makes the text fail.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && vexa::os::HexDigitValue(p[2]) >= 0)
        p += 2;
    if (vexa::os::HexDigitValue(*p) < 0)
        return std::nullopt;
    uint64_t value = 0;
    bool overflow = false;
    for (; vexa::os::HexDigitValue(*p) >= 0; ++p) {
        value = value * 16 + static_cast<uint64_t>(vexa::os::HexDigitValue(*p));
        // Holding the value at 32 bits keeps the next multiplication by 16 within 64 bits however
        // long the text is. The loop goes on because the remaining characters must still be
        // checked.
        if (value > 0xFFFFFFFFull) {
            overflow = true;
            value = 0xFFFFFFFFull;
        }
    }
    if (*p)
        return std::nullopt;
    // A number too large gives the maximum whatever its sign: "100000000" becomes 0xFFFFFFFF.
    if (overflow)
        return 0xFFFFFFFFu;
    const auto magnitude = static_cast<uint32_t>(value);
    // A negative number wraps as unsigned: "-10" becomes 0xFFFFFFF0.
    return negative ? static_cast<uint32_t>(0u - magnitude) : magnitude;
}

std::optional<double> ParseDecimal(const std::string& text) {
    // Only plain numbers: no infinities, NaNs or hexadecimal floats.
    const char* start = SkipBlanks(text.c_str());
    const char* p = start;
    if (*p == '+' || *p == '-')
        ++p;
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." does not.
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    // An exponent is taken only if a digit follows; in "1e" the pointer stays on the e and the
    // text is rejected below.
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (std::isdigit(static_cast<unsigned char>(*q))) {
            while (std::isdigit(static_cast<unsigned char>(*q)))
                ++q;
            p = q;
        }
    }
    // The sign is dropped without scaling: "12.5%" gives 12.5.
    if (*p == '%')
        ++p;
    if (*p)
        return std::nullopt;
    return std::strtod(start, nullptr);
}

COleDateTime ParseDate(const std::string& text) {
    COleDateTime date = TimerHelper::String2OleDateTime(text.c_str());
    if (date.GetStatus() == COleDateTime::valid || text.empty())
        return date;
    struct tm fields {};
    // The user's date and time forms, and the date and time as FormatDate writes them.
    const std::string dateAndTime = std::string(nl_langinfo(D_FMT)) + " " + nl_langinfo(T_FMT);
    const char* forms[] = {nl_langinfo(D_T_FMT), dateAndTime.c_str(), nl_langinfo(D_FMT)};
    for (const char* form : forms) {
        // The form must have supplied both a year from 1900 on and a day, otherwise the next form
        // is tried.
        if (ReadWith(text, form, fields) && fields.tm_year >= 0 && fields.tm_mday > 0) {
            COleDateTime read;
            read.SetDateTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                             fields.tm_min, fields.tm_sec);
            return read;
        }
    }
    if (ReadWith(text, nl_langinfo(T_FMT), fields)) {
        COleDateTime read;
        // A time alone is set on 30 December 1899, day zero of OLE dates, so such times compare by
        // the clock.
        read.SetDateTime(1899, 12, 30, fields.tm_hour, fields.tm_min, fields.tm_sec);
        return read;
    }
    return date;
}

std::string FormatDate(const COleDateTime& date, uint32_t flags) {
    if (date.GetStatus() != COleDateTime::valid)
        return {};
    struct tm fields {};
    // struct tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    fields.tm_year = date.GetYear() - 1900;
    fields.tm_mon = date.GetMonth() - 1;
    fields.tm_mday = date.GetDay();
    fields.tm_hour = date.GetHour();
    fields.tm_min = date.GetMinute();
    fields.tm_sec = date.GetSecond();
    fields.tm_wday = date.GetDayOfWeek() - 1;
    const bool midnight = fields.tm_hour == 0 && fields.tm_min == 0 && fields.tm_sec == 0;
    std::string format;
    // Tested first, so the time-only flag wins over the date-only flag and still writes the time
    // at midnight.
    if (flags & VAR_TIMEVALUEONLY)
        format = nl_langinfo(T_FMT);
    else if ((flags & VAR_DATEVALUEONLY) || midnight)
        format = nl_langinfo(D_FMT);
    else
        format = std::string(nl_langinfo(D_FMT)) + " " + nl_langinfo(T_FMT);
    char out[128];
    // strftime returns 0 when the text does not fit the buffer, which gives an empty string.
    const size_t n = strftime(out, sizeof out, format.c_str(), &fields);
    return std::string(out, n);
}

// Hexadecimal comes before decimal, so "1e3" against "200" compares 0x1E3 with 0x200 and comes
// first, though as decimals 1000 would follow 200. An empty text goes straight to the text rule.
int CompareTexts(const std::string& a, const std::string& b) {
    if (!a.empty() && !b.empty()) {
        const auto ha = ParseHex(a);
        const auto hb = ParseHex(b);
        if (ha && hb)
            return *ha < *hb ? -1 : (*ha > *hb ? 1 : 0);
        const auto da = ParseDecimal(a);
        const auto db = ParseDecimal(b);
        if (da && db)
            return *da < *db ? -1 : (*da > *db ? 1 : 0);
        const COleDateTime ta = ParseDate(a);
        const COleDateTime tb = ParseDate(b);
        if (ta.GetStatus() == COleDateTime::valid && tb.GetStatus() == COleDateTime::valid)
            return ta < tb ? -1 : (tb < ta ? 1 : 0);
    }
    return CompareNoCase(a, b);
}

int CompareNoCase(const std::string& a, const std::string& b) {
    if (vexa::os::IsUtf8(a) && vexa::os::IsUtf8(b)) {
        const int c = QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
        return (c > 0) - (c < 0);
    }
    return strcasecmp(a.c_str(), b.c_str());
}

bool BeginsWithNoCase(const std::string& text, const std::string& prefix) {
    if (vexa::os::IsUtf8(text) && vexa::os::IsUtf8(prefix))
        return QString::fromStdString(text).startsWith(QString::fromStdString(prefix), Qt::CaseInsensitive);
    // The length check comes first, since a text shorter than the prefix cannot begin with it. An
    // empty prefix matches any text.
    return text.size() >= prefix.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

} // namespace listcompare
