#pragma once
// Start-up of the GUI library: registers the window bridge that CoreUtil calls up through. Call once at
// start (tests call it too); calling again changes nothing.

void InitGuiToolkit();
