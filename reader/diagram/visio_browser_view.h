#pragma once
// The view of a diagram drawing window. It hosts the drawing viewer control over its whole client area,
// hands it the document's drawing and turns the zoom commands into the control's zoom. A drawing the
// control cannot show closes the window without a word; a control that cannot be made says so and closes
// it. The wheel zooms by the zoom commands' step within their bounds, a right press is swallowed (the
// control shows no menu), and each drawing page prints fitted to a sheet.

#include "platform/ui/app/view.h"
#include "reader/diagram/viewer1.h"

#include <cstdint>

class CVisioBrowserView : public vexa::ui::CView {
public:
    // Commands of the view.
    static constexpr uint32_t ID_VIEW_ZOOM_100 = 34809;
    static constexpr uint32_t ID_VIEW_ZOOMIN = 32819;
    static constexpr uint32_t ID_VIEW_ZOOMOUT = 32820;
    static constexpr uint32_t ID_VIEW_ZOOM_RESET = 32821;
    static constexpr uint32_t ID_VIEW_ZOOM_KEEP = 32822;
    static constexpr uint32_t ID_FILE_PRINT_DIRECT = 57608;
    // The print preview's tool bar.
    static constexpr uint32_t kPreviewToolBarId = 30721;

    // Zoom steps and bounds of the commands and the wheel.
    static constexpr double kZoomStep = 0.2;
    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 5.0;
    // The control's background colour.
    static constexpr vexa::ui::COLORREF kBackColor = 0xB59A9C;

    CVisioBrowserView();
    ~CVisioBrowserView() override;

    void OnInitialUpdate() override;
    void OnDraw(vexa::ui::CDC* /*dc*/) override {} // the control draws itself

    // The hosted control (a window only after a successful initial update).
    CViewer1& GetViewer() { return m_viewer; }

    // ---- printing ----
    bool OnPreparePrinting(vexa::ui::CPrintInfo* info) override;
    void OnPrint(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info) override;

    bool PreTranslateMessage(vexa::ui::Message& msg) override;

protected:
    // Makes the control window in rect; false when it cannot be made.
    virtual bool CreateViewer(const vexa::ui::CRect& rect);
    void OnSize(uint32_t type, int cx, int cy) override;

private:
    // Runs fn on the zoom when the control window exists.
    void Zoom(double (*fn)(double));
    void ClosePrintPreview();
    void CloseFrame();

    CViewer1 m_viewer;
};
