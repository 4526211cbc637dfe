/*
 * Checks that a CCompLabel comes back unchanged from line text, from XML and from a whole saved
 * page, and pins down the rules of its single fields. The storage tests write one filled sample
 * label, read it into a fresh one and compare the two getter by getter. Older line-text layouts
 * are fed in as handwritten blocks, read under a chosen map version. That version is global state,
 * which the fixture puts back after each test. The other tests set labels up directly or on a page
 * and ask about value types, names, aliases and copying.
 */
#include "graphics/comp/comp_device.h"
#include "graphics/comp/component_factory.h"
#include "graphics/label/comp_label.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/storage/map_version.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using vexa::test::TempPath;
using vexa::test::WriteFile;
using vexa::ui::CRect;

namespace {

class LabelRecord : public ::testing::Test {
protected:
    void SetUp() override {
        InitGraphics();
        // The creator ignores its int16_t argument and returns a bare label, so everything else
        // about a label made this way has to come from what is loaded into it.
        RegisterComponentCreator("CCompLabel", [](int16_t) -> CCompBase* { return new CCompLabel(); });
    }
    // LoadBlock leaves its version set globally. Without this reset, a test that ran later in the
    // same process could read a current record as, say, version 8.
    void TearDown() override { SetCurrentMapVersion(CNetMap::MAP_VERSION_CURRENT); }

    // Gives the stored fields values unlike one another wherever their type allows, so that two
    // fields swapped by a writer or reader do not cancel out. The tests spell out the text these
    // values produce, so a change here also has to be made in the expected strings of the round
    // trips.
    static CCompLabel Sample() {
        CCompLabel label(CRect(10, 20, 60, 32));
        label.SetObjectID(7);
        label.SetValueType(6);
        label.SetDeviceName("core router");
        label.SetPortName("Gi0/1");
        label.SetDeviceType(1004);
        label.SetValueColor(0xFF102030); // high bit set: written as a negative number
        label.SetDecimalBit(3);
        label.SetShowAlias(1);
        label.SetYPosType(2);
        label.SetParentCompID(42);
        label.SetXOffset(0.25f);
        // Fills two fields at once: the value string keeps the full name and the alias becomes
        // "Ge0/1". Both are stored, and both are compared after loading.
        label.SetInterfaceString("GigabitEthernet0/1");
        label.SetTransparence(true);
        label.SetFillColor(0x00ABCDEF);
        // Works on a copy of the label's font, taken after SetValueType because the first value
        // type picks the font. In the opposite order this custom font could be replaced by the one
        // for type 6.
        vexa::ui::LOGFONT font = *label.GetFont();
        font.lfItalic = 1;
        font.lfHeight = -15;
        font.SetFaceName("Courier");
        label.SetFont(font);
        return label;
    }
    // Goes field by field instead of comparing whole objects, so a failure names the field that
    // was lost. A newly stored field must be added here and in Sample, or its loss goes unnoticed.
    static void ExpectSame(const CCompLabel& a, const CCompLabel& b) {
        EXPECT_EQ(a.GetObjectID(), b.GetObjectID());
        EXPECT_EQ(a.GetNormalRect(1.0), b.GetNormalRect(1.0));
        EXPECT_EQ(a.GetDeviceName(), b.GetDeviceName());
        EXPECT_EQ(a.GetPortName(), b.GetPortName());
        EXPECT_EQ(a.GetDeviceType(), b.GetDeviceType());
        EXPECT_EQ(a.GetValueType(), b.GetValueType());
        EXPECT_EQ(a.GetValueColor(), b.GetValueColor());
        EXPECT_EQ(a.GetDecimalBit(), b.GetDecimalBit());
        EXPECT_EQ(a.IsShowAlias(), b.IsShowAlias());
        EXPECT_EQ(a.GetYPosType(), b.GetYPosType());
        EXPECT_EQ(a.GetParentCompID(), b.GetParentCompID());
        EXPECT_FLOAT_EQ(a.GetXOffset(), b.GetXOffset());
        EXPECT_EQ(a.GetValueString(), b.GetValueString());
        EXPECT_EQ(a.GetValueAlias(), b.GetValueAlias());
        EXPECT_EQ(a.IsTransparence(), b.IsTransparence());
        EXPECT_EQ(a.GetFillColor(), b.GetFillColor());
        // The fonts are compared by value. The two labels return different pointers, so comparing
        // those would fail even for equal fonts.
        EXPECT_TRUE(*a.GetFont() == *b.GetFont());
    }
    // The label's own block (after the base blocks) of a line-text record, read as a page of that version.
    static bool LoadBlock(CCompLabel& label, const std::string& block, int version) {
        const std::string path = TempPath("label.txt");
        // The label's own block comes third: two base blocks, each closed by [END], have to be
        // read first. They stay the same for every version tested, so only the text in the block
        // parameter decides the result.
        WriteFile(path, "7\n10 20 60 32\n0\n1\n0\n1\n[END]\n1 0\n!\n[END]\n" + block);
        CRWFileEx file(path, CRWFileEx::modeRead);
        // Must come before Load, which takes the layout to expect from this global value and not
        // from the text itself.
        SetCurrentMapVersion(version);
        return label.Load(file);
    }
};

} // namespace

