#pragma once

#include <log4cpp/Category.hh>
#include <string>

// The engine's log category, "checkupdate".
log4cpp::Category& UpdateLog();
// printf-style line at info level.
void UpdateLogf(const char* format, ...) __attribute__((format(printf, 1, 2)));
