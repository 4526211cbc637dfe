/*
 * Pins down the numeric codes of components and devices and the functions that sort them into
 * families. The expected sets are written as plain numbers instead of enumerators, so a changed
 * enumerator or predicate shows up as a difference. Each predicate is run over a whole range of
 * codes, and the resulting set is compared with its table. Further tests hold the device
 * catalogue's numbers against the enumerations used here, and let the factory build components to
 * see that type and base type match the tables. The last one covers null objects and the mapping
 * of draw modes.
 */
#include "core/catalog/device_type.h"
#include "graphics/comp/comp_base.h"
#include "graphics/comp/component_factory.h"
#include "graphics/kinds.h"
#include "graphics/module/graphics_module.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Every code a page or the catalog can hold, and some beyond.
constexpr int kLowestCode = -2;
// The sweep sees nothing above this bound. The highest code in the tables is 4001; a set member
// beyond 5100 would be missing from the result, so the bound has to grow before such a code is
// added.
constexpr int kHighestCode = 5100;

// The predicate is a plain function pointer, so a set can be listed only if its test is a free
// function taking an int. Members are kept in a std::set, so the order in which a row lists them
// does not matter.
struct SetCase {
    const char* name;
    bool (*predicate)(int);
    std::set<int> members;
};

// Each set as the rule that defines it lists it, number by number.
const std::vector<SetCase>& SetCases() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid. Several rows differ by a single code: IsDeviceToolType is IsDeviceCompType plus
    // 1020, IsStatefulDevice is IsNetworkDevice plus 1023, and IsMonitoredDevice has 1023 where
    // IsComparedDevice has 1006. A code added to one of them has to be weighed for its neighbours
    // too.
    static const std::vector<SetCase> cases = {
        {"IsWanOrLan", IsWanOrLan, {1007, 1008, 1010}},
        {"IsMainNetworkDevice", IsMainNetworkDevice, {1000, 1001, 1002, 1009, 1030, 1047}},
        {"IsNetworkDevice", IsNetworkDevice, {1000, 1001, 1002, 1009, 1022, 1030, 1047}},
        {"IsNeighbourReporter", IsNeighbourReporter, {1000, 1001, 1002, 1030, 1047}},
        {"IsStatefulDevice", IsStatefulDevice, {1000, 1001, 1002, 1009, 1022, 1023, 1030, 1047}},
        {"IsMonitoredDevice",
         IsMonitoredDevice,
         {1000, 1001, 1002, 1004, 1009, 1021, 1022, 1023, 1024, 1027, 1028, 1030, 1047, 1048}},
        {"IsComparedDevice",
         IsComparedDevice,
         {1000, 1001, 1002, 1004, 1006, 1009, 1021, 1022, 1024, 1027, 1028, 1030, 1047, 1048}},
        {"IsSegmentLabelDevice", IsSegmentLabelDevice, {1007, 1008, 1010, 1026, 1037}},
        {"IsInfoLabelDevice",
         IsInfoLabelDevice,
         {1000, 1001, 1002, 1003, 1004, 1006, 1009, 1021, 1022, 1024, 1027, 1028, 1030, 1036, 1047, 1048,
          1050}},
        {"IsLayer2SwitchSymbol", IsLayer2SwitchSymbol, {1001, 1009, 1047}},
        {"IsOnDeviceLayer", IsOnDeviceLayer, {58,   59,   60,   1000, 1001, 1002, 1003,
                                              1004, 1006, 1007, 1008, 1009, 1010, 1026,
                                              1027, 1028, 1030, 1037, 1047, 1048, 1050}},
        {"IsThinLinkEnd", IsThinLinkEnd, {1007, 1026, 1037}},
        {"IsDeviceCompType", IsDeviceCompType, {1000, 1001, 1002, 1003, 1004, 1006, 1007,
                                                1008, 1009, 1010, 1021, 1024, 1026, 1027,
                                                1028, 1030, 1036, 1037, 1047, 1048, 1050}},
        {"IsDeviceToolType", IsDeviceToolType, {1000, 1001, 1002, 1003, 1004, 1006, 1007, 1008,
                                                1009, 1010, 1020, 1021, 1024, 1026, 1027, 1028,
                                                1030, 1036, 1037, 1047, 1048, 1050}},
        {"IsPathIconType", IsPathIconType, {2001, 2004, 2005}},
        {"IsAnalysisIconType", IsAnalysisIconType, {2001, 2002, 2003, 2004, 2005}},
        {"IsProbeType", IsProbeType, {3001, 3002, 3003, 3004, 3005, 3006, 3007}},
        {"IsSymbolIconToolType",
         IsSymbolIconToolType,
         {2001, 2004, 2005, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 4001}},
        {"IsSimpleShapeType", IsSimpleShapeType, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"IsCurvedShapeType", IsCurvedShapeType, {5, 6, 7}},
        {"IsLinkLineOrFlash", IsLinkLineOrFlash, {59, 60}},
        {"IsDeviceTextType", IsDeviceTextType, {61, 65}},
    };
    return cases;
}

