#pragma once
// Lookups over a page's components, each answering as a walk of the main list from head to tail would:
// the first match wins, and deleted components are skipped unless the call says otherwise. Lookups by
// object id go through the page's id index.

#include <cstdint>
#include <string>
#include <vector>

class CCompBase;
class CCompDevice;
class CCompLabel;
class CCompLink;
class CCompLinkObj;
class CLinkLine;
class CNetMap;

class CMapCompFinder {
public:
    // The page is borrowed and owns the finder.
    explicit CMapCompFinder(CNetMap* map) : m_map(map) {}

    CCompBase* FindObject(uint32_t objectId, bool includeDeleted);
    CCompBase* FindCompByObjId(uint32_t objectId, bool includeDeleted) {
        return FindObject(objectId, includeDeleted);
    }

    // ---- devices and linkable objects
    CCompDevice* FindDevice(const char* name, bool includeDeleted = false);
    // Type -1 takes any device type.
    CCompDevice* FindDeviceComponent(uint32_t deviceId, int16_t type = -1);
    // The object name compares without case; the type code must equal type.
    CCompLinkObj* FindLinkObj(const char* name, int16_t type, bool includeDeleted = false);

    // ---- labels (a negative valueType takes any, where the lookup says so)
    CCompLabel* FindLabelOfMainComp(int parentId);
    CCompLabel* FindLabel(int parentId, int valueType);
    CCompLabel* FindLabel(int valueType, const char* value);
    // A null port takes any port.
    CCompLabel* FindLabel(int valueType, const char* device, const char* port);
    // Labels of a port only (non-empty port name) at that vertical position; a null port takes any.
    CCompLabel* FindLabelInPos(int yPos, const char* device, const char* port);
    CCompLabel* FindLabelOfPort(const char* device, const char* port, int parentId, int valueType);

    // ---- links (ends compare by object id; names and ports exactly, a null port as empty text)
    CLinkLine* FindLink(CCompBase* from, CCompBase* to, bool directed);
    CLinkLine* FindLink(CCompDevice* from, CCompDevice* to, bool directed, int linkType);
    // linkType -1 takes any.
    CLinkLine* FindLink(CCompDevice* from, CCompDevice* to, const char* fromPort, const char* toPort,
                        bool directed, int linkType);
    // A link line with either end on that device and port.
    CLinkLine* FindLink(const char* device, const char* port, int linkType);
    // Any link whose device names and port names are the two given, each pair in either order.
    CCompLink* FindLink(const char* device1, const char* device2, const char* port1, const char* port2);
    // Appends (without clearing) the matching link lines; linkType -1 takes any. Answers out's size.
    int FindLink(std::vector<CLinkLine*>& out, const char* device, const char* port, int linkType,
                 bool includeDeleted);
    // Among GetLinks(a, b), the first whose ends carry these devices and ports, in either order.
    CLinkLine* FindLink(CCompBase* a, const std::string& deviceA, const std::string& portA, CCompBase* b,
                        const std::string& deviceB, const std::string& portB);
    // A link line of type 2 between the two objects' names; direction -1 also takes the swapped pairing.
    CLinkLine* FindClusterLink(CCompLinkObj* from, CCompLinkObj* to, int direction);
    // Every live link line whose ends are a and b in either order; answers the count.
    int GetLinks(CCompBase* a, CCompBase* b, std::vector<CCompBase*>& out) const;

    // ---- collections
    // Every live component of the type code (-1: all), in page order; out is emptied first.
    void GetCompBaseByType(int16_t type, std::vector<CCompBase*>& out) const;
    // The same by base type.
    void GetCompBaseByType2(int16_t baseType, std::vector<CCompBase*>& out) const;
    // The device names of every live component of the type code.
    void GetDeviceNamesByType(int16_t type, std::vector<std::string>& out) const;
    void GetLans(std::vector<CCompBase*>& out) const { GetCompBaseByType(1007, out); }
    void GetLanNames(std::vector<std::string>& out) const { GetDeviceNamesByType(1007, out); }
    void GetDeviceGroup(std::vector<CCompBase*>& out) const { GetCompBaseByType(66, out); }

private:
    CNetMap* m_map;
};
