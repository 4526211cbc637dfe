#include "platform/markup/document_parse.h"

#include "platform/markup/legacy_names.h"
#include "platform/os/utf8.h"

#include <cctype>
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

bool EqualsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// Whether no node but elements and text holds a carriage return in its value.
bool CarriageReturnsOnlyInText(const pugi::xml_document& doc) {
    struct Walker : pugi::xml_tree_walker {
        bool outside = false;
        bool for_each(pugi::xml_node& n) override {
            const pugi::xml_node_type type = n.type();
            outside = type != pugi::node_element && type != pugi::node_pcdata && std::strchr(n.value(), '\r');
            return !outside;
        }
    } walker;
    pugi::xml_node root = doc;
    root.traverse(walker);
    return !walker.outside;
}

// Text that opens with a declaration naming an encoding and is UTF-8 is read as UTF-8 whatever the
// declaration names: the system's texts are UTF-8 and legacy pages are converted before they are parsed,
// so a page declaring "ISO-8859-1" must not be decoded a second time. Anything else is left to the
// parser's detection (a file that really is Latin-1 still reads).
pugi::xml_encoding TextEncoding(std::string_view text) {
    if (!text.starts_with("<?xml"))
        return pugi::encoding_auto;
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return pugi::encoding_auto;
    // A declared UTF-8 is what the parser follows anyway: large pages are not read a second time for it.
    const std::size_t open = declaration.find_first_of("\"'", at);
    if (open != std::string_view::npos) {
        const std::size_t close = declaration.find(declaration[open], open + 1);
        const std::string name(
            declaration.substr(open + 1, close == std::string_view::npos ? 0 : close - open - 1));
        if (EqualsNoCase(name.c_str(), "UTF-8"))
            return pugi::encoding_auto;
    }
    return vexa::os::IsUtf8(text) ? pugi::encoding_utf8 : pugi::encoding_auto;
}

// The document is saved as UTF-8, so a declaration that names another encoding is made to say so.
void DeclareUtf8(pugi::xml_document& doc) {
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_declaration)
            continue;
        pugi::xml_attribute a = n.attribute("encoding");
        if (a && !EqualsNoCase(a.value(), "UTF-8"))
            a.set_value("UTF-8");
    }
}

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
    const pugi::xml_encoding encoding = TextEncoding(text);
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), kParseOptions, encoding);
    if (!result) {
        // Documents of older releases may hold element names with blanks.
        std::string repaired;
        if (RepairBlankNames(text, repaired)) {
            pugi::xml_parse_result second =
                doc.load_buffer(repaired.data(), repaired.size(), kParseOptions, encoding);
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
    else
        DeclareUtf8(doc);
    return error;
}

std::string ParseDocumentInPlace(pugi::xml_document& doc, char* data, std::size_t size) {
    // An element's leading text becomes the element's own value instead of a node of its own: half the
    // nodes for the leaf elements large pages are made of.
    pugi::xml_parse_result result = doc.load_buffer_inplace(
        data, size, kParseOptions | pugi::parse_embed_pcdata, TextEncoding(std::string_view(data, size)));
    std::string error =
        result ? Check(doc) : std::string(result.description()) + " at offset " + std::to_string(result.offset);
    if (!error.empty())
        doc.reset();
    else
        DeclareUtf8(doc);
    return error;
}

std::string WriteDocument(const pugi::xml_document& doc, bool indent) {
    StringWriter w;
    unsigned flags = pugi::format_no_declaration | (indent ? pugi::format_indent : pugi::format_raw);
    doc.save(w, "\t", flags, pugi::encoding_utf8);
    // The writer escapes carriage returns in attributes but leaves them raw in text, where a parser turns
    // them into line feeds. Where text alone holds them, each is written as a reference; inside a CDATA
    // section, comment or instruction a reference would read as itself, so there they stay raw.
    if (w.out.find('\r') == std::string::npos || !CarriageReturnsOnlyInText(doc))
        return std::move(w.out);
    std::string out;
    out.reserve(w.out.size() + 64);
    for (char c : w.out) {
        if (c == '\r')
            out += "&#13;";
        else
            out += c;
    }
    return out;
}

} // namespace vexa::markup
