/*
 * Moves a map package between its file, a working folder and the page host. Opening runs PreOpen,
 * which fills m_mapPath and the list of page files, then sets the path and has the host load the
 * list; a failure after the first path checks ends in FailOpen, which forgets the host and removes
 * the folder. Saving goes through WritePackage, either straight to the known package or after
 * SavePre has asked for a target, with the former state put back when writing fails. m_madeFolder
 * decides what may be deleted on close, and m_openedPackage decides whether a save has to ask for
 * a file.
 */
#include "mapviewer/doc/topology_base_doc.h"

#include "adaptor/locator/gui_map_viewer_center.h"
#include "core/base/folder_functions.h"
#include "core/base/pathname.h"
#include "core/settings/conf.h"
#include "core/settings/ov_environment.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/map/net_map.h"
#include "guitoolkit/dialogs/file_dialog_ex.h"
#include "mapviewer/doc/net_map_mediator.h"
#include "mapviewer/view/topology_base_view.h"
#include "mapwidget/archive/map_path_util.h"
#include "mapwidget/archive/map_util.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "platform/os/owned_paths.h"
#include "platform/ui/app/doc_template.h"
#include "platform/ui/dlg/message_box.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kOpenFailed =
    "The system failed to open the Vexa , please check if the Vexa format is valid.";
constexpr const char* kSaveFailed = "The system failed to save the Vexa file.";

// The comparison ignores case, so "Core.VEXA" already counts as a package and SavePre does not
// append a second extension to it.
bool IsVexaExtension(const std::string& path) {
    return strcasecmp(Pathname(path).fileExt().c_str(), ".vexa") == 0;
}

// True when folder lies strictly inside the temporary root and is a real folder, not a link to one.
bool IsOwnTempFolder(const std::string& folder) {
    // An empty name means the document made no folder, so RemoveWorkFolder then only resets its
    // fields.
    if (folder.empty())
        return false;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::temp_directory_path(ec), ec);
    if (ec || root.empty())
        return false;
    const fs::path p(folder);
    // symlink_status looks at the entry itself. A link to a directory is therefore refused here
    // instead of being taken for the directory it points to.
    if (fs::is_symlink(fs::symlink_status(p, ec)) || !fs::is_directory(fs::symlink_status(p, ec)))
        return false;
    // Only the parent is resolved, so links higher up in the path cannot disguise where the folder
    // really is. With the root "/tmp", "/tmp/a" has the parent "/tmp", relative path ".", and
    // passes; "/tmp" itself has the parent "/", relative path "..", and is refused.
    const fs::path parent = fs::weakly_canonical(p.parent_path(), ec);
    if (ec)
        return false;
    const auto rel = parent.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// "CurrentFilePath" of "Graphics.ini": the folder the package dialogs start in.
std::string StoredFilePath() {
    CConf conf("Graphics.ini");
    // The buffer starts zeroed, so it reads as an empty string if the call writes nothing; SavePre
    // then picks a start folder of its own.
    char buffer[261] = {};
    conf.GetStringValue("FilePath", "CurrentFilePath", buffer, sizeof buffer, nullptr);
    return buffer;
}

// The name a single page's copy takes in the working folder: one the package lists as a page, so a package
// saved from the page opens again with it. A map extension in capitals is lowered; any other gets ".vexa".
std::string PageCopyName(const std::string& page) {
    const Pathname path(page);
    std::string ext = path.fileExt();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!CMapPathUtil::IsPageFileName(path.fileHead() + ext))
        ext = ".vexa";
    return path.fileHead() + ext;
}

// Keeps only the directory part of the chosen file, which is what StoredFilePath hands to the next
// dialog.
void StoreFilePath(const std::string& chosen) {
    CConf conf("Graphics.ini");
    conf.SetValue("FilePath", "CurrentFilePath", Pathname(chosen).dirComp().c_str());
}

} // namespace

CTopologyBaseDoc::CTopologyBaseDoc() = default;
CTopologyBaseDoc::~CTopologyBaseDoc() = default;

std::string CTopologyBaseDoc::GetMapName() const {
    return Pathname(GetPathName()).fileHead();
}

