#pragma once
// Log entries that record progress at a device: the routes matched, the hop taken, a manual note.

#include "networkmodel/path/path_node_log_entry.h"
#include "networkmodel/path/text_log_entry.h"

#include <string>
#include <vector>

class RoutingTableEntry;

// Kind 1: the route table lines that matched, the device they lead to, and the feature bits of the
// hop that was chosen (RoutingHop's RHT_ bits).
class PathNodeLogEntryRTE : public ClonableLogEntry<PathNodeLogEntryRTE> {
public:
    explicit PathNodeLogEntryRTE(PathLogType logType = PATH_LOG_ROUTE_ENTRY) : ClonableLogEntry(logType) {}

    void SetRouteTexts(std::vector<std::string> routeTexts, const std::string& nextDevice, int hopFeatures);
    // Keeps each route's command-output line.
    void SetRoutingTableEntries(const std::vector<RoutingTableEntry>& routes, const std::string& nextDevice,
                                int hopFeatures);
    const std::vector<std::string>& getRouteTexts() const { return m_routeTexts; }
    const std::string& getNextDevice() const { return m_nextDevice; }
    int getHopFeatures() const { return m_hopType; }
    bool IsFixupRTE() const;

    std::string getTitleInfo() const override;
    std::string getHtmlInfo() const override;
    std::string getTipInfo() const override;
    bool saveToXml(CMarkup& xml) const override;
    bool loadFromXml(CMarkup& xml) override;

private:
    std::vector<std::string> m_routeTexts;
    std::string m_nextDevice;
    int m_hopType = 0;
};

// Kind 2: the hop taken, with the interfaces the traffic entered and left by.
class PathNodeLogEntryRH : public TextLogEntry<PathNodeLogEntryRH, 3> {
public:
    static constexpr const char* kChildren[] = {"in", "out", "next"};
    explicit PathNodeLogEntryRH(PathLogType logType = PATH_LOG_ROUTE_HOP) : TextLogEntry(logType) {}
    PathNodeLogEntryRH(const std::string& inIntf, const std::string& outIntf, const std::string& nextDevice)
        : TextLogEntry(PATH_LOG_ROUTE_HOP, {inIntf, outIntf, nextDevice}) {}

    std::string getHtmlInfo() const override;
};

// Kind 3: a note with a title and an HTML body. Both come from maps, so both are shown through
// LogNoteHtmlFilter.
class PathNodeLogEntryMenual : public TextLogEntry<PathNodeLogEntryMenual, 2> {
public:
    static constexpr const char* kChildren[] = {"title", "content"};
    explicit PathNodeLogEntryMenual(PathLogType logType = PATH_LOG_MANUAL) : TextLogEntry(logType) {}
    PathNodeLogEntryMenual(const std::string& title, const std::string& content)
        : TextLogEntry(PATH_LOG_MANUAL, {title, content}) {}

    std::string getTitleInfo() const override;
    std::string getHtmlInfo() const override;
};
