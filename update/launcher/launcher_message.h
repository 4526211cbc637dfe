#pragma once

#include <string>

// Tells the user of a failure: a message box with an OK button when there is a display, otherwise
// the line "message: <text>" on standard output, so that a launcher run without a display never
// waits for a click. The text is logged as well.
void ShowLauncherMessage(const std::string& text);
