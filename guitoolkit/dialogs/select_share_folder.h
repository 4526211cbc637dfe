#pragma once
// "Select Share Folder": shows the share folder, lets the user browse for another and store it as the
// installation's default. The caller reads the chosen folder with GetDir after OK.

#include "platform/ui/toolkit/xtp_resize_dialog.h"
#include "platform/ui/wnd/edit.h"

#include <string>

class CSelectShareFolder : public vexa::ui::CXTPResizeDialog {
public:
    // A null folder shows the stored default share folder.
    explicit CSelectShareFolder(vexa::ui::CWnd* parent = nullptr, const char* folder = nullptr);

    // The folder trimmed of blanks, with a trailing separator when it is not empty (the member follows).
    std::string GetDir();

    void OnBnClickedOk();
    void OnBnClickedSaveasdefault();
    void OnBnClickedButtonBrowse();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    void OnOK() override { OnBnClickedOk(); }
    bool OnCommand(uint32_t id) override;

private:
    vexa::ui::CEdit m_edit;
    std::string m_folder;
};
