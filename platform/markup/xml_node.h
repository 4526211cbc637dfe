#pragma once

// A node of a parsed XML document as code outside the markup layer holds it: an opaque handle that
// is cheap to copy and compare and says what kind of node it names. The document owns the node;
// a handle is valid while its node is in the document. Only the markup layer turns a handle back
// into a parser node (xml_node_access.h), so headers that pass nodes around stay free of the parser.

namespace pugi {
struct xml_node_struct;
class xml_document;
class xml_node;
} // namespace pugi

namespace vexa::markup {

// The parsed document a handle points into; complete only inside the markup layer.
using XmlDocument = pugi::xml_document;

class XmlNode {
public:
    XmlNode() = default;

    // False for the null handle.
    explicit operator bool() const { return m_node != nullptr; }
    bool operator==(const XmlNode&) const = default;

    // An element's or processing instruction's name; "" for other nodes and the null handle.
    const char* Name() const;
    bool IsElement() const;
    // Character data, plain or CDATA.
    bool IsText() const;
    bool IsDocument() const;

private:
    friend XmlNode ToHandle(const pugi::xml_node& node);
    friend pugi::xml_node ToParserNode(XmlNode node);

    pugi::xml_node_struct* m_node = nullptr;
};

} // namespace vexa::markup
