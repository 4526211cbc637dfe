/*
 * Carries the neutral document form into a QTextDocument and back. Each format keeps the stored
 * values in user properties beside the Qt attributes drawn from them, so reading back takes the
 * stored value and not the rounded or substituted one. LoadDocument, LoadPlainText and
 * InsertFragment build the content through a cursor within one edit block. The block format has to
 * be set before SyncList runs, because SyncList reads the numbering from it. ExtractDocument goes
 * the other way, walking blocks and fragments and turning their formats back into properties.
 */
#include "platform/ui/richtext/rtf_text_document.h"

#include "platform/ui/gdi/font_map.h"
#include "platform/ui/gdi/types.h"
#include "platform/ui/richtext/rtf_code_page.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

namespace vexa::ui::rtf {

namespace {

// Ids from UserProperty up are left to applications by Qt, so these do not collide with its own.
// Changing margins or families alone leaves the values stored here as they were.
constexpr int kFaceProp = QTextFormat::UserProperty + 100;
constexpr int kCharsetProp = QTextFormat::UserProperty + 101;
constexpr int kPitchProp = QTextFormat::UserProperty + 102;
constexpr int kStartIndentProp = QTextFormat::UserProperty + 110;
constexpr int kOffsetProp = QTextFormat::UserProperty + 111;
constexpr int kRightIndentProp = QTextFormat::UserProperty + 112;
constexpr int kNumberingProp = QTextFormat::UserProperty + 113;
constexpr int kNumberingStartProp = QTextFormat::UserProperty + 114;

// 1440 twips and 96 pixels to the inch make 15 twips a pixel, so an indent of 720 twips is drawn
// 48 pixels wide.
constexpr double kTwipsPerPixel = 1440.0 / 96.0;

// Qt's line break inside a block; the model writes the same break as a vertical tab.
const QChar kLineBreak(0x2028);

QString ToQt(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QChar('\v'), kLineBreak);
    return s;
}

// Undoes ToQt and also drops U+FFFC, which stands in Qt's text for an inline object such as an
// image.
std::string FromQt(QString s) {
    s.replace(kLineBreak, QChar('\v'));
    s.remove(QChar(QChar::ObjectReplacementCharacter));
    return s.toStdString();
}

// Arabic numbering and any value without a case of its own are drawn as decimal.
QTextListFormat::Style ListStyle(int numbering) {
    switch (numbering) {
    case kBullet:
        return QTextListFormat::ListDisc;
    case kLowerLetter:
        return QTextListFormat::ListLowerAlpha;
    case kUpperLetter:
        return QTextListFormat::ListUpperAlpha;
    case kLowerRoman:
        return QTextListFormat::ListLowerRoman;
    case kUpperRoman:
        return QTextListFormat::ListUpperRoman;
    default:
        return QTextListFormat::ListDecimal;
    }
}

} // namespace

