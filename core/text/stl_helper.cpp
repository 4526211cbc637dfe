/*
 * Splits, trims, searches, replaces, formats, converts and tests strings, with a few functions on
 * plain character arrays at the end. The splitting functions rest on two walkers: ForEachField
 * reports empty stretches between separators, while ForEachToken skips runs of them. Numbers
 * become text mostly through Format, which sizes its result to fit. Separator and trim arguments
 * are sets of single characters, not strings to be found whole. No function keeps state between
 * calls; those taking a non-const string change it in place.
 */
#include "core/text/stl_helper.h"

#include "core/text/utf8.h"
#include "platform/os/hex_digits.h"
#include "platform/os/whole_file.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <strings.h>

namespace {

// Line ends and bracketed line ends as they appear in collected device output; used as a set.
const std::string kLineDelimiters("\r\n[\r][\n]");

bool IsDelimiter(char ch, const std::string& delimiters) {
    return delimiters.find(ch) != std::string::npos;
}

// The cast matters where char is signed: bytes from 0x80 up would be negative there, and every
// UTF-8 sequence would count as control characters.
bool IsCtrl(char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    return c < 32 || c == 127;
}

// Visits the stretches between separators; fn(begin, length) for each, empty ones included.
template <class Fn> void ForEachField(const std::string& text, const std::string& delimiters, Fn fn) {
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type pos = text.find_first_of(delimiters, start);
        if (pos == std::string::npos) {
            // The third argument marks the last stretch, which is reported even when empty. Text
            // with n separators therefore gives n + 1 calls: "a,,b" gives a, an empty stretch and
            // b, and an empty text gives one empty stretch.
            fn(start, text.size() - start, true);
            return;
        }
        fn(start, pos - start, false);
        start = pos + 1;
    }
}

// Visits the tokens of the text: runs of separators are skipped as a whole.
template <class Fn> void ForEachToken(const std::string& text, const std::string& delimiters, Fn fn) {
    std::string::size_type pos = text.find_first_not_of(delimiters);
    while (pos != std::string::npos) {
        std::string::size_type end = text.find_first_of(delimiters, pos);
        if (end == std::string::npos)
            end = text.size();
        fn(text.substr(pos, end - pos));
        // When the token ran to the end of the text, this search starts at the size, finds nothing
        // and ends the loop. ",a,,b," gives just a and b.
        pos = text.find_first_not_of(delimiters, end);
    }
}

std::vector<std::string> SplitDropEmpty(const std::string& text, const std::string& delimiters, bool trim) {
    std::vector<std::string> out;
    if (text.empty())
        return out;
    // Trimming comes before the empty test, so in "a, ,b" the middle field is dropped when trim is
    // set and kept as one space otherwise.
    ForEachField(text, delimiters, [&](std::string::size_type b, std::string::size_type n, bool) {
        std::string field = text.substr(b, n);
        if (trim)
            field = StlHelper::trump(field);
        if (!field.empty())
            out.push_back(std::move(field));
    });
    return out;
}

// printf into a string that grows as needed, so a long result is never cut. The formats come from the
// program itself: literals here and the callers' own format arguments.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
template <class... Args> std::string Format(const char* format, Args... args) {
    char buf[1028];
    // snprintf returns the length the whole result needs, even when the buffer cuts it; that
    // number decides whether a second pass is needed.
    int n = std::snprintf(buf, sizeof buf, format, args...);
    if (n < 0)
        return std::string();
    // The terminator takes one byte, so 1027 characters still fit and 1028 need the string below.
    if (static_cast<size_t>(n) < sizeof buf)
        return std::string(buf, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n), '\0');
    // The size plus one lets snprintf write its terminator onto the one the string already keeps
    // behind its last character.
    std::snprintf(out.data(), out.size() + 1, format, args...);
    return out;
}
#pragma GCC diagnostic pop

