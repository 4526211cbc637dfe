#pragma once
// One interface of a layer-2 switch (type 1023), drawn as a small filled box in a slot on an edge of its
// switch: the row index picks the edge (0 top, 1 bottom, 2 right, 3 left, -1 unplaced), the column index the
// slot along it. Links of a layer-2 page end on ports. The page owns the port; its parent component is the
// switch, which moves it along.
//
// Records: line text "!switch", "!port", "<trunk> <parent id> <colour> <channel>", the display-info count and
// one "!text" line each, "<port type> <row> <column>", "[END]"; XML SwitchName, PortName, Trunk,
// ParentCompID, ClrBk, BelongToChannel, PortType, RowIndex, ColumnIndex (required), then STPBlocked and
// DisplayInfos (optional). A row outside -1..3 or a column outside -1..65535 read from a record leaves the
// port unplaced.

#include "graphics/comp/comp_device.h"
#include "graphics/kinds.h"

#include <string>
#include <vector>

class CCompSwitchPort : public CCompDevice {
public:
    static constexpr int16_t kType = Code(CompType::SwitchPort);

    CCompSwitchPort();
    CCompSwitchPort(const CCompSwitchPort&) = default;
    CCompSwitchPort& operator=(const CCompSwitchPort&) = default;
    ~CCompSwitchPort() override = default;

    // ---- storage
    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // Switch name, port name, port type and slot always; parent id, trunk, channel membership and display
    // infos only with copyId. Colour and blocked state stay.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // ---- geometry: ports move with their switch, never by themselves
    vexa::ui::CRect GetNormalRect(double zoom, bool printing = false) const override;
    vexa::ui::CRect GetRealRect(double zoom) override;
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    // Its own move leaves it where it is: a shift of the page must measure it.
    bool MovedByWholeUnits() const override { return false; }
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    vexa::ui::CRect OnAdjustVertex(vexa::ui::CPoint point, double zoom) override;
    bool IsKeepSizeIfZoomIn() override { return false; }
    // Moves the stored rectangle by the screen offset divided by the zoom (truncated, no remainder kept);
    // answers the old real rectangle united with it moved by the offset.
    virtual vexa::ui::CRect DoOffset(int dx, int dy, double zoom);

    // ---- component
    std::string GetTipName() override;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;
    bool IsAllowAdjustRect() override { return false; }

    // ---- fields
    const char* GetSwitchName() const { return m_switchName.c_str(); }
    void SetSwitchName(const char* name) { m_switchName = name ? name : ""; }
    const char* GetPortName() const { return m_portName.c_str(); }
    void SetPortName(const char* name) { m_portName = name ? name : ""; }
    bool IsTrunk() const { return m_trunk; }
    void SetTrunk(bool trunk) { m_trunk = trunk; }
    bool IsBelongToChannel() const { return m_belongToChannel; }
    void SetBelongToChannel(bool on) { m_belongToChannel = on; }
    int GetParentCompID() const { return m_parentCompID; }
    void SetParentCompID(int id) { m_parentCompID = id; }
    vexa::ui::COLORREF GetBkColor() const { return m_bkColor; }
    void SetBkColor(vexa::ui::COLORREF color) { m_bkColor = color; }
    int GetPortType() const { return m_portType; }
    void SetPortType(int type) { m_portType = type; }
    bool IsL2Port() const { return m_portType == 0; }
    int GetSTPBlockedStatus() const { return m_stpBlocked; }
    void SetSTPBlockedStatus(int status) { m_stpBlocked = status; }
    void SetPositionIndex(int row, int column) {
        m_rowIndex = row;
        m_columnIndex = column;
    }
    void GetPositionIndex(int& row, int& column) const {
        row = m_rowIndex;
        column = m_columnIndex;
    }
    int GetRowIndex() const { return m_rowIndex; }
    int GetColumnIndex() const { return m_columnIndex; }
    void SetDisplayInfo(const std::vector<std::string>& infos) { m_displayInfos = infos; }
    void UpdateDisplayInfo(const std::vector<std::string>& infos) { m_displayInfos = infos; }
    const std::vector<std::string>& GetDisplayInfo() const { return m_displayInfos; }

    // ---- derived values
    // The name after its last '/', or the whole name.
    std::string GetPortSeqNo() const;
    // 0 same edge, 2 opposite edges (both rows at most 1, or both above 1), 1 perpendicular edges.
    int GetPositionRelation(const CCompSwitchPort& other) const;
    // The edge the port sits on; an unplaced port answers the edge the link routing takes for it.
    int IsAlignTopOrLeft() const;
    // How many display lines fit at the zoom: 0 up to 1.59, 1 below 2.49, 2 below 3.79, else 3.
    static int GetDisplayRowCount(double zoom);
    // The text drawn inside the port at the zoom ("p-channel" shown as "po").
    std::string GetdisplayInfo(double zoom) const;
    // The top-left corner of a 60 x 60 tip box beside the port, clear of the page's rich texts.
    vexa::ui::CPoint GetTipPos();

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    // A row outside -1..3 or a column outside -1..65535 makes the port unplaced.
    void KeepSlotInRange();

    std::string m_switchName;
    std::string m_portName;
    vexa::ui::COLORREF m_bkColor = vexa::ui::RGB(255, 255, 255);
    int m_parentCompID = 0;
    bool m_trunk = false;
    bool m_belongToChannel = false;
    std::vector<std::string> m_displayInfos;
    int m_portType = 0;
    int m_columnIndex = -1;
    int m_rowIndex = -1;
    int m_stpBlocked = 0;
};

// The edge a link leaves a port from: its row, or for an unplaced port 0 (top) when its top lies within one
// port height of its switch's top, else 1 (bottom).
int GetPortLinkSide(const CCompSwitchPort* port);
