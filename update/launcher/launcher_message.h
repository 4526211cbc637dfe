#pragma once

#include <string>

// A message box with an OK button, shown with Qt. With VEXA_LAUNCHER_PRINT_MESSAGES set in the
// environment the text goes to standard output as "message: <text>" instead (tests).
void ShowLauncherMessage(const std::string& text);
