#pragma once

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

    static std::string DefaultStartExe();

private:
    std::string ParamsFile() const { return m_rootDir + "conf/updateParams.ini"; }

    std::string m_launcherDir;
    std::string m_startExe;
    std::string m_updatesDir = "C:\\";
    std::string m_rootDir = "C:\\";
    std::vector<std::string> m_downloaded;
    bool m_checkDone = false;
};

log4cpp::Category& LauncherLog();
