#pragma once
// Temporary paths this process owns, kept from outliving it: the working folders it unpacks packages
// into and the files it writes beside a target before renaming them over it.
//
// Each process lists what it claims in a record file of its own in a private runtime folder
// ($XDG_RUNTIME_DIR/orvant/owned, else /tmp/orvant-<uid>/owned) and holds an exclusive lock on that
// record while it runs. The kernel drops the lock however the process ends, so a record that can be
// locked belongs to a process that no longer runs, and what it lists is left over (RemoveStaleClaims).
// SIGTERM, SIGINT and SIGHUP remove what the process claims before it ends (InstallTerminationCleanup):
// the handler only writes the signal's number to a pipe, and a thread of ours does the removal, so no
// unsafe call runs inside a handler. A normal exit removes what is still claimed as well.
//
// Only what a record names is removed, and only when it still is what was claimed: a real folder, or a
// regular file whose name carries ".tmp-", of this user. Links are removed, never followed.

#include <string>

namespace vexa::os {

// Claims a folder this process made and owns alone.
void ClaimFolder(const std::string& path);
// Claims a temporary file this process made beside a file it replaces.
void ClaimFile(const std::string& path);
// Forgets a claim, for a path removed or renamed into place; the path itself is left alone.
void ReleaseClaim(const std::string& path);

// Removes the paths listed by the records of processes that no longer run, and those records.
void RemoveStaleClaims();
// Removes every path this process still claims, and its record.
void RemoveOwnedPaths();

// SIGTERM, SIGINT and SIGHUP remove what this process claims, then end it as the signal would have. A
// signal ignored when this is called stays ignored. Installed once per process; later calls do nothing.
void InstallTerminationCleanup();

// The folder holding the records.
std::string OwnedPathRecordFolder();

} // namespace vexa::os