// Follows the package path directly, so it changes as soon as SetZipPath is called, while
// GetMapName changes only with the document's own path.
std::string CTopologyBaseDoc::GetDispMapName() const {
    return Pathname(m_mapPath.GetZipPath()).fileHead();
}

CNetMap* CTopologyBaseDoc::GetNetMap() const {
    return m_pMediator ? m_pMediator->GetActiveMap() : nullptr;
}

void CTopologyBaseDoc::GetAllMaps(std::vector<CNetMap*>& maps) const {
    if (m_pMediator)
        m_pMediator->GetAllMaps(maps);
}

// ---- opening

bool CTopologyBaseDoc::FailOpen() {
    m_pMediator = nullptr;
    RemoveWorkFolder();
    return false;
}

// Acts on m_madeFolder and not on the unzip path, because InitialCreateMapData and SetUnZipPath
// can set the latter to a folder this document did not make. The location is checked again just
// before deleting, and the claim is released only after the delete. Clearing the name makes a
// second call harmless.
void CTopologyBaseDoc::RemoveWorkFolder() {
    if (IsOwnTempFolder(m_madeFolder)) {
        DeleteFolder(m_madeFolder.c_str());
        vexa::os::ReleaseClaim(m_madeFolder);
    }
    m_madeFolder.clear();
    m_openedPackage = false;
}

// Both early refusals drop the host but skip FailOpen, since PreOpen has not run yet and this open
// has made no folder.
bool CTopologyBaseDoc::OnOpenDocument(const std::string& path) {
    if (path.empty() || ::access(path.c_str(), F_OK) != 0) {
        m_pMediator = nullptr;
        if (!path.empty())
            vexa::ui::AfxMessageBox(path + " was not found.", vexa::ui::MB_OK | vexa::ui::MB_ICONWARNING);
        return false;
    }
    // A folder is no package; the package reader would refuse it without a word.
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        m_pMediator = nullptr;
        std::string name = path;
        // Trailing separators are cut so that the message can name the folder: "/maps/site/" is
        // reported as "site". A lone "/" is kept.
        while (name.size() > 1 && name.back() == '/')
            name.pop_back();
        vexa::ui::AfxMessageBox("The system failed to open " + Pathname(name).file() + ".",
                                vexa::ui::MB_OK | vexa::ui::MB_ICONERROR);
        return false;
    }
    std::vector<std::string> files;
    if (!PreOpen(path.c_str(), files))
        return FailOpen(); // the package reader showed its own message
    // PreOpen has to run first, because the override of SetPathName prefers the package path
    // stored in m_mapPath.
    SetPathName(m_mapPath.GetZipPath(), true);
    // Without a host the open fails as well, and FailOpen removes the folder that PreOpen filled.
    if (m_pMediator) {
        if (m_pMediator->LoadMaps(files))
            return true;
        vexa::ui::AfxMessageBox(kOpenFailed, vexa::ui::MB_OK | vexa::ui::MB_ICONWARNING);
    }
    return FailOpen();
}

// Handles two kinds of input. A single page is copied into a fresh temporary folder; a package is
// unpacked and its pages are listed. In both cases m_mapPath ends up with the source file and the
// working folder.
bool CTopologyBaseDoc::PreOpen(const char* path, std::vector<std::string>& files) {
    if (MapUtil::IsPureMap(path)) {
        const std::string folder = CVexaFileSystem::GetTempMapDirectory();
        if (folder.empty())
            return false;
        vexa::os::ClaimFolder(folder);
        // Recorded before the copy, so that a later failure of the open, such as the host loading
        // no page, still removes the folder.
        m_madeFolder = folder;
        m_mapPath.SetZipPath(path);
        m_mapPath.SetUnZipPath(folder + "/");
        const std::string target = CMapPathUtil(folder).GetVexaMapsFolder(true) + PageCopyName(path);
        std::error_code ec;
        fs::copy_file(path, target, fs::copy_options::overwrite_existing, ec);
        files.push_back(target);
        return true;
    }
    if (!CSaveAsXMap::ExtractVexa(path, m_mapPath, true, true, nullptr, true))
        return false;
    std::string folder = m_mapPath.GetUnZipPath();
    // m_madeFolder must not end in a separator. For "/tmp/w/" the parent path would be "/tmp/w"
    // and not "/tmp", and a link would be followed when its status is read, so IsOwnTempFolder
    // would judge the wrong entry.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    m_madeFolder = folder;
    // From here on a plain save may write back to this file without asking. The single-page branch
    // leaves the flag unset, so its first save asks for a package file.
    m_openedPackage = true;
    if (CMapPathUtil(folder).GetVexaMapsFolder(false).empty())
        CMapPathUtil::TransformMap(m_mapPath);
    CMapPathUtil(folder).GetAllMapFiles(files);
    if (files.empty())
        return false;
    // One page entry that is not a plain file rejects the whole package. Because symlink_status
    // does not follow links, a page stored as a link is rejected too, and loading or saving cannot
    // reach through it to a file elsewhere.
    for (const std::string& f : files) {
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(f, ec)))
            return false;
    }
    return true;
}

