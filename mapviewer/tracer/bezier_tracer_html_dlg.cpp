/*
 * Shows the tracer's output in a bubble and sends the user's keys and link clicks back to the
 * tracer. For either kind of content it first places the bubble, then loads a page from the
 * resource folder, has PathLogContent fill it, and fits and shows the result. A key or link click
 * calls the tracer, which normally comes back through ShowText or ShowPathLog with the next
 * component.
 */
#include "mapviewer/tracer/bezier_tracer_html_dlg.h"

#include "core/storage/ov_file_system.h"
#include "mapviewer/tracer/bezier_tracer.h"
#include "mapviewer/tracer/path_log_content.h"
#include "platform/ui/html/html_document.h"
#include "platform/ui/wnd/messages.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

// Link classes of the log entries that do nothing in the viewer.
constexpr std::array<std::string_view, 15> kInertClasses = {
    "acl",          "vrf",          "pbr",         "nat",           "path_option",
    "live_path",    "telnet",       "config_file", "compare_rt",    "add_fixup",
    "retrieve_log", "discover_log", "discover",    "global_option", "view_rt"};

// Binary mode keeps line ends as they are in the file.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// ResourcePath is static, so it can be called here before the base class is built.
CBezierTracerHtmlDlg::CBezierTracerHtmlDlg(CBezierTracer* tracer, vexa::ui::CWnd* parent)
    : CBubbleHtmlDlg(IDD, ResourcePath("images/bg.gif"), parent), m_pTracer(tracer) {}

std::string CBezierTracerHtmlDlg::ResourcePath(const char* name) {
    return OVFileSystem::GetSystemResourceFolder() + "BezierTracer/" + name;
}

// The template is read here, so a log rendered before the window is made would have no sections.
bool CBezierTracerHtmlDlg::OnInitDialog() {
    CBubbleHtmlDlg::OnInitDialog();
    m_strContentTemplate = ReadWholeFile(ResourcePath("new_content.xml"));
    return true;
}

// The order matters: fill looks up elements of the loaded document, so the page is loaded first,
// and the size is fitted only after the view is updated with the filled text. Without a document
// the bubble is still shown, just unfilled.
template <class Fill>
void CBezierTracerHtmlDlg::ShowPage(const char* page, const std::string& caption, Fill&& fill) {
    MyNavigate(ResourcePath(page), false);
    SetWindowText(caption);
    vexa::ui::CHtmlPanel* browser = GetBrowser();
    if (vexa::ui::html::HtmlDocument* doc = browser ? browser->GetDocument() : nullptr) {
        fill(*doc);
        browser->UpdateView();
    }
    FitToContent();
    ShowBubble();
}

void CBezierTracerHtmlDlg::ShowText(vexa::ui::CPoint anchor, const std::string& text) {
    // The width is set before the page is loaded and fitted, as the two kinds of content use
    // different widths.
    PlaceBeside(anchor, kTextWidth);
    ShowPage("nomal.html", "Path Log",
             [&](PathLogContent::Page& doc) { PathLogContent::FillText(doc, text); });
}

void CBezierTracerHtmlDlg::ShowPathLog(vexa::ui::CPoint anchor, const RoutingPath* path,
                                       const std::string& device) {
    if (!path)
        return;
    PlaceBeside(anchor, kPathLogWidth);
    ShowPage("new.html", "Path Log on \"" + device + "\"", [&](PathLogContent::Page& doc) {
        PathLogContent::FillPathLog(doc, m_strContentTemplate, *path, device);
    });
}

// Any key other than left steps forward. The key counts as handled even without a tracer.
bool CBezierTracerHtmlDlg::OnArrowKey(uint32_t vk) {
    if (m_pTracer) {
        if (vk == vexa::ui::VK_LEFT)
            m_pTracer->Prev();
        else
            m_pTracer->Next();
    }
    return true;
}

bool CBezierTracerHtmlDlg::OnLinkClick(const std::string& cls, const std::string& data) {
    if (cls == "next_hop") {
        // The data is taken as a component name. If it is empty, Show picks its start as it does
        // without a name.
        if (m_pTracer)
            m_pTracer->Show(data.c_str());
        return true;
    }
    for (const std::string_view inert : kInertClasses)
        if (cls == inert)
            return true;
    // An unknown class is reported as not handled, which leaves the click to the caller.
    return false;
}
