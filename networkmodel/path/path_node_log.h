#pragma once
// The log of one device of a stored path: the device name and its entries, kept ordered by the entries'
// `less` (progress first, then notes, then failures). Adding follows rules that let progress at a
// device wipe the failures recorded there before and keep notes from repeating. The log owns its
// entries; pointers it hands out stay valid until it changes.

#include "networkmodel/path/path_node_log_entry.h"

#include <memory>
#include <string>
#include <vector>

class CMarkup;

class PathNodeLog {
public:
    explicit PathNodeLog(const std::string& nodeName = std::string()) : m_nodeName(nodeName) {}
    // Clones every entry, in order.
    PathNodeLog(const PathNodeLog& other);
    PathNodeLog& operator=(const PathNodeLog& other);
    PathNodeLog(PathNodeLog&&) noexcept = default;
    PathNodeLog& operator=(PathNodeLog&&) noexcept = default;
    ~PathNodeLog();

    bool empty() const { return m_logEntries.empty(); }
    // Deletes every entry; the name stays.
    void clear() { m_logEntries.clear(); }
    const std::string& getNodeName() const { return m_nodeName; }
    const std::vector<std::unique_ptr<PathNodeLogEntry>>& getLogEntries() const { return m_logEntries; }

    // Takes the entry. force: appended whatever the list holds. Otherwise a progress entry (kind below
    // 256) first removes the failures (512 and above) at the end of the list, and a note or failure
    // equivalent to one already held is dropped. The list is ordered again, stably: entries `less`
    // cannot tell apart keep the order they were added in.
    void addLog(std::unique_ptr<PathNodeLogEntry> entry, bool force);
    // Entries whose tip text differs from the last tip taken; empty tips are passed over.
    std::vector<const PathNodeLogEntry*> getTipEntries() const;
    // The run of entries of that kind, starting at the first that does not order before a fresh entry
    // of the kind; empty for a kind without an entry class.
    std::vector<const PathNodeLogEntry*> getLogEntriesByLogType(PathLogType logType) const;

    // "nodeName" and "logEntries" inside the current element; true.
    bool saveToXml(CMarkup& xml) const;
    // Replaces the content. False without "nodeName" or "logEntries". Entries are taken in document
    // order as they stand; kinds without a class and entries that fail to read are left out.
    bool loadFromXml(CMarkup& xml);

private:
    std::string m_nodeName;
    std::vector<std::unique_ptr<PathNodeLogEntry>> m_logEntries;
};
