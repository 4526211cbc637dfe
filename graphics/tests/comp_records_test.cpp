// Records of devices, clouds, clusters and sites in both page formats, and the factory rows that make them.

#include "comp_test_support.h"
#include "graphics/comp/comp_cloud.h"
#include "graphics/comp/comp_cluster.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_site.h"
#include "graphics/comp/component_factory.h"
#include "graphics/module/graphics_module.h"

#include <gtest/gtest.h>

#include <memory>

using comptest::LoadXml;
using comptest::TextFile;
using comptest::Without;
using comptest::Xml;
using vexa::ui::CRect;

namespace {

// The values differ from those of an untouched device where the tests rely on them, so a field
// dropped on the way to a page and back shows up as a difference.
CCompDevice SampleDevice() {
    CCompDevice d(1002);
    d.SetObjectID(31);
    d.SetNormalRect(CRect(10, 20, 50, 60));
    d.SetState(1 | 64);
    d.SetLayerID(2);
    d.SetURL("http://example.com/r1");
    d.SetSymbolID(9);
    // Too large for a signed 32-bit number, which makes the record write it as 4000000000 -
    // 4294967296 = -294967296.
    d.SetDeviceID(4000000000u);
    d.SetDevNmgrID("core-1.example.net");
    d.SetIconSizeLevel(2);
    d.SetParentObjectID(77);
    return d;
}

// The casts are needed because these getters are not const. The parent id and the image name are
// not compared here, so a test that cares about them has to check them itself.
void ExpectSameDevice(const CCompDevice& a, const CCompDevice& b) {
    EXPECT_EQ(a.GetObjectID(), b.GetObjectID());
    EXPECT_EQ(a.GetType(), b.GetType());
    EXPECT_EQ(const_cast<CCompDevice&>(a).GetOriginalRect(), const_cast<CCompDevice&>(b).GetOriginalRect());
    EXPECT_EQ(a.GetState(), b.GetState());
    EXPECT_EQ(a.GetLayerID(), b.GetLayerID());
    EXPECT_EQ(a.GetURL(), b.GetURL());
    EXPECT_EQ(const_cast<CCompDevice&>(a).GetSymbolID(), const_cast<CCompDevice&>(b).GetSymbolID());
    EXPECT_EQ(a.GetDeviceID(), b.GetDeviceID());
    EXPECT_EQ(a.GetDevNmgrID(), b.GetDevNmgrID());
    EXPECT_EQ(a.GetDefaultSymbolID(), b.GetDefaultSymbolID());
    EXPECT_EQ(a.GetIconSizeLevel(), b.GetIconSizeLevel());
}

} // namespace

TEST(CompDeviceRecord, XmlKeepsEveryFieldAndWritesUnsignedAsSigned) {
    CCompDevice d = SampleDevice();
    d.SetParentObjectID(0xFFFFFFFF);
    const std::string doc = Xml(d);
    EXPECT_NE(doc.find("<DeviceID>-294967296</DeviceID>"), std::string::npos) << doc;
    EXPECT_NE(doc.find("<ParentObjectID>-1</ParentObjectID>"), std::string::npos) << doc;
    CCompDevice back(1002);
    // Starts from another parent id, so the expected value must have come from the document.
    back.SetParentObjectID(5);
    ASSERT_TRUE(LoadXml(back, doc));
    ExpectSameDevice(d, back);
    EXPECT_EQ(back.GetParentObjectID(), 0xFFFFFFFFu);
    EXPECT_EQ(back.GetImageName(), "");

    // Pages written with unsigned text read the same.
    std::string unsignedDoc = doc;
    // Both spellings are 10 characters long, so the replacement leaves the rest of the document in
    // place.
    unsignedDoc.replace(unsignedDoc.find("-294967296"), 10, "4000000000");
    CCompDevice fromUnsigned(1002);
    ASSERT_TRUE(LoadXml(fromUnsigned, unsignedDoc));
    EXPECT_EQ(fromUnsigned.GetDeviceID(), 4000000000u);
}

