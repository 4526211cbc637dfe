#pragma once
// Places for devices in the border ring of a site's area: a grid of columns every 48 units and rows every
// 36 units from the area's top-left corner, of which only the cells of the first and last row and column
// are positions.

#include "platform/ui/gdi/types.h"

class CNetMap;

class SiteLayoutHelper {
public:
    explicit SiteLayoutHelper(vexa::ui::CRect rect) : m_rect(rect) {}

    vexa::ui::CRect GetRect() const { return m_rect; }
    void SetRect(vexa::ui::CRect rect) { m_rect = rect; }
    int GetRows() const { return (m_rect.bottom - m_rect.top) / kRowStep + 1; }
    int GetColumns() const { return (m_rect.right - m_rect.left) / kColumnStep + 1; }
    // The cell's point; (0, 0) for an inner cell.
    vexa::ui::CPoint GetPosition(int row, int column) const;
    // The box around the cell's point; empty for an inner cell.
    vexa::ui::CRect GetRect(int row, int column) const;
    // The number of border cells.
    int GetCount() const { return 2 * GetColumns() + 2 * GetRows() - 4; }
    // Grows the area about its centre when it has fewer positions than count.
    void ResetRectbyCount(int count);
    // The position nearest to target (the first of equal distances) that lies in no live device of the
    // page; the first cell's point when every position is taken.
    vexa::ui::CPoint GetBestPosition(CNetMap* map, vexa::ui::CPoint target) const;

private:
    static constexpr int kColumnStep = 48;
    static constexpr int kRowStep = 36;

    // False only for an inner cell.
    bool CheckVerify(int row, int column) const;

    vexa::ui::CRect m_rect;
};
