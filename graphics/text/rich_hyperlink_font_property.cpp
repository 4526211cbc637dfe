/*
 * Formats, replaces and hit-tests the two parts of a hyperlink note inside a rich edit control.
 * Each operation first calls PrevCheck and gives up if it fails, then selects a range and works on
 * that selection. The boundary between the parts is not marked in the text; it is computed from
 * the length of the comments, so the stored comments must match what the control holds. Changes
 * end with the callback, which receives the edited control.
 */
#include "graphics/text/rich_hyperlink_font_property.h"

#include "graphics/text/rich_text_hyperlink.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/richtext/rich_edit_ctrl.h"

#include <QString>

#include <algorithm>

using namespace vexa::ui;

namespace {

constexpr int32_t kAutoColour = -2;

} // namespace

int32_t RichTextLength(const std::string& text) {
    // Counts UTF-16 units, not the bytes of the UTF-8 string: an accented letter of two bytes
    // counts 1, a character outside the basic plane counts 2.
    return static_cast<int32_t>(QString::fromStdString(text).size());
}

bool CHyperlinkRichEditFontProperty::ReadFirstCharFormat() {
    if (!PrevCheck())
        return false;
    // This moves the control's selection, so a caller must select again before it edits.
    m_pCurRichEdit->SetSel(0, 1);
    m_cf.cbSize = sizeof m_cf;
    m_pCurRichEdit->GetSelectionCharFormat(m_cf);
    return true;
}

int CHyperlinkRichEditFontProperty::GetFontStyleUnderline() {
    if (!ReadFirstCharFormat() || !(m_cf.dwMask & CFM_UNDERLINE))
        return -1;
    return (m_cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
}

uint32_t CHyperlinkRichEditFontProperty::GetFontColor() {
    // A clear mask bit means the control reported no colour, which gives the same -1 as having no
    // control.
    if (!ReadFirstCharFormat() || !(m_cf.dwMask & CFM_COLOR))
        return uint32_t(-1);
    if (m_cf.dwEffects & CFE_AUTOCOLOR)
        return uint32_t(kAutoColour);
    return m_cf.crTextColor;
}

void CHyperlinkRichEditFontProperty::SetFontColor(int color) {
    if (color == -1 || !GetCharFormatSelection())
        return;
    m_cf.crTextColor = static_cast<COLORREF>(color);
    m_cf.dwMask = CFM_COLOR;
    // Clears the automatic-colour effect, which would otherwise make the control ignore
    // crTextColor.
    m_cf.dwEffects = 0;
    SetCharFormat(m_cf);
}

void CHyperlinkRichEditFontProperty::SetFontStyleUnderline(int value) {
    if (value == -1 || !GetCharFormatSelection())
        return;
    if (value == 1)
        m_cf.dwEffects |= CFE_UNDERLINE;
    else
        m_cf.dwEffects &= ~CFE_UNDERLINE;
    // The mask limits the change to the underline, so the other effects held in m_cf are not
    // applied.
    m_cf.dwMask = CFM_UNDERLINE;
    SetCharFormat(m_cf);
}

void CHyperlinkRichEditFontProperty::SetCharFormat(CHARFORMAT2A format) {
    if (!PrevCheck() || m_pCurRichEdit->GetLineCount() < 0)
        return;
    m_pCurRichEdit->SetEventMask(m_pCurRichEdit->GetEventMask() | ENM_LINK);
    CWaitCursor wait;
    // Comments "abc" give 4, so the comments are 0 to 3 and the link starts at 4. Empty comments
    // give 1 for the break alone, which is reset to 0.
    m_nCommentLen = RichTextLength(m_strComments + "\n");
    if (m_nCommentLen == 1)
        m_nCommentLen = 0;
    // The comments without their break, or everything when there are none.
    m_pCurRichEdit->SetSel(0, m_nCommentLen == 0 ? -1 : m_nCommentLen - 1);
    m_pCurRichEdit->SetSelectionCharFormat(format);

    CHARFORMAT2A link = format;
    link.dwEffects |= CFE_UNDERLINE;
    link.dwMask = CFM_COLOR | CFM_LINK;
    link.crTextColor = RGB(0, 0, 255);
    // The link part comes second: without comments both ranges cover the whole text, and the blue
    // must replace the colour just set.
    m_pCurRichEdit->SetSel(m_nCommentLen, -1);
    m_pCurRichEdit->SetSelectionCharFormat(link);
    if (m_pCallBack)
        m_pCallBack->OnEndSetRichEditFontProperty(m_pCurRichEdit);
}

void CHyperlinkRichEditFontProperty::UpdateValueString(CCompRichTextHyperlink* comp,
                                                       const std::string& linkText,
                                                       const std::string& comments) {
    if (!PrevCheck())
        return;
    const std::string head = comments.empty() ? comments : comments + "\n";
    // The old length comes from comp, so comp must still hold the previous comments here. Old
    // comments "abc" select 0 to 4, break included; with none, the new text is inserted at the
    // start.
    const int32_t old = comp ? RichTextLength(comp->GetComments()) : 0;
    m_pCurRichEdit->SetSel(0, old == 0 ? 0 : old + 1);
    m_pCurRichEdit->ReplaceSel(head);
    m_pCurRichEdit->SetSel(RichTextLength(head), -1);
    m_pCurRichEdit->ReplaceSel(linkText);
    m_strLinkText = linkText;
    m_strComments = comments;
    m_nCommentLen = RichTextLength(comments + "\n");
    if (m_pCallBack)
        m_pCallBack->OnEndSetRichEditFontProperty(m_pCurRichEdit);
}

int CHyperlinkRichEditFontProperty::IsClickLinkText(CPoint pt, int bottom) {
    if (!PrevCheck())
        return 0;
    CRichEditCtrl* edit = m_pCurRichEdit;
    const int32_t lines = edit->GetLineCount();
    if (lines < 0)
        return 0;
    const CPoint linkStart = edit->PosFromChar(RichTextLength(m_strComments + "\n"));
    const CPoint end = edit->PosFromChar(edit->GetTextLength());
    // The end position is the top of the last line, so five lines ending at 80 give a height of
    // 20.
    const int32_t lineHeight = lines > 1 ? end.y / (lines - 1) : end.y;
    const int32_t under = edit->CharFromPos(pt);
    if (under >= RichTextLength(m_strComments)) {
        const int32_t first = edit->LineIndex(edit->LineFromChar(under));
        if (first != -1) {
            const CPoint last = edit->PosFromChar(first + edit->LineLength(first) - 1);
            if (linkStart.y <= pt.y && pt.y < bottom && pt.x <= std::max(last.x, end.x))
                return 1;
        }
    }
    // A click low in the last line, left of the end of the text.
    return end.y >= bottom - lineHeight / 2 && pt.y >= bottom - lineHeight && pt.x <= end.x ? 1 : 0;
}
