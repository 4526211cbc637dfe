/*
 * Pins the exact HTML that path log entries produce for a page: titles, bodies, tips and links.
 * The tests build entries through the factory, read them back through getTitleInfo, getHtmlInfo
 * and getTipInfo, and compare them with literal strings, so one changed space or a swapped
 * attribute is a failure. The escaping and link helpers are tested directly as well, and the entry
 * bodies are expected to show the same escapes and double-space handling. Loop entries, which list
 * whole node logs, and the filter for manual notes have tests of their own. No state passes from
 * one test to another.
 */
#include "networkmodel/path/log_note_html_filter.h"
#include "networkmodel/path/path_log_failure_entries.h"
#include "networkmodel/path/path_log_progress_entries.h"
#include "networkmodel/path/path_node_log_entry_factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Factory = PathNodeLogEntryFactory;
using EntryPtr = std::unique_ptr<PathNodeLogEntry>;

// Makes the entry in two steps, because CreateEntryByType is given only the kind and the texts
// have to be set afterwards. With an empty next the body ends after the route lines and carries no
// link.
EntryPtr RouteEntries(std::vector<std::string> routes, const std::string& next, int features) {
    EntryPtr entry = Factory::CreateEntryByType(PATH_LOG_ROUTE_ENTRY);
    // The cast is not checked at run time, so it holds only while the kind requested above yields
    // a PathNodeLogEntryRTE. The features argument is a set of bits that selects the wording of
    // the title.
    static_cast<PathNodeLogEntryRTE&>(*entry).SetRouteTexts(std::move(routes), next, features);
    return entry;
}

TEST(PathLogEntryHtml, TextHelpers) {
    // Spaces are handled in pairs from the left: the first stays a plain space, so the line can
    // still wrap, and the second becomes &nbsp;.
    EXPECT_EQ(PathNodeLogEntry::GetHtmlText("a  b", false), "a &nbsp;b");
    // Of three spaces the first two form a pair and the third is left over, which gives space,
    // &nbsp;, space.
    EXPECT_EQ(PathNodeLogEntry::GetHtmlText("a   b", false), "a &nbsp; b");
    // Passing true keeps runs of spaces as they are. Markup characters are still escaped in that
    // mode, as the case with the five special characters shows.
    EXPECT_EQ(PathNodeLogEntry::GetHtmlText("a   b", true), "a   b");
    EXPECT_EQ(PathNodeLogEntry::GetHtmlText("  ", false), " &nbsp;");
    // A null pointer is accepted here and reads as empty text.
    EXPECT_EQ(PathNodeLogEntry::GetHtmlText(nullptr, false), "");
    EXPECT_EQ(PathNodeLogEntry::GetHtmlText("<&\"'>", true), "&lt;&amp;&quot;&apos;&gt;");
    // The two parts of a link follow different rules. The data attribute keeps its double space
    // and escapes only the quotes, so the value comes back unchanged when it is read, while the
    // visible text turns the second space into &nbsp;.
    EXPECT_EQ(PathNodeLogEntry::GetHyperLinkText("c", "d  \"x\"", "t  t"),
              "<a href=\"javascript:void(0);\" class=\"c\" data=\"d  &quot;x&quot;\">t &nbsp;t</a>");
    // The second value travels in its own data1 attribute and is escaped like the first.
    EXPECT_EQ(PathNodeLogEntry::GetHyperLinkText2("c", "d", "e<", "t"),
              "<a href=\"javascript:void(0);\" class=\"c\" data=\"d\" data1=\"e&lt;\">t</a>");
    EXPECT_EQ(PathNodeLogEntry::GetHyperLinkTextWithTip("c", "d", "ti", "t"),
              "<a href=\"javascript:void(0);\" class=\"c\" data=\"d\" title=\"ti\">t</a>");
    // The trailing space belongs to the title and is expected again in the route hop cases further
    // down.
    EXPECT_EQ(PathNodeLogEntry::GetPathLogTypeStr(PATH_LOG_ROUTE_HOP), "Current Hop ");
    // A number that is no known kind gives empty text instead of failing.
    EXPECT_EQ(PathNodeLogEntry::GetPathLogTypeStr(static_cast<PathLogType>(300)), "");
    EXPECT_EQ(PathNodeLogEntry::GetPathLogTypeStr(PATH_LOG_NO_GATEWAY),
              "<span style=\"color:red\">Path discovery Failed...</span>");
}

