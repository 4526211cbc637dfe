#pragma once
// The editors of the file content viewer. CXTPSyntaxEditCtrlExt reports typed keys and caret moves to its
// owner dialog for input hints and inserts text sent by a helper (message WM_RECEIVE_ELSE_INPUT, payload
// std::string) a little later, so the helper's own window has let go of the focus. CXTPSyntaxEditCtrlEx
// is a plain editor for a given file extension. CXTPSyntaxEditFindReplaceDlgEx gives the focus back to
// its editor when it closes.

#include "platform/ui/gdi/types.h"
#include "platform/ui/toolkit/xtp_syntax_edit_ctrl.h"
#include "platform/ui/toolkit/xtp_syntax_edit_find_replace_dlg.h"

#include <cstdint>
#include <string>

class CShowFileContentDlg;

// Text to insert at the caret; the payload is a std::string, wParam is not read.
constexpr uint32_t WM_RECEIVE_ELSE_INPUT = 0x0465;

class CXTPSyntaxEditCtrlExt : public vexa::ui::CXTPSyntaxEditCtrl {
public:
    CXTPSyntaxEditCtrlExt();

    // Null: no hints are reported.
    void SetOwnerDialog(CShowFileContentDlg* dlg) { m_pOwnerDlg = dlg; }
    // Drops the bookmarks, sets the text and recalculates the scroll bars.
    void SetNewText(const char* text);
    // The rows before the caret's row, each with its line break; lineLeft becomes the caret row's text left
    // of the caret when the caret is past column 1 (else it is left alone).
    std::string GetBeforeText(std::string& lineLeft) const;
    // The caret in screen coordinates; remembers its row and column.
    vexa::ui::CPoint GetCaretPoint();
    // Whether the row above the caret's row, trimmed, begins with "!".
    bool CurrIsCommentRow() const;
    // Reports the caret (key 0) to the owner dialog; without force only when it left the remembered place.
    void ClearApperceiveData(bool force);
    bool IsInsertPending() const { return m_nTimer != 0; }

    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;

protected:
    void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override;
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnRButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnTimer(uint32_t id) override;
    void OnReciveElseInput(const std::string& text);

private:
    CShowFileContentDlg* m_pOwnerDlg = nullptr;
    int m_nLastRow = -1;
    int m_nLastCol = -1;
    uint32_t m_nTimer = 0;
    std::string m_strPending;
    uint32_t m_nTakenChar = 0; // the character of the Ctrl+letter the dialog just took
};

class CXTPSyntaxEditCtrlEx : public vexa::ui::CXTPSyntaxEditCtrl {
public:
    CXTPSyntaxEditCtrlEx() = default;
    void SetFileExt(const std::string& ext) { CXTPSyntaxEditCtrl::SetFileExt(ext); }
    // Drops the collapsed marks, sets the text and puts the caret at row 1, column 1.
    void SetNewText(const char* text);
};

class CXTPSyntaxEditFindReplaceDlgEx : public vexa::ui::CXTPSyntaxEditFindReplaceDlg {
public:
    explicit CXTPSyntaxEditFindReplaceDlgEx(vexa::ui::CWnd* parent = nullptr)
        : CXTPSyntaxEditFindReplaceDlg(parent) {}

protected:
    void OnCancel() override;
};
