#pragma once
// The program's own small images, drawn with QPainter rather than shipped as files, and registered with
// the UI layer's resources under their ids: the icons of the map data trees (16 x 16), the data browser's
// window icon (32 x 32), and the tree strip 3497 (nine 16 x 16 images on pure green, the colour that
// becomes transparent).

#include <cstdint>
#include <vector>

namespace guires {

// Draws and registers every image; calling it again replaces them. Needs the GUI application.
void InitGuiResImages();

// The ids InitGuiResImages registers.
std::vector<uint32_t> IconIds();
inline constexpr uint32_t kTreeStripId = 3497;

} // namespace guires
