/*
 * Maps paths written with either slash and any ASCII letter case onto what the disk holds.
 * ResolvePath returns a path that exists as spelled at once; otherwise it rebuilds the path from
 * the left, looking up each component in the folder settled so far, so one match decides where the
 * next search runs. PathExists asks the disk about that result. Nothing is cached.
 */
#include "platform/os/path_resolve.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace vexa::os {

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// lstat lets a link with a missing target count as existing, so its spelling is kept; PathExists
// follows links and reports false for it.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of a folder that equals the name without regard to case; the smallest in byte order
// when several do, so the choice never depends on the file system's order. A component with more
// path below it takes a folder (or a link to one) before a file of another spelling.
bool FindNoCase(const std::string& folder, const std::string& name, bool wantFolder, std::string& found) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    bool any = false;
    bool foundFolder = false;
    while (const dirent* e = ::readdir(dir)) {
        std::string_view entry(e->d_name);
        if (entry == "." || entry == ".." || !EqualNoCase(entry, name))
            continue;
        const bool isFolder = wantFolder && IsFolder(folder.empty() ? "." : folder, entry);
        // A folder beats a file first, then byte order decides. With a file "Data" and a folder
        // "data", a search that wants a folder gives "data"; otherwise "Data" wins, as 'D' sorts
        // before 'd'.
        if (!any || isFolder > foundFolder || (isFolder == foundFolder && entry < std::string_view(found))) {
            found.assign(entry);
            foundFolder = isFolder;
            any = true;
        }
    }
    ::closedir(dir);
    return any;
}

} // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    // The sizes must match first, because std::equal reads as many characters from b as a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string NativePath(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string ResolvePath(std::string_view path) {
    std::string exact = NativePath(path);
    if (exact.empty() || Exists(exact))
        return exact;

    std::vector<std::string> parts;
    size_t pos = 0;
    // Empty pieces are dropped, so "a//b/" gives "a" and "b"; the closing slash is put back after
    // the rebuild.
    while (pos <= exact.size()) {
        size_t cut = exact.find('/', pos);
        if (cut == std::string::npos)
            cut = exact.size();
        if (cut > pos)
            parts.emplace_back(exact, pos, cut - pos);
        pos = cut + 1;
    }

    std::string out = exact.front() == '/' ? "/" : "";
    bool matching = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string next = out;
        if (!next.empty() && next.back() != '/')
            next += '/';
        // The spelling as given goes before any other match, and "." and ".." pass through because
        // FindNoCase skips them.
        if (matching && part != "." && part != ".." && !Exists(next + part)) {
            std::string found;
            const bool below = i + 1 < parts.size() || exact.back() == '/';
            if (FindNoCase(out, part, below, found))
                next += found;
            else {
                next += part;
                matching = false; // nothing below a missing folder can exist
            }
        } else {
            next += part;
        }
        out = std::move(next);
    }
    if (exact.back() == '/' && !out.empty() && out.back() != '/')
        out += '/';
    return out;
}

bool PathExists(std::string_view path) {
    std::string resolved = ResolvePath(path);
    struct stat st {};
    return !resolved.empty() && ::stat(resolved.c_str(), &st) == 0;
}

} // namespace vexa::os
