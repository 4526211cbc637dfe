/*
 * Checks that a RoutingPath survives being written to XML and read back, and fixes the rules for
 * reading incomplete or unusual documents. Save turns a path into a document, LoadInto reads one
 * into a path that already exists, and RenderedLogs flattens the logs to text so that two paths'
 * entries can be compared. Since path equality ignores the identifier, creation time and log text,
 * the round-trip tests check those on their own. Expected documents come from fixture files and
 * are compared as element trees.
 */
#include "networkmodel/path/path_log_failure_entries.h"
#include "networkmodel/path/path_log_progress_entries.h"
#include "networkmodel/path/path_node_log_entry_factory.h"
#include "networkmodel/path/routing_path.h"
#include "networkmodel/path/routing_path_serialize.h"
#include "path_test_support.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using pathtest::TreeOf;

std::string Fixture(const char* name) {
    return vexa::test::ReadFile(std::string(VEXA_TEST_DATA_DIR) + "/path/" + name);
}

// Starts from an empty document, so the saved path becomes its root element. A failed save is
// recorded without stopping, and whatever text exists is still returned.
std::string Save(const RoutingPath& path, const std::string& name = "Paths") {
    CMarkup xml;
    EXPECT_TRUE(RoutingPathSerialize::save(xml, path, name));
    return xml.GetDoc();
}

// Loads the document's root element as the map's path component does.
void LoadInto(const std::string& doc, RoutingPath& path) {
    // The cursor has to stand on the root before load is called. The assertion below leaves only
    // this helper when it fails; the calling test carries on with an unloaded path.
    CMarkup xml(doc);
    ASSERT_TRUE(xml.FindElem()) << doc;
    EXPECT_TRUE(RoutingPathSerialize::load(xml, path));
    // Leaving an element only works from within one, so this also proves that load entered the
    // path element and did not climb back out.
    EXPECT_TRUE(xml.OutOfElem()) << "load leaves the cursor inside the path element";
}

// "device:kind:title|body" of every log entry of the path.
std::vector<std::string> RenderedLogs(const RoutingPath& path) {
    // Entries are held through pointers, so their rendered text is compared instead. Kind, title
    // and body all go in, which makes a changed type show up even if the texts agree.
    std::vector<std::string> out;
    for (const auto& [device, log] : path.getLogInfo())
        for (const auto& entry : log.getLogEntries())
            out.push_back(device + ":" + std::to_string(entry->type) + ":" + entry->getTitleInfo() + "|" +
                          entry->getHtmlInfo());
    return out;
}

// Has to stay in step with worked_example.xml: a value changed here alters the saved tree, and the
// fixture must follow.
RoutingPath WorkedExample() {
    RoutingPath path(1001);
    path.type = PATH_TYPE_SHORTEST;
    path.name = "web";
    path.setDestIp("10.2.5.20:80");
    path.setSrcIp("10.1.1.10");
    path.startDevice = "R1";
    NetAddress::fromString("10.1.1.1", path.sourceGw);
    NetAddress::fromString("10.2.5.1", path.destGw);
    path.isPathComplete = true;
    path.mapId = 1000;
    // Noon as an OLE date. The fraction .5 is exact in binary, so the test can compare the
    // reloaded value with plain equality.
    path.createTime = 40909.5;
    path.log = "R1: route 10.2.5.0/24 via 10.0.12.2";

    const IpLocation network(IpAddress("10.2.5.0"), 24);
    // R2 reaches the network directly, hence the connected origin, the null next-hop address and
    // the empty next device.
    RoutingHop r2("R2", network, IpAddress(), "", "", OV_RA_CONNECTED);
    r2.outIntf = "FastEthernet0/1";
    r2.inIntf = "Serial0/0";
    RoutingHop r1("R1", network, IpAddress("10.0.12.2"), "R2", "", OV_RA_UNKNOWN);
    r1.outIntf = "Serial0/0";
    r1.inIntf = "FastEthernet0/0";
    path.addHop(r2); // R1's hop is written first all the same
    path.addHop(r1);

    // The factory returns the base type. The unchecked cast below relies on this kind producing a
    // PathNodeLogEntryRTE.
    auto routes = PathNodeLogEntryFactory::CreateEntryByType(PATH_LOG_ROUTE_ENTRY);
    static_cast<PathNodeLogEntryRTE&>(*routes).SetRouteTexts(
        {"O    10.2.5.0/24 [110/65] via 10.0.12.2, 00:01:02, Serial0/0"}, "R2", 0);
    // The path takes ownership of the entry here, so routes must not be used afterwards.
    path.addPathNodeLogEntry(std::move(routes), "R1");
    path.addPathNodeLogEntry(PathNodeLogEntryFactory::CreateRouteHopLog("FastEthernet0/0", "Serial0/0", "R2"),
                             "R1");
    return path;
}

