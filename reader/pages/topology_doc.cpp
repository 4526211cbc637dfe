/*
 * Connects the package document to its first view, which serves as page host when a package opens,
 * a new page is added or the pages are listed.
 */
#include "reader/pages/topology_doc.h"

#include "reader/app/vexa_reader_app.h"
#include "graphics/map/net_map.h"
#include "reader/pages/excel_tab_view.h"

void CTopologyDoc::BindPageHost() {
    // The cast also gives null when the first view is no page host.
    SetNetMapMediator(GetViews().empty() ? nullptr : dynamic_cast<INetMapMediator*>(GetViews().front()));
}

bool CTopologyDoc::OnOpenDocument(const std::string& path) {
    BindPageHost();
    return CTopologyBaseDoc::OnOpenDocument(path);
}

int CTopologyDoc::InitialCreateMapData(CNetMap* map, std::string name) {
    if (!CTopologyBaseDoc::InitialCreateMapData(map, std::move(name)))
        return 0;
    BindPageHost();
    auto* host = GetViews().empty() ? nullptr : dynamic_cast<CExcelTabView*>(GetViews().front());
    // The page view takes the map here and deletes it if its window fails, so map must not be used
    // after this call.
    if (host)
        host->AddPageView(std::unique_ptr<CNetMap>(map), false, true);
    SetWndTitle();
    return 1;
}

void CTopologyDoc::GetAllMapsOfHost(std::vector<CNetMap*>& maps) {
    if (INetMapMediator* host = GetNetMapMediator())
        host->GetAllMaps(maps);
}

void CTopologyDoc::RemoveFromRecentFileList(const std::string& path) {
    if (CVexaReaderApp* app = CVexaReaderApp::Get())
        app->RemoveFromRecentFileList(path);
}
