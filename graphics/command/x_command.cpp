#include "graphics/command/x_command.h"

#include "graphics/map/net_map.h"

void CXCommand::Do() {
    if (m_state != kInited)
        return;
    DoMethod();
    m_state = kExecuted;
}

void CXCommand::Undo() {
    if (m_state != kExecuted)
        return;
    UndoMethod();
    m_state = kInited;
}

CXCommandMap::CXCommandMap(CNetMap* map)
    : m_map(map), m_keptStatus(map ? map->GetStatus() : vexa::docengine::Document::kNew) {}

void CXCommandMap::Do() {
    CXCommand::Do();
    if (m_map)
        m_map->SetModified(true);
}

void CXCommandMap::Undo() {
    CXCommand::Undo();
    if (m_map)
        m_map->SetStatus(m_keptStatus);
}
