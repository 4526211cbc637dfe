/*
 * Runs open, save and folder choosers and gives the chosen paths back whole or in pieces. DoModal
 * sends a copy of the stored request through RunFileDialog to the current file dialog service; the
 * stock one translates it to a QFileDialog. DoModal then completes a saved name with the default
 * extension and keeps the paths, which the getters split on demand, so they return empty strings
 * until a run has ended with IDOK.
 */
#include "platform/ui/dlg/file_dialog.h"

#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/stock_services.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/wnd/wnd.h"

#include <QFileDialog>

#include <filesystem>

namespace vexa::ui {
namespace {

// Both slash kinds count, so a path mixing them still splits at the last one.
size_t LastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

std::string NameOf(const std::string& path) {
    const size_t sep = LastSeparator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

} // namespace

std::vector<FileFilter> ParseFileFilter(const std::string& filter) {
    std::vector<FileFilter> out;
    std::vector<std::string> parts;
    size_t start = 0;
    // The test is <= so that a filter ending in a bar still yields its final empty part.
    while (start <= filter.size()) {
        const size_t bar = filter.find('|', start);
        if (bar == std::string::npos) {
            parts.push_back(filter.substr(start));
            break;
        }
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    // Parts are taken in pairs, description then patterns: "Text|*.txt|All|*.*||" gives two
    // filters and stops at the empty pair. An unpaired last part is ignored, and a pair without
    // patterns is skipped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            break; // the "||" terminator
        if (!parts[i + 1].empty())
            out.push_back({parts[i], parts[i + 1]});
    }
    return out;
}

std::vector<std::string> ToQtNameFilters(const std::vector<FileFilter>& filters) {
    std::vector<std::string> out;
    for (const FileFilter& f : filters) {
        std::string pats = f.patterns;
        for (char& c : pats)
            if (c == ';')
                c = ' ';
        // Qt reads the patterns from the last parentheses, so they go at the end; a description that ends
        // with them already shows them only once.
        std::string description = f.description;
        // Compared with the semicolons still in place, as the description would show them: "Images
        // (*.png;*.jpg)" is cut to "Images" and comes out as "Images (*.png *.jpg)".
        const std::string shown = "(" + f.patterns + ")";
        if (description.size() >= shown.size() &&
            description.compare(description.size() - shown.size(), shown.size(), shown) == 0) {
            description.erase(description.size() - shown.size());
            while (!description.empty() && description.back() == ' ')
                description.pop_back();
        }
        out.push_back((description.empty() ? std::string() : description + " ") + "(" + pats + ")");
    }
    return out;
}

FileDialogResult StockFileDialog::Run(const FileDialogRequest& request) {
    QFileDialog dlg(request.parent ? request.parent->GetWidget() : nullptr,
                    QString::fromStdString(request.title), QString::fromStdString(request.initialDir));
    dlg.setOption(QFileDialog::DontUseNativeDialog, false);
    dlg.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Choosing a folder overrides the accept mode set above, so request.open does not matter here.
    if (request.folder) {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly, true);
    } else if (request.open)
        dlg.setFileMode((request.flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                                                               : QFileDialog::ExistingFile);
    else
        dlg.setFileMode(QFileDialog::AnyFile);
    // The Qt option is the negative of the flag, hence the inversion.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & OFN_OVERWRITEPROMPT));
    QStringList names;
    for (const std::string& f : ToQtNameFilters(ParseFileFilter(request.filter)))
        names << QString::fromStdString(f);
    if (!names.isEmpty())
        dlg.setNameFilters(names);
    if (!request.fileName.empty())
        dlg.selectFile(QString::fromStdString(request.fileName));
    FileDialogResult res;
    if (dlg.exec() != QDialog::Accepted)
        return res;
    res.code = IDOK;
    for (const QString& f : dlg.selectedFiles())
        res.paths.push_back(f.toStdString());
    return res;
}

CFileDialog::CFileDialog(bool open, const std::string& defaultExt, const std::string& fileName,
                         uint32_t flags, const std::string& filter, CWnd* parent) {
    m_request.open = open;
    m_request.defaultExt = defaultExt;
    m_request.fileName = fileName;
    m_request.flags = flags;
    m_request.filter = filter;
    m_request.parent = parent;
}

// The request is taken by value, so a caption changed by the hook applies to this run only. The
// hook is cleared before the request goes on, so the service receives just the resulting title.
FileDialogResult RunFileDialog(FileDialogRequest request) {
    if (request.onOpen) {
        FileDialogOpening opening{request.title};
        request.onOpen(opening);
        request.title = opening.caption;
        request.onOpen = nullptr;
    }
    return UiServices::FileDialog().Run(request);
}

int CFileDialog::DoModal() {
    // Cleared first, so a cancelled run does not leave the paths of an earlier one.
    m_paths.clear();
    // A retry changes the file name in this copy only; m_request stays as constructed.
    FileDialogRequest request = m_request;
    for (;;) {
        FileDialogResult res = RunFileDialog(request);
        // IDOK without a path is reported as IDCANCEL, so after IDOK there is at least one path.
        if (res.code != IDOK || res.paths.empty())
            return res.code == IDOK ? IDCANCEL : res.code;
        if (!request.open && !request.defaultExt.empty()) {
            std::string& path = res.paths.front();
            // Any dot in the name counts as an extension: with "txt" or ".txt" as default,
            // "report" becomes "report.txt" but "notes.v2" stays. Only the name is searched, so a
            // dot in a folder does not matter.
            if (NameOf(path).find('.') == std::string::npos) {
                const std::string& ext = request.defaultExt;
                path += ext.front() == '.' ? ext : "." + ext;
                // The dialog confirmed the name as typed; a file under the name returned is asked about
                // here, and "No" shows the dialog again.
                std::error_code ec;
                if ((request.flags & OFN_OVERWRITEPROMPT) && std::filesystem::exists(path, ec) &&
                    AfxMessageBox(NameOf(path) + " already exists.\nDo you want to replace it?",
                                  MB_YESNO | MB_ICONWARNING) != IDYES) {
                    // The dialog reopens with the completed name; accepted unchanged, it has a dot
                    // and skips this block.
                    request.fileName = path;
                    continue;
                }
            }
        }
        m_paths = std::move(res.paths);
        return IDOK;
    }
}

std::string CFileDialog::GetPathName() const {
    return m_paths.empty() ? std::string() : m_paths.front();
}

std::string CFileDialog::GetFileName() const {
    return NameOf(GetPathName());
}

// The last dot decides: "archive.tar.gz" has the extension "gz" and the title "archive.tar".
std::string CFileDialog::GetFileExt() const {
    const std::string name = GetFileName();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const {
    const std::string name = GetFileName();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CFileDialog::GetFolderPath() const {
    const std::string path = GetPathName();
    const size_t sep = LastSeparator(path);
    return sep == std::string::npos ? std::string() : path.substr(0, sep);
}

// The position is one-based and 0 means the end. With two paths, 1 returns the first and moves to
// 2, and 2 returns the second and sets 0. A position out of range gives an empty string and also
// sets 0.
std::string CFileDialog::GetNextPathName(intptr_t& pos) const {
    const auto index = static_cast<size_t>(pos - 1);
    if (pos <= 0 || index >= m_paths.size()) {
        pos = 0;
        return {};
    }
    pos = index + 1 < m_paths.size() ? pos + 1 : 0;
    return m_paths[index];
}

} // namespace vexa::ui
