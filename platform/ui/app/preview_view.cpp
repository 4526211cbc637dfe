/*
 * Previews a print job on screen by running the print view's own print steps against an image
 * instead of a printer. CView::DoPrintPreview opens a PreviewFrame, which creates the preview
 * view, fills the tool bar and calls SetPrintView to run the prepare and begin steps. From then on
 * each repaint renders the current page afresh through RenderPage, while page turns and zoom steps
 * go through PositionPage. The frame owns the CPrintInfo that the preview view borrows, and
 * m_begun pairs the print view's begin step with one end step.
 */
#include "platform/ui/app/preview_view.h"

#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/gdi/dc.h"

#include <QPainter>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vexa::ui {
namespace {

// 96 dots per inch over 0.0254 m per inch is 3779.5, rounded to 3780.
constexpr int kDotsPerMeter96 = 3780;

// The size is raised to at least 1x1, since a QPainter cannot begin on the null image that an
// empty size gives.
QImage BlankSheet(CSize size) {
    QImage img(std::max(1, size.cx), std::max(1, size.cy), QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(kDotsPerMeter96);
    img.setDotsPerMeterY(kDotsPerMeter96);
    img.fill(Qt::white);
    return img;
}

} // namespace

CPreviewView::CPreviewView() {
    OnCommandId(AFX_ID_PREVIEW_NEXT, [this] { OnNextPage(); });
    OnCommandId(AFX_ID_PREVIEW_PREV, [this] { OnPrevPage(); });
    OnCommandId(AFX_ID_PREVIEW_ZOOMIN, [this] { OnZoomIn(); });
    OnCommandId(AFX_ID_PREVIEW_ZOOMOUT, [this] { OnZoomOut(); });
    OnCommandId(AFX_ID_PREVIEW_PRINT, [this] { OnPreviewPrint(); });
    OnCommandId(AFX_ID_PREVIEW_CLOSE, [this] { OnPreviewClose(); });
}

CPreviewView::~CPreviewView() {
    EndPreview();
}

bool CPreviewView::SetPrintView(CView* printView, CPrintInfo* info) {
    if (!printView || !info)
        return false;
    m_printView = printView;
    m_pPreviewInfo = info;
    info->m_bPreview = true;
    // The prepare step gets info by pointer and may change its settings, so it runs before the
    // printer is made from them.
    if (!printView->OnPreparePrinting(info))
        return false;
    std::unique_ptr<QPrinter> printer = CreatePrinter(info->settings);
    const QRect page = printer->pageLayout().paintRectPixels(96);
    if (page.isEmpty())
        return false;
    m_sheet = CSize(page.width(), page.height());
    info->m_rectDraw = CRect(0, 0, m_sheet.cx, m_sheet.cy);
    QImage sheet = BlankSheet(m_sheet);
    {
        QPainter painter(&sheet);
        CDC dc(&painter, true);
        printView->OnBeginPrinting(&dc, info);
    }
    // Set only once the begin step has run, so that a preview refused above gets no end step.
    m_begun = true;
    PositionPage(info->GetMinPage());
    return true;
}

void CPreviewView::EndPreview() {
    if (!m_begun)
        return;
    // Cleared before the end step, so the destructor's call after OnPreviewClose finds nothing
    // left to do.
    m_begun = false;
    QImage sheet = BlankSheet(m_sheet);
    QPainter painter(&sheet);
    CDC dc(&painter, true);
    m_printView->OnEndPrinting(&dc, m_pPreviewInfo);
}

// With an 816x1056 sheet in a 408x600 client area the fit is min(0.5, 0.568) = 0.5, so the three
// states give 0.5, 0.75 and 1.0. The floor of 0.01 keeps the scale above zero when the client area
// is empty.
double CPreviewView::GetZoomScale() const {
    if (m_sheet.cx <= 0 || m_sheet.cy <= 0)
        return 1.0;
    const CSize client = IsWindow() ? GetClientRect().Size() : m_sheet;
    const double fit =
        std::max(0.01, std::min(double(client.cx) / m_sheet.cx, double(client.cy) / m_sheet.cy));
    switch (m_nZoomState) {
    case ZOOM_IN:
        return 1.0;
    case ZOOM_MIDDLE:
        return (fit + 1.0) / 2;
    default:
        return fit;
    }
}

void CPreviewView::PositionPage(uint32_t page) {
    if (!m_pPreviewInfo)
        return;
    // std::clamp needs its low bound not above its high one; with a minimum of 3 and a maximum of
    // 1 the inner max makes both 3.
    m_nCurrentPage = std::clamp(page, m_pPreviewInfo->GetMinPage(),
                                std::max(m_pPreviewInfo->GetMinPage(), m_pPreviewInfo->GetMaxPage()));
    const double scale = GetZoomScale();
    SetScrollSizes(MM_TEXT, CSize(int(m_sheet.cx * scale), int(m_sheet.cy * scale)));
    Invalidate(true);
}

void CPreviewView::OnNextPage() {
    if (m_pPreviewInfo && m_nCurrentPage + m_nPages - 1 < m_pPreviewInfo->GetMaxPage())
        PositionPage(m_nCurrentPage + 1);
}

void CPreviewView::OnPrevPage() {
    if (m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage())
        PositionPage(m_nCurrentPage - 1);
}

void CPreviewView::OnZoomIn() {
    if (m_nZoomState < ZOOM_IN) {
        ++m_nZoomState;
        PositionPage(m_nCurrentPage);
    }
}

void CPreviewView::OnZoomOut() {
    if (m_nZoomState > ZOOM_OUT) {
        --m_nZoomState;
        PositionPage(m_nCurrentPage);
    }
}

// Only the local copy of the print view is used after the close, and the preview's end step is
// over before the print job starts its own steps.
void CPreviewView::OnPreviewPrint() {
    CView* view = m_printView;
    OnPreviewClose();
    // The view's own File Print, which may do more around the job; a view without one runs the job.
    if (view && !view->OnCmdMsg(ID_FILE_PRINT)) {
        CPrintInfo info;
        view->RunPrintJob(info);
    }
}

void CPreviewView::OnPreviewClose() {
    EndPreview();
    // The window that holds the preview goes with it.
    if (auto* frame = dynamic_cast<PreviewFrame*>(GetParent()))
        frame->DestroyWindow();
    else
        DestroyWindow();
}

QImage CPreviewView::RenderPage(uint32_t page) {
    QImage sheet = BlankSheet(m_sheet);
    if (!m_begun)
        return sheet;
    QPainter painter(&sheet);
    CDC dc(&painter, true);
    m_pPreviewInfo->m_nCurPage = page;
    // Set again for each page, as the print view can clear it while preparing to stop the page
    // from being printed; the sheet then stays white.
    m_pPreviewInfo->m_bContinuePrinting = true;
    m_printView->OnPrepareDC(&dc, m_pPreviewInfo);
    if (m_pPreviewInfo->m_bContinuePrinting) {
        const int saved = dc.SaveDC();
        m_printView->OnPrint(&dc, m_pPreviewInfo);
        dc.RestoreDC(saved);
    }
    return sheet;
}

void CPreviewView::OnDraw(CDC* dc) {
    if (!m_begun)
        return;
    const double scale = GetZoomScale();
    const QImage sheet = RenderPage(m_nCurrentPage);
    dc->DrawImage(sheet, CRect(0, 0, int(m_sheet.cx * scale), int(m_sheet.cy * scale)));
}

void CPreviewView::OnSize(uint32_t type, int cx, int cy) {
    CScrollView::OnSize(type, cx, cy);
    // At ZOOM_IN the scale is fixed at 1.0, so a new window size changes the layout only in the
    // other two states.
    if (m_begun && m_nZoomState != ZOOM_IN)
        PositionPage(m_nCurrentPage);
}

PreviewFrame::PreviewFrame() = default;

PreviewFrame::~PreviewFrame() {
    // The view's widget is a child of ours; it goes first, with its object.
    m_view.reset();
    ReleaseWindow();
}

QWidget* PreviewFrame::CreateWidget(QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new QToolBar(w);
    layout->addWidget(m_bar);
    return w;
}

void PreviewFrame::OnClose() {
    if (m_view && m_view->IsWindow())
        m_view->OnPreviewClose();
    else
        DestroyWindow();
}

bool PreviewFrame::Open(std::unique_ptr<CPreviewView> view, CView* printView, const CRect& rect) {
    if (!view || !Create(nullptr, rect, 0, WS_POPUP))
        return false;
    m_view = std::move(view);
    if (!m_view->Create(this, CRect(0, 0, rect.Width(), rect.Height()), AFX_IDW_PANE_FIRST,
                        WS_CHILD | WS_VISIBLE)) {
        return false;
    }
    static_cast<QVBoxLayout*>(GetWidget()->layout())->addWidget(m_view->GetWidget(), 1);
    const struct {
        uint32_t id;
        const char* text;
    } buttons[] = {{AFX_ID_PREVIEW_PRINT, "Print..."},   {AFX_ID_PREVIEW_NEXT, "Next Page"},
                   {AFX_ID_PREVIEW_PREV, "Prev Page"},   {AFX_ID_PREVIEW_ZOOMIN, "Zoom In"},
                   {AFX_ID_PREVIEW_ZOOMOUT, "Zoom Out"}, {AFX_ID_PREVIEW_CLOSE, "Close"}};
    // The actions keep the handle, not a pointer, and look the window up on each click.
    const WndHandle target = m_view->GetSafeHwnd();
    for (const auto& b : buttons) {
        QObject::connect(m_bar->addAction(QString::fromUtf8(b.text)), &QAction::triggered, m_bar,
                         [target, id = b.id] {
                             if (CWnd* w = CWnd::FromHandle(target))
                                 w->SendMessage(WM_COMMAND, id, 0);
                         });
    }
    // Started last, so a refusal returns before the window is shown.
    if (!m_view->SetPrintView(printView, &m_state))
        return false;
    ShowWindow(SW_SHOW);
    return true;
}

bool CView::DoPrintPreview(uint32_t /*toolBarId*/, CView* printView,
                           const std::function<std::unique_ptr<CPreviewView>()>& makePreview) {
    // Dropping the old frame runs its view's end step if that is still due, so the old preview is
    // over before the new one begins.
    m_preview.reset();
    auto frame = std::make_unique<PreviewFrame>();
    CRect rect(0, 0, 800, 600);
    if (CFrameWnd* parent = GetParentFrame(); parent && parent->IsWindow())
        rect = parent->GetWindowRect();
    if (!frame->Open(makePreview ? makePreview() : std::make_unique<CPreviewView>(),
                     printView ? printView : this, rect))
        return false;
    m_preview = std::move(frame);
    return true;
}

// Closing a preview destroys its window but leaves the frame in m_preview, hence the window test.
CPreviewView* CView::GetPreview() const {
    return m_preview && m_preview->IsWindow() ? m_preview->GetPreviewView() : nullptr;
}

} // namespace vexa::ui
