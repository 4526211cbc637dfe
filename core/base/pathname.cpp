/*
 * Splits, extends and queries a path held as plain text, and turns it into file-system calls. The
 * splitting methods rest on three offsets into the text, fileStart, extStart and firstDot, which
 * are worked out afresh on each call. Methods that touch the disk pass the text through ToFsPath
 * and report failure by their return value, without throwing on a failed call. Folder copies and
 * mode changes recurse through the helpers above the class methods, while the static folder
 * operations share ForEachEntry, which walks a listing taken beforehand by dirContents.
 */
#include "core/base/pathname.h"

#include "core/base/file_tree.h"
#include "core/text/str_translate.h"
#include "platform/os/dir_list.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

using vexa::base::ToFsPath;

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// The format must hold exactly one conversion and it must suit T, such as "%d" for int or "%f" for
// double, because snprintf cannot check it.
template <typename T> std::string FormatNumber(const std::string& format, T value) {
    // The first call only measures. For 42 with "%03d" it gives 3, so 4 bytes are reserved for the
    // terminator and the last one is cut off again afterwards. An error or an empty result gives
    // "".
    int n = std::snprintf(nullptr, 0, format.c_str(), value);
    if (n <= 0)
        return std::string();
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), value);
    out.resize(static_cast<size_t>(n));
    return out;
}

// Follows links, so the answer describes what a link points to; ChmodTree, CopyFolderContents and
// isLink use lstat where the link itself matters.
bool StatPath(const std::string& path, struct stat& st) {
    return !path.empty() && ::stat(ToFsPath(path).c_str(), &st) == 0;
}

bool Access(const std::string& path, int how) {
    return !path.empty() && ::access(ToFsPath(path).c_str(), how) == 0;
}

// Both directions of the file-name translation share this one object, so a name written by
// transToFileName is read back with the same settings. Changing them changes how names already on
// disk are read.
const StrTranslate& FileNameTranslator() {
    // Built once; static initialisation is thread-safe, and the object is only read afterwards.
    static const StrTranslate translator = [] {
        StrTranslate t('%', 'a');
        t.SetTranseChars("/\\:*?\"<>|");
        return t;
    }();
    return translator;
}

// Applies mode to path and, for a folder when recursive, to everything below it first. Links have
// no mode of their own here and are never followed.
bool ChmodTree(const std::string& path, mode_t mode, bool recursive) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode))
        return true;
    if (S_ISDIR(st.st_mode) && recursive) {
        std::vector<std::string> names;
        if (!vexa::os::ListNames(path, names))
            return false;
        for (const std::string& name : names)
            if (!ChmodTree(path + "/" + name, mode, true))
                return false;
    }
    // The folder itself comes last: a mode without search permission, such as 0600, would
    // otherwise shut the walk out of the entries below. The first failure ends the walk, and modes
    // already changed stay changed.
    return ::chmod(path.c_str(), mode) == 0;
}

// Copies the contents of folder from into folder to (created as needed). Recursive copies take
// sub-folders, empty ones included, and hidden (dot) entries; otherwise only the visible files of
// the top folder go. Links are recreated as links, never followed.
bool CopyFolderContents(const std::string& from, const std::string& to, bool recursive) {
    struct stat st {};
    if (::stat(to.c_str(), &st) != 0) {
        if (!Pathname(to).mkdirHier(0775))
            return false;
    } else if (!S_ISDIR(st.st_mode)) {
        return false;
    }
    std::vector<std::string> names;
    if (!vexa::os::ListNames(from, names))
        return false;
    bool ok = true;
    for (const std::string& name : names) {
        // ListNames is relied on to leave out "." and "..", since a recursive copy skips no dot
        // names and would otherwise descend into the folder itself.
        if (!recursive && name[0] == '.')
            continue;
        std::string src = from + "/" + name, dst = to + "/" + name;
        if (::lstat(src.c_str(), &st) != 0) {
            ok = false;
        } else if (S_ISLNK(st.st_mode)) {
            // The copy stands to the left of && so that it still runs after an earlier entry has
            // failed; one bad entry makes the result false but does not stop the rest.
            ok = vexa::base::CopyLink(src, dst) && ok;
        } else if (S_ISDIR(st.st_mode)) {
            if (recursive)
                ok = CopyFolderContents(src, dst, true) && ok;
        } else if (S_ISREG(st.st_mode)) {
            // Entries of other kinds, such as sockets and pipes, are passed over without making
            // the copy fail.
            ok = vexa::base::CopyFileBytes(src, dst, false) && ok;
        }
    }
    return ok;
}

} // namespace

