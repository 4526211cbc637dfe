/*
 * Removes, lists and copies file-system entries, tests whether one path lies below another, and
 * converts times to automation dates. Removal recurses through open folder descriptors instead of
 * full paths, so each name is looked up in the folder already opened. Where two paths must be
 * compared, device and inode numbers decide, so other spellings and links to the same entry are
 * recognised.
 */
#include "core/base/file_tree.h"

#include "platform/os/dir_list.h"
#include "platform/os/path_resolve.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vexa::base {

std::string ToFsPath(const std::string& path) {
    return vexa::os::NativePath(path);
}

std::string StripTrailingSeparators(const std::string& path) {
    std::string out = path;
    while (!out.empty() && (out.back() == '/' || out.back() == '\\'))
        out.pop_back();
    // An empty path stays empty, so callers can still tell it from the root.
    if (out.empty() && !path.empty())
        out = "/";
    return out;
}

namespace {

// Opens a folder for the walk without following a link; a folder that refuses us is given owner
// access first, as the owner would have to for any removal.
int OpenFolderNoFollow(int parentFd, const char* name, const struct stat& st) {
    // O_NOFOLLOW makes the open fail if the entry became a link after the caller looked at it,
    // which keeps the walk inside the tree.
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = openat(parentFd, name, flags);
    // The owner's bits are added and the others kept, so mode 0055 becomes 0755 before the second
    // try.
    if (fd < 0 && errno == EACCES && st.st_uid == geteuid()) {
        fchmodat(parentFd, name, (st.st_mode & 07777) | S_IRWXU, 0);
        fd = openat(parentFd, name, flags);
    }
    if (fd >= 0) {
        // Read permission is enough to open the folder, but removing its entries needs write and
        // search permission too. A folder with mode 0555 opens and is then changed to 0755 through
        // its descriptor.
        struct stat own {};
        if (fstat(fd, &own) == 0 && (own.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR) &&
            own.st_uid == geteuid())
            fchmod(fd, (own.st_mode & 07777) | S_IRWXU);
    }
    return fd;
}

bool RemoveAt(int parentFd, const char* name, bool recursive, bool stopOnFailure) {
    struct stat st {};
    // The link itself is described, so a link to a folder takes the plain unlink below and its
    // target stays.
    if (fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISDIR(st.st_mode))
        return unlinkat(parentFd, name, 0) == 0;
    if (recursive) {
        int fd = OpenFolderNoFollow(parentFd, name, st);
        if (fd < 0)
            return false;
        // All names are collected before the first removal, so deleting does not disturb the
        // listing.
        std::vector<std::string> names;
        bool ok = vexa::os::ListNames(fd, names);
        for (const std::string& entry : names) {
            // A failed listing counts as a failure too: with stopOnFailure nothing below is
            // removed, otherwise the names that were returned are still tried.
            if (!ok && stopOnFailure)
                break;
            if (!RemoveAt(fd, entry.c_str(), true, stopOnFailure))
                ok = false;
        }
        close(fd);
        if (!ok && stopOnFailure)
            return false;
        // unlinkat stands first so that the folder is tried even after a failure that was passed
        // over; the result is still false then.
        return unlinkat(parentFd, name, AT_REMOVEDIR) == 0 && ok;
    }
    // The system refuses to remove a folder that is not empty, which protects its contents here.
    return unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

} // namespace

bool RemoveEntry(const std::string& path, bool recursive, bool stopOnFailure) {
    if (path.empty())
        return false;
    // With a trailing separator the system would resolve a link to the folder behind it, so
    // separators go before the entry is examined.
    std::string target = StripTrailingSeparators(ToFsPath(path));
    return RemoveAt(AT_FDCWD, target.c_str(), recursive, stopOnFailure);
}

bool ListFolderEntries(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    std::vector<std::string> names;
    if (!vexa::os::ListNames(folder, names))
        return false;
    for (std::string& name : names) {
        FolderEntry entry;
        // The path must be built before the next line moves the name away.
        entry.path = folder + "/" + name;
        entry.name = std::move(name);
        if (::lstat(entry.path.c_str(), &entry.status) == 0)
            entries.push_back(std::move(entry));
    }
    return true;
}

bool CopyFileBytes(const std::string& from, const std::string& to, bool failIfExists) {
    int in = open(ToFsPath(from).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st {};
    // Anything but a regular file is refused before the target is opened and possibly emptied.
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return false;
    }
    // A target that is the source itself (the same path spelt otherwise, or another link to it) would
    // be emptied by opening it for writing: refuse it, as a copy of a file onto itself fails.
    struct stat existing {};
    if (::stat(ToFsPath(to).c_str(), &existing) == 0 && existing.st_dev == st.st_dev &&
        existing.st_ino == st.st_ino) {
        close(in);
        errno = EEXIST;
        return false;
    }
    // O_EXCL makes the existence test and the creation one step, so a target that appears after
    // the stat above is not overwritten.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    // The mode takes effect only when the file is created, and the umask still applies to it.
    int out = open(ToFsPath(to).c_str(), flags, st.st_mode & 0777);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    char buf[65536];
    for (;;) {
        ssize_t got = read(in, buf, sizeof buf);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        // write may accept less than it was offered: after 40000 of 65536 bytes, the next call
        // offers the remaining 25536.
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(out, buf + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok)
            break;
    }
    close(in);
    // A delayed write error may be reported only by close, so its result counts as well.
    if (close(out) != 0)
        ok = false;
    return ok;
}

bool LiesInsideFolder(const std::string& path, const std::string& folder) {
    struct stat top {};
    if (path.empty() || folder.empty() || ::stat(ToFsPath(folder).c_str(), &top) != 0 ||
        !S_ISDIR(top.st_mode))
        return false;
    auto same = [&top](const std::string& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 && st.st_dev == top.st_dev && st.st_ino == top.st_ino;
    };
    // The nearest part of the path that exists; what lies beyond it would be made inside it.
    std::string existing = StripTrailingSeparators(ToFsPath(path));
    bool beyond = false;
    struct stat st {};
    // Cuts one component per round: for "/a/b/c" with only "/a" present it tries "/a/b", then
    // "/a". It ends at the latest at "/" or ".".
    while (::stat(existing.c_str(), &st) != 0) {
        const std::string::size_type cut = existing.find_last_of('/');
        existing = cut == std::string::npos ? std::string(".")
                   : cut == 0               ? std::string("/")
                                            : existing.substr(0, cut);
        beyond = true;
    }
    // With links and ".." resolved, cutting the last component below yields the real parent.
    char* real = ::realpath(existing.c_str(), nullptr);
    if (!real)
        return false;
    std::string up = real;
    std::free(real);
    // The folder itself does not lie inside itself, so this first comparison counts only when a
    // part still to be created was cut off.
    if (beyond && same(up))
        return true;
    while (up.size() > 1) {
        const std::string::size_type cut = up.find_last_of('/');
        up = cut == 0 ? std::string("/") : up.substr(0, cut);
        if (same(up))
            return true;
    }
    return false;
}

bool CopyLink(const std::string& from, const std::string& to) {
    std::string src = ToFsPath(from), dst = ToFsPath(to);
    std::string link(4096, '\0');
    ssize_t len = readlink(src.c_str(), link.data(), link.size());
    // readlink does not report truncation, so a result that fills the buffer may be incomplete and
    // is refused.
    if (len < 0 || static_cast<size_t>(len) >= link.size())
        return false;
    link.resize(static_cast<size_t>(len));
    struct stat st {};
    // symlink fails on an existing name, so an old file or link has to go first.
    if (lstat(dst.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || unlink(dst.c_str()) != 0)
            return false;
    }
    return symlink(link.c_str(), dst.c_str()) == 0;
}

double ToOleDate(std::time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return 0.0;
    // Days from the civil date (proleptic Gregorian), then offset to 30 December 1899.
    auto daysFromCivil = [](long long y, unsigned m, unsigned d) {
        // Years start in March here, which puts the leap day last; January and February count to
        // the year before.
        y -= m <= 2;
        const long long era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        // 1 March gives 2 / 5 + 1 - 1 = 0 and 30 December gives 1379 / 5 + 30 - 1 = 304.
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        // The constant makes 1 January 1970 day 0; it cancels out in the subtraction below.
        return era * 146097 + static_cast<long long>(doe) - 719468;
    };
    long long days = daysFromCivil(tm.tm_year + 1900LL, static_cast<unsigned>(tm.tm_mon + 1),
                                   static_cast<unsigned>(tm.tm_mday)) -
                     daysFromCivil(1899, 12, 30);
    // 06:00 gives 21600 / 86400 = 0.25, so 29 December 1899 at 06:00 becomes -1.25.
    double fraction = (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec) / 86400.0;
    // Automation dates before the epoch count the day backwards but the time forwards.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

} // namespace vexa::base
