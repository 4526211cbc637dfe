#include "graphics/map/component_kind_lists.h"

#include "graphics/link/link_line.h"
#include "graphics/map/net_map_helper.h"

void ComponentKindLists::Build(const std::vector<CCompBase*>& list) {
    clear();
    // The kinds from the components' first lines; then the link lines' types, asked for a few links ahead.
    static thread_local std::vector<CLinkLine*> links;
    links.clear();
    NetMapHelper::ForEachKindPrefetched(list, [this](CCompBase* comp) {
        switch (comp ? comp->GetType() : 0) {
        case 58:
            m_buses.push_back(comp);
            break;
        case CLinkLine::kType:
            if (auto* link = NetMapHelper::As<CLinkLine>(comp))
                links.push_back(link);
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
    });
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (i + kAhead < links.size())
            links[i + kAhead]->PrefetchLinkType();
        m_linkLines[links[i]->GetLinkType()].push_back(links[i]);
    }
}

void ComponentKindLists::clear() {
    m_buses.clear();
    m_illustrative.clear();
    m_notes.clear();
    m_linkLines.clear();
}

const std::vector<CCompBase*>& ComponentKindLists::LinkLines(int linkType) const {
    static const std::vector<CCompBase*> kNone;
    const auto found = m_linkLines.find(linkType);
    return found == m_linkLines.end() ? kNone : found->second;
}
