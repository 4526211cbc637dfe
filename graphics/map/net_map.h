#pragma once
// One map page: a document of the document framework (node type 257) holding the page's settings, its
// layers, its components in drawing order, its notes, and the lock the viewer holds while it draws or prints
// the page. The page owns its layers, components and notes; its serializer (NetMapSerializeFile) reads the
// XML and the older line-text forms and writes XML. What the page keeps for its highlights, queries, file
// reading, label passes and drawing passes lives in parts behind a private implementation (net_map_impl.h).
//
// The page signals its parent window: PageMessage::Changed when it changed (posted when the modified flag
// is set, sent after a save) and PageMessage::ComponentAdded with the component when one was added. Messages
// go to the window's handle, so a closed window simply drops them.

#include "core/base/ov_guid2.h"
#include "graphics/kinds.h"
#include "graphics/map/page_compare.h"
#include "graphics/map/page_version.h"
#include "platform/docengine/document.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

class CCompBase;
class CComponentList;
class CDrawObject;
class CLabelPassList;
struct CDrawContext;
class CLayer;
class IOObj;
class CMarkup;
class CMapCompFinder;
class ComponentStore;
struct ComponentFiling;
class PageNotes;
class XMapNoteItemProperty;
// Owned members whose classes belong to later parts of the library.
class CCompRelation;
class CPortLabelCtrl;
class CDeviceBackColor;
class CLabelVisibleCtrler;
class CLinkStyleCtrler;
class CLinkLineBackColor;
class CDeviceBackColorCategory;
class CLinkLineBackColorCategory;
class CLinkLineStyleCategory;
class CCtrlerCategory;
class CCompLabel;
class CCompDevice;
class CLinkLine;
class CCompLink;
// Page operations: adding, linking, deleting, extent.
class CSymbol;
class CCompBus;
class CCompCurve;
class CCompLinkObj;
class CLinkBezier;
class CXCmdMultiple;
class CXCmdMapSize;
class ICmdObserver;
class OccupiedArea;
// Mouse editing.
class CCompSimple;
class CDrawBase;
class CCompIconBase;
class CMapEditCtrl;

namespace vexa::ui {
class CDC;
class CWnd;
class CScrollView;
} // namespace vexa::ui

// Each coordinate divided by zoom, truncated toward zero.
void ConvertToNormal(vexa::ui::CPoint* point, double zoom);
void ConvertToNormal(vexa::ui::CRect* rect, double zoom);

class CNetMap : public vexa::docengine::Document {
public:
    // The node type of a map page.
    static constexpr int kNodeType = 257;
    // The format version a new page takes (page_version.h).
    static inline int& MAP_VERSION_CURRENT = gNewPageMapVersion;

    CNetMap();
    ~CNetMap() override;
    CNetMap(const CNetMap&) = delete;
    CNetMap& operator=(const CNetMap&) = delete;

    // ---- framework
    // A new page with this page's framework part, settings, components (ids kept) and layers; no notes.
    std::unique_ptr<CNetMap> Clone();
    std::unique_ptr<vexa::docengine::Serializable> CreateSerializable() override;
    // Unloads the content; the status goes back to head loaded unless it is 4.
    void DeleteAllComponent();
    // The page id as the system's id type.
    OVGuid2 GetPageGuid() const { return OVGuid2(GetGuid()); }
    void SetPageGuid(OVGuid2 id) { SetGuid(static_cast<long long>(id)); }

    // ---- lock and window
    void Lock();
    void Unlock();
    // Borrowed; the page keeps the window's handle to post to.
    void SetParentWnd(vexa::ui::CWnd* wnd);
    vexa::ui::CWnd* GetParentWnd() const { return m_parentWnd; }

    // ---- settings
    void SetVisualRect(vexa::ui::CRect rect);
    vexa::ui::CRect GetVisualRect(vexa::ui::CRect = {}) const { return m_visualRect; }
    vexa::ui::CRect GetPrevVisualRect() const { return m_prevVisualRect; }
    void IgnoreVisualRect() { m_visualRect = vexa::ui::CRect(); }
    // The page's label display settings, made on first use; unloading the page drops them.
    CPortLabelCtrl* GetPortLabelCtrl();
    // Whether a label of that kind is drawn at the zoom: its whole percent (ZoomPercent) reaches the kind's
    // threshold in the port-label settings.
    bool IsGreaterThanZoomTH(const CCompLabel* label, double zoom);
    // The labels of the current screen drawing pass, in drawing order.
    CLabelPassList& GetLabelsToDrawn();
    bool IsMonitoring() const { return m_monitoring; }
    vexa::ui::CSize GetZoomSize() const;
    static int IsMapEdition();
    // The last part of a path (after the later of '\' and '/') before its last dot; "" without a dot.
    static std::string ExtractNameFromFullPath(const std::string& path);
    // ---- the relation index (these forward to it)
    // Null: rebuilds it from all components; a set: adds the entries of those components.
    void BuildCompRelationship(const std::set<CDrawObject*>* objects);
    void MoveLabel(CCompBase* comp, vexa::ui::CWnd* wnd, int dx, int dy, bool skipSelected, bool ownOffset,
                   int ox, int oy);
    void MoveLabelOfLink(CLinkLine* link, vexa::ui::CWnd* wnd, int end, int dx, int dy, double zoom,
                         bool invalidatePolygons);
    void FollowMainComp(CCompBase* main, double zoom, vexa::ui::CWnd* wnd, bool invalidatePolygons);
    vexa::ui::CRect OffsetLinkPoint(CCompBase* comp, vexa::ui::CSize delta, double zoom);