// The title, body and tip of every kind, as the path log page receives them.
TEST(PathLogEntryHtml, GoldenFragments) {
    // The failure cases below share this title, so only the body tells one failure from another.
    const std::string failed = "<span style=\"color:red\">Path discovery Failed...</span>";
    // This is what two plain spaces become in GetHtmlText; it separates the text from a link and
    // one link from the next.
    const std::string sep = " &nbsp;";
    // The argument starts inside the class attribute, so it has to close that quote itself. For
    // example, acl" data="101">101 becomes a complete link with class acl, data 101 and text 101.
    auto link = [](const std::string& rest) {
        return "<a href=\"javascript:void(0);\" class=\"" + rest + "</a>";
    };
    // The entry is stored as a function, not as an object, so it is created only when its row runs
    // and a failed creation is reported under the name of that row.
    struct Case {
        const char* name;
        std::function<EntryPtr()> make;
        std::string title;
        std::string html;
        std::string tip;
    };
    // Expected strings are written as they look after escaping. An ACL called x&y must appear as
    // x&amp;y both in the data attribute and in the visible text, yet its tip stays x&y, because
    // tips are returned as plain text. Names that reach a body by way of a sentence, such as the
    // VRF a&b, must be escaped once and not turn into a&amp;amp;b.
    const Case cases[] = {
        {"route entries, load balance and SNMP",
         [] {
             // The bits add up to 161. The title then says Load Balance and SNMP and does not
             // mention HSRP, although bit 128 is set; the row that passes 128 alone shows the HSRP
             // Address wording with CLI as the source. So the title names one such feature at a
             // time, and Load Balance goes before HSRP Address.
             return RouteEntries({"O  10.2.0.0/16", "S  10.3.0.0/16"}, "R2", 1 | 128 | 32);
         },
         "Discovering next hop (Load Balance) via SNMP route table",
         "O &nbsp;10.2.0.0/16<br/>S &nbsp;10.3.0.0/16" + sep +
             link("next_hop\" data=\"R2\" title=\"R2\">Go to Next Hop"),
         ""},
        {"route entries, fix-up, no next device", [] { return RouteEntries({"F 0.0.0.0/0"}, "", 8); },
         "Discovering next hop via  fix-up route table", "F 0.0.0.0/0", "Fix-up RT"},
        {"route entries, HSRP from the CLI", [] { return RouteEntries({"C x"}, "", 128); },
         "Discovering next hop (HSRP Address) via CLI route table", "C x", ""},
        {"route hop, both interfaces", [] { return Factory::CreateRouteHopLog("Fa0/0", "Se0/0", "R2"); },
         "Current Hop ",
         "[Inbound Interface] Fa0/0<br/>[Outbound Interface] Se0/0" + sep +
             link("next_hop\" data=\"R2\">Go to Next Hop"),
         ""},
        {"route hop, out interface only", [] { return Factory::CreateRouteHopLog("", "Se0/0", ""); },
         "Current Hop ", "[Outbound Interface] Se0/0", ""},
        {"manual note",
         [] { return Factory::CreateMenualLog("Default Gateway: 10.1.1.1 (HSRP)", "R2 &nbsp;x"); },
         "Default Gateway: 10.1.1.1 (HSRP)", "R2 &nbsp;x", ""},
        {"inbound ACL", [] { return Factory::CreateACLLog("Fa0/0", "101", true); },
         "<span style=\"color:red\">Warning:</span> Traffic filtering ACL found at current hop",
         "Inbound ACL " + link("acl\" data=\"101\" data1=\"Fa0/0\">101") + " at interface Fa0/0", "ACL: 101"},
        {"outbound ACL", [] { return Factory::CreateACLLog("e 0", "x&y", false); },
         "<span style=\"color:red\">Warning:</span> Traffic filtering ACL found at current hop",
         "Outbound ACL " + link("acl\" data=\"x&amp;y\" data1=\"e 0\">x&amp;y") + " at interface e 0",
         "ACL: x&y"},
        {"VRF", [] { return Factory::CreateVRFLog("Fa0/1", "red"); },
         "<span style=\"color:red\">Note:</span> VRF route table used at current hop",
         link("vrf\" data=\"red\" data1=\"Fa0/1\">red") + " at interface Fa0/1", "VRF: red"},
        {"PBR", [] { return Factory::CreatePBRLog("Fa0/1", "pol"); },
         "<span style=\"color:red\">Warning:</span> Policy-base Routing (PBR) found at current hop",
         link("pbr\" data=\"pol\" data1=\"Fa0/1\">pol") + " at interface Fa0/1", "PBR: pol"},
        {"source NAT", [] { return Factory::CreateNATLog("in0", "out0", "10.0.0.1", "1.1.1.1", true); },
         "<span style=\"color:red\">NAT</span> Translation",
         "Translate the source IP 10.0.0.1 to IP 1.1.1.1" + sep +
             link("nat\" data=\"in0\" data1=\"out0\">View NAT Config"),
         "NAT"},
        {"destination NAT", [] { return Factory::CreateNATLog("i", "o", "a", "b", false); },
         "<span style=\"color:red\">NAT</span> Translation",
         "Translate the destination IP a to IP b" + sep +
             link("nat\" data=\"i\" data1=\"o\">View NAT Config"),
         "NAT"},
        {"no route table", [] { return Factory::CreateNoRouteTableLog(""); }, failed,
         "Route table of current hop doesn't exist in current Data Folder... Please select another " +
             link("path_option\" data=\"\">Data Folder") + " or try to discover path via " +
             link("live_path\" data=\"\">Live Network"),
         ""},
        {"no route table for a VRF", [] { return Factory::CreateNoRouteTableLog("r<d"); }, failed,
         "Route table for VRF r&lt;d doesn't exist in current Data Folder... Please select another " +
             link("path_option\" data=\"\">Data Folder") + " or try to discover path via " +
             link("live_path\" data=\"\">Live Network"),
         ""},
        {"no matching route", [] { return Factory::CreateNotMatchRTEntryLog("", "10.9.9.9"); }, failed,
         "No matching route for 10.9.9.9 in the route table..." + sep +
             link("view_rt\" data=\"\">View Route Table") + sep +
             link("compare_rt\" data=\"\">Compare Route Table"),
         ""},
        {"no matching route in a VRF, escaped once",
         [] { return Factory::CreateNotMatchRTEntryLog("a&b", "d"); }, failed,
         "No matching route for d in the route table of VRF \"a&amp;b\"..." + sep +
             link("view_rt\" data=\"a&amp;b\">View Route Table") + sep +
             link("compare_rt\" data=\"a&amp;b\">Compare Route Table"),
         ""},
        {"Null0", [] { return Factory::CreateNull0Log("red"); }, failed,
         "The Next Hop is NULL0." + sep + link("view_rt\" data=\"red\">View Route Table") + sep +
             link("compare_rt\" data=\"red\">Compare Route Table"),
         ""},
        {"no matching fix-up route", [] { return Factory::CreateNotMatchFixUpRTEntryLog("10.9.9.9"); },
         failed,
         "No matching route for 10.9.9.9 in the fix-up route table..." + sep +
             link("add_fixup\" data=\"10.9.9.9\">Add Fixup Route Entry"),
         ""},
        {"no device", [] { return Factory::CreateNoDeviceLog("10.9.9.9"); }, failed,
         "IP 10.9.9.9 doesn't exist in current workspace..." + sep +
             link("discover\" data=\"10.9.9.9\">Discover It Now"),
         ""},
        {"route table not retrieved", [] { return Factory::CreateNoRetrieveRTLog("red", "log7"); }, failed,
         "Failed to retrieve the route table..." + sep + link("retrieve_log\" data=\"log7\">View Log"), ""},
        {"not discovered", [] { return Factory::CreateNoDiscoverDeviceLog("10.9.9.9", "log8"); }, failed,
         "IP 10.9.9.9 doesn't exist in current workspace..." + sep +
             link("discover_log\" data=\"log8\">View Log") + sep +
             link("discover\" data=\"10.9.9.9\">Discover"),
         ""},
        {"user cancel", [] { return Factory::CreateUserCancelLog(); }, failed,
         "Aborted path discovery by user...", ""},
        {"maximum hops", [] { return Factory::CreateMaxHopLog(); }, failed, "Reaching maximum hop counts...",
         ""},
        {"no gateway", [] { return Factory::CreateNoGateway(); }, failed,
         "No router can be found as the first hop gateway for the source.", ""},
        {"maximum route entries", [] { return Factory::CreateMaxRTE(5000); }, failed,
         "Reach the limit of maximum route entries (5000) set in the Options &gt; Route Table field... "
         "Adjust that "
         "option " +
             link("global_option\" data=\"\">here") + ".",
         ""},
        {"no next-hop address", [] { return Factory::CreateNoNextHopIp("Tu0"); }, failed,
         "The next hop IP address is not configured in route entry for the interface Tu0.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EntryPtr entry = c.make();
        // A null entry has to end the test here, because the lines below dereference it.
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->getTitleInfo(), c.title);
        EXPECT_EQ(entry->getHtmlInfo(), c.html);
        EXPECT_EQ(entry->getTipInfo(), c.tip);
        // The clone must keep its kind and render the same body, which shows that the derived
        // fields were copied and not just the base part.
        const EntryPtr copy = entry->clone();
        EXPECT_EQ(copy->type, entry->type);
        EXPECT_EQ(copy->getHtmlInfo(), c.html);
    }
}

