#pragma once

#include "platform/os/install_root.h"
#include "testing/test_env.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vexa::test {

// Makes the running test's installation tree read-only while it lives: by permission bits, which
// stop an ordinary user, and by the writable-folder check, since the bits do not stop root (as CI
// runs). The data and configuration homes point into the scratch folder. Processes forked while it
// lives inherit both.
class ReadOnlyRoot {
public:
    ReadOnlyRoot() {
        ::setenv("XDG_DATA_HOME", (TempDir() + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (TempDir() + "/config").c_str(), 1);
        vexa::os::SetWritableFolderCheck(&Writable);
        SetModes(0555, 0444);
    }
    ~ReadOnlyRoot() {
        SetModes(0755, 0644);
        vexa::os::SetWritableFolderCheck(nullptr);
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_CONFIG_HOME");
    }
    ReadOnlyRoot(const ReadOnlyRoot&) = delete;
    ReadOnlyRoot& operator=(const ReadOnlyRoot&) = delete;

    static std::string ConfigHome() { return TempDir() + "/config/orvant/"; }
    static std::string DataHome() { return TempDir() + "/data/orvant/"; }

private:
    static bool Writable(const std::string& folder) {
        if (folder.rfind(RootDir(), 0) == 0)
            return false;
        return ::access(folder.c_str(), W_OK) == 0;
    }

    // Folders keep read and search rights, so the walk works both ways.
    static void SetModes(mode_t folders, mode_t files) {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(RootDir(), ec); !ec && it != fs::end(it);
             it.increment(ec))
            ::chmod(it->path().c_str(), it->is_directory(ec) ? folders : files);
        ::chmod(RootDir().c_str(), folders);
    }
};

} // namespace vexa::test
