/*
 * Reads and writes INI settings at a path kept in a fixed buffer, leaving parsing and file edits
 * to the ini functions. Reads resolve their file through FsPath, which falls back to the shipped
 * settings while the writable file does not exist. Writes and removals go through WritePath, which
 * first copies the shipped text into place, so one changed key does not hide the remaining shipped
 * values. An empty path means no file: getters then answer their defaults or report failure, and
 * writes do nothing.
 */
#include "core/settings/conf.h"

#include "core/text/utf8.h"
#include "platform/os/file_lock.h"
#include "platform/os/ini_file.h"
#include "platform/os/install_root.h"
#include "platform/os/path_resolve.h"
#include "platform/os/whole_file.h"

#include <sys/stat.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace ini = vexa::os::ini;

namespace {

// Copies text into a caller's buffer, cut to its size and always terminated. A cut never ends inside
// a UTF-8 sequence, so a value too long for the buffer is still valid text.
void CopyCut(char* buffer, int size, std::string_view text) {
    if (!buffer || size <= 0)
        return;
    // One byte is held back for the terminator, so a buffer of 8 takes at most 7 bytes of text.
    size_t n = vexa::text::Utf8CutLength(text, static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// A name list in the private-profile form: each name ends in a NUL, the list in a second NUL. When the
// buffer is too small the list is cut and still ends in two NULs.
void CopyList(char* buffer, int size, const std::vector<std::string>& names) {
    if (!buffer || size <= 0)
        return;
    std::string list;
    for (const std::string& name : names) {
        list += name;
        list += '\0';
    }
    // The names "ab" and "cd" make 6 bytes and need 7 with the closing NUL. In a buffer of 6 the
    // list is cut to 4 bytes, "ab", NUL, "c", and the two NULs added after it fill the buffer
    // exactly.
    if (list.size() + 1 > static_cast<size_t>(size)) {
        if (size < 2) {
            buffer[0] = '\0';
            return;
        }
        list.resize(vexa::text::Utf8CutLength(list, static_cast<size_t>(size - 2)));
        list += '\0';
    }
    list += '\0';
    std::memcpy(buffer, list.data(), list.size());
}

// When the file exists, a default comes back without its trailing blanks, as the private-profile
// read gives it.
std::string_view WithoutTrailingBlanks(std::string_view text) {
    // Only spaces are stripped; text made of nothing else becomes empty.
    size_t end = text.find_last_not_of(' ');
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// A name list walked as the private-profile buffer is: it ends at the first empty name.
std::vector<std::string> UpToEmptyName(std::vector<std::string> names) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            names.resize(i);
            break;
        }
    }
    return names;
}

template <class T> std::string Fixed(T value, int precision) {
    // The largest double has 309 digits before the point, so with sign, point and twenty decimals
    // it takes 331 characters.
    char buf[512]; // wide enough for any double in fixed notation with twenty decimals
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::fixed, precision);
    // to_chars writes no terminator, so the string is built from the end pointer it returns.
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

} // namespace

CConf::CConf(const char* name) {
    // SetConfFileName leaves the path alone when the name is null, so the buffer must hold an
    // empty string before the call.
    m_szPath[0] = '\0';
    SetConfFileName(name);
}

bool CConf::SetConfFileName(const char* name) {
    if (!name)
        return false;
    // Naming a file drops any shipped fallback, so only BindWritableSettings can leave one set.
    m_shipped.clear();
    std::string path = name;
    // A bare name such as "Graphics.ini" is placed in the install root's conf folder; a name
    // holding either kind of slash is used as given.
    if (path.find_first_of("/\\") == std::string::npos)
        path = vexa::os::InstallRoot() + "conf/" + path;
    // The longest path accepted is MAX_PATH_LEN - 1 bytes, which leaves room for the terminator. A
    // longer one leaves the object with no file instead of a cut path that could name another.
    if (path.size() >= MAX_PATH_LEN) {
        m_szPath[0] = '\0';
        return false;
    }
    std::memcpy(m_szPath, path.c_str(), path.size() + 1);
    return true;
}

bool CConf::BindWritableSettings() {
    const std::string shipped = vexa::os::InstallRoot() + "conf/Graphics.ini";
    const std::string writable = vexa::os::WritableSettingsFile();
    if (!SetConfFileName(writable.c_str()))
        return false;
    // This must follow SetConfFileName, which clears m_shipped. When both paths resolve to the
    // same file there is nothing to fall back to or seed from.
    if (vexa::os::ResolvePath(writable) != vexa::os::ResolvePath(shipped))
        m_shipped = shipped;
    return true;
}

