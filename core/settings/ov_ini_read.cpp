/*
 * Reads INI text into a map of groups, keys and values, answers typed lookups from it and writes
 * it back. LoadIni passes the whole file to Parse, a character-driven state machine that stores
 * finished pairs through AddSection. Setters update the map and, in ordered mode, also a list that
 * keeps groups and keys in the order they were added. SaveIni writes from that list in ordered
 * mode and from the map otherwise.
 */
#include "core/settings/ov_ini_read.h"

#include "platform/os/ini_file.h"
#include "platform/os/path_resolve.h"
#include "platform/os/whole_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Building a std::string from a null pointer is undefined, so null names and values are turned
// into empty ones here.
std::string Str(const char* text) {
    return text ? std::string(text) : std::string();
}

} // namespace

bool COVIniRead::LoadIni(const char* path) {
    if (!path || !*path)
        return false;
    std::string bytes;
    if (!vexa::os::ReadWholeFile(vexa::os::NativePath(path), bytes))
        return false;
    try {
        m_pBuffer = new char[bytes.size() + 1];
        std::memcpy(m_pBuffer, bytes.data(), bytes.size());
        m_pBuffer[bytes.size()] = '\0';
        Parse(m_pBuffer, bytes.size());
    } catch (const std::bad_alloc&) {
        // Pairs stored before memory ran out stay in the map even though the load reports false.
        delete[] m_pBuffer;
        m_pBuffer = nullptr;
        return false;
    }
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    return true;
}

void COVIniRead::Destroy() {
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    m_doc.clear();
    m_groups.clear();
}

// Example: in "[a]\r\nk = v\r\n" the bracket pair sets group "a", "k " is collected up to the
// equals sign and " v" up to the carriage return, and AddSection trims them to a/k/v. There is no
// comment syntax: ";x=1" is stored under the key ";x".
void COVIniRead::Parse(const char* text, std::size_t length) {
    enum State { Outside, GroupName, AfterGroupTab, Key, BeforeValue, Value };
    State state = Outside;
    std::string work, group, key;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        switch (state) {
        case Outside:
            if (c == '[') {
                work.clear();
                state = GroupName;
            }
            break;
        case GroupName:
            // A tab after at least one character ends the group name; what follows up to the
            // closing bracket is ignored.
            if (c == '\t') {
                if (!work.empty()) {
                    group = work;
                    state = AfterGroupTab;
                }
            } else if (c == '\n' || c == '\r') {
                // A header cut off by a line end is dropped, and the lines after it are skipped
                // until the next opening bracket.
                work.clear();
                state = Outside;
            } else if (c == ']') {
                group = work;
                work.clear();
                state = Key;
            } else {
                work += c;
            }
            break;
        case AfterGroupTab:
            if (c == ']') {
                work.clear();
                state = Key;
            } else if (c == '\n') {
                work.clear();
                state = Outside;
            }
            break;
        case Key:
            if (c == '\t' || c == '\n') {
                if (!work.empty()) {
                    key = work;
                    work.clear();
                    state = BeforeValue;
                }
            } else if (c == '=') {
                if (!work.empty()) {
                    key = work;
                    work.clear();
                    state = Value;
                } else {
                    // An equals sign at the start of a line has no key before it, so it becomes
                    // part of the key: "=a=1" gives key "=a".
                    work += c;
                }
            } else if (c == '[' && work.empty()) {
                state = GroupName;
            } else if (c != '\r') {
                work += c;
            }
            break;
        case BeforeValue:
            if (c == '=') {
                work.clear();
                state = Value;
            } else if (c == '\n') {
                work.clear();
                state = Key;
            }
            break;
        case Value:
            // Tabs before the value are skipped and a tab after it ends it, so "k=\tv\tnote"
            // stores "v".
            if (c == '\t') {
                if (!work.empty()) {
                    AddSection(group, key, work);
                    work.clear();
                    state = BeforeValue;
                }
            } else if (c == '\n' || c == '\r') {
                // An empty value is stored too, so "k=" followed by a line end counts as present.
                // After a carriage return, the newline arrives in state Key with nothing collected
                // and has no effect.
                AddSection(group, key, work);
                work.clear();
                state = Key;
            } else {
                work += c;
                // The last line may lack a line end, so its value is stored when the final
                // character is reached.
                if (i + 1 == length)
                    AddSection(group, key, work);
            }
            break;
        }
    }
}

void COVIniRead::CutOffSpace(std::string& text) {
    const std::string::size_type b = text.find_first_not_of(' ');
    if (b == std::string::npos)
        return; // only blanks: kept as they are
    const std::string::size_type e = text.find_last_not_of(' ');
    // Only outer spaces go: for "  a b " b is 2 and e is 4, so three characters, "a b", remain.
    text = text.substr(b, e - b + 1);
}

bool COVIniRead::AddSection(std::string group, std::string key, std::string value) {
    CutOffSpace(group);
    CutOffSpace(key);
    CutOffSpace(value);
    // A repeated key overwrites the earlier value, so the last one in the file wins.
    m_doc[group][key] = value;
    return true;
}

