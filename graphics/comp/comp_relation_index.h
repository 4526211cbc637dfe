#pragma once
// The relation index of one map page: which components hang on which. It maps main components to their
// labels, components to the link ends attached to them and sites to their member devices, answers lists of
// related components, and makes the dependants of a moved component follow it.
//
// The index never owns components. Deleted components stay indexed until the next full build; the queries
// leave them out unless asked for them. Maps are ordered by the key's address; entries with equal keys keep
// the order in which they were added. Used on the main thread only.

#include "platform/ui/gdi/types.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CCompBase;
class CCompBus;
class CCompDevice;
class CCompLabel;
class CCompLink;
class CDrawObject;
class CLinkLine;
class CNetMap;

namespace vexa::ui {
class CWnd;
}

class CCompRelation {
public:
    // One link end attached to a component: end 0 is the link's first end, 1 its second.
    struct LINK_INFO {
        CCompLink* link = nullptr;
        int end = 0;
    };

    explicit CCompRelation(CNetMap* map) : m_map(map) {}
    CCompRelation(const CCompRelation&) = delete;
    CCompRelation& operator=(const CCompRelation&) = delete;

    // ---- building
    // Null: empties the index and indexes every component of the page. A set: adds the entries of the
    // page's components that are in it, in list order, to what is there.
    void BuildRelation(const std::set<CDrawObject*>* objects);
    // Adds each switch port of the page (of the set) to the switch its parent id names.
    void BuildL2Relation(const std::set<CDrawObject*>* objects);
    // Forgets everything (the page drops its components).
    void Clear();
    // Each adds one entry when both pointers are set; no duplicate check.
    void AddLabelRelation(CCompBase* label, CCompBase* main);
    void AddLinkCompRelation(CCompLink* link, CCompBase* comp, int end);
    void AddBusRelation(CCompBase* bus, CCompBase* parent);
    void AddBusRelationFromSub(CCompBase* bus, CCompBase* sub);
    // Appends the device to the site's members unless it is already one.
    void AddSiteGroupDeviceRelation(CCompDevice* device, CCompBase* site);
    // Appends a text box (61) or note box (65); other components are ignored.
    void AddCompText(CCompBase* comp);

    // ---- queries: each appends to out; deleted related components only when withDeleted
    void GetLabelByParentComp(CCompBase* main, std::vector<CCompBase*>& out, bool withDeleted) const;
    // Only link lines (type 59).
    void GetLinkLineByDevice(CCompBase* comp, std::set<CCompBase*>& out, bool withDeleted) const;
    // The components the link is attached to.
    void GetDevicesByLinkLine(CCompBase* link, std::set<CCompBase*>& out, bool withDeleted) const;
    void GetBusByParentComp(CCompBase* parent, std::vector<CCompBase*>& out, bool withDeleted) const;
    // The buses (not deleted) connecting comp, each with the index it gives comp's id (-1: not listed).
    void GetBusLineByHost(CCompBase* comp, std::vector<CCompBus*>& buses, std::vector<int>& indexes) const;
    // Nothing for a component that is not a site (type 74).
    void GetDevicesByGroupSite(CCompBase* site, std::vector<CCompDevice*>& out, bool withDeleted) const;
    // The link ends attached to comp; nothing when comp is deleted.
    void FindRelation(CCompBase* comp, std::vector<LINK_INFO>& out) const;
    // Every link with an end attached to comp, deleted ones and deleted comp included, once per end.
    void GetLinksAttachedTo(CCompBase* comp, std::vector<CCompBase*>& out) const;
    // Empties out, then (for a device name the page knows) appends the note boxes pointing at that device.
    void GetMirelsByDevice(const std::string& deviceName, std::vector<CCompBase*>& out) const;

    // ---- moving dependants
    // Moves what points at the component by delta and answers the screen area to repaint.
    vexa::ui::CRect OffsetLinkPoint(CCompBase* comp, vexa::ui::CSize delta, double zoom);
    // Moves the labels of main by a screen delta at the page's zoom (own offset: by (ox, oy) page units)
    // and repaints them in a scroll view.
    void MoveLabel(CCompBase* main, vexa::ui::CWnd* wnd, int dx, int dy, bool skipSelected, bool ownOffset,
                   int ox, int oy);
    // Re-places the labels of a link line along the end they belong to after an end moved (end -1: none
    // in particular).
    void MoveLabelOfLink(CLinkLine* link, vexa::ui::CWnd* wnd, int end, int dx, int dy, double zoom,
                         bool invalidatePolygons);
    // Puts the link ends attached to main on its glue points and re-places their labels; moves the buses
    // hosted by main (with what they connect and their labels) to its centre, and puts main's connection
    // point on the buses connecting it at its centre. A switch port's bus re-places its labels.
    void FollowMainComp(CCompBase* main, double zoom, vexa::ui::CWnd* wnd, bool invalidatePolygons);

private:
    // Indexes one component of the page.
    void AddComponent(CCompBase* comp);
    void AddBus(CCompBus* bus);
    void FollowAsBusHost(CCompBase* main, double zoom, vexa::ui::CWnd* wnd);
    void FollowAsBusMember(CCompBase* main, double zoom, vexa::ui::CWnd* wnd, bool invalidatePolygons);
    // Lays the labels of the bus along its line, from its start toward its end.
    void PlaceBusLabels(CCompBus* bus, vexa::ui::CWnd* wnd, bool invalidatePolygons);

    std::multimap<CCompBase*, CCompBase*> m_labels;
    std::multimap<CCompBase*, LINK_INFO> m_links;
    // The same attachments by link, so that a link's components are found without a walk of all links.
    std::multimap<CCompBase*, CCompBase*> m_compsByLink;
    std::multimap<CCompBase*, CCompBase*> m_busesByParent;
    std::multimap<CCompBase*, CCompBase*> m_busesBySub;
    // Text boxes and note boxes, in the order added.
    std::vector<CCompBase*> m_texts;
    std::map<CCompBase*, std::vector<CCompDevice*>> m_siteGroups;
    CNetMap* m_map;
};