// Taking out a required element makes the whole load fail. Missing optional ones are tolerated in
// two ways: the parent id gets 0xFFFFFFFF, while the image name keeps what the device had before.
TEST(CompDeviceRecord, XmlRequiredAndOptionalElements) {
    CCompDevice d = SampleDevice();
    const std::string doc = Xml(d);
    for (const char* required : {"DeviceID", "DevNmgrID", "DefaultSymbolID", "IconSizelevel", "LayerID", "URL"}) {
        // A new device for every round keeps a failed load from influencing the next one.
        CCompDevice back(1002);
        EXPECT_FALSE(LoadXml(back, Without(doc, required))) << required;
    }
    CCompDevice noParent(1002);
    ASSERT_TRUE(LoadXml(noParent, Without(doc, "ParentObjectID")));
    EXPECT_EQ(noParent.GetParentObjectID(), 0xFFFFFFFFu);
    CCompDevice noSymbol(1002);
    noSymbol.SetImageName("kept");
    ASSERT_TRUE(LoadXml(noSymbol, Without(Without(doc, "SymbolID"), "ImageName")));
    EXPECT_EQ(noSymbol.GetImageName(), "kept");
}

// The line format has no field names, so position and the [END] marks carry the meaning. Loading
// is strict about the first line of the device block and about its end, and lenient about the
// lines between.
TEST(CompDeviceRecord, LineTextRoundTripAndFraming) {
    CCompDevice d = SampleDevice();
    const std::string text = comptest::LineText(d);
    {
        TextFile f(text);
        CCompDevice back(1002);
        ASSERT_TRUE(back.Load(f.file)) << text;
        ExpectSameDevice(d, back);
    }
    // Two closed blocks that come before the device's own: the first with object id 31, the
    // rectangle and state 65, the second starting with layer 2. They stay the same in all cases,
    // so the differences come from the third block alone.
    const std::string head = "31\n10 20 50 60\n0\n65\n0\n1\n[END]\n2 0\n!\n[END]\n";
    // Holds one device block and what loading should give. Where ok is false the remaining values
    // are placeholders and are not compared.
    struct Case {
        const char* block;
        bool ok;
        uint32_t symbol;
        const char* name;
        uint32_t defaultSymbol;
        int level;
        const char* image;
    };
    // The first line gives the symbol id and a second id, then follow the name, the default symbol
    // and the icon level. Where the last two are absent or are not numbers, 0 and 1 remain. The
    // unknown symbol 999 is replaced by 2 along with an image name. A block that is just [END] is
    // valid and leaves the defaults.
    const Case cases[] = {
        {"9 12\nR1\n9\n0\n[END]\n", true, 9, "R1", 9, 0, ""},
        {"9 12\n\xe8\xb7\xaf\xe7\x94\xb1\n9\n0\n[END]\n", true, 9, "\xe8\xb7\xaf\xe7\x94\xb1", 9, 0,
         ""},                                           // a name in another script
        {"9 12\nR1\n[END]\n", true, 9, "R1", 0, 1, ""}, // early end keeps the rest
        {"[END]\n", true, 0, "", 0, 1, ""},
        {"9 12\nR1\nx\ny\nmore\n[END]\n", true, 9, "R1", 0, 1, ""}, // unparsable optional lines, extras
        {"999 12\nR1\n[END]\n", true, 2, "R1", 0, 1, "L3 IOS Switch"},
        {"9\nR1\n[END]\n", false, 0, "", 0, 1, ""}, // the first line needs both ids
        {"9 12\nR1\n9\n", false, 0, "", 0, 1, ""},  // end of file inside the block
    };
    for (const Case& c : cases) {
        TextFile f(head + c.block);
        CCompDevice back(1000);
        EXPECT_EQ(back.Load(f.file), c.ok) << c.block;
        // After a refused load the object may be partly filled, so its fields are not looked at.
        if (!c.ok)
            continue;
        EXPECT_EQ(back.GetSymbolID(), c.symbol) << c.block;
        EXPECT_EQ(back.GetDevNmgrID(), c.name) << c.block;
        EXPECT_EQ(back.GetDefaultSymbolID(), c.defaultSymbol) << c.block;
        EXPECT_EQ(back.GetIconSizeLevel(), c.level) << c.block;
        EXPECT_EQ(back.GetImageName(), c.image) << c.block;
    }
}

