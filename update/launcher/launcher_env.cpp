/*
 * Derives the launcher's folder and the installation root from the path of the running executable,
 * and reads the run model from the configuration file below that root. The shared instance is
 * built on first use and keeps its folders from then on.
 */
#include "update/launcher/launcher_env.h"

#include "update/apply/update_apply.h"

#include <climits>
#include <unistd.h>

namespace {

std::string OwnPath() {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

} // namespace

CLauncherEnv& CLauncherEnv::Instance() {
    static CLauncherEnv env(OwnPath());
    return env;
}

CLauncherEnv::CLauncherEnv(const std::string& launcherPath) {
    std::string path = launcherPath;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // "/opt/orvant/bin/launcher" gives "/opt/orvant/bin/" and "/opt/orvant/". With "/launcher" the
    // only separator is at 0, so both folders stay empty.
    size_t last = path.find_last_of('/');
    if (last == std::string::npos || last == 0)
        return;
    size_t parent = path.find_last_of('/', last - 1);
    if (parent == std::string::npos)
        return;
    m_launcherDir = path.substr(0, last + 1);
    m_rootDir = path.substr(0, parent + 1);
}

int CLauncherEnv::GetRunModel() const {
    return vexa::update::ini::GetInt(GetConfFile(), "global", "RunModel", 0);
}

int CLauncherEnv::GetRunModelShow() const {
    int shown = vexa::update::ini::GetInt(GetConfFile(), "global", "RunModelShow", -1);
    // A missing or negative RunModelShow falls back to RunModel.
    return shown < 0 ? GetRunModel() : shown;
}
