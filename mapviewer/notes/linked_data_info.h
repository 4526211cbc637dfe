#pragma once
// What a clicked data link in a map note names: a stored item of device data that the main window shows in
// the device data browser. The note editor sends it synchronously as WM_SHOW_LINKED_DATA with the record as
// the message's payload.

#include <cstdint>
#include <string>

// A data link's kind.
enum LinkedDataKind : int {
    kNotDataLink = -1,
    kLinkedConfigFile = 0,
    kLinkedRoutingTable = 1,
    kLinkedShowCommand = 2,
};

struct LinkedDataInfo {
    std::string dataFolder;
    std::string device;
    std::string showCommand;
    std::string execTime;
    int linkKind = kNotDataLink;
};

constexpr uint32_t WM_SHOW_LINKED_DATA = 0x048D;
