#pragma once

// Applying a staged update to an installation, shared by the viewer's reload install and the
// launcher. Standard C++ and POSIX only: the launcher compiles this source in and links nothing of
// ours.
//
// The staged package is a folder ("tempNewProgram") holding "newprogram" (files laid over the
// installation root) and "initializefiles" (initialize.ini and the programs it names). Each new file
// is written beside its target and renamed into place, so a running program keeps the file it
// mapped. A file it replaces is first hard-linked into a backup folder, and every step is written to
// a journal before it is taken. A failure rolls the journal back; a journal found later (the process
// died half-way) is rolled back by RecoverJournal before anything else touches the installation.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vexa::update {

// Where a line of log text goes (the caller's log category).
using ApplyLog = std::function<void(const std::string&)>;

// A small private-profile reader and writer: sections and keys compare without ASCII case, values
// are trimmed, the first match wins, lines starting with ';' or '#' are comments.
namespace ini {
// nullopt-like: false when the file, section or key is missing.
bool GetValue(const std::string& path, const std::string& section, const std::string& key, std::string& value);
std::string GetString(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& def);
// Leading digits with an optional sign; the default when missing or not a number.
int GetInt(const std::string& path, const std::string& section, const std::string& key, int def);
// Every key=value line of a section in file order.
std::vector<std::pair<std::string, std::string>> SectionLines(const std::string& path, const std::string& section);
// Creates or replaces the key (and the section and file); the new text is renamed into place.
bool WriteValue(const std::string& path, const std::string& section, const std::string& key,
                const std::string& value);
} // namespace ini

// What a test's fault hook tells a step to do.
enum class ApplyFault {
    None,    // go on
    Fail,    // the step fails: the apply rolls back
    Abandon, // stop at once without rolling back, as if the process had died
};
// Asked before each file or folder step with the step's name ("file", "folder") and the path below
// the root. Null means no fault.
using ApplyFaultHook = std::function<ApplyFault(const std::string& step, const std::string& relative)>;
void SetApplyFaultHook(ApplyFaultHook hook);

// The files beside the root that hold an apply's state.
std::string JournalPath(const std::string& rootFolder);
std::string BackupFolder(const std::string& rootFolder);

// Rolls back a journal left by an interrupted apply: replaced files come back from the backup, new
// files and folders go, then the journal and the backup folder are removed. A journal that reached
// its commit mark is only cleaned up. True when no journal was found or it was handled.
bool RecoverJournal(const std::string& rootFolder, const ApplyLog& log);

// Lays the tree of source over target (both folders). Entries named ".", ".." and ".svn" are
// skipped. True when every file is in place and the journal is committed; false after a rollback
// (every original file as it was) or an abandoned step (journal left for RecoverJournal).
bool ApplyTree(const std::string& sourceFolder, const std::string& targetFolder, const ApplyLog& log);

// Runs one program with an argument vector (never a shell) and waits for it; false when it could
// not start. An empty working folder keeps the caller's.
bool RunProgram(const std::vector<std::string>& argv, const std::string& workingFolder);

// Splits a command line at blanks, keeping double-quoted runs together.
std::vector<std::string> SplitCommandLine(const std::string& text);

// The steps after the tree is in place: update.vbs needs a script host this system lacks and is
// logged and skipped; each initialize.ini entry ([initialize] sum, keys "1".."sum") runs by argument
// vector when its program lies inside initializefiles (others are logged and skipped), waited for,
// with pause(500) after each.
void RunInitializeFiles(const std::string& stagingFolder, const ApplyLog& log,
                        const std::function<void(int ms)>& pause);

// Copies a file's bytes and permission bits, replacing the target; false when either side fails.
bool CopyFile(const std::string& from, const std::string& to);

// Deletes a folder tree without following links; errors are ignored.
void RemoveTree(const std::string& folder);

// The folder with exactly one trailing '/'.
std::string WithSlash(std::string folder);

} // namespace vexa::update
