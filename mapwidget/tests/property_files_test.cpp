// The device and interface property files: the format Save writes, Load's forward reading, and what
// failures leave behind.

#include "mapwidget/property/map_property_xml.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::test::WriteFile;

namespace {

// Every string field of the device file, each with a value of its own (markup characters and UTF-8 too).
BasicDeviceProperty FullDevice() {
    // The running number makes each value unique, so two fields swapped by Save or Load show up as
    // a difference. The result is the same on each call, which lets a test call it again for the
    // expected values.
    BasicDeviceProperty d;
    std::string* fields[] = {&d.sysObjectId,
                             &d.deviceName,
                             &d.managementIp,
                             &d.managementSubnetMask,
                             &d.managementInterfaceName,
                             &d.managementInterfaceMacAddress,
                             &d.vendor,
                             &d.model,
                             &d.softwareVersion,
                             &d.serialNumber,
                             &d.assetTag,
                             &d.systemMemory,
                             &d.location,
                             &d.networkCluster,
                             &d.contact,
                             &d.hierarchyLayer,
                             &d.description};
    int i = 0;
    for (std::string* field : fields)
        *field = "v" + std::to_string(i++) + " <&> \xC3\xA9";
    return d;
}

// Lists the same fields in the same order as FullDevice, so that two records can be compared in
// one expectation. A field added to one list must be added to the other, or it goes unchecked.
std::vector<std::string> DeviceTexts(const BasicDeviceProperty& d) {
    return {d.sysObjectId,
            d.deviceName,
            d.managementIp,
            d.managementSubnetMask,
            d.managementInterfaceName,
            d.managementInterfaceMacAddress,
            d.vendor,
            d.model,
            d.softwareVersion,
            d.serialNumber,
            d.assetTag,
            d.systemMemory,
            d.location,
            d.networkCluster,
            d.contact,
            d.hierarchyLayer,
            d.description};
}

TEST(DevicePropertyFile, SaveThenLoadGivesBackEveryField) {
    const std::string path = TempPath("R1.xml");
    BasicDeviceProperty saved = FullDevice();
    saved.id = 41;
    ASSERT_TRUE(CMapDevicePropertyXml(path).Save(saved));
    const std::string text = ReadFile(path);
    size_t at = 0;
    // Each search starts where the last tag was found, so a tag written too early is not found and
    // the test stops there. The order is part of the format because Load reads forward only. The
    // tag names are those of the file and differ from the field names in places: deviceName is
    // stored as hostname, and assetTag as assertTag.
    for (const char* element :
         {"<Root>", "<sysObjectId>", "<hostname>", "<managementIp>", "<managementSubnetMask>",
          "<managementInterfaceName>", "<managementInterfaceMacAddress>", "<vendor>", "<model>",
          "<softwareVersion>", "<serialNumber>", "<assertTag>", "<systemMemory>", "<location>",
          "<networkCluster>", "<contact>", "<hierarchyLayer>", "<description>"}) {
        const size_t found = text.find(element, at);
        ASSERT_NE(found, std::string::npos) << element << " in order";
        at = found;
    }
    EXPECT_EQ(text.find("<id>"), std::string::npos) << "other fields are not written";

    BasicDeviceProperty back;
    // A value other than the saved 41 shows that Load leaves the id alone, rather than resetting
    // it or reading it from the file.
    back.id = 7;
    ASSERT_TRUE(CMapDevicePropertyXml(path).Load(back));
    EXPECT_EQ(DeviceTexts(back), DeviceTexts(saved));
    EXPECT_EQ(back.id, 7) << "other fields stay";
    EXPECT_EQ(CMapDevicePropertyXml(path).GetHtmlTip(), "");
}

TEST(DevicePropertyFile, ReadingGoesForwardOnly) {
    struct Case {
        const char* doc;
        const char* vendor;
        const char* model;
    };
    // Load looks for vendor before model. In the second document it finds V at the end, and the
    // model lies behind that point, so "old model" stays. In the third there is no vendor, yet M
    // is still read: a failed search does not use up the elements it passed over, and unknown
    // elements are skipped.
    const Case cases[] = {
        {"<Root><vendor>V</vendor><model>M</model></Root>", "V", "M"},
        {"<Root><model>M</model><vendor>V</vendor></Root>", "V", "old model"},
        {"<Root><other>x</other><model>M</model></Root>", "old vendor", "M"},
        {"<Root/>", "old vendor", "old model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        const std::string path = TempPath("device.xml");
        WriteFile(path, c.doc);
        BasicDeviceProperty record;
        record.vendor = "old vendor";
        record.model = "old model";
        // None of the documents has a location, so this value must survive even a successful Load.
        record.location = "kept";
        ASSERT_TRUE(CMapDevicePropertyXml(path).Load(record));
        EXPECT_EQ(record.vendor, c.vendor);
        EXPECT_EQ(record.model, c.model);
        EXPECT_EQ(record.location, "kept");
    }
}

TEST(DevicePropertyFile, UnreadableFilesLeaveTheRecordAlone) {
    // The vendor element is complete before the document breaks off. A reader that filled the
    // record while parsing would already have changed vendor, so this case requires the whole file
    // to be accepted first.
    WriteFile(TempPath("broken.xml"), "<Root><vendor>V</vendor>");
    WriteFile(TempPath("other_root.xml"), "<Device><vendor>V</vendor></Device>");
    for (const char* name : {"missing.xml", "broken.xml", "other_root.xml", ""}) {
        SCOPED_TRACE(name);
        BasicDeviceProperty record = FullDevice();
        EXPECT_FALSE(CMapDevicePropertyXml(TempPath(name)).Load(record));
        EXPECT_EQ(DeviceTexts(record), DeviceTexts(FullDevice()));
        // The interface reader has to refuse the same files and leave its record untouched too.
        InterfaceSetting port;
        port.speed = "kept";
        EXPECT_FALSE(CMapInterfacePropertyXml(TempPath(name)).Load(port));
        EXPECT_EQ(port.speed, "kept");
    }
}

TEST(DevicePropertyFile, AFailedWriteAnswersFalseAndKeepsThePreviousFile) {
    const std::string path = TempPath("kept.xml");
    WriteFile(path, "previous");
    BasicDeviceProperty record = FullDevice();
    EXPECT_FALSE(CMapDevicePropertyXml(TempPath("no/such/folder/R1.xml")).Save(record));

    // A file-size limit stops the write part way, for a privileged user too.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file-size limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write call fails with an error instead, and Save can report it.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    // Sixteen bytes are fewer than either document needs, so both writes are cut short. Only the
    // soft limit is lowered; the hard limit stays, so the process may raise the soft one again
    // afterwards.
    tight.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The results are kept in variables and checked only after the limit and the signal handler
    // are restored, because the limit holds for the whole process and would also hit a test report
    // written to a file.
    const bool written = CMapDevicePropertyXml(path).Save(record);
    InterfaceSetting port;
    const bool portWritten = CMapInterfacePropertyXml(path).Save(port);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(portWritten);
    // The old content survives only if Save does not open the target for overwriting before the
    // new text is completely written.
    EXPECT_EQ(ReadFile(path), "previous");
    EXPECT_EQ(vexa::test::FolderNames(TempPath("")), (std::vector<std::string>{"kept.xml"}))
        << "no temporary file stays";
}

// Texts as devices report them: line breaks of either kind, blanks at the ends or alone, control
// characters, quotes and markup, nothing at all, and a long text.
TEST(DevicePropertyFile, EveryTextComesBackByteForByte) {
    // Each value is one that a plain XML round trip could alter. Parsers turn a raw "\r\n" or "\r"
    // into "\n", and blanks alone may be dropped as layout. XML 1.0 does not allow characters such
    // as 0x01 even as references. "]]>" would end a CDATA section early, and "&amp;" must come
    // back as those five characters, not as a single ampersand.
    const std::string values[] = {"Software 15.2\r\nCompiled Mon\r\n",
                                  "a\rb",
                                  "\r",
                                  "  ",
                                  "\n",
                                  "\t x \t",
                                  std::string("\x01\x1f"),
                                  "a]]>b \"q\" 'a' &amp; <![CDATA[x]]>",
                                  "",
                                  std::string(100000, 'x') + "\r\n"};
    for (const std::string& value : values) {
        // Printing escapes the control characters, and the cut at 40 keeps the 100000-character
        // text out of the failure message.
        SCOPED_TRACE(testing::PrintToString(value.substr(0, 40)));
        const std::string path = TempPath("texts.xml");
        BasicDeviceProperty device;
        device.location = value;
        device.description = value;
        ASSERT_TRUE(CMapDevicePropertyXml(path).Save(device));
        BasicDeviceProperty deviceBack;
        // For the empty value this shows that an empty element is read as an empty text: had the
        // element been left out or skipped, "old" would remain.
        deviceBack.location = "old";
        ASSERT_TRUE(CMapDevicePropertyXml(path).Load(deviceBack));
        EXPECT_EQ(deviceBack.location, value);
        EXPECT_EQ(deviceBack.description, value);

        InterfaceSetting port;
        port.description = value;
        port.interfaceFullName = value;
        ASSERT_TRUE(CMapInterfacePropertyXml(path).Save(port));
        InterfaceSetting portBack;
        ASSERT_TRUE(CMapInterfacePropertyXml(path).Load(portBack));
        EXPECT_EQ(portBack.description, value);
        EXPECT_EQ(portBack.interfaceFullName, value);
    }
}

// Files of older releases hold their texts in the legacy code page, mostly without a declaration saying so.
TEST(DevicePropertyFile, LegacyCodePageTextReadsAsUtf8) {
    struct Case {
        const char* prolog;
        const char* stored;
        const char* read;
    };
    // The byte 0xFC cannot occur in UTF-8, so without a declaration the first text is taken as
    // windows-1252: 0xFC becomes C3 BC and 0x80, the euro sign, becomes E2 82 AC. The fourth case
    // has no declaration either, but its bytes are valid UTF-8 and stay as they are; converting
    // them again would garble them. In the last case a byte order mark comes before the root and
    // must not end up in the way of it.
    const Case cases[] = {
        {"", "Z\xFCrich \x80", "Z\xC3\xBCrich \xE2\x82\xAC"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "Z\xFCrich", "Z\xC3\xBCrich"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Z\xFCrich", "Z\xC3\xBCrich"},
        {"", "Z\xC3\xBCrich", "Z\xC3\xBCrich"},
        {"\xEF\xBB\xBF", "Z\xC3\xBCrich", "Z\xC3\xBCrich"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prolog) + c.stored);
        const std::string path = TempPath("legacy.xml");
        WriteFile(path, std::string(c.prolog) + "<Root><vendor>" + c.stored + "</vendor></Root>");
        BasicDeviceProperty device;
        ASSERT_TRUE(CMapDevicePropertyXml(path).Load(device));
        EXPECT_EQ(device.vendor, c.read);
        // The interface reader gets the same bytes in an element of its own, so both readers must
        // treat encodings alike.
        WriteFile(path, std::string(c.prolog) + "<Root><description>" + c.stored + "</description></Root>");
        InterfaceSetting port;
        ASSERT_TRUE(CMapInterfacePropertyXml(path).Load(port));
        EXPECT_EQ(port.description, c.read);
    }
}

// ---- interfaces

TEST(InterfacePropertyFile, SaveThenLoadGivesBackEveryField) {
    InterfaceSetting saved;
    saved.id = 12;
    // Zero for liveStatus and false for isPhysicalIf differ from what a new record holds, 1 and
    // true, so a Load that skipped either element would be noticed.
    saved.liveStatus = 0;
    saved.mibIndex = 10101;
    saved.bandwidth = 1000000;
    std::string* texts[] = {
        &saved.interfaceName,    &saved.deviceName,  &saved.interfaceIp,     &saved.interfaceIpMask,
        &saved.moduleSlot,       &saved.moduleType,  &saved.interfaceStatus, &saved.speed,
        &saved.duplex,           &saved.description, &saved.mplsVrf,         &saved.vlan,
        &saved.routingProtocol,  &saved.counter,     &saved.multicastMode,   &saved.mode,
        &saved.interfaceFullName};
    int i = 0;
    for (std::string* text : texts)
        *text = "t" + std::to_string(i++) + " <&>";
    saved.isPhysicalIf = false;
    // This field has no element in the file, so it comes back empty in the new record.
    saved.voiceVlan = "not stored";

    const std::string path = TempPath("Gi0_1.xml");
    ASSERT_TRUE(CMapInterfacePropertyXml(path).Save(saved));
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("<ID>12</ID>"), std::string::npos);
    EXPECT_NE(text.find("<iRefBandwidth>1000000</iRefBandwidth>"), std::string::npos);
    EXPECT_NE(text.find("<isPhysicalIf>0</isPhysicalIf>"), std::string::npos);
    EXPECT_LT(text.find("<isPhysicalIf>"), text.find("<interfacefullname>"));

    InterfaceSetting back;
    ASSERT_TRUE(CMapInterfacePropertyXml(path).Load(back));
    EXPECT_EQ(back.id, 12);
    EXPECT_EQ(back.liveStatus, 0);
    EXPECT_EQ(back.mibIndex, 10101);
    EXPECT_EQ(back.bandwidth, 1000000);
    EXPECT_FALSE(back.isPhysicalIf);
    EXPECT_EQ(back.voiceVlan, "");
    const std::string* backTexts[] = {
        &back.interfaceName,    &back.deviceName,  &back.interfaceIp,     &back.interfaceIpMask,
        &back.moduleSlot,       &back.moduleType,  &back.interfaceStatus, &back.speed,
        &back.duplex,           &back.description, &back.mplsVrf,         &back.vlan,
        &back.routingProtocol,  &back.counter,     &back.multicastMode,   &back.mode,
        &back.interfaceFullName};
    // Both arrays are walked by one index, so they must list the fields in the same order.
    for (size_t k = 0; k < std::size(texts); ++k)
        EXPECT_EQ(*backTexts[k], *texts[k]) << k;
    EXPECT_EQ(CMapInterfacePropertyXml(path).GetHtmlTip(), "");
}

TEST(InterfacePropertyFile, NumbersAndTheFlag) {
    struct Case {
        const char* doc;
        int id, mib, bandwidth;
        bool physical;
    };
    // Numbers are read as far as they go: " 42abc" gives 42, "+64" gives 64 and "x" gives 0. A
    // missing iMibIndex leaves -1. The flag is false for 0 and true for 2 or when missing. The
    // large bandwidths tell holding at the limit from cutting to 32 bits, which would turn
    // 3000000000 into -1294967296 and 4294967296 into 0. The lowest int is written as -2147483647
    // - 1 because 2147483648 does not fit an int.
    const Case cases[] = {
        {"<Root><ID> 42abc</ID><iMibIndex>-7</iMibIndex></Root>", 42, -7, 0, true},
        {"<Root><ID>x</ID><iRefBandwidth>+64</iRefBandwidth><isPhysicalIf>0</isPhysicalIf></Root>", 0, -1, 64,
         false},
        {"<Root><isPhysicalIf>2</isPhysicalIf></Root>", 0, -1, 0, true},
        // Beyond the 32-bit range a bandwidth holds at its limit, as the other numbers do.
        {"<Root><iRefBandwidth>3000000000</iRefBandwidth></Root>", 0, -1, 2147483647, true},
        {"<Root><iRefBandwidth>4294967296</iRefBandwidth></Root>", 0, -1, 2147483647, true},
        {"<Root><iRefBandwidth>-3000000000</iRefBandwidth></Root>", 0, -1, -2147483647 - 1, true},
        {"<Root><strIfName>Gi0/1</strIfName></Root>", 0, -1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        const std::string path = TempPath("port.xml");
        WriteFile(path, c.doc);
        InterfaceSetting record;
        ASSERT_TRUE(CMapInterfacePropertyXml(path).Load(record));
        EXPECT_EQ(record.id, c.id);
        EXPECT_EQ(record.mibIndex, c.mib);
        EXPECT_EQ(record.bandwidth, c.bandwidth);
        EXPECT_EQ(record.isPhysicalIf, c.physical);
        EXPECT_EQ(record.counter, "unknown") << "a missing element keeps the default";
        // No document here has an element for this field, so 1 is the value a new record starts
        // with.
        EXPECT_EQ(record.liveStatus, 1);
    }
}

} // namespace
