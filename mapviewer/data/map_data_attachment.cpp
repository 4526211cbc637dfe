#include "mapviewer/data/map_data_attachment.h"

#include "core/base/pathname.h"
#include "core/storage/vexa_file_system.h"
#include "core/text/system_helper.h"
#include "platform/os/process.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/shell_services.h"

#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>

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

// Types a packaged file may open as: documents, pictures and text that the desktop's viewers show without
// running anything. Formats that carry scripts (HTML, SVG) or macros are left out.
constexpr const char* kOpenableTypes[] = {
    "text/plain",
    "text/csv",
    "text/rtf",
    "application/rtf",
    "application/pdf",
    "image/png",
    "image/jpeg",
    "image/gif",
    "image/bmp",
    "image/tiff",
    "image/webp",
    "application/msword",
    "application/vnd.ms-excel",
    "application/vnd.ms-powerpoint",
    "application/vnd.visio",
    "application/vnd.oasis.opendocument.text",
    "application/vnd.oasis.opendocument.spreadsheet",
    "application/vnd.oasis.opendocument.presentation",
    "application/vnd.oasis.opendocument.graphics",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    "application/vnd.openxmlformats-officedocument.presentationml.presentation",
};
// Office documents that are zip containers with nothing in their content to tell them apart.
constexpr const char* kZipDocumentTypes[] = {
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    "application/vnd.openxmlformats-officedocument.presentationml.presentation",
};

bool IsListed(const QMimeType& type, const char* const* begin, const char* const* end) {
    return std::any_of(begin, end, [&](const char* name) { return type.name() == QLatin1String(name); });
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

bool IsOpenableDocument(const std::string& path) {
    const QMimeDatabase db;
    const QString file = QString::fromStdString(path);
    const QMimeType content = db.mimeTypeForFile(file, QMimeDatabase::MatchContent);
    const QMimeType named = db.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    // Plain text may carry a name of a text kind (README, a log, source code), never one that names a
    // script or markup a viewer runs.
    const bool textName = content.name() == QLatin1String("text/plain") &&
                          named.name().startsWith(QLatin1String("text/x-")) &&
                          named.inherits(QStringLiteral("text/plain")) &&
                          !named.inherits(QStringLiteral("application/x-executable"));
    const bool nameAgrees = named.isDefault() || textName ||
                            IsListed(named, std::begin(kOpenableTypes), std::end(kOpenableTypes));
    // An empty file carries nothing to run; its name alone says what opens it.
    if (content.name() == QLatin1String("application/x-zerosize") ||
        IsListed(content, std::begin(kOpenableTypes), std::end(kOpenableTypes)))
        return nameAgrees;
    return content.name() == QLatin1String("application/zip") &&
           IsListed(named, std::begin(kZipDocumentTypes), std::end(kZipDocumentTypes));
}

std::string NotADocumentText(const std::string& name) {
    return "Only documents, pictures and text files can be opened: " + name;
}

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
    // Without a page the folder would be taken from the current directory.
    if (mapFullName.empty() || name.empty())
        return false;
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
    if (!IsOpenableDocument(resolved)) {
        vexa::ui::MessageBox(NotADocumentText(name), "Vexa Reader",
                             vexa::ui::MB_OK | vexa::ui::MB_ICONWARNING);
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
    // The file handed on is checked again as it is when the user has answered.
    const bool opened = vexa::ui::OpenFileInFolder(path, folder, [&confirmed](const std::string& file) {
        confirmed = Confirm(file);
        return confirmed && IsOpenableDocument(file);
    });
    if (!opened && confirmed)
        ShowFailure(ENOEXEC);
    return opened;
}

} // namespace map_data