QTextCharFormat ToCharFormat(const CharProps& p) {
    QTextCharFormat f;
    f.setProperty(kFaceProp, QString::fromStdString(p.font.face));
    f.setProperty(kCharsetProp, p.font.charset);
    f.setProperty(kPitchProp, p.font.pitchAndFamily);
    // The drawn family may differ from the stored face, which is why the face was kept above.
    f.setFontFamilies(QStringList{
        QString::fromStdString(MapFaceName(p.font.face, static_cast<uint8_t>(p.font.charset)))});
    // Half points keep sizes such as 10.5 points whole: 21 / 2.0 gives 10.5.
    f.setFontPointSize(p.halfPoints / 2.0);
    f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(p.italic);
    f.setFontUnderline(p.underline);
    f.setFontStrikeOut(p.strike);
    // Automatic colour leaves the foreground unset, and FromCharFormat reads an unset foreground
    // as automatic again.
    if (p.color != kAutoColor) {
        const auto c = static_cast<COLORREF>(p.color);
        f.setForeground(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    if (!p.link.empty()) {
        f.setAnchor(true);
        f.setAnchorHref(QString::fromStdString(p.link));
    }
    return f;
}

// Starts from the defaults and overwrites what the format sets. Link and colour are the
// exceptions: neither falls back to the defaults.
CharProps FromCharFormat(const QTextCharFormat& f, const CharProps& d) {
    CharProps p = d;
    p.link.clear();
    // The stored face wins over the family list, which may hold the mapped name. A format that did
    // not come from ToCharFormat has just the list, so its first family is taken with a neutral
    // charset and pitch.
    if (f.hasProperty(kFaceProp)) {
        p.font.face = f.stringProperty(kFaceProp).toStdString();
        p.font.charset = f.intProperty(kCharsetProp);
        p.font.pitchAndFamily = f.intProperty(kPitchProp);
    } else if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty()) {
            p.font.face = families.front().toStdString();
            p.font.charset = DEFAULT_CHARSET;
            p.font.pitchAndFamily = 0;
        }
    }
    // Rounded, not cut, so 10.5 points gives 21 again; at least 1 keeps a zero or negative size
    // out of the model.
    if (f.hasProperty(QTextFormat::FontPointSize))
        p.halfPoints = std::max(1, static_cast<int>(std::lround(f.fontPointSize() * 2)));
    // The model knows just bold or not: weight 600 and up counts as bold, 500 does not.
    if (f.hasProperty(QTextFormat::FontWeight))
        p.bold = f.fontWeight() >= QFont::DemiBold;
    if (f.hasProperty(QTextFormat::FontItalic))
        p.italic = f.fontItalic();
    if (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
        p.underline = f.fontUnderline();
    if (f.hasProperty(QTextFormat::FontStrikeOut))
        p.strike = f.fontStrikeOut();
    // Taking the default's colour here would turn automatic text into coloured text on the way
    // back.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        const QColor c = f.foreground().color();
        p.color = RGB(c.red(), c.green(), c.blue());
    } else {
        p.color = kAutoColor;
    }
    if (f.isAnchor() && !f.anchorHref().isEmpty())
        p.link = f.anchorHref().toStdString();
    return p;
}

void ApplyParaProps(QTextBlockFormat& f, const ParaProps& p) {
    f.setProperty(kStartIndentProp, p.startIndent);
    f.setProperty(kOffsetProp, p.offset);
    f.setProperty(kRightIndentProp, p.rightIndent);
    f.setProperty(kNumberingProp, p.numbering);
    f.setProperty(kNumberingStartProp, p.numberingStart);
    // AlignAbsolute keeps left and right where they are in right-to-left text, where Qt would
    // otherwise swap them.
    switch (p.align) {
    case kAlignCenter:
        f.setAlignment(Qt::AlignHCenter | Qt::AlignAbsolute);
        break;
    case kAlignRight:
        f.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        break;
    case kAlignJustify:
        f.setAlignment(Qt::AlignJustify);
        break;
    default:
        f.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        break;
    }
    // The first line starts at startIndent, the others offset further right.
    f.setLeftMargin((p.startIndent + p.offset) / kTwipsPerPixel);
    // With startIndent 360 and offset 360 the left margin is 48 pixels and this indent -24, so the
    // first line starts at pixel 24, which is 360 twips.
    f.setTextIndent(-p.offset / kTwipsPerPixel);
    f.setRightMargin(p.rightIndent / kTwipsPerPixel);
}

// Indents come from the stored twips and not from the margins, so a block without these properties
// reads as having indents of 0.
ParaProps FromBlockFormat(const QTextBlockFormat& f) {
    ParaProps p;
    p.startIndent = f.intProperty(kStartIndentProp);
    p.offset = f.intProperty(kOffsetProp);
    p.rightIndent = f.intProperty(kRightIndentProp);
    p.numbering = f.intProperty(kNumberingProp);
    // A missing property would read as 0, while numbering starts at 1 by default.
    p.numberingStart = f.hasProperty(kNumberingStartProp) ? f.intProperty(kNumberingStartProp) : 1;
    // The mask drops the vertical flags but keeps AlignAbsolute, so the flags are tested one by
    // one instead of compared for equality.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        p.align = kAlignCenter;
    else if (a & Qt::AlignRight)
        p.align = kAlignRight;
    else if (a & Qt::AlignJustify)
        p.align = kAlignJustify;
    else
        p.align = kAlignLeft;
    return p;
}

