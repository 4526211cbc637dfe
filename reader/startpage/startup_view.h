#pragma once
// The start page: our own HTML page from the resource folder ("Startpage/vexa_reader/start.html") shown in an
// HTML panel that runs no script, in a document window of its own. Its links open only as web addresses
// through OpenUrl. Files dropped on it: exactly one existing map file (".map", ".vexa" or ".l2map", in that
// letter case) opens through the host; any other drop goes unchanged to the main window as WM_DROPFILES,
// whose handler opens or refuses it. Print is disabled while the page is active.

#include "platform/ui/app/ole_drop_target.h"
#include "platform/ui/app/view.h"
#include "platform/ui/html/html_panel.h"

#include <string>
#include <vector>

class IStartPageHost;

class CStartupView : public vexa::ui::CView, protected vexa::ui::HtmlPanelHandler {
public:
    // The page's place under the resource folder.
    static constexpr const char* kPagePath = "Startpage/vexa_reader/start.html";
    // Shown when the page is missing.
    static constexpr const char* kMissingNotice =
        "<p>The start page could not be found. Use File &gt; Open, or drop a map file here.</p>";

    CStartupView();
    ~CStartupView() override;

    // Borrowed; told when the view goes. Null: nobody is told and dropped map files are not opened.
    void SetHost(IStartPageHost* host) { m_host = host; }

    void OnInitialUpdate() override;
    // The page's full path (its folder found without regard to letter case).
    static std::string StartPagePath();
    vexa::ui::CHtmlPanel& GetBrowser() { return m_browser; }

    // ---- drops ----
    uint32_t OnDragEnter(vexa::ui::COleDataObject* data, uint32_t keyState, vexa::ui::CPoint pt) override;
    uint32_t OnDragOver(vexa::ui::COleDataObject* data, uint32_t keyState, vexa::ui::CPoint pt) override;
    bool OnDrop(vexa::ui::COleDataObject* data, uint32_t effect, vexa::ui::CPoint pt) override;
    // What a drop of these paths does: true when it opened the one map file through the host, false when
    // the paths went to the main window.
    bool DropPaths(const std::vector<std::string>& paths);
    // Whether a single dropped path opens here: an existing file with one of the map extensions, in exact
    // letter case.
    static bool IsMapFile(const std::string& path);

protected:
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnDestroy() override;
    bool OnElementEvent(int32_t eventId, vexa::ui::html::HtmlElement& element) override;

private:
    void Forget();

    IStartPageHost* m_host = nullptr;
    vexa::ui::CHtmlPanel m_browser;
    vexa::ui::COleDropTarget m_dropTarget;
};
