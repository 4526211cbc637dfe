#pragma once
// The node that stands for the set of open documents.

#include "platform/docengine/node.h"

#include <string>
#include <utility>

namespace vexa::docengine {

class DocumentManager : public Node {
public:
    DocumentManager(int nodeType, std::string name, int64_t guid) : Node(nodeType, std::move(name), guid) {}
};

} // namespace vexa::docengine
