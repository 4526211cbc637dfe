/*
 * Runs the file-dialog service in folder mode and keeps the chosen path as the start of the next
 * run.
 */
#include "platform/ui/toolkit/xtp_browse_dialog.h"

#include "platform/ui/dlg/message_box.h"

namespace vexa::ui {

CXTPBrowseDialog::CXTPBrowseDialog(CWnd* parent) : m_parent(parent) {}

int CXTPBrowseDialog::BrowseCtrlCallback(BrowseWindow*, uint32_t, LPARAM, LPARAM) {
    return 0;
}

int CXTPBrowseDialog::DoModal() {
    FileDialogRequest request;
    request.folder = true;
    request.open = true;
    request.parent = m_parent;
    request.initialDir = m_selPath;
    request.title = m_title;
    const BFFCALLBACK callback = m_callback;
    const LPARAM data = reinterpret_cast<LPARAM>(this);
    // The callback's return value is dropped; with a null callback no open hook is set.
    if (callback)
        request.onOpen = [callback, data](FileDialogOpening& wnd) { callback(&wnd, BFFM_INITIALIZED, 0, data); };
    const FileDialogResult result = RunFileDialog(std::move(request));
    if (result.code != IDOK || result.paths.empty())
        return IDCANCEL;
    // Reached only on success, so a cancel leaves the earlier folder in place.
    m_selPath = result.paths.front();
    return IDOK;
}

} // namespace vexa::ui
