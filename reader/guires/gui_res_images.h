#pragma once
// The program's own small images, drawn with QPainter rather than shipped as files, and registered with
// the UI layer's resources under their ids: the icons of the map data trees (16 x 16), the data browser's
// window icon (32 x 32), the standard tool bar's images, the tree strip 3497 (nine 16 x 16 images on pure
// green, the colour that becomes transparent), the page view's zoom bar and its thumb (on magenta, the key
// colour of their top-left pixel), and the side pane group's handles, collapsed and open.

#include <cstdint>
#include <vector>

namespace guires {

// Draws and registers every image; calling it again replaces them. Needs the GUI application.
void InitGuiResImages();

// The ids InitGuiResImages registers.
std::vector<uint32_t> IconIds();
inline constexpr uint32_t kTreeStripId = 3497;
// The standard tool bar's images: eight 32 x 32 cells on transparency, one per button in the bar's order.
inline constexpr uint32_t kStandardBarStripId = 3490;
// The zoom bar (22 x 141: plus button at the top, track, minus button at the bottom) and its thumb.
inline constexpr uint32_t kZoomBarId = 6894;
inline constexpr uint32_t kZoomThumbId = 6895;
// The pane group's handles (7 x 50), stretched into the middle of its splitter bar.
inline constexpr uint32_t kPaneHandleCollapsedId = 7063;
inline constexpr uint32_t kPaneHandleOpenId = 7064;

} // namespace guires
