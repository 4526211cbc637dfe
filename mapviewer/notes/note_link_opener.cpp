/*
 * Decides whether the text of a clicked link may be opened, then leaves the opening to a detached
 * thread. Open tries the text as a web address first and as a file second; each route ends in a
 * refusal, a declined question or a call of RunWorker. Workers hold copies of their values and a
 * window handle instead of the owner's pointer. They share only the counter g_workers with the
 * rest of the code here.
 */
#include "mapviewer/notes/note_link_opener.h"

#include "mapviewer/data/map_data_attachment.h"
#include "platform/os/process.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/wnd/wnd.h"

#include <boost/regex.hpp>
#include <log4cpp/Category.hh>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr char kCaption[] = "Vexa Reader";
// Longer texts are no web address.
constexpr size_t kMaxAddressLength = 2048;

std::atomic<int> g_workers{0};

// The cast to unsigned char matters for UTF-8 text: tolower is undefined for the negative values
// that bytes past ASCII can have as plain char.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Only the text is lowered, so the prefix must be passed in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

bool IsLauncher(const std::string& path) {
    return Lower(fs::path(path).extension().string()) == ".desktop";
}

// The resolved file when it may be opened: inside the folder, a regular file, no execute bit, no launcher.
std::string CheckedFile(const std::string& text, const std::string& folder) {
    std::string path = text;
    // Links may be written with backslashes, which are no separators on Linux.
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code ec;
    // canonical resolves links and ".." and fails for a missing file, so the comparison below
    // works on real locations. A relative path is resolved against the process's current
    // directory, not against folder.
    const fs::path file = fs::canonical(fs::path(path), ec);
    if (ec || folder.empty())
        return {};
    const fs::path root = fs::canonical(fs::path(folder), ec);
    if (ec)
        return {};
    // Compares whole path components: for the root /tmp/map, the file /tmp/map2/a fails at map
    // against map2, although the plain string would match as a prefix.
    auto r = root.begin();
    auto f = file.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == file.end() || *r != *f)
            return {};
    struct stat st {};
    // f at its end means the path is the folder itself. The launcher test covers both the name in
    // the link and the resolved one, as a symbolic link can have a different extension from its
    // target.
    if (f == file.end() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || IsLauncher(path) || IsLauncher(file.string()))
        return {};
    return file.string();
}

void Log(const char* what) {
    log4cpp::Category::getInstance("gui").info(std::string(what) + std::to_string(::gettid()));
}

// Runs job on a worker; a false result posts the failure text to the owner's window.
void RunWorker(std::function<bool()> job, const std::string& failure, vexa::ui::CWnd* owner) {
    // The handle is taken on the calling thread because the owner may be destroyed while the job
    // runs. Without an owner a failure is not reported.
    const vexa::ui::WndHandle target = owner ? owner->GetSafeHwnd() : vexa::ui::kNullWnd;
    // Counted before the thread starts, so RunningWorkers includes the job as soon as Open
    // returns. The count drops only after a failure has been posted, so a finished worker has
    // already sent its message.
    ++g_workers;
    std::thread([job = std::move(job), failure, target] {
        Log("CHyperLinkEdit::ShellProc, thread id is:");
        if (!job() && target != vexa::ui::kNullWnd)
            vexa::ui::CWnd::PostMessage(target,
                                        vexa::ui::Message(NoteLinkOpener::kOpenFailedMessage, 0, 0, failure));
        Log("CHyperLinkEdit::ShellProc exit, thread id is:");
        --g_workers;
    }).detach();
}

void Refuse(const std::string& text) {
    vexa::ui::MessageBox(text, kCaption, vexa::ui::MB_OK | vexa::ui::MB_ICONINFORMATION);
}

} // namespace