// Adds each token to a list or set, converted by fn.
template <class Container, class Fn>
void AddTokens(const std::string& text, const std::string& delimiters, Container& out, Fn fn) {
    // Inserting at end() works for both kinds of container: a list appends, while a set takes the
    // position as a hint and drops duplicates.
    ForEachToken(text, delimiters, [&](std::string token) { out.insert(out.end(), fn(std::move(token))); });
}

std::string Same(std::string token) {
    return token;
}

// A token without a leading number counts as 0 and is not skipped, so "1,x,3" gives 1, 0 and 3.
int ToInt(const std::string& token) {
    return std::atoi(token.c_str());
}

// Works on the ASCII range alone, whatever the locale, so bytes of UTF-8 sequences pass unchanged.
// For 'c' the sum is 99 - 97 + 65 = 67, which is 'C'.
char AsciiUpper(char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}
char AsciiLower(char ch) {
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

} // namespace

// ---- splitting ----

std::vector<std::string> StlHelper::splitString(const std::string& text, const std::string& delimiters) {
    return SplitDropEmpty(text, delimiters, true);
}

std::vector<std::string> StlHelper::splitStringNoTrump(const std::string& text,
                                                       const std::string& delimiters) {
    return SplitDropEmpty(text, delimiters, false);
}

// Brackets belong to the delimiter set as well, so "a[1]\r\nb" gives a, 1 and b.
std::vector<std::string> StlHelper::splitStringToLines(const std::string& text) {
    return splitString(text, kLineDelimiters);
}

std::vector<std::string> StlHelper::splitStringToLinesNoTrump(const std::string& text) {
    return splitStringNoTrump(text, kLineDelimiters);
}

// Appends to out without clearing it and, unlike the overload that returns a vector, keeps inner
// empty fields and spaces: "a,,b," gives a, an empty field and b.
void StlHelper::splitString(const std::string& text, const std::string& delimiters,
                            std::vector<std::string>& out) {
    if (text.empty())
        return;
    ForEachField(text, delimiters, [&](std::string::size_type b, std::string::size_type n, bool last) {
        if (last && n == 0)
            return; // a separator as the last character adds no empty field
        out.push_back(text.substr(b, n));
    });
}

// Keeps the empty field after a final separator too: "a,," gives a and two empty fields. An empty
// text gives one empty field.
void StlHelper::splitStringAllowedEmpty(const std::string& text, const std::string& delimiters,
                                        std::vector<std::string>& out) {
    ForEachField(text, delimiters, [&](std::string::size_type b, std::string::size_type n, bool) {
        out.push_back(text.substr(b, n));
    });
}

// Runs of separators count as one here, so no empty token reaches the list. Tokens keep their
// spaces and are added behind what out already holds.
void StlHelper::splitString(const std::string& text, const std::string& delimiters,
                            std::list<std::string>& out) {
    AddTokens(text, delimiters, out, Same);
}

// Trimming happens after the split, so a token made only of spaces is added as an empty text: "a,
// ,b" gives a, an empty text and b.
void StlHelper::splitStringWithTrump(const std::string& text, const std::string& delimiters,
                                     std::list<std::string>& out) {
    AddTokens(text, delimiters, out, trump);
}

void StlHelper::splitString(const std::string& text, const std::string& delimiters, std::list<int>& out) {
    AddTokens(text, delimiters, out, ToInt);
}

void StlHelper::splitString(const std::string& text, const std::string& delimiters,
                            std::set<std::string>& out) {
    AddTokens(text, delimiters, out, Same);
}

// Duplicates are judged after trimming, so "a, a" leaves a single entry.
void StlHelper::splitStringWithTrump(const std::string& text, const std::string& delimiters,
                                     std::set<std::string>& out) {
    AddTokens(text, delimiters, out, trump);
}

// Duplicates are judged by number, so "1,01" leaves only 1.
void StlHelper::splitString(const std::string& text, const std::string& delimiters, std::set<int>& out) {
    AddTokens(text, delimiters, out, ToInt);
}

