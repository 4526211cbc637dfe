#include "platform/os/dir_list.h"

#include "platform/os/path_resolve.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace vexa::os {

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// '*' any run, '?' one character, or none where the name ends or reaches a '.' (as "file?.txt" takes
// "file.txt" and "abc?" takes "abc"). Worked out over a table of (pattern, name) positions, so no
// pattern costs more than their product.
bool Glob(std::string_view p, std::string_view s) {
    // next[j]: the pattern from position i + 1 matches the name from j; row[j] the same for position i.
    std::vector<char> next(s.size() + 1, 0), row(s.size() + 1, 0);
    next[s.size()] = 1;
    for (std::size_t i = p.size(); i-- > 0;) {
        for (std::size_t j = s.size() + 1; j-- > 0;) {
            const bool more = j < s.size();
            bool m = false;
            if (p[i] == '*')
                m = next[j] || (more && row[j + 1]);
            else if (p[i] == '?')
                m = (more && next[j + 1]) || ((!more || s[j] == '.') && next[j]);
            else
                m = more && LowerAscii(p[i]) == LowerAscii(s[j]) && next[j + 1];
            row[j] = m;
        }
        std::swap(next, row);
    }
    return next[0] != 0;
}

// Case-insensitive name order, ties by bytes: stable across file systems and still deterministic
// for names that differ only in case.
bool NameLess(const std::string& a, const std::string& b) {
    bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
    });
    return less || (EqualNoCase(a, b) && a < b);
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

bool ListNames(int folderFd, std::vector<std::string>& names) {
    names.clear();
    int copy = ::dup(folderFd);
    if (copy < 0)
        return false;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return false;
    }
    ::rewinddir(dir); // the duplicate shares the position of the caller's descriptor
    while (const dirent* e = ::readdir(dir)) {
        std::string_view name(e->d_name);
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), NameLess);
    return true;
}

bool ListNames(std::string_view folder, std::vector<std::string>& names) {
    names.clear();
    std::string path = NativePath(folder);
    int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ListNames(fd, names);
    ::close(fd);
    return ok;
}

std::vector<DirEntry> ListDirectory(std::string_view folder, std::string_view pattern, ListFilter filter) {
    std::vector<DirEntry> out;
    std::string dirPath = ResolvePath(folder);
    int fd = ::open(dirPath.empty() ? "." : dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return out;
    std::vector<std::string> names;
    ListNames(fd, names);
    for (std::string& name : names) {
        if (!MatchWildcard(pattern, name))
            continue;
        struct stat st {};
        bool isDir = ::fstatat(fd, name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode);
        if ((filter == ListFilter::Files && isDir) || (filter == ListFilter::Folders && !isDir))
            continue;
        out.push_back({std::move(name), isDir});
    }
    ::close(fd);
    return out;
}

} // namespace vexa::os
