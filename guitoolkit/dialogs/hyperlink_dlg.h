#pragma once
// The "Set HyperLink URL" box. Browse picks a file and turns it into a "file:///" URL with forward slashes.

#include "platform/ui/dlg/dialog.h"

#include <string>

class CHyperlinkDlg : public vexa::ui::CDialog {
public:
    explicit CHyperlinkDlg(vexa::ui::CWnd* parent = nullptr);

    void SetURL(const char* url) { m_url = url ? url : ""; }
    std::string GetURL() const { return m_url; }
    void OnBnClickedBrowse();

protected:
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    bool OnCommand(uint32_t id) override;

private:
    std::string m_url;
};
