#pragma once
// The toolkit's resizable dialog base and its folder browser. The dialogs built on the base initialise as
// plain fixed-size dialogs, so it adds nothing yet to the dialog it stands on.

#include "platform/ui/dlg/dialog.h"

#include <string>

namespace vexa::ui {

class CXTPResizeDialog : public CDialog {
public:
    using CDialog::CDialog;
};

// Picks a folder through the file-dialog service in folder mode.
class CXTPBrowseDialog {
public:
    explicit CXTPBrowseDialog(CWnd* parent = nullptr) : m_parent(parent) {}

    void SetTitle(const std::string& title) { m_title = title; }
    // The folder shown first; empty shows the service's default.
    void SetSelPath(const std::string& path) { m_path = path; }
    // IDOK with the chosen folder in GetSelPath, or IDCANCEL.
    int DoModal();
    const std::string& GetSelPath() const { return m_path; }

private:
    CWnd* m_parent;
    std::string m_title;
    std::string m_path;
};

} // namespace vexa::ui