// Works on the cursor's block, whose format must already hold the numbering. The block leaves its
// list, stays in it, joins the one above or starts a new one.
void SyncList(QTextCursor& cursor) {
    QTextBlock block = cursor.block();
    const ParaProps p = FromBlockFormat(block.blockFormat());
    QTextList* list = block.textList();
    if (p.numbering == kNoNumbering) {
        if (list)
            list->remove(block);
        return;
    }
    // A block already in a list of the right style is left alone, so a repeated call changes
    // nothing.
    const QTextListFormat::Style style = ListStyle(p.numbering);
    if (list && list->format().style() == style)
        return;
    if (list)
        list->remove(block);
    const QTextBlock prev = block.previous();
    // Joining the list above lets neighbouring paragraphs count on. The stored numbering is
    // compared too, since different values can share the decimal style.
    if (prev.isValid() && prev.textList() && prev.textList()->format().style() == style &&
        FromBlockFormat(prev.blockFormat()).numbering == p.numbering) {
        prev.textList()->add(block);
        return;
    }
    const QTextBlockFormat keep = block.blockFormat();
    QTextListFormat lf;
    lf.setStyle(style);
    // The paragraph's margins already hold its indent, so the list adds none.
    lf.setIndent(0);
    cursor.createList(lf);
    // The list may move the paragraph; its own margins stay, merged so the list membership stays too.
    QTextBlockFormat margins;
    margins.setIndent(0);
    margins.setLeftMargin(keep.leftMargin());
    margins.setTextIndent(keep.textIndent());
    cursor.mergeBlockFormat(margins);
}

namespace {

// A paragraph in the paragraph format of head whose mark and runs all carry head's mark format.
bool SameLook(const Paragraph& p, const Paragraph& head) {
    if (!(p.props == head.props) || !(p.mark == head.mark))
        return false;
    // A paragraph without runs passes on its mark alone.
    for (const Run& r : p.runs)
        if (!(r.props == head.mark))
            return false;
    return true;
}

} // namespace

void LoadDocument(QTextDocument& doc, const Document& model) {
    // Clearing inside the edit block makes the whole load one change from an empty document, which the
    // layout takes as a new document and lays out in steps, as setPlainText does; otherwise the first
    // block's format change turns it into an edit laid out in one go before the call returns.
    QTextCursor c(&doc);
    c.beginEditBlock();
    doc.clear();
    // The index moves inside the body, since one pass may take several paragraphs.
    for (size_t i = 0; i < model.paragraphs.size();) {
        const Paragraph& p = model.paragraphs[i];
        QTextBlockFormat bf;
        ApplyParaProps(bf, p.props);
        const QTextCharFormat mark = ToCharFormat(p.mark);
        // A cleared document still has one empty block; the first paragraph takes it over, and
        // inserting a block here would leave an empty one in front.
        if (i == 0) {
            c.setBlockFormat(bf);
            c.setBlockCharFormat(mark);
        } else {
            c.insertBlock(bf, mark);
        }
        for (const Run& r : p.runs)
            c.insertText(ToQt(r.text), ToCharFormat(r.props));
        ++i;
        // Numbered paragraphs go in singly, as each needs its own SyncList call.
        if (p.props.numbering != kNoNumbering) {
            SyncList(c);
            continue;
        }
        // The paragraphs that follow in the same look go in as one text, a paragraph separator before
        // each: the new blocks take this block's format and the text's format as their mark.
        std::string same;
        // For three paragraphs "a", "b" and an empty one in the same look, the first is already in
        // and the text becomes separator, "b", separator, which makes the two remaining blocks.
        for (; i < model.paragraphs.size() && SameLook(model.paragraphs[i], p); ++i) {
            same += "\u2029";
            for (const Run& r : model.paragraphs[i].runs)
                same += r.text;
        }
        if (!same.empty())
            c.insertText(ToQt(same), mark);
    }
    c.endEditBlock();
}

