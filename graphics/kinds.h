#pragma once
// The kinds of things on a map page, named once: component type codes, base types, device types, the
// drawing passes, the page types and the messages a page and its editor send to their window. Objects and
// files keep the 16-bit numbers (`CDrawObject::GetType`, `GetBaseType`); code compares them through the
// names and predicates here, and only the readers and writers of stored pages handle the numbers.
//
// The device predicates answer for the type code a component carries; they never ask the device catalog
// (the catalog's own families, which map a registered type to its main type first, are `DeviceType`'s).
// Each set is the one rule it is named for; two sets that look alike are different rules.

#include <cstdint>

// Type codes of components and drawing objects, as stored in "OBJ <code>" and <Type>.
enum class CompType : int16_t {
    // simple shapes (and the shapes of a CDrawBase)
    Line = 1,
    Polyline = 2,
    Rectangle = 3,
    FilledRectangle = 4,
    Ellipse = 5,
    FilledEllipse = 6,
    Arc = 7,
    Polygon = 8,
    FilledPolygon = 9,
    OldText = 10,  // read as Text
    OldImage = 11, // read as Image
    Text = 52,
    Image = 53,
    Button = 54,
    Label = 55,
    OldPathOverlay = 56, // read as PathOverlay
    Cloud = 57,
    Bus = 58,
    LinkLine = 59,
    FlashLink = 60,
    TextBox = 61,
    PathOverlay = 62,
    IllustLink = 63,
    PropagationLink = 64,
    NoteBox = 65,
    Cluster = 66,
    Curve = 67,
    RichText = 70,
    RichTextRectangle = 71,
    RichTextEllipse = 72,
    RichTextHyperlink = 73,
    Site = 74,
    Table = 75,
    // devices carry their device type (DevType) as their type code; these two have classes of their own
    Switch = 1022,
    SwitchPort = 1023,
    // icons of analysis objects and probes
    P2pIcon = 2001,
    PropagationIcon = 2002,
    Mp2mpIcon = 2003,
    NmsIcon = 2004,
    OspfIcon = 2005,
    DevicePerformanceProbe = 3001,
    InterfacePerformanceProbe = 3002,
    DeviceStatusProbe = 3003,
    InterfaceStatusProbe = 3004,
    CustomMonitorProbe = 3007,
    Application = 4001,
};

// Create-mode tools whose code is not the type of what they create; every other tool carries the type code
// of its component.
enum class ToolCode : int16_t {
    Link = 1,       // a link line between the devices under its ends
    ArrowLink = 13, // the same with an arrow head
};

// The family a component class stores beside its type code.
enum class BaseType : int16_t {
    None = 0, // text boxes, note boxes, curves
    Shape = 1,
    Simple = 3,
    Text = 4, // texts and rich texts
    Image = 5,
    Device = 6, // devices, switches and switch ports
    PathIcon = 7,
    Probe = 8,
    Link = 9,
    Bus = 10,
    LinkObject = 11, // clouds, clusters and sites
    Button = 12,
    Label = 13,
    Application = 14,
    Propagation = 16,
    Mp2mp = 17,
    Table = 18,
};

// Device types: the type codes of device components and the main types of the device catalog.
enum class DevType : int32_t {
    Router = 1000,
    L3Switch = 1001,
    Firewall = 1002,
    Hub = 1003,
    EndSystem = 1004,
    Server = 1006,
    LanSegment = 1007,
    WanCloud = 1008,
    LanSwitch = 1009,
    DmVpn = 1010,
    Other = 1020,
    Unclassified = 1021,
    L2Switch = 1022,
    SwitchPort = 1023,
    MplsCloud = 1024,
    MuteLan = 1026,
    IpPhone = 1027,
    CallManager = 1028,
    LoadBalancer = 1030,
    Vlan = 1033,
    Link = 1034,
    UnknownIp = 1036,
    InternetWan = 1037,
    Wap = 1047,
    Wlc = 1048,
    ExternalNetwork = 1050,
    SiteCloud = 5000,
};

// The pass a page draws in, handed to every OnDraw as its mode.
enum class DrawMode : int16_t {
    Screen = 1,  // the view, the overview and image export
    Outline = 2, // the dotted tracking outline
    Blink = 3,   // blinking components, in the blink colour
    Print = 4,
    Inner = 5, // components holding a drawing object hand it on as Screen
};

// `CNetMap::GetNetMapType`.
enum class PageType : int16_t {
    Layer3 = 1,
    Layer2 = 2,
};

