/*
 * Reads a text file line by line and writes printf-style text through one C stream, opened in
 * binary mode so that line ends arrive unchanged and are stripped here. Raw line reading feeds the
 * valid-line filter, which in turn feeds the buffered call operator. The getline buffer outlives
 * each open file and is freed only by the destructor.
 */
#include "graphics/storage/rw_file_ex.h"

#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

// Read-write is tested first, so it wins when both bits are set. Writing without the create bit
// gives "r+b", since "wb" would empty the file.
const char* FopenMode(unsigned flags) {
    const bool create = flags & CRWFileEx::modeCreate;
    if (flags & CRWFileEx::modeReadWrite)
        return create ? "w+b" : "r+b";
    if (flags & CRWFileEx::modeWrite)
        return create ? "wb" : "r+b";
    return create ? "w+b" : "rb";
}

bool IsAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

CRWFileEx::CRWFileEx(const std::string& path, unsigned openFlags) {
    // Open returns straight after a failed fopen, so errno still holds the reason.
    if (!Open(path, openFlags))
        throw std::system_error(errno, std::generic_category());
}

CRWFileEx::~CRWFileEx() {
    Close();
    std::free(m_getline);
}

bool CRWFileEx::Open(const std::string& path, unsigned openFlags) {
    Close();
    m_file = std::fopen(path.c_str(), FopenMode(openFlags));
    if (!m_file)
        return false;
    m_path = path;
    m_line.clear();
    return true;
}

void CRWFileEx::Close() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_path.clear();
}

bool CRWFileEx::ReadLine(std::string& line) {
    if (!m_file)
        return false;
    const ssize_t n = ::getline(&m_getline, &m_getlineSize, m_file);
    if (n < 0)
        return false;
    std::size_t len = static_cast<std::size_t>(n);
    // One line feed goes first, then one carriage return: "ab\r\n" has n = 4 and leaves len = 2.
    // The last line of a file may have neither.
    if (len > 0 && m_getline[len - 1] == '\n')
        --len;
    if (len > 0 && m_getline[len - 1] == '\r')
        --len;
    line.assign(m_getline, len);
    return true;
}

bool CRWFileEx::IsValidLine(const std::string& text) {
    if (!text.empty() && text[0] == '#')
        return false;
    // A byte past ASCII is part of a letter (UTF-8 or the legacy code page): a name written in another script
    // is a line of its own, not one to pass over.
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (IsAsciiAlnum(u) || c == '!' || u >= 0x80)
            return true;
    }
    return false;
}

bool CRWFileEx::ReadValidLine(std::string& line) {
    while (ReadLine(line)) {
        if (IsValidLine(line))
            return true;
    }
    return false;
}

const char* CRWFileEx::operator()() {
    return ReadValidLine(m_line) ? m_line.c_str() : nullptr;
}

bool CRWFileEx::IsSeparator(char c) {
    return c == '\t' || c == '\n' || c == ' ' || c == '(' || c == ')' || c == ';';
}

// Splits at spaces only, so a tab within the text stays in its part: "a  b\tc" gives "a" and
// "b\tc". A blank line adds nothing and still answers true.
bool CRWFileEx::ReadValidData(const std::string& line, std::vector<std::string>& parts) {
    const auto first = line.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos)
        return true;
    const auto last = line.find_last_not_of(" \t\r\n\f\v");
    const std::string_view text(line.data() + first, last - first + 1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        if (end > pos)
            parts.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return true;
}

CRWFileEx& CRWFileEx::operator()(const char* format, ...) {
    if (!m_file || !format)
        return *this;
    // Most records are short: one pass into a stack buffer, a second one sized to fit when it was not.
    char buf[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first formatting pass uses up args, so the second needs a copy taken beforehand.
    va_copy(again, args);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    // n leaves out the closing zero: 511 characters fit the buffer, 512 need the second pass. A
    // negative n, a formatting error, writes nothing.
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof buf) {
        std::fwrite(buf, 1, static_cast<std::size_t>(n), m_file);
    } else if (n > 0) {
        std::string text(static_cast<std::size_t>(n) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, again);
        std::fwrite(text.data(), 1, static_cast<std::size_t>(n), m_file);
    }
    va_end(again);
    return *this;
}
