#pragma once
// Automatic placement on network maps: neighbours around a centre device, a path among placed devices, and
// the layout and plotting of one device's surroundings in a small pane. Placement draws come from
// layout_random (seeded from the clock when the object is made); results are codes, never messages.

#include "guitoolkit/layout/complex.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace vexa::ui {
class CDC;
struct LOGFONT;
} // namespace vexa::ui

struct MapPA_Node;
// The pane topology: positions in the list stay valid while nodes come and go.
using MapPA_NodeList = std::list<MapPA_Node>;
using MapPA_NodePos = MapPA_NodeList::iterator;

// One interface of a device and the neighbour it leads to (pane layouts only).
struct MapPA_NodeInterface {
    std::string name;
    std::string address; // address and mask, drawn after a "/"
    MapPA_NodePos node{};
};

// Node kinds of the pane layout.
constexpr uint8_t kPaneNodeOther = 0;
constexpr uint8_t kPaneNodeRouter = 1;
constexpr uint8_t kPaneNodeLan = 2;

struct MapPA_Node {
    int32_t id = 0; // identity in links; the pane layout overwrites it with a group number
    int32_t x = 0;
    int32_t y = 0;
    std::string name;
    std::list<MapPA_NodeInterface> interfaces;
    uint8_t kind = kPaneNodeOther;
    uint8_t mark = 0;                     // scratch of the pane layout: already positioned
    std::vector<vexa::ui::CPoint> points; // scratch of the second-layer placement
};

struct MapPA_Link {
    int32_t first = 0;
    int32_t second = 0;
};

class CNeighbourIndex;

class CMapPositionAlgorithm {
public:
    // Seeds the random source from the clock.
    CMapPositionAlgorithm();

    // Places the new nodes around the existing node bearing centreId. Nodes flagged 1 are placed afterwards
    // around the first node placed here that links to them, and move to the back of newNodes. 0 placed;
    // 1 flags and nodes differ in count; 2 placing around the centre failed (nothing to place included);
    // 3 placing a flagged node failed; 4 a flagged node links to no node placed here; 5 no centre.
    int InsertNeighbour(std::vector<MapPA_Node> existing, std::vector<MapPA_Node>& newNodes,
                        const std::vector<unsigned char>& flags, std::vector<MapPA_Link> links, int centreId);

    // Places the path nodes not found (by id) among the existing ones; markers answer 0 found, 1 placed.
    // 0 done; -3 a crossing count failed (a link shorter than a pixel); -4, -5, -6 placing before the first,
    // after the last, between found nodes failed.
    int InsertPath(std::vector<MapPA_Node> existing, std::vector<MapPA_Node>& path, std::vector<int>& markers,
                   std::vector<MapPA_Link> links);

    // Lays out the centre, its neighbours on a circle and LAN groups on tangents, fitted to the pane less a
    // margin of 10, and remembers the layout. 0 laid out, 1 empty list, 2 pane too small.
    int InsertPaneNeighbour(const vexa::ui::CRect& pane, MapPA_NodeList& nodes, MapPA_NodePos centre);

    // Draws the pane laid out last from its saved layout (rescaled first when the pane has another size):
    // links, a symbol per node and interface labels along the links. 1 for an empty list, else 0 (also when
    // rescaling fails: nothing drawn).
    int PlotTopologyMapInPane(const vexa::ui::CRect& pane, MapPA_NodeList& nodes, MapPA_NodePos centre,
                              vexa::ui::CDC& dc);

    double PartAngle() const { return m_partAngle; }

private:
    friend struct MapPositionAlgorithmAccess; // tests reach the pane geometry and crossing counts

    using Nodes = std::vector<MapPA_Node>;
    using Links = std::vector<MapPA_Link>;

    // ---- neighbour placement ----
    int Kernel_InsertNearNeighbour(Nodes& existing, Nodes& newNodes, Links& links, CComplex centre,
                                   CComplex orientation);
    int ChangeID(Nodes& existing, Nodes& newNodes, Links& links, std::vector<int32_t>& oldIds);
    int RevertID(Nodes& newNodes, const std::vector<int32_t>& oldIds);
    int AdjustPosition(const Nodes& existing, Nodes& newNodes, CComplex centre, CComplex orientation);
    CComplex GetOrientation(const Nodes& existing, CComplex centre);
    int GetOnePosition(const Nodes& existing, const Nodes& newNodes, size_t k, CComplex centre,
                       CComplex direction, vexa::ui::CPoint& out, double fanStep);
    int AdjustCross(const Nodes& existing, Nodes& newNodes, const Links& links);
    int ExchangePosition(Nodes& newNodes);
    int NumOfVectorAndMapcomponentCross(const Nodes& existing, const Nodes& newNodes,
                                        const Links& links) const;
    int NumOfVectorAndVectorCross(const Nodes& existing, const Nodes& newNodes, const Links& links) const;
    int NumOfVectorAndVectorCrossIndexed(const Nodes& existing, const Nodes& newNodes,
                                         const Links& links) const;
    // Whether near holds for an existing node, c being the point it measures from.
    template <class Near> bool NearAnyExisting(const Nodes& existing, CComplex c, Near near) const;
    static int JudgeVectorCross(CComplex p, CComplex d, CComplex q, CComplex e);

