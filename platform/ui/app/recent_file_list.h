#pragma once
// The most-recently-used file list: newest first, no duplicates (paths compared by SamePath), at most the
// given size.

#include <string>
#include <vector>

namespace vexa::ui {

class CRecentFileList {
public:
    explicit CRecentFileList(size_t size = 10) : m_size(size) {}

    // Whether two paths name one file: equal, or equal without ASCII case (as names from a case-blind file
    // system compare) unless both name existing files that are not the same.
    static bool SamePath(const std::string& a, const std::string& b);

    size_t GetSize() const { return m_size; }
    size_t GetCount() const { return m_entries.size(); }
    const std::string& operator[](size_t i) const { return m_entries[i]; }
    const std::vector<std::string>& Entries() const { return m_entries; }

    void Add(const std::string& path);
    // Removes entry i; the ones behind it move up.
    void Remove(size_t i);
    // Removes the first entry equal to path; false when none is.
    bool RemovePath(const std::string& path);

    // Stored as "File1".."FileN" in the section "Recent File List" of an INI file.
    bool ReadList(const std::string& iniPath);
    bool WriteList(const std::string& iniPath) const;

private:
    size_t m_size;
    std::vector<std::string> m_entries;
};

} // namespace vexa::ui
