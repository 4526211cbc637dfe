#pragma once
// The technical support log: a zip archive of the installation's "log" folder that a user sends with a
// support request.
//
// The system checker ("OrvantChecker" in the bin folder) runs first, only when it is there, by argument
// vector, its output going to "OrvantChecker.log" in the log folder. The log folder is then copied into a
// private temporary folder (regular files and folders only; links are neither followed nor copied), zipped
// there under a folder named like the chosen archive, and the archive replaces the target through a
// temporary file in the target's folder, so a failure never leaves a half-written target. The temporary
// folder is removed in every case. Nothing here reads or writes a setting or a password.

#include <string>

namespace vexa::zip {
class ZipWriter;
}

namespace vexa::reader {

struct SupportLogResult {
    bool archived = false;      // the target holds the new archive
    bool checkerFailed = false; // the checker was there but did not start or ended with a failure
    std::string error;          // why the archive was not made; empty when it was
};

// The file name of path without its extension: "" for ".zip".
std::string ArchiveTitle(const std::string& path);

// Builds the archive at target (".zip") from logFolder, running the checker of binFolder when present.
SupportLogResult MakeSupportLogArchive(const std::string& binFolder, const std::string& logFolder,
                                       const std::string& target);

// Adds the subfolders and files of folder under entryPrefix ("name/"), each level's folders and files in
// name order before the levels below it. A missing folder adds nothing; false when an entry failed.
bool CollectDirectory(vexa::zip::ZipWriter& zip, const std::string& folder, const std::string& entryPrefix);

} // namespace vexa::reader
