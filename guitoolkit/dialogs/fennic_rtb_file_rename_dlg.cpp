/*
 * Asks for a new name for a stored table file, then moves or copies the file on disk. OnInitDialog
 * sets the caption from the mode and table type and trims the old name, which the button handler
 * later compares with the typed one. Both paths come from the same naming rule and differ only in
 * the name part, so type, folder and the other parts must be set before the dialog opens and stay
 * unchanged while it runs.
 */
#include "guitoolkit/dialogs/fennic_rtb_file_rename_dlg.h"

#include "core/storage/ov_rt_path.h"
#include "core/text/stl_helper.h"
#include "guitoolkit/dialogs/workspace_dialog_templates.h"

#include <filesystem>
#include <system_error>

using namespace vexa::ui;

namespace {

constexpr int kMaxNameChars = 32;

std::string Trim(std::string text) {
    StlHelper::trim(text, " \t\r\n");
    return text;
}

} // namespace

CFennicRtbFileRenameDlg::CFennicRtbFileRenameDlg(CWnd* parent)
    : CDialog(EnsureWorkspaceDialogTemplates(IDD_RENAME_TABLE_FILE), parent) {}

// The value is matched as a whole, not as a set of bits: 5 gives "Unknown Type" although 1 and 4
// are both known.
std::string CFennicRtbFileRenameDlg::TypeWord(int type) {
    switch (type) {
    case 1:
        return "Route Table";
    case 4:
        return "ARP Table";
    case 8:
        return "MAC Table";
    case 16:
        return "Port Mapper";
    case 32:
        return "CDP Table";
    default:
        return "Unknown Type";
    }
}

void CFennicRtbFileRenameDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, IDC_RENAME_NAME, m_nameEdit);
}

bool CFennicRtbFileRenameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nameEdit.SetLimitText(kMaxNameChars);
    SetWindowText(std::string(m_save ? "Save " : "Rename ") + TypeWord(m_type));
    // Stored trimmed because the typed name is trimmed too; otherwise "a " and "a" would count as
    // different names.
    m_oldName = Trim(m_oldName);
    m_nameEdit.SetWindowText(m_oldName);
    return true;
}

bool CFennicRtbFileRenameDlg::OnCommand(uint32_t id) {
    if (id == IDC_RENAME_OK) {
        OnBnClickedButtonRename();
        return true;
    }
    return CDialog::OnCommand(id);
}

void CFennicRtbFileRenameDlg::OnBnClickedButtonRename() {
    const std::string newName = Trim(m_nameEdit.GetWindowText());
    if (newName.empty()) {
        AfxMessageBox("Please enter a different name.");
        return;
    }
    if (newName == m_oldName) {
        AfxMessageBox("Please enter a name different than the old one.");
        m_nameEdit.SetFocus();
        return;
    }
    // An empty folder gets no separator, which leaves the path relative to the working directory
    // instead of the file system root.
    std::string folder = Trim(m_folder);
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    const std::filesystem::path oldPath =
        folder + COVRTPath::GetRtbFileName(m_first, m_oldName, m_third, m_type);
    const std::filesystem::path newPath =
        folder + COVRTPath::GetRtbFileName(m_first, newName, m_third, m_type);
    std::error_code ec;
    // This test protects an existing file, since both the copy and a POSIX rename would replace
    // it. An error while testing counts as "not there", and the operation below then sets ec anew.
    if (std::filesystem::exists(newPath, ec)) {
        AfxMessageBox("The file already exists,please enter a new filename.");
        m_nameEdit.SetFocus();
        return;
    }
    if (m_save)
        std::filesystem::copy_file(oldPath, newPath, std::filesystem::copy_options::overwrite_existing, ec);
    else
        std::filesystem::rename(oldPath, newPath, ec);
    if (ec) {
        // The caption doubles as the message, for example "Rename ARP Table Fail."
        AfxMessageBox(GetWindowText() + " Fail.");
        EndDialog(IDCANCEL);
        return;
    }
    // Updated only after the file operation succeeded, so the caller never sees a name that was
    // not put on disk.
    m_oldName = newName;
    EndDialog(IDOK);
}
