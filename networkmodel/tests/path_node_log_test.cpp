/*
 * Tests how a node log collects, orders, looks up, copies and loads its entries. Entries get in by
 * two routes with different rules: addLog sorts, drops duplicates and lets progress remove earlier
 * failures, while loadFromXml keeps the stored order and drops only entries it cannot read
 * completely. Most checks reduce a log to its list of kind numbers, where 1 to 3 are progress, 257
 * to 260 are notes and the numbers from 513 up are failures. The second argument of addLog forces
 * an entry in even when it repeats one already there.
 */
#include "networkmodel/path/path_log_progress_entries.h"
#include "networkmodel/path/path_node_log.h"
#include "networkmodel/path/path_node_log_entry_factory.h"
#include "platform/markup/markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Factory = PathNodeLogEntryFactory;

// "kind:body" of each entry, in list order.
std::vector<std::string> Describe(const PathNodeLog& log) {
    std::vector<std::string> out;
    for (const auto& entry : log.getLogEntries())
        out.push_back(std::to_string(entry->type) + ":" + entry->getHtmlInfo());
    return out;
}

std::vector<int> Kinds(const PathNodeLog& log) {
    std::vector<int> kinds;
    for (const auto& entry : log.getLogEntries())
        kinds.push_back(entry->type);
    return kinds;
}

// Reads a log from the children of a nodeLog element.
PathNodeLog LoadLog(const std::string& body, bool* ok = nullptr) {
    // The body is wrapped in a nodeLog element, and the reader is then moved onto that element and
    // into it, because loadFromXml starts from the children and not from the element itself.
    CMarkup xml("<nodeLog>" + body + "</nodeLog>");
    xml.FindElem();
    xml.IntoElem();
    PathNodeLog log;
    // The log is returned even when reading fails; a caller who cares passes ok to learn the
    // result.
    const bool read = log.loadFromXml(xml);
    if (ok)
        *ok = read;
    return log;
}

// Each block starts with a new log, so the rules are seen one at a time.
TEST(PathNodeLogAdding, Rules) {
    {
        PathNodeLog log("R1");
        log.addLog(Factory::CreateNotMatchRTEntryLog("", "10.1.1.1"), false);
        log.addLog(Factory::CreateRouteHopLog("", "s0", ""), false);
        EXPECT_EQ(Kinds(log), (std::vector<int>{2})) << "progress wipes the failure before it";
    }
    {
        PathNodeLog log("R1");
        log.addLog(Factory::CreateACLLog("e0", "101", true), false);
        log.addLog(Factory::CreateNotMatchRTEntryLog("", "10.1.1.1"), false);
        // The route entry is progress: it removes the 515 failure before it, leaves the ACL note
        // alone and is sorted ahead of that note, although it came last.
        log.addLog(Factory::CreateEntryByType(PATH_LOG_ROUTE_ENTRY), false);
        EXPECT_EQ(Kinds(log), (std::vector<int>{1, 257})) << "notes survive progress";
    }
    {
        PathNodeLog log("R1");
        log.addLog(Factory::CreateNoRouteTableLog("a"), false);
        // The VRF name plays no part in the comparison, so a and b count as the same failure and
        // one entry remains.
        log.addLog(Factory::CreateNoRouteTableLog("b"), false);
        EXPECT_EQ(Kinds(log), (std::vector<int>{514}));
        log.addLog(Factory::CreateNoRouteTableLog("c"), true);
        EXPECT_EQ(Kinds(log), (std::vector<int>{514, 514})) << "force keeps a duplicate";
        // A null entry is ignored, even when forced. The factory returns null for some kinds, so
        // its result can be passed on directly.
        log.addLog(nullptr, true);
        EXPECT_EQ(log.getLogEntries().size(), 2u);
    }
    {
        // Entries `less` cannot tell apart keep the order they came in, before notes and failures.
        PathNodeLog log("R1");
        log.addLog(Factory::CreateMaxRTE(9), false);
        log.addLog(Factory::CreateVRFLog("e0", "red"), false);
        log.addLog(Factory::CreateMenualLog("t", "first"), false);
        log.addLog(Factory::CreateRouteHopLog("", "second", ""), false);
        log.addLog(Factory::CreateMenualLog("t", "third"), false);
        // The failure added first is gone, and the route hop moves ahead of the manual notes. The
        // VRF note was added before them but ends up last.
        EXPECT_EQ(Kinds(log), (std::vector<int>{2, 3, 3, 258}));
        EXPECT_EQ(Describe(log)[1], "3:first");
        EXPECT_EQ(Describe(log)[2], "3:third");
    }
}

