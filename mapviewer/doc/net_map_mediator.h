#pragma once
// The page host of a map document: the window that builds the pages of one package from their files,
// shows one view per page and answers for them. The document reaches its pages only through this
// interface; the viewer program's page-tab view implements it.

#include <string>
#include <vector>

class CNetMap;
class CTopologyBaseView;

namespace vexa::ui {
class CWnd;
}

class INetMapMediator {
public:
    virtual ~INetMapMediator() = default;

    // Empties the vector, then appends every page (or page view) in tab order.
    virtual void GetAllMaps(std::vector<CNetMap*>& maps) = 0;
    virtual void GetAllViews(std::vector<vexa::ui::CWnd*>& views) = 0;
    // True when any page reports itself modified.
    virtual bool IsModified() = 0;
    // True when the package must stay out of the recent-file list.
    virtual bool IsOutOfRecentList() = 0;
    // The selected page and its view; null when there is none.
    virtual CNetMap* GetActiveMap() = 0;
    virtual vexa::ui::CWnd* GetActiveView() = 0;
    virtual bool SaveMaps(bool all) = 0;
    // Builds one page per file (ordered, one view each, the first selected); false when none opened.
    virtual bool LoadMaps(std::vector<std::string>& files) = 0;
    // Hides every page view, takes it out of its parent and out of the document.
    virtual void DetachViews() = 0;
    // kind 1 layer-3 page, 2 layer-2 page; a null name takes the default name.
    virtual CTopologyBaseView* AddNewMap(int kind, const char* name, bool keepStatus) = 0;
    // Selects the page of that name, ignoring case.
    virtual void ActivateMapByName(std::string& /*name*/) {}
    virtual void ActivateView(vexa::ui::CWnd* /*view*/) {}
    virtual void SetActiveMapIndex(int index) = 0;
    // 0 when no page changed its name.
    virtual int RenameMap(std::string& /*newName*/, std::string& /*packagePath*/) { return 0; }
    virtual vexa::ui::CWnd* GetCurrentMapNote() { return nullptr; }
};
