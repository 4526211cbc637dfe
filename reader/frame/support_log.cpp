/*
 * Builds a zip of the log folder in stages, each working on the output of the one before: run the
 * checker, copy the logs to a temporary folder, zip the copy, move the archive into place. Zipping
 * a copy means that logs still being written can't change under the archive. A checker failure is
 * only recorded, while a failure in a later stage ends the work with an error text. The helpers
 * share no state; they pass folder paths and success flags.
 */
#include "reader/frame/support_log.h"

#include "core/text/system_helper.h"
#include "platform/zip/zip_writer.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace vexa::reader {

namespace {

constexpr const char* kCheckerName = "OrvantChecker";
constexpr const char* kCheckerLog = "OrvantChecker.log";

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

// The entries of a folder in name order; links are left out, so nothing outside the folder is reached.
std::vector<fs::directory_entry> SortedEntries(const std::string& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    // The error code form doesn't throw: a folder that is missing or can't be opened gives an
    // empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_symlink(ec))
            entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return entries;
}

// Runs the checker, its standard output into the log file, and waits for its end. False when it could
// not start or did not end with success.
bool RunChecker(const std::string& checker, const std::string& logFile) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    // The log is emptied on each run, and a newly created one is accessible to its owner only.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The argument list has to end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(checker.c_str()), nullptr};
    pid_t pid = 0;
    const int started = posix_spawn(&pid, checker.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again; any other error counts as failure.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Copies the regular files and folders of from into to; false when one could not be copied.
bool CopyLogFolder(const std::string& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec)
        return false;
    bool ok = true;
    for (const fs::directory_entry& e : SortedEntries(from)) {
        const fs::path target = to / e.path().filename();
        // The copy stands to the left of "&& ok", so it still runs after an earlier failure: one
        // bad entry makes the result false but doesn't stop the rest.
        if (e.is_directory(ec))
            ok = CopyLogFolder(e.path().string(), target) && ok;
        else if (e.is_regular_file(ec))
            ok = fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing, ec) && ok;
    }
    return ok;
}

// Puts the archive in place of target: a temporary file beside the target, renamed over it.
bool ReplaceTarget(const std::string& archive, const std::string& target) {
    const fs::path dest(target);
    // For "Log.zip" this gives ".Log.zip.XXXXXX", whose X's mkstemp replaces. Being in the
    // target's own folder keeps the rename on one file system, where it replaces the old file in
    // one step.
    std::string temp = (dest.parent_path() / ("." + dest.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    ::close(fd);
    std::error_code ec;
    if (!fs::copy_file(archive, temp, fs::copy_options::overwrite_existing, ec) ||
        ::rename(temp.c_str(), target.c_str()) != 0) {
        // Whichever step failed, the temporary file must not stay in the user's folder.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace

std::string ArchiveTitle(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last extension goes: "a.b.zip" gives "a.b". Without a dot the whole name is kept.
    return name.substr(0, name.rfind('.'));
}

bool CollectDirectory(vexa::zip::ZipWriter& zip, const std::string& folder, const std::string& entryPrefix) {
    if (folder.empty())
        return true;
    const std::string base = WithSlash(folder);
    std::vector<std::string> subfolders;
    bool ok = true;
    std::error_code ec;
    for (const fs::directory_entry& e : SortedEntries(base)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory(ec)) {
            // Under the prefix "Log/", a subfolder "old" becomes the entry "Log/old/", so empty
            // folders appear in the archive too.
            ok = zip.AddDirectory(entryPrefix + name + "/") && ok;
            subfolders.push_back(name);
        } else if (e.is_regular_file(ec)) {
            ok = zip.AddFile(base + name, entryPrefix + name) && ok;
        }
    }
    // Descends only after the whole level is written, extending the path and the prefix by the
    // same name.
    for (const std::string& sub : subfolders)
        ok = CollectDirectory(zip, base + sub, entryPrefix + sub + "/") && ok;
    return ok;
}

SupportLogResult MakeSupportLogArchive(const std::string& binFolder, const std::string& logFolder,
                                       const std::string& target) {
    SupportLogResult result;
    const std::string logs = WithSlash(logFolder);
    std::error_code ec;

    const std::string checker = WithSlash(binFolder) + kCheckerName;
    struct stat st {};
    if (::stat(checker.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // The log folder has to exist first, or the checker's output file can't be opened and the
        // checker doesn't start.
        fs::create_directories(logs, ec);
        result.checkerFailed = ec || !RunChecker(checker, logs + kCheckerLog);
    }

    const std::string temp = GetGuidTempPath();
    if (temp.empty()) {
        result.error = "no temporary folder";
        return result;
    }
    const std::string title = ArchiveTitle(target);
    const std::string archive = temp + title + ".zip";
    // Kept under "files", apart from the archive in the temporary folder's root, so the zip never
    // takes itself in.
    const fs::path copy = fs::path(temp) / "files" / title;
    // Without a log folder the copy is skipped, and the collecting step then finds nothing to add.
    if (fs::is_directory(logs, ec) && !CopyLogFolder(logs, copy)) {
        result.error = "the log folder could not be copied";
    } else {
        vexa::zip::ZipWriter zip;
        // Close belongs to the condition: an archive that could not be finished is abandoned and
        // never reaches the target.
        const bool written =
            zip.Create(archive) && CollectDirectory(zip, copy.string(), title + "/") && zip.Close();
        if (!written) {
            zip.Abandon();
            result.error = "the archive could not be written";
        } else if (!ReplaceTarget(archive, target)) {
            result.error = "the archive could not be copied to its place";
        } else {
            result.archived = true;
        }
    }
    // Reached by success and by each failure after the temporary folder was obtained; the earlier
    // return has nothing to remove.
    fs::remove_all(temp, ec);
    return result;
}

} // namespace vexa::reader
