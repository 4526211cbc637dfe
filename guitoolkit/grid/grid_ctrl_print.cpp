// Printing the whole table on one or more pages, each with a title, the headings, the cells and a footer.
#include "guitoolkit/grid/grid_ctrl.h"

#include "platform/ui/app/print_info.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/print_dialog.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/gdi/dc.h"

#include <QPrinter>

#include <cmath>
#include <cstdio>

namespace ui = vexa::ui;

namespace {

// The string resource that PrintDocumentName() tries first for the print job's name.
constexpr uint32_t kAppTitleString = 57344;
constexpr const char* kMeasureText = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
constexpr uint32_t kLineFormat = ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_NOPREFIX;

// Shifts what is drawn afterwards by moving the window origin the other way: a dy of -30 makes
// logical y 0 land 30 units lower on the page, a positive dy moves drawing back up.
void Offset(ui::CDC* dc, int dx, int dy) {
    const ui::CPoint org = dc->GetWindowOrg();
    dc->SetWindowOrg(org.x + dx, org.y + dy);
}

} // namespace

// The string resource wins; if it is empty, the nearest ancestor window with a non-empty text
// supplies the name. Without either, the name is empty.
std::string CGridCtrl::PrintDocumentName() const {
    std::string name = ui::Resources::Instance().LoadString(kAppTitleString);
    for (ui::CWnd* wnd = GetParent(); name.empty() && wnd; wnd = wnd->GetParent())
        name = wnd->GetWindowText();
    return name;
}

// Runs the whole job: asks for the printer, lets OnBeginPrinting() paginate, calls OnPrint() once
// per page, then OnEndPrinting(). Returns false if the dialog is not confirmed, no device context
// is available, or a new page cannot be started.
bool CGridCtrl::Print(const std::string& title) {
    ui::PrintDialogRequest req;
    if (ui::CWinApp* app = ui::CWinApp::Get())
        req.current = app->GetPrinterSettings();
    req.current.pageRange = false;
    req.parent = this;
    const ui::PrintDialogResult answer = ui::UiServices::PrintDialog().Run(req);
    if (answer.code != ui::IDOK)
        return false;
    ui::PrinterSettings settings = answer.settings;
    // Cleared again because the settings come back from the dialog; the loop below prints every
    // page.
    settings.pageRange = false;
    std::unique_ptr<QPrinter> printer = ui::CreatePrinter(settings);
    printer->setDocName(QString::fromStdString(PrintDocumentName()));
    // Declared after the printer, so it is destroyed before the device it paints on.
    ui::CDC dc(static_cast<QPagedPaintDevice*>(printer.get()));
    if (!dc.GetSafeHdc())
        return false;
    ui::CPrintInfo info;
    info.settings = settings;
    info.m_rectDraw = ui::CRect(0, 0, dc.GetDeviceCaps(ui::HORZRES), dc.GetDeviceCaps(ui::VERTRES));
    OnBeginPrinting(&dc, &info);
    bool ok = true;
    // The upper bound is the page count that OnBeginPrinting() stored in info, so that call has to
    // come first.
    for (uint32_t page = info.GetMinPage(); page <= info.GetMaxPage(); ++page) {
        // The printer already stands on its first page; only later pages need newPage().
        if (page != info.GetMinPage() && !printer->newPage()) {
            ok = false;
            break;
        }
        info.m_nCurPage = page;
        // OnPrint() changes the mapping mode, extents and colours; restoring them lets each page
        // start from the same state.
        const int saved = dc.SaveDC();
        OnPrint(&dc, &info, title);
        dc.RestoreDC(saved);
    }
    OnEndPrinting(&dc, &info);
    if (!ok)
        printer->abort();
    return ok;
}

// Lists the first row or column of each page by filling pages greedily up to room. With a first
// index of 1, a room of 100 and sizes 40, 40, 40, the third item brings the sum to 120, so the
// result is {1, 3}. The list has at least one entry even when there are no data rows or columns;
// hidden items count as size 0.
std::vector<int> CGridCtrl::PageStarts(bool columns, int room) const {
    const int first = columns ? m_nFixedCols : m_nFixedRows;
    const int count = columns ? m_nCols : m_nRows;
    std::vector<int> starts{first};
    int sum = 0;
    for (int i = first; i < count; ++i) {
        const int size = std::max(columns ? GetColumnWidth(i) : GetRowHeight(i), 0);
        sum += size;
        if (sum > room) {
            starts.push_back(i);
            sum = size;
        }
    }
    return starts;
}

