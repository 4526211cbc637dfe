#pragma once

#include <string>

namespace vexa::os {

// Results in the shell's convention: above 32 is success, 32 or below a failure.
inline constexpr int kShellOpenDone = 42;
inline constexpr int kShellOpenNoApplication = 31;
inline constexpr int kShellOpenNotFound = 2;
inline constexpr int kShellOpenRefused = 5;

// Hands an http, https or mailto URL, or an existing regular file, to the desktop's opener
// (xdg-open, as one argument, without a shell). Nothing is ever executed: a file with an execute
// bit, a ".desktop" launcher (also behind a link) and anything that is not a regular file are
// refused. kShellOpenNoApplication when the opener cannot be started.
int ShellOpen(const std::string& target);

// Whether the text starts with "http://", "https://" or "mailto:" (exact case).
bool IsOpenableUrl(const std::string& text);

} // namespace vexa::os
