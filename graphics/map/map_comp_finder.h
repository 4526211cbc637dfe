#pragma once
// Lookups over a page's components, each answering as a walk of the main list from head to tail would:
// the first match wins, and deleted components are skipped unless the call says otherwise. Lookups by
// object id go through the page's id index.

#include "core/base/ov_guid2.h"
#include "graphics/kinds.h"

#include <cstdint>
#include <string>
#include <vector>

class CCompApplication;
class CCompBase;
class CCompBrell;
class CCompBus;
class CCompDevice;
class CCompLabel;
class CCompLink;
class CCompLinkObj;
class CCompMp2mp;
class CCompProbe;
class CCompPropagation;
class CCompSwitchPort;
class CCompSymbolIcon;
class CCompTextMirel;
class CIllustLinkBezier;
class CLinkLine;
class CNetMap;
class CPathLinkBezier;
class CPropagationLinkBezier;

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

    // Switch and port names compare without case. When nothing matches, the map centre is asked whether the
    // port name is a sub-interface's; if so the walk runs once more with the name it gives.
    CCompSwitchPort* FindSwitchPort(const char* switchName, const char* portName);
    // The same by the port's device name.
    CCompSwitchPort* FindSwitchPort(const char* name);

    // ---- analysis objects (GUIDs compare as 64-bit values; deleted components are never found)
    // The bus whose parent component has that object id.
    CCompBus* FindCompBus(uint32_t objectId);
    CCompBrell* FindBrellComp(OVGuid2 guid);
    CCompProbe* FindMonitorComp(OVGuid2 guid);
    CCompProbe* FindProbe(OVGuid2 guid) { return FindMonitorComp(guid); }
    CCompApplication* FindApplicationComp(OVGuid2 guid);
    CCompMp2mp* FindMp2mpComp(OVGuid2 guid);
    CCompPropagation* FindPropagationComp(OVGuid2 guid);
    // Null for an invalid GUID.
    CCompTextMirel* FindMirel(OVGuid2 guid);
    // An invalid GUID takes any object or result.
    CPathLinkBezier* FindPathBezier(OVGuid2 objectGuid, OVGuid2 resultGuid, bool includeDeleted);
    // Both GUIDs must match.
    CPropagationLinkBezier* FindPropagationLinkBezier(OVGuid2 objectGuid, OVGuid2 resultGuid,
                                                      bool includeDeleted);
    // An icon of the base type (when positive) and type code (-1: any) naming that object exactly.
    CCompSymbolIcon* FindIconComponent(const char* name, int16_t baseType, int16_t type);
    // The label of the brell icon of that object.
    CCompLabel* FindVeltLabel(OVGuid2 guid);

    // ---- illustrative beziers (names and texts exactly)
    CIllustLinkBezier* FindIllustrativeLinkBezier(const std::string& device0, const std::string& device1);
    CIllustLinkBezier* FindIllustrativeLinkBezier(uint32_t exData, const std::string& exString);
    CIllustLinkBezier* FindIllustrativeLinkBezier(const std::string& device0, const std::string& device1,
                                                  uint32_t exData, const std::string& exString);
    // The bezier matching all four unless forceNew; otherwise null, with the camber, colour (red, then a
    // green or blue share) and label position a new one between those devices should take so that it
    // stands apart from the beziers already there.
    CIllustLinkBezier* FindIllustrativeLinkBezier(const std::string& device0, const std::string& device1,
                                                  uint32_t exData, const std::string& exString,
                                                  int positiveCamber, int forceNew, int& camber,
                                                  unsigned long& color, unsigned long& labelPosition);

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
    void GetLans(std::vector<CCompBase*>& out) const { GetCompBaseByType(Code(DevType::LanSegment), out); }
    void GetLanNames(std::vector<std::string>& out) const {
        GetDeviceNamesByType(Code(DevType::LanSegment), out);
    }
    void GetDeviceGroup(std::vector<CCompBase*>& out) const {
        GetCompBaseByType(Code(CompType::Cluster), out);
    }
    // The brell icons.
    void GetVelt(std::vector<CCompBase*>& out) const { GetCompBaseByType2(Code(BaseType::PathIcon), out); }

private:
    CNetMap* m_map;
};

// The finder of the page; the page owns it.
CMapCompFinder* FinderOf(CNetMap& page);
