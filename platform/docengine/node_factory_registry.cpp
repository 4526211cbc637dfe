/*
 * Keeps the process-wide list of node factories, with one mutex guarding each change and lookup.
 */
#include "platform/docengine/node_factory_registry.h"

#include <algorithm>

namespace vexa::docengine {

NodeFactoryRegistry* NodeFactoryRegistry::Instance() {
    static NodeFactoryRegistry registry;
    return &registry;
}

bool NodeFactoryRegistry::Register(NodeFactory* factory) {
    if (!factory)
        return false;
    std::lock_guard lock(m_mutex);
    // A second unique_ptr to the same factory would delete it twice. On false the caller still
    // owns what it passed.
    for (const auto& f : m_factories)
        if (f.get() == factory)
            return false;
    m_factories.emplace_back(factory);
    return true;
}

bool NodeFactoryRegistry::Unregister(NodeFactory* factory) {
    std::lock_guard lock(m_mutex);
    auto it = std::find_if(m_factories.begin(), m_factories.end(),
                           [factory](const auto& f) { return f.get() == factory; });
    if (it == m_factories.end())
        return false;
    m_factories.erase(it);
    return true;
}

Node* NodeFactoryRegistry::CreateNode(int nodeType) {
    // The lock is held while factories run and is not recursive, so a factory's CreateNode must
    // not call back into the registry.
    std::lock_guard lock(m_mutex);
    for (const auto& f : m_factories)
        if (Node* n = f->CreateNode(nodeType))
            return n;
    return nullptr;
}

void NodeFactoryRegistry::Cleanup() {
    std::lock_guard lock(m_mutex);
    m_factories.clear();
}

} // namespace vexa::docengine
