#pragma once
// A basic drawn shape on a map page (type codes 1 to 9: line, polyline, rectangle, ellipse, arc, polygon,
// outlined or filled). The points, pen and fill belong to an owned drawing object of the same type code,
// whose points live in a frame of its own that drawing maps onto the component's rectangle.
//
// Records: the component writes nothing of its own; after CCompBase's blocks (elements) come the drawing
// object's, and in line text one more "[END]" closes the shape's level.

#include "graphics/comp/comp_base.h"
#include "graphics/kinds.h"

#include <memory>

class CDrawBase;

class CCompSimple : public CCompBase {
public:
    static constexpr int16_t kBaseType = Code(BaseType::Simple);

    // Without a drawing object; the factory gives it one of the same type.
    CCompSimple(int16_t type, vexa::ui::CRect rect);
    ~CCompSimple() override;
    CCompSimple(const CCompSimple&) = delete;
    CCompSimple& operator=(const CCompSimple&) = delete;

    // Takes ownership, deleting the drawing object held before.
    void SetDrawBase(CDrawBase* shape);
    CDrawBase* GetDrawBase() const { return m_shape.get(); }

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // The copy gets a drawing object of its own (none when the source has none).
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // Drags the hit vertex to a screen point; the shape's rotation is dropped and the rectangle becomes the
    // bounding box of the points. Answers the screen area to repaint.
    vexa::ui::CRect OnAdjustVertex(vexa::ui::CPoint point, double zoom) override;
    std::string GetTipName() override;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    bool DrawForSel(vexa::ui::CDC*, double, bool) override { return false; }
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;
    // 2 with code -3 when a vertex of a polyline or polygon lies under the screen point, else 0.
    short GetHitInfo(vexa::ui::CPoint point, double zoom, int& code) override;
    using CCompBase::IsPointIn;
    using CCompBase::OnDraw;

    // The points as drawn at the zoom (lines, polylines and polygons; count 0 for other shapes). out must
    // have room for the drawing object's point count.
    void GetStorePoints(vexa::ui::CPoint* out, short& count, double zoom);

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    // A screen point of the editor in the drawing object's frame: back to page units, then from the
    // component's rectangle into the object's.
    vexa::ui::CPoint ToShapeFrame(vexa::ui::CPoint point, double zoom) const;

    std::unique_ptr<CDrawBase> m_shape;
};
