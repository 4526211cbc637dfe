#pragma once
// The program's command line as the application start reads it: what to do at start (a new document, or
// open the file named) and whether the splash screen shows.

#include <string>
#include <vector>

namespace vexa::ui {

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    virtual ~CCommandLineInfo() = default;

    // One argument: flag is true when it began with '-' or '/' (which param no longer holds); last marks
    // the final argument. The first plain argument names the file to open; "Embedding" and "Automation"
    // switch the splash screen off. Other flags are ignored.
    virtual void ParseParam(const std::string& param, bool flag, bool last);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    bool m_bShowSplash = true;
};

// Feeds every argument after the program name (args[0]) to info.ParseParam. An argument starting with '-',
// or with '/' and holding no other '/', is a flag unless it names an existing file.
void ParseCommandLine(const std::vector<std::string>& args, CCommandLineInfo& info);

} // namespace vexa::ui
