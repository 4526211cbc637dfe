/*
 * Runs a GoogleTest program in which the tests work on private folders. main fixes the
 * environment, registers a listener and starts the run. The listener fills two globals with fresh
 * folder paths before a test and deletes those folders after it. RootDir and TempDir return
 * references to these globals, so their values are meaningful while a test is running.
 */
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vexa::test {
namespace {

std::string g_root;
std::string g_temp;

std::string MakeTempDir(const char* pattern) {
    std::string path = (fs::temp_directory_path() / pattern).string();
    // mkdtemp replaces the trailing XXXXXX inside path itself, so the string returned below is the
    // name of the folder just made.
    if (!mkdtemp(path.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return path;
}

// Gives every test its own installation tree and scratch folder, so tests run in parallel
// (and in any order) without sharing files.
class TreePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        g_root = MakeTempDir("vexa-root-XXXXXX");
        g_temp = MakeTempDir("vexa-tmp-XXXXXX");
        for (const char* sub : {"conf", "Resource"}) {
            fs::path from = fs::path(StageDir()) / sub;
            std::error_code ec;
            // A stage without one of these folders is accepted; the test's tree then lacks it too.
            if (fs::exists(from, ec))
                fs::copy(from, fs::path(g_root) / sub, fs::copy_options::recursive, ec);
        }
        for (const char* sub : {"bin", "UserData"})
            fs::create_directories(fs::path(g_root) / sub);
        setenv("VEXA_ROOT", g_root.c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ec;
        fs::remove_all(g_root, ec);
        fs::remove_all(g_temp, ec);
    }
};

} // namespace

const std::string& StageDir() {
    static const std::string dir = VEXA_STAGE_DIR;
    return dir;
}
std::string SourcePath(const char* relative) {
    return std::string(VEXA_SOURCE_DIR) + "/" + relative;
}
const std::string& RootDir() {
    return g_root;
}
const std::string& TempDir() {
    return g_temp;
}

} // namespace vexa::test

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_NUMERIC", "C", 1);
    // Overwrite flag 0 keeps a TZ the caller has set, while the two settings above replace the
    // caller's.
    setenv("TZ", "UTC", 0);
    std::setlocale(LC_ALL, "C");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new vexa::test::TreePerTest);
    return RUN_ALL_TESTS();
}
