// What the path log panel writes into its pages, checked on the page's element tree: the head, the
// current-device line, built logs with their default gateways, and the sections of the template.

#include "mapviewer/tracer/path_log_content.h"
#include "networkmodel/path/path_node_log.h"
#include "networkmodel/path/path_node_log_entry_factory.h"
#include "networkmodel/path/routing_path.h"
#include "platform/ui/html/html_document.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

using vexa::ui::html::HtmlDocument;

namespace {

// Runs PathLogContent against the shipped pages and reads the result back from the element tree.
// Tests put together a RoutingPath from hops, let one Show, Build, Render or Fill function work on
// it, and then look at an element's text and display or at the log entries. The lower steps, such
// as building a device's log and rendering it through a template, are tested one by one before
// FillPathLog runs on a whole page. Each test gets a freshly parsed page and an empty path, so
// changes to either stay within the test.
std::string ShippedFile(const char* name) {
    return vexa::test::ReadFile(vexa::test::RootDir() + "/Resource/BezierTracer/" + name);
}

// Takes the fields in the order device, its type, next device, next type, next address, in and out
// interface. Only the first three are required, so a test names just what matters to it.
RoutingHop Hop(const std::string& cur, int type, const std::string& next, int nextType = 1000,
               const std::string& nextIp = "", const std::string& in = "", const std::string& out = "") {
    RoutingHop h(cur, type);
    h.nextDevice = next;
    h.nextHopType = nextType;
    h.nextHopIp = IpAddress(nextIp);
    h.inIntf = in;
    h.outIntf = out;
    return h;
}

// Gives the titles in log order, so comparing the whole list checks the number and order of
// entries as well as their text.
std::vector<std::string> Titles(const PathNodeLog& log) {
    std::vector<std::string> out;
    for (const auto& e : log.getLogEntries())
        out.push_back(e->getTitleInfo());
    return out;
}

class TracerLogContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = std::make_unique<HtmlDocument>(ShippedFile("new.html"));
        // Text and Display use the element they look up without checking it, so a page that could
        // not be read has to stop the test here.
        ASSERT_NE(page->GetElementById("content"), nullptr) << "the shipped page";
    }
    std::string Text(const char* id) const { return page->GetElementById(id)->InnerText(); }
    std::string Display(const char* id) const { return page->GetElementById(id)->GetDisplay(); }

    std::unique_ptr<HtmlDocument> page;
    RoutingPath path{OVGuid2(1)};
};

TEST_F(TracerLogContentTest, HeadOfThePath) {
    path.setSrcIp("10.0.0.5/24");
    path.setDestIp("10.9.0.7");
    path.type = PATH_TYPE_L2;
    path.isPathComplete = false;
    PathLogContent::ShowPathHead(*page, path);
    EXPECT_EQ(Text("source"), "10.0.0.5");
    EXPECT_EQ(Text("dest"), "10.9.0.7");
    EXPECT_EQ(Display("complete"), "none");
    // An empty display value means that the element is not hidden, while "none" hides it.
    EXPECT_EQ(Display("failed"), "");
    EXPECT_EQ(Text("pathtype"), "Path Type: L2 Path");
    EXPECT_EQ(Display("datafolder"), "none");
    EXPECT_EQ(Display("df_splite"), "none");
    EXPECT_EQ(Display("app"), "none") << "no application";

    // The same page is filled a second time, so the call must show one mark and also hide the one
    // shown before.
    path.isPathComplete = true;
    PathLogContent::ShowPathHead(*page, path);
    EXPECT_EQ(Display("complete"), "");
    EXPECT_EQ(Display("failed"), "none");
}

TEST_F(TracerLogContentTest, ApplicationNames) {
    const struct {
        const char* app;
        const char* text;
        const char* title;
    } cases[] = {
        {"abcdefghijklmno", "abcdefghijklmno", ""},
        {"abcdefghijklmnop", "abcdefghijkl...", "abcdefghijklmnop"},
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
         "\xC3\xA4\xC3\xA4\xC3\xA4",
         "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
         "\xC3\xA4\xC3\xA4\xC3\xA4",
         ""}, // 15 characters in 30 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.app);
        // A title left from an earlier, longer name must be cleared when the new name fits.
        page->GetElementById("app")->SetAttribute("title", "stale");
        path.setApplication(c.app);
        PathLogContent::ShowApplication(*page, path);
        EXPECT_EQ(Text("app"), c.text);
        EXPECT_EQ(page->GetElementById("app")->GetAttribute("title"), c.title);
        EXPECT_EQ(Display("app"), "");
    }
}

