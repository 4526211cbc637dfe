/*
 * Writes a routing path into the elements of a loaded log page. FillPathLog fills the head and the
 * current device line, then takes the device's stored log or, when there is none, builds one from
 * the path's hops, and renders its entries through the section template. Nothing is kept between
 * calls: all input comes from the arguments. Elements are found by id, and one that the page lacks
 * is skipped without an error.
 */
#include "mapviewer/tracer/path_log_content.h"

#include "core/catalog/device_type.h"
#include "core/text/utf8.h"
#include "graphics/kinds.h"
#include "networkmodel/path/path_node_log.h"
#include "networkmodel/path/path_node_log_entry_factory.h"
#include "networkmodel/path/routing_path.h"
#include "platform/ui/html/html_document.h"

#include <vector>

using vexa::ui::html::HtmlElement;

namespace {

// A name of 15 characters is shown whole; one of 16 is cut to 12 and three dots, which again makes
// 15.
constexpr std::size_t kAppNameMax = 15;
constexpr std::size_t kAppNameShown = 12;
const char* const kEndMark = "  (end)";

void SetText(PathLogContent::Page& page, const char* id, const std::string& text) {
    if (HtmlElement* e = page.GetElementById(id))
        e->SetInnerText(text);
}

void SetHtml(PathLogContent::Page& page, const char* id, const std::string& html) {
    if (HtmlElement* e = page.GetElementById(id))
        e->SetInnerHtml(html);
}

void SetTitle(PathLogContent::Page& page, const char* id, const std::string& title) {
    if (HtmlElement* e = page.GetElementById(id))
        e->SetAttribute("title", title);
}

// An empty display shows the element, "none" hides it.
void Show(PathLogContent::Page& page, const char* id, bool show) {
    if (HtmlElement* e = page.GetElementById(id))
        e->SetDisplay(show ? "" : "none");
}

std::string AddressText(const NetAddress& address) {
    return address.unmaskedAddress().textForm();
}

// The search goes on behind the inserted text, so a replacement that contains the searched text
// does not loop. The searched text must not be empty, as it would then match at every position
// without end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string RedundancySuffix(const RoutingHop& hop) {
    if (hop.isUseHSRP())
        return "(HSRP)";
    if (hop.isUseVRRP())
        return "(VRRP)";
    if (hop.isUseGLBP())
        return "(GLBP)";
    return "";
}

// The result points into the list passed in, so that list must outlive its use.
const RoutingHop* FirstHopOf(const RoutingHopList& hops, const std::string& device) {
    for (const RoutingHop& hop : hops)
        if (hop.curDevice == device)
            return &hop;
    return nullptr;
}

} // namespace

void PathLogContent::FillPathLog(Page& page, const std::string& contentTemplate, const RoutingPath& path,
                                 const std::string& device) {
    ShowPathHead(page, path);
    ShowCurrentDevice(page, device, path);
    PathNodeLog log;
    // A stored log wins; the hops are used only when the path has none for this device.
    if (!path.getPathNodeLog(device, log))
        BuildDeviceLog(log, path, device);
    SetHtml(page, "content", RenderLogHtml(contentTemplate, log));
}

void PathLogContent::ShowPathHead(Page& page, const RoutingPath& path) {
    SetText(page, "source", AddressText(path.getSource()));
    SetText(page, "dest", AddressText(path.getDestination()));
    // Exactly one of the two marks is visible, since the second call takes the opposite value.
    Show(page, "complete", path.isPathComplete);
    Show(page, "failed", !path.isPathComplete);
    ShowApplication(page, path);
    SetText(page, "pathtype", "Path Type: " + GetPathType(path.type));
    Show(page, "datafolder", false);
    Show(page, "df_splite", false);
}

void PathLogContent::ShowApplication(Page& page, const RoutingPath& path) {
    const std::string& app = path.getApplication();
    if (app.empty()) {
        Show(page, "app", false);
        return;
    }
    // Counts characters and not bytes, so a name in a multi-byte script is not cut too early or in
    // the middle of a character. The full name goes into the title.
    if (vexa::text::Utf8CharCount(app) > kAppNameMax) {
        SetText(page, "app", std::string(vexa::text::Utf8Prefix(app, kAppNameShown)) + "...");
        SetTitle(page, "app", app);
    } else {
        SetText(page, "app", app);
        // Clears the title, so a name shown whole has no leftover tooltip.
        SetTitle(page, "app", "");
    }
    Show(page, "app", true);
}

void PathLogContent::ShowCurrentDevice(Page& page, const std::string& device, const RoutingPath& path) {
    Show(page, "curr_act", false);
    std::string shown = device;
    bool matched = false;
    for (const auto& [name, hop] : path.hops) {
        // A device that is the Internet end of a hop is shown as "Internet" instead of by its
        // name. When it starts the hop, the end mark is added only if no next device follows.
        if (hop.curDevice == shown && hop.type == Code(DevType::InternetWan)) {
            shown = std::string("Internet") + (hop.nextDevice.empty() ? kEndMark : "");
            matched = true;
            break;
        }
        // Here the Internet is the target of the hop, so it always gets the end mark.
        if (hop.nextDevice == shown && hop.nextHopType == Code(DevType::InternetWan)) {
            shown = std::string("Internet") + kEndMark;
            matched = true;
            break;
        }
    }
    // For other devices the name is compared with the text of the real destination's address, so
    // only a device named by that address gets the mark.
    if (!matched && device == AddressText(path.getRealDestination()))
        shown += kEndMark;
    SetText(page, "curr_dev", "Current Device: " + shown);
}

