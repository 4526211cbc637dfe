#pragma once
// Shared by the stored-path tests: a canonical form of XML trees, so fixtures compare parsed trees
// rather than bytes, and short builders of hops.

#include "networkmodel/path/routing_hop.h"
#include "platform/markup/markup.h"

#include <string>

namespace pathtest {

// One line per element: indentation, name, attributes in document order, then "=" and its text.
inline void DumpLevel(CMarkup& xml, std::string& out, int depth) {
    while (xml.FindElem()) {
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
        out += xml.GetTagName();
        for (const std::string& attr : xml.GetAttribNams())
            out += " @" + attr + "=" + xml.GetAttrib(attr);
        out += "=" + xml.GetData() + "\n";
        xml.IntoElem();
        DumpLevel(xml, out, depth + 1);
        xml.OutOfElem();
    }
}

inline std::string TreeOf(const std::string& doc) {
    CMarkup xml;
    if (!xml.SetDoc(doc))
        return "(not XML: " + xml.GetError() + ")";
    std::string out;
    DumpLevel(xml, out, 0);
    return out;
}

// A hop from cur to next.
inline RoutingHop Hop(const std::string& cur, const std::string& next, bool master = false) {
    RoutingHop hop(cur);
    hop.nextDevice = next;
    hop.setMaster(master);
    return hop;
}

// "cur>next" for hop lists.
inline std::string HopText(const RoutingHop& hop) {
    return hop.curDevice + ">" + hop.nextDevice;
}

} // namespace pathtest