TEST_F(LabelRecord, LineTextRoundTrip) {
    CCompLabel label = Sample();
    std::ostringstream out;
    label.Save(out);
    const std::string text = out.str();
    // The number line holds device type, value type, colour, decimals, alias flag, Y position
    // type, parent ID and x offset, in that order. The colour 0xFF102030 appears here unsigned, as
    // 4279246896, and the fill colour 0x00ABCDEF as 11259375. The whole block is matched as one
    // string, so a change in order or spacing fails too.
    EXPECT_NE(text.find("!core router\n!Gi0/1\n1004 6 4279246896 3 1 2 42 0.25\n!GigabitEthernet0/1\n!Ge0/1\n"
                        "-15 0 0 0 400 1 0 0 0 3 2 1 34 Courier\n1\n11259375\n[END]\n"),
              std::string::npos)
        << text;
    const std::string path = TempPath("label.txt");
    // Cuts everything up to and including the first newline. Load expects the text to begin after
    // the header line, so leaving it in would shift every later line by one.
    WriteFile(path, text.substr(text.find('\n') + 1)); // the page reader consumes the header line
    CRWFileEx file(path, CRWFileEx::modeRead);
    CCompLabel back;
    ASSERT_TRUE(back.Load(file));
    ExpectSame(label, back);
}

TEST_F(LabelRecord, LineTextVersionsAndShortBlocks) {
    // The number line ends with the parent ID 9, as this version has no x offset, and nothing
    // follows the font line but [END].
    const std::string v8 = "!R1\n!Fa0/0\n0 6 255 2 0 1 9\n!Fa0/0 value\n!Fa0/0\n"
                           "-13 0 0 0 700 0 0 0 0 3 2 1 34 Times New Roman\n[END]\n";
    CCompLabel old;
    ASSERT_TRUE(LoadBlock(old, v8, 8));
    EXPECT_EQ(old.GetParentCompID(), 9);
    // With no x offset in the text the label ends up with 0.
    EXPECT_FLOAT_EQ(old.GetXOffset(), 0.0f);
    EXPECT_EQ(old.GetFont()->lfHeight, -13);
    EXPECT_EQ(old.GetFont()->FaceName(), "Times"); // one word only

    // Version 13: x offset, but no transparence or fill lines.
    CCompLabel v13;
    // The same numbers as in version 8 with 0.5 added at the end. The missing last two lines give
    // an opaque label with a white fill.
    ASSERT_TRUE(LoadBlock(v13,
                          "!R1\n!Fa0/0\n0 6 255 2 0 1 9 0.5\n!v\n!a\n-13 0 0 0 700 0 0 0 0 3 2 1 34 Arial\n"
                          "[END]\n",
                          13));
    EXPECT_FLOAT_EQ(v13.GetXOffset(), 0.5f);
    EXPECT_FALSE(v13.IsTransparence());
    EXPECT_EQ(v13.GetFillColor(), 0x00FFFFFFu);

    // A version-14 block that ends after the alias keeps the default font.
    CCompLabel shortBlock;
    // Optional lines may be left out at the end as long as [END] closes the block. The alias "a"
    // is still taken from the text.
    ASSERT_TRUE(LoadBlock(shortBlock, "!R1\n!Fa0/0\n0 6 255 2 0 1 9 0.5\n!v\n!a\n[END]\n", 14));
    EXPECT_EQ(shortBlock.GetFont()->lfHeight, -12);
    EXPECT_EQ(shortBlock.GetFont()->FaceName(), "Arial");
    EXPECT_EQ(shortBlock.GetValueAlias(), "a");

    struct Broken {
        const char* block;
        const char* why;
    };
    // Each block has one fault and is otherwise acceptable up to that point. The third shows that
    // the version matters: the same seven numbers load under version 8 but are refused under 14.
    // The last differs from a legal short block by lacking [END].
    const Broken broken[] = {
        {"R1\n!p\n[END]\n", "a text line without '!'"},
        {"!R1\n!p\n0 x 255 2 0 1 9 0.5\n[END]\n", "a number that does not parse"},
        {"!R1\n!p\n0 6 255 2 0 1 9\n[END]\n", "version 14 needs the x offset"},
        {"!R1\n!p\n0 6 255 2 0 1 9 0.5\n!v\n", "end of file inside the block"},
    };
    for (const Broken& b : broken) {
        // A new label for each case, so nothing read before one failure carries over into the
        // next.
        CCompLabel label;
        EXPECT_FALSE(LoadBlock(label, b.block, 14)) << b.why;
    }
}

