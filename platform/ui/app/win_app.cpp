/*
 * Gives the process its application object, which opens files through document templates and
 * answers the application-level commands. The constructor registers command handlers that call the
 * virtual methods, so a derived class changes a command by overriding its method. Paths from the
 * Open dialog, the recent-file menu and the command line meet in OpenDocumentFile, which looks
 * among the open documents before it asks a template. The order in which templates are added
 * decides ties and fallbacks. The recent-file list and the profile path are set up separately, and
 * the list is read and written only when both exist.
 */
#include "platform/ui/app/win_app.h"

#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/document.h"
#include "platform/ui/app/mdi_frame_wnd.h"
#include "platform/ui/app/standard_icon_cache.h"
#include "platform/ui/app/view.h"
#include "platform/ui/dlg/file_dialog.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <clocale>

namespace vexa::ui {
namespace {
// Set by the constructor and cleared by the destructor; it does not own the object.
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp(std::string appName) : m_appName(std::move(appName)) {
    g_app = this;
    // Qt takes the locale from the environment when it starts; numbers in files stay in the C form.
    std::setlocale(LC_NUMERIC, "C");
    // The cast gives null when no Qt application exists yet, and the display name is then left
    // alone.
    if (!m_appName.empty() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setApplicationDisplayName(QString::fromStdString(m_appName));
    // Every frame, toolbar and document window asks the style for the same few icons.
    CacheStandardIcons();
    OnCommandId(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommandId(ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnCommandId(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    // Exit closes the main window as its close button does: documents are asked first. Posted: the menu
    // that sent the command goes with the window.
    OnCommandId(ID_APP_EXIT, [this] {
        // The main window is read when the command runs, so it may be set long after construction.
        if (m_pMainWnd)
            m_pMainWnd->PostMessage(WM_CLOSE);
    });
    OnUpdateCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](CCmdUI& ui) {
        // The command's offset is its index in the list: 57618 - 57616 = 2, enabled when the list
        // holds at least three entries.
        ui.Enable(m_recent && ui.m_nID - ID_FILE_MRU_FILE1 < m_recent->GetCount());
    });
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](uint32_t id) {
        const size_t i = id - ID_FILE_MRU_FILE1;
        if (m_recent && i < m_recent->GetCount()) {
            // A copy, so the path stays valid if opening the document changes the list.
            const std::string path = (*m_recent)[i];
            if (!OpenDocumentFile(path)) {
                m_recent->Remove(i);
                SaveRecentFiles();
            }
        }
    });
}

CWinApp::~CWinApp() {
    // Documents close while the templates still exist and Get() still answers, since closing code
    // may use both.
    CloseAllDocuments(true);
    if (g_app == this)
        g_app = nullptr;
}

CWinApp* CWinApp::Get() {
    return g_app;
}

void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> tpl) {
    m_templates.push_back(std::move(tpl));
}

CDocTemplate* CWinApp::FindTemplate(const std::string& path) const {
    // The first template added wins when several match the same extension.
    for (const auto& t : m_templates)
        if (t->MatchesExtension(path))
            return t.get();
    return nullptr;
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path) {
    for (const auto& t : m_templates) {
        for (CDocument* d : t->GetDocuments()) {
            // Documents without a path are passed over, so an unsaved one is not taken for the
            // file.
            if (!d->GetPathName().empty() && CRecentFileList::SamePath(d->GetPathName(), path)) {
                for (CView* v : d->GetViews())
                    if (CFrameWnd* f = v->GetParentFrame())
                        if (auto* child = dynamic_cast<CMDIChildWnd*>(f))
                            child->MDIActivate();
                return d;
            }
        }
    }
    CDocTemplate* tpl = FindTemplate(path);
    // A path that no template matches goes to the template added first; the result is null only
    // without templates or when opening fails.
    if (!tpl && !m_templates.empty())
        tpl = m_templates.front().get();
    return tpl ? tpl->OpenDocumentFile(path) : nullptr;
}

void CWinApp::OnFileNew() {
    for (const auto& t : m_templates) {
        std::string name;
        if (t->GetDocString(name, CDocTemplate::fileNewName)) {
            t->OpenDocumentFile({});
            return;
        }
    }
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Sent as a command first so that a registered handler gets it; the direct call serves
        // only when nothing handled it.
        if (!OnCmdMsg(ID_FILE_NEW))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    default:
        return true;
    }
}

void CWinApp::OnFileOpen() {
    std::string filter;
    for (const auto& t : m_templates) {
        std::string name, ext;
        // A template needs both strings to appear. The name "Text" with the extension ".txt" adds
        // "Text|*.txt|".
        if (t->GetDocString(name, CDocTemplate::filterName) && t->GetDocString(ext, CDocTemplate::filterExt))
            filter += name + "|*" + ext + "|";
    }
    filter += "All Files (*.*)|*.*||";
    CFileDialog dlg(true, {}, {}, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, m_pMainWnd);
    if (dlg.DoModal() == IDOK)
        OpenDocumentFile(dlg.GetPathName());
}

void CWinApp::OnFilePrintSetup() {
    PrintDialogRequest req;
    req.setupOnly = true;
    req.current = m_printer;
    req.parent = m_pMainWnd;
    PrintDialogResult res = UiServices::PrintDialog().Run(req);
    // Cancel leaves the settings as they were; views take them when a print job is prepared.
    if (res.code == IDOK)
        m_printer = res.settings;
}

bool CWinApp::SaveAllModified() {
    // Stops at the first refusal, so the templates after it are not asked.
    for (const auto& t : m_templates)
        if (!t->SaveAllModified())
            return false;
    return true;
}

void CWinApp::CloseAllDocuments(bool endSession) {
    for (const auto& t : m_templates)
        t->CloseAllDocuments(endSession);
}

// Only builds the path, so it has to run before LoadStdProfileSettings, which reads from it. The
// folder name "Tools" and the application name "Draw" give "Tools/Draw.ini" under the
// configuration folder.
void CWinApp::SetRegistryKey(const std::string& company) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const std::string app = m_appName.empty() ? "app" : m_appName;
    m_profilePath = base.toStdString() + "/" + company + "/" + app + ".ini";
}

void CWinApp::LoadStdProfileSettings(size_t mruSize) {
    // A size of 0 means no list at all, which disables the recent-file commands.
    m_recent = mruSize ? std::make_unique<CRecentFileList>(mruSize) : nullptr;
    if (m_recent && !m_profilePath.empty())
        m_recent->ReadList(m_profilePath);
}

void CWinApp::AddToRecentFileList(const std::string& path) {
    if (!m_recent)
        return;
    // A copy taken before the change, as the comparison below needs the old order.
    const std::vector<std::string> before = m_recent->Entries();
    m_recent->Add(path);
    // Adding the newest entry again changes nothing: the profile is not written again.
    if (m_recent->Entries() != before)
        SaveRecentFiles();
}

void CWinApp::SaveRecentFiles() const {
    if (m_recent && !m_profilePath.empty())
        m_recent->WriteList(m_profilePath);
}

} // namespace vexa::ui
