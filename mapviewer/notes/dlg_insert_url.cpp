/*
 * Asks for an anchor text and a URL and puts the link into the note page that opened the dialog.
 * The constructor makes sure the template is registered, and OnOK reads both fields, passes the
 * URL through NormalizeUrl and calls the parent's editor itself. The caller therefore has nothing
 * left to insert.
 */
#include "mapviewer/notes/dlg_insert_url.h"

#include "mapviewer/notes/dlg_map_note_new.h"
#include "platform/ui/app/resources.h"

#include <boost/regex.hpp>

using namespace vexa::ui;

void CDlgInsertUrl::RegisterTemplate() {
    Resources& res = Resources::Instance();
    if (res.FindDialog(IDD))
        return;
    using K = DialogControlKind;
    res.AddDialog(IDD,
                  DialogTemplate{"URL",
                                 true,
                                 CSize(380, 120),
                                 {DialogControl{K::Static, 0, "Anchor Text:", CRect(12, 16, 100, 34)},
                                  DialogControl{K::Edit, IDC_ANCHOR, "", CRect(104, 12, 368, 34)},
                                  DialogControl{K::Static, 0, "URL:", CRect(12, 48, 100, 66)},
                                  DialogControl{K::Edit, IDC_URL, "", CRect(104, 44, 368, 66)},
                                  DialogControl{K::DefButton, IDOK, "OK", CRect(196, 82, 276, 106)},
                                  DialogControl{K::Button, IDCANCEL, "Cancel", CRect(288, 82, 368, 106)}}});
}

// The comma expression registers the template before the CDialog base is constructed with IDD.
CDlgInsertUrl::CDlgInsertUrl(CWnd* parent) : CDialog((RegisterTemplate(), IDD), parent), m_pParent(parent) {}

std::string CDlgInsertUrl::NormalizeUrl(const std::string& url) {
    const size_t first = url.find_first_not_of(" \t\r\n\v\f");
    const size_t last = url.find_last_not_of(" \t\r\n\v\f");
    std::string out = first == std::string::npos ? std::string() : url.substr(first, last - first + 1);
    static const boost::regex scheme("^((https|http|ftp|rtsp|mms)://)",
                                     boost::regex::perl | boost::regex::icase);
    static const boost::regex www("^www.", boost::regex::perl | boost::regex::icase);
    if (!boost::regex_search(out, scheme) && boost::regex_search(out, www))
        out = "http://" + out;
    return out;
}

void CDlgInsertUrl::OnOK() {
    if (!IsWindow())
        return;
    m_anchor = GetDlgItemText(IDC_ANCHOR);
    m_url = GetDlgItemText(IDC_URL);
    // Returning without EndDialog keeps the dialog open for another try.
    if (m_url.empty()) {
        MessageBox("Please enter the URL for the HYPERLINK.", {}, MB_OK);
        return;
    }
    m_url = NormalizeUrl(m_url);
    if (auto* page = dynamic_cast<CDlgMapNoteNew*>(m_pParent)) {
        // Tested after the URL is normalised, so the text shown equals the link's target.
        if (m_anchor.empty())
            m_anchor = m_url;
        page->GetEditor().InsertHyperlink(m_anchor, m_url);
    }
    EndDialog(IDOK);
}
