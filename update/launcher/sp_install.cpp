// The service-pack side of the launcher's update object: installing unpacked packs over the root
// with a record for uninstalling, discarding them, and the administrator tests.
#include "update/apply/update_apply.h"
#include "update/launcher/chk_upd_facade.h"

#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <log4cpp/Category.hh>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Uses lstat, so a link counts as existing even when what it points to is gone.
bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Appends the names found in folder to the two vectors. The folder must end in '/', because names
// are joined to it directly. A folder that cannot be opened gives nothing, just as an empty one
// does.
void Entries(const std::string& folder, std::vector<std::string>& files, std::vector<std::string>& folders) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st;
        // lstat reports a link to a folder as a link, so it lands among the files and the
        // recursive callers never walk through it.
        if (::lstat((folder + name).c_str(), &st) != 0)
            continue;
        (S_ISDIR(st.st_mode) ? folders : files).push_back(name);
    }
    ::closedir(dir);
    // readdir gives no fixed order; sorting makes the order of copies and of uninstall lines
    // repeatable.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
}

} // namespace

// Both paths must end in '/'. One level is handled at a time: files are copied, the copied sources
// removed, then each subfolder is moved by recursion. A file that could not be copied stays in
// source, which keeps its folder and the folders above it from being removed.
void OVChkUpdFacade::MoveTree(const std::string& source, const std::string& target, std::FILE* list) {
    std::vector<std::string> files, folders, copied;
    Entries(source, files, folders);
    log4cpp::Category& log = LauncherLog();
    for (const std::string& name : files) {
        std::string from = source + name, to = target + name;
        bool existed = Exists(to);
        if (existed && ::access(to.c_str(), W_OK) != 0) {
            log.infoStream() << "New " << from << " can not update old " << to << ".";
            continue;
        }
        if (vexa::update::CopyFile(from, to)) {
            // Only a file that was not there before gets a "1," line; a replaced one gets none, so
            // the list names just what the install added. Flushing each line keeps the record in
            // step with the copies if the process ends midway.
            if (list && !existed) {
                std::fputs(("1," + to + "\r\n").c_str(), list);
                std::fflush(list);
            }
            log.infoStream() << "Update and copy file from " << from << " to " << to << ".";
            copied.push_back(name);
        } else {
            log.infoStream() << "Failed to update and copy file from " << from << " to " << to << ".";
        }
    }
    for (const std::string& name : copied)
        std::remove((source + name).c_str());
    for (const std::string& name : folders) {
        std::string sub = target + name;
        bool isNew = !Exists(sub);
        if (isNew)
            ::mkdir(sub.c_str(), 0755);
        MoveTree(source + name + "/", sub + "/", list);
        // The folder's "0," line is written after the recursion and so follows its contents: for a
        // new folder a holding x, "1,<target>a/x" comes before "0,<target>a/".
        if (list && isNew) {
            std::fputs(("0," + sub + "/\r\n").c_str(), list);
            std::fflush(list);
        }
    }
    // The length test keeps very short paths from being removed: "/tmp/a/" has 7 characters and
    // stays. rmdir takes only an empty folder, so leftovers are kept.
    if (source.size() > 8 && Exists(source))
        ::rmdir(source.c_str());
}

// Works depth first, since rmdir needs an empty folder. Links are removed themselves; what they
// point to is not touched. The folder must end in '/'.
void OVChkUpdFacade::DeleteTree(const std::string& folder) {
    std::vector<std::string> files, folders;
    Entries(folder, files, folders);
    for (const std::string& name : files)
        std::remove((folder + name).c_str());
    for (const std::string& name : folders)
        DeleteTree(folder + name + "/");
    if (folder.size() > 8 && Exists(folder))
        ::rmdir(folder.c_str());
}