    // ---- path insertion ----
    int JudgeInsert(const Nodes& existing, Nodes& path, std::vector<int>& markers);
    int InsertFront(const Nodes& existing, Nodes& path, std::vector<int>& markers);
    int InsertBack(const Nodes& existing, Nodes& path, std::vector<int>& markers);
    int InsertMiddle(const Nodes& existing, Nodes& path, std::vector<int>& markers);
    int GetSidePosition(const Nodes& existing, const Nodes& path, CComplex back, CComplex anchor,
                        vexa::ui::CPoint& out);
    int GetMiddlePosition(const Nodes& existing, const Nodes& path, CComplex a, CComplex b,
                          vexa::ui::CPoint& out);
    int RandomPosition(const Nodes& existing, vexa::ui::CPoint& out);
    static int JudgeMinDistance(const Nodes& nodes, vexa::ui::CPoint point, double distance);
    int NumOfCross(const Nodes& existing, const Nodes& path, const Links& links) const;

    // ---- pane layout ----
    bool InitializeNodePositionInPane(const vexa::ui::CRect& inner, MapPA_NodeList& nodes,
                                      MapPA_NodePos centre);
    bool SetOrderOfFirstLayerNeighbour(MapPA_NodeList& nodes, MapPA_NodePos centre);
    unsigned MaxNumOfInterfaceOfSecondLayerNeighbour(MapPA_NodeList& nodes, MapPA_NodePos centre);
    unsigned SumOfSecondLayerNeighbourInterfaceNumSubOne(MapPA_NodeList& nodes, MapPA_NodePos centre);
    double InsertSinglePartNeighbour(MapPA_NodePos centre, MapPA_NodePos neighbour, double radius,
                                     double angle);
    double InsertMultiPartNeighbour(MapPA_NodePos centre, MapPA_NodePos hub, double radius, double angle,
                                    double partAngle);
    vexa::ui::CPoint BarycenterExceptCenterNode(const MapPA_NodeList& nodes, MapPA_NodePos centre);
    int CircumgyrateTransform(MapPA_NodeList& nodes, vexa::ui::CPoint about, double angle);
    int StretchTransform(MapPA_NodeList& nodes, vexa::ui::CPoint about, double fx, double fy);
    int MoveTransform(MapPA_NodeList& nodes, int32_t dx, int32_t dy);
    int GetTopologyMapVerge(const MapPA_NodeList& nodes, vexa::ui::CRect& out);
    int CopyPosition(const MapPA_NodeList& nodes, std::vector<vexa::ui::CPoint>& out);
    bool ReCalculateTopologyMapInPane(const vexa::ui::CRect& pane, MapPA_NodeList& nodes);

    // ---- pane plotting ----
    void PlotTopologyMapLine(MapPA_NodePos centre, vexa::ui::CDC& dc);
    void PlotTopologyMapNode(MapPA_NodeList& nodes, MapPA_NodePos centre, vexa::ui::CDC& dc);
    void PlotTopologyMapLabel(MapPA_NodePos centre, int width, int margin, double partAngle,
                              vexa::ui::CDC& dc, vexa::ui::LOGFONT& font);
    void PlotLabelOnLine(MapPA_NodePos from, MapPA_NodePos to, int margin, int width, double partAngle,
                         vexa::ui::CDC& dc, vexa::ui::LOGFONT& font, int level);
    void PLOL_CenterRouterToNeighbourRouter(MapPA_NodePos from, MapPA_NodePos to, int margin,
                                            double partAngle, vexa::ui::CDC& dc);
    void PLOL_CenterRouterToNeighbourLan(MapPA_NodePos from, MapPA_NodePos to, int margin, double partAngle,
                                         vexa::ui::CDC& dc);
    void PLOL_NeighbourRouterToNeighbourLan(MapPA_NodePos from, MapPA_NodePos to, int margin,
                                            double partAngle, vexa::ui::CDC& dc);
    void PLOL_SingleTextOut(const std::string& text, CComplex start, int available, vexa::ui::CDC& dc,
                            bool forward);
    void PLOL_DoubleTextOut(const std::string& first, const std::string& second, CComplex start,
                            int available, vexa::ui::CDC& dc);
    long DistanceFromRouterToLabel(MapPA_NodePos node, int margin, double partAngle, vexa::ui::CDC& dc);
    static const MapPA_NodeInterface* InterfaceOfFirstToSecond(MapPA_NodePos a, MapPA_NodePos b);

    // ---- settings ----
    int m_nodeHalfWidth = 20;
    int m_nodeHalfHeight = 15;
    int m_spacing = 80;
    int m_spacingSquared = 6400;
    int m_distanceSpread = 20;
    int m_attempts = 1000;
    int m_exchangeLimit = 1000;
    int m_paneMarginX = 20;
    int m_paneMarginY = 15;
    vexa::ui::CRect m_paneRect;
    // The index of the existing nodes and links while a neighbour placement runs (borrowed), else null.
    const CNeighbourIndex* m_neighbourIndex = nullptr;
    std::vector<vexa::ui::CPoint> m_savedPositions;
    double m_partAngle = 0;
};