// Sets up the font, logical page size, room for cells and page count that OnPrint() and its
// helpers read. All later drawing is in logical units, which OnPrint() maps onto the paper.
void CGridCtrl::OnBeginPrinting(ui::CDC* dc, ui::CPrintInfo* info) {
    if (!dc || !info)
        return;
    ui::CDC* screen = GetDC();
    if (!screen)
        return;
    const int screenX = screen->GetDeviceCaps(ui::LOGPIXELSX);
    const int screenY = screen->GetDeviceCaps(ui::LOGPIXELSY);
    const int printerX = dc->GetDeviceCaps(ui::LOGPIXELSX);
    const int printerY = dc->GetDeviceCaps(ui::LOGPIXELSY);

    ui::LOGFONT lf;
    lf.lfHeight = -10;
    lf.lfWeight = 400;
    lf.SetFaceName("Arial");
    // Kept in a member because the page methods select it again; OnEndPrinting() drops it.
    m_PrinterFont = ui::CFont(lf);
    const ui::CFont old = dc->SelectObject(m_PrinterFont);

    // The average character width over 52 characters, so both uses of 52 have to change together.
    // Margins are counted in this width, header, footer and gap in the line height.
    const ui::CSize measured = dc->GetTextExtent(std::string(kMeasureText, 52));
    m_CharSize = ui::CSize(measured.cx / 52, measured.cy);

    m_PhysicalPageSize = ui::CSize(dc->GetDeviceCaps(ui::HORZRES), dc->GetDeviceCaps(ui::VERTRES));
    const int margins = (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;
    if (m_bWysiwygPrinting) {
        // Printer pixels become screen pixels, then shrink to three quarters, which enlarges the
        // output by a third. For example, 4800 pixels at 600 dpi on a 96 dpi screen give 768, then
        // 576 logical units. Multiplying before dividing keeps the integer precision.
        m_LogicalPageSize.cx = m_PhysicalPageSize.cx * screenX / std::max(printerX, 1) * 3 / 4;
        m_LogicalPageSize.cy = m_PhysicalPageSize.cy * screenY / std::max(printerY, 1) * 3 / 4;
    } else {
        // Otherwise the page is made wide enough for all columns plus margins, and its height
        // follows the paper's proportions: a logical width of 1000 on 4800 x 6400 pixels gives a
        // height of 1333.
        m_LogicalPageSize.cx = margins + GetVirtualWidth();
        m_LogicalPageSize.cy =
            static_cast<int>(std::lround(static_cast<double>(m_LogicalPageSize.cx) * m_PhysicalPageSize.cy /
                                         std::max(m_PhysicalPageSize.cx, 1)));
    }
    // What is left for data rows after header, footer, a gap next to each, and the heading rows
    // that repeat on every page.
    m_nPageHeight = m_LogicalPageSize.cy - (m_nHeaderHeight + m_nFooterHeight + 2 * m_nGap) * m_CharSize.cy -
                    GetFixedRowHeight();
    m_nPageWidth = m_LogicalPageSize.cx - GetFixedColumnWidth() - margins;
    const int down = static_cast<int>(PageStarts(false, m_nPageHeight).size());
    // Only the WYSIWYG mode spreads columns over several pages; the other mode has scaled them to
    // fit one.
    m_nPageMultiplier = m_bWysiwygPrinting ? static_cast<int>(PageStarts(true, m_nPageWidth).size()) : 1;
    m_nNumPages = down * m_nPageMultiplier;

    info->SetMaxPage(static_cast<uint16_t>(m_nNumPages));
    info->m_nCurPage = 1;
    ReleaseDC(screen);
    dc->SelectObject(old);
}

void CGridCtrl::OnEndPrinting(ui::CDC* /*dc*/, ui::CPrintInfo* /*info*/) {
    m_PrinterFont = ui::CFont();
}

// Draws one page in bands (title, fixed columns, headings, cells, footer), moving the window
// origin between them so that each helper can draw from its own 0, 0.
void CGridCtrl::OnPrint(ui::CDC* dc, ui::CPrintInfo* info, const std::string& title) {
    if (!dc || !info)
        return;
    const ui::CFont old = dc->SelectObject(m_PrinterFont);
    // The mode is set before the extents, since GDI ignores extents in its fixed-scale modes.
    // Together they stretch the logical page over the physical one.
    dc->SetMapMode(ui::MM_ANISOTROPIC);
    dc->SetWindowExt(m_LogicalPageSize);
    dc->SetViewportExt(m_PhysicalPageSize);
    dc->SetWindowOrg(-m_CharSize.cx * m_nLeftMargin, 0);

    const int margins = (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;
    info->m_rectDraw = ui::CRect(0, 0, m_LogicalPageSize.cx - margins, m_nHeaderHeight * m_CharSize.cy);
    PrintHeader(dc, info, title);
    const int fixedHeight = GetFixedRowHeight();
    const int fixedWidth = GetFixedColumnWidth();
    // Now y 0 is the top of the first data row, below the title, the gap and the headings.
    Offset(dc, 0, -(m_nHeaderHeight + m_nGap) * m_CharSize.cy - fixedHeight);

    // Pages run row-page by row-page, the pages across one after the other.
    const int across = std::max(m_nPageMultiplier, 1);
    const int page = static_cast<int>(info->m_nCurPage);
    // With 3 pages across, page 5 gives pageRow (5 + 2) / 3 = 2 and pageCol 5 % 3 - 1 = 1: second
    // band of rows, second set of columns. pageRow counts from 1, pageCol from 0.
    const int pageRow = (page + across - 1) / across;
    const int pageCol = (page % across == 0 ? across : page % across) - 1;
    const std::vector<int> rowStarts = PageStarts(false, m_nPageHeight);
    const std::vector<int> colStarts = PageStarts(true, m_nPageWidth);
    // An index past the list yields m_nRows or m_nCols, so the drawing loops find nothing to draw.
    m_nCurrPrintRow =
        pageRow - 1 < static_cast<int>(rowStarts.size()) ? rowStarts[size_t(pageRow - 1)] : m_nRows;
    m_nCurrPrintCol = pageCol < static_cast<int>(colStarts.size()) ? colStarts[size_t(pageCol)] : m_nCols;

    PrintRowButtons(dc, info);

    info->m_rectDraw.bottom = fixedHeight;
    Offset(dc, 0, fixedHeight);
    // The leftmost page also shows the headings above the fixed columns. PrintRowCells() takes its
    // start column and width limit from members, so both are widened for this call and put back
    // before the data cells use them.
    if (pageCol == 0) {
        const int keepCol = m_nCurrPrintCol;
        m_nPageWidth += fixedWidth;
        m_nCurrPrintCol = 0;
        PrintColumnHeadings(dc, info);
        m_nPageWidth -= fixedWidth;
        m_nCurrPrintCol = keepCol;
        Offset(dc, -fixedWidth, 0);
    } else {
        // Further pages shift right first, so their headings start beside the fixed columns,
        // directly above their own data columns.
        Offset(dc, -fixedWidth, 0);
        PrintColumnHeadings(dc, info);
    }
    Offset(dc, 0, -fixedHeight);

    ui::CRect rect;
    // Rectangles here have inclusive edges; starting at -1 puts the first row's top at 0.
    rect.bottom = -1;
    bool firstRow = true;
    for (int row = m_nCurrPrintRow; row < m_nRows; ++row) {
        const int height = GetRowHeight(row);
        if (height <= 0)
            continue; // hidden rows take no room
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + height - 1;
        if (rect.bottom > m_nPageHeight)
            break;
        PrintRowCells(dc, row, rect, !firstRow, false);
        firstRow = false;
    }

    info->m_rectDraw.bottom = m_nFooterHeight * m_CharSize.cy;
    // Puts y 0 at the footer's height above the bottom of the logical page, however many rows were
    // drawn.
    dc->SetWindowOrg(-m_CharSize.cx * m_nLeftMargin, m_nFooterHeight * m_CharSize.cy - m_LogicalPageSize.cy);
    PrintFooter(dc, info);
    dc->SetWindowOrg(0, 0);
    dc->SelectObject(old);
}

// Draws one row from m_nCurrPrintCol until a cell would pass m_nPageWidth. The caller sets the
// rectangle's top and bottom; left and right are overwritten here. With leftLineFirst the first
// visible cell gets a left line, otherwise only column 0 does.
void CGridCtrl::PrintRowCells(ui::CDC* dc, int row, ui::CRect& rect, bool topOverlap, bool leftLineFirst) {
    rect.right = -1;
    bool first = true;
    for (int col = m_nCurrPrintCol; col < m_nCols; ++col) {
        const int width = GetColumnWidth(col);
        if (width <= 0)
            continue;
        rect.left = rect.right + 1;
        rect.right = rect.left + width - 1;
        if (rect.right > m_nPageWidth)
            break;
        if (CGridCell* cell = GetCell(row, col))
            cell->PrintCell(dc, row, col, rect);
        PrintGridLines(dc, rect, col != 0, topOverlap, row == 0, leftLineFirst ? first : col == 0);
        first = false;
    }
}

// Each cell draws its bottom and right lines; top and left lines are added only where asked, so
// shared edges are not drawn twice. GDI's LineTo leaves out the end point, so the overlap starts
// one unit earlier: after a cell spanning 0 to 9, the next one's bottom line starts at 9 and
// closes the gap.
void CGridCtrl::PrintGridLines(ui::CDC* dc, const ui::CRect& rect, bool leftOverlap, bool topOverlap,
                               bool topLine, bool leftLine) const {
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_HORZ) {
        const int left = rect.left - (leftOverlap ? 1 : 0);
        dc->MoveTo(left, rect.bottom);
        dc->LineTo(rect.right, rect.bottom);
        if (topLine) {
            dc->MoveTo(left, rect.top);
            dc->LineTo(rect.right, rect.top);
        }
    }
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_VERT) {
        const int top = rect.top - (topOverlap ? 1 : 0);
        dc->MoveTo(rect.right, top);
        dc->LineTo(rect.right, rect.bottom);
        if (leftLine) {
            dc->MoveTo(rect.left, top);
            dc->LineTo(rect.left, rect.bottom);
        }
    }
}

