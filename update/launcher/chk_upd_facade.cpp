/*
 * Copies a staged update tree over the installation root, decides which program is started and
 * deletes what an uninstall list names. SetFolders comes first: paths are formed by plain
 * concatenation, so the folders it gets must end in '/'. Update compares two numbers in the params
 * file, copies and verifies the tree, runs the package's programs and only then raises the current
 * number, so a failed copy leaves the package waiting for the next run.
 */
#include "update/launcher/chk_upd_facade.h"

#include "update/apply/update_apply.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <log4cpp/Category.hh>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

void LogLine(const std::string& line) {
    LauncherLog().info(line);
}

// lstat does not follow links, so a dangling symbolic link still counts as existing and Uninstall
// can remove the link itself.
bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

log4cpp::Category& LauncherLog() {
    return log4cpp::Category::getInstance("brell");
}

OVChkUpdFacade::OVChkUpdFacade() = default;

void OVChkUpdFacade::SetFolders(const std::string& launcherDir, const std::string& rootDir,
                                const std::string& updatesDir) {
    m_launcherDir = launcherDir;
    m_rootDir = rootDir;
    m_updatesDir = updatesDir;
}

bool OVChkUpdFacade::CheckByBlock(int& dealCode) {
    dealCode = 0;
    return true;
}

std::string OVChkUpdFacade::DefaultStartExe() {
    // The family's other programs are not part of this installation: the viewer is started for
    // every run model.
    return "vexareader";
}

std::string OVChkUpdFacade::GetStartExe() {
    // The first answer is kept for the object's life. On "reboot" main asks before the update, so
    // the program it waited for is also the one it starts, even if the ini file changes in
    // between.
    if (!m_startExe.empty())
        return m_startExe;
    std::string fallback = DefaultStartExe();
    std::string name = vexa::update::ini::GetString(m_updatesDir + "update_server.ini", "Service_Info",
                                                    "StartExe", fallback);
    // The cut comes before the checks below, so the name they accept is exactly the one used.
    if (name.size() > 127)
        name.resize(127);
    // Only a plain name: the program always lies in the launcher folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos) {
        LauncherLog().info("StartExe is not a plain file name; the default is started: " + fallback);
        name = fallback;
    }
    m_startExe = m_launcherDir + name;
    return m_startExe;
}

bool OVChkUpdFacade::AllowsHttp() const {
    return vexa::update::ini::GetInt(ParamsFile(), "URL", "AllowHttp", 0) != 0;
}

bool OVChkUpdFacade::IsNeedUpdateProgram() {
    int wait = vexa::update::ini::GetInt(ParamsFile(), "versionManager", "WaitUpdatepPoductID", -1);
    int current = vexa::update::ini::GetInt(ParamsFile(), "versionManager", "CurProductID", -1);
    LauncherLog().infoStream() << "OVChkUpdFacade::IsNeedUpdateProgram(): iWaitVersionNo=" << wait
                               << ", iCurVersionNo=" << current << " ";
    // When both numbers fall back to -1 nothing is due, as -1 < -1 is false; current 11 with wait
    // 12 is due.
    return current < wait;
}

bool OVChkUpdFacade::CopyNewProgramToBin() {
    std::string source = m_launcherDir + "tempNewProgram/newprogram";
    LauncherLog().infoStream() << "OVChkUpdFacade::CopyNewProgramToBin(): src folder: " << source
                               << " , dest folder: " << m_rootDir;
    return vexa::update::ApplyTree(source, m_rootDir, LogLine);
}

bool OVChkUpdFacade::Update() {
    // An apply cut off by an earlier run is rolled back before anything else.
    vexa::update::RecoverJournal(m_rootDir, LogLine);
    std::string staging = m_launcherDir + "tempNewProgram";
    if (IsNeedUpdateProgram()) {
        // VerifyTree runs only after a successful copy. Without a newprogram folder both are
        // skipped, but the package's programs still run and the number still moves on.
        if (Exists(staging + "/newprogram") &&
            (!CopyNewProgramToBin() ||
             !vexa::update::VerifyTree(staging + "/newprogram", m_rootDir, LogLine))) {
            LauncherLog().info("The new program could not be applied; the package's programs are not run.");
            return false;
        }
        vexa::update::RunInitializeFiles(
            staging, LogLine, [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
        // Both numbers are read again because the tree and the package's programs may have changed
        // the file since the first check. CurProductID is only raised here, never lowered.
        int wait = vexa::update::ini::GetInt(ParamsFile(), "versionManager", "WaitUpdatepPoductID", -1);
        int current = vexa::update::ini::GetInt(ParamsFile(), "versionManager", "CurProductID", -1);
        if (current < wait)
            vexa::update::ini::WriteValue(ParamsFile(), "versionManager", "CurProductID",
                                          std::to_string(wait));
    }
    // This is also reached when no update is due, so a stale staging folder does not linger.
    vexa::update::RemoveTree(staging);
    return true;
}

bool OVChkUpdFacade::Uninstall() {
    std::string listPath = m_updatesDir + "uninstall_list.txt";
    std::ifstream list(listPath, std::ios::binary);
    if (!list)
        return false;
    std::string line;
    while (std::getline(list, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A line is a kind character, one separator and a path of at least 9 characters. "1
        // /usr/bin" has 2 + 8 = 10 characters and is skipped, which keeps very short paths from
        // being deleted.
        if (line.size() < 2 + 9)
            continue;
        std::string path = line.substr(2);
        for (char& c : path)
            if (c == '\\')
                c = '/';
        if (!Exists(path))
            continue;
        // rmdir takes only empty folders, so one that still holds other files stays. The list
        // therefore has to name a folder's contents before the folder.
        if (line[0] == '0')
            ::rmdir(path.c_str());
        else
            std::remove(path.c_str());
    }
    list.close();
    std::remove(listPath.c_str());
    std::remove((m_updatesDir + "sp_dirs.ini").c_str());
    std::remove((m_updatesDir + "update_server.ini").c_str());
    return true;
}
