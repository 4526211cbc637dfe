#include "mapviewer/data/map_data_attachment.h"

#include "core/base/pathname.h"
#include "core/storage/vexa_file_system.h"
#include "core/text/system_helper.h"
#include "platform/os/process.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/shell_services.h"

#include <QProcess>

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace map_data {

namespace {

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           strcasecmp(text.c_str() + text.size() - tail.size(), tail.c_str()) == 0;
}

// 0 when the file may be opened as a document, else the errno that says why not; resolved gets the
// file with its links followed.
int CheckAttachment(const std::string& path, const std::string& folder, std::string& resolved) {
    std::error_code ec;
    const fs::path file = fs::canonical(path, ec);
    if (ec)
        return ENOENT;
    const fs::path root = fs::canonical(folder, ec);
    if (ec)
        return ENOENT;
    auto r = root.begin();
    auto f = file.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == file.end() || *r != *f)
            return EACCES;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return ENOENT;
    if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0)
        return EACCES;
    if (EndsWithNoCase(path, ".desktop") || EndsWithNoCase(file.string(), ".desktop"))
        return EACCES;
    resolved = file.string();
    return 0;
}

void ShowFailure(int code) {
    vexa::ui::MessageBox(FormatMessageA(static_cast<uint32_t>(code), nullptr), "Vexa Reader",
                         vexa::ui::MB_OK | vexa::ui::MB_ICONINFORMATION);
}

bool Confirm(const std::string& resolved) {
    return vexa::ui::AfxMessageBox("Open the file \"" + resolved + "\"?",
                                   vexa::ui::MB_YESNO | vexa::ui::MB_ICONQUESTION) == vexa::ui::IDYES;
}

} // namespace

std::vector<std::string> PlainTextOpenCommand(const std::string& path) {
    // The desktop names its text application by a launcher id; without one the opener decides.
    QProcess query;
    query.start("xdg-mime", {"query", "default", "text/plain"});
    std::string launcher;
    if (query.waitForStarted(1000) && query.waitForFinished(2000))
        launcher = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().toStdString();
    if (!launcher.empty() && EndsWithNoCase(launcher, ".desktop"))
        return {"gtk-launch", launcher.substr(0, launcher.size() - 8), path};
    return {"xdg-open", path};
}

bool OpenAttachment(const std::string& mapFullName, const std::string& name) {
    std::string folder = CVexaFileSystem(mapFullName, false).GetSub_ExtDocFolder(true);
    if (!folder.empty() && !Pathname(folder).exists())
        Pathname(folder).mkdirHier(0775);
    if (folder.empty() || name.empty())
        return false;
    const std::string path = folder + name;
    std::string resolved;
    if (const int refused = CheckAttachment(path, folder, resolved)) {
        ShowFailure(refused);
        return false;
    }
    if (EndsWithNoCase(name, ".net")) {
        if (!Confirm(resolved))
            return false;
        vexa::os::ProcessStart start;
        start.argv = PlainTextOpenCommand(resolved);
        if (vexa::os::StartProcess(start))
            return true;
        ShowFailure(ENOEXEC);
        return false;
    }
    bool confirmed = false;
    const bool opened = vexa::ui::OpenFileInFolder(path, folder, [&confirmed](const std::string& file) {
        confirmed = Confirm(file);
        return confirmed;
    });
    if (!opened && confirmed)
        ShowFailure(ENOEXEC);
    return opened;
}

} // namespace map_data
