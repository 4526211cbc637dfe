#pragma once

#include <string>

// Any text as a valid file name and back, with a reversible escape led by a capital X, and the
// file names under which a show command's output on a device is stored:
// device + "$$$" + command + "$$$" + time + "." + ext. The system argument selects the file-name
// rules; only 0 (Windows rules, the strictest) is defined, any other value gives "" or false.
class CFileName {
public:
    CFileName() = default;

    // "" when the text is null or holds a character outside blank..tilde.
    static std::string ToSysFileName(const char* text, int system);
    static std::string FromSysFileName(const char* text, int system);
    static bool SysFileNameIsValid(const char* text, int system, bool allowDot);
    static std::string SysFileNameForbiddenChars(int system);

    static std::string ToShowCommandFilter(const std::string& device);
    static std::string ToShowCommandResultFilter(const std::string& device, const std::string& command);
    static std::string ToShowCommandResultFileName(const std::string& device, const std::string& command,
                                                   const std::string& time, const std::string& ext);
    // False when a separator is missing; the device is set once the first one is found.
    static bool FromShowCommandResultFileName2(const std::string& fileName, std::string& device,
                                               std::string& command, std::string& time);
    static void FromShowCommandResultFileName(const std::string& fileName, std::string& device,
                                              std::string& command, std::string& time);

private:
    static std::string ToWinSysFileName(const char* text);
    static std::string FromWinSysFileName(const char* text);
    static bool WinSysFileNameIsValid(const char* text, bool allowDot);
    static bool WinSysFileNameCharIsValid(char c, bool allowDot);
    static std::string WinSysFileNameForbiddenChars();
};
