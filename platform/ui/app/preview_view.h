#pragma once
// Print preview: the sheets a view prints, drawn by the view's own print steps (prepare, print) onto an
// image of the printer's printable area at 96 dpi and shown one at a time, with page turning, zoom, a
// print button and a close button. The print view's begin step runs when the preview starts and its end
// step when it closes, as around a print job.

#include "platform/ui/app/print_info.h"
#include "platform/ui/wnd/scroll_view.h"

#include <QImage>

#include <QPointer>

#include <cstdint>
#include <memory>

class QToolBar;

namespace vexa::ui {

// Commands of the preview's tool bar.
constexpr uint32_t AFX_ID_PREVIEW_CLOSE = 0xE300;
constexpr uint32_t AFX_ID_PREVIEW_NEXT = 0xE302;
constexpr uint32_t AFX_ID_PREVIEW_PREV = 0xE303;
constexpr uint32_t AFX_ID_PREVIEW_PRINT = 0xE304;
constexpr uint32_t AFX_ID_PREVIEW_ZOOMIN = 0xE305;
constexpr uint32_t AFX_ID_PREVIEW_ZOOMOUT = 0xE306;

class CPreviewView : public CScrollView {
public:
    enum ZoomState : uint32_t { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    CPreviewView();
    ~CPreviewView() override;

    // Starts previewing printView with info (borrowed; both outlive the preview): the printer's page from
    // the application's printer settings, the print view's prepare step without a dialog and its begin
    // step, then the first page. False when the view refused or the printer gave no page.
    bool SetPrintView(CView* printView, CPrintInfo* info);
    CView* GetPrintView() const { return m_printView; }
    // The print view's end step, once.
    void EndPreview();

    uint32_t m_nZoomState = ZOOM_OUT;
    uint32_t m_nCurrentPage = 1;
    // Sheets shown side by side.
    uint32_t m_nPages = 1;
    CPrintInfo* m_pPreviewInfo = nullptr;

    // Turn to page (clamped to the page range) and lay it out for the zoom.
    virtual void PositionPage(uint32_t page);
    void OnNextPage();
    void OnPrevPage();
    void OnZoomIn();
    void OnZoomOut();
    // Closes the preview, then prints through the print view's File Print command (its print job, with the
    // print dialog, when the view has no such command).
    virtual void OnPreviewPrint();
    // Ends the preview and destroys its window.
    virtual void OnPreviewClose();

    // The sheet drawn by the print view, at the printer's page size in 96-dpi pixels.
    QImage RenderPage(uint32_t page);
    CSize GetSheetSize() const { return m_sheet; }
    // Scale of the sheet on screen for the present zoom.
    double GetZoomScale() const;

protected:
    void OnDraw(CDC* dc) override;
    void OnSize(uint32_t type, int cx, int cy) override;

private:
    CView* m_printView = nullptr;
    CSize m_sheet;
    bool m_begun = false;
};

// The window of a preview opened by CView::DoPrintPreview: the preview's tool bar above the preview view.
// It keeps the preview state.
class PreviewFrame : public CWnd {
public:
    PreviewFrame();
    ~PreviewFrame() override;
    bool Open(std::unique_ptr<CPreviewView> view, CView* printView, const CRect& rect);
    CPreviewView* GetPreviewView() const { return m_view.get(); }
    CPrintInfo m_state;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // Closing the window ends the preview as its Close button does.
    void OnClose() override;

private:
    std::unique_ptr<CPreviewView> m_view;
    QPointer<QToolBar> m_bar;
};

} // namespace vexa::ui
