/*
 * Shares one record across the process; only m_maxPorts is loaded and saved, so changes to its
 * other fields end with the process.
 */
#include "graphics/l2/l2_switch_param.h"

#include "core/settings/conf.h"

namespace {
constexpr const char* kSection = "L2Map";
constexpr const char* kMaxPorts = "MaxPorts";
} // namespace

L2SwitchParam& L2SwitchParam::GetL2SwitchParam() {
    // C++ runs this initialiser once, even with threads racing.
    static L2SwitchParam param = [] {
        L2SwitchParam p;
        p.Load();
        return p;
    }();
    return param;
}

void L2SwitchParam::Load() {
    CConf conf;
    conf.BindWritableSettings();
    m_maxPorts = conf.GetIntValue(kSection, kMaxPorts, 12);
}

void L2SwitchParam::Save() const {
    CConf conf;
    conf.BindWritableSettings();
    conf.SetValue(kSection, kMaxPorts, static_cast<int>(m_maxPorts));
}
