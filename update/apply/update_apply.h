#pragma once

// Applying a staged update to an installation, shared by the viewer's reload install and the
// launcher. Standard C++ and POSIX only: the launcher compiles this source in and links nothing of
// ours.
//
// The staged package is a folder ("tempNewProgram") holding "newprogram" (files laid over the
// installation root) and "initializefiles" (initialize.ini and the programs it names). Each new file
// is written beside its target and renamed into place, so a running program keeps the file it
// mapped. A file it replaces is first hard-linked into a backup folder, and every step is written to
// a journal before it is taken; both live in the root's state folder (apply_paths.h), which no
// package entry may name. A failure undoes the steps this apply took; a journal found later (the
// process died half-way) is rolled back by RecoverJournal before anything else touches the
// installation, each of its lines checked again before it is undone.

#include "update/apply/apply_paths.h"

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
bool GetValue(const std::string& path, const std::string& section, const std::string& key,
              std::string& value);
std::string GetString(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& def);
// Leading digits with an optional sign; the default when missing or not a number.
int GetInt(const std::string& path, const std::string& section, const std::string& key, int def);
// Every key=value line of a section in file order.
std::vector<std::pair<std::string, std::string>> SectionLines(const std::string& path,
                                                              const std::string& section);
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
// Asked before each step with the step's name and the path below the root: "folder" and "file" before
// a folder or file is laid down, "replace" when a file's backup is made and only its rename is left,
// and "commit" (empty path) once the commit mark is written. Null means no fault.
using ApplyFaultHook = std::function<ApplyFault(const std::string& step, const std::string& relative)>;
void SetApplyFaultHook(ApplyFaultHook hook);

// Rolls back a journal left by an interrupted apply: replaced files come back from the backup, new
// files and folders go, then the state folder is removed. A journal that reached its commit mark is
// only cleaned up. A line is undone only when its path is safe, no bookkeeping and reached through
// real folders, and only a file or folder (never a link) is removed; other lines are skipped. A state
// folder that is a link is left alone (false), and so is the journal of an apply still running in
// another process, which holds the root's lock (false). True when no journal was found or it was
// handled.
bool RecoverJournal(const std::string& rootFolder, const ApplyLog& log);

// Lays the tree of source over target (both folders). Entries named ".", ".." and ".svn" are
// skipped; a folder or file the target holds only in other case is replaced under its installed
// spelling, as the program opens names without case. The whole source is checked first: an entry naming a
// path a package may not write (IsAllowedPackagePath) or anything but files and folders refuses it before the
// root is touched, and so does another process applying to the same root; the root stays locked until the
// apply returns. True when every file is in place and the journal is committed; false after a refusal, a
// rollback (every original file as it was) or an abandoned step (journal left for RecoverJournal).
bool ApplyTree(const std::string& sourceFolder, const std::string& targetFolder, const ApplyLog& log);

// The check ApplyTree makes of its source first: true when every entry (".svn" skipped) names a path a
// package may write and is a file or folder; else error names the first that is not.
bool ValidatePackageTree(const std::string& sourceFolder, std::string& error);

// Whether every file of the staged tree source stands at its place below target (found as ApplyTree
// places it) with the same bytes, every folder as a real folder (".svn" skipped as the apply skips
// it). Run after ApplyTree, before anything of the package is run or loaded.
bool VerifyTree(const std::string& sourceFolder, const std::string& targetFolder, const ApplyLog& log);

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

// The folder the shipped log configuration writes to, $HOME/.local/state/orvant/, made (mode 0700)
// when missing; empty without a home.
std::string MakeLogFolder();

// The folder with exactly one trailing '/'.
std::string WithSlash(std::string folder);

// The path of name in folder as it stands there: spelt exactly when such an entry exists, else the first
// entry whose name differs from it only in case, else spelt exactly.
std::string FindNoCase(const std::string& folder, const std::string& name);

} // namespace vexa::update