// Collecting the accepted codes and comparing whole sets catches errors in both directions. If
// IsWanOrLan also accepted 1009, the result would be 1007, 1008, 1009, 1010 and the failure would
// print both sets; a missing code shows up the same way.
TEST(KindsTest, EachSetHoldsExactlyTheCodesItsRuleLists) {
    for (const SetCase& c : SetCases()) {
        std::set<int> found;
        for (int code = kLowestCode; code <= kHighestCode; ++code)
            if (c.predicate(code))
                found.insert(code);
        EXPECT_EQ(found, c.members) << c.name;
    }
}

// The sets that look alike differ where their rules do: switches take no extend-neighbour mark, the
// layer-2 switch is no main type of the catalog, switch ports keep monitoring and state but are no
// network devices.
TEST(KindsTest, LookAlikeSetsDifferWhereTheirRulesDo) {
    // Most rows show where one family stops and the next goes on. 1009 is a main network device
    // but no reporter, 1022 is a network device but not a main one, 1023 has state without being a
    // network device, and 1024 is monitored without having state. 1007 and 1036 belong to none of
    // the five.
    const struct {
        int code;
        bool main, network, reporter, stateful, monitored;
    } rows[] = {
        {1000, true, true, true, true, true},      {1009, true, true, false, true, true},
        {1022, false, true, false, true, true},    {1023, false, false, false, true, true},
        {1024, false, false, false, false, true},  {1004, false, false, false, false, true},
        {1007, false, false, false, false, false}, {1036, false, false, false, false, false},
    };
    for (const auto& r : rows) {
        // The expectations below carry no message of their own, so the trace adds the code to a
        // failure.
        SCOPED_TRACE(r.code);
        EXPECT_EQ(IsMainNetworkDevice(r.code), r.main);
        EXPECT_EQ(IsNetworkDevice(r.code), r.network);
        EXPECT_EQ(IsNeighbourReporter(r.code), r.reporter);
        EXPECT_EQ(IsStatefulDevice(r.code), r.stateful);
        EXPECT_EQ(IsMonitoredDevice(r.code), r.monitored);
    }
}

// Without a catalog register a type is its own main type, so the catalog's families and the ones here
// agree on every plain number.
TEST(KindsTest, CatalogFamiliesAgreeOnUnregisteredTypes) {
    // The range reaches ten codes past the device numbers 1000 to 1050 on both sides, so the
    // agreement also covers codes that belong to neither family.
    for (int code = 990; code <= 1060; ++code) {
        SCOPED_TRACE(code);
        // The catalogue's IsNetworkDevice is matched with IsMainNetworkDevice, not with the
        // function of the same name here. That one also accepts 1022, which the catalogue's
        // version has to refuse.
        EXPECT_EQ(DeviceType::IsNetworkDevice(code), IsMainNetworkDevice(code));
        EXPECT_EQ(DeviceType::IsWanOrLan(code), IsWanOrLan(code));
    }
    // The same device numbers exist twice, as DevType enumerators and as DeviceType constants.
    // Each pair has to stay equal, because codes pass between the two as plain integers.
    const std::pair<DevType, int> named[] = {
        {DevType::Router, DeviceType::router},
        {DevType::L3Switch, DeviceType::l3_switch},
        {DevType::Firewall, DeviceType::firewall},
        {DevType::EndSystem, DeviceType::end_system},
        {DevType::LanSegment, DeviceType::lan_segment},
        {DevType::WanCloud, DeviceType::wan_cloud},
        {DevType::LanSwitch, DeviceType::lan_switch},
        {DevType::DmVpn, DeviceType::dm_vpn},
        {DevType::Unclassified, DeviceType::unknown},
        {DevType::MplsCloud, DeviceType::virtual_mpls_cloud},
        {DevType::MuteLan, DeviceType::mute_lan},
        {DevType::IpPhone, DeviceType::ip_phone},
        {DevType::CallManager, DeviceType::call_manager},
        {DevType::LoadBalancer, DeviceType::load_balancer},
        {DevType::Vlan, DeviceType::vlan},
        {DevType::Link, DeviceType::link},
        {DevType::UnknownIp, DeviceType::unknown_ip},
        {DevType::InternetWan, DeviceType::internet_wan},
        {DevType::Wap, DeviceType::wap},
        {DevType::Wlc, DeviceType::wlc},
        {DevType::SiteCloud, DeviceType::site_cloud},
    };
    for (const auto& [kind, number] : named)
        EXPECT_EQ(Code(kind), number);
}

