#include "reader/app/vexa_reader_app.h"

#include "adaptor/locator/gui_map_viewer_center.h"
#include "core/settings/conf.h"
#include "core/settings/ov_environment.h"
#include "core/storage/ov_file_system.h"
#include "graphics/module/graphics_center.h"
#include "graphics/map/net_map_node_factory.h"
#include "graphics/module/graphics_module.h"
#include "mapviewer/center/gui_map_viewer_init.h"
#include "mapwidget/module/vexa_widget_module.h"
#include "platform/os/owned_paths.h"
#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/message_box.h"
#include "reader/about/product_string.h"
#include "reader/app/app_parts.h"
#include "reader/center/ov_graphics_center_impl.h"
#include "reader/docframe/child_frame.h"
#include "reader/frame/main_frame.h"
#include "reader/guires/gui_res_images.h"
#include "reader/guires/gui_res_tables.h"
#include "reader/pages/excel_tab_view.h"
#include "reader/pages/topology_doc.h"
#include "reader/shell/open_command.h"
#include "reader/shell/shell_registration.h"
#include "update/engine/ov_ver_update_center_impl.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <log4cpp/Category.hh>
#include <log4cpp/PropertyConfigurator.hh>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <strings.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMapTemplateString =
    "\nDesign\nDesign\nDesign Files (*.vexa)\n.vexa\nOrvant.Document\nOrvant.Document";
// The main frame's resources: menu, tool bar, accelerators and the title string.
constexpr uint32_t kFrameId = 3490;
constexpr const char* kFromLauncher = "from_auto_check_update";
// A shell command this long or longer is refused, as the running viewer would refuse it.
constexpr size_t kMaxShellCommand = 520;

// Reads "fix_log.property"; whatever the configurator throws counts as its failure.
void ConfigureLogging() {
    const std::string path = OVFileSystem::GetSystemConfFolder() + "fix_log.property";
    try {
        log4cpp::PropertyConfigurator::configure(path);
    } catch (const std::exception& e) {
        std::cout << "Configure Problem " << e.what() << std::endl;
    } catch (...) {
        std::cout << "Configure Problem " << "unknown failure" << std::endl;
    }
}

void* GraphicsCenterAccessor() {
    return static_cast<OVGraphicsCenter*>(OVGraphicsCenterImpl::Instance());
}

// Runs its work once, right after the window's first paint: when the window system has exposed it (the
// exposure paints it), or a second after being asked should no exposure come.
class AfterFirstPaintFilter : public QObject {
public:
    AfterFirstPaintFilter(QWidget* window, std::function<void()> work)
        : QObject(window), m_window(window->windowHandle()), m_work(std::move(work)) {
        if (!m_window || m_window->isExposed()) {
            QTimer::singleShot(0, this, [this] { Run(); });
            return;
        }
        m_window->installEventFilter(this);
        QTimer::singleShot(kFallbackMs, this, [this] { Run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            // Posted: it runs once the exposure's paint has finished.
            QTimer::singleShot(0, this, [this] { Run(); });
        }
        return false;
    }

private:
    static constexpr int kFallbackMs = 1000;
    void Run() {
        if (!m_work)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        const std::function<void()> work = std::exchange(m_work, nullptr);
        work();
        deleteLater();
    }
    QPointer<QWindow> m_window;
    std::function<void()> m_work;
};

void AfterFirstPaint(QWidget* window, std::function<void()> work) {
    new AfterFirstPaintFilter(window, std::move(work));
}

// A file named on the command line by its full path: a running viewer that is handed it, and the open
// documents and recent files it is compared with, do not share this start's working folder.
void MakeFileNameFull(vexa::ui::CCommandLineInfo& info) {
    if (info.m_nShellCommand != vexa::ui::CCommandLineInfo::FileOpen || info.m_strFileName.empty())
        return;
    std::error_code ec;
    const fs::path full = fs::absolute(info.m_strFileName, ec);
    if (!ec)
        info.m_strFileName = full.lexically_normal().string();
}

} // namespace

CVexaReaderApp::CVexaReaderApp(std::vector<std::string> args) : m_args(std::move(args)) {}