TEST_F(LabelRecord, XmlRoundTripAndRequiredElements) {
    CCompLabel label = Sample();
    CMarkup xml;
    xml.AddElem("Component");
    xml.IntoElem();
    label.SaveXml(xml);
    xml.OutOfElem();
    const std::string doc = xml.GetDoc();
    // XML holds the colour as a signed 32-bit number: 4279246896 - 4294967296 = -15720400. The
    // line text holds the same colour unsigned.
    EXPECT_NE(doc.find("<CrValue>-15720400</CrValue>"), std::string::npos) << doc;
    // The offset is written with twenty decimals. 0.25 is exact in binary, so the digits after it
    // are all zeros and can be compared as text.
    EXPECT_NE(doc.find("<XOffset>0.25000000000000000000</XOffset>"), std::string::npos);

    // LoadXml reads from inside the Component element, so the cursor is moved there first. The
    // parse check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    auto load = [](const std::string& text, CCompLabel& into) {
        CMarkup in;
        EXPECT_TRUE(in.SetDoc(text));
        in.FindElem("Component");
        in.IntoElem();
        return into.LoadXml(in);
    };
    CCompLabel back;
    ASSERT_TRUE(load(doc, back));
    ExpectSame(label, back);

    // Unlike the line text, where the tail may be missing, XML needs each of these elements,
    // including the parts of the font. Leaving out any one must make the load fail.
    const char* required[] = {"DeviceName",    "PortName",  "DeviceType",     "ValueType",    "CrValue",
                              "DecimalBit",    "ShowAlias", "YPosType",       "ParentCompID", "XOffset",
                              "Value",         "Alias",     "Transparence",   "CrBackground", "Font",
                              "Height",        "Width",     "Escapement",     "Orientation",  "Weight",
                              "Italic",        "Underline", "StrikeOut",      "CharSet",      "OutPrecision",
                              "ClipPrecision", "Quality",   "PitchAndFamily", "FaceName"};
    for (const char* name : required) {
        std::string without = doc;
        // The closing bracket is part of the search text. Without it, "<Value" would also match
        // "<ValueType>" and the wrong element could be removed.
        const std::string open = std::string("<") + name + ">";
        const std::size_t from = without.find(open);
        ASSERT_NE(from, std::string::npos) << name;
        const std::string close = std::string("</") + name + ">";
        // Removes the element with its content and both tags: the count runs from the opening tag
        // to the end of the closing one. For Font this takes out the whole element, not just a
        // single value.
        without.erase(from, without.find(close, from) + close.size() - from);
        CCompLabel partial;
        EXPECT_FALSE(load(without, partial)) << name;
    }

    // Flags read as 1 only for the number 1; colours from unsigned text too.
    std::string flags = doc;
    // The counts are the lengths of the text being replaced: "<ShowAlias>1" has 12 characters and
    // "<CrValue>-15720400" has 18. The new text may be longer, as the second one is.
    flags.replace(flags.find("<ShowAlias>1"), 12, "<ShowAlias>2");
    flags.replace(flags.find("<CrValue>-15720400"), 18, "<CrValue>4279246896");
    CCompLabel read;
    ASSERT_TRUE(load(flags, read));
    EXPECT_EQ(read.IsShowAlias(), 0);
    EXPECT_EQ(read.GetValueColor(), 0xFF102030u);
}

