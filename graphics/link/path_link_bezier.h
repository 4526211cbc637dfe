#pragma once
// The overlay of one stored traffic path on a map page (type 62; older files say 56): a composite bezier
// link whose points run from device to device along the path and whose sub paths hold the main path and
// its branches. It names the analysis object and result it shows, the path's source, destination, kind
// and state, and may own the stored path itself (the bezier's extra data) with its per-device logs.
//
// A layer-2 path is drawn and hit-tested through sub links built from the page's switches and ports
// (DecomposeL2Path) or read with the record; the overlay owns them.
//
// Drawing marks the source (A) and destination (B), writes each device's log tips beside it and keeps the
// boxes in the click-tip table, whose entries point into the stored path: any change of the stored path
// empties the table.
//
// Records, after the composite's (a version-6 line text has no composite block): line text
// "<object> <forward> <result> <path type> <status> <layer>", from version 14 the source and destination
// behind '!', a layer-2 path's sub links as whole records, "[END]". XML Paths (the stored path, when
// there is one), ObjectGuid, ResultRef, IsForward, PathType, PathStatus (older: IsCompleted),
// NetworkLayerType, Source, Destination, IsSiteModePath, PathLinks (Path Type="...": a component record).
//
// Sub links are read one level deep: a sub link that is itself a layer-2 overlay reads past its own sub
// link records and keeps none, so no page can nest records deeper than that.

#include "graphics/comp/kest_object_ref.h"
#include "graphics/kinds.h"
#include "graphics/link/composite_link_bezier.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class CLinkLine;
class PathNodeLogEntry;

namespace vexa::ui {
class Graphics;
}

class CPathLinkBezier : public CCompositeLinkBezier, public KestObjectResultRef {
public:
    static constexpr int16_t kType = Code(CompType::PathOverlay);
    static constexpr int16_t kOldType = Code(CompType::OldPathOverlay);

    // One tip box or mark of the last drawing; entry is null for a mark.
    struct ClickTip {
        vexa::ui::CRect rect;
        const PathNodeLogEntry* entry;
    };

    CPathLinkBezier();
    ~CPathLinkBezier() override;

    // ---- storage
    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // The composite copy; with copyId also a copy of the stored path (same identifier), owned by the copy
    // and released as the source's is; then the fields. Sub links are rebuilt when first needed.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // ---- component operations
    void SetSelected(int selected) override;
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    vexa::ui::CRect OnAdjustVertex(vexa::ui::CPoint point, double zoom) override;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;
    void SetGluePoint(int index, vexa::ui::CPoint point, double zoom) override;
    // The bezier's bounds with the top raised by 100 for the tips drawn above devices.
    void RecalcBounds() override;
    void SetPointArray(const std::vector<vexa::ui::CPoint>& points) override;
    using CCompositeLinkBezier::IsPointIn;
    using CCompositeLinkBezier::OnDraw;

    // ---- path
    // Rebuilds the sub links of a layer-2 path from the page; nothing for other paths.
    void DecomposeL2Path();
    // The sub links, still owned by the overlay.
    std::vector<CCompLink*> GetAllPaths() const;
    // Names of the sites (type 74) on the path, in id-list order.
    void GetSitesinMap(std::vector<std::string>& out);
    // The tip area under a point of the last drawing: (component id, log entry or null); (0, null) on none.
    std::pair<unsigned, const PathNodeLogEntry*> GetCompIDOnClickTip(vexa::ui::CPoint point) const;
    const std::multimap<unsigned, ClickTip>& GetClickTips() const { return m_clickTips; }

    // ---- fields
    void SetPathType(int type) { m_pathType = type; }
    int GetPathType() const { return m_pathType; }
    void SetNetworkLayerType(int type) { m_networkLayerType = type; }
    int GetNetworkLayerType() const { return m_networkLayerType; }
    void SetForwardPath(bool forward) { m_forward = forward; }
    bool IsForwardPath() const { return m_forward; }
    void SetSource(const char* source) { m_source = source ? source : ""; }
    const std::string& GetSource() const { return m_source; }
    void SetDestination(const char* destination) { m_destination = destination ? destination : ""; }
    const std::string& GetDestination() const { return m_destination; }
    void SetPathStatus(int status) { m_pathStatus = status; }
    int GetPathStatus() const { return m_pathStatus; }
    bool IsCompleted() const { return m_pathStatus == 1; }
    void SetSimPathData(void* data, ExtraDataDeleter deleter) { SetExtraData(data, deleter); }
    void* GetSimPathData() const { return GetExtraData(); }
    void SetSiteModePathFlag(int flag) { m_siteModePath = flag; }
    int IsSiteModePath() const { return m_siteModePath; }

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;
    void OnExtraDataReleased() override { m_clickTips.clear(); }

private:
    // How a record's layer-2 sub links are read: as components (a page's overlay), read past (a sub
    // link), or left in the file for the reader of the overlay holding this one (a sub link's sub link).
    enum class SubLinkReading { Keep, Skip, Leave };

    void DeleteSubLinks();
    bool ReadSubLinks(CRWFileEx& file);
    static void SkipSubLinks(CRWFileEx& file);
    void ReadSubLinksXml(CMarkup& xml);
    // A new sub link of the decomposition through the points of run.
    void AddOverlaySubLink(const std::vector<vexa::ui::CPoint>& run);
    // The sub links between two ports, routed on the page.
    void AddPortSubLinks(CCompBase* from, CCompBase* to);
    // The line routed inside one switch between two of its ports, or between ports of two switches.
    static void RouteInsideSwitch(CLinkLine& line, CCompBase* from, CCompBase* to);
    static void RouteBetweenPorts(CLinkLine& line, CCompBase* from, CCompBase* to);

    // ---- drawing (path_link_bezier_draw.cpp)
    void DrawFocusInfo(vexa::ui::Graphics& graphics, double zoom);
    vexa::ui::CPoint GetTipPos(CCompBase* component, vexa::ui::CPoint point) const;
    // A box with the text, its bottom centred on position; the box enters the table under id.
    void DrawTipBox(vexa::ui::Graphics& graphics, double zoom, const std::string& text, vexa::ui::CPoint position,
                    vexa::ui::COLORREF back, unsigned id, const PathNodeLogEntry* entry);
    CCompBase* FindOnPage(uint32_t id) const;

    bool m_forward = true;
    int m_pathStatus = 1;
    int m_pathType = 0;
    int m_networkLayerType = 1;
    std::string m_source;
    std::string m_destination;
    std::vector<CCompLink*> m_subLinks;
    int m_siteModePath = 0;
    std::multimap<unsigned, ClickTip> m_clickTips;
    SubLinkReading m_subLinkReading = SubLinkReading::Keep;
    // Set when a record left its sub link records in the file (SubLinkReading::Leave).
    bool m_subLinksLeft = false;
};
