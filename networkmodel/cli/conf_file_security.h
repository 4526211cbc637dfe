#pragma once
// Masks the sensitive lines of a device configuration: a line that begins with one of a rule's
// keywords keeps the keyword, marked with the rule's prefix, and loses the rest to asterisks. The
// rules (by a caller-chosen type number) come from "fix_ConfigFileHiding.ini", the on/off switch from
// "ConfigFileHiding.ini", both in the configuration folder and found without regard to case.
//
// Settings text (ParseFileString): cut into lines at CR, LF, '[' and ']', each trimmed of spaces,
// empty ones dropped. The first line is the switch ("Option=1" / "Option=0"; blanks and double
// quotes around the value ignored, any other value leaves the switch). Every further line is
// "types|prefix|keywords": comma lists of type numbers (negative ones skipped) and keywords; lines of
// fewer than three non-empty fields are ignored; a later rule for a type replaces the earlier one.
//
// All state is process-wide and guarded by one re-entrant lock; nothing loads until LoadFile runs.

#include <map>
#include <string>
#include <vector>

struct SecuritySetting {
    int type = 0;
    std::string prefix;
    std::vector<std::string> items;
};

class CConfFileSecurity {
public:
    CConfFileSecurity() = delete;

    // Reads both files and parses them; true.
    static bool LoadFile();
    // The switch line, "\r\n", then the rules file (empty when it cannot be read); true.
    static bool GetFileString(std::string& out);
    // The first line of the switch file; "Option=0\n" when it is missing or has no line. True.
    static bool GetOptionFileString(std::string& out);
    // The whole rules file; false, out unchanged, when it cannot be read.
    static bool GetSettingFileString(std::string& out);
    // Replace the whole file; false when it cannot be written.
    static bool SetOptionFileString(const std::string& text);
    static bool SetSettingFileString(const std::string& text);
    // Replaces the rule table from the text; the switch changes only through its first line. True.
    static bool ParseFileString(const std::string& text);

    static bool GetIsRemoveSecureity(bool& on);
    // Sets the switch and writes it to the switch file; the result is the write's.
    static bool SetIsRemoveSecureity(bool on);

    // The text with the lines of the type's keywords masked; unchanged with the switch off, without a
    // rule for the type, or with a rule whose prefix is empty.
    static std::string ModifyConfigFileSecurity(const std::string& text, int type);

    // Kept for callers; they do nothing.
    static bool SaveFile() { return false; }
    static bool SetFileString(const std::string&) { return false; }
    static bool FormFileString(std::string&) { return true; }

    // Masks three samples with type 2 (logging the first two to "brell"), then turns hiding on.
    // Returns the empty text.
    static std::string Test();
};
