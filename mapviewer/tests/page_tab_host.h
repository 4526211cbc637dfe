#pragma once
// The page host of the viewer program in small, for the tests and the open benchmark: builds the pages of
// a package as the viewer's page-tab view does (load head and body, sort by page id, stable, one page view
// per page on a tab strip), and the map document that binds its first view as the host before opening.

#include "mapviewer/doc/net_map_mediator.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/view/topology_base_view.h"
#include "platform/ui/app/excel_tab_ctrl.h"
#include "platform/ui/app/view.h"

#include <memory>
#include <string>
#include <vector>

class CNetMap;

namespace viewer_test {

// The page host: a view holding a tab strip with one CTopologyBaseView per page.
class PageTabHost : public vexa::ui::CView, public INetMapMediator {
public:
    PageTabHost();
    ~PageTabHost() override;

    void GetAllMaps(std::vector<CNetMap*>& maps) override;
    void GetAllViews(std::vector<vexa::ui::CWnd*>& views) override;
    bool IsModified() override;
    bool IsOutOfRecentList() override;
    CNetMap* GetActiveMap() override;
    vexa::ui::CWnd* GetActiveView() override;
    bool SaveMaps(bool all) override;
    bool LoadMaps(std::vector<std::string>& files) override;
    void DetachViews() override;
    CTopologyBaseView* AddNewMap(int, const char*, bool) override { return nullptr; }
    void SetActiveMapIndex(int index) override;

    vexa::ui::CExcelTabCtrl& Tabs() { return m_tabs; }
    CTopologyBaseView* PageView(size_t i) const { return m_views[i].get(); }
    CNetMap* Page(size_t i) const { return m_maps[i].get(); }
    size_t PageCount() const { return m_maps.size(); }

    // What the host was handed and what it saw when it was told to detach.
    std::vector<std::string> loadedFiles;
    std::vector<std::string> events;
    // The working folder to look at when the views are detached.
    std::string watchFolder;
    bool saveResult = true;

protected:
    int OnCreate() override;
    void OnSize(uint32_t type, int cx, int cy) override;

private:
    vexa::ui::CExcelTabCtrl m_tabs;
    std::vector<std::unique_ptr<CNetMap>> m_maps;
    std::vector<std::unique_ptr<CTopologyBaseView>> m_views;
};

// The viewer's map document: binds its first view as the page host before opening.
class TestMapDoc : public CTopologyBaseDoc {
public:
    bool OnOpenDocument(const std::string& path) override;
};

} // namespace viewer_test
