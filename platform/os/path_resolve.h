#pragma once

#include <string>
#include <string_view>

namespace vexa::os {

// The path with every '\\' turned into '/', the form the file system takes.
std::string NativePath(std::string_view path);

// Finds the file a Windows-style name means: the exact path when it exists, else each component
// matched without regard to ASCII case (the first match in name order wins). Components that match
// nothing are kept as given, so the result also names where a new file would be created.
// Both '/' and '\\' separate; the result uses '/'.
std::string ResolvePath(std::string_view path);

// Whether ResolvePath finds an existing file or folder.
bool PathExists(std::string_view path);

// ASCII case-insensitive equality, the rule Windows names compare by.
bool EqualNoCase(std::string_view a, std::string_view b);

} // namespace vexa::os