// Nine notes go in and six remain. What counts as a repeat depends on the kind: ACL notes compare
// interface and direction but not the list name, VRF notes compare name and interface, and a NAT
// note that differs only in its interfaces is a repeat.
TEST(PathNodeLogAdding, NotesKeepOnePerOrderingClass) {
    PathNodeLog log("R1");
    log.addLog(Factory::CreateACLLog("e0", "101", false), false);
    // Same interface and direction as 101, so this one is dropped and 101 stays.
    log.addLog(Factory::CreateACLLog("e0", "102", false), false);
    log.addLog(Factory::CreateACLLog("e0", "103", true), false);
    log.addLog(Factory::CreateVRFLog("e1", "red"), false);
    log.addLog(Factory::CreateVRFLog("e0", "red"), false);
    log.addLog(Factory::CreateVRFLog("e0", "red"), false);
    log.addLog(Factory::CreateNATLog("i", "o", "1.1.1.1", "2.2.2.2", false), false);
    log.addLog(Factory::CreateNATLog("x", "y", "1.1.1.1", "2.2.2.2", false), false);
    log.addLog(Factory::CreateNATLog("i", "o", "3.3.3.3", "4.4.4.4", true), false);
    std::vector<std::string> tips;
    // Twenty characters are enough to tell inbound from outbound and source from destination, but
    // they stop before the interface. That is why the order of the two VRF notes needs its own
    // check at the end.
    for (const auto& entry : log.getLogEntries())
        tips.push_back(entry->getTipInfo() + "|" + entry->getHtmlInfo().substr(0, 20));
    EXPECT_EQ(tips, (std::vector<std::string>{
                        "ACL: 103|Inbound ACL <a href=",
                        "ACL: 101|Outbound ACL <a href",
                        "VRF: red|<a href=\"javascript:",
                        "VRF: red|<a href=\"javascript:",
                        "NAT|Translate the source",
                        "NAT|Translate the destin",
                    }));
    EXPECT_NE(log.getLogEntries()[2]->getHtmlInfo().find("interface e0"), std::string::npos)
        << "VRF notes order by interface within one name";
}

TEST(PathNodeLog, TipsAndEntriesByKind) {
    // Stored order, which loading keeps: ACL tip, no tip, the same ACL tip, a VRF tip.
    const PathNodeLog log =
        LoadLog("<nodeName>R1</nodeName><logEntries>"
                "<logEntry type=\"257\"><intf>e0</intf><acl>101</acl><in>1</in></logEntry>"
                "<logEntry type=\"2\"><in/><out>s0</out><next/></logEntry>"
                "<logEntry type=\"257\"><intf>e1</intf><acl>101</acl><in>1</in></logEntry>"
                "<logEntry type=\"258\"><intf>e0</intf><vrf>red</vrf></logEntry>"
                "</logEntries>");
    ASSERT_EQ(Kinds(log), (std::vector<int>{257, 2, 257, 258})) << "a loaded log keeps the stored order";
    // Tips are compared by their text, so the second ACL entry is left out although its interface
    // differs. The result points at entries the log still owns, and the first entry with a given
    // tip is the one returned.
    const auto tips = log.getTipEntries();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0], log.getLogEntries()[0].get());
    EXPECT_EQ(tips[1], log.getLogEntries()[3].get());

    // A copy is changed here so that the loaded log keeps its stored order.
    PathNodeLog reordered = log;
    reordered.addLog(Factory::CreateRouteHopLog("", "s1", ""), false);
    EXPECT_EQ(Kinds(reordered), (std::vector<int>{2, 2, 257, 257, 258})) << "the next add orders it";

    PathNodeLog routes("R1");
    auto rte = Factory::CreateEntryByType(PATH_LOG_ROUTE_ENTRY);
    static_cast<PathNodeLogEntryRTE&>(*rte).SetRouteTexts({"C 10.0.0.0/8"}, "R2", 0);
    routes.addLog(std::move(rte), false);
    routes.addLog(Factory::CreateRouteHopLog("", "s0", "R2"), false);
    // The failure has to be added last, since a progress entry added after it would remove it.
    routes.addLog(Factory::CreateMaxHopLog(), false);
    const auto found = routes.getLogEntriesByLogType(PATH_LOG_ROUTE_ENTRY);
    ASSERT_EQ(found.size(), 1u);
    // The cast relies on the lookup returning only entries of the requested kind.
    EXPECT_EQ(static_cast<const PathNodeLogEntryRTE*>(found[0])->getNextDevice(), "R2");
    EXPECT_EQ(routes.getLogEntriesByLogType(PATH_LOG_MAX_HOP).size(), 1u);
    EXPECT_TRUE(routes.getLogEntriesByLogType(PATH_LOG_DUP_IP).empty());
}

