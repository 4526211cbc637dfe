#pragma once
// A layer-2 switch (type 1022): a device drawn as a framed box holding its symbol, a column of its
// device-information labels right of the symbol, and its ports in slots on the frame's edges (top and
// bottom for a horizontal switch, left and right columns for a vertical one). The page owns the switch, its
// ports and its labels; the switch only points at them. Ports marked deleted stay in the port list.
//
// Records: line text "<horizontal 0/1>", the management IP line, the description line (both raw, no '!'),
// "[END]"; XML Horizontal, ManageIP, Info, all required.

#include "graphics/comp/comp_device.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_iterator.h"

#include <string>
#include <utility>
#include <vector>

class CCompLabel;
class CCompLink;
class CCompSwitchPort;
class CXCmdMultiple;
class SwitchPortLayout;

class CCompSwitch : public CCompDevice {
public:
    static constexpr int16_t kType = Code(CompType::Switch);

    CCompSwitch();
    CCompSwitch(const CCompSwitch&) = default;
    CCompSwitch& operator=(const CCompSwitch&) = default;
    ~CCompSwitch() override = default;

    // ---- storage
    // The two text lines are taken as they stand (trimmed), so an empty management IP does not swallow the
    // description; an early "[END]" keeps the rest.
    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // The device part, orientation, texts and symbol rectangle, and a copy of each live port of the source
    // added to this switch; not the labels.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // ---- geometry
    vexa::ui::CRect GetNormalRect(double zoom, bool printing = false) const override;
    vexa::ui::CRect GetRealRect(double zoom) override;
    // Moves the switch and each live port.
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    vexa::ui::CRect OnAdjustVertex(vexa::ui::CPoint point, double zoom) override;
    bool IsKeepSizeIfZoomIn() override { return false; }
    // The smallest frame for symbol, labels and ports at zoom 1 (both arguments are ignored).
    virtual vexa::ui::CRect GetMinBoundRect(double zoom, bool printing);

    // ---- component
    std::string GetTipName() override { return "switch component"; }
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;
    bool IsAllowAdjustRect() override { return false; }
    bool CanResetRect() override { return false; }
    // Stores the name and fits the symbol rectangle to the first image of the set.
    void SetImageName(std::string name) override;
    // The upper-right third of the symbol box.
    bool HitTestExtendNeighbor(vexa::ui::CPoint point, double zoom, bool neighboursOnly) override;
    vexa::ui::CPoint GetExtendNeighborPos(double zoom);

    // ---- ports
    // A new walk over the ports (live ones only when skipDeleted); the caller deletes it.
    Iterator<CCompBase*>* CreateCompPortIterator(bool skipDeleted);
    // False for null or a port already listed; otherwise the port hangs on this switch.
    bool AddPort(CCompSwitchPort* port);
    const std::vector<CCompSwitchPort*>& GetPorts() const { return m_ports; }
    // Empties the port list and hands its ports to the caller, who owns the ones no page holds.
    std::vector<CCompSwitchPort*> TakePorts() { return std::exchange(m_ports, {}); }
    int GetPortSize() const;
    // The first live port of that name, case ignored.
    CCompSwitchPort* GetPort(const char* name) const;
    CCompSwitchPort* HitTestPort(vexa::ui::CPoint point, double zoom) const;
    // Appends the page's link lines of each port.
    void GetLinkLineofPorts(std::vector<CCompLink*>& links) const;

    // ---- slots (see switch_port_layout.cpp)
    void LayoutPort(SwitchPortLayout* layout, int compact);
    // The first free slot on row 0, then row 1, over the first ceil(n / 2) columns.
    void GetNextPortPosNotUsed(int& row, int& column) const;
    CCompSwitchPort* GetPortbyPos(int row, int column) const;
    // Puts port into the slot; the port found there takes the mover's old slot and its rectangle from
    // before the drag and is answered. Null (nothing changed) when the slot is the mover's own.
    CCompSwitchPort* ExchangePort(CCompSwitchPort* port, int row, int column, CXCmdMultiple* group,
                                  CNetMap* map);
    void OffsetPortPos(int row, int after, int delta);
    void ResetPortPosition();
    // The snapped point of the slot nearest to point, with its row, column and slot rectangle.
    vexa::ui::CPoint GetMostFitPortPos(vexa::ui::CPoint point, int& row, int& column, vexa::ui::CRect& slot);

    // ---- labels
    // Refills the cache of shown labels from the page and lets the page's settings hide some.
    void SyncCachedShownLabelsPtrs();
    // Pages of older versions carry no switch labels: makes the name and management IP labels.
    void AppendLabelsForFormerVersionMapFile();
    void MoveLabelsToXY(int x, int y);
    // Stacks the labels right of the symbol, lays the ports out and answers the frame that fits them.
    vexa::ui::CRect RelocateSwitchLabels(vexa::ui::CRect switchRect, vexa::ui::CRect symbolRect, double zoom);
    const std::vector<CCompLabel*>& GetShownLabels() const { return m_shownLabels; }

    vexa::ui::CRect GetSymbolandLabelRect(vexa::ui::CDC* dc, double zoom);
    vexa::ui::CRect GetSymbolRect(vexa::ui::CDC* dc, double zoom);
    vexa::ui::CRect GetDescriptionInfoRect(vexa::ui::CDC*, double) { return {}; }
    vexa::ui::CRect GetNameInfoRect(vexa::ui::CDC*, double) { return {}; }
    vexa::ui::CRect GetManagementIPRect(vexa::ui::CDC*, double) { return {}; }

    // ---- fields
    bool IsHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    std::string GetManageIP() const { return m_manageIP; }
    void SetManageIP(const std::string& ip) { m_manageIP = ip; }
    std::string GetDescriptionInfo() const { return m_descriptionInfo; }
    void SetDescriptionInfo(const std::string& info) { m_descriptionInfo = info; }
    vexa::ui::CRect GetSymbolRectAtOne() const { return m_symbolRect; }

    class CompPortIteratorImpl : public Iterator<CCompBase*> {
    public:
        CompPortIteratorImpl(const std::vector<CCompSwitchPort*>& ports, bool skipDeleted)
            : m_ports(ports), m_skipDeleted(skipDeleted) {}
        void First() override;
        void Next() override;
        bool IsDone() const override { return m_pos >= m_ports.size(); }
        CCompBase* CurrentItem() const override;

    private:
        void Skip();
        const std::vector<CCompSwitchPort*>& m_ports;
        bool m_skipDeleted;
        size_t m_pos = 0;
    };

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;
    // The size of the label column for a value type (0: any), measured once on the page window's context
    // and cached until the cache of labels changes.
    vexa::ui::CSize GetLabelZoneSize(int valueType);

private:
    // The symbol box at the zoom from a symbol rectangle at zoom 1, centred in the frame with the label
    // column beside it.
    vexa::ui::CRect PlaceSymbolRect(vexa::ui::CRect symbol, vexa::ui::CDC* dc, double zoom);

    std::vector<CCompLabel*> m_shownLabels;
    int m_labelZoneWidth = 0;
    int m_labelZoneHeight = 0;
    std::vector<CCompSwitchPort*> m_ports;
    bool m_horizontal = true;
    std::string m_manageIP;
    std::string m_descriptionInfo;
    vexa::ui::CRect m_symbolRect;
};