std::string CConf::FsPath() const {
    if (!m_szPath[0])
        return std::string();
    std::string path = vexa::os::ResolvePath(m_szPath);
    // Checked on every call, so reads move to the writable file as soon as it exists.
    if (!m_shipped.empty() && !vexa::os::PathExists(path))
        return vexa::os::ResolvePath(m_shipped);
    return path;
}

std::string CConf::WritePath() {
    if (!m_szPath[0])
        return std::string();
    std::string path = vexa::os::ResolvePath(m_szPath);
    if (m_shipped.empty() || vexa::os::PathExists(path))
        return path;
    // Seeded under the folder's lock, which every INI write takes too, so a process that seeds
    // late never replaces another's first write with the shipped text.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // Failures from here on are not reported: the writable path is returned whether or not the
    // seeding worked.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    vexa::os::FileLock lock(folder.string(), vexa::os::FileLock::Kind::Folder);
    std::string shipped;
    // Existence is tested again under the lock, because another process may have created the file
    // since the first test.
    if (lock.Held() && !vexa::os::PathExists(path) &&
        vexa::os::ReadWholeFile(vexa::os::ResolvePath(m_shipped), shipped))
        vexa::os::WriteFileReplacing(path, shipped);
    return path;
}

bool CConf::IsFileExist() const {
    return m_szPath[0] && vexa::os::PathExists(FsPath());
}