TEST(PathSerialize, WorkedExampleWritesTheTreeAndLoadsBackEqual) {
    const RoutingPath path = WorkedExample();
    const std::string saved = Save(path);
    EXPECT_EQ(TreeOf(saved), TreeOf(Fixture("worked_example.xml")));

    // Built with identifier 99 so that finding 1001 after loading shows the stored identifier
    // replaces the path's own.
    RoutingPath loaded(99);
    LoadInto(saved, loaded);
    EXPECT_EQ(loaded, path);
    EXPECT_EQ(static_cast<long long>(loaded.id), 1001);
    EXPECT_EQ(loaded.createTime, 40909.5);
    EXPECT_EQ(loaded.log, path.log);
    EXPECT_EQ(RenderedLogs(loaded), RenderedLogs(path));
    // Stricter than the tree comparison above: saving the loaded path must give the same text,
    // character for character.
    EXPECT_EQ(Save(loaded), saved);

    // Saves into a document that already has content. The cursor is moved inside Component first,
    // so the path is added as its child, and staying on the new element lets a caller go on from
    // there.
    CMarkup host("<Component/>");
    host.FindElem();
    host.IntoElem();
    RoutingPathSerialize::save(host, path, "");
    EXPECT_EQ(host.GetTagName(), "RoutingPath") << "the default name, left current";
}

TEST(PathSerialize, EveryEntryKindRoundTrips) {
    RoutingPath path(1);
    LoadInto(Fixture("every_entry_kind.xml"), path);
    EXPECT_EQ(path.getRealDestination().textFormByMaskLen(), "10.9.9.9");
    EXPECT_EQ(path.getRealSource().textFormByMaskLen(), "192.0.2.10");
    EXPECT_EQ(path.orientation, 2);
    EXPECT_EQ(path.log, "line 1\r\nline 2");
    ASSERT_EQ(path.getLogInfo().size(), 2u);
    // An unsupported kind costs only its own entry; the seven others in the same log are still
    // read.
    EXPECT_EQ(path.getLogInfo().at("R1").getLogEntries().size(), 7u) << "kind 519 is dropped";
    EXPECT_EQ(path.getLogInfo().at("R2").getLogEntries().size(), 13u);
    const RoutingHop& hop = path.hops.begin()->second;
    EXPECT_TRUE(hop.isMaster());
    EXPECT_TRUE(hop.isFromSNMP());
    EXPECT_EQ(hop.alg, OV_RA_OSPF);

    const std::vector<std::string> rendered = RenderedLogs(path);
    // R1's entries come first in the list, so index 2 is the third entry kept for R1.
    EXPECT_EQ(rendered[2], "R1:3:Default Gateway: 10.1.1.1 (HSRP)|R1 &nbsp;<a href=\"javascript:void(0);\" "
                           "class=\"next_hop\" data=\"R1\" title=\"R1\">Go to Next Hop</a>")
        << "the viewer's own note renders unchanged";

    // The second round starts from this saved text and not from the fixture, which still holds the
    // dropped entry and so could not match.
    const std::string saved = Save(path, "RoutingPath");
    EXPECT_EQ(saved.find("type=\"519\""), std::string::npos);
    RoutingPath again(2);
    LoadInto(saved, again);
    EXPECT_EQ(again, path);
    EXPECT_EQ(RenderedLogs(again), rendered);
    EXPECT_EQ(TreeOf(Save(again, "RoutingPath")), TreeOf(saved));
}

