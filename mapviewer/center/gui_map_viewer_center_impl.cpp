/*
 * Serves the viewer's requests from one object made on first use: opening map packages, naming new
 * maps and making the windows that go with a map. Init has to hand over the document template
 * before OpenMap can open anything. The pan-and-zoom bar, the note windows and the device tip are
 * owned here: Destroy deletes them while the window layer still runs, and whatever is left at exit
 * the destructor deletes or lets go. The map data windows are not kept here.
 */
#include "mapviewer/center/gui_map_viewer_center_impl.h"

#include "core/base/pathname.h"
#include "core/settings/conf.h"
#include "core/settings/ov_environment.h"
#include "graphics/map/page_document.h"
#include "guitoolkit/dialogs/file_dialog_ex.h"
#include "mapviewer/bubble/dlg_map_device_tip.h"
#include "mapviewer/data/dlg_inner_data.h"
#include "mapviewer/data/dlg_tab_map_data.h"
#include "mapviewer/doc/net_map_mediator.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/notes/dlg_map_note_tab.h"
#include "mapviewer/panzoom/pan_zoom_bar.h"
#include "platform/markup/number_text.h"
#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/view.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/message_box.h"

#include <QCoreApplication>

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

constexpr vexa::ui::COLORREF kFrameColor = 0x001414FA; // RGB(250, 20, 20)

} // namespace

GuiMapViewerCenterImpl* GuiMapViewerCenterImpl::Instance() {
    // Both statics are set up once, on the first call; the constructor builds the bar along with
    // the centre, and the centre's destructor runs at process exit.
    static GuiMapViewerCenterImpl* s_this = [] {
        static GuiMapViewerCenterImpl s_center;
        return &s_center;
    }();
    return s_this;
}

// Leaves the centre usable for the device tip, which a later ShowDevicePropertyTip makes again.
void GuiMapViewerCenterImpl::Destroy() {
    Instance()->m_noteWindows.clear();
    Instance()->m_pPanZoomBar.reset();
    Instance()->m_pDeviceTip.reset(); // device tip
}

GuiMapViewerCenterImpl::GuiMapViewerCenterImpl()
    : m_pPanZoomBar(
          std::make_unique<CPanZoomBar>(vexa::ui::GetSysColor(vexa::ui::COLOR_BTNFACE), kFrameColor)) {}

// Releasing a pointer here empties it before the members are destroyed, so nothing deletes that
// object. One whose window is gone is deleted as usual, provided the application object still
// exists.
GuiMapViewerCenterImpl::~GuiMapViewerCenterImpl() {
    // At process exit the window layer may be torn down before this static: a bar that still has its
    // window is left to the system then (Destroy deletes it in time).
    if (m_pPanZoomBar && (m_pPanZoomBar->IsWindow() || !QCoreApplication::instance()))
        (void)m_pPanZoomBar.release();
    // map notes: the same for note windows still shown at exit
    for (auto& window : m_noteWindows)
        if (window->IsWindow() || !QCoreApplication::instance())
            (void)window.release();
    // device tip: likewise
    if (m_pDeviceTip && (m_pDeviceTip->IsWindow() || !QCoreApplication::instance()))
        (void)m_pDeviceTip.release();
}

vexa::ui::CWnd* GuiMapViewerCenterImpl::GetMainWnd() {
    vexa::ui::CWinApp* app = vexa::ui::CWinApp::Get();
    return app ? app->m_pMainWnd : nullptr;
}

bool GuiMapViewerCenterImpl::Init(vexa::ui::CDocTemplate* mapTemplate) {
    m_pDocTemplate = mapTemplate;
    return true;
}

// ---- opening

