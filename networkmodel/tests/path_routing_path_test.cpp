/*
 * Pins down how RoutingPath behaves in memory, with no XML involved. Each test builds its own
 * paths, mostly from the Hop helper, and then reads them back through the hop table, the
 * per-device logs or the derived device sets. Within a test the order of statements matters,
 * because later expectations count hops and logs that earlier lines added. Equality is looser than
 * identity: copies are compared with their source even where identifier, creation time or log text
 * differ.
 */
#include "networkmodel/path/path_node_log_entry_factory.h"
#include "networkmodel/path/routing_path.h"
#include "path_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pathtest::Hop;

TEST(PathRoutingPath, NewPath) {
    const RoutingPath path(0);
    EXPECT_TRUE(path.id.IsValid()) << "identifier 0 draws a new one";
    EXPECT_EQ(static_cast<long long>(path.parentId), 0);
    EXPECT_EQ(static_cast<long long>(path.mapId), 0);
    EXPECT_EQ(path.type, 1);
    EXPECT_TRUE(path.isForward());
    EXPECT_FALSE(path.isPathComplete);
    EXPECT_GT(path.createTime, 40000.0) << "an OLE date of this century";
    EXPECT_EQ(static_cast<long long>(RoutingPath(1234).id), 1234);

    // Types 1 and 7 have labels of their own, while 0 and 8, the neighbours just outside, fall
    // back to the unknown label instead of failing.
    EXPECT_EQ(GetPathType(1), "Cached Route Table Path");
    EXPECT_EQ(GetPathType(7), "L2 Path");
    EXPECT_EQ(GetPathType(0), "Unknown Path");
    EXPECT_EQ(GetPathType(8), "Unknown Path");
}

TEST(PathRoutingPath, AddingHops) {
    RoutingPath path(5);
    path.setDestIp("10.9.9.9");

    // R1 names itself as next device, which addHop accepts only because the next-hop address
    // equals the destination 10.9.9.9.
    RoutingHop self = Hop("R1", "R1");
    self.nextHopIp = IpAddress("10.9.9.9");
    path.addHop(self);
    EXPECT_EQ(path.hops.size(), 1u) << "a hop to its own device at the destination's address is kept";

    path.setRealDestination(NetAddress(std::string("10.7.7.7")));
    RoutingHop selfAtOld = Hop("R2", "R2");
    selfAtOld.nextHopIp = IpAddress("10.9.9.9");
    path.addHop(selfAtOld);
    EXPECT_FALSE(path.inPath("R2")) << "the real destination's address counts once it is set";

    path.addHop(Hop("R3", "R4"));
    path.addHop(Hop("R3", "R4"));
    EXPECT_EQ(path.hops.count("R3"), 1u) << "an equal hop is ignored";

    // The placeholder next devices x and y are overwritten: addHops links each hop to the device
    // of the one after it, giving A>B and B>C. The last hop has no successor and keeps z.
    const RoutingHopList chain{Hop("A", "x"), Hop("B", "y"), Hop("C", "z")};
    path.addHops(chain);
    path.addHops(chain);
    EXPECT_EQ(path.hops.count("A"), 2u) << "chains are added without tests";
    EXPECT_EQ(path.getRoutingHop("A")->nextDevice, "B");
    EXPECT_EQ(path.getRoutingHop("C")->nextDevice, "z");
    EXPECT_EQ(path.getRoutingHop("none"), nullptr);

    // Hops of one device keep the order they were added in.
    RoutingHop second = Hop("R3", "R5");
    path.addHop(second);
    auto range = path.hops.equal_range("R3");
    // This has to stop the test on failure, since the lines below step to a second element of the
    // range.
    ASSERT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_EQ(range.first->second.nextDevice, "R4");
    EXPECT_EQ(std::next(range.first)->second.nextDevice, "R5");

    // A freshly built hop is passed, so removal matches by value and not by identity. R3>R5 has
    // the same current device and stays.
    path.removeHop(Hop("R3", "R4"));
    EXPECT_EQ(path.getRoutingHop("R3")->nextDevice, "R5");
    // The table still holds eight entries, as the chain went in twice; getRoutingHops folds the
    // three repeated ones.
    EXPECT_EQ(path.getRoutingHops().size(), 5u) << "R1, A>B, B>C, C>z and R3>R5, once each";
}

