#pragma once

#include <string>
#include <vector>

// Walks a folder tree one entry per call, depth first, in name order. Folders whose names begin
// with a dot (version-control and cache folders) are never entered; links to folders are not
// followed, so a walk never leaves its tree or loops.
class CFileGet {
public:
    // Result of GetNext.
    enum enumType { FG_END = 0, FG_FILE = 1, FG_FOLDER = 2, FG_FOLDER_END = 3 };

    // mode 0 reports files only; 1 also each folder when it is entered; 2 also when it is finished.
    CFileGet(const char* root, short mode);
    virtual ~CFileGet() = default;
    CFileGet(const CFileGet&) = default;
    CFileGet& operator=(const CFileGet&) = default;

    int GetNext(std::string& path);
    int GetNext(std::string& path, std::string& name);

    static std::string SplitFileName(const char* path);
    static std::string SplitFileNameNoExt(const char* path);
    static bool IsExt(const char* path, const char* ext);
    static std::string GetFilePathName(const char* path);

private:
    struct Folder {
        std::string path; // with a trailing '/'
        std::string name;
        bool listed = false;
        std::vector<std::string> entries;
        size_t next = 0;
    };

    short m_mode;
    bool m_first = true;
    bool m_done = false;
    std::string m_root;
    std::string m_curName;
    std::vector<Folder> m_stack;
};