// Covers which kind numbers can be built. A null result is the factory's normal answer for a kind
// it does not make, so callers have to check for it.
TEST(PathLogEntryHtml, FactoryKinds) {
    EXPECT_EQ(Factory::CreateEntryByType(519), nullptr);
    EXPECT_EQ(Factory::CreateEntryByType(0), nullptr);
    EXPECT_EQ(Factory::CreateEntryByType(4), nullptr);
    // These two creators can also return null: the first for an ordinary address, the second when
    // there are no logs to list.
    EXPECT_EQ(Factory::CreateDupIpLog("10.1.1.1"), nullptr);
    EXPECT_EQ(Factory::CreateLoopPathLog({}, "R1"), nullptr);
    // An entry made from its number alone has no texts set yet, but it must already render its
    // fixed wording.
    const EntryPtr null0 = Factory::CreateEntryByType(517);
    ASSERT_TRUE(null0);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(null0->getHtmlInfo().rfind("The Next Hop is NULL0.", 0), 0u);
    // The list leaves out 519, which has to give null above. For the others the entry must report
    // the same number it was requested with, since that number is also what a stored log is read
    // back by.
    for (int kind :
         {1, 2, 3, 257, 258, 259, 260, 513, 514, 515, 516, 517, 518, 520, 521, 522, 523, 524, 525, 526}) {
        const EntryPtr entry = Factory::CreateEntryByType(kind);
        ASSERT_TRUE(entry) << kind;
        EXPECT_EQ(entry->type, kind);
    }
}