// Names are looked up as passed, while stored names are already trimmed, so callers must leave out
// surrounding spaces. The result points into the map and must not be kept across changes to it.
const std::string* COVIniRead::Find(const char* group, const char* key) const {
    auto g = m_doc.find(Str(group));
    if (g == m_doc.end())
        return nullptr;
    auto k = g->second.find(Str(key));
    return k == g->second.end() ? nullptr : &k->second;
}

void COVIniRead::GetValue(const char* group, const char* key, int& out, int def) const {
    out = def;
    // The default serves only a missing group or key; a value that is present, even an empty one,
    // goes to the parser.
    if (const std::string* v = Find(group, key))
        out = vexa::os::ini::ParseInt(*v);
}

void COVIniRead::GetValue(const char* group, const char* key, float& out, float def) const {
    out = def;
    if (const std::string* v = Find(group, key))
        out = static_cast<float>(vexa::os::ini::ParseDouble(*v));
}

void COVIniRead::GetValue(const char* group, const char* key, char* buffer, int size, const char* def) const {
    if (!buffer || size <= 0)
        return;
    buffer[0] = '\0';
    const std::string* v = Find(group, key);
    const std::string text = v ? *v : Str(def);
    // One byte is kept for the terminator: with size 4, "abcde" is cut to "abc".
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

void COVIniRead::Set(const char* group, const char* key, const std::string& value) {
    std::string g = Str(group), k = Str(key), v = value;
    CutOffSpace(g);
    CutOffSpace(k);
    CutOffSpace(v);
    // Whether the map already knows the group decides the path, so AddGroup runs only for new
    // groups and needs no duplicate check. Both stores get trimmed names, which FindGroup and
    // FindSection rely on for their exact comparison.
    auto it = m_doc.find(g);
    if (it != m_doc.end()) {
        it->second[k] = v;
        SetGroup(g.c_str(), k.c_str(), v.c_str());
    } else {
        AddSection(Str(group), Str(key), value);
        AddGroup(g.c_str(), k.c_str(), v.c_str());
    }
}

void COVIniRead::SetValue(const char* group, const char* key, int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    Set(group, key, text);
}

void COVIniRead::SetValue(const char* group, const char* key, float value) {
    // "%f" of a float never runs past a few dozen digits, but size it for the widest value.
    char text[64];
    // Six decimals are written, so 0.5 becomes "0.500000". The largest finite float needs 39
    // digits, a sign, a point and six decimals, 47 characters, which fits.
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    Set(group, key, text);
}

void COVIniRead::SetValue(const char* group, const char* key, const char* value) {
    Set(group, key, Str(value));
}

void COVIniRead::SetGroup(const char* group, const char* key, const char* value) {
    if (!m_ordered)
        return;
    sGroup* g = FindGroup(group);
    // A group only LoadIni read has no ordered entry: it stays out of the ordered list.
    if (!g)
        return;
    // An existing key keeps its place in the list and only its value changes; a new key goes to
    // the end of its group.
    if (sAttr* a = FindSection(g, key))
        a->value = Str(value);
    else
        g->attrs.push_back({Str(key), Str(value)});
}

void COVIniRead::AddGroup(const char* group, const char* key, const char* value) {
    if (!m_ordered)
        return;
    m_groups.push_back({Str(group), {{Str(key), Str(value)}}});
}

bool COVIniRead::SaveIni(const char* path) const {
    if (!path || !*path)
        return false;
    std::string out;
    if (m_ordered) {
        for (const sGroup& g : m_groups) {
            out += "[" + g.name + "]\r\n";
            for (const sAttr& a : g.attrs)
                out += a.key + "=" + a.value + "\r\n";
            out += "\r\n";
        }
    } else {
        for (const auto& [name, section] : m_doc) {
            out += "[" + name + "]\r\n";
            for (const auto& [key, value] : section)
                out += key + "=" + value + "\r\n";
        }
    }
    // The text is built completely in memory first, so the file is written in a single call.
    return vexa::os::WriteFileReplacing(vexa::os::NativePath(path), out);
}

std::vector<std::string> COVIniRead::GetGroupList() const {
    std::vector<std::string> names;
    for (const auto& entry : m_doc)
        names.push_back(entry.first);
    return names;
}

std::vector<std::string> COVIniRead::GetSectionList(const char* group) const {
    std::vector<std::string> keys;
    auto g = m_doc.find(Str(group));
    if (g != m_doc.end())
        for (const auto& entry : g->second)
            keys.push_back(entry.first);
    return keys;
}

// Gives direct access to the stored section, or null for an unknown group. Changes made through
// the pointer skip the trimming and do not reach the ordered list.
COVIniRead::Section* COVIniRead::GetSecond(const char* group) {
    auto g = m_doc.find(Str(group));
    return g == m_doc.end() ? nullptr : &g->second;
}

// The returned pointer refers to an element of m_groups, so use it before the list changes again.
COVIniRead::sGroup* COVIniRead::FindGroup(const char* group) {
    const std::string name = Str(group);
    for (sGroup& g : m_groups)
        if (g.name == name)
            return &g;
    return nullptr;
}

COVIniRead::sAttr* COVIniRead::FindSection(sGroup* group, const char* key) {
    if (!group)
        return nullptr;
    const std::string name = Str(key);
    for (sAttr& a : group->attrs)
        if (a.key == name)
            return &a;
    return nullptr;
}
