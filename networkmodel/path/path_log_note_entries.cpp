/*
 * Fills, renders, stores and orders the notes about access lists, VRFs, policy routing and address
 * translation. A setter fills a note, the HTML and tip methods render it, and the XML methods
 * write its children and read them back in the same order. The VRF and policy notes share one
 * implementation, told apart by their kind and by two strings given to the constructor.
 * PathNodeLog sorts by less and also uses it to detect repeats, so changing a comparison here
 * changes which notes a log keeps.
 */
#include "networkmodel/path/path_log_note_entries.h"

#include "platform/markup/markup.h"

// ---- ACL

void PathNodeLogEntryAcl::SetAcl(const std::string& intf, const std::string& acl, bool inbound) {
    m_intf = intf;
    m_acl = acl;
    m_inbound = inbound;
}

std::string PathNodeLogEntryAcl::getHtmlInfo() const {
    std::string html = m_inbound ? "Inbound ACL " : "Outbound ACL ";
    html += GetHyperLinkText2("acl", m_acl, m_intf, m_acl);
    html += " at interface ";
    html += GetHtmlText(m_intf, false);
    return html;
}

std::string PathNodeLogEntryAcl::getTipInfo() const {
    return "ACL: " + m_acl;
}

bool PathNodeLogEntryAcl::saveToXml(CMarkup& xml) const {
    xml.AddElem("intf", m_intf);
    xml.AddElem("acl", m_acl);
    xml.AddElem("in", m_inbound ? 1 : 0);
    return true;
}

bool PathNodeLogEntryAcl::loadFromXml(CMarkup& xml) {
    // Each read runs before the results are combined, so a missing child does not stop the later
    // fields from being read.
    const bool intf = xml.GetData("intf", m_intf);
    const bool acl = xml.GetData("acl", m_acl);
    return xml.GetData("in", m_inbound) && intf && acl;
}

bool PathNodeLogEntryAcl::less(const PathNodeLogEntry& other) const {
    const auto* o = dynamic_cast<const PathNodeLogEntryAcl*>(&other);
    // Different kinds fall back to the order by kind number. If the kinds match but the class does
    // not, the base comparison is false both ways and the two entries count as equivalent.
    if (type != other.type || !o)
        return PathNodeLogEntry::less(other);
    // Two inbound ACLs at Gi0/1 named 101 and 102 are equivalent, so an unforced addLog keeps only
    // the one added first.
    if (m_inbound == o->m_inbound)
        return m_intf < o->m_intf;
    // The directions differ here, so this is true for exactly one of the two call orders, as the
    // sort requires.
    return m_inbound;
}

// ---- VRF and policy routing

std::string PathNodeLogEntryIntfName::getHtmlInfo() const {
    std::string html = GetHyperLinkText2(m_class, m_name, m_intf, m_name);
    html += " at interface ";
    html += GetHtmlText(m_intf, false);
    return html;
}

std::string PathNodeLogEntryIntfName::getTipInfo() const {
    return m_tip + m_name;
}

bool PathNodeLogEntryIntfName::saveToXml(CMarkup& xml) const {
    xml.AddElem("intf", m_intf);
    // m_class names the stored child as well as the link class, so a new value would change both
    // the saved form and what the page acts on.
    xml.AddElem(m_class, m_name);
    return true;
}

bool PathNodeLogEntryIntfName::loadFromXml(CMarkup& xml) {
    const bool intf = xml.GetData("intf", m_intf);
    return xml.GetData(m_class, m_name) && intf;
}

bool PathNodeLogEntryIntfName::less(const PathNodeLogEntry& other) const {
    const auto* o = dynamic_cast<const PathNodeLogEntryIntfName*>(&other);
    // The cast succeeds for VRF and policy notes alike; the kind check is what keeps a VRF and a
    // policy with equal names from being equivalent.
    if (type != other.type || !o)
        return PathNodeLogEntry::less(other);
    if (m_name == o->m_name)
        return m_intf < o->m_intf;
    return m_name < o->m_name;
}

// ---- address translation

void PathNodeLogEntryNat::SetNat(const std::string& inIntf, const std::string& outIntf,
                                 const std::string& from, const std::string& to, bool source) {
    m_in = inIntf;
    m_out = outIntf;
    m_from = from;
    m_to = to;
    m_source = source;
}

std::string PathNodeLogEntryNat::getHtmlInfo() const {
    std::string html = m_source ? "Translate the source IP " : "Translate the destination IP ";
    html += GetHtmlText(m_from, false);
    html += " to IP ";
    html += GetHtmlText(m_to, false);
    html += kLinkSeparator;
    // The interfaces travel only in the link's data attributes, inbound first; the visible text
    // shows just the addresses.
    html += GetHyperLinkText2("nat", m_in, m_out, "View NAT Config");
    return html;
}

std::string PathNodeLogEntryNat::getTipInfo() const {
    return "NAT";
}

bool PathNodeLogEntryNat::saveToXml(CMarkup& xml) const {
    xml.AddElem("from", m_from);
    xml.AddElem("to", m_to);
    xml.AddElem("src", m_source ? 1 : 0);
    xml.AddElem("in", m_in);
    xml.AddElem("out", m_out);
    return true;
}

bool PathNodeLogEntryNat::loadFromXml(CMarkup& xml) {
    const bool from = xml.GetData("from", m_from);
    const bool to = xml.GetData("to", m_to);
    const bool source = xml.GetData("src", m_source);
    const bool in = xml.GetData("in", m_in);
    return xml.GetData("out", m_out) && from && to && source && in;
}

bool PathNodeLogEntryNat::less(const PathNodeLogEntry& other) const {
    const auto* o = dynamic_cast<const PathNodeLogEntryNat*>(&other);
    if (type != other.type || !o)
        return PathNodeLogEntry::less(other);
    if (m_source != o->m_source)
        return m_source;
    if (m_from == o->m_from)
        return m_to < o->m_to;
    return m_from < o->m_from;
}