void LoadPlainText(QTextDocument& doc, std::string_view text, const CharProps& props) {
    std::string decoded;
    // One invalid sequence makes the whole text read as Windows-1252, not just the bytes at fault.
    if (!IsValidUtf8(text)) {
        CodePageConverter codec;
        codec.Decode(1252, text, decoded);
        // The view now points into decoded, which therefore has to live until the text is
        // inserted.
        text = decoded;
    }
    QTextBlockFormat bf;
    ApplyParaProps(bf, ParaProps());
    const QTextCharFormat format = ToCharFormat(props);
    QTextCursor c(&doc);
    c.beginEditBlock();
    doc.clear();
    c.setBlockFormat(bf);
    c.setBlockCharFormat(format);
    // The insertion ends a paragraph at CR LF, a lone CR and a lone LF, as the plain text reader does; the
    // new paragraphs take the first one's format and the text's format as their mark.
    if (!text.empty())
        c.insertText(ToQt(text), format);
    c.endEditBlock();
}

void InsertFragment(QTextCursor& c, const Document& model) {
    c.beginEditBlock();
    c.removeSelectedText();
    // Taken after the removal, which may have joined blocks, so this is the format of the
    // paragraph that holds the text after the cursor.
    const QTextBlockFormat tailFormat = c.blockFormat();
    const QTextCharFormat tailMark = c.blockCharFormat();
    for (size_t i = 0; i < model.paragraphs.size(); ++i) {
        const Paragraph& p = model.paragraphs[i];
        for (const Run& r : p.runs)
            c.insertText(ToQt(r.text), ToCharFormat(r.props));
        // With two paragraphs and lastClosed false, the first is closed and the second's runs flow
        // into the text behind the cursor, whose paragraph format stays.
        const bool closed = i + 1 < model.paragraphs.size() || model.lastClosed;
        if (!closed)
            break;
        // Built on the block's present format, so properties that ApplyParaProps does not touch
        // survive.
        QTextBlockFormat bf = c.blockFormat();
        ApplyParaProps(bf, p.props);
        c.setBlockFormat(bf);
        c.setBlockCharFormat(ToCharFormat(p.mark));
        SyncList(c);
        // Splits off the text after the cursor into a block with its former format. The second
        // SyncList then matches that block's list to its own numbering, not to that of the
        // paragraph just closed.
        c.insertBlock(tailFormat, tailMark);
        SyncList(c);
    }
    c.endEditBlock();
}

// A negative end means the end of the document; other positions are clamped, and an end before
// start gives an empty range.
Document ExtractDocument(const QTextDocument& doc, int start, int end, bool closeLast, const CharProps& defaults) {
    Document out;
    // Leaves out the final paragraph separator, which Qt counts as a character.
    const int length = doc.characterCount() - 1;
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, start, length);
    for (QTextBlock b = doc.findBlock(start); b.isValid(); b = b.next()) {
        if (b.position() > end)
            break;
        Paragraph p;
        p.props = FromBlockFormat(b.blockFormat());
        p.mark = FromCharFormat(b.charFormat(), defaults);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // Clips the fragment to the range; a fragment wholly outside gives from >= to and is
            // skipped.
            const int from = std::max(frag.position(), start);
            const int to = std::min(frag.position() + frag.length(), end);
            if (from >= to)
                continue;
            const QString text = frag.text().mid(from - frag.position(), to - from);
            p.Append(FromQt(text), FromCharFormat(frag.charFormat(), defaults));
        }
        out.paragraphs.push_back(std::move(p));
        // A block's length includes its separator. For "ab" and "cd" in two blocks, end 2 stops
        // here after one paragraph, while end 3 takes in the separator and adds an empty second
        // paragraph.
        if (b.position() + b.length() - 1 >= end)
            break;
    }
    // The result has at least one paragraph, whatever the range.
    if (out.paragraphs.empty())
        out.paragraphs.emplace_back();
    out.lastClosed = closeLast;
    return out;
}

} // namespace vexa::ui::rtf