// Follows the loop A, B, C and back to A. The list must start at the device that closes the loop,
// run to the end of the logs and then repeat that first device, so three logs give four items.
TEST(PathLogEntryHtml, LoopListsTheLoopAndCloses) {
    std::vector<PathNodeLog> logs;
    for (const char* device : {"A", "B", "C"}) {
        PathNodeLog log(device);
        // Only C leads back to A; the others point to x. That makes the links differ, so a wrong
        // order of items would be noticed. Both interfaces are empty, which leaves nothing but the
        // link in the body.
        log.addLog(Factory::CreateRouteHopLog("", "", std::string(device) == "C" ? "A" : "x"), false);
        logs.push_back(log);
    }
    const EntryPtr loop = Factory::CreateLoopPathLog(logs, "A");
    // One expected list item: the device name, a link to open a session on it, and a nested list
    // with the body of its log entry.
    auto item = [](const std::string& device, const std::string& body) {
        return "<li>" + device + " &nbsp;<a href=\"javascript:void(0);\" class=\"telnet\" data=\"" + device +
               "\">Telnet/SSH</a><ul><li>" + body + "</li></ul></li>";
    };
    const std::string toX =
        " &nbsp;<a href=\"javascript:void(0);\" class=\"next_hop\" data=\"x\">Go to Next Hop</a>";
    const std::string toA =
        " &nbsp;<a href=\"javascript:void(0);\" class=\"next_hop\" data=\"A\">Go to Next Hop</a>";
    // The final item repeats A with its own body, the link to x, and not the body of C.
    EXPECT_EQ(loop->getHtmlInfo(), "Detected a routing loop:<ul>" + item("A", toX) + item("B", toX) +
                                       item("C", toA) + item("A", toX) + "</ul>");
}

