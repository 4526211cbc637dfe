#pragma once
// Log entries that say why the path search failed at a device. All of one kind are equivalent under
// `less`, so a log keeps the first failure of each kind.

#include "networkmodel/path/path_node_log.h"
#include "networkmodel/path/path_node_log_entry.h"
#include "networkmodel/path/text_log_entry.h"

#include <string>
#include <vector>

// Kind 513: a routing loop, with the logs of the devices in it. Loop entries nest whole logs, so
// reading and rendering stop at kMaxLoopDepth nested loops: a deeper loop entry fails to read (and is
// dropped) and renders without its list. The limit is low because the body lists the first device
// twice: the output may double with each level.
class PathNodeLogEntryLoop : public ClonableLogEntry<PathNodeLogEntryLoop> {
public:
    static constexpr int kMaxLoopDepth = 8;

    explicit PathNodeLogEntryLoop(PathLogType logType = PATH_LOG_LOOP) : ClonableLogEntry(logType) {}
    PathNodeLogEntryLoop(std::vector<PathNodeLog> loopLogs, const std::string& current)
        : ClonableLogEntry(PATH_LOG_LOOP), m_loopLogs(std::move(loopLogs)), m_current(current) {}

    const std::vector<PathNodeLog>& getLoopLogs() const { return m_loopLogs; }

    std::string getHtmlInfo() const override;
    bool saveToXml(CMarkup& xml) const override;
    bool loadFromXml(CMarkup& xml) override;

private:
    std::vector<PathNodeLog> m_loopLogs;
    std::string m_current;
};

// Kind 514: no route table for the VRF (empty: the global table) in the data folder.
class PathNodeLogEntryNoRT : public TextLogEntry<PathNodeLogEntryNoRT, 1> {
public:
    static constexpr const char* kChildren[] = {"vrf"};
    explicit PathNodeLogEntryNoRT(PathLogType logType = PATH_LOG_NO_RT,
                                  const std::string& vrf = std::string())
        : TextLogEntry(logType, {vrf}) {}

    std::string getHtmlInfo() const override;
};

// Kinds 515 (no route matches the destination) and 517 (the route points to Null0).
class PathNodeLogEntryNoRTE : public TextLogEntry<PathNodeLogEntryNoRTE, 2> {
public:
    static constexpr const char* kChildren[] = {"vrf", "dest"};
    explicit PathNodeLogEntryNoRTE(PathLogType logType = PATH_LOG_NO_RTE,
                                   const std::string& vrf = std::string(),
                                   const std::string& destination = std::string())
        : TextLogEntry(logType, {vrf, destination}) {}

    std::string getHtmlInfo() const override;
};

// Kind 516: no fix-up route matches the destination.
class PathNodeLogEntryNoFIX_RTE : public TextLogEntry<PathNodeLogEntryNoFIX_RTE, 1> {
public:
    static constexpr const char* kChildren[] = {"dest"};
    explicit PathNodeLogEntryNoFIX_RTE(PathLogType logType = PATH_LOG_NO_FIXUP_RTE,
                                       const std::string& destination = std::string())
        : TextLogEntry(logType, {destination}) {}

    std::string getHtmlInfo() const override;
};

// Kind 518: no device in the workspace holds the address.
class PathNodeLogEntryNoDevice : public TextLogEntry<PathNodeLogEntryNoDevice, 1> {
public:
    static constexpr const char* kChildren[] = {"ip"};
    explicit PathNodeLogEntryNoDevice(PathLogType logType = PATH_LOG_NO_DEVICE,
                                      const std::string& address = std::string())
        : TextLogEntry(logType, {address}) {}

    std::string getHtmlInfo() const override;
};

// Kind 520: the route table could not be retrieved; the second text names the retrieval log.
class PathNodeLogEntryNoRetrieveRT : public TextLogEntry<PathNodeLogEntryNoRetrieveRT, 2> {
public:
    static constexpr const char* kChildren[] = {"vrf", "log"};
    explicit PathNodeLogEntryNoRetrieveRT(PathLogType logType = PATH_LOG_NO_RETRIEVE_RT,
                                          const std::string& vrf = std::string(),
                                          const std::string& log = std::string())
        : TextLogEntry(logType, {vrf, log}) {}

    std::string getHtmlInfo() const override;
};

// Kind 521: the device holding the address was not discovered; the second text names the discovery log.
class PathNodeLogEntryNoDiscover : public TextLogEntry<PathNodeLogEntryNoDiscover, 2> {
public:
    static constexpr const char* kChildren[] = {"ip", "log"};
    explicit PathNodeLogEntryNoDiscover(PathLogType logType = PATH_LOG_NO_DISCOVER,
                                        const std::string& address = std::string(),
                                        const std::string& log = std::string())
        : TextLogEntry(logType, {address, log}) {}

    std::string getHtmlInfo() const override;
};

// Kinds 522 (cancelled by the user), 523 (too many hops) and 526 (no first-hop gateway); no children.
class PathNodeLogEntryNoParam : public ClonableLogEntry<PathNodeLogEntryNoParam> {
public:
    explicit PathNodeLogEntryNoParam(PathLogType logType = PATH_LOG_USER_CANCEL)
        : ClonableLogEntry(logType) {}

    std::string getHtmlInfo() const override;
};

// Kind 524: the route entries reached the configured maximum.
class PathNodeLogEntryMaxRTE : public ClonableLogEntry<PathNodeLogEntryMaxRTE> {
public:
    explicit PathNodeLogEntryMaxRTE(PathLogType logType = PATH_LOG_MAX_RTE, int count = 0)
        : ClonableLogEntry(logType), m_count(count) {}

    std::string getHtmlInfo() const override;
    bool saveToXml(CMarkup& xml) const override;
    bool loadFromXml(CMarkup& xml) override;

private:
    int m_count = 0;
};

// Kind 525: the route names an interface but no next-hop address.
class PathNodeLogEntryNoNextHopIP : public TextLogEntry<PathNodeLogEntryNoNextHopIP, 1> {
public:
    static constexpr const char* kChildren[] = {"intf"};
    explicit PathNodeLogEntryNoNextHopIP(PathLogType logType = PATH_LOG_NO_NEXT_HOP_IP,
                                         const std::string& intf = std::string())
        : TextLogEntry(logType, {intf}) {}

    std::string getHtmlInfo() const override;
};
