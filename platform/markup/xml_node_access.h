#pragma once

#include "platform/markup/xml_node.h"

#include <pugixml.hpp>

// Conversions between handles and parser nodes, for code that works on the parsed tree itself.
namespace vexa::markup {

XmlNode ToHandle(const pugi::xml_node& node);
pugi::xml_node ToParserNode(XmlNode node);

} // namespace vexa::markup
