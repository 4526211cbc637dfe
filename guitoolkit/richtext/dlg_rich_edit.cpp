/*
 * Hosts a rich edit control that exists as a window only after OnInitDialog has created it, so
 * RichEdit() is of use once the dialog window is up. The constructor hooks WM_NOTIFY to note the
 * sizes the template's control asks for.
 */
#include "guitoolkit/richtext/dlg_rich_edit.h"

using namespace vexa::ui;

namespace {
constexpr uint32_t kTemplateRichEditId = 1523;
constexpr uint32_t ES_MULTILINE = 0x0004;
constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
} // namespace

CDlgRichEdit::CDlgRichEdit(CWnd* parent) : CDialog(kTemplateId, parent) {
    OnMessage(WM_NOTIFY, [this](Message& msg) -> LRESULT {
        // The null test comes first, as idFrom and code can be read only from a payload that is
        // there.
        const REQRESIZE* request = msg.Payload<REQRESIZE>();
        if (request && request->nmhdr.idFrom == kTemplateRichEditId &&
            request->nmhdr.code == EN_REQUESTRESIZE)
            m_size = CSize(request->rc.Width(), request->rc.Height());
        return 0;
    });
}

bool CDlgRichEdit::OnInitDialog() {
    CDialog::OnInitDialog();
    m_richEdit.Create(WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL, CRect(0, 0, 100, 100), this, kRichEditId);
    m_richEdit.ShowWindow(SW_SHOW);
    return true;
}