    int IsIntelligentZoom() const { return m_intelligentZoom; }
    // The store files labels by this setting, so it files them again.
    void SetIntelligentZoom(int on);
    int16_t GetNetMapType() const { return m_netMapType; }
    void SetNetMapType(int16_t type) { m_netMapType = type; }
    int GetEditStatus() const { return m_editStatus; }
    void SetEditStatus(int status) { m_editStatus = status; }
    vexa::ui::CSize GetNetMapSize() const { return m_mapSize; }
    void SetNetMapSize(vexa::ui::CSize size) { m_mapSize = size; }
    double GetActiveZoom() const { return m_activeZoom; }
    void SetActiveZoom(double zoom) { m_activeZoom = zoom; }
    vexa::ui::COLORREF GetBkColor() const { return m_bkColor; }
    void SetBkColor(vexa::ui::COLORREF color) { m_bkColor = color; }
    vexa::ui::COLORREF GetDesignColor() const { return m_designColor; }
    void SetDesignColor(vexa::ui::COLORREF color) { m_designColor = color; }
    void ShowGrid(bool show) { m_showGrid = show; }
    bool IsShowGrid() const { return m_showGrid; }
    void SetPrintHighlightLegend(bool on) { m_printHighlightLegend = on; }
    bool GetPrintHighlightLegend() const { return m_printHighlightLegend; }
    void ShowGluePoint(int show) { m_showGluePoint = show; }
    int IsShowGluePoint() const { return m_showGluePoint; }
    int IsShowVendorModel() const { return m_showVendorModel; }
    int IsShowMngIp() const { return m_showMngIp; }
    int IsShowIosVersion() const { return m_showIosVersion; }
    int IsShowSerialNumber() const { return m_showSerialNumber; }
    int IsShowDevType() const { return m_showDevType; }
    void SetShowVendorModel(int v) { m_showVendorModel = v, m_deviceLabelsChanged = true; }
    void SetShowMngIp(int v) { m_showMngIp = v, m_deviceLabelsChanged = true; }
    void SetShowIosVersion(int v) { m_showIosVersion = v, m_deviceLabelsChanged = true; }
    void SetShowSerialNumber(int v) { m_showSerialNumber = v, m_deviceLabelsChanged = true; }
    void SetShowDevType(int v) { m_showDevType = v, m_deviceLabelsChanged = true; }
    bool IsDeviceLabelsChanged() const { return m_deviceLabelsChanged; }
    int IsShowAlarmIcon() const { return m_showAlarmIcon; }
    int IsShowNotesWhenOpen() const { return m_showNotesWhenOpen; }
    void ShowNotesWhenOpen(bool show) { m_showNotesWhenOpen = show ? 1 : 0; }
    bool IsShowNotePane() const { return m_showNotePane != 0; }
    void SetShowNotePane(bool show) { m_showNotePane = show ? 1 : 0; }
    void SetLastPageFlag(bool last) { m_lastPageFlag = last; }
    void SetLock(bool lock) { m_lockFlag = lock; }
    bool IsLock() const { return m_lockFlag; }
    int IsShowCheckFailState() const { return m_showCheckFailState; }
    // ---- buses: the show-check-fail option alone, without touching component states
    void SetShowCheckFailState(int show) { m_showCheckFailState = show; }
    // ---- end buses
    int IsExportExtendNbrSign() const { return m_exportExtendNbrSign; }
    void SetExportExtendNbrSign(int v) { m_exportExtendNbrSign = v; }
    int GetMapVersion() const { return m_mapVersion; }
    void SetMapVersion(int version) { m_mapVersion = version; }
    CCompBase* GetPassComponent() const { return m_passComponent; }
    uint32_t GetMaxObjID() const { return m_maxObjID; }
    void SetMaxObjID(uint32_t id) { m_maxObjID = id; }
    void SetNeedSaveDlg(bool need) { m_needSaveDlg = need; }
    bool IsNeedSaveDlg() const { return m_needSaveDlg; }
    int GetStamp() const { return m_stamp; }
    void SetStamp(int stamp) { m_stamp = stamp; }
    void SetTopologyMapType(int type) { m_topologyMapType = type; }
    int GetTopologyMapType() const { return m_topologyMapType; }
    int GetCurrentHighlightCmd() const { return m_currentHighlightCmd; }
    void SetCurrentHighlightCmd(int cmd) { m_currentHighlightCmd = cmd; }
    int IsDrawInAerialView() const;
    void SetDrawInAerialView(int on);
    CCompRelation* GetCompRelation() const { return m_compRelation; }
    CMapCompFinder* GetMapCompFinder() const;
    void AddBlink(CCompBase* comp);
    void NoBlink();
    const CComponentList& GetBlinkList() const;

