/*
 * Encodes text into names that the Windows rules accept, decodes it again, and uses that pair to
 * build and split the names of stored command output. The builders nest, so for the same arguments
 * each shorter filter is a prefix of the longer one and of the full file name. Splitting goes the
 * other way: the name is cut at the separators first and the parts are decoded afterwards.
 */
#include "core/base/file_name.h"

#include "core/storage/host_name.h"

namespace {

// In code order: the code letter of a forbidden character is 'a' + its position.
const char kForbidden[] = "\\/:*?\"<>|.";
// Leaves out the terminating zero, so there are 10 characters with the codes a to j. Names already
// encoded depend on this order.
const size_t kForbiddenCount = sizeof kForbidden - 1;
const char kEscape = 'X';
const char kSeparator[] = "$$$";

// Bytes from 0x80 up fail whether char is signed or not, so text beyond ASCII is refused.
bool IsPrintable(char c) {
    return c >= ' ' && c <= '~';
}

} // namespace

std::string CFileName::ToSysFileName(const char* text, int system) {
    return system == 0 ? ToWinSysFileName(text) : std::string();
}

std::string CFileName::FromSysFileName(const char* text, int system) {
    return system == 0 ? FromWinSysFileName(text) : std::string();
}

bool CFileName::SysFileNameIsValid(const char* text, int system, bool allowDot) {
    return system == 0 && WinSysFileNameIsValid(text, allowDot);
}

std::string CFileName::SysFileNameForbiddenChars(int system) {
    return system == 0 ? WinSysFileNameForbiddenChars() : std::string();
}

std::string CFileName::ToWinSysFileName(const char* text) {
    std::string out;
    if (!text)
        return out;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        // One character outside the range empties the whole result, so no partly encoded name is
        // returned.
        if (!IsPrintable(c))
            return std::string();
        // The position gives the letter: in "a/b" the slash is at 1, so the result is "aXbb", read
        // back as a, Xb, b.
        const void* hit = std::char_traits<char>::find(kForbidden, kForbiddenCount, c);
        if (c == kEscape) {
            out += "XX";
        } else if (hit) {
            out += kEscape;
            out += static_cast<char>('a' + (static_cast<const char*>(hit) - kForbidden));
        } else {
            out += c;
        }
    }
    return out;
}

std::string CFileName::FromWinSysFileName(const char* text) {
    std::string out;
    if (!text)
        return out;
    for (const char* p = text; *p; ++p) {
        if (*p != kEscape) {
            out += *p;
            continue;
        }
        // This steps onto the code letter and the loop's increment steps past it. A terminating
        // zero must therefore leave the loop at once, or the walk would run beyond the text.
        auto code = static_cast<unsigned char>(*++p);
        if (code == 0)
            break; // a lone escape at the end is dropped
        // Xd gives '*', the character at position 3. From k upwards only the X is dropped, so Xm
        // gives m.
        if (code == static_cast<unsigned char>(kEscape))
            out += kEscape;
        else if (code >= 'a' && code < 'a' + kForbiddenCount)
            out += kForbidden[code - 'a'];
        else if (code > 'a' + kForbiddenCount - 1)
            out += static_cast<char>(code);
        // anything below 'a' is not a code: both characters are dropped
    }
    return out;
}

bool CFileName::WinSysFileNameCharIsValid(char c, bool allowDot) {
    if (!IsPrintable(c))
        return false;
    // The dot is also in kForbidden, so it has to be decided before the lookup or allowDot would
    // have no effect.
    if (c == '.')
        return allowDot;
    return std::char_traits<char>::find(kForbidden, kForbiddenCount, c) == nullptr;
}

// An empty text passes, since it has no character to refuse; null does not.
bool CFileName::WinSysFileNameIsValid(const char* text, bool allowDot) {
    if (!text)
        return false;
    for (const char* p = text; *p; ++p)
        if (!WinSysFileNameCharIsValid(*p, allowDot))
            return false;
    return true;
}

std::string CFileName::WinSysFileNameForbiddenChars() {
    return std::string(kForbidden, kForbiddenCount);
}

std::string CFileName::ToShowCommandFilter(const std::string& device) {
    return CHostName::TransformHostName(device.c_str()) + kSeparator;
}

std::string CFileName::ToShowCommandResultFilter(const std::string& device, const std::string& command) {
    return ToShowCommandFilter(device) + ToWinSysFileName(command.c_str()) + kSeparator;
}

std::string CFileName::ToShowCommandResultFileName(const std::string& device, const std::string& command,
                                                   const std::string& time, const std::string& ext) {
    // Encoding turns dots in the command and time into Xj, while ext is appended as given.
    return ToShowCommandResultFilter(device, command) + ToWinSysFileName(time.c_str()) + "." + ext;
}

bool CFileName::FromShowCommandResultFileName2(const std::string& fileName, std::string& device,
                                               std::string& command, std::string& time) {
    std::string::size_type first = fileName.find(kSeparator);
    if (first == std::string::npos)
        return false;
    device = CHostName::ToHostName(fileName.substr(0, first).c_str());
    std::string::size_type begin = first + 3;
    std::string::size_type end = fileName.rfind('.');
    // With no dot after the first separator there is no extension to cut, and the rest runs to the
    // end of the name.
    if (end == std::string::npos || end < begin)
        end = fileName.size();
    std::string rest = fileName.substr(begin, end - begin);
    // The first match can start too early: in "a$$$$10" it is at 1, and the loop below moves it to
    // 2, giving the command "a$" and the time "10".
    std::string::size_type second = rest.find(kSeparator);
    if (second == std::string::npos)
        return false;
    // A command may end in "$" (a line-end anchor): the separator is the last three of a run of "$".
    while (second + 3 < rest.size() && rest[second + 3] == '$')
        ++second;
    command = FromWinSysFileName(rest.substr(0, second).c_str());
    time = FromWinSysFileName(rest.substr(second + 3).c_str());
    return true;
}

void CFileName::FromShowCommandResultFileName(const std::string& fileName, std::string& device,
                                              std::string& command, std::string& time) {
    // The result is dropped: when a separator is missing, command and time keep the values the
    // caller put in.
    FromShowCommandResultFileName2(fileName, device, command, time);
}
