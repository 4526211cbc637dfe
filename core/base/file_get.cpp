/*
 * Walks a folder tree depth first and hands out one entry per call, until FG_END. Between calls
 * the walk lives in a stack of open folders, whose top is the one being read, so both forms of
 * GetNext advance the same walk. Mode 0 reports files only, any other mode also reports each
 * folder before its contents, and mode 2 reports its end as well. The name functions at the end
 * work on the text of a path alone and do not touch the walk.
 */
#include "core/base/file_get.h"

#include "core/base/file_tree.h"
#include "platform/os/dir_list.h"

#include <sys/stat.h>

#include <cstring>
#include <strings.h>

namespace {

std::string LastComponent(const std::string& path) {
    std::string::size_type cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Splits like the platform's path splitter: the name after the last separator, extension from its
// last dot.
void SplitName(const std::string& path, std::string& stem, std::string& ext) {
    std::string name = LastComponent(path);
    // Only the last component is searched, so a dot in a folder's name does not count. "a.tar.gz"
    // splits into "a.tar" and ".gz", and ".profile" into an empty stem and ".profile".
    std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos) {
        stem = name;
        ext.clear();
    } else {
        stem = name.substr(0, dot);
        ext = name.substr(dot);
    }
}

} // namespace

// A null root becomes an empty one, which ends the walk at the first call. One trailing separator
// is dropped so that the last component is the folder's name: "/data/" becomes "/data".
CFileGet::CFileGet(const char* root, short mode) : m_mode(mode), m_root(root ? root : "") {
    if (!m_root.empty() && (m_root.back() == '\\' || m_root.back() == '/'))
        m_root.pop_back();
}

int CFileGet::GetNext(std::string& path, std::string& name) {
    int result = GetNext(path);
    // At the end name keeps the caller's last value.
    if (result != FG_END)
        name = m_curName;
    return result;
}

int CFileGet::GetNext(std::string& path) {
    if (m_done)
        return FG_END;
    if (m_first) {
        m_first = false;
        std::string name = LastComponent(m_root);
        struct stat st {};
        // stat follows links, so the root itself may be a link to a folder, unlike the folders met
        // further down.
        if (m_root.empty() || name == "." || name == ".." ||
            ::stat(vexa::base::ToFsPath(m_root).c_str(), &st) != 0) {
            m_done = true;
            return FG_END;
        }
        if (!S_ISDIR(st.st_mode)) {
            path = m_root;
            m_curName = name;
            m_done = true; // the next call gives 0
            return FG_FILE;
        }
        m_stack.push_back(Folder{m_root + "/", name, false, {}, 0});
        if (m_mode != 0) {
            // The root is reported without a trailing slash, while its end and all subfolders are
            // reported with one.
            path = m_root;
            m_curName = name;
            return FG_FOLDER;
        }
    }
    while (!m_stack.empty()) {
        Folder& top = m_stack.back();
        // A folder is listed only when the walk first reaches it, and its names are then kept
        // until it is popped.
        if (!top.listed) {
            top.listed = true;
            vexa::os::ListNames(top.path, top.entries);
        }
        if (top.next >= top.entries.size()) {
            // Copied before the pop destroys top. path is overwritten even when no end is
            // reported, so after FG_END it need not hold an entry.
            path = top.path;
            m_curName = top.name;
            m_stack.pop_back();
            if (m_mode == 2)
                return FG_FOLDER_END;
            continue;
        }
        // The position moves on first, so an entry skipped below is not met again.
        std::string entry = top.entries[top.next++];
        std::string full = top.path + entry;
        struct stat st {};
        if (::lstat(vexa::base::ToFsPath(full).c_str(), &st) != 0)
            continue;
        bool link = S_ISLNK(st.st_mode);
        // From here st describes the link's target, so a link to a file is reported as a file.
        if (link && ::stat(vexa::base::ToFsPath(full).c_str(), &st) != 0)
            continue; // a dangling link
        if (S_ISDIR(st.st_mode)) {
            // Linked folders are not entered, which keeps a link to a parent folder from making
            // the walk endless. Folders starting with a dot are skipped, but such files are still
            // reported.
            if (link || entry[0] == '.')
                continue;
            std::string folderPath = full + "/";
            // The push may move the stack's storage, so top must not be used after it.
            m_stack.push_back(Folder{folderPath, entry, false, {}, 0});
            if (m_mode != 0) {
                path = folderPath;
                m_curName = entry;
                return FG_FOLDER;
            }
            continue;
        }
        path = full;
        m_curName = entry;
        return FG_FILE;
    }
    m_done = true;
    return FG_END;
}

std::string CFileGet::SplitFileName(const char* path) {
    if (!path)
        return std::string();
    std::string stem, ext;
    SplitName(path, stem, ext);
    return stem + ext;
}

std::string CFileGet::SplitFileNameNoExt(const char* path) {
    if (!path)
        return std::string();
    std::string stem, ext;
    SplitName(path, stem, ext);
    return stem;
}

// Compares the end of the path without regard to case. ext needs its dot, since "xml" would also
// match "fooxml", and something must precede it: "a.XML" matches ".xml", but ".xml" alone does
// not.
bool CFileGet::IsExt(const char* path, const char* ext) {
    if (!path || !ext)
        return false;
    size_t p = std::strlen(path), e = std::strlen(ext);
    return e < p && strcasecmp(path + (p - e), ext) == 0;
}

std::string CFileGet::GetFilePathName(const char* path) {
    if (!path)
        return std::string();
    std::string text = path;
    // All trailing separators go, so "a/b//" gives "b"; a path of separators alone gives an empty
    // name.
    while (!text.empty() && (text.back() == '\\' || text.back() == '/'))
        text.pop_back();
    return LastComponent(text);
}
