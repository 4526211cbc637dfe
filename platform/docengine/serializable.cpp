/*
 * Keeps the borrowed node and turns null texts into empty strings, because std::string cannot be
 * built from null.
 */
#include "platform/docengine/serializable.h"

namespace vexa::docengine {

SerializeFile::SerializeFile(Node* node, const char* format, const char* kind)
    : m_node(node), m_format(format ? format : ""), m_kind(kind ? kind : "") {}

} // namespace vexa::docengine
