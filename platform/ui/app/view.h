#pragma once
// A view: the window that shows a document inside a frame. It paints through OnDraw on a device context
// prepared by OnPrepareDC, receives the initial update and activation, and prints page by page.

#include "platform/ui/app/print_info.h"
#include "platform/ui/wnd/wnd.h"

namespace vexa::ui {

class CDC;
class Document;
class FrameWnd;

class View : public Wnd {
public:
    View();
    ~View() override;

    Document* GetDocument() const { return m_pDocument; }
    // The frame window holding the view (the nearest FrameWnd among its parents), or null.
    FrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate();
    // A document change: hint values are the caller's. The default repaints.
    virtual void OnUpdate(View* sender, LPARAM hint, void* hintObject);
    virtual void OnActivateView(bool activate, View* activateView, View* deactiveView);
    virtual void OnDraw(CDC* /*dc*/) {}
    virtual void OnPrepareDC(CDC* dc, PrintInfo* info = nullptr);

    // ---- printing ----
    // Runs the print job: OnPreparePrinting (the print dialog unless direct), then begin, each sheet with
    // OnPrepareDC and OnPrint, and end. False when cancelled or the printer failed.
    bool RunPrintJob(PrintInfo& info);
    virtual bool OnPreparePrinting(PrintInfo* info);
    // Shows the print dialog through the service and takes its settings (false on Cancel).
    bool DoPreparePrinting(PrintInfo* info);
    virtual void OnBeginPrinting(CDC* /*dc*/, PrintInfo* /*info*/) {}
    virtual void OnPrint(CDC* dc, PrintInfo* /*info*/) { OnDraw(dc); }
    virtual void OnEndPrinting(CDC* /*dc*/, PrintInfo* /*info*/) {}

protected:
    void OnPaint() override;
    LRESULT DefWindowProc(Message& msg) override;

private:
    friend class Document;
    Document* m_pDocument = nullptr;
};

} // namespace vexa::ui
