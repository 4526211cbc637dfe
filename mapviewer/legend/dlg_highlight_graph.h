#pragma once
// The floating legend of a page's highlight: a small pop-up owned by the page view that lists the page's
// colour categories (they draw themselves) and, on a layer-2 page, a fixed key of the three layer-2 link
// kinds. It sizes itself around the categories, stays on its monitor, and moves when dragged anywhere but
// on a category. Printing draws the same link key with the same font.

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <cstdint>

class CNetMap;
class CTopologyBaseView;

class CDlgHighlightGraph : public vexa::ui::CDialog {
public:
    static constexpr uint32_t IDD = 3806;
    static constexpr uint32_t IDI_LEGEND = 117;
    static constexpr uint32_t ID_CLOSE = 1320;

    // parent: the page view; map: the page whose categories are shown (both borrowed).
    CDlgHighlightGraph(vexa::ui::CWnd* parent, CNetMap* map);
    ~CDlgHighlightGraph() override;

    // Makes the window from IDD with the parent given to the constructor; hidden afterwards.
    bool Create();

    // Sizes and places the window around the categories and shows it when show is set; a layer-3 page
    // without categories hides it instead.
    void UpdateLayout(bool show);
    // Follows the view: showing brings the legend back unless the user closed it; hiding a visible
    // legend lets the next show bring it back.
    void ShowWithView(bool show);
    bool CanShow() const { return m_bCanShow; }
    bool IsFirstPlace() const { return m_bFirstPlace; }
    const vexa::ui::CRect& GetLegendRect() const { return m_rcLegend; }
    int GetOffsetX() const { return m_nOffsetX; }
    int GetOffsetY() const { return m_nOffsetY; }

    // The client area's content: the gradient strip, the categories and, on a layer-2 page, the key.
    void DrawContent(vexa::ui::CDC* dc);
    // The layer-2 link key with its top-left corner at (rect.left, rect.top): a dotted 148 x 60 box and
    // a sample line with its label for access, trunk and port-channel links.
    static void DrawL2LinkKey(vexa::ui::CDC* dc, const vexa::ui::CRect& rect);
    // Arial -11, normal weight: the key's font and the printed information box's.
    static bool CreateLegendFont(vexa::ui::CFont& font);

    uint32_t OnNcHitTest(vexa::ui::CPoint screenPt) override;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnPaint() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    const vexa::ui::CBrush* OnCtlColor(vexa::ui::CDC* dc, vexa::ui::CWnd* wnd, uint32_t ctlColor) override;

private:
    // The page's window when it is a page view, else the parent when that is one.
    CTopologyBaseView* View() const;

    vexa::ui::CRect m_rcLegend;
    vexa::ui::CBrush m_brush;
    CNetMap* m_pNetMap;
    bool m_bCanShow = true;
    bool m_bFirstPlace = true;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    vexa::ui::CWnd* m_pParentView;
    bool m_inLayout = false; // the move inside a layout resizes the window again
};
