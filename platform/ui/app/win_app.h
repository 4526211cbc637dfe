#pragma once
// The application object: one per process. It keeps the document templates, opens files through the
// template of their extension, keeps the recent-file list and the printer settings, and handles the
// application-level commands (New, Open, Print Setup, the recent files).

#include "platform/ui/app/command_line_info.h"
#include "platform/ui/app/recent_file_list.h"
#include "platform/ui/dlg/print_dialog.h"
#include "platform/ui/wnd/cmd_target.h"

#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {

class CDocTemplate;
class CDocument;
class CWnd;

constexpr uint32_t ID_FILE_NEW = 57600;
constexpr uint32_t ID_FILE_OPEN = 57601;
constexpr uint32_t ID_FILE_CLOSE = 57602;
constexpr uint32_t ID_FILE_PRINT_SETUP = 57606;
constexpr uint32_t ID_FILE_PRINT = 57607;
constexpr uint32_t ID_FILE_PRINT_PREVIEW = 57609;
constexpr uint32_t ID_FILE_MRU_FILE1 = 57616;
constexpr uint32_t ID_FILE_MRU_LAST = 57631;
constexpr uint32_t ID_APP_ABOUT = 57664;
constexpr uint32_t ID_APP_EXIT = 57665;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(std::string appName = {});
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The application object of the process, or null.
    static CWinApp* Get();

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return 0; }

    const std::string& GetAppName() const { return m_appName; }
    CWnd* m_pMainWnd = nullptr;

    // ---- documents ----
    void AddDocTemplate(std::unique_ptr<CDocTemplate> tpl);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetTemplates() const { return m_templates; }
    // The template whose extension the path has; null when none.
    CDocTemplate* FindTemplate(const std::string& path) const;
    // Opens through the template of the extension; an open document of the same path is activated instead.
    virtual CDocument* OpenDocumentFile(const std::string& path);
    // New: the first template offering a new-file name.
    virtual void OnFileNew();
    // Open: the file dialog with the templates' filters, then OpenDocumentFile.
    virtual void OnFileOpen();
    virtual void OnFilePrintSetup();
    // Runs the start command: New (true when there is a main window afterwards, even if no document was
    // made) or opening the named file (false when it did not open); nothing else.
    bool ProcessShellCommand(const CCommandLineInfo& info);
    bool SaveAllModified();
    void CloseAllDocuments(bool endSession);

    // ---- profile and recent files ----
    // The per-user settings file goes under the configuration folder in a folder of this name.
    void SetRegistryKey(const std::string& company);
    void SetProfilePath(const std::string& iniPath) { m_profilePath = iniPath; }
    const std::string& GetProfilePath() const { return m_profilePath; }
    void LoadStdProfileSettings(size_t mruSize = 4);
    CRecentFileList* GetRecentFileList() const { return m_recent.get(); }
    virtual void AddToRecentFileList(const std::string& path);

    const PrinterSettings& GetPrinterSettings() const { return m_printer; }
    void SetPrinterSettings(const PrinterSettings& s) { m_printer = s; }

private:
    void SaveRecentFiles() const;

    std::string m_appName;
    std::string m_profilePath;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_recent;
    PrinterSettings m_printer;
};

} // namespace vexa::ui