int CTopologyBaseDoc::InitialCreateMapData(CNetMap* map, std::string name) {
    if (!map)
        return 0;
    // m_madeFolder stays untouched here: the working folder belongs to the page that was handed
    // in, so closing this document does not delete it.
    m_pNetMap = map;
    if (name.empty())
        name = GuiMapViewerCenter::Instance()->GetNewMapDefaultName(1);
    const std::string full = map->GetFullName();
    const std::string path = Pathname(full).dir() + name + map->GetExtension();
    SetTitle(name);
    SetPathName(path, true);
    m_mapPath.SetZipPath(path);
    // The working folder is everything before the last "VexaMaps" in the page's full name.
    // "/tmp/w1/VexaMaps/Core" gives "/tmp/w1/", separator included; a name without that part gives
    // an empty working folder.
    const size_t at = full.rfind("VexaMaps");
    m_mapPath.SetUnZipPath(at == std::string::npos ? std::string() : full.substr(0, at));
    return 1;
}

bool CTopologyBaseDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    // The working folder is a folder, never a file: this fails for every document not made around a page.
    const std::string path = m_mapPath.GetUnZipPath();
    if (path.empty() || path.back() == '/')
        return false;
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

// ---- closing

void CTopologyBaseDoc::OnCloseDocument() {
    // Pages are emptied while the host can still list them, and only those whose parent is a
    // topology view. The parent is cleared before the components are deleted, so the page no
    // longer refers to its view during that step.
    if (m_pMediator) {
        std::vector<CNetMap*> maps;
        m_pMediator->GetAllMaps(maps);
        for (CNetMap* map : maps) {
            if (!map || !dynamic_cast<CTopologyBaseView*>(map->GetParentWnd()))
                continue;
            map->SetParentWnd(nullptr);
            map->DeleteAllComponent();
            map->NoBlink();
            map->SetMonitoring(false);
        }
    }
    RemoveWorkFolder();
    // The host is used for the last time here, before the base class closes the document.
    if (m_pMediator)
        m_pMediator->DetachViews();
    CDocument::OnCloseDocument();
}

// ---- path, title and modified flag

void CTopologyBaseDoc::SetPathName(const std::string& path, bool /*addToMRU*/) {
    // A stored package path overrides the argument, and the recent-list argument is ignored in
    // favour of the host's answer. Code that must set exactly its own values, as the save steps
    // do, calls CDocument::SetPathName instead.
    const std::string zip = m_mapPath.GetZipPath();
    const bool recent = m_pMediator ? !m_pMediator->IsOutOfRecentList() : true;
    CDocument::SetPathName(zip.empty() ? path : zip, recent);
    SetWndTitle();
}

void CTopologyBaseDoc::SetWndTitle() {
    if (!m_pMediator) {
        SetTitle({});
        return;
    }
    // The star follows the pages' flags and not the document's own. For "/maps/Core.vexa" the
    // title is "Core", or "Core*" while a page is modified.
    std::string title = Pathname(GetPathName()).fileHead();
    if (m_pMediator->IsModified())
        title += "*";
    SetTitle(title);
}

void CTopologyBaseDoc::SetModifiedFlag(bool modified) {
    // Reaches the active page only. Code that has to clear every page loops over them itself and
    // then calls the base version.
    if (CNetMap* map = GetNetMap())
        map->SetModified(modified);
    CDocument::SetModifiedFlag(modified);
}

