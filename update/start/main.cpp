// vexastart [ARGS...]: the viewer's start. An update apply killed half-way leaves old and new
// libraries side by side in bin/; the viewer must not map such a mix, so this program, which needs
// no library of the installation, rolls the apply back first and then becomes the viewer beside it
// with the same arguments. When the installation cannot be made whole, the viewer is not started.
#include "update/apply/update_apply.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string OwnFolder() {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    std::string path(buffer, static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/') + 1);
}

void Say(const std::string& line) {
    std::fprintf(stderr, "vexastart: %s\n", line.c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::string bin = OwnFolder();
    if (bin.empty()) {
        Say("cannot find the installation");
        return 1;
    }
    // The root whose bin/ the viewer maps its libraries from, and the one VEXA_ROOT names for its data.
    std::vector<std::string> roots{bin + ".."};
    if (const char* named = std::getenv("VEXA_ROOT"); named && *named)
        roots.emplace_back(named);
    for (const std::string& root : roots) {
        if (!vexa::update::RecoverJournal(root, Say)) {
            Say("an interrupted update in " + root + " could not be undone; the viewer is not started");
            return 1;
        }
    }
    vexa::update::MakeLogFolder();

    std::string viewer = bin + "vexareader";
    std::vector<char*> args;
    args.push_back(viewer.data());
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execv(viewer.c_str(), args.data());
    Say("cannot start " + viewer + ": " + std::strerror(errno));
    return 1;
}
