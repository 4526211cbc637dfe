#pragma once
// The folder browse dialog with a caption of the caller's choice, set as the browse window opens.

#include "platform/ui/toolkit/xtp_browse_dialog.h"

#include <string>

namespace vexa::ui {
class CWnd;
}

class CXTPBrowseDialogEx : public vexa::ui::CXTPBrowseDialog {
public:
    explicit CXTPBrowseDialogEx(vexa::ui::CWnd* parent = nullptr);

    // Keeps the caption the dialog opens with; null empties it.
    void SetWindowText(const char* text) { m_title = text ? text : ""; }
    const std::string& GetWindowText() const { return m_title; }

    // The toolkit's callback, then on initialisation the browse window's caption becomes the kept title of
    // the dialog object passed as data. Answers the toolkit callback's result.
    static int BrowseCtrlCallbackEx(vexa::ui::BrowseWindow* wnd, uint32_t msg, vexa::ui::LPARAM param,
                                    vexa::ui::LPARAM data);

private:
    std::string m_title;
};
