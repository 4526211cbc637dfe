#pragma once

// Which paths below an installation root an update may touch. An apply keeps its journal and the
// backups of replaced files in a state folder of the root; no package entry may name that folder or
// any other file the update machinery keeps its books in, so a package can neither plant a journal
// nor rewrite the package numbers, the staging folder or the service-pack records. Standard C++ and
// POSIX only (the launcher compiles this source in).

#include <string>

namespace vexa::update {

// The folder of the root holding an apply's state, with a trailing '/'.
std::string StateFolder(const std::string& rootFolder);
// The journal of the running (or an interrupted) apply.
std::string JournalPath(const std::string& rootFolder);
// Hard links of the files an apply replaces, under their paths below the root; trailing '/'.
std::string BackupFolder(const std::string& rootFolder);

// A relative path of '/'-separated components: none empty, "." or "..", no leading '/', no '\\' and
// no control characters (a line break would forge a journal line).
// TEXT with ASCII capitals made small: names the installation compares without case.
std::string Lower(std::string text);

bool IsSafeRelative(const std::string& relative);

// Whether a safe relative path is or lies inside a bookkeeping file or folder: the apply's state
// folder, the package numbers (conf/updateParams.ini), the engine's staging and check folders
// (bin/tempNewProgram, bin/CheckUpdate), the service-pack records (Updates) and the apply's own
// temporary files (a component ending in ".vexa-new"). Compared without case, as files the system
// names are opened.
bool IsBookkeeping(const std::string& relative);

// Whether a package may lay this path over the root: safe and no bookkeeping.
bool IsAllowedPackagePath(const std::string& relative);

// Whether an entry of a downloaded archive may be unpacked for staging: entries under
// "WS/newprogram/" (without case) must name a path a package may lay over the root. Other entries
// are left to the extraction's own refusals.
bool IsAllowedArchiveEntry(const std::string& name);

// Whether every folder from root down to the parent of the last component of relative is a real
// folder: none is missing-but-named-as-folder, a link or a file. root itself is trusted.
bool ParentsAreFolders(const std::string& rootFolder, const std::string& relative);

// The suffix of the file a new file is written to beside its target before the rename.
inline constexpr const char* kApplyTempSuffix = ".vexa-new";

} // namespace vexa::update
