#pragma once
// A request to show stored data of a map in the device data browser, and the kinds of data items that
// the data trees number their items with. The request lives on the caller's stack for the call.

#include <string>

class INetMapMediator;

// Stored in tree items and in MapInnerDataContext::dataKind as its int value.
enum class MapDataItemKind : int {
    Page = 1,
    ConfigGroup = 2,
    MapConfigDevice = 3,
    DataFolderGroup = 4,
    DataFolder = 5,
    FolderDevice = 6,
    FolderConfigFile = 7,
    RouteTable = 8,
    ArpTable = 9,
    MacTable = 10,
    CdpTable = 11,
    ShowCommand = 12,
    AttachmentGroup = 13,
    Attachment = 14,
};

class MapInnerDataContext {
public:
    // The page host of the document whose pages are shown; borrowed.
    INetMapMediator* mediator = nullptr;
    // Full path of the page whose tab is to be selected.
    std::string mapFullName;
    // On-disk name of the data folder inside the page's "DataFolders".
    std::string dataFolder;
    // -1: the first item; otherwise a MapDataItemKind.
    int dataKind = -1;
    std::string device;
    std::string showCommand;
    // The qualifier of a route or ARP table, or the time of a show-command output.
    std::string execTime;
};
