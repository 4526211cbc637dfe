/*
 * Tells element nodes from other pugixml nodes; a null node gives false.
 */
#pragma once

#include <pugixml.hpp>

inline bool IsElement(const pugi::xml_node& n) { return n.type() == pugi::node_element; }