TEST(PathNodeLog, CopyClonesEntries) {
    PathNodeLog log("R1");
    log.addLog(Factory::CreatePBRLog("e0", "pol"), false);
    PathNodeLog copy(log);
    EXPECT_EQ(copy.getNodeName(), "R1");
    ASSERT_EQ(copy.getLogEntries().size(), 1u);
    // The pointers must differ: each log owns its entries, so a copy has to clone them and not
    // share them.
    EXPECT_NE(copy.getLogEntries()[0].get(), log.getLogEntries()[0].get());
    EXPECT_EQ(copy.getLogEntries()[0]->getHtmlInfo(), log.getLogEntries()[0]->getHtmlInfo());
    // The reference hides the self-assignment from compiler warnings.
    PathNodeLog& self = copy;
    copy = self; // self-assignment keeps the entries
    EXPECT_EQ(copy.getLogEntries().size(), 1u);
    // Clearing drops the entries but leaves the node name in place.
    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(copy.getNodeName(), "R1");
}

// Every kind with all its children loads; without any one child it is dropped, and only it.
TEST(PathNodeLogXml, EachMissingChildDropsOnlyItsEntry) {
    struct Kind {
        int type;
        std::vector<std::string> children; // "name>text"
    };
    // Children are listed in the order in which they are read. An empty text, as in the dest of
    // 517, still counts as a child that is present; only a missing element makes the entry
    // unreadable.
    const Kind kinds[] = {
        {1, {"rte>C 10.0.0.0/8", "next>R2", "type>0"}},
        {2, {"in>e0", "out>s0", "next>R2"}},
        {3, {"title>t", "content>c"}},
        {257, {"intf>e0", "acl>101", "in>1"}},
        {258, {"intf>e0", "vrf>red"}},
        {259, {"intf>e0", "pbr>pol"}},
        {260, {"from>1.1.1.1", "to>2.2.2.2", "src>1", "in>e0", "out>s0"}},
        {514, {"vrf>red"}},
        {515, {"vrf>red", "dest>10.1.1.1"}},
        {516, {"dest>10.1.1.1"}},
        {517, {"vrf>red", "dest>"}},
        {518, {"ip>10.1.1.1"}},
        {520, {"vrf>red", "log>l1"}},
        {521, {"ip>10.1.1.1", "log>l1"}},
        {524, {"count>5"}},
        {525, {"intf>e0"}},
    };
    // The entries before and after show that reading goes on correctly past a dropped one, with
    // its neighbours untouched.
    const std::string before = "<logEntry type=\"522\"/>";
    const std::string after = "<logEntry type=\"2\"><in>a</in><out>b</out><next>c</next></logEntry>";
    // Leaves out the child at index skip. Passing the number of children matches no index, so the
    // entry is written complete.
    auto entryXml = [](int type, const std::vector<std::string>& children, std::size_t skip) {
        std::string xml = "<logEntry type=\"" + std::to_string(type) + "\">";
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (i == skip)
                continue;
            const std::size_t gt = children[i].find('>');
            const std::string name = children[i].substr(0, gt);
            xml += "<" + name + ">" + children[i].substr(gt + 1) + "</" + name + ">";
        }
        return xml + "</logEntry>";
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.type);
        const PathNodeLog whole =
            LoadLog("<nodeName>R1</nodeName><logEntries>" + before +
                    entryXml(k.type, k.children, k.children.size()) + after + "</logEntries>");
        EXPECT_EQ(Kinds(whole), (std::vector<int>{522, k.type, 2}));
        for (std::size_t skip = 0; skip < k.children.size(); ++skip) {
            SCOPED_TRACE(k.children[skip]);
            const PathNodeLog partial = LoadLog("<nodeName>R1</nodeName><logEntries>" + before +
                                                entryXml(k.type, k.children, skip) + after + "</logEntries>");
            EXPECT_EQ(Kinds(partial), (std::vector<int>{522, 2}));
        }
    }

    // An entry is also dropped when its kind cannot be built, as with 519 and 4, or when it has no
    // type attribute at all.
    const PathNodeLog kinds519 = LoadLog("<nodeName>R1</nodeName><logEntries>" + before +
                                         "<logEntry type=\"519\"><ip>10.1.1.1</ip></logEntry>"
                                         "<logEntry type=\"4\"/><logEntry/>" +
                                         after + "</logEntries>");
    EXPECT_EQ(Kinds(kinds519), (std::vector<int>{522, 2}));

    // A loop needs its nested logs as well as the current device, so cur alone is not enough.
    const PathNodeLog loopWithoutLogs =
        LoadLog("<nodeName>R1</nodeName><logEntries><logEntry type=\"513\"><cur>R1</cur></logEntry>" + after +
                "</logEntries>");
    EXPECT_EQ(Kinds(loopWithoutLogs), (std::vector<int>{2}));

    // Starts as true so that the first failed load has to change it.
    bool ok = true;
    LoadLog("<logEntries/>", &ok);
    EXPECT_FALSE(ok) << "no nodeName";
    LoadLog("<nodeName>R1</nodeName>", &ok);
    EXPECT_FALSE(ok) << "no logEntries";
    LoadLog("<logEntries/><nodeName>R1</nodeName>", &ok);
    EXPECT_FALSE(ok) << "children are read in written order";
}

} // namespace
