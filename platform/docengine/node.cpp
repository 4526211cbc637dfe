/*
 * Builds nodes and renames them, storing the new name before OnRename runs so that overrides can
 * read it.
 */
#include "platform/docengine/node.h"

#include <utility>

namespace vexa::docengine {

Node::Node(int nodeType, std::string name, int64_t guid)
    : m_nodeType(nodeType), m_name(std::move(name)), m_guid(guid) {}

void Node::SetName(const std::string& name) {
    m_name = name;
    OnRename();
}

} // namespace vexa::docengine
