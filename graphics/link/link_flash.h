#pragma once
// The zig-zag link: a filled lightning bolt from a head point to a tail point whose width across the link
// is its height. Its rectangle is the unturned box around head, tail and height, and its radian the
// direction from head to tail (y up). Hit vertexes: 0 head, 3 tail, 1 and 4 the height handles.
//
// Records, after CCompLink's: line text "<fill colour> <height>", "<head x> <head y> <tail x> <tail y>",
// "[END]"; XML CrFill, Height, Headx, Heady, Tailx, Taily.

#include "graphics/geometry/d_point.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/kinds.h"
#include "graphics/link/comp_link.h"

class CLinkFlash : public CCompLink {
public:
    static constexpr int16_t kType = Code(CompType::FlashLink);

    CLinkFlash();

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    int CopyObject(const CDrawObject* source, bool copyId) override;

    std::string GetTipName() override { return "link flash"; }
    // Head and tail from the rectangle's left and right at its middle height; the radian stays.
    void SetNormalRect(vexa::ui::CRect rect) override;
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    // Its rectangle moves by the whole units at zoom 1.0, carrying nothing.
    bool MovedByWholeUnits() const override { return !IsTurned(GetRadian()); }
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    void OnRotate(float) override {}
    vexa::ui::CRect OnAdjustVertex(vexa::ui::CPoint point, double zoom) override;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    bool DrawForSel(vexa::ui::CDC* dc, double zoom, bool swap) override;
    void DrawGluePoints(vexa::ui::CDC* dc, double zoom) override;
    short GetHitInfo(vexa::ui::CPoint point, double zoom, int& code) override;
    bool IsAllowAdjustRect() override { return false; }
    using CCompLink::OnDraw;

    bool GetGluePoints(vexa::ui::CPoint* out, double zoom) override;
    void SetGluePoint(int end, vexa::ui::CPoint point, double zoom) override;

    // Height a sixth of the distance; then the bounds.
    void SetTwoPoint(vexa::ui::CPoint head, vexa::ui::CPoint tail);
    vexa::ui::COLORREF GetFillColor() const { return m_fillColor; }
    void SetFillColor(vexa::ui::COLORREF color) { m_fillColor = color; }
    CDPoint GetHead() const { return m_head; }
    CDPoint GetTail() const { return m_tail; }
    double GetHeight() const { return m_height; }
    // The six corners in screen units as the last drawing or hit test computed them.
    const CDPoint* GetOutline() const { return m_outline; }
    // Radian and rectangle from head, tail and height.
    void CalculateBoundByTerminal();
    // Height := twice the distance of q (page units) from the head-tail line; kept when head and tail meet.
    void AdjustHeight(CDPoint q);
    // The resize-cursor handle number of the height handles for a radian.
    static int HandleCodeOfRadian(float radian);

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    void ComputeOutline(double zoom);
    // Head, tail and the two height handles in screen units, from the outline.
    void HandlePositions(double zoom, CDPoint out[4]) const;

    vexa::ui::COLORREF m_fillColor = vexa::ui::RGB(200, 200, 200);
    CDPoint m_head;
    CDPoint m_tail;
    double m_height = 18.0;
    CDPoint m_outline[6];
};