// Index just past the last separator, or 0 when there is none: "a/b.txt" gives 2, and "a/" gives
// 2, its length, so the file part is empty.
std::string::size_type Pathname::fileStart() const {
    for (std::string::size_type i = m_path.size(); i > 0; --i)
        if (IsSeparator(m_path[i - 1]))
            return i;
    return 0;
}

// The last dot counts only when it lies after the first character of the file name. ".profile"
// therefore has no extension, nor does "a.d/x", whose dot belongs to the folder. The length of the
// text stands for no extension, which makes the substr calls give "".
std::string::size_type Pathname::extStart() const {
    std::string::size_type dot = m_path.rfind('.');
    if (dot != std::string::npos && dot > fileStart())
        return dot;
    return m_path.size();
}

// The search starts one past the file's first character, so a leading dot is part of the base.
// "x/a.tar.gz" splits into fileBase "a" and fileTail ".tar.gz", while fileHead is "a.tar" and
// fileExt ".gz".
std::string::size_type Pathname::firstDot() const {
    std::string::size_type dot = m_path.find('.', fileStart() + 1);
    return dot == std::string::npos ? m_path.size() : dot;
}

std::string Pathname::dir() const {
    return m_path.substr(0, fileStart());
}

// Drops the separator that dir() keeps. "/a" and "a" both give "", so a caller that must tell the
// root from the current folder has to look at the first character, as spaceAvailable does.
std::string Pathname::dirComp() const {
    std::string::size_type start = fileStart();
    return start == 0 ? std::string() : m_path.substr(0, start - 1);
}

std::string Pathname::file() const {
    return m_path.substr(fileStart());
}

std::string Pathname::fileExt() const {
    return m_path.substr(extStart());
}

std::string Pathname::extComp() const {
    std::string::size_type ext = extStart();
    return ext < m_path.size() ? m_path.substr(ext + 1) : std::string();
}

std::string Pathname::fileHead() const {
    std::string::size_type start = fileStart();
    return m_path.substr(start, extStart() - start);
}

std::string Pathname::fileBase() const {
    std::string::size_type start = fileStart();
    return m_path.substr(start, firstDot() - start);
}

std::string Pathname::fileTail() const {
    return m_path.substr(firstDot());
}

Pathname& Pathname::append(const char* text) {
    if (text)
        m_path += text;
    return *this;
}

Pathname& Pathname::append(int n) {
    return append(n, "%d");
}

Pathname& Pathname::append(int n, const std::string& format) {
    m_path += FormatNumber(format, n);
    return *this;
}

Pathname& Pathname::append(double x) {
    return append(x, "%f");
}

Pathname& Pathname::append(double x, const std::string& format) {
    m_path += FormatNumber(format, x);
    return *this;
}

// An empty path becomes "/", which is why appendFile handles the empty case before calling this.
Pathname& Pathname::appendSlash() {
    if (m_path.empty() || !IsSeparator(m_path.back()))
        m_path += '/';
    return *this;
}

Pathname& Pathname::appendFile(const char* name) {
    if (!name)
        return *this;
    // Without this case, adding "x" to an empty path would give "/x" and turn a relative name into
    // one at the root.
    if (m_path.empty()) {
        m_path = name;
        return *this;
    }
    appendSlash();
    m_path += name;
    return *this;
}

bool Pathname::exists() const {
    return Access(m_path, F_OK);
}
bool Pathname::isReadable() const {
    return Access(m_path, R_OK);
}
bool Pathname::isWritable() const {
    return Access(m_path, W_OK);
}
bool Pathname::isExecutable() const {
    return Access(m_path, X_OK);
}

