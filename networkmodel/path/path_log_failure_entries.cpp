/*
 * Builds the HTML bodies of the failure entries and stores the loop and entry-count kinds as XML.
 * Each getHtmlInfo joins fixed wording with stored values; texts go through GetHtmlText or
 * GetHyperLinkText, and the link names used here also stand in kLinkClasses of the log note
 * filter. Loop entries hold whole device logs, so rendering and reading can come back to the same
 * methods through LoopItem and PathNodeLog. Two per-thread counters bound that recursion. A kind's
 * saveToXml and loadFromXml must agree on child names and order.
 */
#include "networkmodel/path/path_log_failure_entries.h"

#include "platform/markup/markup.h"

namespace {

// Nesting of the loop entries being read, and being rendered, on this thread.
thread_local int t_loopReadDepth = 0;
thread_local int t_loopRenderDepth = 0;

class LoopDepthGuard {
public:
    // Counts itself on entry, so the outermost loop has depth 1; depth 8 still passes and depth 9
    // is too deep.
    explicit LoopDepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    // Runs on the early returns as well, which brings the count back for the next entry on this
    // thread.
    ~LoopDepthGuard() { --m_depth; }
    LoopDepthGuard(const LoopDepthGuard&) = delete;
    LoopDepthGuard& operator=(const LoopDepthGuard&) = delete;
    bool tooDeep() const { return m_depth > PathNodeLogEntryLoop::kMaxLoopDepth; }

private:
    int& m_depth;
};

std::string LoopItem(const PathNodeLog& log) {
    std::string item = "<li>";
    item += PathNodeLogEntry::GetHtmlText(log.getNodeName(), false);
    item += PathNodeLogEntry::kLinkSeparator;
    item += PathNodeLogEntry::GetHyperLinkText("telnet", log.getNodeName(), "Telnet/SSH");
    item += "<ul>";
    for (const auto& entry : log.getLogEntries()) {
        item += "<li>";
        // A loop entry in this log re-enters PathNodeLogEntryLoop::getHtmlInfo here, one level
        // deeper.
        item += entry->getHtmlInfo();
        item += "</li>";
    }
    item += "</ul></li>";
    return item;
}

} // namespace

// ---- routing loop

std::string PathNodeLogEntryLoop::getHtmlInfo() const {
    std::string html = "Detected a routing loop:";
    LoopDepthGuard depth(t_loopRenderDepth);
    // Either case leaves just the heading; front() below needs at least one log.
    if (depth.tooDeep() || m_loopLogs.empty())
        return html;
    // The first device is listed again at the end, closing the loop; its item is built once, so a
    // nested loop in it does not double the work at every level.
    const std::string firstItem = LoopItem(m_loopLogs.front());
    html += "<ul>";
    html += firstItem;
    for (std::size_t i = 1; i < m_loopLogs.size(); ++i)
        html += LoopItem(m_loopLogs[i]);
    // Logs A, B, C thus list as A, B, C, A; a single log A lists as A, A.
    html += firstItem;
    html += "</ul>";
    return html;
}

bool PathNodeLogEntryLoop::saveToXml(CMarkup& xml) const {
    for (const PathNodeLog& log : m_loopLogs) {
        xml.AddElem("loop");
        xml.IntoElem();
        log.saveToXml(xml);
        xml.OutOfElem();
    }
    // Written after the loop elements because loadFromXml looks for it once they are used up.
    xml.AddElem("cur", m_current);
    return true;
}

bool PathNodeLogEntryLoop::loadFromXml(CMarkup& xml) {
    // Cleared before the depth test, so a refused entry is left without logs.
    m_loopLogs.clear();
    LoopDepthGuard depth(t_loopReadDepth);
    if (depth.tooDeep())
        return false;
    while (xml.FindElem("loop")) {
        xml.IntoElem();
        PathNodeLog log;
        // A log that can't be read is dropped and the others stay; OutOfElem still runs, so that
        // the next search goes on among this entry's children.
        if (log.loadFromXml(xml))
            m_loopLogs.push_back(std::move(log));
        xml.OutOfElem();
    }
    // Read even if no log was kept; the entry then fails as a whole.
    const bool hasCurrent = xml.GetData("cur", m_current);
    return hasCurrent && !m_loopLogs.empty();
}

// ---- no route table

std::string PathNodeLogEntryNoRT::getHtmlInfo() const {
    const std::string& vrf = m_texts[0];
    std::string html;
    if (vrf.empty()) {
        html = "Route table of current hop";
    } else {
        html = "Route table for VRF ";
        html += GetHtmlText(vrf, false);
    }
    html += " doesn't exist in current Data Folder... Please select another ";
    html += GetHyperLinkText("path_option", std::string(), "Data Folder");
    html += " or try to discover path via ";
    html += GetHyperLinkText("live_path", std::string(), "Live Network");
    return html;
}