CVexaReaderApp::~CVexaReaderApp() {
    m_channel.Close();
    // Documents close while their frames are still whole; the main frame goes after them.
    CloseAllDocuments(true);
    // The viewer centre outlives the application: it must not keep the template that goes with it.
    GuiMapViewerCenter::Instance()->SetPanZoomBarMapView(nullptr, nullptr);
    GuiMapViewerCenter::Instance()->Init(nullptr);
    m_pMainWnd = nullptr;
    m_frame.reset();
}

CVexaReaderApp* CVexaReaderApp::Get() {
    return dynamic_cast<CVexaReaderApp*>(vexa::ui::CWinApp::Get());
}

CMainFrame* CVexaReaderApp::GetMainFrame() const {
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

std::string CVexaReaderApp::RawCommandLine() const {
    std::string line;
    for (size_t i = 1; i < m_args.size(); ++i)
        line += (i > 1 ? " " : "") + m_args[i];
    return line;
}

int CVexaReaderApp::StartUp() {
    // What killed viewers left in the temporary folders goes; what this one makes goes with it, also when a
    // signal ends it.
    vexa::os::RemoveStaleClaims();
    vexa::os::InstallTerminationCleanup();
    // The libraries' own registrations come before anything reads a page or a resource.
    InitGraphics();
    // The page factory goes back at every shutdown; this start hands it over again.
    RegisterNetMapNodeFactory();
    InitGuiMapViewer();
    InitVexaWidget();
    guires::InitGuiResImages();
    guires::InitGuiResTables();
    // Message boxes and windows without a caption of their own carry the product's name, not the program
    // file's.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const std::string title = vexa::ui::Resources::Instance().LoadString(kFrameId);
        QGuiApplication::setApplicationDisplayName(QString::fromStdString(title.substr(0, title.find('\n'))));
    }

    // 1. The command line's splash flag.
    vexa::ui::CCommandLineInfo first;
    vexa::ui::ParseCommandLine(m_args, first);
    MakeFileNameFull(first);
    m_bSplashEnabled = first.m_bShowSplash;

    // 5. Profile, recent files, and the channel a second start hands its file through.
    SetRegistryKey("Orvant");
    LoadStdProfileSettings(10);
    if (first.m_nShellCommand == vexa::ui::CCommandLineInfo::FileOpen &&
        strcasecmp(RawCommandLine().c_str(), kFromLauncher) != 0) {
        const std::string command = "[open(\"" + first.m_strFileName + "\")]";
        if (command.size() < kMaxShellCommand && vexa::reader::CInstanceChannel::SendToRunning(command)) {
            m_handedOff = true;
            return 0;
        }
    }
    m_channel.Listen([this](const std::string& command) {
        if (CMainFrame* frame = GetMainFrame())
            frame->OnDdeExecute(command);
    });

    // 6. Splash.
    m_splashStatus = "Loading...";
    vexa::reader::Splash(vexa::reader::SplashStep::Show, m_bSplashEnabled);

    // 7, 8. Logging and the update engine.
    ConfigureLogging();
    OVVerUpdateCenterImpl::Instance()->Init();

    // 9. Document templates: the map template first, so New offers it.
    auto mapTemplate = std::make_unique<vexa::ui::CDocTemplate>(
        950, kMapTemplateString, [] { return std::make_unique<CTopologyDoc>(); },
        [] { return std::make_unique<CChildFrame>(); }, [] { return std::make_unique<CExcelTabView>(); });
    m_pDocTemplate = mapTemplate.get();
    AddDocTemplate(std::move(mapTemplate));
    if (auto drawing = vexa::reader::MakeDrawingTemplate())
        AddDocTemplate(std::move(drawing));

    // 11, 12. The graphics centre, then the graphics library.
    OVGraphicsCenter::Instance()->SetInstance(&GraphicsCenterAccessor);
    if (!GraphicsCenter::Instance().Init(OVFileSystem::GetSystemResourceFolder().c_str(), false)) {
        const std::string what = "The graphics library could not start: the symbol or icon catalogue in \"" +
                                 OVFileSystem::GetSystemResourceFolder() + "SymbolImage\" failed to load.";
        std::cerr << what << std::endl;
        // The message must not sit behind the splash, nor the splash outlive this start.
        vexa::reader::Splash(vexa::reader::SplashStep::Destroy);
        vexa::ui::AfxMessageBox(what, vexa::ui::MB_ICONERROR);
        return -1;
    }
    // The main frame's symbol refresh finds this load and does not repeat it.
    OVGraphicsCenterImpl::Instance()->NoteStartLoad();

    // 13. The main frame.
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->LoadFrame(kFrameId)) {
        vexa::reader::Splash(vexa::reader::SplashStep::Destroy);
        return 0;
    }
    m_frame = std::move(frame);
    CMainFrame* mainFrame = m_frame.get();
    m_pMainWnd = mainFrame;

    // 19, 20 decided here: the launcher's word opens nothing; otherwise the named file, or New.
    std::vector<std::string> args = m_args;
    if (strcasecmp(RawCommandLine().c_str(), kFromLauncher) == 0)
        args.resize(std::min<size_t>(args.size(), 1));
    vexa::ui::CCommandLineInfo info;
    vexa::ui::ParseCommandLine(args, info);
    MakeFileNameFull(info);
    const bool opensFile = info.m_nShellCommand == vexa::ui::CCommandLineInfo::FileOpen;

    // 14 to 17. With a file to open, the start page stays off the first page's path: it is made once the
    // window has been painted, behind the package's window.
    m_bSplashEnabled = false;
    vexa::reader::Splash(vexa::reader::SplashStep::Hide);
    if (!opensFile)
        mainFrame->CreateStartPage();
    GuiMapViewerCenter::Instance()->Init(m_pDocTemplate);
    mainFrame->DragAcceptFiles(true);

    // 19, 20.
    if (!ProcessShellCommand(info))
        return 0;
    mainFrame->ShowWindow(vexa::ui::SW_SHOWMAXIMIZED);
    // A tab area still hidden activates nothing: the window made active before it showed is made so again.
    if (vexa::ui::CMDIChildWnd* active = mainFrame->MDIGetActive())
        active->MDIActivate();
    mainFrame->UpdateWindow();

    // 18, the update engine's window and the start page behind a package need nothing of the first frame:
    // they wait for its paint.
    AfterFirstPaint(mainFrame->GetWidget(), [mainFrame, opensFile] {
        mainFrame->StartUpdates();
        if (opensFile)
            mainFrame->CreateStartPageBehind();
        vexa::reader::RegisterShellTypes(OVFileSystem::GetSystemRootFolder());
    });
    return 1;
}

