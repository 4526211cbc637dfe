/*
 * Works out an entry's library name from the settings, using the default name when the configured
 * one comes back empty.
 */
#include "adaptor/locator/ov_adaptor_base.h"

#include "core/settings/conf.h"

COVAdaptorBase::~COVAdaptorBase() {
    m_pfnGetInstance = nullptr;
}

std::string COVAdaptorBase::GetDllName() const {
    char name[260] = {};
    const std::string def = GetDefDllName();
    CConf("fix_Dlls.ini").GetStringValue("Dll_Names", GetDllKey().c_str(), name, sizeof(name), def.c_str());
    return name[0] ? std::string(name) : def;
}
