/*
 * Sorts a list's components by type code in a single pass, so each vector keeps list order; the
 * pointers are borrowed and stay as they were until the next Build or clear.
 */
#include "graphics/map/component_kind_lists.h"

#include "graphics/link/link_line.h"
#include "graphics/map/net_map_helper.h"

void ComponentKindLists::Build(const std::vector<CCompBase*>& list) {
    clear();
    for (CCompBase* comp : list) {
        switch (comp ? comp->GetType() : 0) {
        case 58:
            m_buses.push_back(comp);
            break;
        case CLinkLine::kType:
            // A component the cast rejects is left out, even though its type code matches.
            if (auto* link = NetMapHelper::As<CLinkLine>(comp))
                m_linkLines[link->GetLinkType()].push_back(link);
            break;
        case 63:
            m_illustrative.push_back(comp);
            break;
        case 65:
            m_notes.push_back(comp);
            break;
        default:
            break;
        }
    }
}

void ComponentKindLists::clear() {
    m_buses.clear();
    m_illustrative.clear();
    m_notes.clear();
    m_linkLines.clear();
}

const std::vector<CCompBase*>& ComponentKindLists::LinkLines(int linkType) const {
    // Shared by every miss, so the returned reference stays valid and no empty map entry is made.
    static const std::vector<CCompBase*> kNone;
    const auto found = m_linkLines.find(linkType);
    return found == m_linkLines.end() ? kNone : found->second;
}
