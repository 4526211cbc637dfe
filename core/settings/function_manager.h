#pragma once

#include <map>
#include <string>
#include <utility>

// Product features an installation switches on or off: built-in defaults, overridden per feature
// by "fix_Graphics.ini" section "FunctionManager" (key = feature name, on when not 0), and changed
// in memory for the rest of the process by SetFunctionAvailable.
class FunctionManager {
public:
    static FunctionManager* Instance();

    // Public so that a tool or test can build a private table; the process uses Instance.
    FunctionManager();

    // False for a number that is not in the table.
    bool IsFunctionAvailable(int function) const;
    // Memory only; a new number is added.
    void SetFunctionAvailable(int function, bool available);

private:
    void AddInitName(int function, const std::string& name, bool def);
    void Init();

    std::map<int, bool> m_available;
    std::map<int, std::pair<std::string, bool>> m_names;
};
