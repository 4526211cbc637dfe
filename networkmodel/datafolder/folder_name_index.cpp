/*
 * Answers file name questions without regard to case from sorted listings kept in memory, one per
 * folder. Names reads a folder when its kept listing is out of date; ForEachMatch and FindNoCase
 * then jump to the first name with the wanted prefix by binary search and walk on until the prefix
 * ends. FolderNameIndex has no lock of its own, so FindFileNoCase guards its shared one with a
 * mutex.
 */
#include "networkmodel/datafolder/folder_name_index.h"

#include "platform/os/dir_list.h"
#include "platform/os/path_resolve.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The name sorts before every name that starts with prefix, ignoring case (ListDirectory's order).
bool BeforePrefix(const std::string& name, const std::string& prefix) {
    const std::size_t n = std::min(name.size(), prefix.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned bytes, because a signed char would put bytes above 127 before the
        // letters and break the order the binary search relies on.
        unsigned char a = static_cast<unsigned char>(Lower(name[i]));
        unsigned char b = static_cast<unsigned char>(Lower(prefix[i]));
        if (a != b)
            return a < b;
    }
    return name.size() < prefix.size();
}

bool StartsWithNoCase(const std::string& name, const std::string& prefix) {
    return name.size() >= prefix.size() &&
           vexa::os::EqualNoCase(std::string_view(name).substr(0, prefix.size()), prefix);
}

double Seconds(const timespec& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// File times come from a coarse clock: a folder changed within one of its ticks of its reading may have
// changed again under the same time, so such a reading is not trusted for the next question. The tick is
// the coarse clock's resolution (twice over, at least 10 ms); a time without nanoseconds comes from a file
// system that keeps whole seconds, or two.
double RacySeconds(const timespec& mtime) {
    if (mtime.tv_nsec == 0)
        return 2.0;
    // Worked out once: a 4 ms resolution doubles to 8 ms and is raised to 10 ms.
    static const double tick = [] {
        timespec res{};
        return ::clock_getres(CLOCK_REALTIME_COARSE, &res) == 0 ? std::max(2 * Seconds(res), 0.01) : 0.1;
    }();
    return tick;
}

} // namespace

const std::vector<std::string>& FolderNameIndex::Names(const std::string& folder) {
    Folder& f = m_folders[folder];
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        f = Folder();
        return f.names;
    }
    if (f.valid && st.st_mtim.tv_sec == f.mtime.tv_sec && st.st_mtim.tv_nsec == f.mtime.tv_nsec)
        return f.names;
    // The folder's time and the clock are both taken before the listing, so a change made while
    // the folder is being read shows up as a new time or leaves the reading marked as not valid.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    f.names.clear();
    for (vexa::os::DirEntry& e : vexa::os::ListDirectory(folder, "*", vexa::os::ListFilter::Files))
        f.names.push_back(std::move(e.name));
    f.mtime = st.st_mtim;
    f.valid = Seconds(now) - Seconds(st.st_mtim) > RacySeconds(st.st_mtim);
    return f.names;
}

bool FolderNameIndex::ForEachMatch(const std::string& folder, const std::string& pattern,
                                   const std::function<void(const std::string&)>& visit) {
    const std::vector<std::string>& names = Names(folder);
    // "R1$*" gives the prefix "R1$"; a pattern that opens with a wildcard gives an empty prefix,
    // and every name in the folder is tried.
    const std::string prefix = pattern.substr(0, pattern.find_first_of("*?"));
    auto it = std::partition_point(names.begin(), names.end(),
                                   [&](const std::string& n) { return BeforePrefix(n, prefix); });
    bool any = false;
    for (; it != names.end() && StartsWithNoCase(*it, prefix); ++it) {
        if (!vexa::os::MatchWildcard(pattern, *it))
            continue;
        any = true;
        // The loop walks the kept list itself, so visit must not ask this index about the same
        // folder: a new reading would replace the names under the iterator.
        visit(*it);
    }
    return any;
}

std::string FolderNameIndex::FindNoCase(const std::string& folder, const std::string& name) {
    const std::vector<std::string>& names = Names(folder);
    auto it = std::partition_point(names.begin(), names.end(),
                                   [&](const std::string& n) { return BeforePrefix(n, name); });
    // Same prefix and same length mean equal without regard to case; longer names such as
    // "r1.config.bak" are passed over.
    for (; it != names.end() && StartsWithNoCase(*it, name); ++it)
        if (it->size() == name.size())
            return *it;
    return {};
}

void FolderNameIndex::Invalidate(const std::string& folder) {
    auto it = m_folders.find(folder);
    if (it != m_folders.end())
        it->second.valid = false;
}

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder + name, ec))
        return folder + name;
    static std::mutex guard;
    static FolderNameIndex names;
    std::string found;
    {
        const std::lock_guard<std::mutex> lock(guard);
        found = names.FindNoCase(folder, name);
    }
    // The name may come from a kept listing, so the file is looked for on disk once more.
    return !found.empty() && std::filesystem::is_regular_file(folder + found, ec) ? folder + found
                                                                                  : std::string();
}
