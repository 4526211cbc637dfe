#pragma once
// What the path log panel writes into its two pages, on the page's element tree: the head of a stored path
// (end points, completion, application, path type), the current-device line and the device's log, stored
// or built from the path's hops, rendered through the section template. Elements the page lacks are
// skipped. Text goes in as text; the rendered log goes in as markup through the element tree's allow-list.

#include <string>

class PathNodeLog;
class RoutingHop;
class RoutingPath;

namespace vexa::ui::html {
class HtmlDocument;
}

class PathLogContent {
public:
    using Page = vexa::ui::html::HtmlDocument;

    // ---- the path log page
    // Head, current device and the rendered log of the device into "content".
    static void FillPathLog(Page& page, const std::string& contentTemplate, const RoutingPath& path,
                            const std::string& device);
    static void ShowPathHead(Page& page, const RoutingPath& path);
    static void ShowApplication(Page& page, const RoutingPath& path);
    static void ShowCurrentDevice(Page& page, const std::string& device, const RoutingPath& path);

    // ---- the text page
    static void FillText(Page& page, const std::string& text);

    // ---- the log
    // Fills an empty log from the hops the path stores under the device.
    static void BuildDeviceLog(PathNodeLog& log, const RoutingPath& path, const std::string& device);
    // The default-gateway entries of one hop of a host (or any device that routes nothing itself).
    static void AddGatewayLog(const RoutingHop& hop, PathNodeLog& log, const RoutingPath& path);
    // One copy of the template per run of entries with equal titles; empty for an empty template or log.
    static std::string RenderLogHtml(const std::string& contentTemplate, const PathNodeLog& log);
};
