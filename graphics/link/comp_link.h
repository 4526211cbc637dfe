#pragma once
// The base of every link of a map page: line thickness, dash style and colour, the arrow style of each end,
// and the two ends themselves (the component each is attached to, the glue point on it, and the device,
// port and address the end stands for). It draws nothing; the subclasses own the geometry.
//
// Records: after CCompBase's block the line text holds "<thick> <style> <colour> <start arrow> <end arrow>",
// "<id0> <id1> <vertex0> <vertex1>", six '!' lines (device, port and address names of both ends) and
// "[END]"; the XML holds LineThick, LineStyle, CrLine, SArrowType, EArrowType, LinkCompIDs0/1,
// LinkVertexes0/1, DevName1/2, PortName1/2, PortIP1/2.
//
// A free end has id 0. Older files may hold 0xFFFFFFFF there: it counts as free when snapping and when
// asking whether the link is fully linked, and is written back as read.

#include "graphics/comp/comp_base.h"
#include "graphics/kinds.h"

#include <string>
#include <vector>

class CCompLink : public CCompBase {
public:
    static constexpr int16_t kBaseType = Code(BaseType::Link);
    // Line-cap numbers of the arrow styles the links draw themselves.
    static constexpr int kArrowNone = -1;
    static constexpr int kCapNoAnchor = 16;
    static constexpr int kCapRoundAnchor = 18;
    static constexpr int kCapDiamondAnchor = 19;
    static constexpr int kCapArrowAnchor = 20;
    static constexpr int kCapCustom = 255;

    explicit CCompLink(int16_t type);

    // ---- storage
    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // The base copy, then thickness, style, colour, the six names, ids and vertexes; arrow styles, the
    // last-segment value and the blocked VLANs stay. Answers 1.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // ---- component operations every link answers
    std::string GetTipName() override { return "link"; }
    // The stored rectangle grown by 3 (turned when the link is turned), at the zoom.
    vexa::ui::CRect GetRealRect(double zoom) override;
    // The rectangle grown by 2, turned by the radian, tested half-open; a deleted link is never hit.
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;
    void OnDraw(vexa::ui::CDC*, double, short) override {}
    bool DrawForSel(vexa::ui::CDC*, double, bool) override { return false; }
    void DrawGluePoints(vexa::ui::CDC*, double) override {}
    short GetHitInfo(vexa::ui::CPoint, double, int&) override { return 0; }
    bool IsAllowAdjustRect() override { return true; }
    bool IsAllowRotate() override { return IsAllowAdjustRect(); }
    using CDrawObject::IsPointIn;
    using CDrawObject::OnDraw;

    // ---- link operations
    // Both lists of linked ids name the same components in order or reversed (ordered), or one occurs in
    // the other as a contiguous run, either way round (not ordered).
    virtual bool IsCovered(CCompLink* other, bool ordered);
    virtual int GetGluePointNumber() { return 2; }
    // Screen positions of the ends; false (nothing written) where the link has no geometry.
    virtual bool GetGluePoints(vexa::ui::CPoint* out, double zoom);
    virtual void SetGluePoint(int end, vexa::ui::CPoint point, double zoom);

    // ---- fields
    int16_t GetLineThick() const { return m_lineThick; }
    void SetLineThick(int16_t thick) {
        m_lineThick = thick;
        NoteExtentChange(); // a link is hit beside its line
    }
    int16_t GetLineStyle() const { return m_lineStyle; }
    void SetLineStyle(int16_t style) { m_lineStyle = style; }
    vexa::ui::COLORREF GetLineColor() const { return m_lineColor; }
    void SetLineColor(vexa::ui::COLORREF color) { m_lineColor = color; }
    int GetStartArrowStyle() const { return m_startArrowStyle; }
    void SetStartArrowStyle(int style) { m_startArrowStyle = style; }
    int GetEndArrowStyle() const { return m_endArrowStyle; }
    void SetEndArrowStyle(int style) { m_endArrowStyle = style; }
    int GetLastSegment() const { return m_lastSegment; }
    void SetLastSegment(int last) { m_lastSegment = last; }
    // Overwrites the move remainders.
    void SyncDoubleOffset(double x, double y) { m_doubleOffsetX = x, m_doubleOffsetY = y; }
    const std::vector<uint32_t>& GetLinkIDs() const { return m_linkCompIDs; }
    // The ids the ends are tied to: one per point on a curve.
    void SetLinkIDs(std::vector<uint32_t> ids);
    std::vector<int32_t>& GetLinkVertexes() { return m_linkVertexes; }

    // ---- ends; an index other than 0 or 1 changes nothing and reads empty
    void SetDevName(int end, const char* name);
    void SetPortName(int end, const char* name);
    void SetPortIP(int end, const char* ip);
    std::string GetDevName(int end) const;
    std::string GetPortName(int end) const;
    // The same names without a copy, for comparing.
    const std::string& GetDevNameRef(int end) const;
    const std::string& GetPortNameRef(int end) const;
    std::string GetPortIP(int end) const;
    // The device name without a trailing "$<port name>".
    std::string GetDevNameEx(int end) const;
    // End 0 sets the first text, any other index the second.
    void SetBlockedVlans(int end, const std::string& vlans);
    std::string GetBlockedVlans(int end) const { return m_blockedVlans[end == 0 ? 0 : 1]; }
    // 0 (free) outside the list.
    uint32_t GetLinkCompID(int end) const;
    // -1 outside the list.
    int GetLinkVertex(int end) const;
    void SetLinkComp(int end, uint32_t id, int vertex);
    unsigned GetLinkCompCount() const { return static_cast<unsigned>(m_linkCompIDs.size()); }
    // The first end attached to comp, or -1.
    int IsLinked(CCompBase* comp) const;
    bool IsFullLinked() const;
    // Snaps point to a free end less than 3 pixels away in both axes.
    bool IsNearGluePoint(vexa::ui::CPoint& point, double zoom);
    // One of the presets 1 to 11 of both arrow styles; others change nothing.
    void SetArrowStyle(int preset);

    static bool IsFreeId(uint32_t id) { return id == 0 || id == 0xFFFFFFFFu; }

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    // The ids and vertexes of ends 0 and 1, the lists grown to two entries when shorter.
    void SetEndPair(uint32_t id0, uint32_t id1, int32_t v0, int32_t v1);

    int16_t m_lineThick = 1;
    int16_t m_lineStyle = 0;
    vexa::ui::COLORREF m_lineColor = vexa::ui::RGB(5, 125, 225);
    std::vector<uint32_t> m_linkCompIDs{0, 0};
    std::vector<int32_t> m_linkVertexes{-1, -1};
    std::string m_devNames[2];
    std::string m_portNames[2];
    std::string m_portIPs[2];
    int m_startArrowStyle = kArrowNone;
    int m_endArrowStyle = kArrowNone;
    int m_lastSegment = 1;
    std::string m_blockedVlans[2];
};
