/*
 * Passes a package path along a chain in which each step runs only if the one before gave no
 * result. EditWithEditor first tries the socket; a connection or send that fails leads on to the
 * configured command, and an empty command leads to the download address. A command that is set
 * but does not start ends in a message box, not in the download page.
 */
#include "reader/view/editor_hand_off.h"

#include "core/settings/conf.h"
#include "core/settings/global_set.h"
#include "core/storage/ov_file_system.h"
#include "platform/os/process.h"
#include "platform/ui/dlg/message_box.h"

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vexa::reader {
namespace {

// Sends the path without a terminating zero; false when no editor listens.
bool SendPathToEditor(const std::string& packagePath) {
    const std::string socketPath = EditorSocketPath();
    sockaddr_un addr{};
    // The name must fit with its terminating zero, which the copy below includes. A longer one
    // counts as no editor listening.
    if (socketPath.size() >= sizeof(addr.sun_path))
        return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    // send may take only part of the bytes, so the loop goes on from done. MSG_NOSIGNAL turns a
    // closed peer into an error return instead of a SIGPIPE that would end the process.
    for (size_t done = 0; sent && done < packagePath.size();) {
        const ssize_t n = ::send(fd, packagePath.data() + done, packagePath.size() - done, MSG_NOSIGNAL);
        sent = n > 0;
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
    ::close(fd);
    return sent;
}

} // namespace

std::string EditorSocketPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset and an empty variable both fall back to /tmp.
    return std::string(runtime && *runtime ? runtime : "/tmp") + "/Orvant Tessel";
}

void EditWithEditor(const std::string& packagePath) {
    if (SendPathToEditor(packagePath))
        return;
    char command[1024] = {};
    CConf("fix_Graphics.ini").GetStringValue("MapEditor", "OpenCommand", command, sizeof(command), "");
    const std::vector<std::string> tokens = vexa::os::SplitArguments(command);
    if (tokens.empty()) {
        OVFileSystem::ShellOpenResouce(CGlobalSet::Instance()->GetWSDownload().c_str(), 0, 1);
        return;
    }
    vexa::os::ProcessStart start;
    start.argv = {tokens.front(), packagePath};
    if (!vexa::os::StartProcess(start))
        vexa::ui::MessageBox("The map editing program \"" + tokens.front() + "\" could not be started.",
                             "Vexa Reader", vexa::ui::MB_ICONINFORMATION);
}

} // namespace vexa::reader
