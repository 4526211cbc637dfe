#pragma once
// The view of one page inside a page tab: the map view base plus what a read-mostly viewer adds: a zoom bar
// fixed in the window's corner, wheel zoom, panning with the hand tool that grows the page at its edges,
// the path tracer started from a click on a path, hyperlinks and devices opening the device data browser,
// the pan-and-zoom pane floated by a double click on empty space, the right-click page menu and the crop
// command.

#include "guitoolkit/controls/bmp_zoom_bar.h"
#include "mapviewer/view/topology_base_view.h"

#include <cstdint>
#include <string>

class CCompRichTextHyperlink;
class MapInnerDataContext;

class CTopologyView : public CTopologyBaseView, public IBmpZoomBarAction {
public:
    static constexpr uint32_t ID_ZOOM_100 = 34809;
    static constexpr uint32_t ID_ZOOM_BAR = 34810;
    static constexpr uint32_t ID_DATA_BROWSER = 34811;
    static constexpr uint32_t ID_EDIT_WITH = 34812;
    static constexpr uint32_t ID_CROP_SIZE = 32981;
    static constexpr uint32_t ID_SEND_MAIL = 33758;
    static constexpr uint32_t ID_COPY_IMAGE = 34181;
    static constexpr uint32_t kZoomBarBitmap = 6894;
    static constexpr uint32_t kZoomThumbBitmap = 6895;
    static constexpr uint32_t kGrabCursor = 4092;
    static constexpr uint32_t kOpenHandCursor = 1043;
    static constexpr double kZoomMax = 5.0;
    static constexpr double kZoomMin = 0.1;

    CTopologyView();
    ~CTopologyView() override;

    bool HadInitialUpdate() const { return m_bInitialUpdated; }
    bool IsShowZoomBar() const { return m_bShowZoomBar; }
    bool IsPanning() const { return m_bPanning; }
    const CBmpZoomBar& GetZoomBar() const { return m_zoomBar; }

    void OnInitialUpdate() override;
    void OnDrawExtra(vexa::ui::CDC* dc) override;
    void OnPartAction(int) override {}
    void OnSetZoom(double& zoom) override;

    // Panning with the hand tool from the last point to point; grows the page when it runs past an edge.
    void PanAndExtend(uint32_t flags, vexa::ui::CPoint point);
    // Where the pan-and-zoom pane floats for this view: near the top right of its client area, on screen.
    vexa::ui::CRect PanZoomPaneRect() const;

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(vexa::ui::CDC* dc) override;
    bool OnMouseWheel(uint32_t flags, int16_t delta, vexa::ui::CPoint pt) override;
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonUp(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonDblClk(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnRButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnMouseMove(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnCaptureChanged(vexa::ui::CWnd* newCapture) override;
    bool OnSetCursor(vexa::ui::CWnd* wnd, uint32_t hitTest, uint32_t message) override;

private:
    void BindCommands();
    void AttachMap();
    // Shrinks the document window so that the view is no larger than the page; a maximized one, as the
    // document tabs show every window, keeps its size.
    void ResizeParentToFit();
    // A press on empty space starts panning (clearing the selection unless Ctrl is held).
    void StartPanning(uint32_t flags, vexa::ui::CPoint pt);
    void StopPanning();
    // The edit controller draws with the freehand tool, which takes right presses as left ones.
    bool IsFreehandTool() const;
    // Takes the keyboard focus, activating the view's window when another one has it.
    void TakeFocus();
    // A click on a selected path starts the path tracer on the hop under the click.
    void ShowPathHopTip(vexa::ui::CPoint pt);
    // Whether a click (client point) hits the hyperlink's link text, turned back by the note's rotation.
    bool IsLinkTextHit(CCompRichTextHyperlink* link, vexa::ui::CPoint pt);
    // The stored data a hyperlink of link kind 0 or 1 names, in the data browser.
    void ShowHyperlinkData(CCompRichTextHyperlink* link);
    // Binds the pan-and-zoom pane to this page and floats it over the view.
    void FloatPanZoomPane();
    void ShowPageContextMenu(vexa::ui::CPoint pt);
    // Opens the data browser on this page with context; nothing without a page host.
    void ShowDataBrowser(MapInnerDataContext& context);
    void ShowDataBrowser(int dataKind, const std::string& device);
    void OnCropSize();
    void EditWithEditor();
    void SetZoomBarToMap();

    CBmpZoomBar m_zoomBar;
    bool m_bShowZoomBar = true;
    bool m_bHandCursor = true;
    bool m_bInitialUpdated = false;
    bool m_bScrollSizesSet = false;
    vexa::ui::CPoint m_ptPanStart;
    vexa::ui::CPoint m_ptPress; // of the last left press
};
