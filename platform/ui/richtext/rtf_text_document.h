#pragma once
// The neutral rich-text form in and out of a QTextDocument. Character formats keep the stored face name,
// charset and pitch-and-family in properties of their own (the face drawn may be a metric-compatible
// stand-in); paragraph formats keep indents in twips and the numbering beside the margins and list drawn
// for them, so a document goes through the editor and back unchanged.

#include "platform/ui/richtext/rtf_document.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <string_view>

class QTextCursor;
class QTextDocument;

namespace vexa::ui::rtf {

QTextCharFormat ToCharFormat(const CharProps& props);
// Properties the format does not set come from the document's defaults.
CharProps FromCharFormat(const QTextCharFormat& format, const CharProps& defaults);
// Sets the paragraph properties and the margins that draw them.
void ApplyParaProps(QTextBlockFormat& format, const ParaProps& props);
ParaProps FromBlockFormat(const QTextBlockFormat& format);

// Replaces the whole content.
void LoadDocument(QTextDocument& doc, const Document& model);
// Replaces the whole content with plain text as ReadPlainText reads it, all in props: the same result as
// LoadDocument of what ReadPlainText(text, props) returns, without building that model.
void LoadPlainText(QTextDocument& doc, std::string_view text, const CharProps& props);
// Inserts a fragment in place of the cursor's selection: each paragraph the fragment closes takes the
// fragment's paragraph format, the text after the fragment keeps the format it had.
void InsertFragment(QTextCursor& cursor, const Document& model);
// Characters [start, end) in the neutral form; the last paragraph counts as closed when closeLast.
Document ExtractDocument(const QTextDocument& doc, int start, int end, bool closeLast,
                         const CharProps& defaults);

// Keeps the drawn bullets and numbers of a paragraph in line with its stored numbering.
void SyncList(QTextCursor& cursor);

} // namespace vexa::ui::rtf
