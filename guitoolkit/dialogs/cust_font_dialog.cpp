/*
 * Fills a font request once in the constructor, runs it through the UI service and keeps the last
 * accepted font and colour.
 */
#include "guitoolkit/dialogs/cust_font_dialog.h"

#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"

CCustFontDialog::CCustFontDialog(const vexa::ui::LOGFONT* initial, uint32_t flags, vexa::ui::CDC* /*printer*/,
                                 vexa::ui::CWnd* parent) {
    if (initial)
        m_request.font = *initial;
    else
        m_request.font = vexa::ui::CFont().GetLogFont();
    m_request.effects = (flags & CF_EFFECTS) != 0;
    m_request.colorListDisabled = true;
    m_request.parent = parent;
    // DoModal does not copy a choice back into m_request, so a second run starts from this font
    // again.
    m_lf = m_request.font;
}

int CCustFontDialog::DoModal() {
    const vexa::ui::FontDialogResult result = vexa::ui::UiServices::FontDialog().Run(m_request);
    if (result.code == vexa::ui::IDOK) {
        m_lf = result.font;
        m_color = result.color;
    }
    return result.code;
}
