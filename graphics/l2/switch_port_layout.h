#pragma once
// How the ports of a layer-2 switch sit on its frame and how big the frame is. A horizontal layout puts the
// ports in slots along the top and bottom edges (rows 0 and 1; rows 2 and 3 are the right and left edges
// when a record asks for them), a vertical layout in two columns. Every move is made as a position command;
// with a command group the moves join it (undoable as one step), without one they are dropped at once.

#include "platform/ui/gdi/types.h"

class CCompBase;
class CCompSwitch;
class CCompSwitchPort;
class CNetMap;
class CXCmdMultiple;

class SwitchPortLayout {
public:
    // Both borrowed; the group may be null.
    SwitchPortLayout(CNetMap* map, CXCmdMultiple* group) : m_map(map), m_group(group) {}
    virtual ~SwitchPortLayout() = default;

    virtual void Layout(CCompSwitch*, int) {}

    // Places unplaced ports in the first free slots and answers the slot columns of the horizontal edges and
    // the slot rows of the vertical edges the ports need. With compact, rows 0 and 1 are renumbered so that
    // their gaps close.
    static void CalcPortPos(CCompSwitch* sw, int& columns, int& rows, bool compact);

protected:
    // Gives comp the rectangle through a position command on the page, kept in the group or dropped.
    void MoveWithCommand(CCompBase* comp, vexa::ui::CRect rect, bool notify);

    CNetMap* m_map;
    CXCmdMultiple* m_group;
};

class CLayoutSwitchPortHorizontally : public SwitchPortLayout {
public:
    CLayoutSwitchPortHorizontally(unsigned portWidth, unsigned portHeight, unsigned gap, unsigned body,
                                  CNetMap* map, CXCmdMultiple* group)
        : SwitchPortLayout(map, group), m_w(portWidth), m_h(portHeight), m_g(gap), m_b(body) {}

    void Layout(CCompSwitch* sw, int compact) override;
    // The slot nearest to point: its row, column, rectangle and snapped top-left corner.
    virtual vexa::ui::CPoint GetMostFitPortPos(CCompSwitch* sw, CCompSwitchPort* port, vexa::ui::CPoint point,
                                               int& row, int& column, vexa::ui::CRect& slot);
    // The slot rectangle of row and column in frame; other rows leave it empty.
    virtual vexa::ui::CRect GetPortRect(CCompSwitch* sw, vexa::ui::CRect frame, int row, int column);

    // The edge nearest to point: the bottom edge pays w near its corners, the right and left edges h; a
    // vertical edge wins only when strictly nearer.
    int GetNearestEdge(CCompSwitch* sw, CCompSwitchPort* port, vexa::ui::CPoint point) const;
    // The slot of row nearest to point; point becomes its corner. Answers the column.
    int GetNearestSubPosInEdge(CCompSwitch* sw, CCompSwitchPort* port, vexa::ui::CPoint& point, int row,
                               vexa::ui::CRect& slot) const;

private:
    int m_w, m_h, m_g, m_b;
};

class CLayoutSwitchPortVertically : public SwitchPortLayout {
public:
    CLayoutSwitchPortVertically(unsigned portWidth, unsigned portHeight, unsigned gap, unsigned body,
                                CNetMap* map, CXCmdMultiple* group)
        : SwitchPortLayout(map, group), m_w(portWidth), m_h(portHeight), m_g(gap), m_b(body) {}

    // Two columns in list order, the first holding ceil(n / 2) ports; slots are not touched.
    void Layout(CCompSwitch* sw, int compact) override;

private:
    int m_w, m_h, m_g, m_b;
};

// The port layout of a switch of that orientation, with the sizes of the layer-2 settings; the caller deletes
// it.
SwitchPortLayout* CreateSwitchPortLayout(bool horizontal, CNetMap* map, CXCmdMultiple* group);
