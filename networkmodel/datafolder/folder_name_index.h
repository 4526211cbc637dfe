#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The file names of a few folders, each kept sorted as vexa::os::ListDirectory sorts them, so a
// listing for one device reads only the names that start with its prefix instead of the whole
// folder. A folder is read again when its modification time changes or when its owner says it
// wrote into it.
class FolderNameIndex {
public:
    // Calls visit with every file name of the folder (ending in '/') that matches the Windows
    // wildcard pattern, in name order. False when none matches.
    bool ForEachMatch(const std::string& folder, const std::string& pattern,
                      const std::function<void(const std::string&)>& visit);
    // The name of the folder's file that equals name without regard to case, or "".
    std::string FindNoCase(const std::string& folder, const std::string& name);
    // The next question about the folder reads it again.
    void Invalidate(const std::string& folder);
    void Clear() { m_folders.clear(); }

private:
    struct Folder {
        bool valid = false;
        timespec mtime{};
        std::vector<std::string> names;
    };
    const std::vector<std::string>& Names(const std::string& folder);

    std::map<std::string, Folder> m_folders;
};

// The path of the file name in folder (ending in '/'): spelt exactly so, else the one whose name differs only
// in case (packages are often written on Windows, where "r1.config" is the file of the device R1); "" when
// there is none. The names of the folders asked are kept in one index, read again when a folder changes, so
// asking for every device of a page reads each folder once.
std::string FindFileNoCase(const std::string& folder, const std::string& name);