// ---- trimming and cleaning ----

std::string StlHelper::trump(const std::string& text) {
    // Only spaces are trimmed; tabs and line ends stay.
    std::string::size_type b = text.find_first_not_of(' ');
    if (b == std::string::npos)
        return std::string();
    std::string::size_type e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

void StlHelper::trim(std::string& text, const std::string& chars) {
    std::string::size_type b = text.find_first_not_of(chars);
    if (b == std::string::npos) {
        text.clear();
        return;
    }
    // A character outside the set is known to exist by now, so this search cannot fail and e is
    // never before b. With an empty set nothing is trimmed.
    std::string::size_type e = text.find_last_not_of(chars);
    text = text.substr(b, e - b + 1);
}

// Removes the characters wherever they stand, not only at the ends.
std::string StlHelper::EraseChars(const std::string& text, const std::string& chars) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        if (!IsDelimiter(ch, chars))
            out += ch;
    return out;
}

std::string StlHelper::trimCtrlChar(std::string text) {
    if (text.empty())
        return std::string();
    // Without a NUL, find gives npos, the largest size, and min turns it into the length of the
    // text. The next line lowers the limit to at most 1023 bytes.
    std::string::size_type n = std::min<std::string::size_type>(text.find('\0'), text.size());
    n = vexa::text::Utf8CutLength(text, std::min<std::string::size_type>(n, 1023));
    text.resize(n);
    // Quotes and backslashes are replaced along with control characters, one byte for one, so the
    // length stays the same.
    for (char& ch : text)
        if (IsCtrl(ch) || ch == '"' || ch == '\'' || ch == '\\')
            ch = '_';
    return text;
}

// Tab, line feed and carriage return keep their place, so the layout of the text survives.
void StlHelper::replaceCtrlCharWithVisibleCharSelf(std::string& text, char visible) {
    for (char& ch : text)
        if (IsCtrl(ch) && ch != '\t' && ch != '\n' && ch != '\r')
            ch = visible;
}

std::string StlHelper::replaceCtrlCharWithVisibleChar(const std::string& text, char visible) {
    std::string out(text);
    replaceCtrlCharWithVisibleCharSelf(out, visible);
    return out;
}

// ---- case and search ----

void StlHelper::toLowerSelf(std::string& text) {
    for (char& ch : text)
        ch = AsciiLower(ch);
}

std::string StlHelper::toLower(const std::string& text) {
    std::string out(text);
    toLowerSelf(out);
    return out;
}

std::string::size_type StlHelper::findIgnoreCase(const std::string& text, const std::string& what,
                                                 unsigned int start) {
    // Written as a sum because text.size() - what.size() would wrap around for a longer pattern.
    // It also ensures that start is not beyond last: with 5 characters, a pattern of 3 and start
    // 2, one position is tried; start 3 gives npos.
    if (text.size() < static_cast<std::string::size_type>(start) + what.size())
        return std::string::npos;
    if (what.empty())
        return start;
    const std::string::size_type last = text.size() - what.size();
    for (std::string::size_type p = start; p <= last; ++p) {
        if (strncasecmp(text.data() + p, what.data(), what.size()) == 0)
            return p;
    }
    return std::string::npos;
}

// Returns a pointer into text, not a copy, so it lives as long as text does. Only ASCII letters
// are matched without regard to case, and an empty pattern finds nothing.
char* CP_stristr(const char* text, const char* what) {
    if (!text || !what || !*what)
        return nullptr;
    for (const char* p = text; *p; ++p) {
        const char* a = p;
        const char* b = what;
        while (*a && *b && AsciiLower(*a) == AsciiLower(*b)) {
            ++a;
            ++b;
        }
        if (!*b)
            return const_cast<char*>(p);
        // The text ended in the middle of a comparison, so any later start has even fewer
        // characters left. Looking for "abc" in "xab" stops at the a.
        if (!*a)
            return nullptr;
    }
    return nullptr;
}