TEST_F(LabelRecord, PageKeepsLabelsThroughXml) {
    const std::string path = TempPath("maps/labels.vexa");
    // The page is saved into a subfolder, which has to exist before Save opens the file.
    std::filesystem::create_directories(TempPath("maps"));
    CNetMap map;
    map.SetFullName(path);
    auto* label = new CCompLabel(Sample());
    map.AddCreatedComponent(label, false, true);
    // The sample has value type 6, which belongs to layer 8. The layer is checked after adding the
    // label to the page.
    EXPECT_EQ(label->GetLayerID(), 8u); // interface names
    ASSERT_TRUE(map.Save());

    CNetMap back;
    back.SetFullName(path);
    // The head is read before the body, the order in which a page is opened here.
    ASSERT_TRUE(back.LoadHead());
    ASSERT_TRUE(back.Load());
    // These two checks stop the test before an empty list or a component of another class could be
    // dereferenced.
    ASSERT_EQ(back.GetComponentList().size(), 1u);
    auto* read = dynamic_cast<CCompLabel*>(back.GetComponentList().front());
    ASSERT_NE(read, nullptr);
    ExpectSame(*label, *read);
}

TEST_F(LabelRecord, ValueTypeQuestions) {
    // Columns: device, under icon, device info, monitor, IP SLA, read-only, BGP highlight, layer.
    struct Row {
        int type;
        bool device, underIcon, info, monitor, ipSla, readOnly, bgp;
        int layer;
    };
    // The answers do not follow from one another. Type 11 lies under the icon but is no device
    // label, and types 29 and 30 are both IP SLA labels, yet only 30 is a monitor label and they
    // go to layers 13 and 11. Types 0 and 40 answer no to everything and also land on layer 11.
    const Row rows[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 11},  {1, 1, 1, 0, 0, 0, 0, 0, 7},   {5, 0, 0, 0, 0, 0, 0, 0, 9},
        {6, 0, 0, 0, 0, 0, 0, 0, 8},   {7, 1, 1, 0, 1, 0, 1, 0, 11},  {9, 0, 0, 0, 1, 0, 1, 0, 11},
        {11, 0, 1, 0, 0, 0, 1, 0, 3},  {12, 0, 1, 0, 0, 0, 1, 0, 4},  {13, 0, 0, 0, 1, 0, 1, 0, 11},
        {15, 0, 1, 0, 0, 0, 1, 0, 11}, {17, 0, 0, 0, 0, 0, 0, 0, 8},  {18, 1, 1, 0, 0, 0, 0, 0, 7},
        {21, 0, 0, 0, 0, 0, 0, 0, 12}, {27, 0, 0, 0, 0, 0, 0, 1, 12}, {28, 0, 0, 0, 1, 0, 1, 0, 11},
        {29, 0, 0, 0, 0, 1, 0, 0, 13}, {30, 0, 0, 0, 1, 1, 0, 0, 11}, {32, 1, 1, 1, 0, 0, 0, 0, 7},
        {37, 1, 1, 1, 0, 0, 1, 0, 7},  {38, 1, 1, 0, 0, 0, 0, 1, 7},  {39, 0, 0, 0, 0, 0, 0, 1, 12},
        {40, 0, 0, 0, 0, 0, 0, 0, 11},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        CCompLabel label;
        label.SetValueType(r.type);
        EXPECT_EQ(label.IsDeviceLabel(), r.device);
        EXPECT_EQ(label.IsUnderIconLabel(), r.underIcon);
        EXPECT_EQ(label.IsDeviceInfoLabel(), r.info);
        EXPECT_EQ(label.IsDeviceDataLabel(), r.info);
        EXPECT_EQ(label.IsMonitorLabel(), r.monitor);
        EXPECT_EQ(label.IsIpSlaLabel(), r.ipSla);
        EXPECT_EQ(label.IsReadOnlyLabel(), r.readOnly);
        EXPECT_EQ(label.IsBGPHighLightLabel(), r.bgp);
        EXPECT_EQ(label.IsPortNameLabel(), r.type == 6);
        EXPECT_EQ(CCompLabel::GetLayerOfLabel(r.type), r.layer);
        // The alarm only sticks on monitor labels. For type 7 IsAlarm turns true, while for type 6
        // the same call leaves it false.
        label.SetAlarm(true);
        EXPECT_EQ(label.IsAlarm(), r.monitor);
    }
    // Not every known type has a description: 6 is the port name type and still reads as "Unknown
    // Label".
    const std::pair<int, const char*> descriptions[] = {{1, "Device Name"},   {32, "Management IP Address"},
                                                        {35, "IOS Version"},  {39, "BGP AS NUM LINK"},
                                                        {6, "Unknown Label"}, {40, "Unknown Label"}};
    for (const auto& [type, text] : descriptions)
        EXPECT_EQ(CCompLabel::Type2Description(type), text) << type;
}

