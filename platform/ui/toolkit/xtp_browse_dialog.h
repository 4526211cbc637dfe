#pragma once
// The folder browse dialog: a folder mode of the file-dialog service. A browse callback hears the dialog's
// initialisation (BFFM_INITIALIZED) as it opens, with the dialog window and the dialog object as its data;
// the toolkit's own callback preselects the starting folder there.

#include "platform/ui/dlg/file_dialog.h"
#include "platform/ui/wnd/messages.h"

#include <cstdint>
#include <string>

namespace vexa::ui {

class CWnd;

constexpr uint32_t BFFM_INITIALIZED = 1;

// The browse window as the callback sees it.
using BrowseWindow = FileDialogOpening;
using BFFCALLBACK = int (*)(BrowseWindow* wnd, uint32_t msg, LPARAM param, LPARAM data);

class CXTPBrowseDialog {
public:
    explicit CXTPBrowseDialog(CWnd* parent = nullptr);
    virtual ~CXTPBrowseDialog() = default;

    // The caption the dialog opens with unless its callback changes it.
    void SetTitle(const std::string& title) { m_title = title; }
    const std::string& GetTitle() const { return m_title; }
    // The folder shown first (empty: the service's default) and, after IDOK, the one chosen.
    void SetSelPath(const std::string& path) { m_selPath = path; }
    const std::string& GetSelPath() const { return m_selPath; }
    void SetCallback(BFFCALLBACK callback) { m_callback = callback; }

    // IDOK with the chosen folder in GetSelPath, or IDCANCEL.
    virtual int DoModal();

    // The toolkit's callback: on initialisation nothing beyond the preselection the request carries; 0.
    static int BrowseCtrlCallback(BrowseWindow* wnd, uint32_t msg, LPARAM param, LPARAM data);

private:
    CWnd* m_parent;
    std::string m_selPath;
    std::string m_title;
    BFFCALLBACK m_callback = &CXTPBrowseDialog::BrowseCtrlCallback;
};

} // namespace vexa::ui
