#pragma once
// The look of the font bar: a plain face-coloured bar, flat control rectangles coloured by state, and combo
// boxes with a framed edit field and a drop-down button drawn from bitmap 3794.

#include "platform/ui/toolkit/xtp_paint_manager.h"

#include <QIcon>

#include <utility>
#include <vector>

class CXTPPaintManagerExt : public vexa::ui::CXTPDefaultTheme {
public:
    CXTPPaintManagerExt();

    // The pen and brush colour indices of a control's rectangle; pen -1: nothing is drawn, brush -1: not
    // filled.
    static std::pair<int, int> RectangleColors(const vexa::ui::XTPControlState& state);

    void FillCommandBarEntry(vexa::ui::CDC* dc, vexa::ui::CXTPToolBar* bar) override;
    void DrawRectangle(vexa::ui::CDC* dc, const vexa::ui::CRect& rc,
                       const vexa::ui::XTPControlState& state) override;
    vexa::ui::CSize DrawControlComboBox(vexa::ui::CDC* dc, vexa::ui::CXTPControlComboBox* box,
                                        const vexa::ui::CRect& rc, bool draw) override;
    // The drop-down button images: 0 while an item is selected, 1 otherwise.
    const std::vector<QIcon>& Images() const { return m_images; }

private:
    std::vector<QIcon> m_images;
};
