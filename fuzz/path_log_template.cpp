// The input is the section template, a page and a note, separated by NUL bytes (missing parts are empty).
// The page is filled with a path's head and a device's log rendered through the template; whatever lands in
// the page must stay inside the allow-list, and an empty template must leave the log area empty.
#include "mapviewer/tracer/path_log_content.h"
#include "networkmodel/path/path_node_log.h"
#include "networkmodel/path/path_node_log_entry_factory.h"
#include "networkmodel/path/routing_path.h"
#include "platform/ui/html/html_document.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/html/html_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string_view Part(std::string_view& input) {
    const std::size_t nul = input.find('\0');
    const std::string_view part = input.substr(0, nul);
    input.remove_prefix(nul == std::string_view::npos ? input.size() : nul + 1);
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexa::ui::html;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string tpl(Part(input));
    const std::string_view pageText = Part(input);
    const std::string note(Part(input));

    RoutingPath path(OVGuid2(1));
    path.setSrcIp("10.0.0.1");
    path.setDestIp("10.0.0.9");
    path.setApplication(note.substr(0, 40));
    RoutingHop hop("H", 1004);
    hop.nextDevice = note.substr(0, 20);
    hop.nextHopType = 1007;
    path.addHop(hop);
    PathNodeLog log("R");
    log.addLog(PathNodeLogEntryFactory::CreateMenualLog(note, note), false);
    log.addLog(PathNodeLogEntryFactory::CreateRouteHopLog(note, "e0", "R2"), false);
    path.addPathNodeLog(log);

    HtmlDocument page(pageText);
    PathLogContent::FillPathLog(page, tpl, path, "R");
    PathLogContent::FillPathLog(page, tpl, path, "H");
    PathLogContent::FillText(page, note);
    if (HtmlElement* content = page.GetElementById("content")) {
        PathLogContent::FillPathLog(page, tpl, path, "R");
        bool clean = true;
        content->Walk([&](const HtmlElement& e) {
            if (&e != content && !e.IsText() && !IsAllowedTag(e.Tag()))
                clean = false;
            return true;
        });
        if (!clean)
            std::abort();
        PathLogContent::FillPathLog(page, "", path, "R");
        if (content != page.GetElementById("content") || !content->Children().empty())
            std::abort();
    }
    return 0;
}
