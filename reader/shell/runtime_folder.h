#pragma once
// The user's runtime folder: where the second-start channel listens and the toolkit keeps its runtime files.
// It is $XDG_RUNTIME_DIR when the session gives one. Without it (ssh, cron, CI) it is the system's runtime
// folder of the user (/run/user/<uid>) when that exists and is private, else one private folder of the user
// in /tmp, "runtime-<uid>" (mode 0700, made when missing). So nothing goes into TMPDIR, and nothing into /tmp
// outside that folder.

#include <string>

namespace vexa::reader {

// The folder; empty when none can be had (the folder in /tmp is a link, is no folder, belongs to another
// user or cannot be made private). The roots stand for /run/user and /tmp in tests.
std::string RuntimeFolder(const std::string& systemRoot = "/run/user", const std::string& tmpRoot = "/tmp");

// Without $XDG_RUNTIME_DIR, sets it to RuntimeFolder for this process, so that the toolkit, the channel and
// the programs the viewer starts agree on one folder. Called before the toolkit starts; false when no folder
// could be had.
bool UseRuntimeFolder(const std::string& systemRoot = "/run/user", const std::string& tmpRoot = "/tmp");

// The folder exists (made with mode 0700 when missing), is a real folder of this user and is closed to
// others (tightened when it was not).
bool EnsurePrivateFolder(const std::string& folder);

} // namespace vexa::reader
