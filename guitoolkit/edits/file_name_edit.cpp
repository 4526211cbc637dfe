/*
 * Filters typed characters for a file name edit and explains a rejected one with a tip. OnChar
 * posts the edit a message for either outcome, and DefWindowProc shows or removes the tip when
 * that message arrives. The flag m_tipShown ties the steps together: it prevents a second tip and
 * makes hiding a no-op when none is up.
 */
#include "guitoolkit/edits/file_name_edit.h"

#include "core/base/pathname.h"
#include "platform/ui/dlg/message_box.h"

#include <QLabel>

using namespace vexa::ui;

namespace {

// The characters a Windows file name may not hold, as the path helper tells them.
bool IsFileNameChar(uint32_t ch) { return ch >= 0x80 || Pathname::isPathChar(static_cast<char>(ch)); }

} // namespace

CFileNameEdit::CFileNameEdit() = default;

// Defined here, where QLabel is a complete type, because the unique_ptr has to delete it.
CFileNameEdit::~CFileNameEdit() = default;

std::string CFileNameEdit::TipText() {
    return "A catalog name cannot contain any of following characters:\r\n / \\ : * ? < > \" |";
}

void CFileNameEdit::OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) {
    if (!IsFileNameChar(ch)) {
        PostMessage(WM_INPUT_INVALID_CHAR);
        return;
    }
    PostMessage(WM_INPUT_VALID_CHAR);
    CEdit::OnChar(ch, repeat, flags);
}

LRESULT CFileNameEdit::DefWindowProc(Message& msg) {
    if (msg.message == WM_INPUT_INVALID_CHAR) {
        // Further rejected characters leave the tip that is already up in place.
        if (!m_tipShown)
            CreateTT();
        return 0;
    }
    if (msg.message == WM_INPUT_VALID_CHAR) {
        HideTip(true);
        return 0;
    }
    return CEdit::DefWindowProc(msg);
}

bool CFileNameEdit::CreateTT() {
    QWidget* edit = GetWidget();
    if (!edit) {
        MessageBox("Unexpected error: cannot create the tool tip control!", "Error", MB_OK, this);
        return false;
    }
    // The text is plain: the tip shows the characters as they are.
    auto tip = std::make_unique<QLabel>(QString::fromStdString(TipText()), nullptr, Qt::ToolTip);
    tip->setTextFormat(Qt::PlainText);
    // The size must be settled before the move, which uses the tip's width to centre it.
    tip->adjustSize();
    // Centred below the edit.
    const QPoint below = edit->mapToGlobal(QPoint(edit->width() / 2, edit->height()));
    // For an edit 200 wide and a tip 300 wide, the tip starts 50 left of the edit.
    tip->move(below.x() - tip->width() / 2, below.y());
    tip->show();
    m_tipWindow = std::move(tip);
    m_tipShown = true;
    return true;
}

// With forget the label is destroyed too; without it the label is hidden and stays owned until it
// is replaced or the edit object goes.
void CFileNameEdit::HideTip(bool forget) {
    if (!m_tipShown)
        return;
    if (m_tipWindow)
        m_tipWindow->hide();
    m_tipShown = false;
    if (forget)
        m_tipWindow.reset();
}

void CFileNameEdit::OnKillFocus(CWnd* next) {
    CEdit::OnKillFocus(next);
    HideTip(true);
}

void CFileNameEdit::OnDestroy() {
    // Hides the tip before the base class handles the destruction, as the label is a separate
    // top-level window without a parent.
    HideTip(false);
    CEdit::OnDestroy();
}