void GuiMapViewerCenterImpl::SelectOpenMap() {
    const int runModel = OVEnvironment::Instance()->GetCurrentVersion().GetRunModel();
    // Run models 2 and 3 offer .vexa and .map files; other models add .l2map and .vsd.
    const char* filter = (runModel == 2 || runModel == 3)
                             ? "Vexa Files (*.vexa;*.map)|*.vexa;*.map||"
                             : "Vexa Files (*.vexa;*.map; *.l2map; *.vsd)|*.vexa;*.map;*.l2map;*.vsd||";
    CConf conf("Graphics.ini");
    // Zero-filled, so it reads as empty if nothing is written to it, and the current folder is
    // taken instead.
    char stored[261] = {};
    conf.GetStringValue("FilePath", "CurrentFilePath", stored, sizeof stored, nullptr);
    std::string start = stored;
    if (start.empty()) {
        // With an error code current_path does not throw; on failure it gives an empty path.
        std::error_code ec;
        start = std::filesystem::current_path(ec).string();
    }
    CFileDialogEx dlg(true, "", "", vexa::ui::OFN_HIDEREADONLY | vexa::ui::OFN_OVERWRITEPROMPT, filter,
                      GetMainWnd(), 259);
    dlg.SetInitialDir(start);
    // The process's current folder is never changed: the chosen file's folder is the next start.
    if (dlg.DoModal() != vexa::ui::IDOK)
        return;
    const std::string path = dlg.GetPathName();
    // Stored before opening, so the folder is remembered even when OpenMap answers null; a
    // cancelled dialog leaves the old one.
    conf.SetValue("FilePath", "CurrentFilePath", Pathname(path).dirComp().c_str());
    OpenMap(path.c_str());
}

vexa::ui::CView* GuiMapViewerCenterImpl::OpenMap(const char* path) {
    // The template is required even when the application object does the opening, so Init must
    // have run.
    if (!path || !m_pDocTemplate)
        return nullptr;
    vexa::ui::CWinApp* app = vexa::ui::CWinApp::Get();
    // The template opens the file directly when there is no application object.
    vexa::ui::CDocument* opened = app ? app->OpenDocumentFile(path) : m_pDocTemplate->OpenDocumentFile(path);
    auto* doc = dynamic_cast<CTopologyBaseDoc*>(opened);
    if (!doc || doc->GetViews().empty() || !doc->GetNetMapMediator())
        return nullptr;
    return dynamic_cast<vexa::ui::CView*>(doc->GetNetMapMediator()->GetActiveView());
}

vexa::ui::CView* GuiMapViewerCenterImpl::OpenMap(CNetMap* map) {
    // The temporary string lives until the call returns, so the pointer from c_str stays valid
    // throughout.
    return map ? OpenMap(PageDocument(*map).GetFullName().c_str()) : nullptr;
}

std::string GuiMapViewerCenterImpl::GetNewMapDefaultName(int kind) {
    const std::string prefix = kind == 1 ? "Vexa" : "L2 Map";
    int largest = 0;
    if (m_pDocTemplate) {
        for (vexa::ui::CDocument* d : m_pDocTemplate->GetDocuments()) {
            if (!dynamic_cast<CTopologyBaseDoc*>(d))
                continue;
            // For kind 1, open documents "Vexa3" and "vexa12" give "Vexa13", and none give
            // "Vexa1". Case is ignored, and a bare "Vexa" is passed over because nothing follows
            // the prefix.
            const std::string name = Pathname(d->GetPathName()).fileHead();
            // atoi's reading, held at the int range; the next number is worked out beyond it.
            if (name.size() > prefix.size() && strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) == 0)
                largest = std::max(
                    largest, vexa::markup::ParseLeadingInt32(std::string_view(name).substr(prefix.size())));
        }
    }
    return prefix + std::to_string(static_cast<long long>(largest) + 1);
}

// ---- map data

vexa::ui::CWnd* GuiMapViewerCenterImpl::GetMapInnerDataDlg(vexa::ui::CWnd* parent,
                                                           INetMapMediator* mediator) {
    auto pane = std::make_unique<CDlgInnerData>(parent);
    // Set before Create, so the pane has its mediator while its window is made. If Create fails,
    // the unique_ptr deletes the pane.
    pane->mediator = mediator;
    if (!pane->Create(parent))
        return nullptr;
    return pane.release();
}

