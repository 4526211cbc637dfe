#pragma once
// One page of the device data browser, for one map page of the document: a device list, the data tree of
// the chosen device (its configuration file and, per data folder, its tables and command outputs), the
// stored text of the chosen item in a read-only rich-text box and its note below. The page remembers what
// kind of item it shows (its context), so choosing another device shows the same kind of item for it. It
// finds text in the shown data (Ctrl+F, F3) and never writes a file.

#include "guitoolkit/richtext/serial_edit.h"
#include "mapviewer/center/map_inner_data_context.h"
#include "mapviewer/data/map_data_tree.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/list_ctrl.h"
#include "platform/ui/wnd/tree_ctrl.h"

#include <map>
#include <memory>
#include <string>

class CNetMap;
class INetMapMediator;
class QObject;

class CDlgMapInnerData : public vexa::ui::CDialog {
public:
    static constexpr uint32_t IDD = 4387;
    static constexpr uint32_t kDeviceListId = 230;
    static constexpr uint32_t kDataTreeId = 1025;
    static constexpr uint32_t kContentId = 1523;
    static constexpr uint32_t kNoteId = 1435;
    static constexpr uint32_t kContentCaptionId = 7057;
    static constexpr uint32_t kNoteCaptionId = 7058;
    static constexpr uint32_t kCopyCommand = 2000;
    static constexpr uint32_t kSelectAllCommand = 2001;

    CDlgMapInnerData();
    ~CDlgMapInnerData() override;

    // The page's map, named by its full name and found among the mediator's pages; borrowed.
    INetMapMediator* mediator = nullptr;
    void SetMapFullName(const std::string& name) { m_mapFullName = name; }
    std::string GetMapFullName() const { return m_mapFullName; }

    void FillDeviceList();
    void SelectFirstDevice();
    // Shows the device and item the context names (see Matches); nothing for a context of kind -1.
    void ApplyContext(const MapInnerDataContext& context, bool exact);
    MapInnerDataContext& Context() { return m_context; }

    // Fills the data tree for a device; an empty name or a missing map leaves the tree as it is.
    void FillDataTree(const std::string& device);
    // The file of the selected item (recording what it is in the context); empty when there is none.
    std::string ResolveSelectedFile();
    void ShowSelectedItem();

    // ---- find: Ctrl+F asks for the text, F3 finds the next place ----
    void OnFind();
    void FindNext();
    bool PreTranslateMessage(vexa::ui::Message& msg) override;
    // The menu of the content or note box at a screen point: Copy (greyed on an empty selection) and
    // Select All.
    void ShowBoxMenu(uint32_t boxId, vexa::ui::CPoint screenPt);

    vexa::ui::CListCtrl& DeviceList() { return m_list; }
    vexa::ui::CTreeCtrl& DataTree() { return m_tree; }
    CSerialEdit& ContentBox() { return m_content; }
    vexa::ui::CEdit& NoteBox() { return m_note; }
    const std::string& SearchText() const { return m_searchText; }
    int SearchStart() const { return m_searchStart; }

protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnDestroy() override;

private:
    CNetMap* Map() const;
    int SelectedRow() const;
    void SelectRow(int row);
    void UpdateCaptions();
    bool Matches(vexa::ui::HTREEITEM item, const MapInnerDataContext& context, bool exact) const;
    vexa::ui::HTREEITEM FindMatch(vexa::ui::HTREEITEM item, const MapInnerDataContext& context,
                                  bool exact) const;
    void OnDeviceListNotify(uint32_t code);
    void OnTreeClick();

    vexa::ui::CListCtrl m_list;
    vexa::ui::CImageList m_listImages;
    vexa::ui::CTreeCtrl m_tree;
    vexa::ui::CImageList m_treeImageList;
    map_data::TreeImages m_images;
    CSerialEdit m_content;
    vexa::ui::CEdit m_note;
    std::unique_ptr<QObject> m_boxMenuFilter;

    int m_lastIndex = -1;
    std::string m_mapFullName;
    map_data::StoredItems m_stored;
    map_data::FolderDirs m_folderDirs;
    int m_searchStart = -1;
    std::string m_searchText;
    MapInnerDataContext m_context;
};
