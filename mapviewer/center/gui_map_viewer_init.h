#pragma once
// The library's start-up: registers GuiMapViewerCenterImpl as the locator's viewer centre. Called once by
// the program at load, and by tests; calling it again changes nothing.

void InitGuiMapViewer();