// ---- extracting ----

std::string StlHelper::GetLSubString(const std::string& text, const std::string& chars) {
    // Cuts at the first character of the set, where GetRSubString cuts at the last: with "=",
    // "a=b=c" gives a here and c there. Both give an empty text, not the whole one, when no such
    // character occurs.
    std::string::size_type pos = text.find_first_of(chars);
    return pos == std::string::npos ? std::string() : text.substr(0, pos);
}

std::string StlHelper::GetRSubString(const std::string& text, const std::string& chars) {
    std::string::size_type pos = text.find_last_of(chars);
    return pos == std::string::npos ? std::string() : text.substr(pos + 1);
}

// Takes the word off the front of text, so repeated calls walk through the words until text is
// empty. From " set  port 5" it returns set and leaves "port 5".
std::string StlHelper::GetFirstWord(std::string& text) {
    static const char kSpace[] = " \t\n\r";
    if (text.empty())
        return std::string();
    std::string::size_type b = text.find_first_not_of(kSpace);
    if (b == std::string::npos) {
        text.clear();
        return std::string();
    }
    std::string::size_type e = text.find_first_of(kSpace, b);
    if (e == std::string::npos) {
        std::string word = text.substr(b);
        text.clear();
        return word;
    }
    std::string word = text.substr(b, e - b);
    // Blanks behind the word go with it, so a remainder made only of blanks becomes empty and a
    // caller can stop on empty().
    std::string::size_type next = text.find_first_not_of(kSpace, e);
    if (next == std::string::npos)
        text.clear();
    else
        text.erase(0, next);
    return word;
}

// ---- replacing ----

void StlHelper::replaceString(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty() && with.empty())
        return; // would never advance
    if (what.empty()) {
        // An empty pattern is found before every character and at the end.
        std::string out;
        // Room for one replacement per character and one at the end: "ab" with "-" needs 2 * 2 + 1
        // = 5 characters, giving "-a-b-".
        out.reserve(text.size() * (with.size() + 1) + with.size());
        for (char ch : text) {
            out += with;
            out += ch;
        }
        out += with;
        text.swap(out);
        return;
    }
    std::string::size_type pos = text.find(what);
    if (pos == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    std::string::size_type from = 0;
    // Searches the original text only, so inserted text is never matched again: replacing "a" by
    // "aa" in "aba" gives "aabaa" and ends. Each round copies the part since the last match, and
    // the append after the loop adds the tail.
    while (pos != std::string::npos) {
        out.append(text, from, pos - from);
        out += with;
        from = pos + what.size();
        pos = text.find(what, from);
    }
    out.append(text, from, std::string::npos);
    text.swap(out);
}

// Unlike replaceString, looks again where a replacement was made. Turning two spaces into one
// shrinks a run of four spaces to one, where replaceString leaves two.
void StlHelper::replaceString2(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty())
        return; // would never end
    // A replacement that recreates the pattern where it stood would loop forever; replace it once then.
    const bool recreates = with.size() >= what.size() && with.compare(0, what.size(), what) == 0;
    std::string::size_type pos = text.find(what);
    while (pos != std::string::npos) {
        text.replace(pos, what.size(), with);
        // This can match only when the replacement is shorter than the pattern, so every repeat
        // shortens the text and the loop ends.
        if (!recreates && text.compare(pos, what.size(), what) == 0)
            continue; // a new occurrence starts where the last one stood
        pos = text.find(what, pos + with.size());
    }
}

// ---- formatting ----