// For type 33 the value type alone does not decide: the parent device, the type of the page and
// the flag all count.
TEST_F(LabelRecord, DeviceNameLabelOfASwitchDependsOnThePage) {
    CNetMap map;
    auto* sw = new CCompDevice(1022);
    sw->SetObjectID(5);
    map.AddCreatedComponent(sw, false, true);
    auto* router = new CCompDevice(1000);
    router->SetObjectID(6);
    map.AddCreatedComponent(router, false, true);
    // Links a label to its device by object ID, so the devices are given IDs 5 and 6 and put on
    // the page first.
    auto label = [&](int type, int parent) {
        auto* l = new CCompLabel;
        l->SetValueType(type);
        l->SetParentCompID(parent);
        map.AddCreatedComponent(l, true, true);
        return l;
    };
    CCompLabel* ofSwitch = label(33, 5);
    CCompLabel* ofRouter = label(33, 6);
    CCompLabel* name = label(18, 6);
    // The page type changes under labels that already exist, so the answer has to be worked out on
    // each call. Only the switch's label switches, and only with the flag false; type 18 stays a
    // name label on both pages.
    for (int16_t pageType : {2, 1}) {
        map.SetNetMapType(pageType);
        EXPECT_EQ(ofSwitch->IsDeviceNameLabel(false), pageType == 2);
        EXPECT_FALSE(ofSwitch->IsDeviceNameLabel(true));
        EXPECT_FALSE(ofRouter->IsDeviceNameLabel(false));
        EXPECT_TRUE(name->IsDeviceNameLabel(true));
    }
}