// Each reading rule, starting from a path that already holds values.
TEST(PathSerialize, ReadingRules) {
    // One rule each: children is placed inside a RoutingPath element, loaded over the prefilled
    // path built in the loop below, and check looks at the outcome.
    struct Case {
        const char* name;
        std::string children;
        std::function<void(const RoutingPath&)> check;
    };
    const std::string hop = "<RoutingHop><curDevice>R1</curDevice><nextDevice>R2</nextDevice></RoutingHop>";
    // The older forward flag runs opposite to orientation: 0 is read as orientation 1, and 1 as
    // orientation 0. When Orientation is present its number is taken directly, so forward 0 with
    // Orientation 3 gives 3.
    const Case cases[] = {
        {"older forward 0 reverses", "<forward>0</forward>",
         [](const RoutingPath& p) { EXPECT_EQ(p.orientation, 1); }},
        {"forward 1 is forward", "<forward>1</forward>",
         [](const RoutingPath& p) { EXPECT_EQ(p.orientation, 0); }},
        {"Orientation wins over forward", "<forward>0</forward><Orientation>3</Orientation>",
         [](const RoutingPath& p) { EXPECT_EQ(p.orientation, 3); }},
        {"older destination location",
         "<destination><addr>10.7.1.0</addr><mask>255.255.255.0</mask></destination><destIp></destIp>",
         [](const RoutingPath& p) { EXPECT_EQ(p.getDestination().textFormByMaskLen(), "10.7.1.0/24"); }},
        {"destIp wins over the location",
         "<destination><addr>10.7.1.0</addr><mask>255.255.255.0</mask></destination><destIp>10.8.0.0/16:22</"
         "destIp>",
         [](const RoutingPath& p) { EXPECT_EQ(p.getDestination().textFormByMaskLen(), "10.8.0.0/16:22"); }},
        {"absent identifiers read as 0", "",
         [](const RoutingPath& p) {
             // The path starts with identifier 42, so identifiers differ from most other fields: a
             // missing one is reset to 0 and not kept.
             EXPECT_EQ(static_cast<long long>(p.id), 0);
             EXPECT_EQ(static_cast<long long>(p.parentId), 0);
             EXPECT_EQ(static_cast<long long>(p.mapId), 0);
         }},
        {"identifiers read their leading number", "<id> -12xyz</id><parentId>abc</parentId><mapId>+7</mapId>",
         [](const RoutingPath& p) {
             // Leading blanks and a sign are accepted and reading stops at the first non-digit, so
             // \" -12xyz\" gives -12. Text without a leading number gives 0.
             EXPECT_EQ(static_cast<long long>(p.id), -12);
             EXPECT_EQ(static_cast<long long>(p.parentId), 0);
             EXPECT_EQ(static_cast<long long>(p.mapId), 7);
         }},
        {"absent fields keep their values", "",
         [](const RoutingPath& p) {
             // These are the values the loop below puts in before loading; no element names them,
             // so load must not touch them.
             EXPECT_EQ(p.type, 5);
             EXPECT_EQ(p.name, "old");
             EXPECT_TRUE(p.isPathComplete);
             EXPECT_EQ(p.getDestination().textFormByMaskLen(), "10.5.5.5");
             EXPECT_EQ(p.sourceGw.textFormByMaskLen(), "10.0.0.1");
             EXPECT_EQ(p.getDataFolderPath(), "old folder");
         }},
        {"the source is always read: absent gives the empty address", "",
         [](const RoutingPath& p) { EXPECT_TRUE(p.getSource().isNull()); }},
        {"a rejected destination text gives the empty address", "<destIp>bogus</destIp>",
         [](const RoutingPath& p) { EXPECT_TRUE(p.getDestination().isNull()); }},
        {"real end points are read when not empty",
         "<realDestIp>10.6.6.6</realDestIp><startIp>10.4.4.4</startIp><realStartIp/>",
         [](const RoutingPath& p) {
             EXPECT_EQ(p.getRealDestination().textFormByMaskLen(), "10.6.6.6");
             // The empty realStartIp after it does not blank the answer: the address from startIp
             // is still reported.
             EXPECT_EQ(p.getRealSource().textFormByMaskLen(), "10.4.4.4");
         }},
        {"a rejected gateway is left as it was",
         "<sourceGw>10.1.1.1/255.255.0.0</sourceGw><destGw>10.2.2.2:0</destGw>",
         [](const RoutingPath& p) {
             // A dotted mask and a port of 0 are both refused, and the prefilled gateways survive.
             // The destination behaves differently: a text it rejects empties it.
             EXPECT_EQ(p.sourceGw.textFormByMaskLen(), "10.0.0.1");
             EXPECT_EQ(p.destGw.textFormByMaskLen(), "10.0.0.2");
         }},
        {"gateways take an accepted text", "<sourceGw>10.3.0.0/16:8</sourceGw>",
         [](const RoutingPath& p) { EXPECT_EQ(p.sourceGw.textFormByMaskLen(), "10.3.0.0/16:8"); }},
        {"isPathComplete must be a number", "<isPathComplete>true</isPathComplete>",
         [](const RoutingPath& p) { EXPECT_FALSE(p.isPathComplete); }},
        {"a bare line feed gains a carriage return", "<log>a\nb&#13;\nc</log>",
         [](const RoutingPath& p) { EXPECT_EQ(p.log, "a\r\nb\r\nc"); }},
        {"a path without hops empties the hop table", "",
         [](const RoutingPath& p) { EXPECT_TRUE(p.hops.empty()); }},
        {"hops are kept as stored, equal ones too", "<hops>" + hop + hop + "<RoutingHop/><other/></hops>",
         [](const RoutingPath& p) {
             // The two equal hops and the empty one make three; the element named other is skipped
             // and the prefilled R0 hop is gone. Through addHop the second equal hop would have
             // been ignored, so loading does not apply that test.
             ASSERT_EQ(p.hops.size(), 3u);
             EXPECT_EQ(p.hops.count("R1"), 2u);
             const RoutingHop& bare = p.hops.find("")->second;
             // An empty RoutingHop is still stored, under the empty device name, with the defaults
             // checked here.
             EXPECT_EQ(bare.type, 1036);
             EXPECT_EQ(bare.nextHopType, 1036);
             EXPECT_EQ(bare.alg, OV_RA_UNKNOWN);
             EXPECT_TRUE(bare.nextHopIp.isNull());
         }},
        {"hop children out of order are not seen",
         "<hops><RoutingHop><nextDevice>R2</nextDevice><curDevice>R1</curDevice></RoutingHop></hops>",
         [](const RoutingPath& p) {
             // Children are searched forwards only. Finding curDevice moves the cursor past
             // nextDevice, which is then no longer reachable, so the order in which hop fields are
             // written is part of the format.
             ASSERT_EQ(p.hops.size(), 1u);
             EXPECT_EQ(p.hops.begin()->second.nextDevice, "");
             EXPECT_EQ(p.hops.begin()->first, "R1");
         }},
        {"logs of other devices stay; a stored device is replaced",
         "<logInfo><nodeLog><nodeName>R1</nodeName><logEntries><logEntry "
         "type=\"522\"/></logEntries></nodeLog>"
         "<nodeLog><logEntries/></nodeLog></logInfo>",
         [](const RoutingPath& p) {
             // The prefilled logs are for R1 and R9. R1's is replaced, R9's is untouched, and the
             // node log without a name adds no third device.
             ASSERT_EQ(p.getLogInfo().size(), 2u);
             ASSERT_EQ(p.getLogInfo().at("R1").getLogEntries().size(), 1u);
             EXPECT_EQ(p.getLogInfo().at("R1").getLogEntries()[0]->type, PATH_LOG_USER_CANCEL);
             EXPECT_EQ(p.getLogInfo().at("R9").getLogEntries().size(), 1u);
         }},
        {"data folder and application are set even to empty text", "<dataFolder/><application></application>",
         [](const RoutingPath& p) {
             // Here an empty element counts as a value and overwrites \"old folder\" and \"old
             // app\", whereas an absent one keeps them.
             EXPECT_EQ(p.getDataFolderPath(), "");
             EXPECT_EQ(p.getApplication(), "");
         }},
        {"children are found in written order only", "<description>d</description><name>n</name>",
         [](const RoutingPath& p) {
             // The same forward search applies to the path's own children: name is looked for
             // first, and by then description lies behind the cursor.
             EXPECT_EQ(p.name, "n");
             EXPECT_EQ(p.description, "") << "description stands before name";
         }},
    };
    for (const Case& c : cases) {
        // Puts the case's name into the message of any failure, as the checks share one loop and
        // do not say which case they belong to.
        SCOPED_TRACE(c.name);
        // Every case gets a fresh path filled with recognisable old values, so that kept, cleared
        // and replaced fields can be told apart after loading.
        RoutingPath path(42);
        path.type = 5;
        path.name = "old";
        path.isPathComplete = true;
        path.setDestIp("10.5.5.5");
        path.setSrcIp("10.4.4.4");
        NetAddress::fromString("10.0.0.1", path.sourceGw);
        NetAddress::fromString("10.0.0.2", path.destGw);
        path.setDataFolderPath("old folder");
        path.setApplication("old app");
        path.addHop(pathtest::Hop("R0", "R1"));
        path.addPathNodeLogEntry(PathNodeLogEntryFactory::CreateMaxHopLog(), "R1");
        path.addPathNodeLogEntry(PathNodeLogEntryFactory::CreateMaxHopLog(), "R9");
        LoadInto("<RoutingPath>" + c.children + "</RoutingPath>", path);
        c.check(path);
    }
}

