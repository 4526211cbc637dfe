#pragma once
// Pages for the path tracer tests: devices, switch ports and link lines placed by hand, path links over
// them, and a device catalog whose symbols tell LAN segments and WAN clouds from routers and hosts.

#include "core/catalog/device_factory.h"
#include "core/catalog/device_type_register.h"
#include "graphics/comp/comp_device.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/link/link_line.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/net_map.h"
#include "graphics/symbol/symbol.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace tracer_test {

// A catalogue symbol that draws nothing.
class QuietSymbol : public CSymbol {
public:
    explicit QuietSymbol(unsigned id) : CSymbol(1000) { SetObjectID(id); }
    void OnDraw(vexa::ui::CDC*, vexa::ui::CRect, float, short, bool, std::string&) override {}
};

// Symbol ids of the catalog types the tests register (type = symbol + 1000 for readability).
constexpr unsigned kRouterSymbol = 0; // type 1000
constexpr unsigned kHostSymbol = 4;   // type 1004
constexpr unsigned kLanSymbol = 7;    // type 1007
constexpr unsigned kWanSymbol = 8;    // type 1008

// Registers router, host, LAN and WAN types with symbols 1000 below their type; empties the catalog first
// and again when it goes.
class Catalog {
public:
    Catalog() {
        OVDeviceFactory::Destory();
        Add(1000, "Router", kRouterSymbol);
        Add(1004, "End System", kHostSymbol);
        Add(1007, "LAN", kLanSymbol);
        Add(1008, "WAN", kWanSymbol);
    }
    ~Catalog() { OVDeviceFactory::Destory(); }
    Catalog(const Catalog&) = delete;
    Catalog& operator=(const Catalog&) = delete;

    // A symbol of the id, alive as long as the catalog.
    CSymbol* Symbol(unsigned id) {
        m_symbols.push_back(std::make_unique<QuietSymbol>(id + 1000));
        return m_symbols.back().get();
    }

private:
    static void Add(int type, const char* name, unsigned symbol) {
        auto* reg = OVDeviceTypeRegister::CreateObject();
        reg->SetDeviceTypeID(type);
        reg->SetTypeName(name);
        reg->SetCategory(type);
        reg->SetSymbolID(static_cast<int>(symbol + 1000));
        reg->SetIsVisable(true);
        OVDeviceFactory::Instance()->AddDeviceTypeRegister(reg);
    }
    std::vector<std::unique_ptr<QuietSymbol>> m_symbols;
};

inline CCompDevice* AddDevice(CNetMap& map, int16_t type, const std::string& name,
                              vexa::ui::CRect rect = {0, 0, 40, 40}, CSymbol* symbol = nullptr) {
    auto* d = static_cast<CCompDevice*>(CNetMap::CreateComponent(type));
    d->SetDevNmgrID(name);
    d->SetNormalRect(rect);
    if (symbol)
        d->SetSymbol(symbol);
    map.AddCreatedComponent(d, true, true);
    return d;
}

inline CCompSwitchPort* AddPort(CNetMap& map, CCompDevice* sw, const std::string& port) {
    auto* p = static_cast<CCompSwitchPort*>(CNetMap::CreateComponent(CCompSwitchPort::kType));
    p->SetSwitchName(sw->GetDevNmgrID().c_str());
    p->SetPortName(port.c_str());
    p->SetDevNmgrID(sw->GetDevNmgrID() + "$" + port);
    p->SetParentCompID(static_cast<int>(sw->GetObjectID()));
    p->SetParentComp(sw);
    map.AddCreatedComponent(p, true, true);
    return p;
}

// A link line from a (end 0) to b (end 1) with the port names and addresses of both ends.
inline CLinkLine* AddLine(CNetMap& map, CCompDevice* a, CCompDevice* b, const std::string& portA,
                          const std::string& portB, const std::string& ipA = "",
                          const std::string& ipB = "") {
    auto* line = static_cast<CLinkLine*>(CNetMap::CreateComponent(CLinkLine::kType));
    line->SetLinkComp(0, a->GetObjectID(), -1);
    line->SetLinkComp(1, b->GetObjectID(), -1);
    line->SetDevName(0, a->GetDevNmgrID().c_str());
    line->SetDevName(1, b->GetDevNmgrID().c_str());
    line->SetPortName(0, portA.c_str());
    line->SetPortName(1, portB.c_str());
    line->SetPortIP(0, ipA.c_str());
    line->SetPortIP(1, ipB.c_str());
    map.AddCreatedComponent(line, true, true);
    return line;
}

// A path link of the type over the components, with sub paths given as index lists.
inline CPathLinkBezier* AddPathLink(CNetMap& map, std::initializer_list<CCompBase*> comps, int pathType,
                                    std::initializer_list<std::vector<int>> subPaths = {},
                                    int16_t type = CPathLinkBezier::kType) {
    auto* link = static_cast<CPathLinkBezier*>(CNetMap::CreateComponent(CPathLinkBezier::kType));
    link->SetType(type); // the factory makes every path link of the current type
    std::vector<uint32_t> ids;
    for (CCompBase* c : comps)
        ids.push_back(c->GetObjectID());
    link->SetLinkIDs(std::move(ids));
    for (const std::vector<int>& sub : subPaths)
        link->SetSubPathByIndex(sub.data(), static_cast<int>(sub.size()));
    link->SetPathType(pathType);
    map.AddCreatedComponent(link, true, true);
    return link;
}

} // namespace tracer_test
