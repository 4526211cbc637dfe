/*
 * Parses a format text once into literal pieces and placeholder numbers, then joins them with the
 * stored parameters on demand. SetFormat fills two parallel lists: segment i is the text before
 * placeholder i, and one extra segment holds the tail. Parameters are kept as text whatever type
 * they came in, so GetParam parses a number back out of that text. Format and parameters don't
 * depend on each other until Build matches them, so either can be set first or replaced alone.
 */
#include "core/text/str_format.h"

#include <charconv>
#include <climits>
#include <locale>
#include <sstream>

namespace {

// The classic locale keeps "." as the decimal point whatever the global locale is. Default stream
// precision gives six significant digits, so 1234567.0 becomes "1.23457e+06".
std::string FormatDoubleText(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

template <class T> void ReadNumber(const std::string& text, T& value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    // A failed extraction can overwrite its target with 0, so the number is read into a separate
    // variable and the caller's value survives.
    T read{};
    if (in >> read)
        value = read;
}

bool AllDigits(const std::string& s, std::string::size_type b, std::string::size_type e) {
    // An empty range is refused, which keeps "{}" as literal text.
    if (b >= e)
        return false;
    for (std::string::size_type i = b; i < e; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

} // namespace

void StrFormat::SetFormat(const std::string& format) {
    m_format = format;
    m_segments.clear();
    m_indexes.clear();
    std::string work = format;
    std::string::size_type segStart = 0, pos = 0;
    for (;;) {
        std::string::size_type open = work.find('{', pos);
        if (open == std::string::npos)
            break;
        std::string::size_type close = work.find('}', open + 1);
        if (close != std::string::npos && AllDigits(work, open + 1, close)) {
            int index = INT_MAX; // an index too large for an int can never name a parameter
            std::from_chars(work.data() + open + 1, work.data() + close, index);
            m_indexes.push_back(index);
            m_segments.push_back(work.substr(segStart, open - segStart));
            segStart = pos = close + 1;
            continue;
        }
        // Only the working copy loses the backslash. For "{\0}" it becomes "{0}", and the search
        // resumes after the brace, so the digits aren't taken for a placeholder.
        if (open + 1 < work.size() && work[open + 1] == '\\')
            work.erase(open + 1, 1);
        // Moving on by one character lets "{a{0}" still find the placeholder at position 2, with
        // "{a" as its segment.
        pos = open + 1;
    }
    m_segments.push_back(work.substr(segStart));
}

StrFormat& StrFormat::AddParam(int value) {
    m_params.push_back(std::to_string(value));
    return *this;
}

StrFormat& StrFormat::AddParam(const std::string& value) {
    m_params.push_back(value);
    return *this;
}

StrFormat& StrFormat::AddParam(double value) {
    m_params.push_back(FormatDoubleText(value));
    return *this;
}

StrFormat& StrFormat::operator<<(int64_t value) {
    m_params.push_back(std::to_string(value));
    return *this;
}

bool StrFormat::SetParam(int i, int value) {
    return SetParam(i, std::to_string(value));
}

bool StrFormat::SetParam(int i, const std::string& value) {
    if (i < 0 || i >= GetParamCount())
        return false;
    m_params[static_cast<std::size_t>(i)] = value;
    return true;
}

bool StrFormat::SetParam(int i, double value) {
    return SetParam(i, FormatDoubleText(value));
}

bool StrFormat::GetParam(int i, int& value) const {
    if (i < 0 || i >= GetParamCount())
        return false;
    ReadNumber(m_params[static_cast<std::size_t>(i)], value);
    return true;
}

bool StrFormat::GetParam(int i, std::string& value) const {
    if (i < 0 || i >= GetParamCount())
        return false;
    value = m_params[static_cast<std::size_t>(i)];
    return true;
}

bool StrFormat::GetParam(int i, double& value) const {
    if (i < 0 || i >= GetParamCount())
        return false;
    ReadNumber(m_params[static_cast<std::size_t>(i)], value);
    return true;
}

int StrFormat::Build(std::string& result, std::string& /*second*/) const {
    std::string out;
    // With "a{1}b{0}" and the parameters x, y, the segments are "a", "b", "" and the indexes 1, 0,
    // which gives "aybx".
    for (std::size_t i = 0; i < m_indexes.size(); ++i) {
        int index = m_indexes[i];
        if (index < 0 || index >= GetParamCount())
            return 1;
        out += m_segments[i];
        out += m_params[static_cast<std::size_t>(index)];
    }
    if (!m_segments.empty())
        out += m_segments.back();
    result = std::move(out);
    return 0;
}

// An empty answer can mean a missing parameter or an empty result; Build tells them apart.
std::string StrFormat::str() const {
    std::string result, unused;
    return Build(result, unused) == 0 ? result : std::string();
}
