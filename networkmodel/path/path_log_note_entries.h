#pragma once
// Log entries that note what the traffic met at a device: an access list, a VRF route table, policy
// routing, address translation. A log keeps one note per equivalence class of `less`, so each kind
// orders by the fields that make two notes different.

#include "networkmodel/path/path_node_log_entry.h"

#include <string>

// Kind 257. Same direction: by interface; otherwise the inbound note first. The ACL name takes no part.
class PathNodeLogEntryAcl : public ClonableLogEntry<PathNodeLogEntryAcl> {
public:
    explicit PathNodeLogEntryAcl(PathLogType logType = PATH_LOG_ACL) : ClonableLogEntry(logType) {}

    void SetAcl(const std::string& intf, const std::string& acl, bool inbound);
    const std::string& GetInterface() const { return m_intf; }
    const std::string& GetAcl() const { return m_acl; }

    std::string getHtmlInfo() const override;
    std::string getTipInfo() const override;
    bool saveToXml(CMarkup& xml) const override;
    bool loadFromXml(CMarkup& xml) override;
    bool less(const PathNodeLogEntry& other) const override;

private:
    std::string m_intf;
    std::string m_acl;
    bool m_inbound = false;
};

// Kinds 258 (VRF, child "vrf") and 259 (policy, child "pbr"): an interface and a name, ordered by name,
// then by interface.
class PathNodeLogEntryIntfName : public PathNodeLogEntry {
public:
    const std::string& GetInterface() const { return m_intf; }

    std::string getHtmlInfo() const override;
    std::string getTipInfo() const override;
    bool saveToXml(CMarkup& xml) const override;
    bool loadFromXml(CMarkup& xml) override;
    bool less(const PathNodeLogEntry& other) const override;

protected:
    // cls: the link class and the XML child of the name; tip: what goes before the name in the tip.
    PathNodeLogEntryIntfName(PathLogType logType, const char* cls, const char* tip)
        : PathNodeLogEntry(logType), m_class(cls), m_tip(tip) {}
    void set(const std::string& intf, const std::string& name) {
        m_intf = intf;
        m_name = name;
    }

    std::string m_intf;
    std::string m_name;

private:
    const char* m_class;
    const char* m_tip;
};

class PathNodeLogEntryVrf : public PathNodeLogEntryIntfName {
public:
    explicit PathNodeLogEntryVrf(PathLogType logType = PATH_LOG_VRF)
        : PathNodeLogEntryIntfName(logType, "vrf", "VRF: ") {}
    std::unique_ptr<PathNodeLogEntry> clone() const override {
        return std::make_unique<PathNodeLogEntryVrf>(*this);
    }
    void SetVrf(const std::string& intf, const std::string& vrf) { set(intf, vrf); }
    const std::string& GetVrf() const { return m_name; }
};

class PathNodeLogEntryPbr : public PathNodeLogEntryIntfName {
public:
    explicit PathNodeLogEntryPbr(PathLogType logType = PATH_LOG_PBR)
        : PathNodeLogEntryIntfName(logType, "pbr", "PBR: ") {}
    std::unique_ptr<PathNodeLogEntry> clone() const override {
        return std::make_unique<PathNodeLogEntryPbr>(*this);
    }
    void SetPbr(const std::string& intf, const std::string& pbr) { set(intf, pbr); }
    const std::string& GetPbr() const { return m_name; }
};

// Kind 260. Source translations first, then by from address, then by to address (texts).
class PathNodeLogEntryNat : public ClonableLogEntry<PathNodeLogEntryNat> {
public:
    explicit PathNodeLogEntryNat(PathLogType logType = PATH_LOG_NAT) : ClonableLogEntry(logType) {}

    void SetNat(const std::string& inIntf, const std::string& outIntf, const std::string& from,
                const std::string& to, bool source);
    const std::string& GetInInterface() const { return m_in; }
    const std::string& GetOutInterface() const { return m_out; }

    std::string getHtmlInfo() const override;
    std::string getTipInfo() const override;
    bool saveToXml(CMarkup& xml) const override;
    bool loadFromXml(CMarkup& xml) override;
    bool less(const PathNodeLogEntry& other) const override;

private:
    std::string m_from;
    std::string m_to;
    bool m_source = false;
    std::string m_in;
    std::string m_out;
};