// Window messages from a page and its editor to their window.
enum class PageMessage : uint32_t {
    Changed = 0x43F,           // wParam 0
    NoteCreated = 0x607,       // wParam the new note box
    ComponentAdded = 0x608,    // wParam the component
    NoteDropped = 0x609,       // wParam the drop record
    NoteAnchorDropped = 0x60A, // wParam the note, lParam the anchor key
    EditRefused = 0x681,
    TextCreated = 0x682,     // wParam the new text
    RichTextCreated = 0x683, // wParam the new rich text
    DeviceNameCommitted = 0x687,
};

constexpr int16_t Code(CompType t) {
    return static_cast<int16_t>(t);
}
constexpr int16_t Code(ToolCode t) {
    return static_cast<int16_t>(t);
}
constexpr int16_t Code(BaseType t) {
    return static_cast<int16_t>(t);
}
constexpr int16_t Code(DevType t) {
    return static_cast<int16_t>(t);
}
constexpr int16_t Code(DrawMode m) {
    return static_cast<int16_t>(m);
}
constexpr int16_t Code(PageType t) {
    return static_cast<int16_t>(t);
}
constexpr uint32_t Code(PageMessage m) {
    return static_cast<uint32_t>(m);
}

// The mode a component hands on to the drawing object it holds: Inner becomes Screen.
constexpr int16_t HandedOnMode(int16_t mode) {
    return mode == Code(DrawMode::Inner) ? Code(DrawMode::Screen) : mode;
}

// True when code is the code of one of kinds.
template <class... Kind> constexpr bool CodeIn(int code, Kind... kinds) {
    return ((code == Code(kinds)) || ...);
}

// ---- asking an object (anything with GetType/GetBaseType); a null object is of no kind

template <class Obj> constexpr bool IsType(const Obj* obj, CompType t) {
    return obj && obj->GetType() == Code(t);
}
template <class Obj> constexpr bool IsType(const Obj* obj, DevType t) {
    return obj && obj->GetType() == Code(t);
}
template <class Obj> constexpr bool IsBaseType(const Obj* obj, BaseType t) {
    return obj && obj->GetBaseType() == Code(t);
}

// ---- sets of component type codes

// A simple shape (CCompSimple), and the shapes of a CDrawBase.
constexpr bool IsSimpleShapeType(int t) {
    return t >= Code(CompType::Line) && t <= Code(CompType::FilledPolygon);
}

// The shapes drawn as a curve: ellipses and the arc.
constexpr bool IsCurvedShapeType(int t) {
    return t >= Code(CompType::Ellipse) && t <= Code(CompType::Arc);
}

// Codes the page's factory builds a plain device component (CCompDevice) for.
constexpr bool IsDeviceCompType(int t) {
    return (t >= Code(DevType::Router) && t <= Code(DevType::EndSystem)) ||
           (t >= Code(DevType::Server) && t <= Code(DevType::DmVpn)) ||
           CodeIn(t, DevType::Unclassified, DevType::MplsCloud, DevType::MuteLan, DevType::IpPhone,
                  DevType::CallManager, DevType::LoadBalancer, DevType::UnknownIp, DevType::InternetWan,
                  DevType::Wap, DevType::Wlc, DevType::ExternalNetwork);
}

// Create-mode tools that place a device of the active symbol: the factory's device codes and "other".
constexpr bool IsDeviceToolType(int t) {
    return IsDeviceCompType(t) || t == Code(DevType::Other);
}

// Icons of path analyses (CCompBrell).
constexpr bool IsPathIconType(int t) {
    return CodeIn(t, CompType::P2pIcon, CompType::NmsIcon, CompType::OspfIcon);
}

// Analysis-object icons of every kind: path icons, propagation and multipoint icons.
constexpr bool IsAnalysisIconType(int t) {
    return t >= Code(CompType::P2pIcon) && t <= Code(CompType::OspfIcon);
}

// Probes (CCompProbe).
constexpr bool IsProbeType(int t) {
    return t >= Code(CompType::DevicePerformanceProbe) && t <= Code(CompType::CustomMonitorProbe);
}

// Create-mode tools that place an icon of the active symbol: path icons, probes and applications.
constexpr bool IsSymbolIconToolType(int t) {
    return IsPathIconType(t) || IsProbeType(t) || t == Code(CompType::Application);
}

// Links a user draws between two components: link lines and flash links.
constexpr bool IsLinkLineOrFlash(int t) {
    return CodeIn(t, CompType::LinkLine, CompType::FlashLink);
}