// The factory builds every named component kind under its own code (older codes under the newer one) and
// with the base type its family names; a device code builds a device.
TEST(KindsTest, FactoryBuildsEachNamedKindWithItsBaseType) {
    InitGraphics();
    const struct {
        // The first column is the code asked for and the second the type the object reports. They
        // differ for older codes: asking for OldText gives an object of type Text, and
        // OldPathOverlay gives PathOverlay.
        CompType type;
        CompType built;
        BaseType base;
    } rows[] = {
        {CompType::Line, CompType::Line, BaseType::Simple},
        {CompType::FilledPolygon, CompType::FilledPolygon, BaseType::Simple},
        {CompType::OldText, CompType::Text, BaseType::Text},
        {CompType::OldImage, CompType::Image, BaseType::Image},
        {CompType::Text, CompType::Text, BaseType::Text},
        {CompType::Image, CompType::Image, BaseType::Image},
        {CompType::Button, CompType::Button, BaseType::Button},
        {CompType::Label, CompType::Label, BaseType::Label},
        {CompType::OldPathOverlay, CompType::PathOverlay, BaseType::Link},
        {CompType::Cloud, CompType::Cloud, BaseType::LinkObject},
        {CompType::Bus, CompType::Bus, BaseType::Bus},
        {CompType::LinkLine, CompType::LinkLine, BaseType::Link},
        {CompType::FlashLink, CompType::FlashLink, BaseType::Link},
        {CompType::TextBox, CompType::TextBox, BaseType::None},
        {CompType::PathOverlay, CompType::PathOverlay, BaseType::Link},
        {CompType::IllustLink, CompType::IllustLink, BaseType::Link},
        {CompType::PropagationLink, CompType::PropagationLink, BaseType::Link},
        {CompType::NoteBox, CompType::NoteBox, BaseType::None},
        {CompType::Cluster, CompType::Cluster, BaseType::LinkObject},
        {CompType::Curve, CompType::Curve, BaseType::None},
        {CompType::RichText, CompType::RichText, BaseType::Text},
        {CompType::RichTextRectangle, CompType::RichTextRectangle, BaseType::Text},
        {CompType::RichTextEllipse, CompType::RichTextEllipse, BaseType::Text},
        {CompType::RichTextHyperlink, CompType::RichTextHyperlink, BaseType::Text},
        {CompType::Site, CompType::Site, BaseType::LinkObject},
        {CompType::Table, CompType::Table, BaseType::Table},
        {CompType::Switch, CompType::Switch, BaseType::Device},
        {CompType::SwitchPort, CompType::SwitchPort, BaseType::Device},
        {CompType::P2pIcon, CompType::P2pIcon, BaseType::PathIcon},
        {CompType::PropagationIcon, CompType::PropagationIcon, BaseType::Propagation},
        {CompType::Mp2mpIcon, CompType::Mp2mpIcon, BaseType::Mp2mp},
        {CompType::CustomMonitorProbe, CompType::CustomMonitorProbe, BaseType::Probe},
        {CompType::Application, CompType::Application, BaseType::Application},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Code(r.type));
        std::unique_ptr<CCompBase> comp(CreateComponentOfType(Code(r.type)));
        // Needed before the kind checks. IsType and IsBaseType answer false for null, so without
        // it a component that was not built would look like one of the wrong kind. A base type of
        // None, as for TextBox, still requires a real object.
        ASSERT_TRUE(comp);
        EXPECT_TRUE(IsType(comp.get(), r.built));
        EXPECT_TRUE(IsBaseType(comp.get(), r.base));
    }
    // Goes through the device codes by way of the predicate instead of a second list, so a code
    // added to IsDeviceCompType has to be buildable at once. Codes outside the set, such as 1005,
    // are skipped.
    for (int code = 1000; code <= 1100; ++code) {
        if (!IsDeviceCompType(code))
            continue;
        SCOPED_TRACE(code);
        std::unique_ptr<CCompBase> comp(CreateComponentOfType(code));
        ASSERT_TRUE(comp);
        // Device codes are not replaced by newer ones: the object reports exactly the number it
        // was asked for.
        EXPECT_EQ(comp->GetType(), code);
        EXPECT_TRUE(IsBaseType(comp.get(), BaseType::Device));
    }
}

// Null does not count as a component without a kind: even the question for BaseType::None is
// answered with false, so callers may pass a pointer they have not checked. HandedOnMode changes
// Inner to Screen and returns the other four modes as they are.
TEST(KindsTest, NullObjectsAreOfNoKindAndInnerDrawsAsScreen) {
    const CCompBase* none = nullptr;
    EXPECT_FALSE(IsType(none, CompType::Label));
    EXPECT_FALSE(IsType(none, DevType::Router));
    EXPECT_FALSE(IsBaseType(none, BaseType::None));
    EXPECT_EQ(HandedOnMode(Code(DrawMode::Inner)), Code(DrawMode::Screen));
    for (DrawMode m : {DrawMode::Screen, DrawMode::Outline, DrawMode::Blink, DrawMode::Print})
        EXPECT_EQ(HandedOnMode(Code(m)), Code(m));
}

} // namespace
