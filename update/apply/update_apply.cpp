/*
 * Lays a staged package tree over an installation so that a failure partway can be undone.
 * ApplyTree locks the root, recovers what an earlier run left, validates the whole package and
 * then walks it: steps go to the journal before they are taken, replaced files are hard-linked
 * into the backup folder, and new contents arrive by rename. RollBack goes through the steps
 * backwards, from memory after a failure in the same process, from the journal file after a crash.
 * Around this stand INI access, the comparison of an installed tree with its package, and the
 * running of programs a package lists.
 */
#include "update/apply/update_apply.h"

#include "update/apply/apply_paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <sstream>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vexa::update {

namespace {

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t b = text.find_first_not_of(blanks);
    if (b == std::string::npos)
        return {};
    size_t e = text.find_last_not_of(blanks);
    return text.substr(b, e - b + 1);
}

// Strips the '\r' of a CRLF line, so files with either line ending give the same lines. A file
// that cannot be opened gives no lines and sets found to false.
std::vector<std::string> ReadLines(const std::string& path, bool& found) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Text after the closing bracket is ignored: "[ main ] x" gives the name "main". A line without
// ']' is no section.
bool IsSection(const std::string& line, std::string& name) {
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    size_t close = t.find(']');
    if (close == std::string::npos)
        return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// Splits at the first '=', so "a = b=c" gives the key "a" and the value "b=c". Lines starting with
// ';' or '#' are comments. The value may come back empty.
bool SplitKey(const std::string& line, std::string& key, std::string& value) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#')
        return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// lstat looks at the entry itself, so a dangling link counts as existing: it occupies the name all
// the same.
bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// A link to a folder is no folder here, which keeps the tree walks from leaving the tree through
// one.
bool IsDir(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegular(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Sorted names of a folder, without "." and "..".
std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened looks like an empty one to the caller.
    if (!dir)
        return names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir returns names in no defined order; sorting gives the same order of steps and log
    // lines for the same package.
    std::sort(names.begin(), names.end());
    return names;
}

bool MakeFolders(const std::string& folder) {
    std::string path;
    std::stringstream parts(folder);
    std::string part;
    if (!folder.empty() && folder[0] == '/')
        path = "/";
    while (std::getline(parts, part, '/')) {
        if (part.empty())
            continue;
        path += part;
        // EEXIST also comes up when a file holds the name. The mkdir of the next level, or IsDir
        // at the end, then turns the result false.
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        path += '/';
    }
    return IsDir(folder);
}

std::string Parent(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Copies a file's bytes and permission bits into a new file, flushed to disk.
bool CopyFileData(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    if (::fstat(in, &st) != 0) {
        ::close(in);
        return false;
    }
    // A new file in place of whatever stood there; a link there is replaced, never written through.
    ::unlink(to.c_str());
    // O_EXCL makes the open fail if the name has been taken again since the unlink. The umask may
    // remove permission bits here, which fchmod puts back below.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file; a negative count is a read error and fails the copy.
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // write may take fewer bytes than offered, so the remainder is offered again from done.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok)
            break;
    }
    // fsync comes before the caller's rename, so the contents have been flushed by the time the
    // new file takes the target's name.
    ok = ok && ::fchmod(out, st.st_mode & 0777) == 0 && ::fsync(out) == 0;
    // close stands first so that it runs even when ok is already false. Its result counts because
    // a write error may surface only there.
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (!ok)
        ::unlink(to.c_str());
    return ok;
}

std::mutex g_hookMutex;
ApplyFaultHook g_hook;

// The hook runs with the mutex held, so it must not call SetApplyFaultHook: std::mutex is not
// recursive, and the thread would wait for itself. With no hook set, the steps go ahead.
ApplyFault AskHook(const std::string& step, const std::string& relative) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    return g_hook ? g_hook(step, relative) : ApplyFault::None;
}

const char* const kTempSuffix = kApplyTempSuffix;

// One step of an apply as the journal records it.
struct Step {
    // One of the letters listed at Journal below; for 'C' the path is empty.
    char kind;
    std::string relative;
};

// The journal: one line per step, synced before the step is taken.
//   T rel  a temporary file beside rel may exist
//   B rel  rel (an original) is linked into the backup folder
//   N rel  rel is a new file
//   D rel  rel is a new folder
//   C      every file is in place
// The steps are also kept in memory: a failing apply undoes what it recorded itself, never what the
// file holds.
class Journal {
public:
    explicit Journal(const std::string& path) : m_path(path) {}
    ~Journal() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Open() {
        ::unlink(m_path.c_str());
        // With O_EXCL after the unlink, the journal is a file made by this call and not one found
        // in place.
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        return m_fd >= 0;
    }
    bool Write(char kind, const std::string& relative) {
        std::string line(1, kind);
        if (!relative.empty())
            line += " " + relative;
        line += "\n";
        // The step enters memory ahead of the write, so a rollback in this process also sees a
        // step whose line failed to reach the disk. RollBack looks at the disk before undoing a
        // step, as it may not have been taken.
        m_steps.push_back({kind, relative});
        // A short write counts as a failure. As callers go on only after true, a process that dies
        // leaves a journal naming at least the steps it had taken.
        return ::write(m_fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
               ::fsync(m_fd) == 0;
    }
    const std::vector<Step>& Steps() const { return m_steps; }

private:
    std::string m_path;
    int m_fd = -1;
    std::vector<Step> m_steps;
};

bool IsRealFolder(const std::string& path) {
    std::string p = path;
    // lstat on "x/" follows a link named x because of the slash, so the slashes go first;
    // otherwise a link to a folder would pass as a real one. The size check keeps "/" itself.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return IsDir(p);
}

// Every entry of a staged tree below rel ('.svn' skipped): a name a package may not lay over the root,
// or anything but files and folders, refuses the whole package, with error naming it.
bool ValidateBelow(const std::string& source, const std::string& rel, std::string& error) {
    for (const std::string& name : ListFolder(source)) {
        if (name == ".svn")
            continue;
        std::string from = source + "/" + name;
        std::string childRel = rel.empty() ? name : rel + "/" + name;
        // The path from the package's root is checked at each level, so "bin/CheckUpdate" is
        // refused as a folder before its contents are looked at.
        if (!IsAllowedPackagePath(childRel)) {
            error = "the package names a path it may not write: " + childRel;
            return false;
        }
        if (IsDir(from)) {
            if (!ValidateBelow(from, childRel, error))
                return false;
        } else if (!IsRegular(from)) {
            error = "the package holds something other than a file or folder: " + childRel;
            return false;
        }
    }
    return true;
}

// The name an entry of a staged folder takes in the installed folder below root: the installed
// spelling when the folder holds that name only in other case (once), as the program opens names
// without case; else the name as staged.
std::string InstalledName(const std::string& root, const std::string& rel, const std::string& name) {
    std::string folder = rel.empty() ? root : root + rel + "/";
    // An exact match wins even if other spellings stand beside it.
    if (Exists(folder + name))
        return name;
    std::string wanted = Lower(name), found;
    for (const std::string& entry : ListFolder(folder)) {
        if (Lower(entry) != wanted)
            continue;
        // Two installed spellings fit, so neither can be preferred. With "Readme.txt" alone
        // installed, a staged "README.TXT" gives "Readme.txt"; with "readme.TXT" beside it, the
        // staged spelling is kept.
        if (!found.empty())
            return name;
        found = entry;
    }
    return found.empty() ? name : found;
}

// The walk of one apply. Folder hands entries to SubFolder or File, and SubFolder calls Folder
// again; the first false ends the whole walk, with error telling why. journal must point to an
// opened journal before Folder is called.
struct TreeApply {
    std::string root;   // with '/'
    std::string backup; // with '/'
    Journal* journal;
    const ApplyLog& log;
    // Tells ApplyTree to return without a rollback, leaving the disk as a process that died at
    // this point would.
    bool abandoned = false;
    std::string error;

    // Asks the hook before a step. An answer other than None ends the walk as a failure, and
    // Abandon also suppresses the rollback.
    bool Check(const std::string& step, const std::string& rel) {
        ApplyFault fault = AskHook(step, rel);
        if (fault == ApplyFault::Abandon)
            abandoned = true;
        if (fault != ApplyFault::None) {
            error = "fault injected at " + rel;
            return false;
        }
        return true;
    }

    bool Folder(const std::string& source, const std::string& rel) {
        for (const std::string& name : ListFolder(source)) {
            if (name == ".svn")
                continue;
            std::string from = source + "/" + name;
            // The journal, the backup and the rename all use the installed spelling, so they name
            // the file that is really replaced. Validation saw the staged spelling, but its rules
            // ignore ASCII case and therefore hold for this one too.
            std::string installed = InstalledName(root, rel, name);
            std::string childRel = rel.empty() ? installed : rel + "/" + installed;
            bool ok = IsDir(from) ? SubFolder(from, childRel) : File(from, childRel);
            if (!ok)
                return false;
        }
        return true;
    }

    bool SubFolder(const std::string& from, const std::string& rel) {
        if (!Check("folder", rel))
            return false;
        std::string target = root + rel;
        // A folder that is already there gets no 'D' step, so a rollback does not try to remove
        // it.
        if (!IsDir(target)) {
            if (Exists(target)) {
                error = "a file stands where the folder " + target + " goes";
                return false;
            }
            // The journal line comes first. If the process dies between the two calls, the
            // rollback finds no folder and does nothing; the other way round, the new folder would
            // stay behind unrecorded.
            if (!journal->Write('D', rel) || ::mkdir(target.c_str(), 0755) != 0) {
                error = "cannot create the folder " + target;
                return false;
            }
        }
        return Folder(from, rel);
    }

    // Puts one staged file in place in three moves: copy it to a temporary name, record what
    // stands at the target (a 'B' step and a link for an existing file, an 'N' step for none),
    // then rename. Until the rename the target keeps its old contents, and since rename replaces
    // the name atomically, a reader opening it finds either the old file or the new one.
    bool File(const std::string& from, const std::string& rel) {
        if (!Check("file", rel))
            return false;
        if (!IsRegular(from)) {
            error = "the staged entry is no longer a file: " + from;
            return false;
        }
        std::string target = root + rel;
        // The temporary file lies in the target's own folder because rename cannot move a file to
        // another file system.
        std::string temp = target + kTempSuffix;
        if (!journal->Write('T', rel) || !CopyFileData(from, temp)) {
            error = "cannot write " + temp;
            return false;
        }
        bool existed = Exists(target);
        if (existed) {
            if (!IsRegular(target)) {
                error = "something other than a file stands at " + target;
                return false;
            }
            // A hard link needs no copying: the later rename replaces the target's name, and the
            // old contents live on under saved. link fails when saved already exists, so a second
            // staged file that would back up the same path ends the apply.
            std::string saved = backup + rel;
            if (!journal->Write('B', rel) || !MakeFolders(Parent(saved)) ||
                ::link(target.c_str(), saved.c_str()) != 0) {
                error = "cannot back up " + target;
                return false;
            }
        } else if (!journal->Write('N', rel)) {
            error = "cannot write the journal";
            return false;
        }
        // Here the new contents and the record are complete, while the target is still as it was.
        if (!Check("replace", rel))
            return false;
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            error = "cannot rename " + temp + " to " + target + ": " + std::strerror(errno);
            return false;
        }
        if (log)
            log("sourcefile = " + from + ", TargetFile =" + target + " bSucced=1");
        return true;
    }
};

// Undoes steps newest first. Each step is checked again before it is undone: its path must be safe,
// no bookkeeping, reached through real folders only, and the thing undone must be what the apply
// made (a file or a folder, never a link).
bool RollBack(const std::string& root, const std::vector<Step>& steps, const ApplyLog& log) {
    std::string backup = BackupFolder(root);
    // Only a failed restore of an original turns this false. New files or folders that could not
    // be removed do not count.
    bool ok = true;
    // Going backwards empties a new folder before its own step comes up: after "D x", "T x/a", "N
    // x/a", the file x/a goes first and x last.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const std::string& rel = it->relative;
        // 'C' carries no path, and an empty path would be reported below as lying outside the
        // installation.
        if (it->kind == 'C')
            continue;
        // The steps may have been read from a file, so the checks made while applying do not cover
        // them.
        if (!IsAllowedPackagePath(rel) || !ParentsAreFolders(root, rel)) {
            if (log)
                log("Ignored an update journal step outside the installation: " + std::string(1, it->kind));
            continue;
        }
        std::string target = root + rel;
        switch (it->kind) {
        case 'T':
            if (IsRegular(target + kTempSuffix))
                ::unlink((target + kTempSuffix).c_str());
            break;
        // If the process stopped before the target was replaced, saved and target are two names of
        // the same file. rename then does nothing and reports success, and the extra link goes
        // with the state folder.
        case 'B': {
            std::string saved = backup + rel;
            // Without a saved file there is nothing to put back: the link was not made, or an
            // earlier rollback has already moved it to the target.
            if (!ParentsAreFolders(backup, rel) || !IsRegular(saved))
                break;
            if (Exists(target) && !IsRegular(target)) {
                ok = false;
                if (log)
                    log("Failed to restore " + target + ": something other than a file stands there");
            } else if (::rename(saved.c_str(), target.c_str()) != 0) {
                ok = false;
                if (log)
                    log("Failed to restore " + target);
            }
            break;
        }
        case 'N':
            // The target is missing when the apply stopped between the 'N' line and the rename.
            if (IsRegular(target))
                ::unlink(target.c_str());
            break;
        case 'D':
            // rmdir removes an empty folder only, so one that has received other files in the
            // meantime stays.
            if (IsDir(target))
                ::rmdir(target.c_str());
            break;
        default:
            break;
        }
    }
    return ok;
}

