// Export of a page as a PNG image, "Copy to Image" and mailing the map. The export leaves the page as it
// found it on every way out: legend room, device marks, zoom and lock.

#include "core/base/pathname.h"
#include "graphics/comp/temporarily_modify_map_device_states.h"
#include "graphics/kinds.h"
#include "graphics/map/net_map.h"
#include "guitoolkit/dialogs/file_dialog_ex.h"
#include "guitoolkit/image/save_helper.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/legend/dlg_highlight_graph.h"
#include "mapviewer/view/topology_base_view.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace ui = vexa::ui;
using ui::CRect;
using ui::CSize;

namespace {

constexpr unsigned kExportNbrSignBit = 0x80;
constexpr double kZoomStep = 0.05;
constexpr double kLowestZoom = 0.000001;
constexpr int kThumbWidth = 800;
constexpr int kThumbHeight = 600;

int64_t g_exportPixelLimit = 0;

// Runs its action when the scope ends.
class ScopeExit {
public:
    explicit ScopeExit(std::function<void()> action) : m_action(std::move(action)) {}
    ~ScopeExit() { m_action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    std::function<void()> m_action;
};

// False with lackOfMemory set when the bitmap is too large, for memory or for the limit; false without it
// for any other failure.
bool MakeExportBitmap(ui::CBitmap& bitmap, ui::CDC* dc, int width, int height, bool& lackOfMemory) {
    lackOfMemory = false;
    if (g_exportPixelLimit > 0 && int64_t(width) * height > g_exportPixelLimit) {
        lackOfMemory = true;
        return false;
    }
    if (bitmap.CreateCompatibleBitmap(dc, width, height))
        return true;
    lackOfMemory = bitmap.GetLastError() == ui::ERROR_NOT_ENOUGH_MEMORY;
    return false;
}

// Within 800 x 600 keeping the proportions, when the image exceeds that in both directions; else empty.
CSize ThumbnailSize(int width, int height) {
    const double sx = double(kThumbWidth) / width;
    const double sy = double(kThumbHeight) / height;
    if (sx >= 1 || sy >= 1)
        return {};
    if (sx > sy)
        return CSize(static_cast<int>(int64_t(width) * kThumbHeight / height), kThumbHeight);
    return CSize(kThumbWidth, static_cast<int>(int64_t(height) * kThumbWidth / width));
}

// A chosen image name keeps ".png" in any case; any other extension is replaced by it, and a name without
// one gets it appended: the file holds PNG data whatever was typed.
std::string ImageFileName(const std::string& path) {
    const Pathname chosen(path);
    std::string ext = chosen.fileExt();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".png")
        return path;
    return path.substr(0, path.size() - ext.size()) + ".png";
}

} // namespace

void CTopologyBaseView::SetExportPixelLimit(int64_t pixels) {
    g_exportPixelLimit = pixels;
}

