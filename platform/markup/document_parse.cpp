#include "platform/markup/document_parse.h"

#include "platform/markup/legacy_names.h"

#include <cstring>

namespace vexa::markup {
namespace {

// Comments, processing instructions and the declaration are kept so a document saves as it came.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_doctype |
                                   pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration;

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

std::string Check(const pugi::xml_document& doc) {
    int roots = 0;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element)
            ++roots;
        // Entities are never expanded; a document that declares any (the exponential "billion
        // laughs" kind among them) is refused rather than read with its references left raw.
        if (n.type() == pugi::node_doctype && std::strstr(n.value(), "<!ENTITY"))
            return "entity declarations are not accepted";
    }
    return roots > 1 ? "more than one root element" : std::string();
}

} // namespace

std::string ParseDocument(pugi::xml_document& doc, std::string_view text) {
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), kParseOptions);
    if (!result) {
        // Documents of older releases may hold element names with blanks.
        std::string repaired;
        if (RepairBlankNames(text, repaired)) {
            pugi::xml_parse_result second = doc.load_buffer(repaired.data(), repaired.size(), kParseOptions);
            if (second)
                result = second;
        }
    }
    std::string error;
    if (!result)
        error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
    else
        error = Check(doc);
    if (!error.empty())
        doc.reset();
    return error;
}

std::string ParseDocumentInPlace(pugi::xml_document& doc, char* data, std::size_t size) {
    // An element's leading text becomes the element's own value instead of a node of its own: half the
    // nodes for the leaf elements large pages are made of.
    pugi::xml_parse_result result = doc.load_buffer_inplace(data, size, kParseOptions | pugi::parse_embed_pcdata);
    std::string error =
        result ? Check(doc) : std::string(result.description()) + " at offset " + std::to_string(result.offset);
    if (!error.empty())
        doc.reset();
    return error;
}

std::string WriteDocument(const pugi::xml_document& doc, bool indent) {
    StringWriter w;
    unsigned flags = pugi::format_no_declaration | (indent ? pugi::format_indent : pugi::format_raw);
    doc.save(w, "\t", flags, pugi::encoding_utf8);
    return std::move(w.out);
}

} // namespace vexa::markup
