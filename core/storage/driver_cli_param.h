#pragma once

#include "core/storage/login_script.h"

#include <array>
#include <istream>
#include <ostream>
#include <string>

// Command-line driver parameters of a device, saved as one CSV record of thirteen fields:
// "DriverCliParam:4.1", the six texts, the five numbers and the login-script text. That last field
// spans lines inside its quotes; the reader follows it, so a saved record loads back whole.
class CDriverCliParam {
public:
    // Always true.
    bool save(std::ostream& out) const;
    // False at the end of the stream, for another head field or a record of fewer than thirteen
    // fields.
    bool load(std::istream& in);

    std::array<std::string, 6> m_texts;
    // The third and fourth are the telnet and SSH ports.
    std::array<int, 5> m_numbers{160, 0, 23, 22, 0};
    ModeLoginScript m_script;
};