int CVexaReaderApp::ExitInstance() {
    m_channel.Close();
    log4cpp::Category::shutdown();
    return vexa::ui::CWinApp::ExitInstance();
}

void CVexaReaderApp::OpenExistingFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        vexa::ui::AfxMessageBox("'" + path + "' doesn't exist.", vexa::ui::MB_ICONWARNING);
        return;
    }
    OpenDocumentFile(path);
}

void CVexaReaderApp::RemoveFromRecentFileList(const std::string& path) {
    vexa::ui::CRecentFileList* list = GetRecentFileList();
    if (!list || path.empty())
        return;
    std::error_code ec;
    const std::string full = fs::absolute(path, ec).lexically_normal().string();
    if (ec || full.size() > 259)
        return;
    list->RemovePath(full);
}

void CVexaReaderApp::OnDDECommand(const std::string& command) {
    const std::string path = vexa::reader::OpenCommandPath(command);
    if (path.empty())
        return;
    // The user started the program on this file: the viewer comes forward, back from the task bar when it
    // was minimized (in the state it had before), and the file opens in it.
    if (CMainFrame* frame = GetMainFrame(); frame && frame->MainWindow()) {
        QMainWindow* window = frame->MainWindow();
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        frame->SetForegroundWindow();
    }
    OpenDocumentFile(path);
}

int CVexaReaderApp::GetCurProductID() {
    return ::GetCurProductID();
}

std::string CVexaReaderApp::GetProductString() {
    return ::GetProductString();
}