// Lines "K rel" with K one of T, B, N, D, and "C"; anything else is dropped (and logged once).
void ParseJournal(const std::string& text, std::vector<Step>& steps, bool& committed, const ApplyLog& log) {
    size_t dropped = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        if (line == "C") {
            committed = true;
            steps.push_back({'C', {}});
        } else if (line.size() >= 3 && line[1] == ' ' && std::strchr("TBND", line[0]) && line[0] != '\0') {
            // strchr also matches the terminator of its string, hence the separate test for '\0'
            // in the condition. For "B bin/tool" the kind is 'B' and the path starts at index 2.
            steps.push_back({line[0], line.substr(2)});
        } else {
            ++dropped;
        }
    }
    if (dropped && log)
        log("Ignored " + std::to_string(dropped) + " update journal lines that are no step");
}

// The steps of a journal file; lines that are no step are dropped. The file is read only when it is a
// plain file in a real state folder (never through a link).
bool ReadJournal(const std::string& root, std::vector<Step>& steps, bool& committed, const ApplyLog& log) {
    steps.clear();
    committed = false;
    if (!IsRealFolder(StateFolder(root)))
        return false;
    int fd = ::open(JournalPath(root).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    std::string text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    ParseJournal(text, steps, committed, log);
    return true;
}

// Removes the state folder; callers have made sure it is a real folder.
void Finish(const std::string& root) {
    RemoveTree(StateFolder(root));
}

// An apply holds an exclusive lock on the root folder while it runs. The lock goes with the process, so
// a journal under an unlocked root was left by an apply that died, and one under a locked root belongs
// to an apply that is still running.
class RootLock {
public:
    RootLock() = default;
    RootLock(const RootLock&) = delete;
    RootLock& operator=(const RootLock&) = delete;
    ~RootLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // False only when another process holds the lock; a root that cannot be opened stays unlocked.
    bool Take(const std::string& root) {
        // Take may be called again. An instance holding the lock returns at once, while one whose
        // first call found no folder to open tries again.
        if (m_fd >= 0)
            return true;
        // O_CLOEXEC closes the descriptor in programs started meanwhile; an inherited copy would
        // keep the lock alive after this process has ended.
        int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return true;
        // LOCK_NB returns instead of waiting. flock belongs to the open file description, so a
        // second RootLock on the same root conflicts even within one process.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Other errors, such as a file system without flock, leave the root unlocked and let
            // the caller go on.
            bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            return !busy;
        }
        m_fd = fd;
        return true;
    }

private:
    int m_fd = -1;
};