int CTopologyBaseView::Exportpng(const char* path, bool thumbnail, bool forceLegend, bool l2Legend) {
    if (!path || !m_pNetMap)
        return -1;
    // Left in reverse order: contexts, legend room, lock, device marks, cursor.
    ui::CWaitCursor wait;
    std::optional<CTemporarilyModifyMapDeviceStates> marks;
    if (!m_pNetMap->IsExportExtendNbrSign())
        marks.emplace(m_pNetMap, kExportNbrSignBit, false);
    m_pNetMap->Lock();
    ScopeExit unlock([this] { m_pNetMap->Unlock(); });

    const bool legend = IsLengendVisible() || forceLegend;
    // A print job under way (the preview open) keeps its own legend flag.
    const bool printLegend = m_pNetMap->GetPrintHighlightLegend();
    m_pNetMap->SetPrintHighlightLegend(legend);
    std::optional<LegendRoomMade> made;
    if (legend)
        made = MakeLegendRoom();
    ScopeExit room([this, &made, printLegend] {
        if (made)
            GiveLegendRoomBack(*made);
        m_pNetMap->SetPrintHighlightLegend(printLegend);
    });

    ui::CDC* screen = GetDC();
    ScopeExit release([this, screen] { ReleaseDC(screen); });
    ui::CDC mem;
    mem.CreateCompatibleDC(screen);

    const double zoom = m_pNetMap->GetActiveZoom();
    const CSize page = m_pNetMap->GetNetMapSize();
    ui::CBitmap bitmap;
    double z = zoom;
    for (int i = 0;; ++i) {
        z = zoom - i * kZoomStep;
        if (z <= kLowestZoom)
            return -1;
        bool lackOfMemory = true;
        const double width = page.cx * z, height = page.cy * z;
        // A size past the integer range is too large, like one past memory.
        const bool fits = width < double(INT_MAX) && height < double(INT_MAX);
        if (fits &&
            MakeExportBitmap(bitmap, screen, static_cast<int>(width), static_cast<int>(height), lackOfMemory))
            break;
        if (!lackOfMemory)
            return -1;
    }
    const CSize size = bitmap.GetSize();

    ui::CBitmap* previous = mem.SelectObject(&bitmap);
    const bool smaller = z != zoom;
    if (smaller) {
        // Only for this drawing; the labels are placed again for the zoom either way.
        m_pNetMap->SetActiveZoom(z);
        m_pNetMap->InvalidLabelRect();
    }
    m_pNetMap->SetVisualRect(CRect(0, 0, size.cx, size.cy));
    DoDraw(&mem, false);
    m_pNetMap->OnDrawColorSchema(&mem, z, Code(DrawMode::Screen));
    if (legend && l2Legend && m_pNetMap->GetNetMapType() == Code(PageType::Layer2)) {
        const CRect bounds = m_pNetMap->GetColorCategorysBound(z);
        CDlgHighlightGraph::DrawL2LinkKey(
            &mem, CRect(bounds.right + 5, bounds.top, bounds.right + 155, bounds.bottom));
    }
    if (smaller) {
        m_pNetMap->SetActiveZoom(zoom);
        m_pNetMap->InvalidLabelRect();
    }

    ui::CBitmap thumb;
    const ui::CBitmap* image = &bitmap;
    if (const CSize t = thumbnail ? ThumbnailSize(size.cx, size.cy) : CSize(); t.cx > 0 && t.cy > 0) {
        bool lackOfMemory = false;
        if (MakeExportBitmap(thumb, screen, t.cx, t.cy, lackOfMemory)) {
            ui::CDC thumbDC;
            thumbDC.CreateCompatibleDC(screen);
            ui::CBitmap* thumbPrevious = thumbDC.SelectObject(&thumb);
            thumbDC.SetStretchBltMode(ui::COLORONCOLOR);
            thumbDC.StretchBlt(0, 0, t.cx, t.cy, &mem, 0, 0, size.cx, size.cy, ui::SRCCOPY);
            thumbDC.SelectObject(thumbPrevious);
            image = &thumb;
        }
    }
    mem.SelectObject(previous);
    if (image == &thumb)
        bitmap.DeleteObject(); // only the thumbnail is written
    return SaveHelper::pngWrite(path, screen, *image, "");
}

void CTopologyBaseView::OnSendtoImage() {
    if (!m_pNetMap)
        return;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    auto* doc = dynamic_cast<CTopologyBaseDoc*>(GetDocument());
    const Pathname package(doc ? doc->GetZipPath() : std::string());
    CFileDialogEx dlg(false, "png", package.dir() + package.fileHead(),
                      ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT, "Files (*.png)|*.png||", this, 259);
    if (dlg.DoModal() == ui::IDOK) {
        const std::string chosen = dlg.GetPathName();
        const std::string path = ImageFileName(chosen);
        // The dialog asked about replacing the name as typed; a file under the name written is asked about
        // here.
        std::error_code exists;
        if (path == chosen || !std::filesystem::exists(path, exists) ||
            ui::AfxMessageBox(Pathname(path).file() + " already exists.\nDo you want to replace it?",
                              ui::MB_YESNO | ui::MB_ICONWARNING) == ui::IDYES) {
            if (Exportpng(path.c_str(), false, false, true) != 0)
                ui::AfxMessageBox("The image could not be written to " + path + ".",
                                  ui::MB_OK | ui::MB_ICONWARNING);
        }
    }
    if (!ec)
        std::filesystem::current_path(folder, ec);
}

void CTopologyBaseView::OnSendVexaMail() {
    if (!m_pNetMap || !GetDocument())
        return;
    const std::string path = GetDocument()->GetPathName();
    if (!Pathname(path).exists())
        return;
    if (!ui::MailAttachment(path))
        log4cpp::Category::getInstance("gui").warn(std::string("The mail composer did not take ") + path);
}
