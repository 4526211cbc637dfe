/*
 * Gives the update code one shared log category, which log4cpp finds by name on each call, and
 * printf-style logging to it.
 */
#include "update/protocol/update_log.h"

#include <cstdarg>
#include <log4cpp/Category.hh>

log4cpp::Category& UpdateLog() {
    return log4cpp::Category::getInstance("checkupdate");
}

void UpdateLogf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    UpdateLog().logva(log4cpp::Priority::INFO, format, args);
    va_end(args);
}
