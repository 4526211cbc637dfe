#pragma once
// A scoped trace: logs "Enter <name> : <note>" when made and "Exit  <name>" when it goes out of scope (also
// through an exception), both at INFO to the "funinfo" category.

#include <string>

class FuncInfo {
public:
    FuncInfo(const std::string& functionName, const std::string& note);
    FuncInfo(const FuncInfo&) = default;
    FuncInfo& operator=(const FuncInfo&) = default;
    ~FuncInfo();

private:
    std::string m_function;
};
