/*
 * Places points along the border of a grid laid over a rectangle and picks a free one near a
 * target. Rows and columns are worked out from the rectangle at each call, so growing it in
 * ResetRectbyCount moves the positions handed out afterwards.
 */
#include "graphics/map/site_layout_helper.h"

#include "graphics/comp/comp_base.h"
#include "graphics/comp/component_page.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"

#include <algorithm>
#include <cmath>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

bool SiteLayoutHelper::CheckVerify(int row, int column) const {
    return row == 0 || row == GetRows() - 1 || column == 0 || column == GetColumns() - 1;
}

CPoint SiteLayoutHelper::GetPosition(int row, int column) const {
    if (!CheckVerify(row, column))
        return CPoint(0, 0);
    return CPoint(m_rect.left + kColumnStep * column, m_rect.top + kRowStep * row);
}

CRect SiteLayoutHelper::GetRect(int row, int column) const {
    if (!CheckVerify(row, column))
        return CRect();
    const CPoint p = GetPosition(row, column);
    // The box is 42 high against a row step of 36, so boxes of neighbouring rows overlap by 6.
    return CRect(p.x - 24, p.y - 18, p.x + 24, p.y + 24);
}

void SiteLayoutHelper::ResetRectbyCount(int count) {
    if (GetCount() >= count)
        return;
    const double w = m_rect.right - m_rect.left;
    const double h = m_rect.bottom - m_rect.top;
    if (w + h == 0)
        return;
    // A ring of count cells spans about count / 2 steps over one width and one height; the extra
    // 2.5 cover truncation. The sides share g by their lengths: for 96 x 72 (8 cells) and count
    // 15, g is 10 and the area becomes 274 x 154, with 6 columns, 5 rows and 18 cells.
    const double g = (count + 5) * 0.5;
    const int halfWidth = TruncateToInt(w * g / (w + h) * kColumnStep) / 2;
    const int halfHeight = TruncateToInt(h * g / (w + h) * kRowStep) / 2;
    const CPoint centre((m_rect.left + m_rect.right) / 2, (m_rect.top + m_rect.bottom) / 2);
    m_rect = CRect(centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight);
}

CPoint SiteLayoutHelper::GetBestPosition(CNetMap* map, CPoint target) const {
    // Collected once, before the cells are tried. Without a map the list stays empty and every
    // border cell counts as free.
    std::vector<CCompBase*> devices;
    if (map)
        component_page::ForEachComponent(*map, [&devices](CCompBase* comp) {
            if (comp->GetBaseType() == Code(BaseType::Device) && !comp->IsDeleted())
                devices.push_back(comp);
        });
    CPoint best = GetPosition(0, 0);
    double bestDistance = 10000;
    for (int row = 0; row < GetRows(); ++row) {
        for (int column = 0; column < GetColumns(); ++column) {
            if (!CheckVerify(row, column))
                continue;
            const CPoint p = GetPosition(row, column);
            if (std::any_of(devices.begin(), devices.end(),
                            [&p](CCompBase* d) { return d->IsPointIn(p, 1.0); }))
                continue;
            const double distance = std::hypot(double(p.x) - target.x, double(p.y) - target.y);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = p;
            }
        }
    }
    return best;
}
