// Reads a stored path, and a lone device log, from a document; orders the hops, renders every log
// entry and writes the path again.
#include "networkmodel/path/path_node_log.h"
#include "networkmodel/path/routing_path.h"
#include "networkmodel/path/routing_path_serialize.h"
#include "platform/markup/markup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void Render(const PathNodeLog& log) {
    for (const auto& entry : log.getLogEntries()) {
        (void)entry->getTitleInfo();
        (void)entry->getHtmlInfo();
        (void)entry->getTipInfo();
    }
    (void)log.getTipEntries();
    (void)log.getLogEntriesByLogType(PATH_LOG_ROUTE_ENTRY);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string doc(reinterpret_cast<const char*>(data), size);
    CMarkup xml;
    if (!xml.SetDoc(doc) || !xml.FindElem())
        return 0;

    // A non-zero identifier: drawing a new one would touch the installation's files.
    RoutingPath path(1);
    RoutingPathSerialize::load(xml, path);
    (void)path.getHopList();
    std::vector<RoutingHopList> redundant;
    (void)path.traverse(redundant, false);
    for (const auto& entry : path.getLogInfo())
        Render(entry.second);
    CMarkup out;
    RoutingPathSerialize::save(out, path, "Paths");
    (void)out.GetDoc();

    xml.ResetPos();
    xml.FindElem();
    xml.IntoElem();
    PathNodeLog log;
    if (log.loadFromXml(xml)) {
        Render(log);
        PathNodeLog copy(log);
        copy.addLog(nullptr, false);
    }
    return 0;
}