// Packs are installed in rising SpDir order, so where two hold the same file the later one wins.
// Skipped or refused packs do not change the result.
bool OVChkUpdFacade::InstallSps() {
    LauncherLog().info("Update Orvant according to update packag.");
    std::string local = m_updatesDir + "update_local.ini";
    // Append mode keeps the lines of earlier installs. If the list cannot be opened, MoveTree gets
    // null and installs without a record.
    std::FILE* list = std::fopen((m_updatesDir + "uninstall_list.txt").c_str(), "ab");
    LauncherLog().info("Get file package count.");
    int count = vexa::update::ini::GetInt(local, "UNZIP_DIRS", "Count", 0);
    if (count > 0 && !m_quick)
        std::this_thread::sleep_for(std::chrono::milliseconds(8000));
    for (int i = 0; i < count; ++i) {
        std::string name = vexa::update::ini::GetString(local, "UNZIP_DIRS", "SpDir" + std::to_string(i), "");
        // The name has to be one folder below the updates folder. An empty one would make source
        // the updates folder itself, and a '/' or ".." could lead elsewhere.
        if (name.empty() || name.find('/') != std::string::npos || name == "..")
            continue;
        std::string source = m_updatesDir + name + "/";
        // A pack naming the update machinery's own files is refused whole, as a program package is.
        std::string refused;
        if (!vexa::update::ValidatePackageTree(source, refused)) {
            LauncherLog().info("Update file package " + source + " is refused: " + refused +
                               "; it is not installed.");
            DeleteTree(source);
            continue;
        }
        LauncherLog().info("Update file package " + source + ".");
        MoveTree(source, m_rootDir, list);
    }
    if (list)
        std::fclose(list);
    LauncherLog().info("Set file package count  = 0.");
    // Written after the loop, so a run that is cut short leaves Count as it was and the next run
    // goes through the same names again.
    vexa::update::ini::WriteValue(local, "UNZIP_DIRS", "Count", "0");
    return true;
}

bool OVChkUpdFacade::DiscardSps() {
    std::string local = m_updatesDir + "update_local.ini";
    int count = vexa::update::ini::GetInt(local, "UNZIP_DIRS", "Count", 0);
    if (count <= 0)
        return true;
    for (int i = 0; i < count; ++i) {
        std::string name = vexa::update::ini::GetString(local, "UNZIP_DIRS", "SpDir" + std::to_string(i), "");
        if (!name.empty() && name.find('/') == std::string::npos && name != "..")
            DeleteTree(m_updatesDir + name + "/");
    }
    vexa::update::ini::WriteValue(local, "UNZIP_DIRS", "Count", "0");
    int last = vexa::update::ini::GetInt(local, "LOCAL", "LastSpIndex", -1);
    // Takes the index back by the number of discarded packs: LastSpIndex 5 with Count 2 becomes 3.
    // A missing index reads as -1 and is left alone.
    if (last >= 0)
        vexa::update::ini::WriteValue(local, "LOCAL", "LastSpIndex", std::to_string(last - count));
    return true;
}

// Tests write access by making and removing a probe folder in the root. Gives 0 when that fails, 1
// when it works and the process runs as root, and 2 when it works for another user.
int OVChkUpdFacade::VerifyPrivilege() {
    std::string probe = m_rootDir + "OrvantMk";
    struct stat st;
    // A probe folder left from before would make the mkdir below fail, so it is removed first; if
    // it cannot be removed, the answer is 0.
    if (::lstat(probe.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::rmdir(probe.c_str()) != 0)
        return 0;
    if (::mkdir(probe.c_str(), 0755) != 0)
        return 0;
    ::rmdir(probe.c_str());
    LauncherLog().info("Begin VerifyPrivilege.");
    return CheckUserAnAdmin() ? 1 : 2;
}

bool OVChkUpdFacade::CheckUserAnAdmin() {
    LauncherLog().info("Begin CheckUserAnAdmin.");
    // The effective user id decides, not the id of the user who started the process.
    return ::geteuid() == 0;
}
