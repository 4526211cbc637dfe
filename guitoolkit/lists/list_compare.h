#pragma once
// The cell comparison and the date texts shared by the report lists. Two texts compare by the first of four
// rules that accepts both: hexadecimal numbers (the whole text, saturating at 32 bits), decimal numbers (the
// whole text or all but one trailing "%"), dates, and last text ignoring case.

#include "core/runtime/ov_time.h"

#include <cstdint>
#include <optional>
#include <string>

namespace listcompare {

// The value of a whole hexadecimal text (leading blanks, a sign and "0x" allowed); none otherwise.
std::optional<uint32_t> ParseHex(const std::string& text);
// The value of a whole decimal text, or of all but a trailing "%"; none otherwise.
std::optional<double> ParseDecimal(const std::string& text);
// Reads what TimerHelper::String2OleDateTime reads, then the user's date-and-time, date and time forms
// (LC_TIME); anything else is an invalid date.
COleDateTime ParseDate(const std::string& text);

constexpr uint32_t VAR_TIMEVALUEONLY = 0x0004;
constexpr uint32_t VAR_DATEVALUEONLY = 0x0008;
// The date in the user's form: date and time (the time left out at midnight), or only one of them by the
// flags; "" for a date that is not valid.
std::string FormatDate(const COleDateTime& date, uint32_t flags = 0);

// Below 0, 0 or above 0 as a comes before, with or after b in ascending order.
int CompareTexts(const std::string& a, const std::string& b);

// Texts compared ignoring the case of every letter, accented and other scripts' ones as well as ASCII; a
// text that is not UTF-8 is compared byte by byte with ASCII letters folded.
int CompareNoCase(const std::string& a, const std::string& b);
bool BeginsWithNoCase(const std::string& text, const std::string& prefix);

} // namespace listcompare