    // ---- page drawing (net_map_draw.cpp, net_map_draw_state.cpp)
    // Paints the page pass by pass: background, grid, printed legend, components, devices, labels, group
    // sites, the blink list and note connectors. A zoom of 0.005 or less means the active zoom; mode 1 is the
    // screen, 3 highlighted, 4 printing.
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground,
                bool aerialView);
    // Redraws the components lying in sites above everything else, then forgets the group.
    void OnDrawGroupSite(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground,
                         bool aerialView);
    void DrawGrid(vexa::ui::CDC* dc, double zoom);
    void DrawLinkablePoints(vexa::ui::CDC* dc);
    std::vector<vexa::ui::CPoint>& GetLinkablePoints() { return m_linkablePoints; }
    bool IsComponentVisiable(CCompBase* comp);
    bool IsLayerVisiable(uint32_t layerId);
    // Clears the drawn state of the labels that hang on no component.
    void InvalidDrawnState();
    double GetZoomStep();
    // The largest right and bottom edges of the components at zoom 1.0.
    vexa::ui::CSize GetRealSize();
    vexa::ui::CPoint GetL2StartPoint();
    void UpdateL2Path();
    void SetCurveStyle(const CDrawContext& style);
    const CDrawContext& GetCurveStyle() const;
    void SetDeviceStatus(const char* deviceName, int status);
    void SetInterfaceStatus(const char* deviceName, const char* portName, int status);
    void SetMonitoring(bool on);
    void CleanDeviceMonitorStatus();
    void CleanDeviceState(int flags);
    void ShowAlarmIcon(int show);
    void ShowCheckFailState(int show);
    // Whether the last paint left the page settled: the next paint with nothing changed draws the kept label
    // places without searching.
    bool IsLabelPaintSettled() const;

    // ---- label placement and drawing (net_map_label_draw.cpp)
    // Places every label the print will show, in priority order, before the first page is printed.
    void ComputeLabelRect(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly);
    // The printing order: labels with a placement (or none tried), device labels before port labels.
    void BuildLableListforPrint(double zoom, short mode, bool selectedOnly, CLabelPassList& out);
    // Moves rect under the device's existing device labels: a 2-unit gap, 14 high.
    void ArrangeDevLabel(const char* deviceName, vexa::ui::CRect& rect);
    std::string GetLabelWeightString(int kind);
    std::string GetLabelZoomTHString(int kind);
    // Forgets the placements of the labels that hang on no component.
    void InvalidLabelRect();
    // The same forgetting, visiting only the labels that may hold a placement: those a placement search of
    // the page reached since they were last forgotten (every label, until the page first forgets).
    void InvalidPlacedLabelRect();
    // Before a placement search of one of the page's labels: the label may hold a placement from now on.
    void NoteLabelPlacing(CCompLabel* label);
    // Notes a change that can alter what the label passes place (placements and drawn states cleared,
    // layers and names changed); the page's store notes every change of its list and components itself.
    // With nothing noted (and no label setting touched) since the last paint of the same view, a repaint
    // keeps the outcome of that paint's placement searches instead of searching again.
    void NoteChange();
    void InvalidFixedLabel();
    int PermitMoveLabel();
    // The labels that may be drawn in this paint, by id.
    const std::unordered_map<int, CCompLabel*>& GetPossibleLabels() const;

    // ---- device, link, port and route labels (net_map_labels.cpp, net_map_device_labels.cpp,
    // net_map_label_ops.cpp)
    // Creates or revives the device's label of the kind (null when an existing one was updated).
    CCompLabel* ShowDeviceLabel(CCompDevice* device, vexa::ui::CScrollView* view, const char* text, short kind,
                                int append);
    // A new label of the kind for the device, added to the page; null for a null device. The view is unused.
    CCompLabel* CreateDeviceLabel(CCompDevice* device, vexa::ui::CRect rect, vexa::ui::CWnd* view,
                                  const char* text, short kind);
    CCompLabel* GetDeviceNameLabel(CCompDevice* device, short kind);
    // base followed by the first number from 0 that no device's name has.
    std::string GetDefaultDeviceName(int, const char* base);
    CCompLabel* ShowObjectLabel(CCompBase* comp, const char* text, bool& created);
    CCompLabel* ShowBusLabel(vexa::ui::CWnd* wnd, CCompBus* bus, const char* text, int kind, int position,
                             float offset, bool);
    CCompLabel* ShowDeviceMib(const char* deviceName, const char* text);
    // Completes the device's information labels under its name label (refresh: also their texts).
    void AppendDeviceInfoLabels(CCompDevice* device, int refresh);
    void ValidateDeviceInfoLabels(CCompDevice* device);
    void RelocateDeviceInfoLabels(const std::vector<CCompBase*>& labels);
    // Stacks the device's shown labels flush under it in kind order.
    void RelocateDeviceLabels(const std::vector<CCompBase*>& labels);
    // Null: every device.
    void RefreshDeviceInfoLabels(CCompDevice* device);
    void UpdateDeviceInfoLabels(CCompBase* comp, int);
    void ShowDeviceInfoLabels(bool show);
    // The device's labels (relation index) that are information labels (or, withName, name labels), only
    // visible ones when visibleOnly.
    std::vector<CCompLabel*> GetDeviceInfoLabels(CCompDevice* device, bool withName, bool visibleOnly);
    // Shows each information label of kinds 32 to 36 as the page's options, monitoring and label
    // controllers say.
    void SetDeviceInfoLabelVisible(const std::vector<CCompBase*>& labels);
    bool CanAppendDeviceInfoLabel(CCompBase* comp);
    void RearrangeDeviceLabels(bool append);
    static bool IsMonitorLabelType(int kind);
    void HideMonitorLabels(vexa::ui::CScrollView* view);
    // Marks the monitor and route-table labels deleted.
    void ClearPerfLabels();
    void* CreateFennicLabel(const char* deviceName, const char* text);
    void* CreateFennicLabel2(const char* deviceName, const char* text, int& created);
    void DeleteLabel2(const char*);
    void SetLabelText(int id, const char* text);
    // The link line (not deleted) a label names by its parent id; null for a label without a device name.
    // With atStart, only when the label's device and port names are those of one end, which it then tells.
    CLinkLine* GetLinkLineOfLabel(const CCompLabel* label, bool* atStart);
    CCompLabel* GetPortNameLabelOfLink(CCompLink* link, int end, int kind, bool includeDeleted);
    // kind -1: every kind.
    std::vector<CCompLabel*> GetLabelOfLink(CCompLink* link, int kind, bool includeDeleted);
    int GetLinkLabels(CLinkLine* link, std::vector<std::string>& out, int end, int kind);
    int GetDeviceLinkLabels(CCompDevice* device, std::vector<std::string>& out, int kind);
    void HideLinkLabels(CLinkLine* link, int kind, vexa::ui::CScrollView* view);
    void HideLinkLabelsInPos(CLinkLine* link, int yPosKind, vexa::ui::CScrollView* view);
    void ShowLinksLabels(CLinkLine* link, int kind, vexa::ui::CScrollView* view);
    void HideLinksLabel(const std::vector<CLinkLine*>& links, int kind, vexa::ui::CScrollView* view);
    void DeletePortLabel(const char* device, const char* port, int linkId, vexa::ui::CWnd* wnd,
                         std::vector<CCompBase*>& removed);
    void MoveLabelYPos(vexa::ui::CWnd* wnd, CCompLabel* label, int yPosKind);
    // Hooks an assistant would answer; none is installed, so they answer null or 0.
    CCompLabel* ShowLinkLabel(vexa::ui::CWnd* wnd, CLinkLine* link, const char* device, const char* port,
                              int kind, int position, float offset, bool flag, CLinkLine* other, int extra);
    CCompLabel* ShowLanLabels(CCompDevice* device, vexa::ui::CScrollView* view);
    int CreatePerformanceLabel(std::vector<void*>& out, const char* device, const char* text, int kind,
                               vexa::ui::CWnd* wnd);
    int SetModifiedLabelText(CCompLabel* label, int kind, vexa::ui::CWnd* wnd, CLinkLine* link,
                             std::string& text);
    // Dependants follow a changed component (a switch's live ports too); a null window is the parent window.
    void CompChanged(CCompBase* comp, vexa::ui::CWnd* wnd, bool flag);

    // ---- adding components and links (net_map_add.cpp); null: nothing was added
    // A component sized to the symbol's proportions about the rectangle's centre (a switch on a layer-2
    // page for the switch symbols, moved to a free place).
    CCompDevice* AddDeviceComponent(vexa::ui::CRect rect, CSymbol* symbol);
    CCompBase* AddBrellComponent(vexa::ui::CRect rect, CSymbol* symbol);
    CCompBase* AddProbeComponent(vexa::ui::CRect rect, CSymbol* symbol);
    CCompBase* AddApplicationComponent(vexa::ui::CRect rect, CSymbol* symbol);
    // A closed curve drops a last point less than 15 units from its first.
    CCompCurve* AddCompCurve(std::vector<vexa::ui::CPoint>& points, bool closed);
    CLinkBezier* AddLinkBezier(const std::vector<CCompBase*>& comps, int type);
    CLinkBezier* AddLinkBezier(const std::vector<CCompDevice*>& devices, int type);
    CLinkLine* AddLinkLine(CCompBase* a, CCompBase* b);
    void AddLinkLines(std::vector<CCompBase*> sources, CCompBase* target, std::vector<CLinkLine*>* out);
    CLinkLine* AddLink(CCompDevice* a, CCompDevice* b, const char* portA, const char* portB, bool directed,
                       vexa::ui::CWnd* wnd, int lineStyle, bool thin);
    CLinkLine* AddLinkDeviceOrSite(CCompBase* a, const char* devA, const char* portA, CCompBase* b,
                                   const char* devB, const char* portB, vexa::ui::CWnd* wnd, int lineStyle);
    CLinkLine* AddDeviceAndClusterLink(CCompBase* a, CCompBase* b, vexa::ui::CWnd* wnd, int lineStyle);
    CLinkLine* AddClusterLink(CCompLinkObj* a, CCompLinkObj* b, const char* portA, const char* portB,
                              int direction, vexa::ui::CWnd* wnd, int lineStyle);
    // The existing BGP link between the two when there is one.
    CLinkLine* AddBgpLink(CCompDevice* a, CCompDevice* b);
    CLinkLine* AddIPLSALink(CCompDevice* a, CCompDevice* b);
    // The host's bus (created false) or a new one of n lines (created true).
    CCompBus* AddBusLink(CCompBase* host, int n, bool& created);
    void AddLinkCompRelation(CCompLink* link, CCompBase* comp, int end);
    // Repaints after a component came back through undo or redo.
    void CompAdded(CCompBase* comp, vexa::ui::CWnd* wnd);
    // Fills the blink list with the links at the interface; answers their count.
    int HiliteInterface(const char* device, const char* port);
    bool GetConnectIf(CCompBase* device, int peerId, std::string& devName, std::string& portName);
    int GetConnectIfs(CCompBase* device, std::vector<std::pair<std::string, std::string>>& out);

    // ---- mouse editing (net_map_edit_ops.cpp)
    // A simple shape of code 1 to 9 over the rectangle (page point at the active zoom) drawn by shape, which
    // the component takes; added with a new id, not appended. Null (shape deleted) for another code.
    CCompSimple* AddSimpComponent(int16_t type, vexa::ui::CRect rect, CDrawBase* shape);
    // An icon of an analysis object, sized to the symbol, with the object's name label; null without an
    // edit controller.
    CCompIconBase* AddIconComponent(vexa::ui::CRect rect, CSymbol* symbol, CMapEditCtrl* edit, const char* name,
                                    OVGuid2 id);

    // ---- link ends and moves (net_map_attach.cpp)
    void CompMoving(CCompBase*, vexa::ui::CPoint) {}
    void CompVertexMoving(CCompBase*, vexa::ui::CDC*, vexa::ui::CPoint) {}
    // Glues a dragged link's ends anew.
    void CompVertexMoved(CCompBase* comp);
    void GetBusLineByHost(CCompBase* comp, std::vector<CCompBus*>& buses, std::vector<int>& indexes);
    const std::vector<vexa::ui::CPoint>& GetLinkablePoints() const { return m_linkablePoints; }
    void ComputeLinkOfLinkComp(CCompLink* link, double zoom);
    void ComputeLinkOfMainComp(CCompBase* comp, double zoom);
    void ComputeLinkOfBus(CCompBus* bus, double zoom);
    void LinkableOfLinkComp(CCompLink* link, double zoom);
    void LinkableOfMainComp(CCompBase* comp, double zoom);
    void LinkableOfBus(CCompBus* bus, double zoom);

    // ---- deleting (net_map_delete.cpp)
    // The cascade of a component already marked deleted: marks its dependants, appending them to deleted in
    // marking order, and reports the neighbours that lost a link in affected.
    void CompDeleted(CCompBase* comp, vexa::ui::CWnd* wnd, std::vector<CCompBase*>& deleted,
                     std::vector<CCompDevice*>& affected, ICmdObserver* observer);
    // Deletes every live component of the base type and type (<= 0: any) through delete commands, kept in
    // group when given; answers the count.
    int ClearComp(int baseType, int type, CXCmdMultiple* group);
    int ClearPathBezier(CXCmdMultiple* group) { return ClearComp(0, Code(CompType::PathOverlay), group); }
    int ClearPropagationBezier(CXCmdMultiple* group) {
        return ClearComp(0, Code(CompType::PropagationLink), group);
    }
    int ClearIllustrativeLinkBezier(CXCmdMultiple* group) {
        return ClearComp(0, Code(CompType::IllustLink), group);
    }
    int ClearBgpLinks(CXCmdMultiple* group) { return ClearLinkLines(1, group); }
    int ClearIPSLALinks(CXCmdMultiple* group) { return ClearLinkLines(4, group); }
    // Marks the matching analysis paths deleted, without a command.
    void DeletePathBezier(OVGuid2 objectId, int pathType);
    void DeletePathBezierByGuid(OVGuid2 resultId, CXCmdMultiple* group);

    // ---- page extent and free space (net_map_extent.cpp)
    // Grows the page so the rectangle fits; answers the content offset (applied only with a command).
    vexa::ui::CSize ExtendMapToCoverRect(vexa::ui::CRect rect, CXCmdMapSize* cmd,
                                         vexa::ui::CScrollView* view);
    void CropMapToRealSize(CXCmdMapSize* cmd, int useMargins, int marginX, int marginY);
    void CropMap(vexa::ui::CRect rect);
    void OffsetMapContent(vexa::ui::CSize offset);
    // The drawn area at zoom 1.0, grown by 10.
    vexa::ui::CRect GetRealRect();
    // What growing the page to cover GetRealRect() needs of it: that rectangle, or the page's own area where
    // it lies inside the page anyway (every extent at least 10 units inside the edges, and one of shown, the
    // components of the page just moved, shows), without a walk over the page.
    vexa::ui::CRect GetRealRectToCover(const std::vector<CCompBase*>& shown);
    vexa::ui::CPoint GetSpaceNeighbor(CCompBase* comp, int rowStep, int perRow, int spacing, int);
    vexa::ui::CPoint GetSpaceAround(CCompBase* comp, int radiusStep, int countStep);
    bool IsAllowPaste(CCompBase* comp, int& id);
    // The real rectangles at zoom 1.0 of the live devices and link objects, in list order.
    std::vector<vexa::ui::CRect> GetOccupiedRects(const CCompBase* except = nullptr);
    // The same as candidates for the point searches (occupied_area.h).
    OccupiedArea GetOccupiedArea(const CCompBase* except = nullptr);
    // The component list as one array, gathered again after the list changed.
    const std::vector<CCompBase*>& GetComponentArray();

    // ---- queries and workspace comparison (net_map_queries.cpp)
    // Filled only by an installed assistant; none is, so they stay empty.
    using ComparedItem = PageComparedItem;
    struct Link {
        uint32_t from = 0, to = 0;
        bool operator<(const Link& o) const { return std::tie(from, to) < std::tie(o.from, o.to); }
    };
    using LinkEntry = Link;
    // Data category ("Device Data", ...) -> what differs.
    using CompareResult = PageCompareResult;
    static bool IsNetworkDevice(int type);
    // Each appends the names (DevNmgrID) of the components it selects; deleted ones are skipped unless the
    // name says otherwise.
    void GetAllRouters(std::vector<std::string>& out);
    void GetAllIosSwitch(std::vector<std::string>& out);
    void GetAllSwitches(std::vector<std::string>& out);
    void GetAllDevcies(std::vector<std::string>& out, bool a, bool b, bool c, bool d, bool e);
    void GetAllDevcies(std::vector<std::string>& out, const std::set<int>& types);
    void GetAllDevcieAndType(std::vector<std::pair<std::string, int>>& out);
    void GetAllDevciesByDeviceType(std::vector<std::pair<std::string, int>>& out, const std::set<int>& mainTypes,
                                   bool include);
    void GetDevices(std::vector<std::string>& out, int action, std::vector<int>& types);
    void GetDelDevices(std::vector<std::string>& out, int action);
    void GetRealDevices(std::vector<std::string>& out, std::vector<int>& types, bool withCloud);
    void GetDeletedRealDevices(std::vector<std::string>& out, bool withCloud);
    // types: codes up to the first one of 0 or less; null takes every type. baseType -1: any.
    std::vector<CCompBase*> GetCompByType(int baseType, const int* types, bool selectedOnly);
    std::vector<CCompBase*> GetCompByType(int baseType, int type, bool selectedOnly);
    std::vector<CLinkLine*> GetAllLinkLine(int linkType);
    std::vector<CLinkLine*> GetLinkLineByLinkBezier(CLinkBezier* bezier, int linkType);
    // Every link (deleted ones too) once per end glued to the component.
    std::vector<CCompLink*> GetLinkLineOfDevice(CCompBase* device);
    void GetAllBezier(std::vector<CLinkBezier*>& out);
    void GetOveredBezier(std::vector<CLinkBezier*>& out, CLinkBezier* with);
    int GetDirectNeighbors(CCompDevice* device, std::vector<CCompDevice*>& out, std::vector<std::string>* ports);
    void GetCompTextAndDeviceLinkLines(std::vector<CLinkLine*>& links, std::vector<CCompDevice*>& devices,
                                       std::vector<CCompBase*>& texts);
    void GetAllAnalysisTargets(std::map<int, std::list<std::string>>& out);
    // The texts the page shows, each followed by a space.
    std::string GetAllTextFromNetMap();
    int GetLinkEntrys(std::set<LinkEntry>& out);
    int GetLinks(std::set<Link>& out);
    // The visible components whose drawing may meet the area (view units at the active zoom), in list order;
    // the store's spatial index answers, so some that do not meet it come too and a caller tests each.
    std::vector<CCompBase*> GetVisibleComponentsNear(vexa::ui::CRect area);
    // Hit tests at the active zoom, topmost component first.
    CCompBase* OnPassComponent(vexa::ui::CPoint point);
    CCompDevice* GetHittedDevice(vexa::ui::CPoint point);
    bool IsOnComponent(vexa::ui::CPoint point);
    int CompareAllDevicesBetweenMapAndWorkspace();
    CompareResult CompareDeviceBetweenMapAndWorkspace(const std::string& name);
    CompareResult CompareDeviceBetweenMapAndWorkspaceL2(const std::string& name);
    void CompareDeviceDataBetweenMapAndWorkspace(const std::string& name, CompareResult& result);
    void CompareRouterLinkDataBetweenMapAndWorkspace(const std::string& name, std::vector<CCompLink*>& links,
                                                     CompareResult& result);
    CompareResult GetCompareDeviceBetweenMapAndWorkspace(const std::string& name) const;
    // Stores a comparison result holding these categories for the device.
    void SetCompareCategories(const std::string& deviceName, const std::set<std::string>& categories);
    // 1 when the stored result for the device has a "Device Data" category, else 0.
    int IsDeviceInfoChanged(const std::string& deviceName) const;

    // ---- highlights (net_map_highlight*.cpp): categories, per-component records and legends
    // The page owns every category, record and controller in these lists and stores.
    // Category lists. The Add operations refuse null and a category equal to a listed one (which then
    // stays the caller's); taking one marks the page modified.
    bool AddColorCategory(CDeviceBackColorCategory* category);
    bool AddLinkLineBkColorCategory(CLinkLineBackColorCategory* category);
    // The first device colour category of that colour, or of that description (null text: null).
    CDeviceBackColorCategory* FindColorCategory(vexa::ui::COLORREF color);
    CDeviceBackColorCategory* FindColorCategory(const char* description);
    // Deletes the first device colour category of that description; its records and the legend stay.
    void DeleteDeviceColorCategory(const char* description);
    // The tag of the list's first category; false (out untouched) for an empty list.
    bool GetColorCategoryObjectTag(std::string& out) const;
    bool GetLinkLineBkColorCategoryObjectTag(std::string& out) const;
    std::vector<CDeviceBackColorCategory*>& GetColorCategorys();
    const std::vector<CLinkLineBackColorCategory*>& GetLinkLineBkColorCategorys() const;
    // Append the list to out (not emptied first) and answer out's size.
    int GetDeviceBkColorCategorys(std::vector<CDeviceBackColorCategory*>& out) const;
    int GetLinkLineBkColorCategorys(std::vector<CLinkLineBackColorCategory*>& out) const;
    // The lists themselves, hosts append to them; entries without a page get this one first.
    std::vector<CLinkLineStyleCategory*>& GetLinkLineStyleCategories();
    std::vector<CCtrlerCategory*>& GetCtrlerCategories();
    // Replace out with a copy of the list and answer its size.
    int GetLinkLineStyleCategories(std::vector<CLinkLineStyleCategory*>& out) const;
    int GetCtrlerCategories(std::vector<CCtrlerCategory*>& out) const;
    // Per-component stores.
    CDeviceBackColor* GetDeviceBackColor(CCompBase* comp);
    // The first link colour record stored under the component, or null.
    CLinkLineBackColor* GetLinkLineBackColor(CCompBase* comp);
    // The record of that end of the link, or null.
    CLinkLineBackColor* FindLinkLineBkColor(CLinkLine* link, int end);
    // Stores the record under the link, after any already there.
    void AddLinkLineBackColor(CLinkLine* link, CLinkLineBackColor* record);
    std::map<CCompBase*, CLabelVisibleCtrler*>& GetLabelCtrlers();
    std::map<CCompLink*, CLinkStyleCtrler*>& GetLinkStyleCtrlers();
    // Applying. Colours one device, or one link line, from the page's categories.
    void ApplyDeviceBackColor(CCompBase* comp);
    void ApplyLinkLineBkColor(CCompBase* comp);
    void ApplyAllDeviceBackColors();
    // Links and then devices, component by component.
    void ApplyAllLinkLineBkColors();
    // Every matching controller category applies to a device that has no label controller yet.
    void ApplyDeviceCtrler(CCompBase* comp);
    // Non-zero applies every label controller, zero restores their labels.
    void ApplyLabelVisCtrlers(int apply);
    // The first link style category that matches the link line takes it.
    void AttachLinkStyleCtrler(CCompBase* comp);
    // Each link style controller restyles its link; the page's drawing calls it after the devices.
    void ApplyLinkStyleCtrlers();
    // Clearing: the records (and with alsoCategories the categories and their legend) go.
    void ClearDeviceBackColors(bool alsoCategories);
    // Also drops the device colour records, which link-group categories make.
    void ClearLinkLineBackColors(bool alsoCategories);
    // Each controller restores its labels before it goes.
    void ClearLabelCtrlers(bool alsoCategories);
    // Each controller gives its link the saved style back.
    void ClearLinkStyleCtrlers(bool alsoCategories);
    // Legends: laid out side by side from (15, 15) on the parent window's measuring context (without a
    // window nothing moves), device colours, then link colours, then link styles.
    void CalculateColorCategorysPosition();
    void CalculateDeviceBkColorCategorysPosition();
    void CalculateLinkLineBkColorCategorysPosition();
    void CalculateLinkLineStyleCategorysPosition();
    // The device colour legend at the zoom (never larger than unzoomed); empty without categories.
    vexa::ui::CRect GetColorCategorysBound(double zoom);
    // Reported only while a link colour record exists.
    vexa::ui::CRect GetLinkLineBkColorCategorysBound(double zoom);
    vexa::ui::CRect GetLinkLineStyleCategorysBound(double zoom);
    bool IsCategorysBoundEmpty() const;
    // The category whose colour box holds the unzoomed page point, or null.
    CDeviceBackColorCategory* GetHitDeviceBackColorCategory(const vexa::ui::CPoint& point);
    CLinkLineBackColorCategory* GetHitLinkLineBackColorCategory(const vexa::ui::CPoint& point);
    CLinkLineStyleCategory* GetHitLinkLineStyleCategory(const vexa::ui::CPoint& point);
    void OnDrawColorSchema(vexa::ui::CDC* dc, double zoom, int mode) { DrawColorSchema(dc, zoom, mode); }

    // ---- components (drawing order, head at the bottom)
    // A new component of the type code, owned by the caller; null for a code the factory does not make.
    static CCompBase* CreateComponent(int16_t type);
    // Makes the component part of the page, which owns it from then on: a new id (marking the page
    // modified) or the stored one (raising MaxObjID), the default layer of its type, its place in the list
    // (the tail with append, else before the first entry that is no background shape), ComponentAdded to the
    // parent window, and the page set on the component.
    void AddCreatedComponent(CCompBase* comp, bool newId, bool append);
    // Creates a component of a known code with the normalised rectangle and adds it with a new id.
    CCompBase* AddNewComponent(int16_t type, vexa::ui::CRect rect, bool append);
    static void SetDefaultLayer(CCompBase* comp);
    // The list tells the page's store of every change, so callers may reorder it in place.
    CComponentList& GetComponentList() { return m_components; }
    const CComponentList& GetComponentList() const { return m_components; }
    // The store of the components: ids, order, kind lists and the spatial index.
    ComponentStore& GetStore() { return *m_store; }
    // The first component, head to tail, with that id (deleted ones included), or null.
    CCompBase* GetComponentByID(uint32_t id);
    // The first component with that id, head to tail, skipping deleted ones unless includeDeleted.
    CCompBase* FindComponentByID(uint32_t id, bool includeDeleted);
    int GetPositionIndex(const CCompBase* comp) const;
    // The link lines (type 59) of that link type in list order, deleted ones included.
    const std::vector<CCompBase*>& GetLinkLines(int linkType);
    // Renames the device (base type 6) with that id, and the device name its links and labels carry.
    void ChangeDeviceName(int id, const std::string& name);
    // Renames the port of a device at one link (base type 9), on the link's ends and its labels; names are
    // compared ignoring case.
    void ChangePortName(int linkId, const std::string& deviceName, const std::string& oldPortName,
                        const std::string& newPortName);
    // A changed item of a device's record (type, serial number, software version, management address):
    // the device's information labels are rebuilt from the record; the text itself is not kept.
    void ChangeDevType(int id, const std::string& value);
    void ChangeSN(int id, const std::string& value);
    void ChangeIosVer(int id, const std::string& value);
    void ChangeMngIp(int id, const std::string& value);
    CCompBase* GetNextDevice(const CCompBase* device) const;
    // The device nearest the tail that would be drawn now (IsComponentVisiable), or null.
    CCompBase* GetLastDevice();

    // ---- layers
    void CreateEmbededLayer();
    CLayer* AddLayer(const char* name);
    CLayer* FindLayer(uint32_t id) const;
    uint32_t GetMaxLayerID() const;
    void ShowLayer(uint32_t id, int visible, int alsoComponents);
    bool SetLayerInfo(int id, const char* name, bool visible, bool selectable, bool editable, bool autoHide,
                      double minZoom);
    const std::vector<std::unique_ptr<CLayer>>& GetLayerList() const { return m_layers; }

    // ---- notes (the page owns the records)
    bool AddMapNote(XMapNoteItemProperty* note, int index);
    bool AddDefaultMapNote(const std::string& name = "Note");
    void SortMapNote(bool ascending);
    XMapNoteItemProperty* FindMapNote(const std::string& title) const;
    void SwapMapNote(XMapNoteItemProperty* a, XMapNoteItemProperty* b);
    bool DeleteMapNote(XMapNoteItemProperty* note);
    void CleanMapNote();
    bool HasOnlyDefaultNote(bool anyStatus) const;
    bool IsAllowDelMapNote() const;
    int GeMapNoteNum() const;
    const std::vector<XMapNoteItemProperty*>& GetMapNote() const;
    // The part that holds them.
    PageNotes& GetNotes();
    const PageNotes& GetNotes() const;