// Clouds and clusters share the block of pen width, line colour, fill colour and name. The first
// half checks the line format and the second half the XML.
TEST(CompLinkObjRecord, CloudAndClusterBlocks) {
    CCompCloud cloud(CRect(0, 0, 80, 40));
    cloud.SetPenWidth(3);
    cloud.SetLineColor(0x123456);
    cloud.SetFillColor(0xFEDCBA);
    cloud.SetNetMapRelated("WAN east");
    {
        TextFile f(comptest::LineText(cloud));
        CCompCloud back;
        ASSERT_TRUE(back.Load(f.file));
        EXPECT_EQ(back.GetPenWidth(), 3);
        EXPECT_EQ(back.GetLineColor(), 0x123456u);
        EXPECT_EQ(back.GetFillColor(), 0xFEDCBAu);
        EXPECT_EQ(back.GetNetMapRelated(), "WAN east");
        // The source cloud has glue points from its constructor, so the 0 shows that neither the
        // record nor loading brings them back.
        EXPECT_EQ(back.GetGluePointNumber(), 0) << "glue points are not stored";
    }
    // The same two leading blocks as in the device test, followed by the link object's block from
    // each case.
    const std::string head = "1\n0 0 80 40\n0\n1\n0\n1\n[END]\n1 0\n!\n[END]\n";
    // The block may end early and may have extra lines before [END]. It is refused when a number
    // cannot be read, when the name lacks its leading "!", or when [END] is missing. Here a bad
    // number fails the load, unlike the optional lines of a device.
    const struct {
        const char* block;
        bool ok;
    } blocks[] = {
        {"2\n5\n6\n!name\n[END]\n", true}, {"2\n5\n[END]\n", true},          {"2\n5\n6\n!n\nextra\n[END]\n", true},
        {"2\nred\n6\n!n\n[END]\n", false}, {"2\n5\n6\nname\n[END]\n", false}, {"2\n5\n6\n", false},
    };
    for (const auto& b : blocks) {
        TextFile f(head + b.block);
        CCompCluster back;
        EXPECT_EQ(back.Load(f.file), b.ok) << b.block;
    }

    CCompCluster cluster(CRect(5, 5, 65, 45));
    cluster.SetClusterName("Area 0");
    cluster.SetFillColor(0xFFFFFF);
    const std::string doc = Xml(cluster);
    CCompCluster back;
    ASSERT_TRUE(LoadXml(back, doc));
    EXPECT_EQ(back.GetClusterName(), "Area 0");
    EXPECT_EQ(back.GetImageName(), "Cluster");
    EXPECT_EQ(back.GetFillColor(), 0xFFFFFFu);
    // The line colour was never set, so this is the default grey after a round trip.
    EXPECT_EQ(back.GetLineColor(), vexa::ui::RGB(200, 200, 200));
    // The cluster's name travels as ObjName and is as necessary as the pen and the colours.
    for (const char* required : {"PenWidth", "CrLine", "CrFill", "ObjName"}) {
        CCompCluster missing;
        EXPECT_FALSE(LoadXml(missing, Without(doc, required))) << required;
    }
}

// The name font and the description font are changed in different fields, so a mix-up of the two
// on writing or reading would show.
TEST(CompSiteRecord, XmlKeepsBothFontsAndFlags) {
    CCompSite site(CRect(0, 0, 70, 50));
    site.SetClusterName("Site A");
    site.SetValueAlias("Headquarters");
    site.SetDesValue("Building 4");
    site.SetValueColor(0x010203);
    site.SetDesColor(0x040506);
    // Works on a copy of the site's current font, so the fields not touched here keep their
    // defaults and are compared as well.
    vexa::ui::LOGFONT font = *site.GetFont();
    font.lfHeight = -20;
    font.lfItalic = 1;
    font.lfCharSet = 134;
    font.SetFaceName("DejaVu Sans");
    site.SetFont(font);
    vexa::ui::LOGFONT desFont = *site.GetDesFont();
    desFont.lfWeight = 400;
    desFont.lfUnderline = 1;
    site.SetDesFont(desFont);
    site.SetShowAlias(true);
    site.SetShowDes(true);
    const std::string doc = Xml(site);

    CCompSite back;
    ASSERT_TRUE(LoadXml(back, doc));
    EXPECT_EQ(back.GetClusterName(), "Site A");
    EXPECT_EQ(back.GetValueAlias(), "Headquarters");
    EXPECT_EQ(back.GetDesValue(), "Building 4");
    EXPECT_EQ(back.GetValueColor(), 0x010203u);
    EXPECT_EQ(back.GetDesColor(), 0x040506u);
    EXPECT_EQ(*back.GetFont(), font);
    EXPECT_EQ(*back.GetDesFont(), desFont);
    EXPECT_TRUE(back.IsShowAlias());
    EXPECT_TRUE(back.IsShowDes());

    CCompSite noFont;
    EXPECT_FALSE(LoadXml(noFont, Without(doc, "Font")));
    std::string noHeight = doc;
    // Cuts from the opening tag to the end of the closing tag, which is 9 characters long. All
    // positions are worked out before the text is changed.
    noHeight.erase(noHeight.find("<Height>"), noHeight.find("</Height>") + 9 - noHeight.find("<Height>"));
    CCompSite partialFont;
    EXPECT_FALSE(LoadXml(partialFont, noHeight)) << "every child of Font is required";

    // Unlike Font, the description font may be missing; the site then has the same one as a newly
    // made site.
    CCompSite noDes;
    ASSERT_TRUE(LoadXml(noDes, Without(doc, "FontDes")));
    EXPECT_EQ(*noDes.GetDesFont(), *CCompSite().GetDesFont());

    // The flag is true for the value 1 and for no other number tried: 2 loads without an error but
    // reads as false.
    std::string two = doc;
    two.replace(two.find("<ShowAlias>1"), 12, "<ShowAlias>2");
    CCompSite notOne;
    ASSERT_TRUE(LoadXml(notOne, two));
    EXPECT_FALSE(notOne.IsShowAlias());

    // A LOGFONT face name has 32 places including the final null, so 31 of the 40 letters remain
    // and the load still succeeds.
    std::string longFace = doc;
    longFace.replace(longFace.find("DejaVu Sans"), 11, std::string(40, 'F'));
    CCompSite cut;
    ASSERT_TRUE(LoadXml(cut, longFace));
    EXPECT_EQ(cut.GetFont()->FaceName(), std::string(31, 'F'));
}

