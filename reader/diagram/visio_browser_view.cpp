#include "reader/diagram/visio_browser_view.h"

#include "platform/ui/app/document.h"
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/app/preview_view.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/wnd/messages.h"

#include <algorithm>

using namespace vexa::ui;

namespace {

constexpr const char* kControlFailure =
    "Failed to open the visio file, please check your Visio Viewer control or restart Vexa Reader.";

} // namespace

CVisioBrowserView::CVisioBrowserView() {
    OnCommandId(ID_VIEW_ZOOM_100, [this] { Zoom([](double) { return 1.0; }); });
    OnCommandId(ID_VIEW_ZOOMIN, [this] { Zoom([](double z) { return std::min(z + kZoomStep, kMaxZoom); }); });
    OnCommandId(ID_VIEW_ZOOMOUT, [this] { Zoom([](double z) { return std::max(z - kZoomStep, kMinZoom); }); });
    OnCommandId(ID_VIEW_ZOOM_RESET, [this] { Zoom([](double) { return 1.0; }); });
    OnCommandId(ID_VIEW_ZOOM_KEEP, [this] { Zoom([](double z) { return z; }); });
    OnCommandId(ID_FILE_PRINT, [this] {
        CPrintInfo info;
        RunPrintJob(info);
    });
    OnCommandId(ID_FILE_PRINT_DIRECT, [this] {
        CPrintInfo info;
        info.m_bDirect = true;
        RunPrintJob(info);
    });
    OnCommandId(ID_FILE_PRINT_PREVIEW, [this] { DoPrintPreview(kPreviewToolBarId, this); });
}

CVisioBrowserView::~CVisioBrowserView() {
    // The preview's end step reaches this view: close it while the view is whole.
    ClosePrintPreview();
}

void CVisioBrowserView::ClosePrintPreview() {
    if (CPreviewView* preview = GetPreview())
        preview->OnPreviewClose();
}

bool CVisioBrowserView::CreateViewer(const CRect& rect) {
    return m_viewer.Create(this, rect, CViewer1::kControlId, WS_CHILD | WS_VISIBLE);
}

void CVisioBrowserView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    // The control's library is linked into the program, so there is nothing to look up or register.
    if (!m_viewer.IsWindow() && !CreateViewer(GetClientRect())) {
        MessageBox(kControlFailure);
        CloseFrame();
        return;
    }
    // A right press anywhere on the drawing reaches PreTranslateMessage first.
    HookPreTranslate();
    m_viewer.SetBackColor(kBackColor);
    m_viewer.SetWheelZoom(kZoomStep, kMinZoom, kMaxZoom);
    const bool shown = GetDocument() && m_viewer.LoadDrawing(GetDocument()->GetPathName());
    if (!shown)
        CloseFrame(); // a drawing the control cannot show: no message
}

void CVisioBrowserView::CloseFrame() {
    if (CFrameWnd* frame = GetParentFrame())
        frame->PostMessage(WM_CLOSE);
}

void CVisioBrowserView::OnSize(uint32_t type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (m_viewer.IsWindow())
        m_viewer.MoveWindow(CRect(0, 0, cx, cy), true);
}

void CVisioBrowserView::Zoom(double (*fn)(double)) {
    if (m_viewer.IsWindow())
        m_viewer.SetZoom(fn(m_viewer.GetZoom()));
}

bool CVisioBrowserView::PreTranslateMessage(Message& msg) {
    // The control shows no menu: right presses and menu requests end here.
    if (msg.message == WM_RBUTTONDOWN || msg.message == CWnd::WM_CONTEXTMENU)
        return true;
    return CView::PreTranslateMessage(msg);
}

bool CVisioBrowserView::OnPreparePrinting(CPrintInfo* info) {
    info->SetMaxPage(uint32_t(std::max(1, m_viewer.GetPageCount())));
    return DoPreparePrinting(info);
}

void CVisioBrowserView::OnPrint(CDC* dc, CPrintInfo* info) {
    m_viewer.DrawPageFitted(dc, int(info->m_nCurPage) - 1, info->m_rectDraw);
}
