/*
 * Lets the user choose a folder, starting at m_path, and stores the choice there; a cancelled or
 * empty answer leaves m_path unchanged and comes back as IDCANCEL.
 */
#include "platform/ui/toolkit/xtp_resize_dialog.h"

#include "platform/ui/dlg/file_dialog.h"
#include "platform/ui/dlg/ui_services.h"

namespace vexa::ui {

int CXTPBrowseDialog::DoModal() {
    FileDialogRequest request;
    request.folder = true;
    request.initialDir = m_path;
    request.title = m_title;
    request.parent = m_parent;
    const FileDialogResult result = UiServices::FileDialog().Run(request);
    if (result.code != IDOK || result.paths.empty())
        return IDCANCEL;
    m_path = result.paths.front();
    return IDOK;
}

} // namespace vexa::ui
