/*
 * Builds a small demonstration network as page files in a scratch folder and zips them into one
 * package. Plain tables describe the pages; each table is turned into map components and saved,
 * then read again for the property files. The core page also gets stored configurations, routes
 * and command output. Names, ports and dates tie these pieces together, so tables and stored data
 * have to agree. The catalogues load first and the zip comes last; the first failure ends the run
 * with false.
 */
#include "samples/sample_package.h"

#include "core/catalog/device_factory.h"
#include "core/storage/host_name.h"
#include "core/storage/ov_file_system.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/map_note_item_property.h"
#include "graphics/map/net_map.h"
#include "graphics/symbol/symbol_manager.h"
#include "graphics/text/rich_text_hyperlink.h"
#include "guitoolkit/richtext/rtf_helper.h"
#include "mapwidget/archive/map_path.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "mapviewer/tracer/path_rebuilder.h"
#include "mapwidget/property/map_property_xml.h"
#include "networkmodel/datafolder/ov_data_folder.h"
#include "networkmodel/datafolder/table_item.h"
#include "networkmodel/path/routing_path.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace vexa::samples {

namespace {

// The day the stored data was collected; fixed, so every run writes the same package content.
constexpr const char* kCollected = "2026-03-02 09:30:00";
// Used as the folder WriteCoreData fills and as the hyperlink's MapFolderName. The core page's
// first note repeats it as literal text, which has to be edited separately when this changes.
constexpr const char* kDataFolder = "2026-03-02 Baseline";
// The same moment as a day count from 1899-12-30, the form stored paths keep their creation time in.
constexpr double kCollectedDay = 46083.3958333333;

// Replaces any file at path. A folder that cannot be created is not reported by itself: the stream
// then fails to open and the result is false. The flush before the test makes a late write error
// count too.
bool WriteText(const std::string& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

// The name also becomes the label's text and the property file's name, so two devices of one page
// with the same name would write to one file. rect is left, top, right, bottom.
struct Device {
    const char* name;
    int type;
    CRect rect;
};

// a and b are positions in the page's device list, used unchecked. A missing port is an empty
// string, not null, because the loops read its first character.
struct Link {
    int a, b;
    const char* portA;
    const char* portB;
};

// A link in a text box to a show command's stored output.
struct DataLink {
    CRect rect;
    const char* device;
    const char* command;
    const char* text;
};

struct Note {
    const char* title;
    const char* file; // the note's rich-text file in the note folder; none: a plain-text note
    const char* text;
};

struct Page {
    SamplePage where;
    int kind; // 1 layer 3, 2 layer 2
    CSize size;
    std::vector<Device> devices;
    std::vector<Link> links;
    std::vector<Note> notes;
    std::vector<int> path; // devices of a stored path from its source to its destination; none: no path
    std::vector<DataLink> dataLinks;
};

// The entries follow kSamplePages, and WriteSamplePackage relies on the third being the core page.
// Device numbers count from 0 in the entry's own list: the path {3, 2, 1} runs from Internet
// through Core-FW to Core-R2.
std::vector<Page> Pages() {
    return {
        {kSamplePages[0],
         2,
         {1200, 700},
         {{"Access-SW1", 1009, {200, 150, 248, 198}},
          {"Access-SW2", 1009, {600, 150, 648, 198}},
          {"Floor2-LAN", 1007, {400, 450, 448, 498}}},
         {{0, 1, "Gi1/0/49", "Gi1/0/49"}, {0, 2, "Gi1/0/1", ""}, {1, 2, "Gi1/0/1", ""}},
         {{"Access", nullptr, "Access switches of the second floor, stacked by Gi1/0/49."}},
         {},
         {}},
        {kSamplePages[1],
         1,
         {1200, 700},
         {{"Branch-R1", 1000, {300, 200, 348, 248}}, {"Branch-FW", 1002, {700, 200, 748, 248}}},
         {{0, 1, "Gi0/1", "eth1"}},
         {{"Branch office", "{6C1D2A3B-0001-4000-8000-00000000B001}.rtf",
           "The branch reaches the core over the IPsec tunnel of Branch-FW."}},
         {},
         {}},
        {kSamplePages[2],
         1,
         {1400, 800},
         {{"Core-R1", 1000, {300, 200, 348, 248}},
          {"Core-R2", 1000, {800, 200, 848, 248}},
          {"Core-FW", 1002, {550, 500, 598, 548}},
          {"Internet", 1008, {550, 50, 630, 110}}},
         {{0, 1, "Gi0/0", "Gi0/0"}, {0, 2, "Gi0/1", "eth0"}, {1, 2, "Gi0/1", "eth2"}, {2, 3, "eth9", ""}},
         {{"Overview", "{6C1D2A3B-0001-4000-8000-00000000C001}.rtf",
           "Core of the sample network: two routers in OSPF area 0 and the edge firewall.\r\n"
           "Stored data of Core-R1 is in the data folder \"2026-03-02 Baseline\"."},
          {"Changes", nullptr, "2026-03-02: baseline collected."}},
         {3, 2, 1},
         {{{80, 620, 330, 660}, "Core-R1", "show version", "Core-R1: show version"}}},
    };
}

// Finds the note folder from the map's full name, so SetFullName has to come first. On false,
// WritePage leaves the page unsaved.
bool AddNotes(CNetMap& map, const Page& page) {
    const std::string folder = CVexaFileSystem(map.GetFullName(), false).GetSub_NoteFolder(true);
    for (const Note& n : page.notes) {
        auto* note = new XMapNoteItemProperty;
        note->Title = n.title;
        note->Author = "Sample";
        note->Time = kCollected;
        if (n.file) {
            // The page records the file's name; its reader takes the text from the file.
            note->DocType = "RTF";
            note->DocName = n.file;
            note->Content = n.file;
            std::string text = n.text;
            // Without the test for an empty folder, the bare file name would be written to the
            // working directory.
            if (folder.empty() || !WriteText(folder + n.file, CRTFHelper().GetRTF(text)))
                return false;
        } else {
            note->DocType = "TEXT";
            note->Content = n.text;
        }
        map.AddMapNote(note, map.GeMapNoteNum());
    }
    return true;
}

// Adds parts in the order they depend on one another: devices, links between them, port labels
// carrying their link's object ID, then the path through the devices. Save comes last, so an
// earlier failure returns with the page unsaved.
bool WritePage(const std::string& path, const Page& page) {
    CNetMap map;
    map.SetFullName(path);
    map.SetName(CNetMap::ExtractNameFromFullPath(path));
    map.SetPageGuid(OVGuid2(page.where.id));
    map.SetNetMapType(static_cast<int16_t>(page.kind));
    map.SetNetMapSize(page.size);
    map.ShowNotesWhenOpen(true);
    std::vector<CCompDevice*> devices;
    for (const Device& d : page.devices) {
        auto* device = new CCompDevice(static_cast<int16_t>(d.type));
        device->SetNormalRect(d.rect);
        // The type's symbol in the installation's catalogue: the page stores its identifier.
        if (CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(
                static_cast<unsigned>(OVDeviceFactory::Instance()->GetSymbolIDByDeviceType(d.type))))
            device->SetSymbol(symbol);
        device->SetDevNmgrID(d.name);
        map.AddCreatedComponent(device, true, true);
        // Keeps the table's order, so devices[i] is the device that links and path call i.
        devices.push_back(device);
    }
    for (const Link& l : page.links) {
        CLinkLine* link = map.AddLink(devices[l.a], devices[l.b], l.portA, l.portB, false, nullptr, 0, false);
        if (!link)
            return false;
        // Port labels name the interfaces whose property files the device tip reads.
        for (auto [device, port] : {std::pair{devices[l.a], l.portA}, std::pair{devices[l.b], l.portB}}) {
            if (!*port)
                continue;
            auto* label = new CCompLabel(CRect(0, 0, 40, 12));
            label->SetParentCompID(static_cast<int>(link->GetObjectID()));
            label->SetDeviceName(device->GetDevNmgrID());
            label->SetPortName(port);
            label->SetValueType(4);
            label->SetValueString(port);
            map.AddCreatedComponent(label, true, true);
        }
    }
    for (CCompDevice* device : devices) {
        const CRect r = device->GetNormalRect(1.0);
        // The label starts 2 below the symbol, is 14 high and reaches 20 past each side: a device
        // at (300, 200, 348, 248) gets (280, 250, 368, 264).
        map.CreateDeviceLabel(device, CRect(r.left - 20, r.bottom + 2, r.right + 20, r.bottom + 16), nullptr,
                              device->GetDevNmgrID().c_str(), 1);
    }
    if (!page.path.empty()) {
        auto* path = static_cast<CPathLinkBezier*>(CNetMap::CreateComponent(CPathLinkBezier::kType));
        std::vector<uint32_t> ids;
        std::vector<int> hops;
        std::vector<vexa::ui::CPoint> through; // the curve runs through the devices' centres
        for (int d : page.path) {
            // Taken before the push, this is the index the next line fills: 0, 1 and 2 for a path
            // of three devices.
            hops.push_back(static_cast<int>(ids.size()));
            ids.push_back(devices[d]->GetObjectID());
            through.push_back(devices[d]->GetNormalRect(1.0).CenterPoint());
        }
        path->SetLinkIDs(ids);
        path->SetSubPathByIndex(hops.data(), static_cast<int>(hops.size()));
        path->SetPathType(PATH_TYPE_SHORTEST);
        path->SetSource("203.0.113.10");
        path->SetDestination("10.2.0.1");
        path->SetPathStatus(2);
        map.AddCreatedComponent(path, true, true);
        // The page keeps a path's ends; its hops are stored as the path they make.
        RoutingPath* stored = PathRebuilder::BuildPathFromLink(map.GetMapCompFinder(), path);
        if (!stored)
            return false;
        stored->createTime = kCollectedDay; // not now: every run writes the same package
        // Passes stored on together with the function that frees it. The data travels as an
        // untyped pointer, so the cast has to name the type BuildPathFromLink returned.
        path->SetExtraData(stored, [](const void* data) { delete static_cast<const RoutingPath*>(data); });
        path->SetPointArray(through);
        path->SetLinkIDs(ids); // the curve's points keep the devices it runs through
    }
    for (const DataLink& l : page.dataLinks) {
        // The cast is not checked at run time, so 73 has to stay the type number that creates this
        // class.
        auto* link = static_cast<CCompRichTextHyperlink*>(CNetMap::CreateComponent(73));
        link->SetNormalRect(l.rect);
        link->SetText(l.text);
        // Folder, device, command and time must be the ones WriteCoreData stores the output under;
        // a change on one side alone leaves the link naming data the package does not hold.
        link->SetLinkFunPara({{"MapFolderName", {"", kDataFolder}},
                              {"DeviceName", {"", l.device}},
                              {"Cmd", {"", l.command}},
                              {"ExecuteTime", {"", kCollected}}},
                             1, l.text);
        map.AddCreatedComponent(link, true, true);
    }
    return AddNotes(map, page) && map.Save();
}

// Reads the same table as WritePage, so names in the files match those on the map. Each named port
// gets a file, just as it gets a label there.
bool WriteProperties(const std::string& pagePath, const Page& page) {
    const CVexaFileSystem fs(pagePath, false);
    const std::string devices = fs.GetSub_DevicePropertyFolder(true);
    const std::string interfaces = fs.GetSub_InterfacePropertyFolder(true);
    if (devices.empty() || interfaces.empty())
        return false;
    int n = 0;
    for (const Device& d : page.devices) {
        if (d.type == 1007 || d.type == 1008)
            continue; // segments and clouds have no inventory
        // Counted after the skip, so addresses and serial numbers have no gaps: on the core page
        // the firewall is 3 and the cloud takes no number.
        ++n;
        BasicDeviceProperty p;
        p.deviceName = d.name;
        p.managementIp = "10.0." + std::to_string(page.where.id) + "." + std::to_string(n);
        p.managementSubnetMask = "255.255.255.0";
        p.managementInterfaceName = "Loopback0";
        p.vendor = "Orvant Labs";
        p.model = d.type == 1002 ? "FW-200" : d.type == 1009 ? "SW-48" : "RT-900";
        p.softwareVersion = "15.2(4)";
        // Page id and count together keep this unique: a page with id 3 would give its second
        // device SN3002. From 1000 devices on, the numbers would run into the next id's.
        p.serialNumber = "SN" + std::to_string(1000 * page.where.id + n);
        p.location = "Building A";
        p.hierarchyLayer = page.kind == 2 ? "Access" : "Core";
        p.description = std::string("Sample ") + d.name;
        if (!CMapDevicePropertyXml(devices + CHostName::TransformHostName(d.name) + ".xml").Save(p))
            return false;
    }
    for (const Link& l : page.links) {
        for (auto [device, port] : {std::pair{l.a, l.portA}, std::pair{l.b, l.portB}}) {
            if (!*port)
                continue;
            InterfaceSetting s;
            s.deviceName = page.devices[device].name;
            s.interfaceName = port;
            s.interfaceStatus = "up";
            s.speed = "1000000";
            s.duplex = "full";
            s.description = std::string("to link ") + page.devices[l.a].name + " - " + page.devices[l.b].name;
            // The port is joined on before the transform so that its slash goes through it too;
            // left raw, Core-R1_Gi0/0 would name a folder and a file in it.
            const std::string file = CHostName::TransformHostName((s.deviceName + "_" + port).c_str());
            if (!CMapInterfacePropertyXml(interfaces + file + ".xml").Save(s))
                return false;
        }
    }
    return true;
}

// Stored data of the core page: a configuration, route table and show-command output for Core-R1, a page
// configuration of each router, and an attached document.
bool WriteCoreData(const std::string& pagePath) {
    const CVexaFileSystem fs(pagePath, false);
    const std::string config = fs.GetSub_ConfigFolder(true);
    for (const char* host : {"Core-R1", "Core-R2"}) {
        if (!WriteText(config + CHostName::TransformHostName(host) + ".config",
                       std::string("hostname ") + host + "\n!\ninterface Gi0/0\n ip address 10.1.0." +
                           (host[6] == '1' ? "1" : "2") +
                           " 255.255.255.252\n!\nrouter ospf 1\n network "
                           "10.0.0.0 0.255.255.255 area 0\n!\nend\n"))
            return false;
    }

    OVDataFolder data(fs.GetMapDataFolder(true) + kDataFolder);
    if (!data.SetConfigFile("Core-R1", "hostname Core-R1\n!\nrouter ospf 1\n!\nend\n"))
        return false;
    const std::string routes = "O    10.2.0.0/24 [110/2] via 10.1.0.2, Gi0/0\n"
                               "C    10.1.0.0/30 is directly connected, Gi0/0\n";
    // A table is listed by its file and shown from its captured text.
    if (!WriteText(data.GetRouteTableFilePath("Core-R1", "", "", false, false), "") ||
        !WriteText(data.GetRouteTableFilePath("Core-R1", "", "", false, true), routes))
        return false;
    CTableItem item;
    item.m_strDevice = "Core-R1";
    item.m_strName = "show version";
    item.m_strQualifier = kCollected;
    if (!data.SetShowCommand_Orgl(item, "Core-R1 uptime is 12 weeks\nSoftware 15.2(4)\n"))
        return false;

    const std::string docs = fs.GetSub_ExtDocFolder(true);
    return !docs.empty() &&
           WriteText(docs + "Cabling plan.txt", "Core-R1 Gi0/0 - Core-R2 Gi0/0: patch panel A, port 1\n"
                                                "Core-R1 Gi0/1 - Core-FW eth0: patch panel A, port 2\n");
}

} // namespace

// Leaves its working files in scratch on success and failure alike, for the caller to remove.
// Device types and symbols load first because WritePage looks both up; a device whose symbol is
// not found is still added, without a SetSymbol call.
bool WriteSamplePackage(const std::string& scratch, const std::string& packagePath) {
    // The installation's device-type catalog and its symbols, as the viewer's start loads them.
    if (!OVDeviceFactory::Instance()->ReloadDeviceTypes(OVFileSystem().GetDeviceTypeFolder(false), false) ||
        CSymbolManager::Instance()->Load() == 0)
        return false;
    const std::string maps = scratch + "/VexaMaps/";
    std::error_code ec;
    fs::create_directories(maps, ec);
    if (ec)
        return false;
    for (const Page& page : Pages()) {
        const std::string path = maps + page.where.file;
        if (!WritePage(path, page) || !WriteProperties(path, page))
            return false;
    }
    if (!WriteCoreData(maps + kSamplePages[2].file))
        return false;
    CMapPath paths;
    paths.SetZipPath(packagePath);
    // This is the folder above VexaMaps, the tree built here, so the zip has to wait until the
    // last file is written.
    paths.SetUnZipPath(scratch + "/");
    return CSaveAsXMap::ZipVexa(paths, false, nullptr, false);
}

} // namespace vexa::samples
