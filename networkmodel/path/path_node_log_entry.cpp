/*
 * Supplies the default behaviour of log entries and the HTML helpers that the kinds build their
 * bodies from. The defaults suit a kind without children or tip: its title comes from the kind,
 * and saving and loading succeed without touching the XML. The link functions differ only in the
 * attributes they pass to MakeLink, which sends values and link text through GetHtmlText.
 */
#include "networkmodel/path/path_node_log_entry.h"

#include "core/text/stl_helper.h"
#include "platform/markup/markup.h"

#include <initializer_list>

std::string PathNodeLogEntry::getTitleInfo() const {
    return GetPathLogTypeStr(type);
}

std::string PathNodeLogEntry::getTipInfo() const {
    return std::string();
}

bool PathNodeLogEntry::saveToXml(CMarkup&) const {
    return true;
}

bool PathNodeLogEntry::loadFromXml(CMarkup&) {
    // Must be true for a kind without children, since PathNodeLog::loadFromXml drops entries that
    // return false.
    return true;
}

bool PathNodeLogEntry::less(const PathNodeLogEntry& other) const {
    // Strict, so two entries of one kind are equivalent; an unforced addLog relies on this to drop
    // a repeat when the kind does not override less.
    return type < other.type;
}

std::string PathNodeLogEntry::GetPathLogTypeStr(PathLogType logType) {
    switch (logType) {
    case PATH_LOG_ROUTE_HOP:
    case PATH_LOG_MANUAL:
        return "Current Hop ";
    case PATH_LOG_ACL:
        return "<span style=\"color:red\">Warning:</span> Traffic filtering ACL found at current hop";
    case PATH_LOG_VRF:
        return "<span style=\"color:red\">Note:</span> VRF route table used at current hop";
    case PATH_LOG_PBR:
        return "<span style=\"color:red\">Warning:</span> Policy-base Routing (PBR) found at current hop";
    case PATH_LOG_NAT:
        return "<span style=\"color:red\">NAT</span> Translation";
    default:
        break;
    }
    // Any kind above 512 shares the failure title, including numbers without an enumerator. What
    // remains, such as a route entry, gets an empty text.
    return logType > 512 ? "<span style=\"color:red\">Path discovery Failed...</span>" : std::string();
}

std::string PathNodeLogEntry::GetHtmlText(const char* text, bool keepSpace) {
    // Escaping must come before the blanks are replaced; the other way round, the ampersand of
    // each inserted entity would be escaped too. Four blanks become " &nbsp; &nbsp;".
    std::string html = CMarkup::EscapeText(text ? text : "", CMarkup::kEscapeQuotes);
    if (!keepSpace)
        StlHelper::replaceString(html, "  ", " &nbsp;");
    return html;
}

namespace {

// Holds a reference, so the value must outlive the MakeLink call; the callers pass their own
// parameters.
struct LinkAttrib {
    const char* name;
    const std::string& value;
};

// <a href="javascript:void(0);" class="cls" name="value"...>text</a>
std::string MakeLink(const std::string& cls, std::initializer_list<LinkAttrib> attribs,
                     const std::string& text) {
    std::string link = "<a href=\"javascript:void(0);\" class=\"";
    link += cls;
    link += '"';
    for (const LinkAttrib& a : attribs) {
        link += ' ';
        link += a.name;
        link += "=\"";
        // Blanks are kept because a non-breaking space is a different character and would change
        // the value the page reads back.
        link += PathNodeLogEntry::GetHtmlText(a.value, true);
        link += '"';
    }
    link += '>';
    link += PathNodeLogEntry::GetHtmlText(text, false);
    link += "</a>";
    return link;
}

} // namespace

std::string PathNodeLogEntry::GetHyperLinkText(const std::string& cls, const std::string& data,
                                               const std::string& text) {
    return MakeLink(cls, {{"data", data}}, text);
}

std::string PathNodeLogEntry::GetHyperLinkText2(const std::string& cls, const std::string& data,
                                                const std::string& data1, const std::string& text) {
    // For an ACL note, data is the ACL name and data1 the interface.
    return MakeLink(cls, {{"data", data}, {"data1", data1}}, text);
}

std::string PathNodeLogEntry::GetHyperLinkTextWithTip(const std::string& cls, const std::string& data,
                                                      const std::string& title, const std::string& text) {
    return MakeLink(cls, {{"data", data}, {"title", title}}, text);
}
