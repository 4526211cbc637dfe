#pragma once

#include <string>
#include <string_view>

namespace vexa::markup {

// Writes the bytes to a new file beside the target and renames it into place, so a failed write
// never leaves a truncated document behind. An existing target keeps its permissions.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

// The whole content of a file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace vexa::markup
