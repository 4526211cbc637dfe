#pragma once
// The viewer's application object. InitInstance starts the whole system in a fixed order (libraries,
// resources, profile, the single-instance channel, logging, the update engine, the document templates, the
// graphics library, the main frame, the start page, the viewer centre) and opens the file of the command
// line; the main frame's close handler tears the singletons down, ExitInstance stops logging.

#include "platform/ui/app/win_app.h"
#include "reader/shell/instance_channel.h"

#include <memory>
#include <string>
#include <vector>

class CMainFrame;

class CVexaReaderApp : public vexa::ui::CWinApp {
public:
    // args: the program's command line, args[0] the program.
    explicit CVexaReaderApp(std::vector<std::string> args = {});
    ~CVexaReaderApp() override;

    static CVexaReaderApp* Get();

    // 1 started, 0 orderly failure, -1 the graphics library could not start; what the program exits with
    // follows it.
    int StartUp();
    bool InitInstance() override { return StartUp() == 1; }
    int ExitInstance() override;
    // True when a viewer already running took the command line's file, so this start does nothing more.
    bool HandedToRunningViewer() const { return m_handedOff; }

    // Warns when the file is missing; otherwise opens it through the template of its extension.
    void OpenExistingFile(const std::string& path);
    // Removes the first recent-file entry equal to the full form of path; nothing when none is.
    void RemoveFromRecentFileList(const std::string& path);
    // Runs a shell command "[open("path")]": the main window comes forward (restored when minimized) and the
    // path opens through the template of its extension.
    void OnDDECommand(const std::string& command);

    // "updateParams.ini" [versionManager] CurProductID, 114387 when it has none.
    static int GetCurProductID();
    // "OV <version>-<product id>", upper case, blanks and dots made 'D'.
    static std::string GetProductString();

    vexa::ui::CDocTemplate* GetMapTemplate() const { return m_pDocTemplate; }
    CMainFrame* GetMainFrame() const;

    // Set by the main frame when the update engine asked for a restart.
    bool m_bRestartRequested = false;
    bool m_bSplashEnabled = false;
    std::string m_splashStatus;

private:
    // The command line less the program, blank-separated: what "from_auto_check_update" is compared with.
    std::string RawCommandLine() const;

    std::vector<std::string> m_args;
    vexa::ui::CDocTemplate* m_pDocTemplate = nullptr; // owned by the application's template list
    std::unique_ptr<CMainFrame> m_frame;
    vexa::reader::CInstanceChannel m_channel;
    bool m_handedOff = false;
};
