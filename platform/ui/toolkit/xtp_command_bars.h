#pragma once
// The command bars of a window: its docked tool bars, with their own command icon map, and the menu
// tracking of the toolkit. Pop-up menus go through the layer's pop-up menu service, so a test scripts them
// like any other.

#include "platform/ui/gdi/types.h"
#include "platform/ui/toolkit/xtp_image_manager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {

class CMenu;
class CWnd;
class CXTPPaintManager;
class CXTPToolBar;

// Where a bar docks.
constexpr int xtpBarTop = 0;

class CXTPCommandBars {
public:
    // The bars of site (borrowed), stacked at its top.
    explicit CXTPCommandBars(CWnd* site = nullptr);
    ~CXTPCommandBars();

    // A new tool bar under the title, docked at position; the command bars own it.
    CXTPToolBar* Add(const std::string& title, int position);
    int GetCount() const { return static_cast<int>(m_bars.size()); }
    CXTPToolBar* GetAt(int index) const;
    CXTPImageManager* GetImageManager() { return &m_images; }
    // The window that owns the bars and hears their controls' notices; null when none was given.
    CWnd* GetSite() const { return m_site; }
    // How the bars' entries draw; the command bars take the manager over. Never null.
    void SetPaintManager(std::unique_ptr<CXTPPaintManager> manager);
    CXTPPaintManager* GetPaintManager() const;
    // The height the docked bars take at the top of the site.
    int GetDockedHeight() const;

    // Shows menu at (x, y) in screen coordinates for window, which receives the chosen command unless
    // TPM_RETURNCMD asks for it as the result. The exclusion rectangle and the command bars play no part.
    // Without TPM_RETURNCMD the result is non-zero when a command was chosen.
    static int TrackPopupMenu(CMenu* menu, uint32_t flags, int x, int y, CWnd* window,
                              const CRect* excludeRect = nullptr, CXTPCommandBars* commandBars = nullptr);

private:
    CWnd* m_site;
    std::vector<std::unique_ptr<CXTPToolBar>> m_bars;
    CXTPImageManager m_images;
    std::unique_ptr<CXTPPaintManager> m_paintManager;
};

} // namespace vexa::ui