void LogBusy(const std::string& root, const ApplyLog& log) {
    if (log)
        log("An update is being applied to " + root + " by another process; it is left alone.");
}

// RecoverJournal with the root's lock held.
bool RecoverLocked(const std::string& root, const ApplyLog& log) {
    std::string state = StateFolder(root);
    // Tested without its trailing slash, a link of that name counts as existing even when it
    // dangles, and so reaches the refusal below.
    if (!Exists(state.substr(0, state.size() - 1)))
        return true;
    if (!IsRealFolder(state)) {
        if (log)
            log("The update state folder " + state + " is not a folder; nothing was recovered.");
        return false;
    }
    std::vector<Step> steps;
    bool committed = false;
    if (!ReadJournal(root, steps, committed, log)) {
        // A state folder without a journal: an apply died before its first step.
        Finish(root);
        return true;
    }
    bool ok = true;
    // With the commit line written, the new files are all in place and a rollback would undo a
    // finished update. What remains is to remove the journal and the backups.
    if (committed) {
        if (log)
            log("An update journal was found committed; cleaning up.");
    } else {
        if (log)
            log("An interrupted update was found; rolling it back.");
        ok = RollBack(root, steps, log);
    }
    // After a failed restore the state folder stays with the originals still in it, so a later
    // call can try again.
    if (ok)
        Finish(root);
    return ok;
}

} // namespace