// The line format carries less than the XML: the symbol id comes back, the alias does not.
TEST(CompSiteRecord, LineTextHoldsTheSymbolId) {
    CCompSite site(CRect(0, 0, 70, 50));
    site.SetSymbolID(44);
    site.SetValueAlias("only in XML");
    TextFile f(comptest::LineText(site));
    CCompSite back;
    ASSERT_TRUE(back.Load(f.file));
    // Naming the base class calls its version of the getter directly, without virtual dispatch.
    EXPECT_EQ(back.CCompSymbolBase::GetSymbolID(), 44u);
    EXPECT_EQ(back.GetValueAlias(), "");
    EXPECT_EQ(back.GetState(), 129) << "the drawing object's state";
}

// InitGraphics has to run first, because it fills the table that the factory looks types up in,
// and ExitGraphics closes the test. Device types report base type 6; clouds, clusters and sites
// report 11.
TEST(CompFactory, InitFillsTheRowsOfDevicesCloudsClustersAndSites) {
    InitGraphics();
    const struct {
        int16_t code;
        int16_t type;
        int16_t baseType;
    } rows[] = {{1000, 1000, 6}, {1007, 1007, 6}, {1050, 1050, 6}, {1024, 1024, 6},
                {57, 57, 11},    {66, 66, 11},    {74, 74, 11}};
    for (const auto& r : rows) {
        // The factory returns a raw pointer that the caller owns, hence the unique_ptr around each
        // call.
        std::unique_ptr<CCompBase> comp(CreateComponentOfType(r.code));
        ASSERT_NE(comp, nullptr) << r.code;
        EXPECT_EQ(comp->GetType(), r.type);
        EXPECT_EQ(comp->GetBaseType(), r.baseType);
    }
    std::unique_ptr<CCompBase> neighbour(CreateComponentOfType(1024));
    EXPECT_EQ(neighbour->GetState() & 128, 128);
    // A number without a row gives null, so callers must check the result before using it.
    EXPECT_EQ(CreateComponentOfType(1005), nullptr);
    // The temporary owner lives until the end of the full statement, so the cast pointer is valid
    // for the comparison but could not be kept.
    EXPECT_NE(dynamic_cast<CCompDevice*>(std::unique_ptr<CCompBase>(CreateComponentOfType(1036)).get()),
              nullptr);

    // A page body: headers of both modes find the real classes.
    TextFile f("OBJ 74\n[END]\nOBJ 57\n");
    // Successive calls read on through the same file: the first takes the header of type 74 and
    // the next one finds 57 behind the [END] line.
    std::unique_ptr<CCompBase> site(CCompBase::CreateComp(f.file, 0));
    ASSERT_NE(dynamic_cast<CCompSite*>(site.get()), nullptr);
    std::unique_ptr<CCompBase> cloud(CCompBase::CreateComp(f.file, 0));
    ASSERT_NE(dynamic_cast<CCompCloud*>(cloud.get()), nullptr);
    TextFile nested("SUB 66\n[END]\n");
    // Mode 1 goes with SUB headers, as mode 0 does with OBJ. The second call on this file finds no
    // further header and returns null.
    std::unique_ptr<CCompBase> cluster(CCompBase::CreateComp(nested.file, 1));
    EXPECT_NE(dynamic_cast<CCompCluster*>(cluster.get()), nullptr);
    EXPECT_EQ(CCompBase::CreateComp(nested.file, 1), nullptr);
    ExitGraphics();
}