// Loop entries built deeper than the reading limit still render only that deep.
TEST(PathLogEntryHtml, NestedLoopsRenderBounded) {
    // The innermost entry has a text that is easy to recognise, so the test can tell whether
    // rendering got all the way down.
    EntryPtr inner = Factory::CreateMaxHopLog();
    // Ten levels more than the limit are built, so the limit has to cut something off.
    for (int i = 0; i < PathNodeLogEntryLoop::kMaxLoopDepth + 10; ++i) {
        // The nested loop sits in the second log, which is listed once.
        PathNodeLog first("P" + std::to_string(i));
        // The place of the nested entry matters: a log that is listed twice would double the
        // output at each level, and the string would grow exponentially with the depth.
        PathNodeLog second("D" + std::to_string(i));
        second.addLog(std::move(inner), true);
        // The entry was moved into the second log just above, so the variable is empty until this
        // assignment wraps both logs into the next outer loop.
        inner = Factory::CreateLoopPathLog({first, second}, "D");
    }
    const std::string html = inner->getHtmlInfo();
    std::size_t lists = 0;
    // Each rendered loop writes this marker once, so counting the matches counts the levels.
    // Continuing one character after the last match keeps the search from finding it again.
    for (std::size_t at = html.find("loop:<ul>"); at != std::string::npos;
         at = html.find("loop:<ul>", at + 1))
        ++lists;
    EXPECT_EQ(lists, static_cast<std::size_t>(PathNodeLogEntryLoop::kMaxLoopDepth));
    // The innermost text lies below the limit and must be missing from the output.
    EXPECT_EQ(html.find("Reaching maximum hop counts"), std::string::npos);
}

// A tag passes only if it matches a form the system itself writes, down to the href, the class and
// the attribute names. Otherwise it is not removed but turned into visible text, so nothing the
// user typed is lost.
TEST(PathLogEntryHtml, ManualNotesKeepOnlyOwnMarkup) {
    struct Case {
        const char* in;
        const char* out;
    };
    // When an opening tag is refused, its closing tag has nothing to close and becomes text too,
    // as with the refused links. Entities that are already complete, such as &amp; or &#60;, stay
    // as they are, while a lone & or &bogus gets its & escaped. For input that ends inside ul and
    // li, the missing tags are added from the inside out: </li>, then </ul>.
    const Case cases[] = {
        // What the system writes itself passes unchanged.
        {"R2 &nbsp;<a href=\"javascript:void(0);\" class=\"next_hop\" data=\"R2\" title=\"R2\">Go to Next "
         "Hop</a>",
         "R2 &nbsp;<a href=\"javascript:void(0);\" class=\"next_hop\" data=\"R2\" title=\"R2\">Go to Next "
         "Hop</a>"},
        {"<span style=\"color:red\">Note:</span> a<br/>b<ul><li>x</li></ul>",
         "<span style=\"color:red\">Note:</span> a<br/>b<ul><li>x</li></ul>"},
        {"<a href=\"javascript:void(0);\" class=\"acl\" data=\"1&amp;2\" data1=\"e0\">v</a>",
         "<a href=\"javascript:void(0);\" class=\"acl\" data=\"1&amp;2\" data1=\"e0\">v</a>"},
        // Everything else is text.
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<a href=\"javascript:void(0);\" class=\"next_hop\" onclick=\"steal()\">x</a>",
         "&lt;a href=&quot;javascript:void(0);&quot; class=&quot;next_hop&quot; "
         "onclick=&quot;steal()&quot;&gt;x&lt;/a&gt;"},
        {"<a href=\"http://evil\" class=\"next_hop\">x</a>",
         "&lt;a href=&quot;http://evil&quot; class=&quot;next_hop&quot;&gt;x&lt;/a&gt;"},
        {"<a href=\"javascript:void(0);\" class=\"run_me\">x</a>",
         "&lt;a href=&quot;javascript:void(0);&quot; class=&quot;run_me&quot;&gt;x&lt;/a&gt;"},
        {"<span onclick=\"x()\">t</span>", "&lt;span onclick=&quot;x()&quot;&gt;t&lt;/span&gt;"},
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"a & b &amp; &#60; &#x3C; &bogus", "a &amp; b &amp; &#60; &#x3C; &amp;bogus"},
        // Closing tags must close what is open; what stays open is closed.
        {"</span>x<ul><li>y", "&lt;/span&gt;x<ul><li>y</li></ul>"},
        {"<span style=\"color:red\">a</ul>", "<span style=\"color:red\">a&lt;/ul&gt;</span>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(LogNoteHtmlFilter::Filter(c.in), c.out);
    }
    // Both the title and the body of a manual note go through the filter, so a note needs no
    // further escaping when it is shown.
    const EntryPtr note = Factory::CreateMenualLog("<b onclick=\"x\">T</b>", "<script>x</script>");
    EXPECT_EQ(note->getTitleInfo(), "&lt;b onclick=&quot;x&quot;&gt;T&lt;/b&gt;");
    EXPECT_EQ(note->getHtmlInfo(), "&lt;script&gt;x&lt;/script&gt;");
}

} // namespace
