/*
 * Keeps the URL in m_url, which the data exchange moves to and from the edit field; Browse fills
 * it from a file chosen in the length-limited dialog.
 */
#include "guitoolkit/dialogs/hyperlink_dlg.h"

#include "guitoolkit/dialogs/dialog_templates.h"
#include "guitoolkit/dialogs/file_dialog_ex.h"

#include <algorithm>

CHyperlinkDlg::CHyperlinkDlg(vexa::ui::CWnd* parent) : CDialog(IDD_HYPERLINK, parent) {}

void CHyperlinkDlg::DoDataExchange(vexa::ui::CDataExchange& dx) {
    vexa::ui::DDX_Text(dx, IDC_HYPERLINK_URL, m_url);
}

bool CHyperlinkDlg::OnCommand(uint32_t id) {
    if (id == IDC_HYPERLINK_BROWSE) {
        OnBnClickedBrowse();
        return true;
    }
    return CDialog::OnCommand(id);
}

void CHyperlinkDlg::OnBnClickedBrowse() {
    CFileDialogEx dlg(true, "", "", vexa::ui::OFN_HIDEREADONLY | vexa::ui::OFN_OVERWRITEPROMPT, "", this,
                      259);
    if (dlg.DoModal() != vexa::ui::IDOK)
        return;
    std::string path = dlg.GetPathName();
    std::replace(path.begin(), path.end(), '\\', '/');
    // An absolute path already brings the slash that starts the URL's path.
    m_url = (path.starts_with('/') ? "file://" : "file:///") + path;
    // Copies m_url to the field; otherwise the next read of the field would bring the old text
    // back.
    UpdateData(false);
}