protected:
    void OnSetModified(bool modified) override;
    void OnAfterSave() override;
    void OnUnload() override;

private:
    friend class NetMapXml;
    friend class NetMapLineText;
    friend class NetMapSerializeFile;

    // Sorts the notes by title, ascending (both readers end with it).
    void RevertMapNote() { SortMapNote(true); }
    void DeleteComponents(bool fromHead);
    void PostToParent(uint32_t msg, uintptr_t wParam);

    // Files a tagged object read from the page (the XML form or the line text) with the records and
    // categories it belongs to; what has no place is deleted. The file part answers (page_file.cpp).
    void FileTaggedObject(std::unique_ptr<IOObj> obj, bool xmlForm);
    // The Ioobj elements of the records and categories, then the port-label control's.
    void WriteTaggedObjects(CMarkup& xml);

    // ---- highlight drawing (net_map_highlight*.cpp)
    void DrawColorSchema(vexa::ui::CDC* dc, double zoom, int mode);
    // Deletes every record, controller and category (unloading and destroying the page), links given
    // their styles back while they still exist.
    void DropHighlights();

    // ---- page operations' own helpers
    // Inserts a new link line between a and b, registering both ends.
    void InsertLink(CCompLink* link, CCompBase* a, CCompBase* b, bool append);
    int ClearLinkLines(int linkType, CXCmdMultiple* group);
    // Deletes one component through a delete command kept in group (or dropped).
    void DeleteWithCommand(CCompBase* comp, CXCmdMultiple* group);

    // ---- labels (net_map_device_labels.cpp)
    // The device a list of its labels names by the first label's parent id.
    CCompBase* DeviceOfLabels(const std::vector<CCompBase*>& labels);
    // ---- queries (net_map_queries.cpp)
    void AppendNamesOfType(std::vector<std::string>& out, int16_t type);
    void CollectRealDevices(std::vector<std::string>& out, std::vector<int>* types, bool withCloud, bool deleted);
    CCompBase* HitTest(vexa::ui::CPoint point, bool devicesOnly);
    // The information text of a device; the assistant that answers it is never installed.
    std::string GetDeviceDataInfoInWS(CCompDevice* device, const std::string& name, int kind);

    // Reads ShowCheckFail into the page, which shows it as 0 after any read.
    void ResetCheckFailState() { m_showCheckFailState = 0; }

    // The page's parts (net_map_impl.h).
    struct Impl;
    std::unique_ptr<Impl> m_impl;

    // The store of the owned components and the index of their relations, parts held by m_impl.
    ComponentStore* m_store;
    CComponentList& m_components;
    // How the store files a component in its spatial index (net_map_draw.cpp).
    ComponentFiling FileForIndex(CCompBase* comp);

    // Settings, in the page's declared order.
    int m_intelligentZoom = 0;
    int16_t m_netMapType = Code(PageType::Layer3);
    int m_editStatus = 0;
    vexa::ui::CSize m_mapSize{1000, 695};
    double m_activeZoom = 1.0;
    vexa::ui::COLORREF m_bkColor = 0xFFFFFF;
    bool m_showGrid = false;
    bool m_printHighlightLegend = false;
    int m_showGluePoint = 0;
    int m_showVendorModel = 1;
    int m_showMngIp = 1;
    int m_showIosVersion = 0;
    int m_showSerialNumber = 0;
    int m_showDevType = 0;
    int m_showAlarmIcon = 1;
    int m_showNotesWhenOpen = 0;
    int m_showNotePane = 0;
    bool m_lastPageFlag = false;
    bool m_lockFlag = false;
    int m_showCheckFailState = 0;
    int m_exportExtendNbrSign = 0;
    int m_mapVersion;
    CCompBase* m_passComponent = nullptr;
    uint32_t m_maxObjID = 0;
    vexa::ui::CRect m_visualRect;
    vexa::ui::CRect m_prevVisualRect;
    std::vector<std::unique_ptr<CLayer>> m_layers;
    std::vector<vexa::ui::CPoint> m_linkablePoints;
    vexa::ui::CWnd* m_parentWnd = nullptr;
    bool m_monitoring = false;
    vexa::ui::COLORREF m_designColor = 0xFFFFFF;
    CCompRelation* m_compRelation;
    bool m_needSaveDlg = false;
    int m_stamp = 1;
    bool m_deviceLabelsChanged = false;
    int m_topologyMapType = 0;
    int m_currentHighlightCmd = 0;
};