bool NoteLinkOpener::IsWebAddress(const std::string& text) {
    // Compiled once, on the first call. The parts are an optional scheme, optional user data
    // before an @, an IPv4 address or dotted name, an optional port and an optional path. A bare
    // host name matches, but a text that starts with a slash does not, so absolute paths go on to
    // the file checks.
    static const boost::regex pattern("^((https|http|ftp|rtsp|mms)?://)"
                                      "?(([0-9a-z_!~*'().&=+$%-]+: )?[0-9a-z_!~*'().&=+$%-]+@)?"
                                      "(([0-9]{1,3}\\.){3}[0-9]{1,3}"
                                      "|"
                                      "([0-9a-z_!~*'()-]+\\.)*"
                                      "([0-9a-z][0-9a-z-]{0,61})?[0-9a-z]\\."
                                      "[a-z]{2,6})"
                                      "(:[0-9]{1,4})?"
                                      "((/?)|"
                                      "(/[0-9a-z_!~*'().;?:@&=+$,%#-]+)+/?)$",
                                      boost::regex::perl | boost::regex::icase);
    // The length limit also bounds the work of the backtracking match.
    if (text.empty() || text.size() > kMaxAddressLength)
        return false;
    try {
        return boost::regex_match(text, pattern);
    } catch (const std::runtime_error&) {
        return false; // too complex to decide: no address
    }
}

bool NoteLinkOpener::Open(const std::string& text, const std::string& workFolder, vexa::ui::CWnd* owner) {
    if (StartsWithNoCase(text, "mailto:") || IsWebAddress(text)) {
        std::string url = text;
        if (!StartsWithNoCase(url, "mailto:") && url.find("://") == std::string::npos)
            url = "http://" + url;
        // Needed after the pattern match, because the pattern also accepts ftp, rtsp and mms.
        if (!vexa::ui::IsAllowedWebUrl(url)) {
            Refuse("Only http, https and mailto links can be opened: " + text);
            return false;
        }
        RunWorker([url] { return vexa::ui::OpenUrl(url); }, "The system cannot open the address " + url + ".",
                  owner);
        return true;
    }
    // From here on the resolved path is used instead of the link's text, so the question shows the
    // real target of a symbolic link.
    const std::string file = CheckedFile(text, workFolder);
    if (file.empty()) {
        Refuse("Only files inside the map's folder that are not programs can be opened: " + text);
        return false;
    }
    if (!map_data::IsOpenableDocument(file)) {
        Refuse(map_data::NotADocumentText(text));
        return false;
    }
    if (vexa::ui::MessageBox("Do you want to open \"" + file + "\"?", kCaption,
                             vexa::ui::MB_YESNO | vexa::ui::MB_ICONQUESTION) != vexa::ui::IDYES)
        return false;
    const std::string failure = "The system cannot open the file " + file + ".";
    if (Lower(fs::path(file).extension().string()) == ".net") {
        vexa::os::ProcessStart start;
        // The path is a single argument, so spaces in it do not split it.
        start.argv = {PlainTextEditor(), file};
        RunWorker([start] { return vexa::os::StartProcess(start); }, failure, owner);
        return true;
    }
    const std::string folder = workFolder;
    // Asked already: the checks are made again against the folder as it is now.
    RunWorker(
        [file, folder] {
            return vexa::ui::OpenFileInFolder(
                file, folder, [](const std::string& f) { return map_data::IsOpenableDocument(f); });
        },
        failure, owner);
    // True means that a worker was started, not that the file has opened.
    return true;
}

int NoteLinkOpener::RunningWorkers() {
    return g_workers.load();
}

std::string NoteLinkOpener::PlainTextEditor() {
    static const char* const kEditors[] = {
        "gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed", "featherpad", "leafpad"};
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    // Editors form the outer loop, so their order in the list outranks the order of the
    // directories: gedit in the last directory wins over kate in the first.
    for (const char* editor : kEditors) {
        size_t start = 0;
        while (start <= dirs.size()) {
            // A missing colon gives npos, cut down to the length. For /usr/bin:/bin, 13 characters
            // long, the pieces are 0 to 8 and 9 to 13; start then becomes 14 and the loop ends.
            const size_t end = std::min(dirs.find(':', start), dirs.size());
            const std::string dir = dirs.substr(start, end - start);
            // Empty entries are skipped, so the current directory is not searched through them.
            if (!dir.empty() && ::access((dir + "/" + editor).c_str(), X_OK) == 0)
                return editor;
            start = end + 1;
        }
    }
    return "xdg-open";
}
