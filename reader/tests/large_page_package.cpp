/*
 * Generates a grid page of linked devices in two forms, as live graphics objects and as raw XML
 * text. ForEachUnit is the single source of ids, links and stopping point, and both writers take
 * their records from it, so neither can drift from the other in numbering or count.
 * SaveThroughPage turns each unit into components on a CNetMap and saves that. WriteAsText runs
 * the walk twice: once to learn the counts that size the head, then again to print the records
 * into the saved head. Geometry comes from Cell and LabelRect in both cases, and a change to what
 * one writer emits has to be matched in the other.
 */
#include "reader/tests/large_page_package.h"

#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace reader_test::large_page {

// Fills the grid row by row from index 0. With seven columns, Cell(8) is column 1 of row 1, so its
// corner is 40 + 80 = 120 both ways and the square is (120, 120, 160, 160).
CRect Cell(int i) {
    const int x = kMargin + (i % kColumns) * kPitch, y = kMargin + (i / kColumns) * kPitch;
    return CRect(x, y, x + kSide, y + kSide);
}

// Names count from 0, unlike the ids, which start at 1. The text writers spell the same name
// themselves as R%d, so a change of pattern has to be made there too.
std::string DeviceName(int i) {
    return "R" + std::to_string(i);
}

namespace {

// A device as the page lists it: its label, then its links, then itself. Ids count up from 1 in the order
// the device, its label and its links are made.
struct Unit {
    int index = 0;
    // Numbered first but written last, so ids do not ascend within a unit: device 1 has ids 3, 4
    // and 5 for itself, its label and its link, and they are written as 4, 5, 3.
    uint32_t device = 0;
    uint32_t label = 0;
    // Both ends are kept as ids as well as the index, since the index gives the position on the
    // grid and the id is what the record refers to.
    struct Link {
        int from = 0; // the device at the link's first end; this device is at the second
        uint32_t fromId = 0;
        uint32_t id = 0;
    };
    // Holds the left link before the upper one. Device 0 has none, the rest of the first row and
    // of the first column have one each, and other devices have two.
    std::vector<Link> links;
};

// Calls visit once per device, in index order, and stops after the unit that takes the total past
// moreThan. Units are never split, so the total may overshoot: with moreThan 3, device 0 brings 2
// components and device 1 brings 3 more, ending at 2 devices and 5 components. A negative moreThan
// visits nothing. The result depends on moreThan alone, so repeated walks yield identical units.
Written ForEachUnit(int moreThan, const std::function<void(const Unit&)>& visit) {
    Written written;
    std::vector<uint32_t> deviceIds;
    uint32_t lastId = 0;
    for (int i = 0; written.components <= moreThan; ++i) {
        Unit unit;
        unit.index = i;
        unit.device = ++lastId;
        unit.label = ++lastId;
        // Links from its left and its upper neighbour, where it has them.
        for (int from : {i % kColumns > 0 ? i - 1 : -1, i >= kColumns ? i - kColumns : -1})
            if (from >= 0)
                unit.links.push_back({from, deviceIds[static_cast<size_t>(from)], ++lastId});
        // Neighbours to the left and above have lower indexes, so their ids are already here when
        // a link looks them up. The position in this vector must stay equal to the device index.
        deviceIds.push_back(unit.device);
        // The 2 stands for the device and its label. Each component takes one id, so after every
        // unit this total equals lastId.
        written.components += 2 + static_cast<int>(unit.links.size());
        visit(unit);
    }
    written.devices = static_cast<int>(deviceIds.size());
    return written;
}

// The label starts 2 below the device and is 12 high. It ends 14 below the square, well inside the
// gap of 40 before the next row.
CRect LabelRect(const CRect& cell) {
    return CRect(cell.left, cell.bottom + 2, cell.right, cell.bottom + 14);
}

// Both writers must give the page the same name and the same fixed GUID, or their files would
// differ in the head. The path set here is where Save puts the page.
void NamePage(CNetMap& page, const std::string& path) {
    page.SetFullName(path);
    page.SetName("Large");
    page.SetPageGuid(OVGuid2(7));
}

// Room for the grid's rows and a margin round it.
void SizePage(CNetMap& page, const Written& written) {
    // Rounds up so that a partly filled last row still gets its height: 8 devices give (8 + 6) / 7
    // = 2 rows, and a page of 640 by 240.
    const int rows = (written.devices + kColumns - 1) / kColumns;
    page.SetNetMapSize({2 * kMargin + kColumns * kPitch, 2 * kMargin + rows * kPitch});
}

// Component records as the page's writer lays them out, one element a line, indented by tabs. A record or
// two a call, straight to the file: appending a million elements one by one to a string costs most of a
// second in the checked build.

// What every component writes first.
void Begin(std::FILE* out, int type, uint32_t id, const CRect& r, int layer) {
    // The type goes out twice, as the attribute and as an element. The Component element is left
    // open here; each caller adds its own fields and the closing tag.
    std::fprintf(out,
                 "\t\t\t<Component Type=\"%d\">\n"
                 "\t\t\t\t<OBJ>OBJ</OBJ>\n"
                 "\t\t\t\t<Type>%d</Type>\n"
                 "\t\t\t\t<ObjectID>%u</ObjectID>\n"
                 "\t\t\t\t<RectLeft>%d</RectLeft>\n"
                 "\t\t\t\t<RectTop>%d</RectTop>\n"
                 "\t\t\t\t<RectRight>%d</RectRight>\n"
                 "\t\t\t\t<RectBottom>%d</RectBottom>\n"
                 "\t\t\t\t<Radian>0.00000000000000000000</Radian>\n"
                 "\t\t\t\t<State>1</State>\n"
                 "\t\t\t\t<AlwaysVisible>0</AlwaysVisible>\n"
                 "\t\t\t\t<Visible>1</Visible>\n"
                 "\t\t\t\t<LayerID>%d</LayerID>\n"
                 "\t\t\t\t<AutoDeleteFlag>0</AutoDeleteFlag>\n"
                 "\t\t\t\t<URL />\n",
                 type, type, id, r.left, r.top, r.right, r.bottom, layer);
}

// The parent is named by the device's id although that device's record comes later in the file.
// The index is printed twice, as the device name and as the shown value.
void WriteLabel(std::FILE* out, const Unit& unit) {
    Begin(out, static_cast<int>(CompType::Label), unit.label, LabelRect(Cell(unit.index)), 7);
    std::fprintf(out,
                 "\t\t\t\t<DeviceName>R%d</DeviceName>\n"
                 "\t\t\t\t<PortName />\n"
                 "\t\t\t\t<DeviceType>0</DeviceType>\n"
                 "\t\t\t\t<ValueType>1</ValueType>\n"
                 "\t\t\t\t<CrValue>660500</CrValue>\n"
                 "\t\t\t\t<DecimalBit>2</DecimalBit>\n"
                 "\t\t\t\t<ShowAlias>0</ShowAlias>\n"
                 "\t\t\t\t<YPosType>0</YPosType>\n"
                 "\t\t\t\t<ParentCompID>%u</ParentCompID>\n"
                 "\t\t\t\t<XOffset>0.00000000000000000000</XOffset>\n"
                 "\t\t\t\t<Value>R%d</Value>\n"
                 "\t\t\t\t<Alias>10.00</Alias>\n"
                 "\t\t\t\t<Transparence>0</Transparence>\n"
                 "\t\t\t\t<CrBackground>16777215</CrBackground>\n"
                 "\t\t\t\t<Font>\n"
                 "\t\t\t\t\t<Height>-12</Height>\n"
                 "\t\t\t\t\t<Width>0</Width>\n"
                 "\t\t\t\t\t<Escapement>0</Escapement>\n"
                 "\t\t\t\t\t<Orientation>0</Orientation>\n"
                 "\t\t\t\t\t<Weight>700</Weight>\n"
                 "\t\t\t\t\t<Italic>0</Italic>\n"
                 "\t\t\t\t\t<Underline>0</Underline>\n"
                 "\t\t\t\t\t<StrikeOut>0</StrikeOut>\n"
                 "\t\t\t\t\t<CharSet>0</CharSet>\n"
                 "\t\t\t\t\t<OutPrecision>3</OutPrecision>\n"
                 "\t\t\t\t\t<ClipPrecision>2</ClipPrecision>\n"
                 "\t\t\t\t\t<Quality>1</Quality>\n"
                 "\t\t\t\t\t<PitchAndFamily>34</PitchAndFamily>\n"
                 "\t\t\t\t\t<FaceName>Arial</FaceName>\n"
                 "\t\t\t\t</Font>\n"
                 "\t\t\t</Component>\n",
                 unit.index, unit.device, unit.index);
}

// The neighbour is end 0 and the unit's own device is end 1, the same order SaveThroughPage gives
// its line.
void WriteLink(std::FILE* out, const Unit::Link& link, int to, uint32_t toId) {
    const CPoint a = Cell(link.from).CenterPoint(), b = Cell(to).CenterPoint();
    // A straight line's extent is one unit thick on each side across it.
    CRect extent(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    // Links to an upper neighbour are vertical and have no width, so the extent is widened here;
    // links to a left neighbour take the next test instead. From device 0 to device 1 the centres
    // are (60, 60) and (140, 60), which gives the extent (60, 59, 140, 61).
    if (extent.left == extent.right) {
        --extent.left;
        ++extent.right;
    }
    if (extent.top == extent.bottom) {
        --extent.top;
        ++extent.bottom;
    }
    Begin(out, static_cast<int>(CompType::LinkLine), link.id, extent, 2);
    // The ends are whole numbers, written as the writer writes reals.
    std::fprintf(out,
                 "\t\t\t\t<LineThick>1</LineThick>\n"
                 "\t\t\t\t<LineStyle>0</LineStyle>\n"
                 "\t\t\t\t<CrLine>14777605</CrLine>\n"
                 "\t\t\t\t<SArrowType>-1</SArrowType>\n"
                 "\t\t\t\t<EArrowType>-1</EArrowType>\n"
                 "\t\t\t\t<LinkCompIDs0>%u</LinkCompIDs0>\n"
                 "\t\t\t\t<LinkCompIDs1>%u</LinkCompIDs1>\n"
                 "\t\t\t\t<LinkVertexes0>-1</LinkVertexes0>\n"
                 "\t\t\t\t<LinkVertexes1>-1</LinkVertexes1>\n"
                 "\t\t\t\t<DevName1 />\n"
                 "\t\t\t\t<DevName2 />\n"
                 "\t\t\t\t<PortName1 />\n"
                 "\t\t\t\t<PortName2 />\n"
                 "\t\t\t\t<PortIP1 />\n"
                 "\t\t\t\t<PortIP2 />\n"
                 "\t\t\t\t<LinkType>0</LinkType>\n"
                 "\t\t\t\t<Direction>-1</Direction>\n"
                 "\t\t\t\t<TrunkPortLink>0</TrunkPortLink>\n"
                 "\t\t\t\t<PChannelPortLink>0</PChannelPortLink>\n"
                 "\t\t\t\t<MiddleCaption />\n"
                 "\t\t\t\t<Points>\n"
                 "\t\t\t\t\t<Point>\n"
                 "\t\t\t\t\t\t<Pointsx>%d.00000000000000000000</Pointsx>\n"
                 "\t\t\t\t\t\t<Pointsy>%d.00000000000000000000</Pointsy>\n"
                 "\t\t\t\t\t</Point>\n"
                 "\t\t\t\t\t<Point>\n"
                 "\t\t\t\t\t\t<Pointsx>%d.00000000000000000000</Pointsx>\n"
                 "\t\t\t\t\t\t<Pointsy>%d.00000000000000000000</Pointsy>\n"
                 "\t\t\t\t\t</Point>\n"
                 "\t\t\t\t</Points>\n"
                 "\t\t\t</Component>\n",
                 link.fromId, toId, a.x, a.y, b.x, b.y);
}

// The type comes from DevType here, whereas labels and links take theirs from CompType; both land
// in the same Type field.
void WriteDevice(std::FILE* out, const Unit& unit) {
    Begin(out, static_cast<int>(DevType::Router), unit.device, Cell(unit.index), 2);
    std::fprintf(out,
                 "\t\t\t\t<SymbolID>%u</SymbolID>\n"
                 "\t\t\t\t<ImageName>%s</ImageName>\n"
                 "\t\t\t\t<DeviceID>0</DeviceID>\n"
                 "\t\t\t\t<DevNmgrID>R%d</DevNmgrID>\n"
                 "\t\t\t\t<DefaultSymbolID>0</DefaultSymbolID>\n"
                 "\t\t\t\t<IconSizelevel>1</IconSizelevel>\n"
                 "\t\t\t\t<ParentObjectID>-1</ParentObjectID>\n"
                 "\t\t\t</Component>\n",
                 kRouterSymbol, kRouterImage, unit.index);
}

} // namespace

Written SaveThroughPage(const std::string& path, int moreThan) {
    InitGraphics();
    CNetMap page;
    NamePage(page, path);
    // Indexed by device index, so that a later link can read its neighbour's rectangle and id.
    std::vector<CCompDevice*> devices;
    const auto add = [&page](CCompBase* comp, uint32_t id) {
        comp->SetObjectID(id);
        page.AddCreatedComponent(comp, false, true);
    };
    const Written written = ForEachUnit(moreThan, [&](const Unit& unit) {
        const CRect cell = Cell(unit.index);
        auto* device = new CCompDevice(Code(DevType::Router));
        // Set now rather than left to add, because the links below read this id before the device
        // itself joins the page.
        device->SetObjectID(unit.device);
        device->SetNormalRect(cell);
        device->SetDevNmgrID(DeviceName(unit.index));
        device->SetSymbolID(kRouterSymbol);
        device->SetImageName(kRouterImage);
        auto* label = new CCompLabel(LabelRect(cell));
        label->SetParentCompID(static_cast<int>(unit.device));
        label->SetDeviceName(device->GetDevNmgrID());
        label->SetValueType(1); // the device's name
        label->SetValueString(device->GetDevNmgrID());
        add(label, unit.label);
        for (const Unit::Link& link : unit.links) {
            CCompDevice* from = devices[static_cast<size_t>(link.from)];
            auto* line = new CLinkLine();
            const CPoint ends[2] = {from->GetNormalRect(1.0).CenterPoint(),
                                    device->GetNormalRect(1.0).CenterPoint()};
            line->SetTwoPoint(ends);
            line->SetLinkComp(0, from->GetObjectID(), -1);
            line->SetLinkComp(1, device->GetObjectID(), -1);
            add(line, link.id);
        }
        // Added after its label and links, which fixes the order of the records in the saved page
        // and makes the last device the last component.
        add(device, unit.device);
        devices.push_back(device);
    });
    // The page's height depends on the number of devices, which is known only once the walk is
    // over.
    SizePage(page, written);
    // A failed save marks the test as failed but the counts are still returned; the fatal ASSERT
    // form cannot be used in a function that returns a value.
    EXPECT_TRUE(page.Save()) << path;
    return written;
}

Written WriteAsText(const std::string& path, int moreThan) {
    // The head first, as the page writes it without components; it holds the page's size.
    const Written written = ForEachUnit(moreThan, [](const Unit&) {});
    {
        InitGraphics();
        CNetMap head;
        NamePage(head, path);
        SizePage(head, written);
        EXPECT_TRUE(head.Save()) << path;
    }
    // The records go where the page without components has an empty element.
    const std::string page = vexa::test::ReadFile(path);
    // Has to match the page writer's output to the byte, tabs and newline included. If the
    // writer's layout changes, the search fails, the test is marked failed and zero counts are
    // returned.
    const std::string_view none = "\t\t<Components />\n";
    const size_t at = page.find(none);
    EXPECT_NE(at, std::string::npos) << path;
    // Opening for writing empties the file, which is why the head was read into memory first.
    // Binary mode keeps line ends as they are given.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    EXPECT_NE(out, nullptr) << path;
    if (at == std::string::npos || !out)
        return {};
    std::fwrite(page.data(), 1, at, out);
    std::fputs("\t\t<Components>\n", out);
    // The same order as in SaveThroughPage: label, links, device. Changing it in one place would
    // make the two files differ.
    ForEachUnit(moreThan, [out](const Unit& unit) {
        WriteLabel(out, unit);
        for (const Unit::Link& link : unit.links)
            WriteLink(out, link, unit.index, unit.device);
        WriteDevice(out, unit);
    });
    std::fputs("\t\t</Components>\n", out);
    // Resumes just past the empty element, so the rest of the head's text follows the records
    // unchanged.
    std::fwrite(page.data() + at + none.size(), 1, page.size() - at - none.size(), out);
    // The error flag stays set once a write has failed, so one check covers all the calls above.
    // It must come before fclose, which ends the stream and can itself fail while flushing the
    // last buffered records.
    EXPECT_FALSE(std::ferror(out)) << path;
    EXPECT_EQ(std::fclose(out), 0) << path;
    return written;
}

} // namespace reader_test::large_page
