#pragma once
// Moves or resizes one component between two recorded rectangles. A link line also gets its points (and
// the adjust point of a curved link) of each side back, since its rectangle alone does not say where its
// route ran; a link the components its ends were attached to, which a dragged end may have changed; a label
// its share along its link's segment and its fixed flag, which the next placement of the link's labels goes
// by; a switch port its slot on the switch; a drawn shape or a curve whose vertex was dragged its points (and
// a shape its turn); a table its column widths and row heights, which scaling back would only approach.

#include "graphics/command/x_command.h"
#include "graphics/geometry/d_point.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCompBase;
class CCompCurve;
class CCompLabel;
class CCompLink;
class CCompSimple;
class CCompSwitchPort;
class CCompTable;
class CLinkLine;

class CXCmdPos : public CXCommandMap {
public:
    explicit CXCmdPos(CNetMap* map);
    ~CXCmdPos() override;

    // Records the component (borrowed) and its rectangle now; the command becomes inited.
    void Init(CCompBase* comp);
    // Records the rectangle after the change; the command becomes executed.
    void SetCurrent(vexa::ui::CRect rect);
    // Records a link line's points, a label's place along its link, a port's slot, or a shape's points, as
    // they are now.
    void SetAppendix();

    vexa::ui::CRect GetStartRect() const { return m_startRect; }
    vexa::ui::CRect GetCurrentRect() const { return m_currentRect; }

protected:
    void DoMethod() override;
    void UndoMethod() override;

private:
    struct LinkPoints {
        CLinkLine* link = nullptr;
        std::vector<vexa::ui::CPoint> before;
        std::vector<vexa::ui::CPoint> after;
    };

    // The component id and glue vertex of each end of a link.
    struct LinkEnd {
        uint32_t id = 0;
        int vertex = -1;
        bool operator==(const LinkEnd&) const = default;
    };

    struct LabelAlong {
        float xOffset = 0;
        bool fixed = false;
    };
    struct PortSlot {
        int row = -1, column = -1;
    };
    struct TableSizes {
        std::vector<uint32_t> widths, heights;
    };
    struct ShapeVertices {
        std::vector<CDPoint> points;
        float shapeRadian = 0, compRadian = 0;
    };

    void Move(vexa::ui::CRect target, vexa::ui::CRect from, bool redo);
    static std::vector<vexa::ui::CPoint> PointsOf(CLinkLine& link);
    static void RestorePoints(CLinkLine& link, std::vector<vexa::ui::CPoint> points);
    static std::vector<LinkEnd> EndsOf(const CCompLink& link);
    static void RestoreEnds(CCompLink& link, const std::vector<LinkEnd>& ends);
    static ShapeVertices VerticesOf(CCompSimple& shape);

    CCompBase* m_comp = nullptr;
    vexa::ui::CRect m_startRect;
    vexa::ui::CRect m_currentRect;
    std::unique_ptr<LinkPoints> m_linkPoints;
    CCompLink* m_link = nullptr; // m_comp when it is a link
    std::vector<LinkEnd> m_endsBefore, m_endsAfter;
    CCompLabel* m_label = nullptr; // m_comp when it is a label
    LabelAlong m_labelBefore, m_labelAfter;
    CCompSwitchPort* m_port = nullptr; // m_comp when it is a switch port
    PortSlot m_slotBefore, m_slotAfter;
    CCompSimple* m_shape = nullptr; // m_comp when it is a drawn shape with a drawing object
    ShapeVertices m_shapeBefore, m_shapeAfter;
    CCompTable* m_table = nullptr; // m_comp when it is a table
    TableSizes m_tableBefore, m_tableAfter;
    CCompCurve* m_curve = nullptr; // m_comp when it is a curve
    std::vector<vexa::ui::CPoint> m_curveBefore, m_curveAfter;
};