bool Pathname::isDirectory() const {
    if (m_path.empty())
        return false;
    std::string path = m_path;
    // One trailing separator is dropped before the query, but "/" is kept whole so that the root
    // does not become an empty path.
    if (IsSeparator(path.back()) && path.size() > 1)
        path.pop_back();
    struct stat st {};
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

bool Pathname::isFile() const {
    struct stat st {};
    return StatPath(m_path, st) && S_ISREG(st.st_mode);
}

// Trailing separators go first, because lstat on "link/" would follow the link and describe its
// target.
bool Pathname::isLink() const {
    struct stat st {};
    return !m_path.empty() &&
           ::lstat(vexa::base::StripTrailingSeparators(ToFsPath(m_path)).c_str(), &st) == 0 &&
           S_ISLNK(st.st_mode);
}

int Pathname::size() const {
    struct stat st {};
    if (!StatPath(m_path, st))
        return 0;
    // Larger files are reported as INT_MAX. A result of 0 can mean an empty file as well as a
    // failed query.
    return static_cast<int>(std::min<long long>(st.st_size, INT_MAX));
}

bool Pathname::isOwned() const {
    struct stat st {};
    return StatPath(m_path, st) && st.st_uid == ::geteuid();
}

bool Pathname::spaceAvailable(int* freeKb, float* freeFraction, std::string* message) const {
    // No drives here: ask for the file system that holds the nearest existing folder of the path.
    Pathname probe(m_path);
    // Climbs one level per turn: "/x/y" goes to "/x" and then to "/", and a relative "a/b" ends at
    // ".". The comparison with the current text stops the loop once climbing no longer changes
    // anything.
    while (!probe.isNull() && !probe.exists()) {
        std::string up = probe.dirComp();
        if (up.empty())
            up = IsSeparator(m_path[0]) ? "/" : ".";
        if (up == probe.m_path)
            break;
        probe = up;
    }
    struct statvfs vfs {};
    if (!probe.exists() || ::statvfs(ToFsPath(probe.m_path).c_str(), &vfs) != 0) {
        if (message)
            *message = "Pathname does not exist.";
        return false;
    }
    // Block counts are widened before the multiplication and then turned into KB: 1000 blocks of
    // 4096 bytes give 4000. f_bavail counts the blocks open to unprivileged users, so the reserve
    // kept for root is left out.
    unsigned long long total = static_cast<unsigned long long>(vfs.f_blocks) * vfs.f_frsize / 1024;
    unsigned long long avail = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize / 1024;
    if (freeKb)
        *freeKb = static_cast<int>(std::min<unsigned long long>(avail, INT_MAX));
    if (total == 0) {
        if (message)
            *message = "0 KB allocated for filesystem.";
        return false;
    }
    if (freeFraction)
        *freeFraction = static_cast<float>(static_cast<double>(avail) / static_cast<double>(total));
    if (message)
        message->clear();
    return true;
}

bool Pathname::mkdir(short /*mode*/) const {
    // The mode is not applied: folders get the process's default permissions.
    return !m_path.empty() && ::mkdir(ToFsPath(m_path).c_str(), 0777) == 0;
}

bool Pathname::mkdirHier(short mode) const {
    if (m_path.empty())
        return false;
    if (isDirectory())
        return true;
    // Missing parents are made first, by recursion. The parent is empty for a bare name or an
    // entry directly under the root, and then there is nothing above to create.
    Pathname parent(dirComp());
    if (!parent.isNull() && !parent.isDirectory() && !parent.mkdirHier(mode))
        return false;
    // The result is ignored on purpose of the check that follows: mkdir also fails when the folder
    // has appeared meanwhile, or when "a/b/" was already made as the parent "a/b", and both count
    // as success.
    mkdir(mode);
    return isDirectory();
}

bool Pathname::removeFile(bool recursive) const {
    return vexa::base::RemoveEntry(m_path, recursive, true);
}

bool Pathname::chmodFile(short mode, bool recursive) const {
    if (m_path.empty())
        return false;
    return ChmodTree(vexa::base::StripTrailingSeparators(ToFsPath(m_path)),
                     static_cast<mode_t>(static_cast<unsigned short>(mode) & 07777), recursive);
}

bool Pathname::copyFile(const Pathname& target, bool recursive, bool /*wait*/) const {
    // Copied here, through the file system, so the caller always gets the finished copy.
    if (m_path.empty() || target.isNull())
        return false;
    std::string from = vexa::base::StripTrailingSeparators(ToFsPath(m_path));
    std::string to = vexa::base::StripTrailingSeparators(ToFsPath(target.m_path));
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0)
        return false;
    // A target inside the source is refused, since a recursive copy would keep meeting its own
    // output.
    if (S_ISDIR(st.st_mode))
        return !vexa::base::LiesInsideFolder(to, from) && CopyFolderContents(from, to, recursive);
    // A target that names a folder (or ends in a separator) receives the file under its own name.
    if (IsSeparator(target.m_path.back()) || Pathname(to).isDirectory()) {
        if (!Pathname(to).mkdirHier(0775))
            return false;
        to += "/" + Pathname(from).file();
    }
    return vexa::base::CopyFileBytes(from, to, false);
}

