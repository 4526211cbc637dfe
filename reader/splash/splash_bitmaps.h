#pragma once
// The splash bitmaps, our own drawings, registered with the UI layer's resources under the ids the splash
// window asks for by run model (splash_wnd.h). The band along the top where the status text goes is left
// plain. Needs the GUI application; calling it again replaces them.

#include <cstdint>
#include <vector>

void InitSplashBitmaps();
// Draws and registers the one bitmap of that id (what a start shows); false when the id is none of ours.
bool InitSplashBitmap(uint32_t id);

// The ids InitSplashBitmaps registers.
std::vector<uint32_t> SplashBitmapIds();