void CGridCtrl::PrintColumnHeadings(ui::CDC* dc, ui::CPrintInfo* /*info*/) {
    const ui::CFont old = dc->SelectObject(m_PrinterFont);
    ui::CRect rect;
    rect.bottom = -1;
    for (int row = 0; row < m_nFixedRows; ++row) {
        const int height = GetRowHeight(row);
        if (height <= 0)
            continue;
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + height - 1;
        PrintRowCells(dc, row, rect, row != 0, true);
    }
    dc->SelectObject(old);
}

// Prints the fixed columns beside the data rows. It skips hidden rows and stops at the page height
// exactly as the row loop in OnPrint() does; the two must stay alike or the rows no longer line
// up.
void CGridCtrl::PrintRowButtons(ui::CDC* dc, ui::CPrintInfo* /*info*/) {
    const ui::CFont old = dc->SelectObject(m_PrinterFont);
    ui::CRect rect;
    rect.bottom = -1;
    bool firstRow = true;
    for (int row = m_nCurrPrintRow; row < m_nRows; ++row) {
        const int height = GetRowHeight(row);
        if (height <= 0)
            continue;
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + height - 1;
        if (rect.bottom > m_nPageHeight)
            break;
        rect.right = -1;
        for (int col = 0; col < m_nFixedCols; ++col) {
            const int width = GetColumnWidth(col);
            if (width <= 0)
                continue;
            rect.left = rect.right + 1;
            rect.right = rect.left + width - 1;
            if (CGridCell* cell = GetCell(row, col))
                cell->PrintCell(dc, row, col, rect);
            PrintGridLines(dc, rect, col != 0, !firstRow, firstRow, col == 0);
        }
        firstRow = false;
    }
    dc->SelectObject(old);
}

