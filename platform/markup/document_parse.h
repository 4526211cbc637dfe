#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace vexa::markup {

// Parses a whole document (any encoding with a byte-order mark, UTF-8 otherwise), keeping comments,
// processing instructions and the declaration. A declared encoding is followed only by text that is no
// UTF-8; afterwards the declaration names UTF-8, the encoding the document is written in. Accepts the
// blank element names of older releases (see RepairBlankNames). Refuses documents that declare entities
// (nothing is ever expanded) and documents with more than one root element. Returns the empty text on
// success, else the reason; on failure doc is left empty.
std::string ParseDocument(pugi::xml_document& doc, std::string_view text);

// The same checks, parsing data in place: doc points into data afterwards, so data must outlive it.
// Older releases' blank names are not repaired (the repair needs the text the parse overwrote). An
// element's leading character data is stored as the element's value (pugi::parse_embed_pcdata), not as a
// child node.
std::string ParseDocumentInPlace(pugi::xml_document& doc, char* data, std::size_t size);

// The document as text, without a declaration of our own. Indented for files; raw keeps it on one
// line apart from the line breaks inside texts.
std::string WriteDocument(const pugi::xml_document& doc, bool indent);

} // namespace vexa::markup