// ---- no matching route, Null0

std::string PathNodeLogEntryNoRTE::getHtmlInfo() const {
    const std::string& vrf = m_texts[0];
    const std::string& dest = m_texts[1];
    std::string html;
    // The Null0 wording leaves out the destination; the two route table links below follow in both
    // cases.
    if (type == PATH_LOG_NULL0) {
        html = "The Next Hop is NULL0.";
    } else {
        html = "No matching route for ";
        html += GetHtmlText(dest, false);
        // An empty VRF drops the name from the sentence; the links still get the empty text.
        if (vrf.empty()) {
            html += " in the route table...";
        } else {
            html += " in the route table of VRF \"";
            html += GetHtmlText(vrf, false);
            html += "\"...";
        }
    }
    html += kLinkSeparator;
    html += GetHyperLinkText("view_rt", vrf, "View Route Table");
    html += kLinkSeparator;
    html += GetHyperLinkText("compare_rt", vrf, "Compare Route Table");
    return html;
}

// ---- no matching fix-up route

std::string PathNodeLogEntryNoFIX_RTE::getHtmlInfo() const {
    const std::string& dest = m_texts[0];
    std::string html = "No matching route for ";
    html += GetHtmlText(dest, false);
    html += " in the fix-up route table...";
    html += kLinkSeparator;
    html += GetHyperLinkText("add_fixup", dest, "Add Fixup Route Entry");
    return html;
}

// ---- no device, not discovered

namespace {

std::string NotInWorkspace(const std::string& address) {
    std::string html = "IP ";
    html += PathNodeLogEntry::GetHtmlText(address, false);
    // Ends with the separator so that the caller can append its link directly.
    html += " doesn't exist in current workspace...";
    html += PathNodeLogEntry::kLinkSeparator;
    return html;
}

} // namespace

std::string PathNodeLogEntryNoDevice::getHtmlInfo() const {
    const std::string& ip = m_texts[0];
    return NotInWorkspace(ip) + GetHyperLinkText("discover", ip, "Discover It Now");
}

std::string PathNodeLogEntryNoDiscover::getHtmlInfo() const {
    const std::string& ip = m_texts[0];
    const std::string& log = m_texts[1];
    std::string html = NotInWorkspace(ip);
    html += GetHyperLinkText("discover_log", log, "View Log");
    html += kLinkSeparator;
    html += GetHyperLinkText("discover", ip, "Discover");
    return html;
}

// ---- route table not retrieved

std::string PathNodeLogEntryNoRetrieveRT::getHtmlInfo() const {
    // Index 0 holds the VRF, which this body doesn't show.
    const std::string& log = m_texts[1];
    std::string html = "Failed to retrieve the route table...";
    html += kLinkSeparator;
    html += GetHyperLinkText("retrieve_log", log, "View Log");
    return html;
}

// ---- without parameters

std::string PathNodeLogEntryNoParam::getHtmlInfo() const {
    switch (type) {
    case PATH_LOG_USER_CANCEL:
        return "Aborted path discovery by user...";
    case PATH_LOG_MAX_HOP:
        return "Reaching maximum hop counts...";
    case PATH_LOG_NO_GATEWAY:
        return "No router can be found as the first hop gateway for the source.";
    // Other kinds give an empty body; a new kind of this class needs its own case here.
    default:
        return std::string();
    }
}

// ---- too many route entries

std::string PathNodeLogEntryMaxRTE::getHtmlInfo() const {
    std::string html = "Reach the limit of maximum route entries (";
    html += std::to_string(m_count);
    // This wording goes out as HTML, so its '>' is already written as an entity.
    html += ") set in the Options &gt; Route Table field... Adjust that option ";
    html += GetHyperLinkText("global_option", std::string(), "here");
    html += ".";
    return html;
}

bool PathNodeLogEntryMaxRTE::saveToXml(CMarkup& xml) const {
    xml.AddElem("count", m_count);
    return true;
}

bool PathNodeLogEntryMaxRTE::loadFromXml(CMarkup& xml) {
    // A missing count child makes the load fail.
    return xml.GetData("count", m_count);
}

// ---- no next-hop address

std::string PathNodeLogEntryNoNextHopIP::getHtmlInfo() const {
    const std::string& intf = m_texts[0];
    std::string html = "The next hop IP address is not configured in route entry for the interface ";
    html += GetHtmlText(intf, false);
    html += ".";
    return html;
}
