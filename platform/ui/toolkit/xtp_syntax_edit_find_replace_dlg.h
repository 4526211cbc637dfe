#pragma once
// The find and replace dialog of the syntax editor: modeless, made once and shown again on its find or
// replace page for an editor. Find Next searches on from the caret and wraps to the edge of the text.

#include "platform/ui/dlg/dialog.h"

#include <cstdint>
#include <string>

namespace vexa::ui {

class CXTPSyntaxEditCtrl;

// Control ids of the dialog.
constexpr uint32_t IDC_FR_FIND_TEXT = 1152;
constexpr uint32_t IDC_FR_REPLACE_TEXT = 1153;
constexpr uint32_t IDC_FR_MATCH_WORD = 1040;
constexpr uint32_t IDC_FR_MATCH_CASE = 1041;
constexpr uint32_t IDC_FR_UP = 1056;
constexpr uint32_t IDC_FR_DOWN = 1057;
constexpr uint32_t IDC_FR_FIND_NEXT = 1;
constexpr uint32_t IDC_FR_REPLACE = 1024;
constexpr uint32_t IDC_FR_REPLACE_ALL = 1025;

class CXTPSyntaxEditFindReplaceDlg : public CDialog {
public:
    explicit CXTPSyntaxEditFindReplaceDlg(CWnd* parent = nullptr);

    // Makes the window when there is none and shows it for edit on the replace page or the find page.
    bool ShowDialog(CXTPSyntaxEditCtrl* edit, bool replace);
    bool IsReplacePage() const { return m_replace; }
    CXTPSyntaxEditCtrl* GetEdit() const { return m_edit; }

    std::string m_csFindText;
    std::string m_csReplaceText;
    int m_bMatchWholeWord = 0;
    int m_bMatchCase = 0;
    int m_nSearchDirection = 1; // 0 up, 1 down

protected:
    void DoDataExchange(CDataExchange& dx) override;
    // Searches from the caret, then from the edge of the text; false when the text holds no hit.
    bool FindNext();
    void Replace();
    void ReplaceAll();

private:
    CXTPSyntaxEditCtrl* m_edit = nullptr;
    bool m_replace = false;
};

} // namespace vexa::ui