// Texts that hang on a device: text boxes and note boxes.
constexpr bool IsDeviceTextType(int t) {
    return CodeIn(t, CompType::TextBox, CompType::NoteBox);
}

// ---- sets of device types, on a component's type code

// LAN segments, WAN clouds and DMVPN clouds: the media a path passes through.
constexpr bool IsWanOrLan(int t) {
    return CodeIn(t, DevType::LanSegment, DevType::WanCloud, DevType::DmVpn);
}

// Devices whose links are drawn thin (and in the WAN colour): LAN segments, mute LANs and Internet WANs.
constexpr bool IsThinLinkEnd(int t) {
    return CodeIn(t, DevType::LanSegment, DevType::MuteLan, DevType::InternetWan);
}

// The main network types of the catalog: routers, switches, firewalls, load balancers and access points.
// The routing-change colour category colours these.
constexpr bool IsMainNetworkDevice(int t) {
    return CodeIn(t, DevType::Router, DevType::L3Switch, DevType::Firewall, DevType::LanSwitch,
                  DevType::LoadBalancer, DevType::Wap);
}

// The page's network devices: the main network types and the layer-2 switch. Device lists, the device
// label commands and the view's device pick use this.
constexpr bool IsNetworkDevice(int t) {
    return IsMainNetworkDevice(t) || t == Code(DevType::L2Switch);
}

// Devices whose neighbours a page gets when a linked device is deleted (they take the extend-neighbour
// mark): the network devices without the switches.
constexpr bool IsNeighbourReporter(int t) {
    return CodeIn(t, DevType::Router, DevType::L3Switch, DevType::Firewall, DevType::LoadBalancer,
                  DevType::Wap);
}

// Devices whose state bits a page clears: the network devices and the switch ports.
constexpr bool IsStatefulDevice(int t) {
    return IsNetworkDevice(t) || t == Code(DevType::SwitchPort);
}

// Devices a page stops monitoring: the stateful devices, end systems, phones, call managers, controllers,
// unclassified devices and MPLS clouds.
constexpr bool IsMonitoredDevice(int t) {
    return IsStatefulDevice(t) || CodeIn(t, DevType::EndSystem, DevType::Unclassified, DevType::MplsCloud,
                                         DevType::IpPhone, DevType::CallManager, DevType::Wlc);
}

// Devices a page compares with the workspace: the network devices, end systems, servers, phones, call
// managers, controllers, unclassified devices and MPLS clouds (no switch ports).
constexpr bool IsComparedDevice(int t) {
    return IsNetworkDevice(t) ||
           CodeIn(t, DevType::EndSystem, DevType::Server, DevType::Unclassified, DevType::MplsCloud,
                  DevType::IpPhone, DevType::CallManager, DevType::Wlc);
}

// Devices labelled as segments (one name label placed beside the medium): LAN and WAN media, mute LANs and
// Internet WANs.
constexpr bool IsSegmentLabelDevice(int t) {
    return IsWanOrLan(t) || CodeIn(t, DevType::MuteLan, DevType::InternetWan);
}

// Devices that take name and information labels of their own.
constexpr bool IsInfoLabelDevice(int t) {
    return (t >= Code(DevType::Router) && t <= Code(DevType::EndSystem)) ||
           CodeIn(t, DevType::Server, DevType::LanSwitch, DevType::Unclassified, DevType::L2Switch,
                  DevType::MplsCloud, DevType::IpPhone, DevType::CallManager, DevType::LoadBalancer,
                  DevType::UnknownIp, DevType::Wap, DevType::Wlc, DevType::ExternalNetwork);
}

// Symbol types a layer-2 page places as a switch (CCompSwitch) rather than a plain device.
constexpr bool IsLayer2SwitchSymbol(int t) {
    return CodeIn(t, DevType::L3Switch, DevType::LanSwitch, DevType::Wap);
}

// Types a page puts on its device layer by default: buses, link lines, flash links and the devices drawn as
// media or equipment (unclassified devices, switches, ports and MPLS clouds keep the first layer).
constexpr bool IsOnDeviceLayer(int t) {
    return CodeIn(t, CompType::Bus, CompType::LinkLine, CompType::FlashLink) ||
           (t >= Code(DevType::Router) && t <= Code(DevType::EndSystem)) ||
           (t >= Code(DevType::Server) && t <= Code(DevType::DmVpn)) ||
           (t >= Code(DevType::MuteLan) && t <= Code(DevType::CallManager)) ||
           CodeIn(t, DevType::LoadBalancer, DevType::InternetWan, DevType::Wap, DevType::Wlc,
                  DevType::ExternalNetwork);
}
