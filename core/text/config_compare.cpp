#include "core/text/config_compare.h"

#include "core/text/stl_helper.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// Yields the lines of a configuration that take part in a comparison.
class SignificantLines {
public:
    explicit SignificantLines(std::istream& in) : m_in(in) {}

    bool Next(std::string& out) {
        std::string line;
        while (!m_ended && std::getline(m_in, line)) {
            if (line.find_first_not_of(" \t\r\n") == std::string::npos)
                continue;
            if (line[0] == '!' || line[0] == '#')
                continue;
            if (StlHelper::findIgnoreCase(line, "ntp clock-period", 0) != std::string::npos)
                continue;
            if (static_cast<unsigned char>(line[0]) == 0xFF)
                break; // an end-of-file mark
            std::string::size_type end = line.find_last_not_of("\r\n");
            if (end == std::string::npos)
                continue;
            line.resize(end + 1);
            out.swap(line);
            return true;
        }
        m_ended = true;
        return false;
    }

private:
    std::istream& m_in;
    bool m_ended = false;
};

// A line as text mode delivers it: the carriage return of a CR LF pair is not part of it.
bool ReadTextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

constexpr std::size_t kWindow = 9;

} // namespace

bool CompareConfigFile(std::istream& first, std::istream& second, bool strict) {
    SignificantLines a(first), b(second);
    std::string lineA, lineB;
    if (strict) {
        while (a.Next(lineA)) {
            if (!b.Next(lineB) || lineA != lineB)
                return false;
        }
        return !b.Next(lineB);
    }

    std::vector<std::string> window;
    while (window.size() < kWindow && b.Next(lineB))
        window.push_back(lineB);

    bool inStep = false;
    std::size_t next = 0;     // the window line to compare next
    std::size_t searched = 0; // lines of the first file that looked for their match
    while (a.Next(lineA)) {
        if (!inStep) {
            if (searched == kWindow)
                return false;
            ++searched;
            for (std::size_t p = 0; p < window.size(); ++p) {
                if (window[p] == lineA) {
                    inStep = true;
                    next = p + 1;
                    break;
                }
            }
            continue;
        }
        if (next < window.size())
            lineB = window[next++];
        else if (!b.Next(lineB))
            return false;
        if (lineA != lineB)
            return false;
    }
    // Lines left in the window count as extra lines of the second file, as lines read later do.
    return inStep && next == window.size() && !b.Next(lineB);
}

bool CompareConfigFile(const char* first, const char* second, bool strict) {
    if (!first || !*first || !second || !*second)
        return false;
    std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
    return CompareConfigFile(a, b, strict);
}

bool CompareTextFile(const char* first, const char* second) {
    if (!first || !*first || !second || !*second)
        return false;
    std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
    std::string lineA, lineB;
    while (ReadTextLine(a, lineA)) {
        if (!ReadTextLine(b, lineB))
            lineB.clear();
        if (!lineA.empty() && static_cast<unsigned char>(lineA[0]) == 0xFF)
            break;
        if (!lineB.empty() && static_cast<unsigned char>(lineB[0]) == 0xFF)
            return false;
        if (lineA != lineB)
            return false;
    }
    // Only empty lines may follow in the second file.
    while (ReadTextLine(b, lineB))
        if (!lineB.empty())
            return false;
    return true;
}
