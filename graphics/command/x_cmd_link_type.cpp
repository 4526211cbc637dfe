/*
 * Swaps a link's type between two saved values and has its labels placed again each time.
 */
#include "graphics/command/x_cmd_link_type.h"

#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/net_map.h"

void CXCmdLinkType::Init(CLinkLine* link, int value) {
    m_link = link;
    m_typeToSet = link ? link->GetLinkType() : 0;
    m_savedType = value;
    SetInited();
}

void CXCmdLinkType::DoMethod() {
    if (!m_link)
        return;
    // Read anew at every do, so undo returns to the type the link had just before and the value
    // given to Init no longer counts.
    m_savedType = m_link->GetLinkType();
    m_link->SetLinkType(m_typeToSet);
    Relabel();
}

void CXCmdLinkType::UndoMethod() {
    if (!m_link)
        return;
    m_link->SetLinkType(m_savedType);
    Relabel();
}

void CXCmdLinkType::Relabel() {
    CNetMap* map = GetNetMap();
    if (!map || !m_view)
        return;
    if (CCompRelation* relation = map->GetCompRelation())
        relation->MoveLabelOfLink(m_link, m_view, -1, 0, 0, 1.0, false);
}
