/*
 * Creates and owns a window's tool bars, stacks them from the top of the site and supplies the
 * paint manager their entries draw with.
 */
#include "platform/ui/toolkit/xtp_command_bars.h"

#include "platform/ui/dlg/menu.h"
#include "platform/ui/toolkit/xtp_paint_manager.h"
#include "platform/ui/toolkit/xtp_tool_bar.h"

#include <QWidget>

namespace vexa::ui {

namespace {
constexpr int kBarHeight = 28;
} // namespace

CXTPCommandBars::CXTPCommandBars(CWnd* site) : m_site(site) {}

CXTPCommandBars::~CXTPCommandBars() = default;

CXTPToolBar* CXTPCommandBars::Add(const std::string& title, int) {
    auto bar = std::make_unique<CXTPToolBar>();
    bar->SetTitle(title);
    bar->SetCommandBars(this);
    if (m_site && m_site->IsWindow()) {
        // Taken before the new bar joins the list, so it lands below the others: with two bars in
        // place the third spans 56 to 84.
        const int top = GetDockedHeight();
        bar->Create(m_site, CRect(0, top, m_site->GetClientRect().Width(), top + kBarHeight), AFX_IDW_TOOLBAR,
                    WS_CHILD | WS_VISIBLE);
    }
    m_bars.push_back(std::move(bar));
    // The bars are held by pointer, so this address stays valid when the vector grows.
    return m_bars.back().get();
}

CXTPToolBar* CXTPCommandBars::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_bars[static_cast<size_t>(index)].get() : nullptr;
}

void CXTPCommandBars::SetPaintManager(std::unique_ptr<CXTPPaintManager> manager) {
    m_paintManager = std::move(manager);
}

CXTPPaintManager* CXTPCommandBars::GetPaintManager() const {
    return m_paintManager ? m_paintManager.get() : CXTPPaintManager::Default();
}

int CXTPCommandBars::GetDockedHeight() const {
    int height = 0;
    // A bar added without a site window has no window of its own and takes no height.
    for (const auto& bar : m_bars)
        if (bar->IsWindow())
            height += kBarHeight;
    return height;
}

int CXTPCommandBars::TrackPopupMenu(CMenu* menu, uint32_t flags, int x, int y, CWnd* window, const CRect*,
                                    CXTPCommandBars*) {
    if (!menu)
        return 0;
    // The qualified name is needed, because the member function hides the free one.
    return static_cast<int>(vexa::ui::TrackPopupMenu(*menu, flags, CPoint(x, y), window));
}

} // namespace vexa::ui
