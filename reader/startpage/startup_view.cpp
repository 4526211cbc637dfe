/*
 * Shows the start page in an embedded HTML panel and routes what the user does on it. The initial
 * update creates the panel once and loads the page or a notice, and clicks bubble up to the
 * nearest link. Drops become local paths that go either to the host or to the main window. The
 * host is borrowed and hears of the closing once, whichever of window destruction and destructor
 * comes first.
 */
#include "reader/startpage/startup_view.h"

#include "core/storage/ov_file_system.h"
#include "platform/os/path_resolve.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/wnd/local_file_path.h"
#include "platform/ui/wnd/messages.h"
#include "reader/startpage/start_page_host.h"

#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <array>
#include <sys/stat.h>

using namespace vexa::ui;

namespace {

// The local paths of a drop, in drop order; nothing when it carries no files.
std::vector<std::string> DroppedPaths(const COleDataObject* data) {
    std::vector<std::string> paths;
    const QMimeData* mime = data ? data->GetData() : nullptr;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            paths.push_back(vexa::ui::LocalFilePath(url));
    return paths;
}

} // namespace

CStartupView::CStartupView() {
    OnUpdateCommand(ID_FILE_PRINT, [](CCmdUI& ui) { ui.Enable(false); });
}

CStartupView::~CStartupView() {
    // The panel is a member and outlives this body, so it must not call back into a half-destroyed
    // view.
    m_browser.SetHandler(nullptr);
    Forget();
}

std::string CStartupView::StartPagePath() {
    return vexa::os::ResolvePath(OVFileSystem::GetSystemResourceFolder() + kPagePath);
}

void CStartupView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    // A repeated initial update keeps the existing panel and only loads the page again.
    if (!m_browser.IsWindow()) {
        m_browser.SetHostFlags(HTML_HOSTFLAG_NO3DBORDER);
        if (!m_browser.Create(this, GetClientRect(), 0, WS_CHILD | WS_VISIBLE))
            return;
        m_browser.SetHandler(this);
        // Drops over the page go to the view's own target, not to the browser.
        m_browser.GetWidget()->setAcceptDrops(false);
        // Qt offers a drag to the innermost widget that accepts drops, so the panel's inner
        // widgets must refuse too.
        for (QWidget* inner : m_browser.GetWidget()->findChildren<QWidget*>())
            inner->setAcceptDrops(false);
        m_dropTarget.Register(this);
    }
    const std::string page = StartPagePath();
    struct stat st {};
    // A folder of that name does not count as the page and gets the notice.
    if (::stat(page.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        m_browser.Navigate(page);
    } else {
        m_browser.Navigate("about:blank");
        m_browser.SetBodyHtml(kMissingNotice);
    }
}

void CStartupView::OnSize(uint32_t type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (m_browser.IsWindow())
        m_browser.MoveWindow(CRect(0, 0, cx, cy), true);
}

void CStartupView::OnDestroy() {
    m_dropTarget.Revoke();
    Forget();
    CView::OnDestroy();
}

void CStartupView::Forget() {
    // The pointer is cleared before the call, so a second Forget, or one made from within the
    // call, finds null and reports nothing.
    if (IStartPageHost* host = m_host) {
        m_host = nullptr;
        host->OnStartPageClosed();
    }
}

bool CStartupView::OnElementEvent(int32_t eventId, html::HtmlElement& element) {
    if (eventId != HTML_EVENT_CLICK)
        return false;
    // The click may land on something inside the link, such as an image, so the parents are
    // searched too.
    for (html::HtmlElement* e = &element; e; e = e->Parent())
        if (e->Tag() == "a" && e->HasAttribute("href")) {
            const std::string href = e->GetAttribute("href");
            if (!href.empty() && href[0] != '#')
                OpenUrl(href); // web addresses only; anything else opens nothing
            return true;
        }
    return false;
}

// ---- drops ----

uint32_t CStartupView::OnDragEnter(COleDataObject* data, uint32_t keyState, CPoint pt) {
    return OnDragOver(data, keyState, pt);
}

uint32_t CStartupView::OnDragOver(COleDataObject* data, uint32_t, CPoint) {
    // Any data is accepted while hovering; whether it holds files is settled in OnDrop.
    return data && data->GetData() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

bool CStartupView::OnDrop(COleDataObject* data, uint32_t, CPoint) {
    const std::vector<std::string> paths = DroppedPaths(data);
    if (!paths.empty())
        DropPaths(paths);
    return true;
}

bool CStartupView::IsMapFile(const std::string& path) {
    static const std::array<std::string, 3> kExtensions = {".map", ".vexa", ".l2map"};
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // The last dot must belong to the file name: in "/a.b/file" the dot is at 2 and the slash at
    // 4, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    const std::string ext = path.substr(dot);
    if (std::find(kExtensions.begin(), kExtensions.end(), ext) == kExtensions.end())
        return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CStartupView::DropPaths(const std::vector<std::string>& paths) {
    // Without a host even a single map file takes the route to the main window below.
    if (paths.size() == 1 && IsMapFile(paths[0]) && m_host) {
        m_host->OpenExistingFile(paths[0]);
        return true;
    }
    CWinApp* app = CWinApp::Get();
    if (app && app->m_pMainWnd)
        app->m_pMainWnd->PostMessage(WM_DROPFILES, 0, 0, DroppedFiles{paths});
    return false;
}
