/*
 * Records and renders the steps of the path search at a device: matched routes, the hop taken and
 * manual notes. A route entry keeps only texts and feature bits; the bits choose its title and
 * tip, the texts make its body, and all of them are stored as XML children. The hop and manual
 * entries take their fields from the text array of their base class, indexed in the order of
 * kChildren. Empty parts are left out of the route and hop bodies.
 */
#include "networkmodel/path/path_log_progress_entries.h"

#include "networkmodel/path/log_note_html_filter.h"
#include "networkmodel/path/routing_hop.h"
#include "networkmodel/route/routing_table_entry.h"
#include "platform/markup/markup.h"

// ---- route entries

void PathNodeLogEntryRTE::SetRouteTexts(std::vector<std::string> routeTexts, const std::string& nextDevice,
                                        int hopFeatures) {
    m_routeTexts = std::move(routeTexts);
    m_nextDevice = nextDevice;
    m_hopType = hopFeatures;
}

void PathNodeLogEntryRTE::SetRoutingTableEntries(const std::vector<RoutingTableEntry>& routes,
                                                 const std::string& nextDevice, int hopFeatures) {
    // Only the text of each route is kept, so the entry does not depend on the route objects after
    // this call.
    std::vector<std::string> texts;
    texts.reserve(routes.size());
    for (const RoutingTableEntry& route : routes)
        texts.push_back(route.ciscoText());
    SetRouteTexts(std::move(texts), nextDevice, hopFeatures);
}

bool PathNodeLogEntryRTE::IsFixupRTE() const {
    return RoutingHop::IsHopHasFeature(m_hopType, RoutingHop::RHT_FIXUP);
}

std::string PathNodeLogEntryRTE::getTitleInfo() const {
    std::string title = "Discovering next hop ";
    const std::pair<int, const char*> kinds[] = {{RoutingHop::RHT_LB, "(Load Balance) "},
                                                 {RoutingHop::RHT_HSRP, "(HSRP Address) "},
                                                 {RoutingHop::RHT_VRRP, "(VRRP Address) "},
                                                 {RoutingHop::RHT_GLBP, "(GLBP Address) "}};
    // The first bit found in list order wins, so the title carries at most one label: a hop with
    // both the load balance and HSRP bits shows only the load balance one.
    for (const auto& [bit, text] : kinds) {
        if (RoutingHop::IsHopHasFeature(m_hopType, bit)) {
            title += text;
            break;
        }
    }
    // SNMP is tested before fix-up, so a hop with both bits is titled as SNMP although getTipInfo
    // still returns the fix-up tip. HSRP with SNMP gives "Discovering next hop (HSRP Address) via
    // SNMP route table".
    if (RoutingHop::IsHopHasFeature(m_hopType, RoutingHop::RHT_SNMP))
        title += "via SNMP route table";
    else if (IsFixupRTE())
        title += "via  fix-up route table";
    else
        title += "via CLI route table";
    return title;
}

std::string PathNodeLogEntryRTE::getHtmlInfo() const {
    std::string html;
    for (const std::string& route : m_routeTexts) {
        // This tests the text built so far, not the position, so an empty first route adds no
        // break before the second.
        if (!html.empty())
            html += "<br/>";
        html += GetHtmlText(route, false);
    }
    if (!m_nextDevice.empty()) {
        html += kLinkSeparator;
        html += GetHyperLinkTextWithTip("next_hop", m_nextDevice, m_nextDevice, "Go to Next Hop");
    }
    return html;
}

std::string PathNodeLogEntryRTE::getTipInfo() const {
    // An empty tip makes PathNodeLog::getTipEntries pass over the entry.
    return IsFixupRTE() ? "Fix-up RT" : std::string();
}

bool PathNodeLogEntryRTE::saveToXml(CMarkup& xml) const {
    for (const std::string& route : m_routeTexts)
        xml.AddElem("rte", route);
    xml.AddElem("next", m_nextDevice);
    xml.AddElem("type", m_hopType);
    return true;
}

bool PathNodeLogEntryRTE::loadFromXml(CMarkup& xml) {
    // The loop below appends, so routes from an earlier fill must go first.
    m_routeTexts.clear();
    std::string route;
    // The number of routes is not stored; reading goes on until no further child is found. This
    // relies on saveToXml writing the routes ahead of the other children.
    while (xml.GetData("rte", route))
        m_routeTexts.push_back(route);
    const bool hasNext = xml.GetData("next", m_nextDevice);
    const bool hasType = xml.GetData("type", m_hopType);
    // At least one route is required, so an entry saved without routes is not taken back when a
    // log is loaded.
    return !m_routeTexts.empty() && hasNext && hasType;
}

// ---- route hop

std::string PathNodeLogEntryRH::getHtmlInfo() const {
    // The names bind by position and must follow kChildren: in, out, next.
    const auto& [in, out, next] = m_texts;
    std::string html;
    if (!in.empty()) {
        html += "[Inbound Interface] ";
        html += GetHtmlText(in, false);
    }
    // The break is needed only between two interfaces; with just one of them known the body is a
    // single line.
    if (!in.empty() && !out.empty())
        html += "<br/>";
    if (!out.empty()) {
        html += "[Outbound Interface] ";
        html += GetHtmlText(out, false);
    }
    if (!next.empty()) {
        html += kLinkSeparator;
        html += GetHyperLinkText("next_hop", next, "Go to Next Hop");
    }
    return html;
}

// ---- manual note

std::string PathNodeLogEntryMenual::getTitleInfo() const {
    // Index 0 is the title and index 1 the content, as in kChildren.
    return LogNoteHtmlFilter::Filter(m_texts[0]);
}

std::string PathNodeLogEntryMenual::getHtmlInfo() const {
    // GetHtmlText would escape the tags of the HTML body and show them as text, so the filter is
    // used instead.
    return LogNoteHtmlFilter::Filter(m_texts[1]);
}
