// A reload module for the tests. It agrees unless its source folder holds a file "refuse"; its
// update writes "reloaded" into the file named by VEXA_TEST_RELOAD_MARKER. Its Init appends what
// the installation's bin/viewer.txt holds at that moment to the file named by VEXA_TEST_RELOAD_SEEN.
#include "update/engine/reload_update.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

class TestReload : public IVerUpdateLoadObj {
public:
    bool Init(const char* sourceFolder, int current, int target, bool) override {
        m_folder = sourceFolder;
        m_target = target;
        (void)current;
        // The source folder is bin/tempNewProgram/reloadfiles/.
        if (const char* seen = std::getenv("VEXA_TEST_RELOAD_SEEN")) {
            std::ifstream viewer(m_folder + "../../viewer.txt");
            std::string text((std::istreambuf_iterator<char>(viewer)), std::istreambuf_iterator<char>());
            std::ofstream(seen, std::ios::app) << "init saw " << text << "\n";
        }
        return true;
    }
    bool TestCanExeAndSet(bool& canExecute) override {
        struct stat st;
        canExecute = ::stat((m_folder + "refuse").c_str(), &st) != 0;
        return true;
    }
    bool ClearCanExe() override { return true; }
    bool OVExeUpdate() override {
        if (const char* marker = std::getenv("VEXA_TEST_RELOAD_MARKER"))
            std::ofstream(marker) << "reloaded " << m_target;
        return true;
    }
    int GetLastErrorCode() override { return 0; }
    std::string GetLastError() override { return "refused by the test module"; }

private:
    std::string m_folder;
    int m_target = -1;
};

} // namespace

extern "C" __attribute__((visibility("default"))) IVerUpdateLoadObj* GetIVerUpdateLoadObj() {
    return new TestReload();
}
