/*
 * Shows a text in a resizable edit box and takes the edited text back on OK. The setters only
 * store values, which OnInitDialog copies into the window, so they have to be called before the
 * dialog opens. OnSize lays out the controls by hand, both at the start and after a resize.
 */
#include "guitoolkit/dialogs/get_input_text_dlg.h"

#include "guitoolkit/dialogs/dialog_templates.h"

#include <QPlainTextEdit>

namespace {
constexpr uint32_t kIconId = 117;
}

CGetInputTextDlg::CGetInputTextDlg(vexa::ui::CWnd* parent) : CDialog(IDD_GET_INPUT_TEXT, parent) {}

void CGetInputTextDlg::SetCaption(const char* caption) {
    m_caption = caption ? caption : "";
}

void CGetInputTextDlg::SetContent(const char* text, bool readOnly) {
    m_content = text ? text : "";
    m_readOnly = readOnly;
}

void CGetInputTextDlg::SetCheckContentEmpty(const char* message) {
    m_emptyMessage = message ? message : "";
}

void CGetInputTextDlg::SetWindowSize(int width, int height) {
    m_width = width;
    m_height = height;
}

bool CGetInputTextDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const QIcon icon = vexa::ui::Resources::Instance().LoadIcon(kIconId);
    SetIcon(icon, true);
    SetIcon(icon, false);
    SetWindowText(m_caption);
    if (m_width > 0 && m_height > 0) {
        // Only the size changes; the top left corner stays where the dialog was placed.
        const vexa::ui::CRect now = GetWindowRect();
        MoveWindow(vexa::ui::CRect(now.left, now.top, now.left + m_width, now.top + m_height));
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(GetControl(IDC_TEXT_EDIT)))
        edit->setReadOnly(m_readOnly); // the stock palette keeps a read-only edit looking editable
    SetDlgItemText(IDC_TEXT_EDIT, m_content);
    // Lays the controls out once for the opening size, which also hides the buttons of a read-only
    // box without waiting for a resize.
    const vexa::ui::CRect client = GetClientRect();
    OnSize(0, client.Width(), client.Height());
    return true;
}

void CGetInputTextDlg::OnSize(uint32_t type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    QWidget* edit = GetControl(IDC_TEXT_EDIT);
    QWidget* line = GetControl(IDC_STATIC_LINE);
    QWidget* ok = GetControl(vexa::ui::IDOK);
    QWidget* cancel = GetControl(vexa::ui::IDCANCEL);
    // A size message can come before the controls exist.
    if (!edit || !line || !ok || !cancel)
        return;
    if (m_readOnly) {
        edit->setGeometry(5, 5, cx - 10, cy - 10);
        line->hide();
        ok->hide();
        cancel->hide();
        return;
    }
    // In a client area of 400 x 300 the edit ends at y 250 and the line lies at 260. Buttons 80
    // wide start at x 100 and 220, leaving a gap of 40 around the middle.
    edit->setGeometry(5, 5, cx - 10, cy - 55);
    line->setGeometry(0, cy - 40, cx, 1);
    const int bw = ok->width(), bh = ok->height();
    ok->move(cx / 2 - bw - 20, cy - bh - 5);
    cancel->setGeometry(cx / 2 + 20, cy - bh - 5, bw, bh);
}

void CGetInputTextDlg::OnOK() {
    if (m_readOnly) {
        EndDialog(vexa::ui::IDCANCEL);
        return;
    }
    m_content = GetDlgItemText(IDC_TEXT_EDIT);
    // Only a text of no characters counts as empty here; blanks pass. m_content has already been
    // overwritten, so it is a result only after IDOK.
    if (m_content.empty() && !m_emptyMessage.empty()) {
        vexa::ui::MessageBox(m_emptyMessage, {}, vexa::ui::MB_OK, this);
        return;
    }
    EndDialog(vexa::ui::IDOK);
}
