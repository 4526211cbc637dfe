/*
 * Installs a callback that runs the toolkit's own first and then sets the caption, so the kept
 * title has the last word.
 */
#include "guitoolkit/controls/xtp_browse_dialog_ex.h"

using namespace vexa::ui;

CXTPBrowseDialogEx::CXTPBrowseDialogEx(CWnd* parent) : CXTPBrowseDialog(parent) {
    SetCallback(&CXTPBrowseDialogEx::BrowseCtrlCallbackEx);
}

int CXTPBrowseDialogEx::BrowseCtrlCallbackEx(BrowseWindow* wnd, uint32_t msg, LPARAM param, LPARAM data) {
    const int result = BrowseCtrlCallback(wnd, msg, param, data);
    if (msg == BFFM_INITIALIZED && wnd) {
        // The dynamic cast gives null for a dialog of another class, whose caption then stays.
        auto* dialog = dynamic_cast<CXTPBrowseDialogEx*>(reinterpret_cast<CXTPBrowseDialog*>(data));
        if (dialog)
            wnd->SetWindowText(dialog->m_title);
    }
    return result;
}
