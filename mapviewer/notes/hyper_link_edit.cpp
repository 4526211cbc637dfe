/*
 * Streams a note between the editor and its file, builds and inserts link fields, and routes
 * clicks on links. OpenNoteFile comes before SaveNoteFile, which writes to the path the former
 * stored. A left press on a link passes from OnEnLink to OnLink, where ParseDataLink decides the
 * route: a data link goes to the main window, anything else to NoteLinkOpener. This editor is the
 * owner of such an opening, so a worker's failure text returns to the handler set in the
 * constructor.
 */
#include "mapviewer/notes/hyper_link_edit.h"

#include "core/text/stl_helper.h"
#include "guitoolkit/richtext/rich_edit_rtf_serialize.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/notes/data_link.h"
#include "mapviewer/notes/dlg_map_note_new.h"
#include "mapviewer/notes/linked_data_info.h"
#include "mapviewer/notes/note_link_opener.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/richtext/rtf_writer.h"

#include <algorithm>
#include <cstring>

using namespace vexa::ui;

namespace {

constexpr char kLinkTemplate[] = "{\\rtf1{\\colortbl ;\\red0\\green0\\blue255;}"
                                 "{{\\field{\\*\\fldinst{HYPERLINK \"###\"}}{\\fldrslt{\\cf1\\ul ####}}}}";
constexpr char kDocumentWord[] = "KestDOC";

struct TextSource {
    const std::string* text;
    size_t pos = 0;
};

// Feeds the string to StreamIn piece by piece: for 10 bytes and a count of 4 it delivers 4, 4, 2
// and then 0, which ends the stream. A negative count is treated as 0, and the return value 0
// means no error.
uint32_t ReadText(uintptr_t cookie, uint8_t* buffer, int32_t count, int32_t* done) {
    auto* source = reinterpret_cast<TextSource*>(cookie);
    const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), source->text->size() - source->pos);
    std::memcpy(buffer, source->text->data() + source->pos, n);
    source->pos += n;
    *done = static_cast<int32_t>(n);
    return 0;
}

// Removes every quote at the end, and those at the start only when front is set: "a" in quotes
// keeps its first quote with front false.
void StripQuotes(std::string& text, bool front) {
    while (!text.empty() && text.back() == '"')
        text.pop_back();
    while (front && !text.empty() && text.front() == '"')
        text.erase(text.begin());
}

} // namespace

CHyperLinkEdit::CHyperLinkEdit() {
    OnMessage(NoteLinkOpener::kOpenFailedMessage, [](Message& msg) -> LRESULT {
        if (const auto* text = msg.Payload<std::string>())
            MessageBox(*text, "Vexa Reader", MB_OK | MB_ICONINFORMATION);
        return 0;
    });
}

CHyperLinkEdit::~CHyperLinkEdit() = default;

bool CHyperLinkEdit::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    return CSerialEdit::Create(style, rect, parent, id);
}

bool CHyperLinkEdit::OpenNoteFile(const std::string& path) {
    // Stored before loading, so a later save goes to this path even if the load fails. An empty
    // path clears the save target.
    m_notePath = path;
    if (path.empty())
        return false;
    return CRichEditRTFSerializeFile(this, 1).DoStream(path.c_str()) > 0;
}

bool CHyperLinkEdit::SaveNoteFile() {
    if (m_notePath.empty())
        return false;
    return CRichEditRTFSerializeFile(this, 0).DoStream(m_notePath.c_str()) > 0;
}

