/*
 * Lets the user type or browse for a share folder. The edit control holds what the user sees, and
 * the handlers copy its text into the member before working on it. The member is what GetDir hands
 * to the caller and what is stored as the default.
 */
#include "guitoolkit/dialogs/select_share_folder.h"

#include "core/storage/ov_file_system.h"
#include "core/text/stl_helper.h"
#include "guitoolkit/dialogs/workspace_dialog_templates.h"

using namespace vexa::ui;

namespace {

// Either kind of slash counts, so a path ending in a backslash gets no second separator.
bool EndsWithSeparator(const std::string& path) {
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

// A folder starting with two separators names a network share.
bool IsNetworkShare(const std::string& path) {
    // True for "//server/share", false for "/srv/share".
    return path.size() >= 2 && (path[0] == '/' || path[0] == '\\') && (path[1] == '/' || path[1] == '\\');
}

} // namespace

CSelectShareFolder::CSelectShareFolder(CWnd* parent, const char* folder)
    : CXTPResizeDialog(EnsureWorkspaceDialogTemplates(IDD_SELECT_SHARE_FOLDER), parent),
      m_folder(folder ? folder : OVFileSystem::GetShareFolder()) {}

void CSelectShareFolder::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, IDC_SHARE_FOLDER, m_edit);
    DDX_Text(dx, IDC_SHARE_FOLDER, m_folder);
}

bool CSelectShareFolder::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_folder.empty())
        m_edit.SetWindowText(m_folder);
    return true;
}

bool CSelectShareFolder::OnCommand(uint32_t id) {
    switch (id) {
    case IDC_SHARE_SAVE_DEFAULT:
        OnBnClickedSaveasdefault();
        return true;
    case IDC_SHARE_BROWSE:
        OnBnClickedButtonBrowse();
        return true;
    default:
        return CXTPResizeDialog::OnCommand(id);
    }
}

std::string CSelectShareFolder::GetDir() {
    // Trimming comes first, so that blanks at the end do not hide a separator already there; a
    // text of blanks only stays empty.
    m_folder = StlHelper::trump(m_folder);
    if (!m_folder.empty() && !EndsWithSeparator(m_folder))
        m_folder += '/';
    return m_folder;
}

void CSelectShareFolder::OnBnClickedOk() {
    m_folder = m_edit.GetWindowText();
    // An empty folder stays empty: the root is no share folder.
    if (!m_folder.empty() && !EndsWithSeparator(m_folder))
        m_folder += '/';
    EndDialog(IDOK);
}

void CSelectShareFolder::OnBnClickedSaveasdefault() {
    // GetDir works on the member, so the typed text must be copied there first. The dialog stays
    // open afterwards.
    m_folder = m_edit.GetWindowText();
    OVFileSystem::SetShareFolder(GetDir().c_str());
}

void CSelectShareFolder::OnBnClickedButtonBrowse() {
    m_folder = m_edit.GetWindowText();
    CXTPBrowseDialog browse(this);
    // A network share is not passed on as the starting folder, so the browser then opens at its
    // own default.
    if (!IsNetworkShare(m_folder))
        browse.SetSelPath(m_folder);
    // On cancel the edit control keeps the text it had.
    if (browse.DoModal() != IDOK)
        return;
    m_folder = browse.GetSelPath();
    if (!StlHelper::trump(m_folder).empty() && !EndsWithSeparator(m_folder))
        m_folder += '/';
    m_edit.SetWindowText(m_folder);
}
