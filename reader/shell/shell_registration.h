#pragma once
// Registers the viewer with the desktop for its file types: map packages and pages (".vexa", ProgID
// "OrvantReader.Map", icon 3673) and layer-2 pages (".l2map", "Orvant.L2Map", icon 3672). Drawings of the
// other viewer (".vsd") are never claimed.
//
// The installation's share/ folder holds the desktop entry (with @EXEC@ where the program's quoted path
// goes), the MIME package and the icons. Each call brings the user's copies under $XDG_DATA_HOME up to date,
// writing only files whose content differs (each replaced in one step), then runs the desktop's tools for
// what changed, detached and by argument vector: update-mime-database, update-desktop-database, and
// xdg-mime default when $XDG_CONFIG_HOME/mimeapps.list does not yet name this program first for both types.
// A tool that is missing or fails is not an error.

#include <string>

namespace vexa::reader {

// The desktop entry's file name, which names the program in mimeapps.list.
inline constexpr const char* kDesktopFileId = "orvant-vexareader.desktop";

// The registered types.
struct ShellFileType {
    const char* extension;
    const char* progId;
    int iconId;
    const char* mimeType;
};
inline constexpr ShellFileType kShellFileTypes[] = {
    {".vexa", "OrvantReader.Map", 3673, "application/x-orvant-vexa"},
    {".l2map", "Orvant.L2Map", 3672, "application/x-orvant-l2map"},
};

// The program is installRoot/bin/vexareader. False when a shipped file is missing, the program's path
// cannot be written into a desktop entry, the user's folders are unknown (no absolute XDG folder nor
// $HOME), or a user copy cannot be written; never throws.
bool RegisterShellTypes(const std::string& installRoot);

// The text of the Exec key that starts the program on one file.
std::string DesktopExecLine(const std::string& program);

} // namespace vexa::reader
