/*
 * Writes a pair of log4cpp trace lines around a scope, keeping the function name so that the
 * destructor can log it again.
 */
#include "core/runtime/func_info.h"

#include <log4cpp/Category.hh>

namespace {
log4cpp::Category& Trace() {
    static log4cpp::Category& category = log4cpp::Category::getInstance("funinfo");
    return category;
}
} // namespace

FuncInfo::FuncInfo(const std::string& functionName, const std::string& note) : m_function(functionName) {
    Trace().info("Enter " + m_function + " : " + note);
}

FuncInfo::~FuncInfo() {
    Trace().info("Exit  " + m_function);
}
