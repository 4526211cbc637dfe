#pragma once
// A network device on a map page, drawn as a catalogue symbol whose image follows the device's state bits
// (1 normal, 2 active, 4 source, 8 destination, 16 constraint, 32 check passed, 64 check failed,
// 128 neighbour, 256 up, 512 down, 1024 unstable, 2048 note attached, 4096 alarm). It keeps its page size
// when zoomed in, is held at its zoom-0.1 size below that, never rotates, and carries the glue points links
// attach to (page units, relative to the page; a negative coordinate is no point).
//
// Records: line text "<symbol id> <device id>", the name, the default symbol id, the icon size level,
// "[END]"; XML DeviceID, DevNmgrID, DefaultSymbolID, IconSizelevel (required) and ParentObjectID.

#include "graphics/comp/comp_symbol_base.h"
#include "graphics/comp/graphic_device.h"
#include "graphics/kinds.h"

#include <cstdint>
#include <string>
#include <vector>

class CCompDevice : public CCompSymbolBase, public IGraphicDevice, public IMonitorGraphicDevice {
public:
    // The state bits of a device.
    enum : int {
        kStateNormal = 1,
        kStateCheckFailed = 64,
        kStateNeighbour = 128,
        kStateUp = 256,
        kStateDown = 512,
        kStateUnstable = 1024,
        kStateNote = 2048,
        kStateAlarm = 4096,
    };

    explicit CCompDevice(int16_t type = Code(DevType::Router));
    CCompDevice(const CCompDevice&) = default;
    CCompDevice& operator=(const CCompDevice&) = default;
    ~CCompDevice() override = default;

    // ---- storage
    // Symbol id 999 of old pages stands for symbol 2 with the image "L3 IOS Switch".
    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // With copyId also the device id and name; status, monitoring, parent object and A/B are not copied.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // ---- geometry
    // The icon-level rectangle scaled, back at page size above zoom 1, at its zoom-0.1 size below 0.1.
    vexa::ui::CRect GetNormalRect(double zoom, bool printing = false) const override;
    vexa::ui::CRect GetRealRect(double zoom) override;
    // Moves the glue points with the rectangle; the repaint area is shifted by the page-unit move.
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    bool MovedByWholeUnits() const override { return MovesWhole(); }
    // Above zoom 1 only the centre maps back to the page. Glue points follow the rectangle.
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    void OnRotate(float) override {}
    bool IsKeepSizeIfZoomIn() override { return true; }
    // The stored rectangle scaled about its centre by the icon size level (small and large from
    // "DeviceIconSize" in the user settings, 75 and 150 per cent by default).
    vexa::ui::CRect GetNormalRectByLevel() const;

    // ---- component
    std::string GetTipName() override { return "device component"; }
    std::string GetName() override { return m_devName; }
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    void DrawGluePoints(vexa::ui::CDC* dc, double zoom) override;
    // Inside the normal rectangle, then selected, then the symbol's own test.
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;
    bool IsAllowAdjustRect() override { return false; }
    // Also sets the default symbol when none was given and rebuilds the glue points from the symbol's.
    void SetSymbol(CSymbol* symbol) override;
    // The upper third without its left third, where the neighbour sign sits.
    virtual bool HitTestExtendNeighbor(vexa::ui::CPoint point, double zoom, bool neighboursOnly);
    virtual int GetPropertyLine() { return 3; }

    // ---- IGraphicDevice
    const char* GetDeviceName() const override { return m_devName.c_str(); }
    DeviceCategory GetDeviceCategory() const override;
    bool IsNetworkDevice() const override;
    bool IsFirewall() const override { return IsType(this, DevType::Firewall); }
    bool IsLan() const override { return IsType(this, DevType::LanSegment); }

    // ---- IMonitorGraphicDevice
    bool SupportMonitoring() const override;
    void SetActive(bool active) override { m_active = active; }
    bool IsActive() const override { return m_active; }
    // Sets the up, down or unstable bit from the status (bits follow only here).
    void SetMonitoring(bool on) override;
    bool IsMonitoring() const override { return m_monitoring; }
    void SetStatus(int status) override { m_status = status; }
    int GetStatus() const override { return m_status; }
    void ClearMonitorState();
    void SetStateByPred(int bits, bool on);

    // ---- fields
    uint32_t GetDeviceID() const { return m_devID; }
    void SetDeviceID(uint32_t id) { m_devID = id; }
    std::string GetDevNmgrID() const { return m_devName; }
    void SetDevNmgrID(const std::string& name) { m_devName = name; }
    uint32_t GetDefaultSymbolID() const { return m_defaultSymbolID; }
    int GetIconSizeLevel() const { return m_iconSizeLevel; }
    void SetIconSizeLevel(int level) {
        m_iconSizeLevel = level;
        NoteExtentChange();
    }
    uint32_t GetParentObjectID() const { return m_parentObjectID; }
    void SetParentObjectID(uint32_t id) { m_parentObjectID = id; }
    int GetABType() const { return m_abType; }
    void SetABType(int type) { m_abType = type; }
    void ResetABType() { m_abType = 0; }
    // The device type the catalog binds to the default symbol.
    int GetSubType() const;

    // ---- glue points
    int GetGluePointNumber() const { return static_cast<int>(m_gluePoints.size()); }
    // The point on the screen, turned with the device; an index out of range gives the centre.
    vexa::ui::CPoint GetGluePoint(int index, double zoom);
    int GetNearestGluePoint(vexa::ui::CPoint&, double) { return -1; }
    // The first point within tolerance (exclusive) on both axes: point snaps to it, its index is answered;
    // -1 when none.
    int IsGluePoint(vexa::ui::CPoint& point, double zoom, int tolerance);
    // A screen point, turned back and divided by the zoom.
    void AddGluePoint(vexa::ui::CPoint point, double zoom);
    const std::vector<vexa::ui::CPoint>& GluePoints() const { return m_gluePoints; }
    // The upper-left ninth, where the note sign sits; only while the note bit is set.
    bool HitTestNote(vexa::ui::CPoint point, double zoom);
    // Moves the device's label after the device went from oldRect to newRect: a switch's label across its
    // middle, any other's by the move of the centre across and of the bottom edge down.
    void ReCalcDeviceLabel(const vexa::ui::CRect& oldRect, const vexa::ui::CRect& newRect);

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;
    // Where a badge goes for a point of comp: the top of its real rectangle when the probe of height h
    // above the point meets it (below it when the probe sits lower than its centre), else the point.
    vexa::ui::CPoint GetCompPos(CCompBase* comp, vexa::ui::CPoint point, int height);

private:
    void DrawMarks(vexa::ui::CDC* dc, double zoom, bool badge, bool cross);

    uint32_t m_devID = 0;
    std::string m_devName;
    bool m_active = true;
    std::vector<vexa::ui::CPoint> m_gluePoints;
    int m_status = -1;
    bool m_monitoring = false;
    uint32_t m_defaultSymbolID = 0;
    int m_iconSizeLevel = 1;
    uint32_t m_parentObjectID = 0xFFFFFFFF;
    int m_abType = 0;
};