std::string StlHelper::toString(int value) {
    return Format("%d", value);
}
std::string StlHelper::toString(unsigned int value) {
    return Format("%u", value);
}
std::string StlHelper::toString(short value) {
    return Format("%hd", value);
}
std::string StlHelper::toString(unsigned short value) {
    return Format("%hu", value);
}
// Widened to short so that the value prints as a number: 'A' gives 65, not the letter.
std::string StlHelper::toString(signed char value) {
    return Format("%hd", static_cast<short>(value));
}
std::string StlHelper::toString(unsigned char value) {
    return Format("%hu", static_cast<unsigned short>(value));
}
// "%f" writes six decimals, so 1.5 gives 1.500000.
std::string StlHelper::toString(double value) {
    return Format("%f", value);
}
std::string StlHelper::toString(float value) {
    return Format("%f", static_cast<double>(value));
}

// The overloads return s itself, so calls can be nested or chained; without a format they append
// what toString gives for the type.
std::string& StlHelper::appendString(std::string& s, int value) {
    return s += toString(value);
}
std::string& StlHelper::appendString(std::string& s, unsigned int value) {
    return s += toString(value);
}
std::string& StlHelper::appendString(std::string& s, short value) {
    return s += toString(value);
}
std::string& StlHelper::appendString(std::string& s, unsigned short value) {
    return s += toString(value);
}
std::string& StlHelper::appendString(std::string& s, signed char value) {
    return s += toString(value);
}
std::string& StlHelper::appendString(std::string& s, unsigned char value) {
    return s += toString(value);
}
std::string& StlHelper::appendString(std::string& s, double value) {
    return s += toString(value);
}
std::string& StlHelper::appendString(std::string& s, float value) {
    return s += toString(value);
}

// The format must hold one conversion that takes an int. The other integer overloads convert their
// value to int first, so the same holds for them.
std::string& StlHelper::appendString(std::string& s, int value, const std::string& format) {
    return s += Format(format.c_str(), value);
}
std::string& StlHelper::appendString(std::string& s, unsigned int value, const std::string& format) {
    return s += Format(format.c_str(), static_cast<int>(value));
}
std::string& StlHelper::appendString(std::string& s, short value, const std::string& format) {
    return s += Format(format.c_str(), static_cast<int>(value));
}
std::string& StlHelper::appendString(std::string& s, unsigned short value, const std::string& format) {
    return s += Format(format.c_str(), static_cast<int>(value));
}
std::string& StlHelper::appendString(std::string& s, signed char value, const std::string& format) {
    return s += Format(format.c_str(), static_cast<int>(value));
}
std::string& StlHelper::appendString(std::string& s, unsigned char value, const std::string& format) {
    return s += Format(format.c_str(), static_cast<int>(value));
}
// The format must take a double here: 2.5 with "%.2f" appends 2.50. The float overload converts to
// double and follows the same rule.
std::string& StlHelper::appendString(std::string& s, double value, const std::string& format) {
    return s += Format(format.c_str(), value);
}
std::string& StlHelper::appendString(std::string& s, float value, const std::string& format) {
    return s += Format(format.c_str(), static_cast<double>(value));
}

std::string StlHelper::dbText(const std::string& text) {
    return "'" + text + "', ";
}

// Forces both ends of a message: one final period is added or removed, and the first ASCII letter
// is made upper or lower case. "done." with capitalize set and period not set gives "Done".
std::string StlHelper::messageStr(const std::string& text, bool capitalize, bool period) {
    if (text.empty())
        return text;
    std::string out(text);
    if (period) {
        if (out.back() != '.')
            out += '.';
    } else if (out.back() == '.') {
        out.pop_back();
    }
    // Removing the period from a text that was only "." leaves nothing to change the case of.
    if (!out.empty())
        out[0] = capitalize ? AsciiUpper(out[0]) : AsciiLower(out[0]);
    return out;
}

// ---- conversions, streams and files ----

std::string StlHelper::WToA(const wchar_t* text) {
    if (!text)
        return std::string();
    std::string out;
    for (const wchar_t* p = text; *p; ++p) {
        // One character that cannot be appended discards the whole result, so callers get the
        // complete text or an empty one, never a part.
        if (!vexa::text::Utf8Append(out, static_cast<uint32_t>(*p)))
            return std::string();
    }
    return out;
}

