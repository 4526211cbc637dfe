#pragma once
// Renames a stored live table file, or saves a copy of it under a new name. The caller fills the public
// members before DoModal; on success m_oldName holds the new name. An empty, unchanged or taken name is
// refused with a message and the dialog stays open; a failed copy or move is reported and ends it with
// IDCANCEL, leaving the file and the name as they were. Enter does not close it.

#include "guitoolkit/edits/file_name_edit.h"
#include "platform/ui/dlg/dialog.h"

#include <string>

class CFennicRtbFileRenameDlg : public vexa::ui::CDialog {
public:
    explicit CFennicRtbFileRenameDlg(vexa::ui::CWnd* parent = nullptr);

    // The word of the caption for a table type ("Route Table", "ARP Table", ... "Unknown Type").
    static std::string TypeWord(int type);

    void OnBnClickedButtonRename();

    int m_type = 0;
    std::string m_oldName;
    // The first and third part of the table file name, passed through to the naming rule.
    std::string m_first;
    std::string m_third;
    std::string m_folder;
    // 0 renames the file; any other value saves a copy.
    int m_save = 0;
    CFileNameEdit m_nameEdit;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    void OnOK() override {}
    bool OnCommand(uint32_t id) override;
};
