#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace log4cpp {
class Category;
}

// The launcher's update object: applies the package the engine staged in tempNewProgram, names the
// program to start, and removes what service packs installed.
class OVChkUpdFacade {
public:
    OVChkUpdFacade();

    void SetFolders(const std::string& launcherDir, const std::string& rootDir, const std::string& updatesDir);

    // Does nothing beyond the start-up checks: true, deal code 0.
    bool CheckByBlock(int& dealCode);
    // Applies a waiting package: the tree over the root (rolled back whole on failure), then the
    // package's programs, then CurProductID; a failed apply keeps the staging folder and numbers.
    bool Update();
    // The start program: [Service_Info] StartExe of Updates/update_server.ini, a plain name in the
    // launcher folder; anything else gives the default.
    std::string GetStartExe();
    bool IsNeedUpdateProgram();
    bool CopyNewProgramToBin();
    // Removes the files and empty folders listed in Updates/uninstall_list.txt.
    bool Uninstall();

    // ---- service packs (no command word starts these) ----
    // Moves every unpacked service pack ([UNZIP_DIRS] of Updates/update_local.ini) over the root,
    // recording what it adds in uninstall_list.txt; Count becomes 0.
    bool InstallSps();
    // Deletes the unpacked service packs and steps LastSpIndex back.
    bool DiscardSps();
    // 0 when the write test fails; 1 for the administrator (user id 0); 2 for another user who may
    // write the installation.
    int VerifyPrivilege();
    // Whether the process runs as the administrator (user id 0).
    bool CheckUserAnAdmin();
    // Skips the pause before installing service packs (tests).
    void SetQuick(bool quick) { m_quick = quick; }
    // The tree move of a service pack: files copied over target (new ones recorded in list, when
    // given), copied sources deleted, subfolders moved the same way, emptied source folders removed.
    static void MoveTree(const std::string& source, const std::string& target, std::FILE* list);
    // Deletes a folder tree; folders with paths of 8 characters or fewer are kept.
    static void DeleteTree(const std::string& folder);

    static std::string DefaultStartExe();

private:
    std::string ParamsFile() const { return m_rootDir + "conf/updateParams.ini"; }

    std::string m_launcherDir;
    std::string m_startExe;
    std::string m_updatesDir = "C:\\";
    std::string m_rootDir = "C:\\";
    std::vector<std::string> m_downloaded;
    bool m_checkDone = false;
    bool m_quick = false;
};

log4cpp::Category& LauncherLog();