std::wstring StlHelper::AToW(const char* text) {
    if (!text)
        return std::wstring();
    std::wstring out;
    const std::string_view s(text);
    std::string_view::size_type pos = 0;
    while (pos < s.size()) {
        uint32_t cp = 0;
        std::size_t len = vexa::text::Utf8Decode(s, pos, cp);
        // A length of 0 reports a failed decode. Returning here also keeps the loop finite, since
        // pos would not move.
        if (len == 0)
            return std::wstring();
        out += static_cast<wchar_t>(cp);
        pos += len;
    }
    return out;
}

std::string StlHelper::fromStram(std::istream& in) {
    in.clear();
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // tellg gives -1 on a stream that cannot seek, so the first test covers that case and an empty
    // stream. The upper bound is 32 * 1024 * 1024 bytes; from that size on the result is empty.
    if (size < 1 || size >= 33554432)
        return std::string();
    in.seekg(0, std::ios::beg);
    std::string out;
    out.reserve(static_cast<std::string::size_type>(size) + 1);
    out.resize(static_cast<std::string::size_type>(size), '\0');
    in.read(out.data(), size);
    // Cuts NULs at the end, among them the fill that remains when the read delivers fewer bytes
    // than measured.
    std::string::size_type keep = out.find_last_not_of('\0');
    if (keep != std::string::npos)
        out.resize(keep + 1);
    return out;
}

// True means that the file was rewritten or needed no change; false means that reading or writing
// it failed.
bool StlHelper::TransferRToNInConfigFile(const std::string& path) {
    std::string content;
    if (!vexa::os::ReadWholeFile(path, content))
        return false;
    // CR LF files already have line feeds; only files with bare carriage returns are converted.
    if (content.find('\r') == std::string::npos || content.find('\n') != std::string::npos)
        return true;
    for (char& ch : content)
        if (ch == '\r')
            ch = '\n';
    return vexa::os::WriteFileReplacing(path, content);
}

// ---- tests ----

bool StlHelper::DoesContainOnlyNumbers(const std::string& text) {
    // Digits alone pass: a sign, a space or a decimal point makes the answer false, as does an
    // empty text.
    if (text.empty())
        return false;
    for (char ch : text)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

bool StlHelper::DoesContainOnlyASCIIVisible(const std::string& text) {
    if (text.empty())
        return false;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        // The range leaves out the space (32), DEL (127) and every byte of a multi-byte UTF-8
        // character.
        if (c < 33 || c > 126)
            return false;
    }
    return true;
}

bool StlHelper::MatchWithQuestionMark(const char* pattern, const char* text, bool ignoreCase) {
    if (!pattern || !text)
        return false;
    const std::string_view pat(pattern), txt(text);
    const std::vector<std::string_view> p = vexa::text::Utf8Units(pat);
    const std::vector<std::string_view> t = vexa::text::Utf8Units(txt);
    // A pattern unit takes at most one text unit, so a shorter pattern cannot cover the text.
    if (p.size() < t.size())
        return false;
    auto equal = [ignoreCase](std::string_view a, std::string_view b) {
        if (a.size() != b.size())
            return false;
        // Case is ignored for single-byte units only; longer ones must be equal byte for byte.
        if (a.size() == 1 && ignoreCase)
            return AsciiUpper(a[0]) == AsciiUpper(b[0]);
        return a == b;
    };
    // reach[j]: the first i pattern units can match the first j text units.
    std::vector<char> reach(t.size() + 1, 0), next(t.size() + 1, 0);
    // Before any pattern unit is used, only the empty start of the text is matched.
    reach[0] = 1;
    for (const std::string_view& unit : p) {
        const bool any = unit == "?";
        // For "a?" against "a", reach starts as 1 0, becomes 0 1 after the a, and stays 0 1 after
        // the "?" taking nothing, so the text matches. Every entry of next is written in each
        // round, so what the swap left there has no effect.
        for (std::size_t j = 0; j <= t.size(); ++j) {
            bool ok = false;
            if (any && reach[j])
                ok = true; // "?" taking nothing
            if (j > 0 && reach[j - 1] && (any || equal(unit, t[j - 1])))
                ok = true;
            next[j] = ok;
        }
        reach.swap(next);
    }
    return reach[t.size()] != 0;
}

