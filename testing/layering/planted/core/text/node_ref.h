/*
 * Declares a function over a pugixml node; passing by reference needs only the forward
 * declaration.
 */
#pragma once

namespace pugi {
class xml_node;
}

void Visit(const pugi::xml_node& node);
