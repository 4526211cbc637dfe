#pragma once
// Hands a map package to the family's map editing program: to the running one through its local socket
// "Orvant Tessel", else by starting the program "fix_Graphics.ini" [MapEditor] "OpenCommand" names (its first
// quote-aware token) with the path as one argument, else by opening the program's download address.

#include <string>

namespace vexa::reader {

// The socket the running editor listens on.
std::string EditorSocketPath();
void EditWithEditor(const std::string& packagePath);

} // namespace vexa::reader
