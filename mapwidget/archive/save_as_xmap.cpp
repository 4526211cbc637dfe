/*
 * Unpacks a package into a fresh working folder and packs a working folder into a package.
 * Unpacking goes through OnActionUnzip, except for the image variant, which filters entries and
 * reports no progress; the caller's path object is filled in only once extraction has succeeded.
 * Packing first lists the whole folder with AddFolder and AddFile, which also sum the sizes, then
 * writes to a temporary path and commits it last. Both directions set the configured password
 * before handling entries, and the progress-reporting ones share one ProgressScope record for the
 * total, the bytes done and the window.
 */
#include "mapwidget/archive/save_as_xmap.h"

#include "core/base/folder_functions.h"
#include "core/base/map_internal_file_path.h"
#include "core/base/pathname.h"
#include "core/storage/vexa_file_system.h"
#include "mapwidget/archive/ov_zip_archive.h"
#include "mapwidget/archive/package_password.h"
#include "mapwidget/archive/vexa_zip_call_back.h"
#include "mapwidget/progress/dlg_progress_ex.h"
#include "platform/os/dir_list.h"
#include "platform/os/owned_paths.h"
#include "platform/os/whole_file.h"
#include "platform/ui/app/gui_session.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/zip/zip_reader.h"

#include <sys/stat.h>

#include <cctype>
#include <memory>
#include <vector>

namespace ui = vexa::ui;

namespace {

std::string FailedToOpenText(const char* package) {
    return "The system failed to open " + Pathname(package).file() + ".";
}

// An empty path stays empty, because adding a slash would turn it into the root folder.
std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    return path;
}

// Stops at one character so that the root survives: "/maps//" becomes "/maps", and "//" becomes
// "/".
std::string WithoutSlash(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

// A new working folder, claimed for this process so that it never outlives it; empty when none was made.
std::string NewWorkFolder() {
    std::string folder = CVexaFileSystem::GetTempMapDirectory();
    if (!folder.empty())
        vexa::os::ClaimFolder(folder);
    return folder;
}

// The claim is released only after the deletion has run. The caller's string is cleared too, so a
// failed operation does not hand back the path of a removed folder.
void RemoveWorkFolder(std::string& folder) {
    DeleteFolder(folder.c_str());
    vexa::os::ReleaseClaim(folder);
    folder.clear();
}

// Follows links, so a link to a package file is accepted here, unlike in AddFile. Null and empty
// paths are ruled out before the system call.
bool IsRegularFile(const char* path) {
    struct stat st {};
    return path && *path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Both texts are lowered byte by byte. The cast to unsigned char is required, since tolower is
// undefined for negative values, which plain char can hold for non-ASCII bytes.
bool ContainsNoCase(const std::string& text, const char* word) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string w;
    for (const char* p = word; *p; ++p)
        w += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return lower.find(w) != std::string::npos;
}

// The operation's progress record: the caller's, or a private zeroed one.
class ProgressScope {
public:
    explicit ProgressScope(CProgressInfo* caller) : m_record(caller ? caller : &m_own) {}
    // Clears the pointer only when this scope opened the window, so a dialog the caller put into
    // its own record stays. The window itself goes afterwards, when the members are destroyed.
    ~ProgressScope() { m_record->dialog = m_opened ? nullptr : m_record->dialog; }
    // Not copyable: m_record may point at this object's own m_own, and a copy would point into the
    // original.
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    CProgressInfo& operator*() { return *m_record; }
    CProgressInfo* operator->() { return m_record; }

    // The progress window, for more than kDialogThreshold bytes when allowed; it lives until the
    // operation returns.
    void OpenDialogIfLarge(bool allowDialog) {
        // The total must be complete before this call. Exactly 102400 bytes still opens no window;
        // 102401 does.
        if (!allowDialog || m_record->twoPhase || m_record->total <= CSaveAsXMap::kDialogThreshold)
            return;
        if (!ui::CanShowWindows())
            return;
        ui::CWinApp* app = ui::CWinApp::Get();
        ui::CWnd* owner = app ? app->m_pMainWnd : nullptr;
        m_dialog = std::make_unique<CDlgProgressEx>(owner);
        if (!m_dialog->Create(owner)) {
            // Failing to create the window does not fail the operation; it carries on without one
            // and the record's pointer is left alone.
            m_dialog.reset();
            return;
        }
        // From here on the record's SetPos moves this window's bar. The range of 100 set below
        // matches the percentages it passes.
        m_record->dialog = m_dialog.get();
        m_opened = true;
        m_dialog->InitProgress(100);
        m_dialog->SetPos(0);
    }

    // Takes the progress window down, so that a failure is not reported under a bar still showing.
    void CloseDialog() {
        if (!m_opened)
            return;
        // The pointer is cleared before the window is destroyed, so SetPos can never reach a dead
        // window. Since m_opened stays true, the destructor merely clears the pointer again.
        m_record->dialog = nullptr;
        m_dialog.reset();
    }

private:
    CProgressInfo m_own;
    // Never null: it is either the caller's record or m_own, so the operators need no check.
    CProgressInfo* m_record;
    std::unique_ptr<CDlgProgressEx> m_dialog;
    bool m_opened = false;
};

} // namespace