// The cursor may already stand inside the path element.
TEST(PathSerialize, LoadFromInsideTheElement) {
    // The root is called Paths here and RoutingPath in other tests: load goes by the cursor and
    // not by the element's name. It has to notice that the cursor is already inside, or it would
    // look for the fields one level too deep.
    CMarkup xml("<Paths><name>inside</name></Paths>");
    xml.FindElem();
    xml.IntoElem();
    RoutingPath path(3);
    RoutingPathSerialize::load(xml, path);
    EXPECT_EQ(path.name, "inside");
}

TEST(PathSerialize, CrLfLogIsStableOverLoadsAndSaves) {
    RoutingPath path(3);
    // Mixes both line endings: the bare line feed after second must gain a carriage return, while
    // the existing pairs must not gain another.
    path.log = "first\r\nsecond\nthird\r\n";
    std::string saved = Save(path);
    RoutingPath loaded(4);
    LoadInto(saved, loaded);
    EXPECT_EQ(loaded.log, "first\r\nsecond\r\nthird\r\n");
    // Reference for the rounds below; from the first load on, saving must no longer change the
    // text.
    const std::string firstSave = Save(loaded);
    for (int round = 0; round < 3; ++round) {
        RoutingPath next(4);
        LoadInto(Save(loaded), next);
        EXPECT_EQ(next.log, "first\r\nsecond\r\nthird\r\n") << round;
        EXPECT_EQ(Save(next), firstSave) << round;
        // Each round continues from the previous result, so an ending that grew by one character
        // per load would add up and be caught.
        loaded = next;
    }
}

