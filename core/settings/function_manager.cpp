/*
 * Decides which numbered features are switched on. Construction lists each feature's name and
 * default, then builds the lookup map from that list and the settings file.
 */
#include "core/settings/function_manager.h"

#include "core/settings/conf.h"

FunctionManager* FunctionManager::Instance() {
    static FunctionManager manager;
    return &manager;
}

FunctionManager::FunctionManager() {
    AddInitName(1, "Simulation", true);
    AddInitName(2, "SimulationRt", false);
    AddInitName(3, "Design", false);
    AddInitName(4, "L2Topology", true);
    AddInitName(5, "IpSLA", true);
    AddInitName(6, "IcCheck", false);
    AddInitName(7, "Collaboration", true);
    AddInitName(8, "User", true);
    AddInitName(9, "LiveAccess", true);
    AddInitName(10, "Procedure", false);
    // Comes last, because Init looks up just the names already added.
    Init();
}

bool FunctionManager::IsFunctionAvailable(int function) const {
    auto it = m_available.find(function);
    return it != m_available.end() && it->second;
}

void FunctionManager::SetFunctionAvailable(int function, bool available) {
    m_available[function] = available;
}

// A number added twice keeps its first name and default, since emplace does not overwrite.
void FunctionManager::AddInitName(int function, const std::string& name, bool def) {
    m_names.emplace(function, std::make_pair(name, def));
}

// A feature whose key is missing from the file gets its built-in default.
void FunctionManager::Init() {
    CConf conf("fix_Graphics.ini");
    for (const auto& [function, entry] : m_names)
        m_available.emplace(function,
                            conf.GetBoolValue("FunctionManager", entry.first.c_str(), entry.second));
}
