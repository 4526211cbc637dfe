#pragma once

#include <map>
#include <string>
#include <vector>

// A whole INI-style file held in memory: loaded once, looked up and changed in memory, written back
// as a new file. Groups and keys are stored trimmed of blanks and looked up exactly, with case.
// SaveIni writes groups and keys sorted by name, or, in ordered mode, only what SetValue added, in
// the order it was added.
class COVIniRead {
public:
    struct sAttr {
        std::string key;
        std::string value;
    };
    struct sGroup {
        std::string name;
        std::vector<sAttr> attrs;
    };
    using Section = std::map<std::string, std::string>;

    explicit COVIniRead(bool ordered = false) : m_ordered(ordered) {}
    ~COVIniRead() { Destroy(); }
    COVIniRead(const COVIniRead&) = delete;
    COVIniRead& operator=(const COVIniRead&) = delete;

    // Adds the file's groups to the document; false for a null or empty path or an unreadable file.
    bool LoadIni(const char* path);
    void Destroy();

    // out := def, then the key's value when it exists (leading number, 0 when none).
    void GetValue(const char* group, const char* key, int& out, int def) const;
    void GetValue(const char* group, const char* key, float& out, float def) const;
    // The default, then the value when the key exists, cut to fit and always terminated.
    void GetValue(const char* group, const char* key, char* buffer, int size, const char* def) const;

    void SetValue(const char* group, const char* key, int value);   // "%d"
    void SetValue(const char* group, const char* key, float value); // "%f"
    void SetValue(const char* group, const char* key, const char* value);
    // Ordered mode only: set or append the key in the group's ordered entry, or append a group.
    void SetGroup(const char* group, const char* key, const char* value);
    void AddGroup(const char* group, const char* key, const char* value);

    // Lines end in CR LF; the file is replaced as a whole. False when it cannot be written.
    bool SaveIni(const char* path) const;

    std::vector<std::string> GetGroupList() const;
    std::vector<std::string> GetSectionList(const char* group) const;
    Section* GetSecond(const char* group);
    sGroup* FindGroup(const char* group);
    sAttr* FindSection(sGroup* group, const char* key);

private:
    void Parse(const char* text, std::size_t length);
    bool AddSection(std::string group, std::string key, std::string value);
    static void CutOffSpace(std::string& text);
    const std::string* Find(const char* group, const char* key) const;
    void Set(const char* group, const char* key, const std::string& value);

    char* m_pBuffer = nullptr;
    std::map<std::string, Section> m_doc;
    std::vector<sGroup> m_groups;
    bool m_ordered;
};
