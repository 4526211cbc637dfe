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

    void SetFolders(const std::string& launcherDir, const std::string& rootDir,
                    const std::string& updatesDir);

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
    // Fetches the server's lists ([LOCAL] of Updates/update_local.ini names server, root and version),
    // then downloads and unpacks the packs after LastSpIndex; ends by setting the check-done flag.
    bool CheckUpdateInfo();
    // The packs the server offers beyond LastSpIndex: false when unpacked packs still wait, the server
    // cannot be reached or its lists cannot be fetched, or there is nothing new.
    bool GetSpRange(int& first, int& last);
    // Downloads packs first..last into Updates, stopping at the first failure; true when at least one
    // arrived. Only plain archive names are fetched.
    bool DownloadSps(int first, int last);
    // Unpacks the packs DownloadSps fetched, records them under [UNZIP_DIRS] and LastSpIndex, deletes
    // the archives; true when at least one was unpacked.
    bool UnzipSps(int first);
    bool IsCheckDone() const { return m_checkDone; }
    // The release notes of the last pack unpacked.
    const std::string& SpNotes() const { return m_spNotes; }
    // Certificates the service-pack server is checked against instead of the system's (tests).
    void SetCaBundle(const std::string& path) { m_caBundle = path; }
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

    // Whether update servers may be reached over plain HTTP: [URL] AllowHttp of conf/updateParams.ini,
    // a setting only an administrator writes (no package may write that file). Off by default.
    bool AllowsHttp() const;

private:
    std::string ParamsFile() const { return m_rootDir + "conf/updateParams.ini"; }

    std::string m_launcherDir;
    std::string m_startExe;
    std::string m_updatesDir = "C:\\";
    std::string m_rootDir = "C:\\";
    std::string LocalFile() const { return m_updatesDir + "update_local.ini"; }
    std::string VersionFolder();

    std::vector<std::string> m_downloaded;
    bool m_checkDone = false;
    std::string m_spNotes;
    std::string m_caBundle;
    bool m_quick = false;
};

log4cpp::Category& LauncherLog();
