#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One INI settings file: typed getters with a caller default, typed setters, listing and removal.
// Nothing is cached; every call goes to the file, so a value written through one CConf is seen at
// once by every other CConf on the same file. Reads never fail: a missing file gives the default.
//
// A bare name binds "conf/<name>" under the installation root; a name holding '/' or '\\' is a path
// kept as given. The file and the folders on its path are found without regard to case.
class CConf {
public:
    enum { MAX_PATH_LEN = 260 };

    CConf(const char* name = nullptr);

    // Binds a file. False for a null name (the binding is kept) and for a name whose path would not
    // fit the path buffer (the binding is cleared rather than cut to a different file).
    bool SetConfFileName(const char* name);
    // Binds "Graphics.ini", the installation-wide settings the user changes, where this process can
    // write it (vexa::os::WritableSettingsFile). When that is not the installation's own conf/ file,
    // reads see the shipped file until the writable one exists, and the first write starts the
    // writable one as a copy of the shipped file.
    bool BindWritableSettings();
    char* GetConfFileName() { return m_szPath; }
    const char* GetConfFileName() const { return m_szPath; }
    // The file reads go to exists.
    bool IsFileExist() const;

    // With a null key the buffer receives the section's key names, with a null section the file's
    // section names, each ending in a NUL and the list in a second NUL.
    void GetStringValue(const char* section, const char* key, char* buffer, int size, const char* def) const;
    int GetIntValue(const char* section, const char* key, int def) const;
    double GetDoubleValue(const char* section, const char* key, double def) const;
    float GetFloatValue(const char* section, const char* key, float def) const;
    bool GetBoolValue(const char* section, const char* key, bool def) const;

    // A null key removes the section, a null text removes the key.
    void SetValue(const char* section, const char* key, const char* text);
    void SetValue(const char* section, const char* key, int value);
    void SetValue(const char* section, const char* key, float value);
    void SetValue(const char* section, const char* key, double value);
    void SetValue(const char* section, const char* key, bool value);

    bool GetIniAllSection(std::vector<std::string>& sections) const;
    bool GetIniSectionAllKey(const char* section, std::vector<std::string>& keys) const;
    bool GetIniSectionAllValues(const char* section,
                                std::vector<std::pair<std::string, std::string>>& values) const;
    bool GetIniSectionAllValues(const char* section, std::map<std::string, std::string>& values) const;
    // An empty value counts as missing here (GetStringValue gives it as empty text).
    std::string GetIniKeyValue(const char* section, const char* key, const char* def = nullptr) const;
    // A new array the caller frees with delete[]; null when there is no non-empty value.
    char* GetIniKeyValue2(const char* section, const char* key) const;
    std::string GetIniSectionValue(const char* section) const;
    bool RemoveSection(const char* section);
    bool RemoveKey(const char* section, const char* key);

    // The value from the second file, else from the first, else the default.
    static void LoadStringValue(const CConf& first, const CConf& second, const char* section, const char* key,
                                char* buffer, int size, const char* def);
    static int LoadIntValue(const CConf& first, const CConf& second, const char* section, const char* key,
                            int def);

private:
    // The file reads go to, as the file system takes it ('/' separators, case resolved): the bound
    // file, or the shipped file while a writable copy does not exist yet.
    std::string FsPath() const;
    // The bound file, started from the shipped file first when it is a writable copy.
    std::string WritePath();
    int64_t _GetFileSize() const;
    void Write(const char* section, const char* key, const char* text);

    char m_szPath[MAX_PATH_LEN];
    // The shipped file a writable copy starts from; empty for an ordinary binding.
    std::string m_shipped;
};