// A crafted map nesting loop entries thousands deep loads, renders and saves; reading stops at the limit.
TEST(PathSerialize, DeeplyNestedLoopsLoad) {
    // Must stay above PathNodeLogEntryLoop::kMaxLoopDepth, or the limit would not be reached.
    const int depth = 5000;
    std::string doc = "<RoutingPath><id>1</id><logInfo><nodeLog><nodeName>R1</nodeName><logEntries>";
    // Each turn opens one loop entry whose log holds the next, and the second loop closes them in
    // reverse, with cur written after the nested loop.
    for (int i = 0; i < depth; ++i)
        doc += "<logEntry type=\"513\"><loop><nodeName>D</nodeName><logEntries>";
    // Lies at the very bottom, beyond the limit. Were it read, the cast in the walk below would
    // yield null and fail the test.
    doc += "<logEntry type=\"522\"/>";
    for (int i = 0; i < depth; ++i)
        doc += "</logEntries></loop><cur>R1</cur></logEntry>";
    doc += "</logEntries></nodeLog></logInfo></RoutingPath>";

    RoutingPath path(2);
    LoadInto(doc, path);
    ASSERT_EQ(path.getLogInfo().size(), 1u);
    // Points into logs owned by path, so path must not change during the walk.
    const PathNodeLog* log = &path.getLogInfo().at("R1");
    int nested = 0;
    // Follows the first entry of each log downwards. The reader leaves the log at the limit empty,
    // which ends the walk with nested equal to the number of loops kept.
    while (!log->getLogEntries().empty()) {
        const auto* loop = dynamic_cast<const PathNodeLogEntryLoop*>(log->getLogEntries()[0].get());
        ASSERT_NE(loop, nullptr);
        ++nested;
        log = &loop->getLoopLogs()[0];
    }
    EXPECT_EQ(nested, PathNodeLogEntryLoop::kMaxLoopDepth);
    EXPECT_FALSE(RenderedLogs(path).empty());
    // Checks that the shortened nesting is itself stable: saving and loading it again must render
    // the same text.
    RoutingPath again(3);
    LoadInto(Save(path), again);
    EXPECT_EQ(RenderedLogs(again), RenderedLogs(path));
}

} // namespace
