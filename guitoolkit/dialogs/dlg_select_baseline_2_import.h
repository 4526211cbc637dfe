#pragma once
// "Import Workspace": the share workspace root folder above a list of workspaces, answering the item data
// of the chosen row. No rule yet turns an entry of the root folder into a row, so the list stays empty and
// OK answers item data 0.

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/wnd/list_ctrl.h"

#include <cstdint>
#include <string>

class CDlgSelectBaseline2Import : public vexa::ui::CDialog {
public:
    explicit CDlgSelectBaseline2Import(vexa::ui::CWnd* parent = nullptr, const char* rootFolder = nullptr);

    // The item data of the row chosen by OK; 0 when none was.
    uint32_t GetSelectedData() const { return m_selectedData; }
    vexa::ui::CListCtrl& List() { return m_list; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    void OnOK() override;

private:
    void FillList();

    std::string m_rootFolder;
    vexa::ui::CListCtrl m_list;
    uint32_t m_selectedData = 0;
};
