// Printing and print preview of a page: the print job is a bracket (begin: crop, lock, legend room, sheet
// layout; end: room back, unlock) around one call per sheet.

#include "core/settings/global_set.h"
#include "graphics/comp/temporarily_modify_map_device_states.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/net_map.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/legend/dlg_highlight_graph.h"
#include "mapviewer/tracer/bezier_tracer.h"
#include "mapviewer/view/topology_base_view.h"
#include "mapwidget/preview/my_preview_view.h"
#include "platform/ui/app/preview_view.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/messages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

namespace ui = vexa::ui;
using ui::CPoint;
using ui::CRect;
using ui::CSize;

namespace {

constexpr unsigned kExtendNbrSign = 0x80;

// The print time of the information box; empty when the clock cannot be read or formatted.
std::string PrintTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == std::time_t(-1) || !localtime_r(&now, &local))
        return {};
    std::array<char, 128> text{};
    // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so the
    // buffer is used only on a non-zero result.
    return std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &local) ? text.data() : std::string();
}

} // namespace

void CTopologyBaseView::RegisterPageOutputCommands() {
    OnCommandId(ID_FILE_PRINT, [this] { OnFilePrint(); });
    OnCommandId(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    OnCommandId(ID_SEND_TO_IMAGE, [this] { OnSendtoImage(); });
    OnCommandId(ID_SEND_MAIL, [this] { OnSendVexaMail(); });
}

// ---- legend room

int CTopologyBaseView::LegendRoom(CNetMap* map) {
    // Without device colours a default legend box of 65 is assumed.
    const CRect bounds = map->GetColorCategorysBound(1.0);
    // The bounds are taken at zoom 1.0, so the room does not depend on the active zoom. A legend
    // 40 high gives 50, the default gives 75.
    return (bounds.IsRectEmpty() ? 65 : bounds.Height()) + 10;
}

CTopologyBaseView::LegendRoomMade CTopologyBaseView::MakeLegendRoom() {
    // The old size is recorded before anything changes, because the new size is derived from the
    // content's extent and the old one could not be worked out from it later. With an extent
    // bottom of 1000 and a room of 75 the page becomes 1075 high.
    const LegendRoomMade made{LegendRoom(m_pNetMap), m_pNetMap->GetNetMapSize()};
    const CRect extent = m_pNetMap->GetRealRect();
    m_pNetMap->OffsetMapContent(CSize(0, made.room));
    m_pNetMap->SetNetMapSize(CSize(extent.right, extent.bottom + made.room));
    return made;
}

void CTopologyBaseView::GiveLegendRoomBack(const LegendRoomMade& made) {
    // The room and the size as made: the legend's height may have changed since.
    m_pNetMap->OffsetMapContent(CSize(0, -made.room));
    m_pNetMap->SetNetMapSize(made.size);
}

// ---- print job

void CTopologyBaseView::OnFilePrint() {
    // Declared outside the if so that the changed device states last until RunPrintJob has
    // returned.
    std::optional<CTemporarilyModifyMapDeviceStates> marks;
    if (m_pNetMap && !m_pNetMap->IsExportExtendNbrSign())
        marks.emplace(m_pNetMap, kExtendNbrSign, false);
    ui::CPrintInfo info;
    RunPrintJob(info);
}

bool CTopologyBaseView::OnPreparePrinting(ui::CPrintInfo* info) {
    return DoPreparePrinting(info);
}

void CTopologyBaseView::OnBeginPrinting(ui::CDC* dc, ui::CPrintInfo* info) {
    // SendMessage returns only after the command has been handled, so the extent measured below
    // already reflects it. It also has to come before the lock.
    SendMessage(ui::WM_COMMAND, ID_CROP_SIZE, 0);
    if (!m_pNetMap)
        return;
    // Held until the end step, whatever happens below.
    m_pNetMap->Lock();
    // Set together with the lock and before dc and info are tested: OnEndPrinting unlocks only
    // when this flag is set, so the early return below still gets its unlock.
    m_bInPrint = true;
    if (!dc || !info)
        return;
    const bool legend = m_pLegend && m_pLegend->IsWindowVisible();
    m_pNetMap->SetPrintHighlightLegend(legend);
    if (legend) {
        // The room must exist before GetRealRect is read below, or the sheet count would miss the
        // strip added for the legend.
        m_printLegendRoom = MakeLegendRoom();
        m_pLegend->ShowWindow(ui::SW_HIDE);
    }
    ui::CDC* screen = GetDC();
    const int sx = screen->GetDeviceCaps(ui::LOGPIXELSX);
    const int sy = screen->GetDeviceCaps(ui::LOGPIXELSY);
    const int px = dc->GetDeviceCaps(ui::LOGPIXELSX);
    const int py = dc->GetDeviceCaps(ui::LOGPIXELSY);
    const int horz = dc->GetDeviceCaps(ui::HORZRES);
    const int vert = dc->GetDeviceCaps(ui::VERTRES);
    if (sx > 0 && sy > 0 && px > 0 && py > 0 && horz > 0 && vert > 0) {
        // Converts the printable area from printer to screen pixels: 4800 dots at 600 dpi on a 96
        // dpi screen give 4800 * 96 / 600 = 768. OnPrint uses these sizes as its window extent and
        // as the step from sheet to sheet.
        m_nPrintPageWidth = horz * sx / px;
        m_nPrintPageHeight = vert * sy / py;
        const CRect extent = m_pNetMap->GetRealRect();
        const double z = m_pNetMap->GetActiveZoom();
        // The zoomed extent is converted to printer dots and divided by the sheet; the 1 added
        // before truncation counts the sheet that is only partly filled. An extent of 1000 at zoom
        // 1 gives 6250 dots, 6250 / 4800 + 1 = 2.3, so 2 sheets.
        m_nPagesAcross = std::max(0, TruncateToInt(extent.right * z * px / sx / horz + 1));
        m_nPagesDown = std::max(0, TruncateToInt(extent.bottom * z * py / sy / vert + 1));
        // Sheets are numbered in an int: a page of more stops at the whole rows that fit.
        if (m_nPagesAcross > 0)
            m_nPagesDown = std::min(m_nPagesDown, INT32_MAX / m_nPagesAcross);
        info->SetMaxPage(static_cast<uint32_t>(m_nPagesAcross * m_nPagesDown));
        m_pNetMap->ComputeLabelRect(screen, z, 1, false);
    }
    ReleaseDC(screen);
}

void CTopologyBaseView::OnPrepareDC(ui::CDC* dc, ui::CPrintInfo* info) {
    CScrollView::OnPrepareDC(dc, info);
    if (!dc || !info || !dc->IsPrinting() || m_nPagesAcross <= 0)
        return;
    // A sheet farther out than the printer's coordinates reach is placed as far as they go.
    const int64_t sheet = static_cast<int64_t>(info->m_nCurPage) - 1;
    const auto origin = [](int64_t index, int extent) {
        return static_cast<int>(std::clamp<int64_t>(-index * extent, INT32_MIN, INT32_MAX));
    };
    // Sheets run left to right, then down. With 3 across, page 4 has index 3, so column 0 and row
    // 1: the origin moves up by one sheet height and not sideways. The test for m_nPagesAcross
    // above keeps the division from zero.
    dc->SetViewportOrg(origin(sheet % m_nPagesAcross, dc->GetDeviceCaps(ui::HORZRES)),
                       origin(sheet / m_nPagesAcross, dc->GetDeviceCaps(ui::VERTRES)));
}

void CTopologyBaseView::OnPrint(ui::CDC* dc, ui::CPrintInfo* info) {
    const int sheets = m_nPagesAcross * m_nPagesDown;
    if (!GetDocument() || !m_pNetMap || !dc || !info || sheets <= 0 ||
        info->m_nCurPage > static_cast<uint32_t>(sheets))
        return;
    const int sheet = static_cast<int>(info->m_nCurPage);
    m_pNetMap->SetLastPageFlag(sheet == sheets);

    CPathLinkBezier* path = m_pSelLinkBezier;
    const int16_t thick = path ? path->GetLineThick() : 0;
    if (path) {
        // The selected path is drawn one unit thicker for this sheet only. The saved thickness is
        // put back after drawing, otherwise the line would grow with each sheet.
        path->SetLineThick(static_cast<int16_t>(thick + 1));
        path->SetMarkSrcDest(true);
    }
    const int column = (sheet - 1) % m_nPagesAcross;
    const int row = (sheet - 1) / m_nPagesAcross;
    // The extents below take effect only in a mode that lets them be set, so the mode comes first.
    // A window of 768 units over 4800 dots prints 6.25 dots per unit, which keeps the page's
    // screen size on paper. The offsets add to the origin OnPrepareDC has set for the sheet.
    const int oldMode = dc->SetMapMode(ui::MM_ANISOTROPIC);
    dc->OffsetViewportOrg(m_ptPrintOffset.x, m_ptPrintOffset.y);
    dc->SetWindowExt(m_nPrintPageWidth, m_nPrintPageHeight);
    dc->SetViewportExt(dc->GetDeviceCaps(ui::HORZRES), dc->GetDeviceCaps(ui::VERTRES));
    dc->OffsetViewportOrg(dc->GetDeviceCaps(ui::PHYSICALOFFSETX), dc->GetDeviceCaps(ui::PHYSICALOFFSETY));
    // The sheet holds its share of the page and nothing else: the page draws only what meets the share, and
    // what crosses its edges is cut there, so no sheet carries the rest of the page unseen or paints past
    // the paper.
    const CRect share(column * m_nPrintPageWidth, row * m_nPrintPageHeight, (column + 1) * m_nPrintPageWidth,
                      (row + 1) * m_nPrintPageHeight);
    // The saved state lets RestoreDC remove the clip again while the mapping set above stays,
    // which the info box and the sheet number still need.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(share);
    m_pNetMap->SetVisualRect(share);
    const double zoom = m_pNetMap->GetActiveZoom();
    m_pNetMap->OnDraw(dc, zoom, Code(DrawMode::Print), false, true, false);
    if (m_pNetMap->GetNetMapType() == Code(PageType::Layer2)) {
        const CRect bounds = m_pNetMap->GetColorCategorysBound(zoom);
        CDlgHighlightGraph::DrawL2LinkKey(
            dc, CRect(bounds.right + 5, bounds.top, bounds.right + 155, bounds.bottom));
    }
    dc->RestoreDC(saved);
    // The map object outlives the print job, so the sheet's share must not stay behind as its
    // visual rectangle.
    m_pNetMap->SetVisualRect(CRect());
    if (path) {
        path->SetLineThick(thick);
        path->SetMarkSrcDest(false);
    }

    const CSize ext = dc->GetWindowExt();
    const ui::CPen oldPen = dc->SelectObject(ui::CPen(ui::PS_SOLID, 2, ui::RGB(0, 0, 0)));
    ui::CFont font;
    CDlgHighlightGraph::CreateLegendFont(font);
    const ui::CFont oldFont = dc->SelectObject(font);
    if (sheet == sheets)
        DrawInfoBox(dc, column, row, ext.cx, ext.cy);
    char number[32];
    std::snprintf(number, sizeof number, "%d/%d", sheet, static_cast<int>(info->GetMaxPage()));
    dc->TextOut(column * ext.cx + ext.cx / 2, (row + 1) * ext.cy - 50, number);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
    dc->SetMapMode(oldMode);
    // The flag is cleared before the call, so a ShowTracer that leads to another print pass does
    // not start itself again.
    if (m_bShowTracerPending) {
        m_bShowTracerPending = false;
        ShowTracer();
    }
}

void CTopologyBaseView::DrawInfoBox(ui::CDC* dc, int column, int row, int sheetWidth, int sheetHeight) {
    auto* doc = dynamic_cast<CTopologyBaseDoc*>(GetDocument());
    const std::string values[] = {doc ? doc->GetDispMapName() : std::string(), PrintTime(),
                                  CGlobalSet::Instance()->GetCurUser()};
    const char* const labels[] = {"Map Name", "Print Time", "Author"};
    // Coordinates are those of the whole page, so the sheet's column and row come in. On a 768 by
    // 1056 sheet in column 1, row 0 the box has its right edge at 1511, its top at 931 and its
    // bottom at 1006, the height at which OnPrint writes the sheet number.
    const int right = (column + 1) * sheetWidth - 25;
    const int top = (row + 1) * sheetHeight - 125;
    const int bottom = top + 75;
    const int labelWidth = dc->GetTextExtent("Workspace").cx;
    const int valueWidth = std::max(dc->GetTextExtent(values[0]).cx, dc->GetTextExtent(values[1]).cx);
    // The 20 units are 10 between label and divider and 5 on either side of the value. The box
    // grows leftwards with its text but stops 25 units inside the sheet's left edge.
    const int left = std::max(column * sheetWidth + 25, right - valueWidth - labelWidth - 20);
    const int divider = left + labelWidth + 10;
    for (int y = top; y <= bottom; y += 25) {
        dc->MoveTo(left, y);
        dc->LineTo(right, y);
    }
    for (const int x : {left, divider, right}) {
        dc->MoveTo(x, top);
        dc->LineTo(x, bottom);
    }
    for (int i = 0; i < 3; ++i) {
        dc->TextOut(left + 5, top + 5 + 25 * i, labels[i]);
        dc->TextOut(divider + 5, top + 5 + 25 * i, values[i]);
    }
}

void CTopologyBaseView::OnEndPrinting(ui::CDC*, ui::CPrintInfo*) {
    // The flag shows that the begin step took the lock, and with it that m_pNetMap was set.
    // Without it there is nothing to undo, and an unlock would have no matching lock.
    if (!m_bInPrint)
        return;
    m_bInPrint = false;
    // The begin step's own record: the page's legend flag may have been changed meanwhile.
    if (m_printLegendRoom) {
        // The exchange empties the record as it is used, so the content is moved back only once
        // and the next job starts without a room.
        GiveLegendRoomBack(*std::exchange(m_printLegendRoom, std::nullopt));
        if (m_pLegend)
            m_pLegend->ShowWindow(ui::SW_SHOW);
        m_pNetMap->SetPrintHighlightLegend(false);
    }
    // Unlocking comes last, so the page is back at its own size and position before the lock is
    // given up.
    m_pNetMap->Unlock();
}

// ---- preview

void CTopologyBaseView::OnFilePrintPreview() {
    SendMessage(ui::WM_COMMAND, ID_CROP_SIZE, 0);
    if (!DoPrintPreview(IDR_PREVIEW_TOOLBAR, this, [] { return std::make_unique<CMyPreviewView>(); }))
        ui::AfxMessageBox(ui::Resources::Instance().LoadString(IDS_COMMAND_FAILED),
                          ui::MB_OK | ui::MB_ICONSTOP);
    // Reached after a failed preview too, once the message has been closed.
    OnFileUndo();
}