std::string CHyperLinkEdit::HyperlinkRtf(const std::string& anchor, const std::string& url) {
    // The target is read twice, as RTF text and as the field's argument, so its backslashes double twice.
    std::string u = url;
    // One backslash becomes four; reading the RTF leaves two and reading the field argument leaves
    // one. This runs before the brace escapes, whose own backslashes must not be multiplied.
    StlHelper::replaceString(u, "\\", "\\\\\\\\");
    StlHelper::replaceString(u, "{", "\\{");
    StlHelper::replaceString(u, "}", "\\}");
    // An unescaped brace in the anchor would end or open a group and corrupt the note.
    std::string a = anchor;
    // The anchor is read only as RTF text, so one doubling is enough. Backslashes go first here
    // too: a{b becomes a\{b, not a\\{b.
    StlHelper::replaceString(a, "\\", "\\\\");
    StlHelper::replaceString(a, "{", "\\{");
    StlHelper::replaceString(a, "}", "\\}");
    std::string rtf = kLinkTemplate;
    // The longer placeholder goes first, because ### also matches inside ####; the other order
    // would put the url into the shown text and leave a # behind.
    StlHelper::replaceString(rtf, "####", a);
    StlHelper::replaceString(rtf, "###", u);
    // RTF bytes past ASCII would read as the header's code page, not as UTF-8.
    return vexa::ui::rtf::EscapeNonAscii(rtf);
}

void CHyperLinkEdit::InsertHyperlink(const std::string& anchor, const std::string& url) {
    if (!IsWindow())
        return;
    CHARFORMAT2A format;
    // Read before the caret moves, while the selection still has its old format.
    GetSelectionCharFormat(format);
    int32_t start = 0, end = 0;
    GetSel(start, end);
    // Collapsing the selection to its start keeps the selected text: SFF_SELECTION replaces the
    // selection, which is now empty, so the field lands in front of that text.
    SetSel(start, start);
    const std::string rtf = HyperlinkRtf(anchor, url);
    TextSource source{&rtf};
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<uintptr_t>(&source);
    es.pfnCallback = &ReadText;
    StreamIn(SF_RTF | SFF_SELECTION, es);
    // The space and what follows it take the selection's old format, never the link.
    format.dwMask |= CFM_LINK;
    format.dwEffects &= ~CFE_LINK;
    SetSelectionCharFormat(format);
    ReplaceSel(" ", false);
}

void CHyperLinkEdit::OnEnLink(ENLINK* link, LRESULT* result) {
    *result = 0;
    if (link->msg != WM_LBUTTONDOWN)
        return;
    OnLink(link->text);
    *result = 1;
}

void CHyperLinkEdit::OnLink(const std::string& linkText) {
    std::string text = linkText;
    auto* page = dynamic_cast<CDlgMapNoteNew*>(GetParent());
    // Without a page or document the folder stays empty, and NoteLinkOpener then refuses every
    // file, while web addresses can still open.
    const std::string workFolder = page && page->GetTopoDoc() ? page->GetTopoDoc()->GetUnZipPath() : "";
    if (const size_t at = text.find(kDocumentWord); at != std::string::npos && page) {
        // The marker's sizeof is 8 with the terminating zero, so 7 characters go. With the folder
        // /tmp/m, the marker followed by /a.txt gives /tmp/m/a.txt; no separator is added in
        // between.
        text.erase(at, sizeof kDocumentWord - 1);
        StripQuotes(text, false);
        text = workFolder + text;
    }
    StripQuotes(text, true);
    LinkedDataInfo info;
    ParseDataLink(text, GetParent(), info);
    if (info.linkKind == kNotDataLink) {
        NoteLinkOpener::Open(text, workFolder, this);
        return;
    }
    if (CWnd* main = GuiMapViewerCenterImpl::GetMainWnd()) {
        // info is a local record, which suffices because SendMessage returns only after the
        // handler has run. Without a main window the click has no effect.
        Message msg(WM_SHOW_LINKED_DATA, 0, 0, info);
        main->SendMessage(msg);
    }
}

void CHyperLinkEdit::OnRButtonDown(uint32_t, CPoint pt) {
    auto* page = dynamic_cast<CDlgMapNoteNew*>(GetParent());
    if (!page)
        return;
    // The press arrives in client coordinates, while the page's menu is given a screen position.
    ClientToScreen(pt);
    page->OnContextMenu(this, pt);
}
