/*
 * Reads and changes the format of a rich edit's selection by way of two cached records, m_cf for
 * characters and m_pf for paragraphs. A getter refreshes its record from the control, then tests
 * the mask bit that stays set while the property is the same throughout the selection. A character
 * setter refreshes m_cf, alters its own field, narrows the mask to it and sends the record back,
 * in that order. Reading and sending both go through PrevCheck, so one change can ask the callback
 * for a control twice but reports the end once.
 */
#include "guitoolkit/richtext/font_property.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/richtext/rich_edit_ctrl.h"

#include <cstdlib>
#include <cstring>

using namespace vexa::ui;

bool CRichEditFontProperty::PrevCheck() {
    // An attached control wins over the callback and is taken again on each check, so SetRichEdit
    // takes effect at the next call. Without one, the callback may replace or null m_pCurRichEdit,
    // which it gets by reference; with neither, the control settled on earlier stays in use.
    if (m_pRichEdit) {
        m_pCurRichEdit = m_pRichEdit;
        return true;
    }
    if (m_pCallBack) {
        m_pCallBack->OnBeginSetRichEditFontProperty(m_pCurRichEdit);
        return m_pCurRichEdit != nullptr;
    }
    return m_pCurRichEdit != nullptr;
}

bool CRichEditFontProperty::GetCharFormatSelection() {
    if (!PrevCheck())
        return false;
    // The size tells the control which version of the structure it is to fill, so it is set before
    // the read.
    m_cf.cbSize = sizeof m_cf;
    m_pCurRichEdit->GetSelectionCharFormat(m_cf);
    return true;
}

bool CRichEditFontProperty::GetParaFormatSelection() {
    if (!PrevCheck())
        return false;
    m_pf.cbSize = sizeof m_pf;
    m_pCurRichEdit->GetParaFormat(m_pf);
    return true;
}

void CRichEditFontProperty::SetCharFormat(CHARFORMAT2A format) {
    if (!PrevCheck())
        return;
    CWaitCursor wait;
    m_pCurRichEdit->SetSelectionCharFormat(format);
    if (m_pCallBack)
        m_pCallBack->OnEndSetRichEditFontProperty(m_pCurRichEdit);
}

bool CRichEditFontProperty::SetParaFormat(PARAFORMAT2& format) {
    if (!PrevCheck())
        return false;
    CWaitCursor wait;
    const bool done = m_pCurRichEdit->SetParaFormat(format);
    // The end call follows even when the control refused the format; only the return value tells
    // the difference.
    if (m_pCallBack)
        m_pCallBack->OnEndSetRichEditFontProperty(m_pCurRichEdit);
    return done;
}

bool CRichEditFontProperty::IsUseFont() {
    return PrevCheck();
}

void CRichEditFontProperty::SetFontFaceName(const char* name, unsigned char charset, unsigned char pitchAndFamily) {
    if (!name || !GetCharFormatSelection())
        return;
    m_cf.SetFaceName(name);
    m_cf.bCharSet = charset;
    m_cf.bPitchAndFamily = pitchAndFamily;
    m_cf.dwMask = CFM_FACE | CFM_CHARSET;
    SetCharFormat(m_cf);
}

void CRichEditFontProperty::GetFontFaceName(std::string& name, unsigned char& charset) {
    if (!GetCharFormatSelection())
        return;
    // Name and charset are reported only as a pair: if either is mixed, both are reset. With no
    // control to read, the early return leaves the caller's arguments untouched.
    if ((m_cf.dwMask & CFM_FACE) && (m_cf.dwMask & CFM_CHARSET)) {
        name = m_cf.FaceName();
        charset = m_cf.bCharSet;
    } else {
        name.clear();
        charset = 0;
    }
}

void CRichEditFontProperty::SetFontSize(int points) {
    if (points == -1 || !GetCharFormatSelection())
        return;
    // yHeight is in twips, 20 to a point: 12 gives 240, and so does -12, as the sign is dropped.
    m_cf.yHeight = static_cast<int32_t>(std::abs(points) * 20.0);
    m_cf.dwMask = CFM_SIZE;
    SetCharFormat(m_cf);
}

int CRichEditFontProperty::GetFontSize() {
    if (!GetCharFormatSelection() || !(m_cf.dwMask & CFM_SIZE))
        return -1;
    // The fraction is cut off: 210 twips are 10.5 points and come back as 10.
    return static_cast<int>(m_cf.yHeight / 20.0);
}

void CRichEditFontProperty::SetEffect(int value, uint32_t mask, uint32_t effect) {
    if (value == -1 || !GetCharFormatSelection())
        return;
    if (value == 1)
        m_cf.dwEffects |= effect;
    else
        m_cf.dwEffects &= ~effect;
    // The mask read from the control names every uniform property. Cutting it down to one effect
    // keeps the rest of the selection's formatting out of the change.
    m_cf.dwMask = mask;
    SetCharFormat(m_cf);
}

