/*
 * Keeps the entries of one device, owning each through a unique pointer. addLog applies the rules
 * on replaced failures and repeated notes, then sorts, so later calls can count on the order by
 * kind. Loading bypasses those rules and keeps the stored order until the next addLog sorts the
 * list. The query methods return raw pointers into the list, which an addLog, clear or load may
 * leave dangling.
 */
#include "networkmodel/path/path_node_log.h"

#include "networkmodel/path/path_node_log_entry_factory.h"
#include "platform/markup/markup.h"

#include <algorithm>

PathNodeLog::PathNodeLog(const PathNodeLog& other) : m_nodeName(other.m_nodeName) {
    m_logEntries.reserve(other.m_logEntries.size());
    // Unique pointers cannot be copied, and clone keeps the derived class of each entry.
    for (const auto& entry : other.m_logEntries)
        m_logEntries.push_back(entry->clone());
}

PathNodeLog& PathNodeLog::operator=(const PathNodeLog& other) {
    // The clones are made before anything here changes, so a throwing clone leaves this log as it
    // was. The move then selects the move assignment, not this operator again.
    if (this != &other) {
        PathNodeLog copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PathNodeLog::~PathNodeLog() = default;

void PathNodeLog::addLog(std::unique_ptr<PathNodeLogEntry> entry, bool force) {
    if (!entry)
        return;
    if (!force) {
        if (entry->type < 256) {
            // With kinds 2, 257 and 514 held, adding kind 1 removes 514 and leaves 1, 2, 257.
            // Notes stop the loop, so they survive.
            while (!m_logEntries.empty() && m_logEntries.back()->type >= 512)
                m_logEntries.pop_back();
        } else {
            // A linear scan rather than a binary search: a log read from a map holds its entries in
            // stored order, which need not be ordered.
            const bool held = std::any_of(m_logEntries.begin(), m_logEntries.end(), [&](const auto& e) {
                // Neither orders before the other, which is what equivalent means here; fields
                // that less ignores may still differ.
                return !e->less(*entry) && !entry->less(*e);
            });
            if (held)
                return;
        }
    }
    m_logEntries.push_back(std::move(entry));
    std::stable_sort(m_logEntries.begin(), m_logEntries.end(),
                     [](const auto& a, const auto& b) { return a->less(*b); });
}

std::vector<const PathNodeLogEntry*> PathNodeLog::getTipEntries() const {
    std::vector<const PathNodeLogEntry*> tips;
    std::string last;
    for (const auto& entry : m_logEntries) {
        std::string tip = entry->getTipInfo();
        // Only neighbouring repeats are dropped: tips A, A, B, A give three entries. An empty tip
        // does not reset the last one, so A, empty, A gives one.
        if (!tip.empty() && tip != last) {
            tips.push_back(entry.get());
            last = std::move(tip);
        }
    }
    return tips;
}

std::vector<const PathNodeLogEntry*> PathNodeLog::getLogEntriesByLogType(PathLogType logType) const {
    std::vector<const PathNodeLogEntry*> found;
    const std::unique_ptr<PathNodeLogEntry> probe = PathNodeLogEntryFactory::CreateEntryByType(logType);
    if (!probe)
        return found;
    auto it = std::find_if(m_logEntries.begin(), m_logEntries.end(),
                           [&](const auto& e) { return !e->less(*probe); });
    for (; it != m_logEntries.end() && (*it)->type == logType; ++it)
        found.push_back(it->get());
    return found;
}

bool PathNodeLog::saveToXml(CMarkup& xml) const {
    xml.AddElem("nodeName", m_nodeName);
    xml.AddElem("logEntries");
    xml.IntoElem();
    for (const auto& entry : m_logEntries) {
        xml.AddElem("logEntry");
        xml.SetAttrib("type", static_cast<int>(entry->type));
        xml.IntoElem();
        entry->saveToXml(xml);
        xml.OutOfElem();
    }
    xml.OutOfElem();
    return true;
}

bool PathNodeLog::loadFromXml(CMarkup& xml) {
    clear();
    // The entries are already gone at this point, so a failed load leaves the log without entries.
    if (!xml.GetData("nodeName", m_nodeName) || !xml.FindElem("logEntries"))
        return false;
    xml.IntoElem();
    while (xml.FindElem("logEntry")) {
        // Starts at 0, a kind for which the factory creates nothing.
        int kind = 0;
        xml.GetAttrib("type", kind);
        std::unique_ptr<PathNodeLogEntry> entry = PathNodeLogEntryFactory::CreateEntryByType(kind);
        // Skipping happens before IntoElem, so the matching OutOfElem must not run either.
        if (!entry)
            continue;
        xml.IntoElem();
        if (entry->loadFromXml(xml))
            m_logEntries.push_back(std::move(entry));
        // Runs whether or not the entry was taken, so the search for the next one continues at the
        // right level.
        xml.OutOfElem();
    }
    xml.OutOfElem();
    return true;
}
