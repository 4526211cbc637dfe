/*
 * Converts between the opaque handle and pugixml's node by storing and rewrapping its internal
 * pointer; the queries rewrap the handle and ask the parser for the node's type.
 */
#include "platform/markup/xml_node.h"

#include "platform/markup/xml_node_access.h"

namespace vexa::markup {

XmlNode ToHandle(const pugi::xml_node& node) {
    XmlNode handle;
    handle.m_node = node.internal_object();
    return handle;
}

pugi::xml_node ToParserNode(XmlNode node) {
    return pugi::xml_node(node.m_node);
}

const char* XmlNode::Name() const {
    pugi::xml_node n = ToParserNode(*this);
    // A null handle wraps to a node of type node_null, so it gives "" here.
    return n.type() == pugi::node_element || n.type() == pugi::node_pi ? n.name() : "";
}

bool XmlNode::IsElement() const {
    return ToParserNode(*this).type() == pugi::node_element;
}

bool XmlNode::IsText() const {
    pugi::xml_node_type t = ToParserNode(*this).type();
    return t == pugi::node_pcdata || t == pugi::node_cdata;
}

bool XmlNode::IsDocument() const {
    return ToParserNode(*this).type() == pugi::node_document;
}

} // namespace vexa::markup
