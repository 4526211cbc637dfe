#pragma once
// The library's node factory: DocEngine asks it for the node types it does not make itself (257 a map
// page, 1282 the document manager "Vexas").

#include "platform/docengine/node_factory_registry.h"

class NodeFactoryImpl : public vexa::docengine::NodeFactory {
public:
    vexa::docengine::Node* CreateNode(int nodeType) override;
};

// Hands a factory to DocEngine's registry (once); the registry owns it.
void RegisterNetMapNodeFactory();
// Takes it back out.
void UnregisterNetMapNodeFactory();
