/*
 * The editor keeps its owner dialog informed while the user types or clicks. Key messages pass
 * through WindowProc, where the dialog may take them first; what it leaves goes to the base
 * editor, and OnChar then reports the character with the caret's screen point. GetCaretPoint also
 * stores the row and column, which ClearApperceiveData compares, so a click that does not move the
 * caret reports nothing. Text sent by message waits in m_strPending until a one-shot timer inserts
 * it.
 */
#include "guitoolkit/dialogs/file_content_edit.h"

#include "guitoolkit/dialogs/file_content_dlg.h"

#include "core/text/stl_helper.h"
#include "platform/ui/wnd/input_state.h"

#include <QString>

#include <algorithm>
#include <utility>

using namespace vexa::ui;

namespace {

// The pending insert waits this long, so the sender's window has let go of the focus.
constexpr uint32_t kInsertTimer = 1;
constexpr uint32_t kInsertDelayMs = 120;

} // namespace

CXTPSyntaxEditCtrlExt::CXTPSyntaxEditCtrlExt() = default;

void CXTPSyntaxEditCtrlExt::SetNewText(const char* text) {
    DeleteAllMarks(kMarkBookmark);
    SetText(text ? text : "");
    RecalcScrollBars();
}

std::string CXTPSyntaxEditCtrlExt::GetBeforeText(std::string& lineLeft) const {
    const int caretRow = GetCurrentDocumentRow();
    std::string before;
    for (int row = 1; row < caretRow; ++row)
        before += GetLineText(row) + "\r\n";
    // Columns count from 1, so column 5 takes the 4 characters to its left. They are counted in
    // QString's UTF-16 units, not in UTF-8 bytes.
    const int left = GetCurrentCol() - 1;
    if (left > 0)
        lineLeft = QString::fromStdString(GetLineText(caretRow)).left(left).toStdString();
    return before;
}

CPoint CXTPSyntaxEditCtrlExt::GetCaretPoint() {
    m_nLastRow = GetCurrentDocumentRow();
    m_nLastCol = GetCurrentCol();
    return GetCaretScreenPoint();
}

bool CXTPSyntaxEditCtrlExt::CurrIsCommentRow() const {
    std::string above = GetLineText(GetCurrentDocumentRow() - 1);
    StlHelper::trim(above, " \t");
    return !above.empty() && above.front() == '!';
}

void CXTPSyntaxEditCtrlExt::ClearApperceiveData(bool force) {
    if (!m_pOwnerDlg)
        return;
    if (!force && GetCurrentDocumentRow() == m_nLastRow && GetCurrentCol() == m_nLastCol)
        return;
    // GetCaretPoint updates the remembered place as well, so a second unforced call at the same
    // place stays quiet.
    m_pOwnerDlg->CallbackApperceive(0, GetCaretPoint());
}

LRESULT CXTPSyntaxEditCtrlExt::WindowProc(Message& msg) {
    if (msg.message == WM_KEYDOWN || msg.message == WM_CHAR) {
        // The control character of a Ctrl+letter the dialog took (Ctrl+H gives a Backspace) types nothing.
        const uint32_t takenChar = std::exchange(m_nTakenChar, 0);
        // The mark was cleared by the exchange above, so it lasts for one message: a later
        // character with the same code is typed normally.
        if (msg.message == WM_CHAR && takenChar != 0 && msg.wParam == takenChar)
            return 0;
        if (m_pOwnerDlg && m_pOwnerDlg->PreTranslateMessage(this, msg)) {
            // The letter's place in the alphabet gives its control character: for H, 'H' - 'A' + 1
            // = 8, which is Backspace.
            if (msg.message == WM_KEYDOWN && msg.wParam >= 'A' && msg.wParam <= 'Z' &&
                GetKeyState(VK_CONTROL) < 0)
                m_nTakenChar = static_cast<uint32_t>(msg.wParam - 'A' + 1);
            return 0;
        }
    }
    if (msg.message == WM_RECEIVE_ELSE_INPUT) {
        if (const auto* text = msg.Payload<std::string>())
            OnReciveElseInput(*text);
        return 0;
    }
    return CXTPSyntaxEditCtrl::WindowProc(msg);
}

void CXTPSyntaxEditCtrlExt::OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) {
    CXTPSyntaxEditCtrl::OnChar(ch, repeat, flags);
    if (m_pOwnerDlg)
        m_pOwnerDlg->CallbackApperceive(ch, GetCaretPoint());
}

void CXTPSyntaxEditCtrlExt::OnLButtonDown(uint32_t flags, CPoint pt) {
    CXTPSyntaxEditCtrl::OnLButtonDown(flags, pt);
    ClearApperceiveData(false);
}

void CXTPSyntaxEditCtrlExt::OnRButtonDown(uint32_t flags, CPoint pt) {
    CXTPSyntaxEditCtrl::OnRButtonDown(flags, pt);
    ClearApperceiveData(false);
}

void CXTPSyntaxEditCtrlExt::OnReciveElseInput(const std::string& text) {
    // One text waits at a time: another that arrives while the timer runs is dropped, not queued.
    if (m_nTimer != 0)
        return;
    m_strPending = text;
    m_nTimer = SetTimer(kInsertTimer, kInsertDelayMs);
}

void CXTPSyntaxEditCtrlExt::OnTimer(uint32_t id) {
    if (id != kInsertTimer || m_nTimer == 0)
        return CXTPSyntaxEditCtrl::OnTimer(id);
    // A window timer repeats until killed. Clearing m_nTimer also lets the next text in.
    KillTimer(kInsertTimer);
    m_nTimer = 0;
    if (m_pOwnerDlg)
        m_pOwnerDlg->SetForegroundWindow();
    SetFocus();
    const std::string text = std::move(m_strPending);
    m_strPending.clear();
    ReplaceSel(text);
}

void CXTPSyntaxEditCtrlEx::SetNewText(const char* text) {
    DeleteAllMarks(kMarkCollapsed);
    SetText(text ? text : "");
    SetCurPos(1, 1);
    RecalcScrollBars();
}

void CXTPSyntaxEditFindReplaceDlgEx::OnCancel() {
    // The base handles the cancel first, so the focus given to the editor comes last.
    CXTPSyntaxEditFindReplaceDlg::OnCancel();
    if (GetEdit())
        GetEdit()->SetFocus();
}
