/*
 * Asks what to do when a copy meets an existing file and records the answer as a number next to
 * the dialog result. SetSourceAndDestFile has to run before the window opens, because OnInitDialog
 * derives the heading, icons and descriptions from the two paths once. The button handlers then
 * set the action and end the dialog. Two actions share each dialog result, so a caller has to read
 * the action to tell them apart.
 */
#include "guitoolkit/dialogs/dlg_show_confirm_replace_file.h"

#include "core/base/pathname.h"
#include "guitoolkit/dialogs/workspace_dialog_templates.h"
#include "platform/ui/app/resources.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

using namespace vexa::ui;

namespace {

// Shows icon in the static control id; a null icon leaves it empty.
void ShowIcon(CDialog& dlg, uint32_t id, const QIcon& icon) {
    // The cast gives null when the control is missing or is not a label, and the icon is then
    // skipped.
    auto* label = qobject_cast<QLabel*>(dlg.GetControl(id));
    if (label && !icon.isNull())
        label->setPixmap(icon.pixmap(32, 32));
}

QIcon FileIcon(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    // A missing file yields a null icon, which ShowIcon leaves undrawn.
    if (!info.exists())
        return {};
    return QFileIconProvider().icon(info);
}

} // namespace

CDlgShowConfirmReplaceFile::CDlgShowConfirmReplaceFile(CWnd* parent)
    : CDialog(EnsureWorkspaceDialogTemplates(IDD_CONFIRM_REPLACE), parent) {}

void CDlgShowConfirmReplaceFile::SetSourceAndDestFile(const char* source, const char* dest) {
    m_source = source ? source : "";
    m_dest = dest ? dest : "";
}

std::string CDlgShowConfirmReplaceFile::DescribeFile(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return {};
    const time_t modified = st.st_mtime;
    tm local{};
    localtime_r(&modified, &local);
    char when[64] = {};
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    char text[128] = {};
    // Adding 1023 before dividing rounds up: 1 byte gives 1 K, 1024 bytes 1 K, 1025 bytes 2 K and
    // an empty file 0 K.
    std::snprintf(text, sizeof text, "%d K\nmodified: %s", static_cast<int>((st.st_size + 1023) / 1024),
                  when);
    return text;
}

void CDlgShowConfirmReplaceFile::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_REPLACE_HEADING, m_heading);
    DDX_Text(dx, IDC_REPLACE_SOURCE_TEXT, m_sourceText);
    DDX_Text(dx, IDC_REPLACE_DEST_TEXT, m_destText);
}

bool CDlgShowConfirmReplaceFile::OnInitDialog() {
    CDialog::OnInitDialog();
    m_heading = "This Folder already contains a file named \"" + Pathname(m_source).file() + "\"";
    ShowIcon(*this, IDC_REPLACE_ICON, Resources::Instance().LoadIcon(IDI_REPLACE_QUESTION));
    ShowIcon(*this, IDC_REPLACE_SOURCE_ICON, FileIcon(m_source));
    ShowIcon(*this, IDC_REPLACE_DEST_ICON, FileIcon(m_dest));
    m_sourceText = DescribeFile(m_source);
    m_destText = DescribeFile(m_dest);
    // The strings were filled after the base initialisation, so they have to be pushed to the
    // controls here through DoDataExchange.
    UpdateData(false);
    return true;
}

// Takes only the two buttons that have no standard meaning; other ids go to the base class.
bool CDlgShowConfirmReplaceFile::OnCommand(uint32_t id) {
    switch (id) {
    case IDC_REPLACE_YES_TO_ALL:
        OnBnClickedButtonOk();
        return true;
    case IDC_REPLACE_NO:
        OnBnClickedButtonNo();
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}

void CDlgShowConfirmReplaceFile::OnBnClickedOk() {
    m_action = 1;
    EndDialog(IDOK);
}

void CDlgShowConfirmReplaceFile::OnBnClickedButtonOk() {
    m_action = 2;
    EndDialog(IDOK);
}

void CDlgShowConfirmReplaceFile::OnBnClickedButtonNo() {
    m_action = 3;
    EndDialog(IDCANCEL);
}

void CDlgShowConfirmReplaceFile::OnBnClickedCancel() {
    m_action = 0;
    EndDialog(IDCANCEL);
}
