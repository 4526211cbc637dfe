#include "platform/ui/app/view.h"

#include "platform/ui/app/document.h"
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/app/preview_view.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/gdi/dc.h"

#include <QPrinter>

namespace vexa::ui {

View::View() = default;

View::~View() {
    m_preview.reset();
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

FrameWnd* View::GetParentFrame() const {
    for (Wnd* w = GetParent(); w; w = w->GetParent())
        if (auto* f = dynamic_cast<FrameWnd*>(w))
            return f;
    return nullptr;
}

void View::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void View::OnUpdate(View*, LPARAM, void*) {
    Invalidate(true);
}

void View::OnActivateView(bool activate, View* activateView, View*) {
    if (activate && activateView == this && IsWindow() && !GetWidget()->hasFocus())
        SetFocus();
}

void View::OnPrepareDC(CDC*, PrintInfo*) {}

void View::OnPaint() {
    CDC dc(GetWidget());
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
}

LRESULT View::DefWindowProc(Message& msg) {
    if (msg.message == WM_INITIALUPDATE) {
        OnInitialUpdate();
        return 0;
    }
    return Wnd::DefWindowProc(msg);
}

bool View::DoPreparePrinting(PrintInfo* info) {
    if (WinApp* app = WinApp::Get())
        info->settings = app->GetPrinterSettings();
    // A preview draws for the chosen printer without asking.
    if (info->m_bDirect || info->m_bPreview)
        return true;
    PrintDialogRequest req;
    req.current = info->settings;
    req.minPage = static_cast<int>(info->GetMinPage());
    req.maxPage = static_cast<int>(info->GetMaxPage());
    req.parent = this;
    PrintDialogResult res = UiServices::PrintDialog().Run(req);
    if (res.code != IDOK)
        return false;
    info->settings = res.settings;
    return true;
}

bool View::OnPreparePrinting(PrintInfo* info) {
    return DoPreparePrinting(info);
}

bool View::RunPrintJob(PrintInfo& info) {
    if (!OnPreparePrinting(&info))
        return false;
    std::unique_ptr<QPrinter> printer = CreatePrinter(info.settings);
    if (!printer->isValid())
        return false;
    CDC dc(static_cast<QPagedPaintDevice*>(printer.get()));
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    info.m_rectDraw = CRect(0, 0, page.width(), page.height());
    OnBeginPrinting(&dc, &info);
    bool first = true;
    for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
        info.m_bContinuePrinting = true;
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        if (!first)
            printer->newPage();
        first = false;
        const int saved = dc.SaveDC();
        OnPrint(&dc, &info);
        dc.RestoreDC(saved);
    }
    OnEndPrinting(&dc, &info);
    return true;
}

} // namespace vexa::ui