TEST_F(TracerLogContentTest, CurrentDeviceLine) {
    const struct {
        const char* name;
        std::vector<RoutingHop> hops;
        const char* device;
        const char* shown;
    } cases[] = {
        {"an Internet hop at the end", {Hop("NET", 1037, "")}, "NET", "Internet  (end)"},
        {"an Internet hop on the way", {Hop("NET", 1037, "R2")}, "NET", "Internet"},
        {"a hop into the Internet", {Hop("R1", 1000, "NET", 1037)}, "NET", "Internet  (end)"},
        {"the real destination", {Hop("R1", 1000, "R2")}, "10.9.0.7", "10.9.0.7  (end)"},
        {"any other device", {Hop("R1", 1000, "R2")}, "R2", "R2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoutingPath p(OVGuid2(1));
        p.setDestIp("10.9.0.7");
        for (const RoutingHop& h : c.hops)
            p.addHop(h);
        // Shown again before each case, so that "none" afterwards comes from this call and not
        // from the case before.
        page->GetElementById("curr_act")->SetDisplay("");
        PathLogContent::ShowCurrentDevice(*page, c.device, p);
        EXPECT_EQ(Text("curr_dev"), std::string("Current Device: ") + c.shown);
        EXPECT_EQ(Display("curr_act"), "none");
    }
}

TEST_F(TracerLogContentTest, RouterBeyondAWanCloud) {
    path.addHop(Hop("R1", 1000, "WAN1", 1008, "", "e0", "s0"));
    path.addHop(Hop("WAN1", 1008, "R2", 1000));
    path.addHop(Hop("R3", 1000, "R4", 1000)); // a router hop without interfaces logs nothing
    PathNodeLog log;
    PathLogContent::BuildDeviceLog(log, path, "R1");
    ASSERT_EQ(log.getLogEntries().size(), 1u);
    // R1's hop leads to the cloud, and the cloud's own hop to R2. The entry must name the router
    // at the far side and leave the cloud out, so building it needs the following hop too.
    const std::string html = log.getLogEntries()[0]->getHtmlInfo();
    EXPECT_NE(html.find("R2"), std::string::npos) << html;
    EXPECT_EQ(html.find("WAN1"), std::string::npos) << html;

    PathNodeLog none;
    PathLogContent::BuildDeviceLog(none, path, "R3");
    EXPECT_TRUE(none.empty());
}

TEST_F(TracerLogContentTest, DefaultGatewayEntries) {
    // A host straight to its gateway, no source gateway: the hop's next-hop address.
    RoutingHop host = Hop("H", 1004, "R1", 1000, "10.0.0.1");
    host.setUseVRRP(true);
    path.addHop(host);
    PathNodeLog log;
    PathLogContent::BuildDeviceLog(log, path, "H");
    // The mark in brackets comes from setUseVRRP on the hop. Without it the title ends in a space
    // after the address, as the LAN test expects.
    ASSERT_EQ(Titles(log), std::vector<std::string>{"Default Gateway: 10.0.0.1 (VRRP)"});
    const std::string html = log.getLogEntries()[0]->getHtmlInfo();
    EXPECT_NE(html.find("class=\"next_hop\""), std::string::npos) << html;
    EXPECT_NE(html.find("data=\"H\""), std::string::npos) << html;
    EXPECT_NE(html.find("Go to Next Hop"), std::string::npos) << html;

    // A source gateway wins over the hop's address.
    path.sourceGw = NetAddress("10.0.0.254");
    PathNodeLog withGateway;
    PathLogContent::BuildDeviceLog(withGateway, path, "H");
    EXPECT_EQ(Titles(withGateway), std::vector<std::string>{"Default Gateway: 10.0.0.254 (VRRP)"});

    // Without a next device nothing.
    PathNodeLog last;
    // Calls the step directly, with the source gateway still set: a known gateway alone makes no
    // entry when the hop leads nowhere.
    PathLogContent::AddGatewayLog(Hop("H", 1004, ""), last, path);
    EXPECT_TRUE(last.empty());
}

TEST_F(TracerLogContentTest, GatewaysBehindALan) {
    path.startDevice = "H";
    path.setDestIp("10.9.0.7");
    path.addHop(Hop("H", 1004, "LAN1", 1007, "10.0.0.1"));
    path.addHop(Hop("LAN1", 1007, "R1", 1000, "10.0.0.2"));
    PathNodeLog one;
    PathLogContent::BuildDeviceLog(one, path, "H");
    ASSERT_EQ(Titles(one), std::vector<std::string>{"Default Gateway: 10.0.0.2 "});
    EXPECT_NE(one.getLogEntries()[0]->getHtmlInfo().find("data=\"LAN1\""), std::string::npos)
        << "the entry names the segment";

    // Two ways out of the segment: one entry per branch the path takes.
    path.addHop(Hop("LAN1", 1007, "R2", 1000, "10.0.0.3"));
    std::vector<RoutingHopList> branches;
    const RoutingHopList main = path.traverse(branches, false);
    PathNodeLog two;
    PathLogContent::BuildDeviceLog(two, path, "H");
    // One branch beside the main route makes two ways out of LAN1, and so two gateway entries.
    ASSERT_EQ(branches.size(), 1u);
    EXPECT_EQ(Titles(two), (std::vector<std::string>{"Default Gateway: 10.0.0.2 ", "Default Gateway: 10.0.0.3 "}));
}

TEST_F(TracerLogContentTest, SectionsOfTheTemplate) {
    // The title marker appears twice on purpose: both places must be filled. The template is
    // repeated for each title, so "one" and "two" share the section of A while "three" opens a
    // second one for B.
    const std::string tpl = "<div><b><!--title--></b><ul><!--content--></ul><!--title--></div>";
    PathNodeLog log;
    log.addLog(PathNodeLogEntryFactory::CreateMenualLog("A", "one"), false);
    log.addLog(PathNodeLogEntryFactory::CreateMenualLog("A", "two"), false);
    log.addLog(PathNodeLogEntryFactory::CreateMenualLog("B", "three"), false);
    EXPECT_EQ(PathLogContent::RenderLogHtml(tpl, log), "<div><b>A</b><ul><li>one</li><li>two</li></ul>A</div>"
                                                       "<div><b>B</b><ul><li>three</li></ul>B</div>");
    EXPECT_EQ(PathLogContent::RenderLogHtml("", log), "");
    EXPECT_EQ(PathLogContent::RenderLogHtml(tpl, PathNodeLog()), "");
    EXPECT_NE(ShippedFile("new_content.xml").find("<!--content-->"), std::string::npos);
}

TEST_F(TracerLogContentTest, WholePageAndMissingElements) {
    path.setSrcIp("10.0.0.5");
    path.setDestIp("10.9.0.7");
    PathNodeLog stored("R1");
    stored.addLog(PathNodeLogEntryFactory::CreateMenualLog("Note", "stored <b>log</b>"), false);
    path.addPathNodeLog(stored);
    // This hop has interfaces, so a log could be built from it. The stored log for R1 must win,
    // which the missing "Outbound" confirms.
    path.addHop(Hop("R1", 1000, "R2", 1000, "", "e0", "s0"));
    PathLogContent::FillPathLog(*page, ShippedFile("new_content.xml"), path, "R1");
    EXPECT_EQ(Text("curr_dev"), "Current Device: R1");
    const std::string content = page->GetElementById("content")->InnerHtml();
    EXPECT_NE(content.find("Note"), std::string::npos) << content;
    EXPECT_NE(content.find("<li>"), std::string::npos) << "the stored log, not one built from hops";
    EXPECT_EQ(content.find("Outbound"), std::string::npos) << content;

    // An empty template gives an empty area; a page without the elements is left alone.
    PathLogContent::FillPathLog(*page, "", path, "R1");
    // The area was filled by the call before, so an empty result shows that old content is
    // replaced and not kept.
    EXPECT_EQ(page->GetElementById("content")->InnerHtml(), "");
    HtmlDocument bare("<html><body><p id=\"other\">x</p></body></html>");
    PathLogContent::FillPathLog(bare, "<!--content-->", path, "R1");
    PathLogContent::FillText(bare, "text");
    EXPECT_EQ(bare.GetElementById("other")->InnerText(), "x");

    HtmlDocument text(ShippedFile("nomal.html"));
    PathLogContent::FillText(text, "Type:L2 Path\nRouter:R1 <e0>");
    // The text goes in as plain characters: "<e0>" must not turn into a tag, and the line break
    // must survive.
    EXPECT_EQ(text.GetElementById("content")->InnerText(), "Type:L2 Path\nRouter:R1 <e0>");
}

} // namespace
