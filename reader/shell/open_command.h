#pragma once
// The shell's open command as the running viewer receives it: [open("path")].

#include <string>

namespace vexa::reader {

// The path inside an open command, or empty when the command is no open command (the head's case is
// ignored, as the shell's is).
std::string OpenCommandPath(const std::string& command);

} // namespace vexa::reader
