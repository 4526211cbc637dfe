#pragma once
// One note in a device's path log: a route match, the hop taken, a filter or translation met, a manual
// note, or why the path search failed there. Each kind renders itself for the path log page (a title,
// an HTML body whose link classes the page acts on, a short tip drawn on the map), writes and reads its
// children inside a "logEntry" element, clones itself, and orders itself against other entries so a
// log can sort and de-duplicate them.

#include <cstdint>
#include <memory>
#include <string>

class CMarkup;

// Kinds below 256 record progress, 256 to 511 notes about the traffic, 513 and above failures.
enum PathLogType : int32_t {
    PATH_LOG_ROUTE_ENTRY = 1,
    PATH_LOG_ROUTE_HOP = 2,
    PATH_LOG_MANUAL = 3,
    PATH_LOG_ACL = 257,
    PATH_LOG_VRF = 258,
    PATH_LOG_PBR = 259,
    PATH_LOG_NAT = 260,
    PATH_LOG_LOOP = 513,
    PATH_LOG_NO_RT = 514,
    PATH_LOG_NO_RTE = 515,
    PATH_LOG_NO_FIXUP_RTE = 516,
    PATH_LOG_NULL0 = 517,
    PATH_LOG_NO_DEVICE = 518,
    PATH_LOG_DUP_IP = 519, // recorded by no entry
    PATH_LOG_NO_RETRIEVE_RT = 520,
    PATH_LOG_NO_DISCOVER = 521,
    PATH_LOG_USER_CANCEL = 522,
    PATH_LOG_MAX_HOP = 523,
    PATH_LOG_MAX_RTE = 524,
    PATH_LOG_NO_NEXT_HOP_IP = 525,
    PATH_LOG_NO_GATEWAY = 526,
};

class PathNodeLogEntry {
public:
    PathNodeLogEntry() = default;
    explicit PathNodeLogEntry(PathLogType logType) : type(logType) {}
    PathNodeLogEntry(const PathNodeLogEntry&) = default;
    PathNodeLogEntry& operator=(const PathNodeLogEntry&) = default;
    virtual ~PathNodeLogEntry() = default;

    virtual std::unique_ptr<PathNodeLogEntry> clone() const = 0;
    // Default: GetPathLogTypeStr of the kind.
    virtual std::string getTitleInfo() const;
    virtual std::string getHtmlInfo() const = 0;
    // Default: empty.
    virtual std::string getTipInfo() const;
    // Adds the kind's children at the current position; true.
    virtual bool saveToXml(CMarkup& xml) const;
    // Reads the children in written order; true only when every child of the kind was found.
    virtual bool loadFromXml(CMarkup& xml);
    // Entries of different kinds order by kind; the default leaves entries of one kind equivalent.
    virtual bool less(const PathNodeLogEntry& other) const;

    // ---- texts shared by the entries and the path log page
    static std::string GetPathLogTypeStr(PathLogType logType);
    // Escaped for HTML, quotes included; unless keepSpace, each pair of blanks becomes " &nbsp;" so
    // runs of blanks survive. A null text counts as empty.
    static std::string GetHtmlText(const char* text, bool keepSpace);
    static std::string GetHtmlText(const std::string& text, bool keepSpace) {
        return GetHtmlText(text.c_str(), keepSpace);
    }
    // Links the page acts on by class; the class goes in as it stands, data and title escaped keeping
    // blanks, the link text escaped without.
    static std::string GetHyperLinkText(const std::string& cls, const std::string& data,
                                        const std::string& text);
    static std::string GetHyperLinkText2(const std::string& cls, const std::string& data,
                                         const std::string& data1, const std::string& text);
    static std::string GetHyperLinkTextWithTip(const std::string& cls, const std::string& data,
                                               const std::string& title, const std::string& text);

    // Put between a message and the links after it: GetHtmlText of two blanks.
    static constexpr const char* kLinkSeparator = " &nbsp;";

    PathLogType type = static_cast<PathLogType>(0);
};

// Gives an entry class its clone.
template <class Derived> class ClonableLogEntry : public PathNodeLogEntry {
public:
    using PathNodeLogEntry::PathNodeLogEntry;
    std::unique_ptr<PathNodeLogEntry> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
