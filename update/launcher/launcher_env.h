#pragma once

#include <string>

// Where the launcher runs: its own folder and the installation root above it, both ending in '/',
// both empty when the launcher's path holds fewer than two separators.
class CLauncherEnv {
public:
    static CLauncherEnv& Instance();
    // From a given path of the launcher (the process's own executable by default).
    explicit CLauncherEnv(const std::string& launcherPath);

    const std::string& GetLauncherDir() const { return m_launcherDir; }
    const std::string& GetRootDir() const { return m_rootDir; }
    std::string GetConfFile() const { return m_rootDir + "conf/fix_Graphics.ini"; }
    std::string GetUpdatesDir() const { return m_rootDir + "Updates/"; }
    std::string GetStagingDir() const { return m_launcherDir + "tempNewProgram/"; }
    int GetRunModel() const;
    int GetRunModelShow() const;

private:
    std::string m_launcherDir;
    std::string m_rootDir;
};
