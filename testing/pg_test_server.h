#pragma once
// A private PostgreSQL server for the tests of one test program: made with initdb in a short temporary
// folder (a copy of a cluster made once per machine), listening only on a Unix socket there, started on first
// use and stopped when the program ends. Debian keeps initdb and pg_ctl in /usr/lib/postgresql/<version>/bin;
// both refuse to run as root, so under root they run as the "postgres" user on folders it owns. Header-only:
// test programs include it.

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vexa::test {

class PgTestServer {
public:
    // The running server, started on the first call; null when the server programs are missing or the
    // server does not start (Why() says which). Tests ask through VEXA_REQUIRE_PG_SERVER, which fails them
    // then.
    static PgTestServer* Get() {
        static PgTestServer server;
        return server.m_running ? &server : nullptr;
    }
    static const std::string& Why() { return Get(), WhyText(); }

    // The folder holding the socket: the value of "Data Source" in a connection text.
    const std::string& SocketFolder() const { return m_folder; }
    // A connection text for the given database ("postgres" always exists).
    std::string ConnectText(const std::string& database = "postgres") const {
        return "Data Source=" + m_folder + ";Location=" + database + ";User ID=vexa;";
    }

    PgTestServer(const PgTestServer&) = delete;
    PgTestServer& operator=(const PgTestServer&) = delete;

private:
    PgTestServer() { Start(); }
    ~PgTestServer() {
        if (m_running)
            Run({m_bin + "/pg_ctl", "-D", m_folder + "/data", "-m", "immediate", "-w", "stop"});
        std::error_code ec;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ec);
    }

    static std::string& WhyText() {
        static std::string why;
        return why;
    }

    static std::string FindBin() {
        const std::string base = "/usr/lib/postgresql";
        std::string best;
        if (DIR* dir = opendir(base.c_str())) {
            while (dirent* e = readdir(dir)) {
                const std::string candidate = base + "/" + e->d_name + "/bin";
                if (e->d_name[0] != '.' && access((candidate + "/initdb").c_str(), X_OK) == 0 &&
                    access((candidate + "/pg_ctl").c_str(), X_OK) == 0 &&
                    (best.empty() || std::atoi(e->d_name) > std::atoi(best.c_str() + base.size() + 1)))
                    best = candidate;
            }
            closedir(dir);
        }
        return best;
    }

    // Runs a program with an argument vector, as the server user when that is set; true on exit code 0.
    bool Run(const std::vector<std::string>& args) const {
        const pid_t pid = fork();
        if (pid < 0)
            return false;
        if (pid == 0) {
            if (m_asUser) {
                if (setgid(m_gid) != 0 || setuid(m_uid) != 0)
                    _exit(126);
            }
            // Quiet unless something fails; the log file keeps the server's own output.
            if (std::freopen("/dev/null", "w", stdout) == nullptr)
                _exit(126);
            std::vector<char*> argv;
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            chdir("/tmp");
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // A cluster made once with initdb and copied by every test program after: initdb takes seconds, a
    // copy a few milliseconds. Made in a scratch folder and renamed into place under a lock, so programs
    // started together make it once and never see half of it. Empty when initdb fails.
    std::string Template() const {
        // One per server version: /usr/lib/postgresql/<version>/bin.
        const std::string tmpl =
            "/tmp/vpg-template-" + std::filesystem::path(m_bin).parent_path().filename().string();
        struct stat st {};
        if (stat((tmpl + "/PG_VERSION").c_str(), &st) == 0)
            return tmpl;
        const int lock = open((tmpl + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
        if (lock < 0 || flock(lock, LOCK_EX) != 0) {
            if (lock >= 0)
                close(lock);
            return {};
        }
        std::string made = tmpl;
        if (stat((tmpl + "/PG_VERSION").c_str(), &st) != 0) {
            char scratch[] = "/tmp/vpg-init-XXXXXX";
            made.clear();
            if (mkdtemp(scratch) && (!m_asUser || chown(scratch, m_uid, m_gid) == 0) &&
                Run({m_bin + "/initdb", "-D", std::string(scratch) + "/data", "-U", "vexa", "--auth=trust",
                     "-E", "UTF8", "--no-sync", "--locale=C"}) &&
                rename((std::string(scratch) + "/data").c_str(), tmpl.c_str()) == 0)
                made = tmpl;
            std::error_code ec;
            std::filesystem::remove_all(scratch, ec);
        }
        flock(lock, LOCK_UN);
        close(lock);
        return made;
    }

    void Start() {
        m_bin = FindBin();
        if (m_bin.empty()) {
            WhyText() = "PostgreSQL server programs not installed (package postgresql)";
            return;
        }
        if (geteuid() == 0) {
            const passwd* pw = getpwnam("postgres");
            if (!pw) {
                WhyText() = "running as root and there is no postgres user";
                return;
            }
            m_asUser = true;
            m_uid = pw->pw_uid;
            m_gid = pw->pw_gid;
        }
        // Socket paths hold about 100 characters: stay directly under /tmp.
        char folder[] = "/tmp/vpg-XXXXXX";
        if (!mkdtemp(folder)) {
            WhyText() = "cannot make a temporary folder";
            return;
        }
        m_folder = folder;
        if (m_asUser && chown(folder, m_uid, m_gid) != 0) {
            WhyText() = "cannot hand the folder to the postgres user";
            return;
        }
        const std::string tmpl = Template();
        if (tmpl.empty() || !Run({"/bin/cp", "-a", tmpl, m_folder + "/data"})) {
            WhyText() = "initdb failed";
            return;
        }
        const std::string options = "-c listen_addresses='' -k " + m_folder +
                                    " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
        if (!Run({m_bin + "/pg_ctl", "-D", m_folder + "/data", "-l", m_folder + "/log", "-o", options, "-w",
                  "start"})) {
            WhyText() = "the server did not start (see " + m_folder + "/log)";
            return;
        }
        m_running = true;
    }

    std::string m_bin;
    std::string m_folder;
    bool m_asUser = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_running = false;
};

} // namespace vexa::test

// Fails the current test, and ends it, when the server cannot run here: the tests that need it are part of
// the suite (the set-up script installs the server), so a missing server is a failure, never a skip.
#define VEXA_REQUIRE_PG_SERVER()                                                                             \
    do {                                                                                                     \
        if (!::vexa::test::PgTestServer::Get())                                                              \
            GTEST_FAIL() << "no PostgreSQL test server: " << ::vexa::test::PgTestServer::Why();              \
    } while (0)
