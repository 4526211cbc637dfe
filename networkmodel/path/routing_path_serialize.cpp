/*
 * Writes and reads stored paths as XML through a CMarkup cursor. The path serializer nests the hop
 * serializer, which nests the location serializer, and each node log handles its own children. The
 * savers step back out of what they entered, and so do the hop and location loaders, which keeps
 * the cursor on the right level for the next sibling. Reading searches forward, so the order of
 * the load calls has to follow the order in which save adds the children.
 */
#include "networkmodel/path/routing_path_serialize.h"

#include "networkmodel/path/routing_path.h"
#include "platform/markup/markup.h"

namespace {

// The result may point into name, so it must be used while that string is alive; the callers pass
// it straight to AddElem.
const char* ElementName(const std::string& name, const char* fallback) {
    return name.empty() ? fallback : name.c_str();
}

// An identifier as stored: the leading signed decimal number; 0 when absent or not a number.
OVGuid2 ReadIdentifier(CMarkup& xml, const char* name) {
    long long value = 0;
    xml.GetData(name, value);
    return OVGuid2(value);
}

// Line feeds become CR LF; one that already follows a CR stays, so a log read and written again
// does not grow.
std::string WithCrLf(const std::string& text) {
    // For example, "a", LF, "b", CR, LF becomes "a", CR, LF, "b", CR, LF: only the first line feed
    // gains a carriage return.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// Non-empty text of the child, built into an address; false when the child is absent or empty.
bool ReadAddressText(CMarkup& xml, const char* name, std::string& text) {
    // load reuses one string for several addresses, so it is emptied first to keep an earlier
    // address out of this one.
    text.clear();
    return xml.GetData(name, text) && !text.empty();
}

} // namespace

// ---- path

bool RoutingPathSerialize::save(CMarkup& xml, const RoutingPath& path, const std::string& name) {
    xml.AddElem(ElementName(name, "RoutingPath"));
    xml.IntoElem();
    xml.AddElem("id", static_cast<long long>(path.id));
    xml.AddElem("parentId", static_cast<long long>(path.parentId));
    xml.AddElem("type", path.type);
    xml.AddElem("Orientation", path.orientation);
    xml.AddElem("name", path.name);
    xml.AddElem("description", path.description);
    xml.AddElem("destIp", path.getDestination().textFormByMaskLen());
    // Written only when it differs from the destination; load calls setRealDestination only if the
    // child is there. The real source below follows the same rule.
    if (path.getRealDestination() != path.getDestination())
        xml.AddElem("realDestIp", path.getRealDestination().textFormByMaskLen());
    xml.AddElem("startIp", path.getSource().textFormByMaskLen());
    if (path.getRealSource() != path.getSource())
        xml.AddElem("realStartIp", path.getRealSource().textFormByMaskLen());
    xml.AddElem("startDevice", path.startDevice);
    xml.AddElem("sourceGw", path.sourceGw.textFormByMaskLen());
    xml.AddElem("destGw", path.destGw.textFormByMaskLen());
    xml.AddElem("isPathComplete", path.isPathComplete ? 1 : 0);
    xml.AddElem("failureExpl", path.failureExpl);
    xml.AddElem("mapId", static_cast<long long>(path.mapId));
    xml.AddElem("createTime", path.createTime);
    xml.AddElem("log", path.log);

    // The cursor steps in and out only if the element was added; otherwise the unmatched steps
    // would move it off the path's level.
    if (xml.AddElem("hops")) {
        xml.IntoElem();
        // The empty name makes each element a "RoutingHop", the name load searches for. The table
        // key is not written, as load rebuilds it from curDevice.
        for (const auto& entry : path.hops)
            RoutingHopSerialize::save(xml, entry.second, std::string());
        xml.OutOfElem();
    }
    if (xml.AddElem("logInfo")) {
        xml.IntoElem();
        for (const auto& entry : path.getLogInfo()) {
            if (!xml.AddElem("nodeLog"))
                continue;
            xml.IntoElem();
            entry.second.saveToXml(xml);
            xml.OutOfElem();
        }
        xml.OutOfElem();
    }
    xml.AddElem("dataFolder", path.getDataFolderPath());
    xml.AddElem("application", path.getApplication());
    xml.OutOfElem();
    return true;
}

bool RoutingPathSerialize::load(CMarkup& xml, RoutingPath& path) {
    xml.IntoElem();
    path.id = ReadIdentifier(xml, "id");
    path.parentId = ReadIdentifier(xml, "parentId");
    xml.GetData("type", path.type);
    // A boolean "forward" is accepted as another form of the orientation: true gives 0, false
    // gives 1. "Orientation" is read afterwards and wins when both are present; save writes only
    // that one.
    bool forward = true;
    if (xml.GetData("forward", forward))
        path.orientation = forward ? 0 : 1;
    xml.GetData("Orientation", path.orientation);
    xml.GetData("name", path.name);
    xml.GetData("description", path.description);

    // The destination may also be stored as a nested location element; a non-empty "destIp" read
    // after it takes precedence.
    if (xml.FindElem("destination")) {
        IpLocation location;
        IPLocSerialize::load(xml, location);
        path.setDestination(NetAddress(location));
    }
    std::string text;
    if (ReadAddressText(xml, "destIp", text))
        path.setDestination(NetAddress(text));
    if (ReadAddressText(xml, "realDestIp", text))
        path.setRealDestination(NetAddress(text));
    // Unlike the other addresses, the source is set even when its child is absent or empty.
    // Clearing the text keeps the destination read above from being taken for it.
    text.clear();
    xml.GetData("startIp", text);
    path.setSource(NetAddress(text));
    if (ReadAddressText(xml, "realStartIp", text))
        path.setRealSource(NetAddress(text));

    xml.GetData("startDevice", path.startDevice);
    if (ReadAddressText(xml, "sourceGw", text))
        NetAddress::fromString(text, path.sourceGw);
    if (ReadAddressText(xml, "destGw", text))
        NetAddress::fromString(text, path.destGw);
    xml.GetData("isPathComplete", path.isPathComplete);
    xml.GetData("failureExpl", path.failureExpl);
    path.mapId = ReadIdentifier(xml, "mapId");
    xml.GetData("createTime", path.createTime);
    // XML parsing commonly reduces CR LF to a lone line feed, so the log's line ends are restored
    // here.
    if (xml.GetData("log", path.log))
        path.log = WithCrLf(path.log);

    // Emptied even when the document has no "hops" element, so hops of an earlier load never mix
    // with the new ones.
    path.hops.clear();
    if (xml.FindElem("hops")) {
        xml.IntoElem();
        while (xml.FindElem("RoutingHop")) {
            RoutingHop hop;
            RoutingHopSerialize::load(xml, hop);
            // Keyed by the device the hop leaves, which is the key the path walk looks hops up by.
            path.hops.emplace(hop.curDevice, hop);
        }
        xml.OutOfElem();
    }
    if (xml.FindElem("logInfo")) {
        PathNodeLog nodeLog;
        xml.IntoElem();
        while (xml.FindElem("nodeLog")) {
            xml.IntoElem();
            // A log that fails to load is not added, but the cursor still steps out below so that
            // the search finds the next "nodeLog".
            if (nodeLog.loadFromXml(xml))
                path.addPathNodeLog(nodeLog);
            xml.OutOfElem();
        }
        xml.OutOfElem();
    }
    if (xml.GetData("dataFolder", text))
        path.setDataFolderPath(text);
    if (xml.GetData("application", text))
        path.setApplication(text);
    return true;
}

// ---- hop

bool RoutingHopSerialize::save(CMarkup& xml, const RoutingHop& hop, const std::string& name) {
    xml.AddElem(ElementName(name, "RoutingHop"));
    xml.IntoElem();
    xml.AddElem("curDevice", hop.curDevice);
    xml.AddElem("type", hop.type);
    xml.AddElem("nextDevice", hop.nextDevice);
    xml.AddElem("nextHopIp", hop.nextHopIp.textForm());
    xml.AddElem("outIntf", hop.outIntf);
    xml.AddElem("nextHopType", hop.nextHopType);
    xml.AddElem("routeHopType", hop.routeHopType);
    xml.AddElem("alg", static_cast<int>(hop.alg));
    // The nested saver steps back out, so "inIntf" lands beside "destination" and not inside it.
    IPLocSerialize::save(xml, hop.destination, "destination");
    xml.AddElem("inIntf", hop.inIntf);
    xml.OutOfElem();
    return true;
}

bool RoutingHopSerialize::load(CMarkup& xml, RoutingHop& hop) {
    // If the element cannot be entered, the hop stays as it is and there is no level to step out
    // of.
    if (!xml.IntoElem())
        return true;
    xml.GetData("curDevice", hop.curDevice);
    xml.GetData("type", hop.type);
    xml.GetData("nextDevice", hop.nextDevice);
    std::string nextHop;
    xml.GetData("nextHopIp", nextHop);
    // Assigned without a check, so an absent child gives the address built from an empty text.
    hop.nextHopIp = IpAddress(nextHop);
    xml.GetData("outIntf", hop.outIntf);
    xml.GetData("nextHopType", hop.nextHopType);
    xml.GetData("routeHopType", hop.routeHopType);
    // Read through an int, since the algorithm is stored as a number; the hop's value changes only
    // if the child was found.
    int alg = hop.alg;
    if (xml.GetData("alg", alg))
        hop.alg = static_cast<OV_RoutingAlgorithm>(alg);
    if (xml.FindElem("destination"))
        IPLocSerialize::load(xml, hop.destination);
    xml.GetData("inIntf", hop.inIntf);
    xml.OutOfElem();
    return true;
}

// ---- location

bool IPLocSerialize::save(CMarkup& xml, const IpLocation& location, const std::string& name) {
    xml.AddElem(ElementName(name, "IpLocation"));
    xml.IntoElem();
    xml.AddElem("addr", location.unmaskedAddress().textForm());
    xml.AddElem("mask", location.subnetMask().textForm());
    xml.OutOfElem();
    return true;
}

bool IPLocSerialize::load(CMarkup& xml, IpLocation& location) {
    std::string address;
    std::string mask;
    if (!xml.IntoElem())
        return true;
    xml.GetData("addr", address);
    xml.GetData("mask", mask);
    xml.OutOfElem();
    // The location is replaced as a whole: an absent "addr" or "mask" goes in as an empty text and
    // does not keep the old part.
    location = IpLocation(address, mask, false);
    return true;
}
