#include "platform/ui/app/view.h"

#include "platform/ui/app/document.h"
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/app/preview_view.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/gdi/dc.h"

#include <QPrinter>

#include <algorithm>
#include <cstdint>

namespace vexa::ui {

CView::CView() = default;

CView::~CView() {
    m_preview.reset();
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (auto* f = dynamic_cast<CFrameWnd*>(w))
            return f;
    return nullptr;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, void*) {
    Invalidate(true);
}

void CView::OnActivateView(bool activate, CView* activateView, CView*) {
    if (activate && activateView == this && IsWindow() && !GetWidget()->hasFocus())
        SetFocus();
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnPaint() {
    CDC dc(GetWidget());
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
}

LRESULT CView::DefWindowProc(Message& msg) {
    if (msg.message == WM_INITIALUPDATE) {
        OnInitialUpdate();
        return 0;
    }
    return CWnd::DefWindowProc(msg);
}

bool CView::DoPreparePrinting(CPrintInfo* info) {
    if (CWinApp* app = CWinApp::Get())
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

bool CView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

bool CView::RunPrintJob(CPrintInfo& info) {
    // One bracket of print steps at a time: an open preview ends first, as its own Print button ends it.
    if (CPreviewView* preview = GetPreview())
        preview->OnPreviewClose();
    if (!OnPreparePrinting(&info))
        return false;
    std::unique_ptr<QPrinter> printer = CreatePrinter(info.settings);
    if (!printer->isValid())
        return false;
    CDC dc(static_cast<QPagedPaintDevice*>(printer.get()));
    // The printer would not start (a file it cannot write, say): nothing can be printed.
    if (!dc.GetSafeHdc())
        return false;
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    info.m_rectDraw = CRect(0, 0, page.width(), page.height());
    OnBeginPrinting(&dc, &info);
    // The dialog's range was chosen before the begin step counted the sheets: it is held to them, so no
    // blank sheet follows the last one.
    const uint32_t lowest = info.GetMinPage();
    const uint32_t highest = std::max(lowest, info.GetMaxPage());
    const uint32_t from = std::clamp(info.GetFromPage(), lowest, highest);
    const uint32_t to = std::clamp(info.GetToPage(), lowest, highest);
    // A printer that makes no copies of its own (a PDF file, a printer without a spooler) gets each copy
    // from the job, its sheets in order.
    const int copies = printer->supportsMultipleCopies() ? 1 : std::max(1, printer->copyCount());
    bool first = true;
    bool stopped = false;
    for (int copy = 0; copy < copies && !stopped; ++copy) {
        for (uint64_t page = from; page <= to; ++page) {
            info.m_nCurPage = static_cast<uint32_t>(page);
            info.m_bContinuePrinting = true;
            OnPrepareDC(&dc, &info);
            if (!info.m_bContinuePrinting) {
                stopped = true;
                break;
            }
            if (!first)
                printer->newPage();
            first = false;
            const int saved = dc.SaveDC();
            OnPrint(&dc, &info);
            dc.RestoreDC(saved);
        }
    }
    OnEndPrinting(&dc, &info);
    return true;
}

} // namespace vexa::ui