bool Pathname::moveFile(const Pathname& target) const {
    if (m_path.empty() || target.isNull())
        return false;
    // On POSIX, rename replaces an existing target file and fails when the two paths lie on
    // different file systems.
    return std::rename(ToFsPath(m_path).c_str(), ToFsPath(target.m_path).c_str()) == 0;
}

bool Pathname::linkFile(const Pathname& /*target*/) const {
    return false;
}

// For a path that is not a folder, the folder part is listed instead, so "a/b.txt" lists "a/". An
// empty base lists the current folder and gives bare names. The entries are sorted by bytes and
// include "." and "..".
std::vector<Pathname> Pathname::dirContents() const {
    std::vector<Pathname> result;
    Pathname base = *this;
    if (!isDirectory())
        base = Pathname(dir());
    std::vector<std::string> names;
    if (!vexa::os::ListNames(base.isNull() ? std::string(".") : base.m_path, names))
        return result;
    names.push_back(".");
    names.push_back("..");
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        Pathname entry = base;
        entry.appendFile(name.c_str());
        result.push_back(entry);
    }
    return result;
}

Pathname Pathname::resolve() const {
    if (m_path.empty())
        return *this;
    // With a null buffer realpath allocates the result, which must be released with free. On
    // failure the path comes back unchanged.
    char* full = ::realpath(ToFsPath(m_path).c_str(), nullptr);
    if (!full)
        return *this;
    Pathname resolved(full);
    std::free(full);
    return resolved;
}

int Pathname::dirContentsComparisonFunction(const Pathname* a, const Pathname* b) {
    return a->m_path.compare(b->m_path);
}

namespace {

// Calls fn for each entry except "." and ".." and counts those it accepts. The list is complete
// before the first call, so fn may remove or create entries without disturbing the walk.
template <typename Fn> int ForEachEntry(const std::string& folder, Fn fn) {
    Pathname dir(folder);
    // This test is essential: dirContents falls back to the parent of a path that is not a folder,
    // and removeFiles would then delete from that parent.
    if (!dir.isDirectory())
        return 0;
    int count = 0;
    for (const Pathname& entry : dir.dirContents()) {
        std::string name = entry.file();
        if (name == "." || name == "..")
            continue;
        if (fn(entry))
            ++count;
    }
    return count;
}

} // namespace

// The extension is compared exactly and with its dot, as in ".txt"; "" selects names without one.
// The count is of matching entries.
int Pathname::removeFiles(const std::string& folder, const std::string& ext) {
    return ForEachEntry(folder, [&](const Pathname& entry) {
        if (entry.fileExt() != ext)
            return false;
        entry.removeFile(false);
        return true;
    });
}

int Pathname::removeFiles(const std::string& folder) {
    return ForEachEntry(folder, [](const Pathname& entry) {
        entry.removeFile(false);
        return true;
    });
}

// Copies rather than renames, so the old files stay: ".txt" to ".bak" puts "d/a.bak" beside
// "d/a.txt". Both extensions are given with their dot.
void Pathname::replaceExtName(const std::string& folder, const std::string& oldExt,
                              const std::string& newExt) {
    ForEachEntry(folder, [&](const Pathname& entry) {
        if (entry.fileExt() != oldExt)
            return false;
        std::string path = entry.m_path;
        path = path.substr(0, path.rfind('.')) + newExt;
        entry.copyFile(Pathname(path), false, false);
        return true;
    });
}

// True when the character may stand in a single file name. The rejected set is the one given to
// FileNameTranslator, and the two must be kept in step.
bool Pathname::isPathChar(char c) {
    switch (c) {
    case '"':
    case '*':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '\\':
    case '|':
        return false;
    default:
        return true;
    }
}

std::string Pathname::transToFileName(const std::string& text) {
    return FileNameTranslator().TranslateTo(text);
}

std::string Pathname::transFromFileName(const std::string& text) {
    return FileNameTranslator().TranslateFrom(text);
}