void GuiMapViewerCenterImpl::ShowTabMapDataWnd(MapInnerDataContext& context, vexa::ui::CWnd* from) {
    // The browser can live on the stack because DoModal returns after it has closed; the context
    // must be set before that call.
    CDlgTabMapData browser(from);
    browser.SetContext(context);
    browser.DoModal();
}

void GuiMapViewerCenterImpl::ShowTabMapDataWnd(INetMapMediator* mediator, vexa::ui::CWnd* from) {
    CDlgTabMapData browser(from);
    browser.SetMediator(mediator);
    browser.DoModal();
}

// ---- the pan-and-zoom bar

bool GuiMapViewerCenterImpl::CreatePanZoomBar(unsigned id, vexa::ui::CWnd* parent) {
    // The rectangle is empty, so the bar has no area until it is given a size.
    if (!m_pPanZoomBar->Create(parent, vexa::ui::CRect(), id, vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE))
        return false;
    m_pPanZoomBar->SetWindowText("PanZoomBar");
    return true;
}

vexa::ui::CWnd* GuiMapViewerCenterImpl::GetPanZoomBarWnd() {
    return m_pPanZoomBar.get();
}

void GuiMapViewerCenterImpl::SetPanZoomBarMapView(CNetMap* map, vexa::ui::CScrollView* view) {
    if (!m_pPanZoomBar)
        return;
    m_pPanZoomBar->SetMapView(map, view);
    // Follows SetMapView, so that the rectangles are worked out for the new map and view before
    // the repaint.
    m_pPanZoomBar->RecalcRects();
    m_pPanZoomBar->Invalidate();
}

void GuiMapViewerCenterImpl::UpdatePanZoomBar() {
    if (m_pPanZoomBar && m_pPanZoomBar->IsWindow())
        m_pPanZoomBar->Invalidate(false);
}

void GuiMapViewerCenterImpl::OnBrowseMovePanZoomBar() {
    if (!m_pPanZoomBar)
        return;
    m_pPanZoomBar->RecalcRects();
    if (m_pPanZoomBar->IsWindow())
        m_pPanZoomBar->Invalidate(true);
}

// ---- map notes

vexa::ui::CWnd* GuiMapViewerCenterImpl::GetMapNoteTabDlg(vexa::ui::CWnd* frame) {
    // Closed windows are deleted here, on the next request, and not when they close; a pointer
    // handed out earlier must not be used after that.
    std::erase_if(m_noteWindows, [](const auto& w) { return !w->IsWindow(); });
    auto window = std::make_unique<CDlgMapNoteTab>(frame);
    if (!frame || !window->Create(frame))
        return nullptr;
    m_noteWindows.push_back(std::move(window));
    // The caller borrows this pointer; it stays valid as the vector grows, since the window object
    // itself does not move.
    return m_noteWindows.back().get();
}

// ---- device tip

void GuiMapViewerCenterImpl::ShowDevicePropertyTip(int show) {
    if (m_pDeviceTip && m_pDeviceTip->IsWindow())
        m_pDeviceTip->ShowTip(show);
}

void GuiMapViewerCenterImpl::ShowDevicePropertyTip(const std::string& device, const std::string& interfaceName,
                                                   const std::string& propertyFile, const vexa::ui::CPoint& at,
                                                   CTopologyBaseView* view) {
    // A tip whose window is gone is replaced too. The new one becomes the member after Create
    // succeeds; on failure the member stays as it was and nothing is shown.
    if (!m_pDeviceTip || !m_pDeviceTip->IsWindow()) {
        auto tip = std::make_unique<CDlgMapDeviceTip>(GetMainWnd());
        if (!tip->Create())
            return;
        m_pDeviceTip = std::move(tip);
    }
    m_pDeviceTip->ShowDevicePropertyInfo(device, interfaceName, propertyFile, at, view);
}

void GuiMapViewerCenterImpl::SetMouseOnDevFlag(bool onDevice) {
    // Sets just the flag; the tip acts on it at its next timer tick.
    if (m_pDeviceTip)
        m_pDeviceTip->SetHitIn(onDevice);
}
