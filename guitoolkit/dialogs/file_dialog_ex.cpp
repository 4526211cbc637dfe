/*
 * Runs the platform file dialog first and checks the chosen path's length afterwards, so a path
 * that is too long costs the user the whole choice and the caller sees a plain cancel.
 */
#include "guitoolkit/dialogs/file_dialog_ex.h"

#include "platform/ui/dlg/message_box.h"

#include <cstdint>
#include <cstdio>

CFileDialogEx::CFileDialogEx(bool open, const std::string& defaultExt, const std::string& fileName,
                             uint32_t flags, const std::string& filter, vexa::ui::CWnd* parent,
                             int maxPathLength)
    : vexa::ui::CFileDialog(open, defaultExt, fileName, flags, filter, parent), m_nMaxPathLen(maxPathLength) {
}

int CFileDialogEx::DoModal() {
    const int result = vexa::ui::CFileDialog::DoModal();
    if (result != vexa::ui::IDOK)
        return result;
    const size_t length = GetPathName().size();
    // The limit itself is already too long: with 259, a path of 258 bytes passes and one of 259 is
    // refused.
    if (int64_t(length) < m_nMaxPathLen)
        return vexa::ui::IDOK;
    char text[96];
    std::snprintf(text, sizeof text, "File path length should not exceed %d characters.", m_nMaxPathLen);
    // The dialog's own window is gone by now, so the box has no owner.
    vexa::ui::MessageBox(text, "Warning", vexa::ui::MB_OK);
    return vexa::ui::IDCANCEL;
}