int CRichEditFontProperty::GetEffect(uint32_t mask, uint32_t effect) {
    if (!GetCharFormatSelection() || !(m_cf.dwMask & mask))
        return -1;
    return (m_cf.dwEffects & effect) ? 1 : 0;
}

void CRichEditFontProperty::SetFontStyleBold(int value) {
    // Bold reads the selection before it looks at the value, so even -1 settles the rich edit.
    if (!GetCharFormatSelection() || value == -1)
        return;
    if (value == 1)
        m_cf.dwEffects |= CFE_BOLD;
    else
        m_cf.dwEffects &= ~CFE_BOLD;
    m_cf.dwMask = CFM_BOLD;
    SetCharFormat(m_cf);
}

int CRichEditFontProperty::GetFontStyleBold() {
    return GetEffect(CFM_BOLD, CFE_BOLD);
}

void CRichEditFontProperty::SetFontStyleItalic(int value) {
    SetEffect(value, CFM_ITALIC, CFE_ITALIC);
}

int CRichEditFontProperty::GetFontStyleItalic() {
    return GetEffect(CFM_ITALIC, CFE_ITALIC);
}

void CRichEditFontProperty::SetFontStyleUnderline(int value) {
    SetEffect(value, CFM_UNDERLINE, CFE_UNDERLINE);
}

int CRichEditFontProperty::GetFontStyleUnderline() {
    return GetEffect(CFM_UNDERLINE, CFE_UNDERLINE);
}

void CRichEditFontProperty::SetFontStyleStrikeOut(int value) {
    SetEffect(value, CFM_STRIKEOUT, CFE_STRIKEOUT);
}

int CRichEditFontProperty::GetFontStyleStrikeOut() {
    return GetEffect(CFM_STRIKEOUT, CFE_STRIKEOUT);
}

void CRichEditFontProperty::SetFontColor(int color) {
    if (color == -1 || !GetCharFormatSelection())
        return;
    // Effects 0 switches the automatic colour off; the other effects keep theirs, their mask bits clear.
    m_cf.dwEffects = 0;
    m_cf.crTextColor = static_cast<COLORREF>(color);
    m_cf.dwMask = CFM_COLOR;
    SetCharFormat(m_cf);
}

uint32_t CRichEditFontProperty::GetFontColor() {
    if (!GetCharFormatSelection() || !(m_cf.dwMask & CFM_COLOR))
        return static_cast<uint32_t>(-1);
    // The automatic colour is tested before crTextColor is returned, since the stored colour is
    // not the one in use then.
    if (m_cf.dwEffects & CFE_AUTOCOLOR)
        return static_cast<uint32_t>(-2);
    return m_cf.crTextColor;
}

void CRichEditFontProperty::SetFontAlignHorz(int value) {
    if (value == -1 || !GetCharFormatSelection())
        return;
    // A fresh record carries the alignment alone, so indents and numbering left in m_pf by an
    // earlier read are not sent again. 1 gives centre, 2 right, anything else left.
    PARAFORMAT2 pf;
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = value == 1 ? PFA_CENTER : value == 2 ? PFA_RIGHT : PFA_LEFT;
    m_pf = pf;
    SetParaFormat(m_pf);
}

int CRichEditFontProperty::GetFontAlignHorz() {
    if (!GetParaFormatSelection() || !(m_pf.dwMask & PFM_ALIGNMENT))
        return -1;
    return m_pf.wAlignment == PFA_CENTER ? 1 : m_pf.wAlignment == PFA_RIGHT ? 2 : 0;
}

void CRichEditFontProperty::SetFontBullet(int value) {
    if (value == -1 || !GetParaFormatSelection())
        return;
    // The paragraphs' present state picks the branch, not the value: uniformly bulleted ones lose
    // the bullet and both indents, while plain or mixed ones gain a bullet.
    if ((m_pf.dwMask & PFM_NUMBERING) && m_pf.wNumbering == PFN_BULLET) {
        m_pf.wNumbering = 0;
        m_pf.dxOffset = 0;
        m_pf.dxStartIndent = 0;
        m_pf.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_NUMBERING;
    } else {
        m_pf.wNumbering = PFN_BULLET;
        m_pf.dwMask = PFM_NUMBERING;
        // A paragraph without an offset gets 720 twips, half an inch, as room for the bullet; one
        // that has, say, 360 keeps it, and only the numbering is sent.
        if (m_pf.dxOffset == 0) {
            m_pf.dxOffset = 720;
            m_pf.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_NUMBERING;
        }
    }
    SetParaFormat(m_pf);
}

int CRichEditFontProperty::GetFontBullet() {
    if (!GetParaFormatSelection() || !(m_pf.dwMask & PFM_NUMBERING))
        return -1;
    return m_pf.wNumbering & 1;
}