// Makes the check that ApplyTree runs before its first change, so a caller can learn of a refusal
// and its reason without touching an installation.
bool ValidatePackageTree(const std::string& sourceFolder, std::string& error) {
    return ValidateBelow(sourceFolder, "", error);
}

namespace ini {

// Returns the first match in file order. A section that appears twice is searched in both places,
// as inSection is set anew at each header. value stays unchanged when nothing is found.
bool GetValue(const std::string& path, const std::string& section, const std::string& key,
              std::string& value) {
    bool found = false;
    std::vector<std::string> lines = ReadLines(path, found);
    std::string wantSection = Lower(section), wantKey = Lower(key);
    bool inSection = false;
    for (const std::string& line : lines) {
        std::string name, k, v;
        if (IsSection(line, name)) {
            inSection = Lower(name) == wantSection;
        } else if (inSection && SplitKey(line, k, v) && Lower(k) == wantKey) {
            value = v;
            return true;
        }
    }
    return false;
}

// def stands in for a missing key only: "key=" gives an empty string here, whereas GetInt falls
// back to def for it.
std::string GetString(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& def) {
    std::string value;
    return GetValue(path, section, key, value) ? value : def;
}

// strtol stops at the first character that is no digit, so "12abc" gives 12. "abc", where nothing
// is consumed, and numbers outside the range of int give def.
int GetInt(const std::string& path, const std::string& section, const std::string& key, int def) {
    std::string value;
    if (!GetValue(path, section, key, value) || value.empty())
        return def;
    // strtol reports overflow through errno but does not clear it on success, so an old value has
    // to go first.
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(value.c_str(), &end, 10);
    if (end == value.c_str() || errno != 0 || n < INT_MIN || n > INT_MAX)
        return def;
    return static_cast<int>(n);
}

// Keeps the order of the file and repeated keys, unlike GetValue, which stops at the first match.
std::vector<std::pair<std::string, std::string>> SectionLines(const std::string& path,
                                                              const std::string& section) {
    std::vector<std::pair<std::string, std::string>> out;
    bool found = false;
    std::string want = Lower(section);
    bool inSection = false;
    for (const std::string& line : ReadLines(path, found)) {
        std::string name, k, v;
        if (IsSection(line, name))
            inSection = Lower(name) == want;
        else if (inSection && SplitKey(line, k, v))
            out.emplace_back(k, v);
    }
    return out;
}

// Changes or adds one key and carries the other lines over, comments included. The lines are
// written with CRLF whatever they ended in before. A missing file reads as no lines, so it is
// created with just the section and the key.
bool WriteValue(const std::string& path, const std::string& section, const std::string& key,
                const std::string& value) {
    bool found = false;
    std::vector<std::string> lines = ReadLines(path, found);
    std::string wantSection = Lower(section), wantKey = Lower(key);
    bool inSection = false, done = false;
    // Index behind the last line of the wanted section that is not blank; npos until the section
    // is found. For "[a]", "x=1", "", "[b]" it reaches 2, so a new key of section a goes in before
    // the blank line.
    size_t sectionEnd = std::string::npos;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        std::string name, k, v;
        if (IsSection(lines[i], name)) {
            // The next header ends the search, so the first section of that name is the one
            // edited. A key added there is also the first that GetValue meets.
            if (inSection)
                break;
            inSection = Lower(name) == wantSection;
            if (inSection)
                sectionEnd = i + 1;
        } else if (inSection) {
            if (SplitKey(lines[i], k, v) && Lower(k) == wantKey) {
                lines[i] = key + "=" + value;
                done = true;
            } else if (!Trim(lines[i]).empty()) {
                sectionEnd = i + 1;
            }
        }
    }
    if (!done) {
        if (sectionEnd == std::string::npos) {
            lines.push_back("[" + section + "]");
            lines.push_back(key + "=" + value);
        } else {
            lines.insert(lines.begin() + static_cast<long>(sectionEnd), key + "=" + value);
        }
    }
    std::string temp = path + kTempSuffix;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            out << line << "\r\n";
        // Flushing brings write errors to light before the rename, and the end of the block closes
        // the stream ahead of it.
        if (!out.flush())
            return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace ini

// An empty function switches the faults off again.
void SetApplyFaultHook(ApplyFaultHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

// Exactly one slash ends the result: "a" and "a//" both give "a/", and "/" stays "/". An empty
// text gives "/" too.
std::string WithSlash(std::string folder) {
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder + "/";
}

// An exact match wins; otherwise the first fitting name that readdir happens to return is taken.
// When nothing fits, the result is the path as asked for, so a result does not mean that the file
// exists.
std::string FindNoCase(const std::string& folder, const std::string& name) {
    const std::string base = WithSlash(folder);
    std::string exact = base + name;
    struct stat st;
    if (::lstat(exact.c_str(), &st) == 0)
        return exact;
    if (DIR* dir = ::opendir(base.c_str())) {
        while (dirent* e = ::readdir(dir)) {
            if (::strcasecmp(e->d_name, name.c_str()) == 0) {
                exact = base + e->d_name;
                break;
            }
        }
        ::closedir(dir);
    }
    return exact;
}

bool RecoverJournal(const std::string& rootFolder, const ApplyLog& log) {
    std::string root = WithSlash(rootFolder);
    std::string state = StateFolder(root);
    // Looked at before locking, so a root without a state folder needs no lock. RecoverLocked
    // looks again under the lock, since another process may have finished in between.
    if (!Exists(state.substr(0, state.size() - 1)))
        return true;
    RootLock lock;
    if (!lock.Take(root)) {
        LogBusy(root, log);
        return false;
    }
    return RecoverLocked(root, log);
}

// The order matters: lock, recovery, validation, journal, then the first file. True means that the
// commit line was written. After false, either no file was laid down or the steps were rolled
// back; following a failed restore or an Abandon fault, the state folder stays for a later
// RecoverJournal.
bool ApplyTree(const std::string& sourceFolder, const std::string& targetFolder, const ApplyLog& log) {
    std::string root = WithSlash(targetFolder);
    std::string source = sourceFolder;
    while (!source.empty() && source.back() == '/')
        source.pop_back();
    RootLock lock;
    if (!lock.Take(root)) {
        LogBusy(root, log);
        return false;
    }
    // An earlier apply that died first: its originals come back before new ones are laid down.
    if (!RecoverLocked(root, log))
        return false;
    if (!IsDir(source)) {
        if (log)
            log("The update folder " + source + " does not exist.");
        return false;
    }
    if (!MakeFolders(root))
        return false;
    // If root did not exist, the first Take had nothing to open. Now the folder is there and gets
    // locked before the journal is started in it.
    if (!lock.Take(root)) {
        LogBusy(root, log);
        return false;
    }
    // The journal pointer stays null until the journal is open; validation uses the error text
    // alone.
    TreeApply apply{root, BackupFolder(root), nullptr, log, false, {}};
    if (!ValidateBelow(source, "", apply.error)) {
        if (log)
            log("The update was refused before anything was applied: " + apply.error);
        return false;
    }
    std::string state = StateFolder(root);
    RemoveTree(state);
    Journal journal(JournalPath(root));
    // mkdir fails on an existing folder, so success means that both folders are new and the backup
    // starts out empty.
    if (::mkdir(state.c_str(), 0700) != 0 || ::mkdir(apply.backup.c_str(), 0700) != 0 || !journal.Open()) {
        if (log)
            log("Failed to start the update journal in " + state);
        if (IsRealFolder(state))
            Finish(root);
        return false;
    }
    apply.journal = &journal;
    // The commit line is written only after the whole tree is in place. If that write fails, ok is
    // false and the steps are undone.
    bool ok = apply.Folder(source, "") && journal.Write('C', "");
    if (ok) {
        // Past the commit mark a cut-off apply is only cleaned up.
        if (AskHook("commit", "") == ApplyFault::Abandon)
            return false;
        Finish(root);
        return true;
    }
    if (log)
        log("Applying the update failed: " + apply.error);
    if (apply.abandoned)
        return false;
    // The steps come from memory, so this rollback does not depend on reading the journal back.
    if (RollBack(root, journal.Steps(), log))
        Finish(root);
    return false;
}

namespace {

bool SameBytes(const std::string& a, const std::string& b) {
    std::ifstream left(a, std::ios::binary), right(b, std::ios::binary);
    if (!left || !right)
        return false;
    char x[65536], y[65536];
    for (;;) {
        left.read(x, sizeof x);
        right.read(y, sizeof y);
        std::streamsize n = left.gcount();
        // read delivers a short count at the end of a file, so files of unequal length part here.
        // Two equal files of 70000 bytes compare 65536 bytes, then 4464, then 0.
        if (n != right.gcount() || std::memcmp(x, y, static_cast<size_t>(n)) != 0)
            return false;
        // A read error also yields zero bytes; eof tells the two apart.
        if (n == 0)
            return left.eof() && right.eof();
    }
}

bool VerifyFolder(const std::string& source, const std::string& target, const std::string& rel,
                  const ApplyLog& log) {
    for (const std::string& name : ListFolder(source)) {
        if (name == ".svn")
            continue;
        std::string from = source + "/" + name;
        // The apply picks names by the same rule, so a file installed under another case is
        // compared with its staged counterpart. The walk follows the package, so files that exist
        // only in the installation are not looked at.
        std::string installed = InstalledName(target, rel, name);
        std::string childRel = rel.empty() ? installed : rel + "/" + installed;
        std::string to = target + childRel;
        bool ok = IsDir(from) ? IsDir(to) && VerifyFolder(from, target, childRel, log)
                              : IsRegular(to) && SameBytes(from, to);
        // The folders above a difference log as well on the way out: one at bin/a is followed by a
        // line for bin.
        if (!ok) {
            if (log)
                log("The installed update differs from the package at " + childRel);
            return false;
        }
    }
    return true;
}

} // namespace

bool VerifyTree(const std::string& sourceFolder, const std::string& targetFolder, const ApplyLog& log) {
    std::string source = sourceFolder;
    while (!source.empty() && source.back() == '/')
        source.pop_back();
    // A missing source must fail here, because VerifyFolder would list it as empty and find no
    // difference.
    return IsDir(source) && VerifyFolder(source, WithSlash(targetFolder), "", log);
}

// Starts the program and waits for it to end. True says that it could be started, not that it
// succeeded: the exit status is collected but not passed on.
bool RunProgram(const std::vector<std::string>& argv, const std::string& workingFolder) {
    if (argv.empty())
        return false;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 29))
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
#endif
    // A program that reads standard input gets the end of file at once instead of waiting for a
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait; without the retry this would return while the program is
    // still running.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

// Quotes group blanks and are dropped: the text a "b c" d gives three arguments, the second being
// b c. A pair of quotes with nothing inside gives an empty argument, because inArg is set by the
// quote itself. A backslash has no special meaning, and an unclosed quote runs to the end of the
// text.
std::vector<std::string> SplitCommandLine(const std::string& text) {
    std::vector<std::string> args;
    std::string current;
    bool inArg = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inArg = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inArg)
                args.push_back(current);
            current.clear();
            inArg = false;
        } else {
            current += c;
            inArg = true;
        }
    }
    if (inArg)
        args.push_back(current);
    return args;
}

