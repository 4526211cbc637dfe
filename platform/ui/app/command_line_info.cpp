#include "platform/ui/app/command_line_info.h"

#include <strings.h>

#include <filesystem>
#include <system_error>

namespace vexa::ui {

void CCommandLineInfo::ParseParam(const std::string& param, bool flag, bool) {
    if (flag) {
        if (strcasecmp(param.c_str(), "Embedding") == 0 || strcasecmp(param.c_str(), "Automation") == 0)
            m_bShowSplash = false;
        return;
    }
    if (m_strFileName.empty()) {
        m_strFileName = param;
        m_nShellCommand = FileOpen;
    }
}

void ParseCommandLine(const std::vector<std::string>& args, CCommandLineInfo& info) {
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::error_code ec;
        // On this system '/' starts absolute paths too: a '/' flag is one word ("/Embedding"), and an
        // existing file is never taken for a flag.
        const bool slashFlag = !a.empty() && a[0] == '/' && a.find('/', 1) == std::string::npos;
        const bool flag =
            !a.empty() && (a[0] == '-' || slashFlag) && !std::filesystem::is_regular_file(a, ec);
        info.ParseParam(flag ? a.substr(1) : a, flag, i + 1 == args.size());
    }
}

} // namespace vexa::ui
