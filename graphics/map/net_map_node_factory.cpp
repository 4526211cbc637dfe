/*
 * Makes map pages and the document manager for DocEngine by node type, with null for other types.
 * One factory is remembered in g_registered, so registering again changes nothing.
 */
#include "graphics/map/net_map_node_factory.h"

#include "graphics/map/net_map.h"
#include "platform/docengine/document_manager.h"

namespace {

NodeFactoryImpl* g_registered = nullptr;

} // namespace

vexa::docengine::Node* NodeFactoryImpl::CreateNode(int nodeType) {
    switch (nodeType) {
    case CNetMap::kNodeType:
        return new CNetMap;
    case 1282:
        return new vexa::docengine::DocumentManager(1282, "Vexas", -1);
    default:
        return nullptr;
    }
}

void RegisterNetMapNodeFactory() {
    if (g_registered)
        return;
    g_registered = new NodeFactoryImpl;
    vexa::docengine::NodeFactoryRegistry::Instance()->Register(g_registered);
}

void UnregisterNetMapNodeFactory() {
    if (!g_registered)
        return;
    vexa::docengine::NodeFactoryRegistry::Instance()->Unregister(g_registered);
    // Cleared so that a later registration makes a new factory.
    g_registered = nullptr;
}
