#pragma once
// Constant tables shared across the graphics library: the device-state image suffixes, the special
// (non-device) symbols, the state images common to all device types, and a few fixed names.

#include "graphics/kinds.h"
#include <array>
#include <cstdint>

struct StateImageSuffix {
    int flag;
    const char* suffix;
};

// Row order counts: images are loaded, and their files deleted, row by row; the flag keys a state image.
inline constexpr std::array<StateImageSuffix, 13> gStateImageSuffix = {{
    {1, ""},
    {2, "_Active"},
    {4, "_Src"},
    {8, "_Dst"},
    {16, "_Constraint"},
    {32, "_CheckOk"},
    {64, "_CheckFail"},
    {128, "_Neighbor"},
    {256, "_Up"},
    {512, "_Down"},
    {1024, "_Unstable"},
    {2048, "_Mirel"},
    {4096, "_Alarm"},
}};

// A symbol that is no device type; its images live in a folder of that name among the non-device symbols.
struct SpecialSymbolInfo {
    int symbolID;
    int16_t compType;
    const char* name;
};

inline constexpr std::array<SpecialSymbolInfo, 8> gSpecialSymbolInfo = {{
    {16, Code(CompType::P2pIcon), "p2p"},
    {17, Code(CompType::PropagationIcon), "p2mp"},
    {18, Code(CompType::Mp2mpIcon), "mp2mp"},
    {35, Code(CompType::CustomMonitorProbe), "CustomMonitor"},
    {52, Code(CompType::Application), "Application"},
    {53, Code(CompType::Cluster), "Cluster"},
    {58, Code(CompType::Site), "Site"},
    {300, Code(DevType::ExternalNetwork), "External Network"},
}};

struct CommonStateImageName {
    int flag;
    const char* name;
};

// States whose images all device types share.
inline constexpr std::array<CommonStateImageName, 2> gCommonStateImageNames = {{
    {128, "Neighbor"},
    {4096, "Alarm"},
}};

// The settings file in each device type's image folder.
inline constexpr const char* gImageSettingFileName = "Setting.xml";
// Title of the note a map page adds by default.
inline constexpr const char* gDefaultMapNoteTitle = "Note";

struct DataTableName {
    int id;
    const char* name;
};

inline constexpr std::array<DataTableName, 8> gDataTableNames = {{
    {0, "Device Inventory Information"},
    {1, "IP Interface Information"},
    {2, "L2 Port Information"},
    {3, "Routing Design Information"},
    {4, "VLAN table"},
    {5, "L3 Link table"},
    {6, "L2 Network Device Connectivity table"},
    {7, "L2 End System Connectivity table (One-IP table)"},
}};

inline constexpr std::array<const char*, 20> gDeviceTypeDisplayNames = {
    "Unclassified Device", "Router",       "L3 Switch",  "Firewall",   "End System",
    "LAN Segment",         "WAN Cloud",    "LAN Switch", "MPLS Cloud", "Mute LAN",
    "Load Balancer",       "Call Manager", "IP Phone",   "VLAN",       "Link",
    "Generic L2 Switch",   "WAP",          "Site",       "DMVPN",      "WLC",
};
