#pragma once
// The "Map Data" pane of a map document: one tree that lists, for every page of the document, the stored
// data the package carries for the page's devices (the page's own configuration files, the data folders
// with their per-device tables and command outputs) and the files attached to the page. The tree is built
// once, when the window is made; the pane never refreshes. Opening a data item runs the device data
// browser modally; opening an attachment hands it to the desktop (map_data_attachment.h).

#include "mapviewer/data/map_data_tree.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/wnd/tree_ctrl.h"

#include <map>
#include <string>

class INetMapMediator;
class MapInnerDataContext;

class CDlgInnerData : public vexa::ui::CDialog {
public:
    static constexpr uint32_t IDD = 3725;
    static constexpr uint32_t kTreeId = 1025;
    static constexpr uint32_t kViewCommand = 2012;

    explicit CDlgInnerData(vexa::ui::CWnd* parent = nullptr);
    ~CDlgInnerData() override;

    // Makes the pane a child window of parent (the tree is built then); set mediator first.
    bool Create(vexa::ui::CWnd* parent);

    // The document's page host; borrowed. Null leaves the pane empty.
    INetMapMediator* mediator = nullptr;

    vexa::ui::CTreeCtrl& Tree() { return m_tree; }
    const map_data::TreeImages& Images() const { return m_images; }
    const vexa::ui::CImageList& ImageList() const { return m_imageList; }

    // ---- the names around an item ----
    // The full name of the item's page; empty when the document no longer has that page.
    std::string GetPageFullName(vexa::ui::HTREEITEM item) const;
    // The on-disk name of the item's data folder; empty when the item is under none.
    std::string GetDataFolderName(vexa::ui::HTREEITEM item) const;
    std::string GetDeviceName(vexa::ui::HTREEITEM item) const;

    // Opens the selected item: a data item in the device data browser, an attachment on the desktop.
    void OpenSelectedItem();
    // The request the selected item makes; false for items that open no data.
    bool MakeContext(vexa::ui::HTREEITEM item, MapInnerDataContext& context) const;

protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSize(uint32_t type, int cx, int cy) override;
    bool OnCommand(uint32_t id) override;

private:
    void BuildTree();
    void AddPage(CNetMap& map);
    void OnTreeDoubleClick();
    void OnTreeRightClick();
    // The item under the cursor of the last mouse message, selected; null over empty space.
    vexa::ui::HTREEITEM SelectItemUnderCursor();
    vexa::ui::HTREEITEM Ancestor(vexa::ui::HTREEITEM item, int kind) const;

    vexa::ui::CTreeCtrl m_tree;
    vexa::ui::CImageList m_imageList;
    map_data::TreeImages m_images;
    map_data::StoredItems m_stored;
    std::map<vexa::ui::HTREEITEM, std::string> m_pageFullNames;
    // The on-disk names of the data folder items: a label may read the same as another folder's.
    map_data::FolderDirs m_folderDirs;
    // The first items of their kinds, expanded once the tree is built.
    vexa::ui::HTREEITEM m_firstPage = nullptr;
    vexa::ui::HTREEITEM m_firstConfigGroup = nullptr;
    vexa::ui::HTREEITEM m_firstDataFolder = nullptr;
};
