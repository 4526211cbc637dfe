#pragma once
// The insert-hyperlink dialog of a note page: an anchor text and a URL. OK refuses an empty URL, trims the
// URL, puts "http://" before an address that starts with "www." and has no known scheme, and inserts the
// link into the parent note page's editor (an empty anchor shows the URL).

#include "platform/ui/dlg/dialog.h"

#include <string>

class CDlgInsertUrl : public vexa::ui::CDialog {
public:
    static constexpr uint32_t IDD = 4390;
    static constexpr uint32_t IDC_ANCHOR = 1028;
    static constexpr uint32_t IDC_URL = 1435;

    // parent: the note page whose editor receives the link (any other window: nothing is inserted).
    explicit CDlgInsertUrl(vexa::ui::CWnd* parent = nullptr);

    const std::string& GetAnchorText() const { return m_anchor; }
    const std::string& GetUrl() const { return m_url; }

    // The URL as OK takes it: trimmed, with "http://" before a "www." address without a known scheme.
    static std::string NormalizeUrl(const std::string& url);

    static void RegisterTemplate();

protected:
    void OnOK() override;

private:
    std::string m_anchor;
    std::string m_url;
    vexa::ui::CWnd* m_pParent;
};