CTopologyBaseDoc* CTopologyBaseDoc::FindVexaDoc(const char* path) const {
    vexa::ui::CDocTemplate* tpl = GetDocTemplate();
    if (!tpl || !path)
        return nullptr;
    // The search covers this document too, so a caller has to compare the result with this before
    // treating it as another document.
    for (vexa::ui::CDocument* d : tpl->GetDocuments()) {
        auto* doc = dynamic_cast<CTopologyBaseDoc*>(d);
        if (doc && strcasecmp(doc->GetPathName().c_str(), path) == 0)
            return doc;
    }
    return nullptr;
}

// ---- saving

bool CTopologyBaseDoc::IsAnythingModified() const {
    return IsModified() || (m_pMediator && m_pMediator->IsModified());
}

// True lets the close go on, false keeps the document open. The answer Yes passes on the result of
// the save, so a cancelled file dialog or a failed write also stops the close.
bool CTopologyBaseDoc::SaveModified() {
    if (!IsAnythingModified())
        return true;
    // The package's name, not the title: that carries the "*" of a modified page.
    const std::string name = GetMapName().empty() ? std::string("Untitled") : GetMapName();
    switch (vexa::ui::AfxMessageBox("Save changes to " + name + "?",
                                    vexa::ui::MB_YESNOCANCEL | vexa::ui::MB_ICONEXCLAMATION)) {
    case vexa::ui::IDCANCEL:
        return false;
    case vexa::ui::IDYES:
        return OnSaveDocument(GetPathName());
    default:
        // Discarded: the working folder and its changes go with the document, and nothing asks again.
        if (m_pMediator) {
            std::vector<CNetMap*> maps;
            m_pMediator->GetAllMaps(maps);
            for (CNetMap* map : maps)
                if (map)
                    map->SetModified(false);
        }
        CDocument::SetModifiedFlag(false);
        return true;
    }
}

// The path argument is ignored; the target is the package path in m_mapPath or the file the user
// picks.
bool CTopologyBaseDoc::OnSaveDocument(const std::string& /*path*/) {
    // A bare page, or a package made around a new page, has no package file to write back to.
    if (m_openedPackage && IsVexaExtension(m_mapPath.GetZipPath()))
        return SaveAction();
    return SaveToChosenFile();
}

bool CTopologyBaseDoc::WritePackage() {
    if (!m_pMediator)
        return false;
    // The answer of SaveMaps is not used. The loop below goes by each page's own flag instead and
    // saves whatever is still marked modified.
    m_pMediator->SaveMaps(true);
    std::vector<CNetMap*> maps;
    m_pMediator->GetAllMaps(maps);
    bool written = Pathname(m_mapPath.GetUnZipPath()).exists();
    // Once written is false, the && skips the remaining pages. Null entries and unmodified pages
    // count as written.
    for (CNetMap* map : maps)
        written = written && (!map || !map->IsModified() || map->Save());
    if (!written) {
        vexa::ui::AfxMessageBox(kSaveFailed, vexa::ui::MB_ICONERROR | vexa::ui::MB_OK);
        return false;
    }
    // The packing shows its own message when it fails.
    CMapPath paths = m_mapPath;
    if (!CSaveAsXMap::ZipVexa(paths, false, nullptr, true))
        return false;
    // Flags are cleared only after the package is complete. If packing fails, the pages still
    // count as modified and closing asks again.
    for (CNetMap* map : maps)
        if (map)
            map->SetModified(false);
    CDocument::SetModifiedFlag(false);
    SetWndTitle();
    return true;
}

bool CTopologyBaseDoc::SaveToChosenFile() {
    // Taken before SavePre, which replaces the package path, the title and the document path. All
    // of them must return if the write fails, or the next save would aim at a file that was never
    // written.
    const CMapPath before = m_mapPath;
    const std::string beforePath = GetPathName();
    const std::string beforeTitle = GetTitle();
    const bool beforeOpened = m_openedPackage;
    if (!SavePre())
        return false;
    const std::string folder = Pathname(m_mapPath.GetZipPath()).dirComp();
    if (!folder.empty() && !Pathname(folder).exists())
        Pathname(folder).mkdirHier(0775);
    if (WritePackage()) {
        // The document now belongs to the chosen package, so the next plain save goes there
        // without a dialog.
        m_openedPackage = true;
        // Only a package that was written joins the recent files.
        CDocument::SetPathName(GetPathName(), true);
        SetWndTitle();
        return true;
    }
    m_mapPath = before;
    m_openedPackage = beforeOpened;
    CDocument::SetPathName(beforePath, false);
    SetTitle(beforeTitle);
    SetWndTitle();
    return false;
}

