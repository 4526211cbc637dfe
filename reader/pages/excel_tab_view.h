#pragma once
// The only view of a map package's document window: a strip of tabs with one page view per page, and the
// page host (INetMapMediator) the map document reaches its pages through. It makes the pages of an opened
// package (sorted by page id, stable), owns them and their views, and adds, deletes and renames pages
// from the tab menu. Page views get the ids 0xE901, 0xE902, ... in creation order; an id is never reused.

#include "graphics/kinds.h"
#include "mapviewer/doc/net_map_mediator.h"
#include "platform/ui/app/excel_tab_ctrl.h"
#include "platform/ui/app/view.h"

#include <memory>
#include <string>
#include <vector>

class CDlgMapNoteTab;
class CExcelTabView;
class CNetMap;
class CTopologyView;

// The tab strip: remembers the tab last made current, so a click on it again only re-activates its page.
class COVExcelTabCtrl : public vexa::ui::CExcelTabCtrl {
public:
    int m_nRememberedTab = -1;

protected:
    void OnTabClicked(int index) override;
};

class CExcelTabView : public vexa::ui::CView, public INetMapMediator {
public:
    static constexpr uint32_t kTabCtrlId = 100000;
    static constexpr uint32_t ID_INSERT_L3_PAGE = 1001;
    static constexpr uint32_t ID_INSERT_L2_PAGE = 1002;
    static constexpr uint32_t ID_DELETE_PAGE = 1003;
    static constexpr uint32_t ID_RENAME_PAGE = 1004;
    // The page's change notice, sent to every new page view.
    static constexpr uint32_t WM_MAP_CHANGED = Code(PageMessage::Changed);

    CExcelTabView();
    ~CExcelTabView() override;

    // ---- the page host
    void GetAllMaps(std::vector<CNetMap*>& maps) override;
    void GetAllViews(std::vector<vexa::ui::CWnd*>& views) override;
    bool IsModified() override;
    bool IsOutOfRecentList() override;
    CNetMap* GetActiveMap() override;
    vexa::ui::CWnd* GetActiveView() override;
    // The viewer never writes pages back.
    bool SaveMaps(bool) override { return true; }
    bool LoadMaps(std::vector<std::string>& files) override;
    void DetachViews() override;
    CTopologyBaseView* AddNewMap(int kind, const char* name, bool keepStatus) override;
    void ActivateMapByName(std::string& name) override;
    void ActivateView(vexa::ui::CWnd* view) override;
    void SetActiveMapIndex(int index) override;
    int RenameMap(std::string& newName, std::string& packagePath) override;
    vexa::ui::CWnd* GetCurrentMapNote() override;

    // ---- pages and tabs
    // A page view for the map, which the view takes; null (map deleted) when its window fails.
    CTopologyView* AddPageView(std::unique_ptr<CNetMap> map, bool initialUpdate, bool select);
    // Makes tab n's page the frame's active view and switches the notes to it.
    void SelectPageView(int index);
    void SwitchPage(int newIndex, int oldIndex);
    // The tab menu's page operations at a point of the tab strip in screen coordinates.
    void DeletePageAt(vexa::ui::CPoint screenPt);
    void RenamePageAt(vexa::ui::CPoint screenPt);
    void ShowTabMenu(vexa::ui::CPoint screenPt);

    COVExcelTabCtrl* GetTabCtrl() const { return m_pTabCtrl.get(); }
    // The notes window of the pages, made on first use; null when it cannot be made.
    CDlgMapNoteTab* GetNoteWindow();
    CTopologyView* PageViewAt(int index) const;

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnDraw(vexa::ui::CDC* dc) override;
    void OnInitialUpdate() override;

private:
    struct Page {
        std::unique_ptr<CNetMap> map;
        std::unique_ptr<CTopologyView> view;
    };
    // A new page of the kind saved into the working folder (not yet shown), or null.
    std::unique_ptr<CNetMap> CreatePageMap(const char* name, int kind, bool keepStatus);
    int TabAtScreenPoint(vexa::ui::CPoint screenPt) const;
    void ShowPageChildren(int index, bool show);
    // Makes the page view the frame's active view, brought up first when it never was.
    void MakeActiveView(CTopologyView* view);
    // Sends a page view its initial update once this view had its own: pages not shown yet wait for it.
    void BringUp(CTopologyView* view);
    void SwitchNotes(CNetMap* map);
    // Moves a page file (and its companion folder) to the name in the same folder; the new path. Nothing is
    // replaced: when the name is taken (PageFileTaken) or a copy fails, everything stays where it was and
    // the result is empty.
    static std::string MovePageFile(const std::string& pageFile, const std::string& newName);
    CTopologyView* ActivePageView() const;

    std::unique_ptr<COVExcelTabCtrl> m_pTabCtrl;
    int m_nViewCounter = 1;
    bool m_bInitialUpdated = false;
    std::vector<Page> m_pages;                              // in tab order
    std::vector<std::unique_ptr<CTopologyView>> m_detached; // views taken out by DetachViews
    CDlgMapNoteTab* m_pNoteWnd = nullptr;                   // kept by the viewer centre
};