TEST(PathRoutingPath, CopyAssignAndEquality) {
    RoutingPath path(11);
    path.name = "p";
    path.setDestIp("10.1.1.0/24:443");
    // Set so that the copy below can be seen to lose it. The copy still compares equal, so this
    // field is outside equality too.
    path.setNATDestination(NetAddress(std::string("10.5.5.5")));
    path.addHop(Hop("R1", "R2"));
    path.addPathNodeLogEntry(PathNodeLogEntryFactory::CreateNoRouteTableLog("red"), "R1");

    const RoutingPath same(path);
    EXPECT_EQ(static_cast<long long>(same.id), 11);
    EXPECT_EQ(same, path);
    EXPECT_TRUE(same.natDestination.isNull()) << "the translated destination is not copied";
    ASSERT_EQ(same.getLogInfo().size(), 1u);
    EXPECT_NE(same.getLogInfo().at("R1").getLogEntries()[0].get(),
              path.getLogInfo().at("R1").getLogEntries()[0].get())
        << "logs are copied deeply";

    // The second argument asks for a copy under a new identifier; assignment further down takes
    // over the source's identifier instead.
    const RoutingPath renamed(path, true);
    EXPECT_NE(static_cast<long long>(renamed.id), 11);
    EXPECT_EQ(renamed, path) << "the identifier takes no part in equality";

    RoutingPath other(12);
    other = path;
    EXPECT_EQ(static_cast<long long>(other.id), 11);
    // Free log text and creation time are changed together to show that neither breaks equality.
    other.log = "differs";
    other.createTime = 1.0;
    EXPECT_EQ(other, path);
    // Editing a hop in place inside the assigned path leaves the source's table alone, so the two
    // now differ in one hop type.
    other.hops.begin()->second.nextHopType = 1000;
    EXPECT_NE(other, path);
}

TEST(PathRoutingPath, Logs) {
    RoutingPath path(3);
    path.addPathNodeLogEntry(nullptr, "R1");
    EXPECT_TRUE(path.getLogInfo().empty()) << "a null entry makes no log";

    path.addPathNodeLogEntry(PathNodeLogEntryFactory::CreateACLLog("e0", "101", true), "R1");
    path.addPathNodeLogEntry(PathNodeLogEntryFactory::CreateVRFLog("e0", "red"), "R1");
    const auto tips = path.getTipPathNodeLogEntry("R1");
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0]->getTipInfo(), "ACL: 101");
    EXPECT_TRUE(path.getTipPathNodeLogEntry("R9").empty());

    // Adding a whole log replaces the one stored for the same node: R1 goes from two entries to
    // one.
    PathNodeLog replacement("R1");
    replacement.addLog(PathNodeLogEntryFactory::CreateMaxHopLog(), false);
    path.addPathNodeLog(replacement);
    PathNodeLog out("untouched");
    // A failed lookup returns false and must leave the output argument as the caller had it.
    EXPECT_FALSE(path.getPathNodeLog("R9", out));
    EXPECT_EQ(out.getNodeName(), "untouched");
    ASSERT_TRUE(path.getPathNodeLog("R1", out));
    ASSERT_EQ(out.getLogEntries().size(), 1u);
    EXPECT_EQ(out.getLogEntries()[0]->type, PATH_LOG_MAX_HOP);
}

TEST(PathRoutingPath, Devices) {
    RoutingPath path(3);
    // In this data the ends typed 1000 and 1002 count as related devices, while those typed 1007
    // and 1036 do not.
    RoutingHop toLan = Hop("R1", "LAN1");
    toLan.type = 1000;
    toLan.nextHopType = 1007;
    RoutingHop fromLan = Hop("LAN1", "fw");
    fromLan.type = 1007;
    fromLan.nextHopType = 1002;
    RoutingHop unknown = Hop("10.1.1.9", "");
    unknown.type = 1036;
    path.addHop(toLan);
    path.addHop(fromLan);
    path.addHop(unknown);
    EXPECT_EQ(path.getRelatedDevices(), (std::set<std::string>{"R1", "fw"}));

    path.AddL2Hop(Hop("r1", ""));
    const std::set<DeviceEntry> devices = path.getPathDevices();
    ASSERT_EQ(devices.size(), 3u) << "names compare without case: r1 is R1";
    EXPECT_EQ(devices.begin()->name, "10.1.1.9");

    // Changing the type alone switches which hops are consulted. The single layer-2 hop was built
    // without setting a type, and it contributes no related device.
    path.type = PATH_TYPE_L2;
    EXPECT_TRUE(path.isL2Path());
    EXPECT_TRUE(path.getRelatedDevices().empty()) << "a layer-2 path looks at its layer-2 hops only";
}

} // namespace