bool CSaveAsXMap::OnActionUnzip(const char* package, std::string& folder, bool showErrors,
                                CProgressInfo* progress, bool allowDialog) {
    const std::string text = FailedToOpenText(package);
    folder = NewWorkFolder();
    if (folder.empty()) {
        if (showErrors)
            ui::AfxMessageBox(text, ui::MB_ICONERROR | ui::MB_OK);
        return false;
    }

    vexa::zip::ZipReader zip;
    // The working folder already exists at this point, so a package that does not open has to take
    // it down again.
    if (!zip.Open(package)) {
        RemoveWorkFolder(folder);
        if (showErrors)
            ui::AfxMessageBox(text, ui::MB_ICONQUESTION | ui::MB_OK);
        return false;
    }

    ProgressScope record(progress);
    // All sizes are summed before anything is extracted, since both the window decision and the
    // percentages need the full total. Entries of 60000 and 50000 bytes make 110000, which is over
    // the threshold. The total is added to, not set, so a caller's record may already hold other
    // work.
    std::vector<int64_t> sizes(zip.GetCount());
    for (std::size_t i = 0; i < zip.GetCount(); ++i) {
        sizes[i] = zip.GetEntry(i).uncompressedSize;
        record->total += sizes[i];
    }
    record.OpenDialogIfLarge(allowDialog);

    zip.SetPassword(CPackagePassword::Get());
    // The progress function captures this callback object by pointer, and the callback points at
    // the record, so both must stay alive for as long as the archive reports progress.
    VexaZipCallBack callback(&*record);
    zip.SetProgress(callback.AsProgressFn());
    bool ok = true;
    // Stops at the first entry that fails. The done count grows only after an entry has been
    // handled, because the callback adds the current entry's bytes to it: with 60000 done and
    // 10000 of the next entry, 70000 of 110000 shows 63 %.
    for (std::size_t i = 0; ok && i < zip.GetCount(); ++i) {
        ok = zip.ExtractTo(i, folder);
        record->done += sizes[i];
    }
    zip.Close();
    if (!ok) {
        record.CloseDialog();
        if (showErrors)
            ui::AfxMessageBox(text, ui::MB_ICONERROR | ui::MB_OK);
        RemoveWorkFolder(folder);
        return false;
    }
    return true;
}

bool CSaveAsXMap::ExtractVexa(const char* package, CMapPath& paths, bool, bool showErrors,
                              CProgressInfo* progress, bool allowDialog) {
    // A missing file or a folder is refused without a message, even with showErrors set, and
    // before any working folder is made.
    if (!IsRegularFile(package))
        return false;
    std::string folder;
    if (!OnActionUnzip(package, folder, showErrors, progress, allowDialog))
        return false;
    paths.SetZipPath(package);
    // The slash is added here because OnActionUnzip returns the folder without one.
    paths.SetUnZipPath(folder + "/");
    return true;
}

bool CSaveAsXMap::ExtractVexa(const char* package, CMapInternalFilePath& paths, bool, bool showErrors) {
    if (!IsRegularFile(package))
        return false;
    std::string folder;
    // Passing no record makes the operation count in a private one.
    if (!OnActionUnzip(package, folder, showErrors, nullptr, false))
        return false;
    // Only the top level of the folder is looked at. With several files or several folders the
    // last one listed is kept, and a path stays empty when there is none of its sort.
    std::string mapFile, mapFolder;
    for (const auto& entry : vexa::os::ListDirectory(folder, "*")) {
        if (entry.isDirectory)
            mapFolder = folder + "/" + entry.name;
        else
            mapFile = folder + "/" + entry.name;
    }
    paths.SetMapFilePath(package);
    paths.SetInternalMapFilePath(mapFile);
    paths.SetInternalMapFolderPath(mapFolder);
    return true;
}

bool CSaveAsXMap::ExtractVexaImage(const char* package, CMapPath& paths) {
    if (!IsRegularFile(package))
        return false;
    std::string folder = NewWorkFolder();
    if (folder.empty())
        return false;
    vexa::zip::ZipReader zip;
    bool ok = zip.Open(package);
    if (ok) {
        zip.SetPassword(CPackagePassword::Get());
        for (std::size_t i = 0; ok && i < zip.GetCount(); ++i) {
            const std::string& name = zip.GetEntry(i).name;
            // The words are looked for anywhere in the entry's full name and in any case, so
            // "a/NOTES/b.txt" is skipped as well. Skipping leaves ok true and does not count as a
            // failure.
            if (ContainsNoCase(name, "DataFolders") || ContainsNoCase(name, "Workspace") ||
                ContainsNoCase(name, "Notes"))
                continue;
            ok = zip.ExtractTo(i, folder);
        }
    }
    // Reached both when the package did not open and when an entry failed; either way the partly
    // filled folder goes.
    if (!ok) {
        RemoveWorkFolder(folder);
        return false;
    }
    paths.SetZipPath(package);
    paths.SetUnZipPath(folder + "/");
    return true;
}

