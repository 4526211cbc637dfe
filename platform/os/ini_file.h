#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexa::os {

// Private-profile (INI) file access. Every call goes to the file: nothing is cached, so a value one
// caller writes is seen at once by every other. Section and key names compare without regard to
// ASCII case and the first match in the file wins; lines are kept in file order, and lines the
// engine does not understand (comments, text before the first section) are kept as they are.
// CR LF, LF and a lone CR all end a line; lines a write adds follow the file's first ending.
// A line "=value" holds the empty key.
//
// Writes create the file (never its folder) and run a read-modify-write under an exclusive advisory
// lock on the file's folder, so writers in this process and in other processes never lose each
// other's changes; the new text goes to a temporary file in the same folder that is renamed into
// place, so a crash never leaves a half-written file and readers need no lock.
//
// Paths are taken as given ('\\' read as '/'); case-insensitive lookup of the path is the caller's.
namespace ini {

// The value of a key, trimmed, without one pair of double quotes standing at both of its ends;
// nullopt when the file, the section or the key is missing.
std::optional<std::string> GetValue(std::string_view path, std::string_view section, std::string_view key);

// The section names in file order (a name repeated later in the file is listed once).
std::vector<std::string> SectionNames(std::string_view path);

// The key names of a section in file order (a repeated key is listed once).
std::vector<std::string> KeyNames(std::string_view path, std::string_view section);

// Every key=value line of a section, in file order, values trimmed and quotes kept.
std::vector<std::pair<std::string, std::string>> SectionLines(std::string_view path,
                                                              std::string_view section);

// Creates or replaces a key, adding the section and the file as needed. A value with outer blanks or
// outer double quotes is stored in one more pair of quotes, so GetValue gives it back as written.
// False when the file cannot be written (missing folder, read-only file), or when a name could never
// be read back as written: empty, with outer blanks or a line break, a section name holding ']', a key
// holding '=' or starting with ';' or '['; and when the value holds a line break (it would add lines).
bool WriteValue(std::string_view path, std::string_view section, std::string_view key,
                std::string_view value);

// Removes the first section of that name with its keys. True also when there was nothing to remove.
bool RemoveSection(std::string_view path, std::string_view section);

// Removes the first line of the key in the first section of that name. True also when there was
// nothing to remove.
bool RemoveKey(std::string_view path, std::string_view section, std::string_view key);

// The leading decimal integer of a value (optional sign), 0 when there is none. The digits are read
// modulo 2^32 before the sign applies, so "4294967297" is 1 and "4294967295" is -1.
int ParseInt(std::string_view text);

// The leading decimal number of a value, read in the C locale; 0 when there is none.
double ParseDouble(std::string_view text);

} // namespace ini
} // namespace vexa::os
