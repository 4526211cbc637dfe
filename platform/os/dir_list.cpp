#include "platform/os/dir_list.h"

#include "platform/os/path_resolve.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace vexa::os {

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Plain '*' and '?' matching, iterative with one backtrack point.
bool Glob(std::string_view p, std::string_view s) {
    size_t pi = 0, si = 0, starP = std::string_view::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && LowerAscii(p[pi]) == LowerAscii(s[si])))) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starS = si;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

} // namespace

bool MatchWildcard(std::string_view pattern, std::string_view name) {
    if (pattern.empty() || pattern == "*" || pattern == "*.*")
        return true;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        Glob(pattern.substr(0, pattern.size() - 2), name))
        return true;
    if (pattern.back() == '.' && pattern.find_first_not_of('.') != std::string_view::npos)
        return name.find('.') == std::string_view::npos && Glob(pattern.substr(0, pattern.size() - 1), name);
    return Glob(pattern, name);
}

std::vector<DirEntry> ListDirectory(std::string_view folder, std::string_view pattern, ListFilter filter) {
    std::vector<DirEntry> out;
    std::string dirPath = ResolvePath(folder);
    if (dirPath.empty())
        dirPath = ".";
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir)
        return out;
    if (dirPath.back() != '/')
        dirPath += '/';
    while (const dirent* e = ::readdir(dir)) {
        std::string_view name(e->d_name);
        if (name == "." || name == ".." || !MatchWildcard(pattern, name))
            continue;
        struct stat st {};
        bool isDir = ::stat((dirPath + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        if ((filter == ListFilter::Files && isDir) || (filter == ListFilter::Folders && !isDir))
            continue;
        out.push_back({std::string(name), isDir});
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
        auto lower = [](unsigned char c) {
            return static_cast<unsigned char>(LowerAscii(static_cast<char>(c)));
        };
        bool aLess = std::lexicographical_compare(
            a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), [&](char x, char y) {
                return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
            });
        if (aLess)
            return true;
        if (EqualNoCase(a.name, b.name))
            return a.name < b.name;
        return false;
    });
    return out;
}

} // namespace vexa::os
