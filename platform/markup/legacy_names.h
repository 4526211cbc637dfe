#pragma once

#include <string>
#include <string_view>

namespace vexa::markup {

// Older releases wrote element names holding blanks as they were ("<Col 0>100</Col 0>"), which no
// XML parser accepts. Rewrites every start or end tag whose name is followed by bare words (words
// not followed by '=') into the encoded name ("<Col_x0020_0>"). Comments, CDATA sections,
// processing instructions, the document type and attribute values are left alone.
// Returns false, leaving out untouched, when there was nothing to rewrite.
bool RepairBlankNames(std::string_view text, std::string& out);

} // namespace vexa::markup