TEST_F(LabelRecord, FieldRules) {
    CCompLabel label;
    // Offsets are capped at 1 from above only: 1.7 becomes 1, while -0.2 is kept as it is.
    for (const auto& [in, stored] :
         std::vector<std::pair<float, float>>{{1.7f, 1.0f}, {1.0f, 1.0f}, {-0.2f, -0.2f}, {0.4f, 0.4f}}) {
        label.SetXOffset(in);
        EXPECT_FLOAT_EQ(label.GetXOffset(), stored) << in;
    }

    // The font follows the first value type only.
    CCompLabel name;
    name.SetValueType(1);
    EXPECT_EQ(name.GetFont()->lfHeight, -12);
    EXPECT_EQ(name.GetFont()->lfWeight, 700);
    CCompLabel info;
    info.SetValueType(32);
    EXPECT_EQ(info.GetFont()->lfHeight, -11);
    EXPECT_EQ(info.GetFont()->lfWeight, 400);
    info.SetValueType(1);
    EXPECT_EQ(info.GetFont()->lfHeight, -11);
    EXPECT_EQ(info.GetFont()->lfWeight, 400);

    // Every occurrence of a matched name is shortened, as in "E1 E2", but only one kind of name
    // per text: "Tunnel5 Fddi1" keeps its Fddi although "Fddi1" alone becomes "Fd1". The longer
    // names must win over plain Ethernet, and unknown names pass through unchanged.
    const std::pair<const char*, const char*> aliases[] = {{"GigabitEthernet0/1", "Ge0/1"},
                                                           {"FastEthernet0/1", "Fe0/1"},
                                                           {"Ethernet1 Ethernet2", "E1 E2"},
                                                           {"Serial0/0", "S0/0"},
                                                           {"Loopback0", "Lo0"},
                                                           {"TokenRing1", "Tr1"},
                                                           {"Tunnel5", "Tu5"},
                                                           {"Fddi1", "Fd1"},
                                                           {"Tunnel5 Fddi1", "Tu5 Fddi1"},
                                                           {"vlan10", "vlan10"}};
    for (const auto& [in, alias] : aliases) {
        label.SetInterfaceString(in);
        EXPECT_EQ(label.GetValueString(), in);
        EXPECT_EQ(label.GetValueAlias(), alias) << in;
    }

    // A "$" followed by the port name is cut from the end of the device name. It stays when
    // nothing would be left, as in "$Gi0/1". With an empty port name a lone trailing "$" is still
    // removed.
    const std::tuple<const char*, const char*, const char*> names[] = {
        {"R1$Gi0/1", "Gi0/1", "R1"}, {"$Gi0/1", "Gi0/1", "$Gi0/1"}, {"R1", "Gi0/1", "R1"}, {"R1$", "", "R1"}};
    for (const auto& [device, port, expected] : names) {
        label.SetDeviceName(device);
        label.SetPortName(port);
        EXPECT_EQ(label.GetDeviceNameEx(), expected) << device;
    }

    // For type 28, blanks and a bare "[In]" count as no value under either flag. Type 6 does not
    // call the very same texts empty.
    label.SetValueString("  ");
    label.SetValueAlias(" [In] ");
    EXPECT_TRUE(label.IsEmptyValue(true, 28));
    EXPECT_TRUE(label.IsEmptyValue(false, 28));
    EXPECT_FALSE(label.IsEmptyValue(true, 6));
    EXPECT_FALSE(label.IsEmptyValue(false, 6));

    label.SetValueString("Po1(Gi0/1,Gi0/2)");
    std::string a, b;
    std::vector<std::string> ports{"kept"};
    // With true, the first output gets the text before the bracket, the second the text inside it,
    // and the list is replaced by the ports split at the commas. With false the two strings trade
    // places and the list is left alone. Text without a bracket returns 0.
    EXPECT_EQ(label.GetChannelandPhysicalPorts(a, ports, b, true), 1);
    EXPECT_EQ(a, "Po1");
    EXPECT_EQ(b, "Gi0/1,Gi0/2");
    EXPECT_EQ(ports, (std::vector<std::string>{"Gi0/1", "Gi0/2"}));
    ports = {"kept"};
    EXPECT_EQ(label.GetChannelandPhysicalPorts(a, ports, b, false), 1);
    EXPECT_EQ(a, "Gi0/1,Gi0/2");
    EXPECT_EQ(b, "Po1");
    EXPECT_EQ(ports, std::vector<std::string>{"kept"});
    label.SetValueString("Gi0/1");
    EXPECT_EQ(label.GetChannelandPhysicalPorts(a, ports, b, true), 0);

    const std::pair<int, const char*> kinds[] = {{0, "Above 1"}, {1, "Below 1"}, {2, "Above 2"},
                                                 {3, "Below 2"}, {4, "unknown"}, {-1, "unknown"}};
    for (const auto& [kind, text] : kinds)
        EXPECT_EQ(CCompLabel::GetYPosTypeString(kind), text);
    // Names are matched without regard to case. An unknown name gives 0, the same number as "Above
    // 1", so the caller cannot tell the two apart.
    EXPECT_EQ(CCompLabel::GetYPosType("below 2"), 3);
    EXPECT_EQ(CCompLabel::GetYPosType("ABOVE 2"), 2);
    EXPECT_EQ(CCompLabel::GetYPosType("sideways"), 0);
}

TEST_F(LabelRecord, CopyObjectKeepsPlacementState) {
    CCompLabel source = Sample();
    source.SetAlarm(true);
    CCompLabel target;
    // Differs from the sample's 0.25, so a copy that did overwrite the offset would be noticed.
    target.SetXOffset(0.75f);
    target.SetFixed(true);
    target.SetProxyPingDirection(2);
    EXPECT_EQ(target.CopyObject(&source, false), 1);
    EXPECT_EQ(target.GetDeviceName(), "core router");
    EXPECT_EQ(target.GetValueAlias(), "Ge0/1");
    EXPECT_EQ(target.GetFillColor(), 0x00ABCDEFu);
    EXPECT_FLOAT_EQ(target.GetXOffset(), 0.75f);
    EXPECT_TRUE(target.IsFixed());
    EXPECT_EQ(target.GetProxyPingDirection(), 2);
}