void CSaveAsXMap::AddFile(const std::string& path, std::list<CAddInfo>& items, CProgressInfo& progress) {
    struct stat st {};
    // lstat does not follow links, so a link to a file is left out, just as AddFolder leaves out
    // links to folders.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    items.emplace_back(path, static_cast<uint32_t>(st.st_size), false);
    progress.total += st.st_size;
}

void CSaveAsXMap::AddFolder(const std::string& folder, std::list<CAddInfo>& items, CProgressInfo& progress) {
    // Ends in exactly one separator whatever the caller passed, so every listed path starts with
    // the same root that OnActionZip later cuts off.
    const std::string base = WithSlash(WithoutSlash(folder));
    const auto entries = vexa::os::ListDirectory(base, "*");
    for (const auto& e : entries)
        if (!e.isDirectory)
            AddFile(base + e.name, items, progress);
    for (const auto& e : entries) {
        if (!e.isDirectory)
            continue;
        // A link is packed neither as a folder nor walked: it could lead out of the folder or in a circle.
        struct stat st {};
        const std::string sub = base + e.name;
        if (::lstat(sub.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        // The folder is listed before its contents and even when it is empty, so empty folders are
        // packed too. A folder with a.map and sub/b gives a.map, sub, sub/b. Its size of 0 leaves
        // the progress unchanged.
        items.emplace_back(sub, 0, true);
        AddFolder(sub, items, progress);
    }
}

bool CSaveAsXMap::OnActionZip(const std::string& folder, const std::string& package, bool ovHeaders,
                              bool confirmReplace, CProgressInfo* progress, bool allowDialog) {
    if (confirmReplace && Pathname(package).exists()) {
        const std::string question =
            "The Vexa '" + Pathname(package).fileHead() + "' already exists, do you want to replace it?";
        // Declining returns false just as a failure does, but without an error message.
        if (ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return false;
        // The old package stays until the new one is complete and renamed over it.
    }

    // Declared before the writers, so it is destroyed after them, when they no longer work on its
    // path.
    vexa::os::ReplacingFile temp(package);
    COVZipArchive ovZip;
    vexa::zip::ZipWriter plainZip;
    // Create is called on the concrete writers because their parameters differ; everything after
    // that goes through this reference and is the same for both header forms.
    vexa::zip::ZipWriter& zip = ovHeaders ? ovZip : plainZip;
    if (temp.Path().empty() || !(ovHeaders ? ovZip.Create(temp.Path())
                                           : plainZip.Create(temp.Path(), vexa::zip::HeaderForm::Standard))) {
        ui::AfxMessageBox("The system failed to create the Vexa file.", ui::MB_ICONERROR | ui::MB_OK);
        return false;
    }

    ui::CWaitCursor wait;
    ProgressScope record(progress);
    zip.SetPassword(CPackagePassword::Get());

    const std::string root = WithSlash(WithoutSlash(folder));
    std::list<CAddInfo> items;
    // The list is completed before the first entry is written, because the total decides on the
    // window and scales the bar.
    AddFolder(root, items, *record);
    record.OpenDialogIfLarge(allowDialog);

    VexaZipCallBack callback(&*record);
    zip.SetProgress(callback.AsProgressFn());
    bool ok = true;
    for (const CAddInfo& item : items) {
        // Entry names are relative to the root: with root "/tmp/w/", the item "/tmp/w/sub/b" is
        // stored as "sub/b".
        const std::string name = item.path.substr(root.size());
        if (!name.empty())
            ok = item.isFolder ? zip.AddDirectory(name) : zip.AddFile(item.path, name);
        if (!ok)
            break;
        record->done += item.size;
    }
    // The order matters: the archive is closed only if every item was added, and the temporary
    // file is committed only if closing succeeded. Committing earlier could replace a good package
    // with an incomplete one.
    ok = ok && zip.Close();
    if (!ok)
        zip.Abandon();
    ok = ok && temp.Commit();
    if (!ok) {
        record.CloseDialog();
        ui::AfxMessageBox("The system failed to save the Vexa file.", ui::MB_ICONQUESTION | ui::MB_OK);
        return false;
    }
    return true;
}

bool CSaveAsXMap::ZipVexa(CMapPath& paths, bool confirmReplace, CProgressInfo* progress, bool allowDialog) {
    const std::string folder = paths.GetUnZipPath();
    // A missing working folder is refused here without a message, before the user could be asked
    // about replacing the package.
    if (folder.empty() || !Pathname(folder).exists())
        return false;
    return OnActionZip(folder, paths.GetZipPath(), true, confirmReplace, progress, allowDialog);
}

bool CSaveAsXMap::ZipVexa(CMapInternalFilePath& paths, bool confirmReplace, CProgressInfo* progress) {
    Pathname mapFile(paths.GetInternalMapFilePath());
    const std::string ext = mapFile.fileExt();
    if (mapFile.isNull() || !mapFile.isFile() || (ext != ".map" && ext != ".vexa" && ext != ".l2map"))
        return false;
    // Packs everything in the map file's folder, not just the map file itself.
    return OnActionZip(mapFile.dir(), paths.GetMapFilePath(), false, confirmReplace, progress, true);
}