int64_t CConf::_GetFileSize() const {
    std::string path = FsPath();
    struct stat st {};
    // Callers take a negative size as "no file", so an existing file of 0 bytes still counts as
    // present.
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

void CConf::GetStringValue(const char* section, const char* key, char* buffer, int size,
                           const char* def) const {
    if (!buffer || size <= 0)
        return;
    std::memset(buffer, 0, static_cast<size_t>(size));
    // With no file this copy is the final answer, so the default keeps its trailing blanks in that
    // case.
    if (def)
        CopyCut(buffer, size, def);
    if (!IsFileExist())
        return;
    std::string path = FsPath();
    // A null section asks for the list of section names, and a null key for the key names of that
    // section.
    if (!section) {
        CopyList(buffer, size, ini::SectionNames(path));
    } else if (!key) {
        CopyList(buffer, size, ini::KeyNames(path, section));
    } else if (auto value = ini::GetValue(path, section, key)) {
        // A key that is present but empty gives an empty string here, not the default as in
        // GetIniKeyValue.
        CopyCut(buffer, size, *value);
    } else if (def) {
        CopyCut(buffer, size, WithoutTrailingBlanks(def));
    }
}

int CConf::GetIntValue(const char* section, const char* key, int def) const {
    if (!section || !key || !IsFileExist())
        return def;
    auto value = ini::GetValue(FsPath(), section, key);
    // The default covers only a missing key; an empty value still goes to ParseInt, whereas
    // GetDoubleValue treats it as missing.
    return value ? ini::ParseInt(*value) : def;
}

double CConf::GetDoubleValue(const char* section, const char* key, double def) const {
    if (!section || !key || !IsFileExist())
        return def;
    auto value = ini::GetValue(FsPath(), section, key);
    return value && !value->empty() ? ini::ParseDouble(*value) : def;
}

float CConf::GetFloatValue(const char* section, const char* key, float def) const {
    return static_cast<float>(GetDoubleValue(section, key, static_cast<double>(def)));
}

bool CConf::GetBoolValue(const char* section, const char* key, bool def) const {
    if (!IsFileExist())
        return def;
    // The default travels as 1 or 0, and any nonzero number, 2 or -1 included, reads as true.
    return GetIntValue(section, key, def ? 1 : 0) != 0;
}

void CConf::Write(const char* section, const char* key, const char* text) {
    std::string path = WritePath();
    if (path.empty() || !section)
        return;
    // Null arguments delete: a null key removes the whole section and a null text removes the key,
    // so SetValue with a null string is a removal.
    if (!key)
        ini::RemoveSection(path, section);
    else if (!text)
        ini::RemoveKey(path, section, key);
    else
        ini::WriteValue(path, section, key, text);
}

void CConf::SetValue(const char* section, const char* key, const char* text) {
    Write(section, key, text);
}

void CConf::SetValue(const char* section, const char* key, int value) {
    Write(section, key, std::to_string(value).c_str());
}

void CConf::SetValue(const char* section, const char* key, float value) {
    // Four decimals: 0.1f is stored as 0.1000.
    Write(section, key, Fixed(value, 4).c_str());
}

void CConf::SetValue(const char* section, const char* key, double value) {
    // Twenty decimals show the binary value behind the number: 0.1 is stored as
    // 0.10000000000000000555.
    Write(section, key, Fixed(value, 20).c_str());
}

void CConf::SetValue(const char* section, const char* key, bool value) {
    Write(section, key, value ? "1" : "0");
}

bool CConf::GetIniAllSection(std::vector<std::string>& sections) const {
    if (_GetFileSize() < 0)
        return false;
    std::vector<std::string> names = UpToEmptyName(ini::SectionNames(FsPath()));
    // Names are appended to what the caller's vector already holds, while the result tells only
    // whether this call found any.
    sections.insert(sections.end(), names.begin(), names.end());
    return !names.empty();
}

bool CConf::GetIniSectionAllKey(const char* section, std::vector<std::string>& keys) const {
    if (!section || _GetFileSize() < 0)
        return false;
    std::vector<std::string> names = UpToEmptyName(ini::KeyNames(FsPath(), section));
    keys.insert(keys.end(), names.begin(), names.end());
    return !names.empty();
}

bool CConf::GetIniSectionAllValues(const char* section,
                                   std::vector<std::pair<std::string, std::string>>& values) const {
    if (!section || !*section || _GetFileSize() < 0)
        return false;
    std::string path = FsPath();
    std::vector<std::string> keys = UpToEmptyName(ini::KeyNames(path, section));
    for (const std::string& key : keys)
        values.emplace_back(key, ini::GetValue(path, section, key).value_or(std::string()));
    return !keys.empty();
}

bool CConf::GetIniSectionAllValues(const char* section, std::map<std::string, std::string>& values) const {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (!GetIniSectionAllValues(section, pairs))
        return false;
    // Insert never overwrites: a key already in the caller's map keeps its old value, and of
    // repeated keys the first pair wins.
    values.insert(pairs.begin(), pairs.end());
    return true;
}

std::string CConf::GetIniKeyValue(const char* section, const char* key, const char* def) const {
    std::string fallback = def ? def : "";
    if (!section || !key || _GetFileSize() < 0)
        return fallback;
    auto value = ini::GetValue(FsPath(), section, key);
    return value && !value->empty() ? *value : fallback;
}

char* CConf::GetIniKeyValue2(const char* section, const char* key) const {
    if (!section || !key || _GetFileSize() < 0)
        return nullptr;
    auto value = ini::GetValue(FsPath(), section, key);
    if (!value || value->empty())
        return nullptr;
    // The caller owns this array and must free it with delete[]; a missing or empty value gives
    // null instead.
    char* out = new char[value->size() + 1];
    std::memcpy(out, value->c_str(), value->size() + 1);
    return out;
}

std::string CConf::GetIniSectionValue(const char* section) const {
    std::string out;
    if (!section || !*section || _GetFileSize() < 0)
        return out;
    // Entries a=1 and b=2 come out as "a=1" and "b=2", each closed by a newline, the last one too.
    for (const auto& [key, value] : ini::SectionLines(FsPath(), section))
        out += key + "=" + value + "\n";
    return out;
}

bool CConf::RemoveSection(const char* section) {
    if (!section || !*section)
        return false;
    // WritePath seeds the writable file first, so a section known only from the shipped settings
    // can be removed from the copy.
    std::string path = WritePath();
    return !path.empty() && ini::RemoveSection(path, section);
}

bool CConf::RemoveKey(const char* section, const char* key) {
    if (!section || !*section || !key || !*key)
        return false;
    std::string path = WritePath();
    return !path.empty() && ini::RemoveKey(path, section, key);
}

void CConf::LoadStringValue(const CConf& first, const CConf& second, const char* section, const char* key,
                            char* buffer, int size, const char* def) {
    if (!buffer || size <= 0)
        return;
    first.GetStringValue(section, key, buffer, size, def);
    // The first result needs its own copy, because the second read clears the buffer before it
    // uses its default.
    std::string firstValue(buffer);
    second.GetStringValue(section, key, buffer, size, firstValue.c_str());
}

int CConf::LoadIntValue(const CConf& first, const CConf& second, const char* section, const char* key,
                        int def) {
    // The second file wins over the first, and the first over def: with def 5 and 7 in the first
    // file, the answer is 7 if the second lacks the key and 9 if it holds 9.
    return second.GetIntValue(section, key, first.GetIntValue(section, key, def));
}
