// The launcher: "reboot" applies the package the update engine staged and starts the viewer again;
// "uninstall" removes what service packs installed; "chk_by_block" only runs the start-up checks.
#include "update/apply/update_apply.h"
#include "update/launcher/chk_upd_facade.h"
#include "update/launcher/launcher_env.h"
#include "update/launcher/launcher_message.h"
#include "update/launcher/launcher_mutex.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <log4cpp/Category.hh>
#include <log4cpp/PropertyConfigurator.hh>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

bool IsDir(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder is made and removed again inside the root: the launcher must be able to write there.
bool WriteTest(const std::string& root) {
    std::string probe = root + "OrvantMk";
    // A probe folder left by a run that was cut off is cleared first, since mkdir would fail on
    // it. If it cannot be removed, the test counts as failed.
    if (IsDir(probe) && ::rmdir(probe.c_str()) != 0)
        return false;
    if (::mkdir(probe.c_str(), 0755) != 0 || !IsDir(probe))
        return false;
    ::rmdir(probe.c_str());
    return true;
}

// 3 gives " Edition3" and so the mutex name "Global\Orvant Tessel Edition3". Values outside 1 to 6
// share the name without a suffix.
std::string Suffix(int runModelShow) {
    return runModelShow >= 1 && runModelShow <= 6 ? " Edition" + std::to_string(runModelShow) : std::string();
}

// Whether a process runs the program at path.
bool IsRunning(const std::string& path) {
    // The exe links in /proc hold resolved paths, so the wanted path is resolved too before the
    // texts are compared. A program that does not exist counts as not running.
    char wanted[PATH_MAX];
    if (!::realpath(path.c_str(), wanted))
        return false;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    while (dirent* e = ::readdir(proc)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9')
            continue;
        char exe[PATH_MAX];
        std::string link = std::string("/proc/") + e->d_name + "/exe";
        ssize_t n = ::readlink(link.c_str(), exe, sizeof exe - 1);
        // readlink adds no terminator, so the text is built from its length. Processes whose link
        // may not be read give n < 0 and are passed over.
        if (n > 0 && std::string(exe, static_cast<size_t>(n)) == wanted) {
            found = true;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

// The viewer starts the launcher as it closes: its files are free only once it has gone.
void WaitForExit(const std::string& program) {
    // After 60 seconds the launcher goes on even if the program still runs. The steady clock keeps
    // a change of the system time from stretching or cutting the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (IsRunning(program) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void StartProgram(const std::string& program) {
    std::string argument = "from_auto_check_update";
    char* argv[] = {const_cast<char*>(program.c_str()), argument.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets /dev/null as standard input, so it does not share the launcher's. It is not
    // waited for and lives on after the launcher ends.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
        LauncherLog().info("Failed to start " + program);
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace

int main(int argc, char** argv) {
    // The arguments are joined with single spaces and compared as a whole, so "reboot now" matches
    // no command word. Anything unmatched, even no argument, still updates and starts the program,
    // but without waiting for a running one to exit.
    std::string command;
    for (int i = 1; i < argc; ++i)
        command += (i > 1 ? " " : "") + std::string(argv[i]);
    CLauncherEnv& env = CLauncherEnv::Instance();
    std::string root = env.GetRootDir();

    vexa::update::MakeLogFolder();
    try {
        log4cpp::PropertyConfigurator::configure(root + "conf/fix_log.property");
    } catch (...) {
        ShowLauncherMessage("Fail to Initilize log.");
    }
    log4cpp::Category& log = LauncherLog();

    // An apply cut off half-way is undone before anything else; the launcher maps no library of the
    // installation, so it can. A tree that cannot be made whole is not started.
    bool whole = root.empty() ||
                 vexa::update::RecoverJournal(root, [&log](const std::string& line) { log.info(line); });
    if (!whole)
        log.info("An interrupted update could not be undone; no program is started.");

    // With an empty root the probe folder would land in the working directory, so the test is
    // skipped; such a run ends at the root check further down.
    if (!root.empty() && !WriteTest(root)) {
        ShowLauncherMessage(
            "You do not have write permissions to the Orvant installation folder.\nPlease login to "
            "Windows as administrator or as a user with administrative rights.");
        log4cpp::Category::shutdown();
        return 0;
    }

    log.info("Begin GetTesselMutexName.");
    int shown = env.GetRunModelShow();
    std::string tesselName = "Global\\Orvant Tessel" + Suffix(shown);
    log.info("Begin GetCorrinMutexName.");
    std::string corrinName = "Global\\Orvant Corrin" + Suffix(shown);

    log.info("Begin CreateMutex.");
    CLauncherMutex tessel;
    // Run model 7 takes no lock, so several launchers may run side by side there. Otherwise the
    // lock is held until the program has been started.
    if (env.GetRunModel() != 7 && !tessel.Create(tesselName)) {
        ShowLauncherMessage("Orvant Corrin is already running,\nplease check the Task Manager.");
        log4cpp::Category::shutdown();
        return 0;
    }
    log.info("Begin GetRootDir.");
    if (root.empty()) {
        tessel.Close();
        log4cpp::Category::shutdown();
        return 0;
    }

    log.info("Begin OVChkUpdFacade.");
    OVChkUpdFacade update;
    update.SetFolders(env.GetLauncherDir(), root, env.GetUpdatesDir());

    log.info("Begin stricmp.");
    if (::strcasecmp(command.c_str(), "chk_by_block") == 0) {
        log.info("Begin stricmp == 1.");
        log.info("Begin hChkUpd.CheckByBlock(emDealCode)");
        int dealCode = 0;
        update.CheckByBlock(dealCode);
    } else if (::strcasecmp(command.c_str(), "uninstall") == 0) {
        log.info("Begin hChkUpd.Uninstall");
        update.Uninstall();
    } else {
        if (::strcasecmp(command.c_str(), "reboot") == 0) {
            log.info("Begin waiting for the program to exit");
            // The wait must end before Update below, which replaces the files the old program was
            // using.
            WaitForExit(update.GetStartExe());
        }
        log.info("Begin ShellExecute,open,  from reboot");
        // This second lock covers only the update. If another process holds it the update is
        // skipped, but the program is still started.
        CLauncherMutex corrin;
        if (corrin.Create(corrinName)) {
            log.info("Begin GetLastError() !=  ERROR_ALREADY_EXISTS, hChkUpd.Update(); ");
            update.Update();
            log.info("Begin CloseHandle");
            // Released before StartProgram, so the new program never finds this lock held by the
            // launcher.
            corrin.Close();
        }
        log.info("Begin ShellExecute( NULL, open, hChkUpd.GetStartExe(), from_auto_check_update, NULL, "
                 "SW_SHOW );");
        // The result of Update is not asked for: after a failed apply the program starts as well.
        // Only a journal that could not be undone at the beginning prevents it.
        if (whole)
            StartProgram(update.GetStartExe());
    }
    log.info("Begin g_TesselInstance, CloseHandle");
    tessel.Close();
    log.info("return FALSE");
    log4cpp::Category::shutdown();
    return 0;
}
