// The hand-off of a package to the map editing program. The input is the editor's command setting, a line
// break, then the package path. With an editor listening, the path reaches it byte for byte and nothing
// starts; without one, at most one program starts, with exactly one argument, whatever either holds.
#include "reader/view/editor_hand_off.h"
#include "platform/os/process.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class AnswerOk : public vexa::ui::MessageBoxService {
public:
    int Show(const vexa::ui::MessageBoxRequest&) override { return vexa::ui::IDOK; }
};

std::string g_root;
std::vector<vexa::os::ProcessStart> g_started;

// A stand-in editor: a listening socket at the editor's address.
int ListenAsEditor() {
    const std::string path = vexa::reader::EditorSocketPath();
    ::unlink(path.c_str());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0)
        std::abort();
    return fd;
}

// What one connection to the stand-in editor carried; the sender has closed it already.
std::string Received(int listener) {
    const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0)
        std::abort();
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(peer, buffer, sizeof buffer, 0)) > 0;)
        bytes.append(buffer, size_t(n));
    ::close(peer);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    std::string root = std::string(tmp && *tmp ? tmp : "/tmp") + "/editor-hand-off-fuzz-XXXXXX";
    if (!::mkdtemp(root.data()))
        std::abort();
    g_root = root;
    fs::create_directories(root + "/conf");
    ::setenv("VEXA_ROOT", root.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    static AnswerOk answer;
    vexa::ui::UiServices::Set(&answer);
    vexa::os::SetProcessStarter([](const vexa::os::ProcessStart& start) {
        g_started.push_back(start);
        return true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lineBreak = input.find('\n');
    if (lineBreak == std::string::npos)
        return 0;
    const std::string setting = input.substr(0, lineBreak);
    const std::string path = input.substr(lineBreak + 1);

    // A running editor gets the path, unchanged, and nothing starts.
    g_started.clear();
    const int editor = ListenAsEditor();
    vexa::reader::EditWithEditor(path);
    if (Received(editor) != path || !g_started.empty())
        std::abort();
    ::close(editor);
    ::unlink(vexa::reader::EditorSocketPath().c_str());

    // Without one, the setting names the program; the path is its single argument.
    {
        std::ofstream conf(g_root + "/conf/fix_Graphics.ini", std::ios::binary | std::ios::trunc);
        conf << "[MapEditor]\nOpenCommand=" << setting << "\n";
    }
    vexa::reader::EditWithEditor(path);
    if (g_started.size() > 1 || (g_started.size() == 1 && g_started[0].argv.size() != 2))
        std::abort();
    return 0;
}