// The rule under the title is drawn even when the title is empty.
void CGridCtrl::PrintHeader(ui::CDC* dc, ui::CPrintInfo* info, const std::string& title) {
    ui::LOGFONT lf = m_PrinterFont.GetLogFont();
    lf.lfWeight = 700;
    const ui::CFont old = dc->SelectObject(ui::CFont(lf));
    dc->SetBkMode(ui::TRANSPARENT);
    ui::CRect rect = info->m_rectDraw;
    if (!title.empty())
        dc->DrawText(title, &rect, ui::DT_CENTER | kLineFormat);
    dc->SelectObject(old);
    const ui::GdiObject pen = dc->SelectStockObject(ui::BLACK_PEN);
    dc->MoveTo(info->m_rectDraw.left, info->m_rectDraw.bottom);
    dc->LineTo(info->m_rectDraw.right, info->m_rectDraw.bottom);
    dc->SelectObject(pen);
}

std::tm CGridCtrl::PrintTime() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The time is taken anew for each page, so the footers of a long job can show different times.
void CGridCtrl::PrintFooter(ui::CDC* dc, ui::CPrintInfo* info) {
    char page[64];
    std::snprintf(page, sizeof page, "第%d页 共%d页", static_cast<int>(info->m_nCurPage),
                  static_cast<int>(info->GetMaxPage()));
    const std::tm t = PrintTime();
    char date[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Nothing is zero-padded:
    // five past nine prints as 9:5.
    std::snprintf(date, sizeof date, "%d-%d-%d %d:%d:%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    const ui::GdiObject pen = dc->SelectStockObject(ui::BLACK_PEN);
    dc->MoveTo(info->m_rectDraw.left, info->m_rectDraw.top);
    dc->LineTo(info->m_rectDraw.right, info->m_rectDraw.top);
    dc->SelectObject(pen);

    ui::LOGFONT lf = m_PrinterFont.GetLogFont();
    lf.lfWeight = 700;
    const ui::CFont old = dc->SelectObject(ui::CFont(lf));
    dc->SetBkMode(ui::TRANSPARENT);
    dc->SetTextColor(ui::RGB(0, 0, 0));
    ui::CRect rect = info->m_rectDraw;
    dc->DrawText(page, &rect, ui::DT_LEFT | kLineFormat);
    // DrawText gets a pointer to the rectangle, so the second text starts from a fresh copy.
    rect = info->m_rectDraw;
    dc->DrawText(date, &rect, ui::DT_RIGHT | kLineFormat);
    dc->SelectObject(old);
}
