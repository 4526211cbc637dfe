#include "map_package_test_util.h"

#include <QApplication>
#include <QEvent>
#include <QProgressBar>
#include <QWidget>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace mappkg_test {

int RunTool(const std::vector<std::string>& argv, const std::string& cwd) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(127);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void WriteFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string NoiseBytes(std::size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(size, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& root) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).string();
        if (e.is_directory())
            out.emplace_back(rel + "/", "");
        else
            out.emplace_back(rel, ReadFile(e.path().string()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

ProgressWindowSpy::ProgressWindowSpy() {
    qApp->installEventFilter(this);
}
ProgressWindowSpy::~ProgressWindowSpy() {
    qApp->removeEventFilter(this);
}

bool ProgressWindowSpy::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->objectName() == "CDlgProgressEx" &&
        watched->isWidgetType()) {
        ++shown;
        if (auto* bar = watched->findChild<QProgressBar*>("progress"))
            QObject::connect(bar, &QProgressBar::valueChanged, this, [this](int v) { values.push_back(v); });
    }
    return false;
}

void MapPackageTest::SetUp() {
    UiTest::SetUp();
    tmp = vexa::test::TempDir() + "/tmp";
    work = vexa::test::TempDir() + "/work";
    fs::create_directories(tmp);
    fs::create_directories(work);
    setenv("TMPDIR", tmp.c_str(), 1);
    CPackagePassword::Reset();
}

void MapPackageTest::TearDown() {
    unsetenv("TMPDIR");
    CPackagePassword::Reset();
    UiTest::TearDown();
}

} // namespace mappkg_test
