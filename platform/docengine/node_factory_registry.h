#pragma once
// Node factories by which the framework makes nodes of a type it does not know itself. A library registers
// its factory from its init function; the registry owns registered factories until they are unregistered
// or Cleanup runs.

#include <memory>
#include <mutex>
#include <vector>

namespace vexa::docengine {

class Node;

class NodeFactory {
public:
    virtual ~NodeFactory() = default;
    // A new node of that type owned by the caller, or null for a type the factory does not make.
    virtual Node* CreateNode(int nodeType) = 0;
};

class NodeFactoryRegistry {
public:
    static NodeFactoryRegistry* Instance();

    // Takes the factory; false for null or one already registered.
    bool Register(NodeFactory* factory);
    // Removes and deletes the factory; false when it is not registered.
    bool Unregister(NodeFactory* factory);
    // The first node a factory makes, asking them in registration order; null when none does.
    Node* CreateNode(int nodeType);
    // Deletes every factory.
    void Cleanup();

private:
    NodeFactoryRegistry() = default;

    std::mutex m_mutex;
    std::vector<std::unique_ptr<NodeFactory>> m_factories;
};

} // namespace vexa::docengine
