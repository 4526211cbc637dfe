#pragma once
// The font property of a hyperlink note. The note's rich text holds its comments, a line break and its link
// text, in that order; formats are applied to the comments as asked and to the link part with the link
// format (blue, link effect), the link part being found again by the comments' length. A point of the
// rich edit can be tested against the link part.

#include "guitoolkit/richtext/font_property.h"

#include <cstdint>
#include <string>

class CCompRichTextHyperlink;

// Length of a text in the rich edit's character positions.
int32_t RichTextLength(const std::string& text);

class CHyperlinkRichEditFontProperty : public CRichEditFontProperty {
public:
    CHyperlinkRichEditFontProperty() = default;
    CHyperlinkRichEditFontProperty(const CHyperlinkRichEditFontProperty&) = default;
    CHyperlinkRichEditFontProperty& operator=(const CHyperlinkRichEditFontProperty&) = default;

    // The first character's underline and colour (the comments', else the link text's).
    void SetFontStyleUnderline(int value) override;
    int GetFontStyleUnderline() override;
    void SetFontColor(int color) override;
    uint32_t GetFontColor() override;

    // Length of the comments with their line break: where the link text starts.
    void SetCommentLen(int length) { m_nCommentLen = length; }
    int GetCommentLen() const { return m_nCommentLen; }
    // Stored only; the rich text is not touched.
    void SetLinkText(const std::string& text) { m_strLinkText = text; }
    void SetComments(const std::string& comments) { m_strComments = comments; }
    const std::string& GetLinkText() const { return m_strLinkText; }
    const std::string& GetComments() const { return m_strComments; }

    // Replaces the note's comments (with their break) and the link text in the rich text, each keeping the
    // format of what it replaces, and hands the text back through the callback.
    void UpdateValueString(CCompRichTextHyperlink* comp, const std::string& linkText,
                           const std::string& comments);
    // The format to the comments (the whole text when there are none), then the link format to the link part.
    void SetCharFormat(vexa::ui::CHARFORMAT2A format);
    // 1 when pt, in the control's client coordinates, lies on the link text; bottom is the lower edge of the
    // painted text.
    int IsClickLinkText(vexa::ui::CPoint pt, int bottom);

private:
    // Reads the format of the first character; false without a control.
    bool ReadFirstCharFormat();

    int m_nCommentLen = 0;
    std::string m_strLinkText;
    std::string m_strComments;
};
