/*
 * Builds the current version from the settings file, then copies it as the shown version, whose
 * run model the file may override.
 */
#include "core/settings/ov_environment.h"

#include "core/settings/conf.h"

OVEnvironment* OVEnvironment::Instance() {
    static OVEnvironment environment;
    return &environment;
}

OVEnvironment::OVEnvironment() {
    CConf conf("fix_Graphics.ini");
    const int major = conf.GetIntValue("global", "MajorVersion", 4);
    char minor[100] = {};
    conf.GetStringValue("global", "MinorVersion", minor, sizeof minor, "1M2");
    const int runModel = conf.GetIntValue("global", "RunModel", 0);
    m_current.SetMajorVersion(major);
    m_current.SetMinorVersion(minor);
    m_current.SetRunModel(static_cast<enumOVVersionType>(runModel));
    // The copy has to follow the three setters, or the shown version would miss their values.
    m_show = m_current;
    const int runModelShow = conf.GetIntValue("global", "RunModelShow", -1);
    if (runModelShow != -1)
        m_show.SetRunModel(static_cast<enumOVVersionType>(runModelShow));
}