// Runs the command lines listed in initialize.ini one after another. "sum" holds their number and
// the keys 1 to sum the lines, so sum=2 reads "1" and "2". A key that is missing gives an empty
// line, which is logged as skipped. Without the file or a sum nothing is run.
void RunInitializeFiles(const std::string& stagingFolder, const ApplyLog& log,
                        const std::function<void(int ms)>& pause) {
    std::string folder = WithSlash(stagingFolder) + "initializefiles/";
    if (Exists(folder + "update.vbs") && log)
        log("update.vbs needs the Windows script host; skipped: " + folder + "update.vbs");
    std::string iniPath = folder + "initialize.ini";
    if (!Exists(iniPath))
        return;
    char resolvedFolder[PATH_MAX];
    if (!::realpath(folder.c_str(), resolvedFolder))
        return;
    // The trailing slash keeps a sibling such as "initializefiles2" from passing the prefix
    // comparison below.
    std::string inside = WithSlash(resolvedFolder);
    int sum = ini::GetInt(iniPath, "initialize", "sum", 0);
    for (int i = 1; i <= sum; ++i) {
        std::string value = ini::GetString(iniPath, "initialize", std::to_string(i), "");
        if (value.size() > 299)
            value.resize(299);
        if (log)
            log("begin exec " + folder + value);
        std::vector<std::string> argv = SplitCommandLine(value);
        char resolved[PATH_MAX];
        // realpath resolves links and "..", so the comparison uses the program's real place:
        // "../tool" resolves outside the folder and is skipped.
        if (argv.empty() || !::realpath((folder + argv[0]).c_str(), resolved) ||
            std::string(resolved).rfind(inside, 0) != 0 || !IsRegular(resolved)) {
            if (log)
                log("skipped: the program is not inside " + folder);
        } else {
            // The resolved path is absolute and so still fits after the child has changed into
            // folder; a relative one would be looked up from there.
            argv[0] = resolved;
            RunProgram(argv, folder);
        }
        if (log)
            log("end exec");
        if (pause)
            pause(500);
    }
}

// Makes the levels one by one, the missing ones open to the user alone. mkdir fails without effect
// on a level that exists, so its results are ignored and IsDir decides at the end. The result is
// empty when HOME is unset or empty, or when the folder could not be made.
std::string MakeLogFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return {};
    std::string folder = WithSlash(home) + ".local/state/orvant";
    std::string path;
    for (const char* part : {"/.local", "/.local/state", "/.local/state/orvant"}) {
        path = WithSlash(home);
        path.pop_back();
        path += part;
        ::mkdir(path.c_str(), 0700);
    }
    return IsDir(folder) ? folder + "/" : std::string();
}

bool CopyFile(const std::string& from, const std::string& to) {
    return CopyFileData(from, to);
}

// A link is unlinked itself and what it points to is left alone; the slashes go first because
// lstat would follow "link/". Failures are not reported, so a caller that needs the name free must
// check for itself, as ApplyTree does through mkdir.
void RemoveTree(const std::string& folder) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlink(path.c_str());
        return;
    }
    for (const std::string& name : ListFolder(path))
        RemoveTree(path + "/" + name);
    ::rmdir(path.c_str());
}

} // namespace vexa::update