void PathLogContent::FillText(Page& page, const std::string& text) {
    SetText(page, "content", text);
}

// Adds entries for each hop that starts at the device. Routers get a route entry with their
// interfaces, other devices a default gateway entry.
void PathLogContent::BuildDeviceLog(PathNodeLog& log, const RoutingPath& path, const std::string& device) {
    const auto [first, last] = path.hops.equal_range(device);
    for (auto it = first; it != last; ++it) {
        const RoutingHop& hop = it->second;
        if (!DeviceType::IsRouterClassType(hop.type)) {
            AddGatewayLog(hop, log, path);
            continue;
        }
        // Without any interface there is nothing to say about the route, so the hop gets no entry.
        if (hop.inIntf.empty() && hop.outIntf.empty())
            continue;
        // For R1 over LAN1 to R2 the entry names R2. If no hop leads out of the segment, the
        // segment's own name stays.
        std::string next = hop.nextDevice;
        // Through a LAN or WAN the log names the device beyond it.
        if (DeviceType::IsWanOrLan(hop.nextHopType))
            if (const RoutingHop* beyond = path.getRoutingHop(next))
                next = beyond->nextDevice;
        log.addLog(PathNodeLogEntryFactory::CreateRouteHopLog(hop.inIntf, hop.outIntf, next), false);
    }
}

void PathLogContent::AddGatewayLog(const RoutingHop& hop, PathNodeLog& log, const RoutingPath& path) {
    // The last hop leads nowhere and so has no gateway.
    if (hop.nextDevice.empty())
        return;
    const std::string suffix = RedundancySuffix(hop);
    const IpAddress sourceGateway(AddressText(path.sourceGw));
    const auto add = [&](const RoutingHop& from) {
        // A gateway set for the path's source takes precedence over the next hop address, for
        // every entry added here.
        const IpAddress gateway = sourceGateway.isNull() ? from.nextHopIp : sourceGateway;
        const std::string& name = from.curDevice;
        const std::string content =
            PathNodeLogEntry::GetHtmlText(name, true) + PathNodeLogEntry::GetHtmlText("  ", false) +
            PathNodeLogEntry::GetHyperLinkTextWithTip("next_hop", name, name, "Go to Next Hop");
        log.addLog(PathNodeLogEntryFactory::CreateMenualLog(
                       "Default Gateway: " + gateway.textForm() + " " + suffix, content),
                   false);
    };
    if (!DeviceType::IsWanOrLan(hop.nextHopType)) {
        add(hop);
        return;
    }
    const auto [first, last] = path.hops.equal_range(hop.nextDevice);
    // Tests for exactly one hop out of the segment. The first comparison must come first, because
    // an empty range may end at end(), which must not be advanced.
    if (first != last && std::next(first) == last) {
        add(first->second);
        return;
    }
    // With several hops out of the segment, the main path and each branch add their own first hop
    // from it, so one device can get several gateway entries. The pointers used below point into
    // these lists, which live until the function returns.
    std::vector<RoutingHopList> branches;
    const RoutingHopList main = path.traverse(branches, false);
    if (const RoutingHop* e = FirstHopOf(main, hop.nextDevice))
        add(*e);
    for (const RoutingHopList& branch : branches)
        if (const RoutingHop* e = FirstHopOf(branch, hop.nextDevice))
            add(*e);
}

// Neighbouring entries with the same title share one section: titles A, A, B make two sections,
// but A, B, A make three. An empty template gives an empty result.
std::string PathLogContent::RenderLogHtml(const std::string& contentTemplate, const PathNodeLog& log) {
    std::string out;
    if (contentTemplate.empty())
        return out;
    const auto& entries = log.getLogEntries();
    std::string title;
    std::string items;
    const auto flush = [&] {
        std::string section = contentTemplate;
        // Titles are HTML already (notes pass the network model's filter); the page's allow-list follows.
        ReplaceAll(section, "<!--title-->", title);
        // Filled in after the title, so a title marker inside an entry's text is not replaced.
        ReplaceAll(section, "<!--content-->", items);
        out += section;
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string entryTitle = entries[i]->getTitleInfo();
        // The first entry has no group before it, so nothing is written out for it. The old title
        // must still be in place when flush runs, so it is changed only afterwards.
        if (i > 0 && entryTitle != title) {
            flush();
            items.clear();
        }
        title = entryTitle;
        items += "<li>" + entries[i]->getHtmlInfo() + "</li>";
    }
    // The loop writes a group only when the title changes, so the last one is still pending here.
    // A log without entries writes no section.
    if (!entries.empty())
        flush();
    return out;
}
