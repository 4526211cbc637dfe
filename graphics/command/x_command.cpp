/*
 * Gates edits by a state so that DoMethod and UndoMethod alternate, and carries each edit over to
 * its page's modified mark, status and label placements. Commands of one run can share a label
 * walk. The share walks a page in full once, then touches only labels restored by commands
 * reported to it since.
 */
#include "graphics/command/x_command.h"

#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/map/net_map.h"

#include <algorithm>

void CXCommand::Do() {
    if (m_state != kInited)
        return;
    DoMethod();
    m_state = kExecuted;
}

void CXCommand::Undo() {
    if (m_state != kExecuted)
        return;
    // The state changes only after the method returns, so a method that throws can be tried again.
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

void CXCommandMap::InvalidLabels() {
    if (m_labelWalkShare)
        m_labelWalkShare->Walk(m_map);
    else if (m_map)
        m_map->InvalidPlacedLabelRect();
}

void CXCommandMap::InvalidateLabelIfWalkWould(CCompBase* comp) {
    if (comp && IsType(comp, CompType::Label) && !comp->IsDeleted() && comp->IsVisible() &&
        !comp->GetParentComp())
        if (auto* label = dynamic_cast<CCompLabel*>(comp))
            label->GetBoundRect().SetValidFlag(false);
}

void CLabelWalkShare::Walk(CNetMap* map) {
    if (!map)
        return;
    auto page = std::find_if(m_pages.begin(), m_pages.end(), [map](const Page& p) { return p.map == map; });
    if (page == m_pages.end()) {
        map->InvalidPlacedLabelRect();
        // The list starts empty because the full walk just made covers the commands run before it.
        m_pages.push_back({map, {}});
        return;
    }
    for (const CXCommandMap* command : page->ranSince)
        command->InvalidateRestoredLabels();
    page->ranSince.clear();
}

void CLabelWalkShare::Ran(const CXCommandMap& command) {
    // Before a page's first walk there is no entry and nothing is noted; that walk will cover the
    // command.
    for (Page& page : m_pages)
        if (page.map == command.GetNetMap())
            page.ranSince.push_back(&command);
}
