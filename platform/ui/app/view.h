#pragma once
// A view: the window that shows a document inside a frame. It paints through OnDraw on a device context
// prepared by OnPrepareDC, receives the initial update and activation, and prints page by page.

#include "platform/ui/app/print_info.h"
#include "platform/ui/wnd/wnd.h"

#include <functional>
#include <memory>

namespace vexa::ui {

class CDC;
class COleDataObject;
class CDocument;
class CFrameWnd;
class PreviewFrame;
class CPreviewView;

class CView : public CWnd {
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame window holding the view (the nearest CFrameWnd among its parents), or null.
    CFrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate();
    // A document change: hint values are the caller's. The default repaints.
    virtual void OnUpdate(CView* sender, LPARAM hint, void* hintObject);
    virtual void OnActivateView(bool activate, CView* activateView, CView* deactiveView);
    virtual void OnDraw(CDC* /*dc*/) {}
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);

    // ---- printing ----
    // Runs the print job: OnPreparePrinting (the print dialog unless direct), then begin, each sheet with
    // OnPrepareDC and OnPrint, and end. An open preview of this view is closed first. False when cancelled
    // or the printer failed.
    bool RunPrintJob(CPrintInfo& info);
    virtual bool OnPreparePrinting(CPrintInfo* info);
    // Shows the print dialog through the service and takes its settings (false on Cancel).
    bool DoPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}
    virtual void OnPrint(CDC* dc, CPrintInfo* /*info*/) { OnDraw(dc); }
    virtual void OnEndPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}
    // Opens a print preview of printView (this view when null) in a window of its own with the preview's
    // tool bar; makePreview makes the preview view (the stock one when empty). False, with nothing left
    // open, when the preview cannot start. A view that previews closes the preview before its own parts
    // go, so the end step still reaches them.
    bool DoPrintPreview(uint32_t toolBarId, CView* printView,
                        const std::function<std::unique_ptr<CPreviewView>()>& makePreview = {});
    // The open preview, or null.
    CPreviewView* GetPreview() const;

    // ---- drag and drop (a drop target registered on the view hands its events here) ----
    // The effect a drop would have (DROPEFFECT_*); the defaults refuse every drop.
    virtual uint32_t OnDragEnter(COleDataObject* /*data*/, uint32_t /*keyState*/, CPoint /*pt*/) { return 0; }
    virtual uint32_t OnDragOver(COleDataObject* /*data*/, uint32_t /*keyState*/, CPoint /*pt*/) { return 0; }
    virtual bool OnDrop(COleDataObject* /*data*/, uint32_t /*effect*/, CPoint /*pt*/) { return false; }
    // -1: not handled here, OnDrop decides.
    virtual int32_t OnDropEx(COleDataObject* /*data*/, uint32_t /*dropDefault*/, uint32_t /*dropList*/,
                             CPoint /*pt*/) {
        return -1;
    }
    virtual void OnDragLeave() {}

protected:
    void OnPaint() override;
    LRESULT DefWindowProc(Message& msg) override;

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
    std::unique_ptr<PreviewFrame> m_preview;
};

} // namespace vexa::ui
