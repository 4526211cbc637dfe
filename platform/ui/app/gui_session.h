#pragma once
// Whether this process can show windows at all. Library code that may run in a command-line tool or a
// service asks before it makes a window, instead of finding out from a crash inside the toolkit.

namespace vexa::ui {

// True when the process runs a widget application on a platform plug-in that has a screen; windows made
// otherwise would abort the process.
bool CanShowWindows();

} // namespace vexa::ui