bool CTopologyBaseDoc::SaveAction() {
    return m_pMediator && WritePackage();
}

bool CTopologyBaseDoc::Save() {
    return m_pMediator && SaveToChosenFile();
}

bool CTopologyBaseDoc::SaveAs() {
    CNetMap* map = GetNetMap();
    if (!map)
        return false;
    // WritePackage skips unmodified pages, so the mark makes sure the active page is written out
    // even when nothing was edited.
    map->SetModified(true);
    return SaveToChosenFile();
}

bool CTopologyBaseDoc::SavePost() {
    CDocument::SetModifiedFlag(false);
    return true;
}

// Changes the document only at its very end. A cancel, a target open elsewhere or a declined
// replacement leaves the package path, title and document path as they were.
bool CTopologyBaseDoc::SavePre() {
    if (!m_pMediator)
        return false;
    std::string proposed = m_mapPath.GetZipPath();
    if (!IsVexaExtension(proposed))
        proposed = Pathname(proposed).fileHead() + ".vexa";
    const Pathname proposedPath(proposed);

    std::string start = StoredFilePath();
    const int runModel = OVEnvironment::Instance()->GetCurrentVersion().GetRunModel();
    std::string fileName = proposedPath.fileHead();
    std::string initialDir;
    // These two run models propose a bare name such as "Core" and pass the folder separately. The
    // others propose a full path: the start folder "/maps" becomes "/maps/", the file
    // "/maps/Core.vexa" and the initial folder "/maps" again.
    if (runModel == 2 || runModel == 3) {
        if (start.empty()) {
            std::error_code ec;
            start = fs::current_path(ec).string();
        }
        initialDir = start;
    } else {
        if (start.empty())
            start = GuiMapViewerCenter::Instance()->GetDefaultMapFolder();
        if (!start.empty() && start.back() != '/' && start.back() != '\\')
            start += '/';
        if (!start.empty())
            fileName = start + proposedPath.file();
        initialDir = start.empty() ? start : start.substr(0, start.size() - 1);
    }
    CFileDialogEx dlg(false, ".vexa", fileName, vexa::ui::OFN_HIDEREADONLY | vexa::ui::OFN_OVERWRITEPROMPT,
                      "Vexa Files (*.vexa)|*.vexa||", nullptr, 129);
    dlg.SetInitialDir(initialDir);
    if (dlg.DoModal() != vexa::ui::IDOK)
        return false;
    std::string chosen = dlg.GetPathName();
    // The folder is remembered as soon as a file is chosen, even if the save is refused further
    // down.
    StoreFilePath(chosen);
    const bool extended = !IsVexaExtension(chosen);
    if (extended)
        chosen += ".vexa";
    if (Pathname(chosen).exists()) {
        CTopologyBaseDoc* other = FindVexaDoc(chosen.c_str());
        // Replacing this document's own package is allowed; only a different open document blocks
        // the target.
        if (other && other != this) {
            vexa::ui::AfxMessageBox("A Vexa named as " + Pathname(chosen).file() +
                                        " is open, please close it before saving!",
                                    vexa::ui::MB_OK);
            return false;
        }
        // The dialog asked about the name without the extension, not about this file.
        if (extended &&
            vexa::ui::AfxMessageBox("The Vexa '" + Pathname(chosen).fileHead() +
                                        "' already exists, do you want to replace it?",
                                    vexa::ui::MB_YESNO | vexa::ui::MB_ICONQUESTION) != vexa::ui::IDYES)
            return false;
    }
    m_mapPath.SetZipPath(chosen);
    SetTitle(Pathname(chosen).fileHead());
    // The base version is called so that the path stays out of the recent files until
    // SaveToChosenFile has written the package.
    CDocument::SetPathName(chosen, false);
    return true;
}