int StlHelper::filterStrsByHeaderAndNumber(const std::vector<std::string>& in, std::vector<std::string>& out,
                                           const std::string& header) {
    // in and out must be different vectors, since this would empty the input too.
    out.clear();
    for (const std::string& s : in) {
        if (s.compare(0, header.size(), header) != 0 || s.size() < header.size())
            continue;
        // A text equal to the header has nothing left to test and is kept: with header "eth", eth0
        // and eth pass while eth1.2 does not.
        if (s.find_first_not_of("0123456789", header.size()) == std::string::npos)
            out.push_back(s);
    }
    return static_cast<int>(out.size());
}

// Reads hexadecimal after "0x" and signed decimal otherwise, past leading spaces. Reading stops at
// the first character that is no digit, so "12ab" gives 12. On failure value is 0.
bool StlHelper::StrToIntHex(const std::string& text, int& value) {
    value = 0;
    std::string::size_type i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return false;
    const char* s = text.c_str() + i;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        const char* d = s + 2;
        if (vexa::os::HexDigitValue(*d) < 0)
            return false;
        // Unsigned arithmetic wraps at 32 bits without undefined behaviour, so "0xFFFFFFFF" is
        // accepted and gives -1.
        uint32_t v = 0;
        for (; vexa::os::HexDigitValue(*d) >= 0; ++d)
            v = v * 16 + static_cast<uint32_t>(vexa::os::HexDigitValue(*d));
        value = static_cast<int>(v);
        return true;
    }
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
    }
    if (*s < '0' || *s > '9')
        return false;
    uint32_t v = 0;
    for (; *s >= '0' && *s <= '9'; ++s)
        v = v * 10 + static_cast<uint32_t>(*s - '0');
    // Negated while unsigned, because 2147483648 does not fit an int: "-2147483648" gives exactly
    // the smallest int.
    value = static_cast<int>(negative ? 0u - v : v);
    return true;
}

std::string StlHelper::IntToText(int value) {
    return std::to_string(value);
}

// ---- free functions on character arrays ----

int OV_Tokenize(int max, char* text, char* tokens[], const char* delimiters) {
    // All slots are cleared first, so those behind the last token found stay null.
    for (int i = 0; i < max; ++i)
        tokens[i] = nullptr;
    if (max <= 0 || !text)
        return 0;
    int count = 0;
    char* save = nullptr;
    // strtok_r writes terminators into text, and the tokens point into it. The text must therefore
    // be writable and outlive them. Runs of delimiters give no empty tokens.
    for (char* tok = strtok_r(text, delimiters, &save); tok; tok = strtok_r(nullptr, delimiters, &save)) {
        tokens[count++] = tok;
        // Tested before the next token is fetched, so tokens is never written past max. With max
        // 2, "a b c" gives a and b, and c is left out.
        if (count == max)
            break;
    }
    return count;
}

// The caller owns the copy and releases it with OV_DELETESTR, which matches the new[] used here;
// free would not. text must not be null, because its length is taken at once.
char* OV_STRDUP(const char* text) {
    std::size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

// Takes the pointer by reference to null the caller's own variable, so a second call deletes null,
// which does nothing. Other copies of the pointer are not reset.
void OV_DELETESTR(char*& p) {
    delete[] p;
    p = nullptr;
}
