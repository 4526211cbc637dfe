#pragma once
// Start-up of the GUI library: registers the window bridge that CoreUtil calls up through and the resources
// of its controls and dialogs. Call once at start (tests call it too); calling again changes nothing.

void InitGuiToolkit();
