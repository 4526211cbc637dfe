#pragma once
// "Confirm File Replace": asks whether an existing file may be replaced by another, showing both files'
// icons, sizes and modification times. The answer is the action: 1 Yes, 2 Yes to All (both end the dialog
// with IDOK), 3 No and 0 Cancel or Escape (both IDCANCEL).

#include "platform/ui/dlg/dialog.h"

#include <string>

class CDlgShowConfirmReplaceFile : public vexa::ui::CDialog {
public:
    explicit CDlgShowConfirmReplaceFile(vexa::ui::CWnd* parent = nullptr);

    // Called before DoModal.
    void SetSourceAndDestFile(const char* source, const char* dest);
    int GetAction() const { return m_action; }

    // "%d K\nmodified: %s" of the file: its size in kilobytes rounded up and its local modification time;
    // empty when the file's status cannot be read.
    static std::string DescribeFile(const std::string& path);

    void OnBnClickedOk();
    void OnBnClickedButtonOk();
    void OnBnClickedButtonNo();
    void OnBnClickedCancel();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    void OnOK() override { OnBnClickedOk(); }
    void OnCancel() override { OnBnClickedCancel(); }
    bool OnCommand(uint32_t id) override;

private:
    std::string m_heading;
    std::string m_sourceText;
    std::string m_destText;
    std::string m_source;
    std::string m_dest;
    int m_action = 1;
};
