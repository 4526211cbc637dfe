#include "reader/shell/shell_registration.h"

#include "platform/os/ini_file.h"
#include "platform/os/process.h"
#include "platform/os/whole_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace vexa::reader {

namespace {

constexpr const char* kMimePackage = "mime/packages/orvant-vexareader.xml";
constexpr const char* kIcons[] = {
    "icons/hicolor/scalable/apps/orvant-vexareader.svg",
    "icons/hicolor/scalable/mimetypes/application-x-orvant-vexa.svg",
    "icons/hicolor/scalable/mimetypes/application-x-orvant-l2map.svg",
};

// An XDG base folder: the variable when it holds an absolute path, else the fallback under $HOME; empty when
// $HOME is not an absolute path either, as the user's folders are then unknown.
std::string BaseFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return {};
    return std::string(home) + "/" + fallback;
}

bool ReadText(const std::string& path, std::string& text) {
    return vexa::os::ReadWholeFile(path, text);
}

// Writes text to path unless it already holds exactly that; the new file replaces the old in one step.
// changed tells whether it was written.
bool Refresh(const std::string& path, const std::string& text, bool& changed) {
    std::string current;
    if (ReadText(path, current) && current == text)
        return true;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temporary = path + ".new-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    changed = true;
    return true;
}

void Start(std::vector<std::string> argv) {
    vexa::os::ProcessStart start;
    start.argv = std::move(argv);
    start.wait = false;
    vexa::os::StartProcess(start);
}

// The desktop names this program first among the defaults of every registered type.
bool IsDefaultForAll(const std::string& mimeApps) {
    for (const ShellFileType& type : kShellFileTypes) {
        const std::string value =
            vexa::os::ini::GetValue(mimeApps, "Default Applications", type.mimeType).value_or("");
        if (value.substr(0, value.find(';')) != kDesktopFileId)
            return false;
    }
    return true;
}

} // namespace

std::string DesktopExecLine(const std::string& program) {
    // The program as one quoted argument; inside the quotes '"', '`', '$' and '\' take a backslash, and '%'
    // is doubled. The key's value is a string, whose own escaping doubles every backslash again.
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';
    std::string line;
    for (char c : quoted) {
        if (c == '\\')
            line += '\\';
        line += c;
    }
    return line + " %f";
}

bool RegisterShellTypes(const std::string& installRoot) {
    try {
        const std::string shipped = installRoot + "/share/";
        // The start program undoes an interrupted update before the viewer maps a library.
        const std::string program = installRoot + "/bin/vexastart";
        // A line break cannot be written into the entry's value.
        if (program.find_first_of("\r\n") != std::string::npos)
            return false;

        const std::string dataHome = BaseFolder("XDG_DATA_HOME", ".local/share");
        const std::string configHome = BaseFolder("XDG_CONFIG_HOME", ".config");
        if (dataHome.empty() || configHome.empty())
            return false;

        std::string desktop;
        if (!ReadText(shipped + "applications/" + kDesktopFileId, desktop))
            return false;
        const std::string placeholder = "@EXEC@ %f";
        const size_t at = desktop.find(placeholder);
        if (at == std::string::npos)
            return false;
        desktop.replace(at, placeholder.size(), DesktopExecLine(program));

        std::string mime;
        if (!ReadText(shipped + kMimePackage, mime))
            return false;

        bool desktopChanged = false;
        bool mimeChanged = false;
        bool iconsChanged = false;
        bool ok = Refresh(dataHome + "/applications/" + kDesktopFileId, desktop, desktopChanged) &&
                  Refresh(dataHome + "/" + kMimePackage, mime, mimeChanged);
        for (const char* icon : kIcons) {
            std::string image;
            ok = ok && ReadText(shipped + icon, image) && Refresh(dataHome + "/" + icon, image, iconsChanged);
        }
        if (mimeChanged)
            Start({"update-mime-database", dataHome + "/mime"});
        if (desktopChanged)
            Start({"update-desktop-database", dataHome + "/applications"});
        if (!IsDefaultForAll(configHome + "/mimeapps.list")) {
            std::vector<std::string> argv{"xdg-mime", "default", kDesktopFileId};
            for (const ShellFileType& type : kShellFileTypes)
                argv.push_back(type.mimeType);
            Start(std::move(argv));
        }
        return ok;
    } catch (...) {
        return false;
    }
}

} // namespace vexa::reader
