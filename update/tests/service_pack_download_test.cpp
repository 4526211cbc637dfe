// The launcher's service-pack check: the range the server offers, downloads and unpacking.
#include "update/apply/update_apply.h"
#include "update/launcher/chk_upd_facade.h"
#include "update/launcher/launcher_http.h"
#include "update/launcher/sp_unzip.h"

#include "testing/file_helpers.h"
#include "testing/http_test_server.h"
#include "testing/log_capture.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zip.h>

using namespace vexa::test;
namespace ini = vexa::update::ini;

namespace {

// A plain HTTP server on 127.0.0.1 answering GET with the files below a folder (404 otherwise), one
// connection at a time; it records the paths asked for.
class FileServer {
public:
    // No port is set before bind, so the system picks a free one and getsockname reads it back;
    // m_port stays 0 if a step fails. The thread starts last because Loop uses m_listen at once.
    explicit FileServer(std::string folder) : m_folder(std::move(folder)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_listen, 8) == 0 &&
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Loop(); });
    }
    // The order matters: the flag ends the loop, the join waits for it, and only then is the
    // listening socket closed, since Loop still polls it until the join returns.
    ~FileServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    std::string Server() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // Returns a copy taken under the lock, because the server thread may append while a test looks
    // at the list.
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void Loop() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // The 20 ms limit lets the loop look at m_stop regularly; without it the destructor
            // would wait for another connection.
            if (::poll(&p, 1, 20) <= 0)
                continue;
            int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            Serve(client);
            ::close(client);
        }
    }
    void Serve(int client) {
        std::string request;
        char buffer[4096];
        // A request may arrive in several pieces, so reading goes on until the empty line that
        // ends the header. Each wait is limited to two seconds, so a silent client cannot hold the
        // loop and the destructor's join for good.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0)
                return;
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return; // a connection test closes without asking
            request.append(buffer, static_cast<size_t>(n));
        }
        std::string line = request.substr(0, request.find("\r\n"));
        // For "GET /a.zip HTTP/1.0" the first space is at 3, so start is 4; the next space is at
        // 10, which leaves the six characters "/a.zip".
        std::size_t start = line.find(' ') + 1;
        std::string path = line.substr(start, line.find(' ', start) - start);
        {
            // The line is recorded before the file is looked up, so requests that end in 404 count
            // too.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(line);
        }
        struct stat st;
        std::string file = m_folder + path;
        bool found =
            path.find("..") == std::string::npos && ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        std::string body = found ? ReadFile(file) : "not here";
        // The 404 answer carries a body of its own, so a client has to judge by the status and not
        // by whether bytes arrived. MSG_NOSIGNAL in the send keeps a client that has hung up from
        // ending the test process with a signal.
        std::string reply = std::string(found ? "HTTP/1.0 200 OK" : "HTTP/1.0 404 Not Found") +
                            "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    std::string m_folder;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

// A name ending in "/" makes a folder entry, for which data is ignored. A mode of 0 leaves the
// attributes that libzip gives by default.
struct ZipEntry {
    std::string name;
    std::string data;
    zip_uint32_t mode = 0; // unix type and permission bits, when given
};

// An archive made entry by entry as given, names unchecked.
std::string MakeZip(const std::vector<ZipEntry>& entries) {
    // Each call uses the same path again and hands back the bytes, so an archive already returned
    // is not touched by the next call.
    std::string path = TempPath("made.zip");
    ::unlink(path.c_str());
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const ZipEntry& entry : entries) {
        // The final 0 tells libzip not to free the buffer. libzip reads the data only in
        // zip_close, so entries must stay alive until then.
        zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        zip_int64_t index = entry.name.back() == '/'
                                ? zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8)
                                : zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // zip_file_add takes over the source when it succeeds, but a folder entry never uses it,
        // so it is freed here.
        if (entry.name.back() == '/')
            zip_source_free(source);
        EXPECT_GE(index, 0) << entry.name;
        // Unix mode bits belong in the upper half of the external attributes: a link with 0777 is
        // 0xA1FF, stored as 0xA1FF0000.
        if (entry.mode)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             entry.mode << 16);
    }
    // Closing is what writes the archive, so it has to come before the file is read.
    EXPECT_EQ(zip_close(archive), 0);
    return ReadFile(path);
}

// Matches the text anywhere in a captured line. It looks through the whole capture, so a line
// logged by an earlier step can satisfy a later expectation in the same test.
bool Logged(const LogCapture& capture, const std::string& text) {
    return std::any_of(capture.lines.begin(), capture.lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Holds an installation below root and the server's folder below site. A test usually starts a
// FileServer on site, writes the client's record with Local and the server's pack list with Offer,
// adds the archives and then calls the facade. The server's address has to be known before Local
// is called, because the record contains it.
class ServicePackCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = TempPath("install/");
        updates = root + "Updates/";
        site = TempPath("site");
        WriteFile(root + "bin/old.txt", "old");
        // The tests' file server speaks plain HTTP, which the administrator allows here.
        WriteFile(root + "conf/updateParams.ini", "[URL]\r\nAllowHttp=1\r\n");
        // Maps a version to the folder of its packs. The version=5.1 that Local writes is the key
        // looked up here, so the two have to agree.
        WriteFile(site + "/Updates/sp_dirs.ini", "[SP_DIRS]\r\n5.1=/packs/5.1\r\n");
        facade.SetFolders(root + "bin/", root, updates);
        facade.SetQuick(true);
    }
    // Replaces the whole record. lastIndex is the position of the last pack already taken, -1 for
    // none. waiting sets only the count of unpacked packs and writes no folder names.
    void Local(const std::string& server, int lastIndex, int waiting = 0) {
        WriteFile(updates + "update_local.ini",
                  "[LOCAL]\r\nwww_server=" + server +
                      "\r\nversion=5.1\r\nLastSpIndex=" + std::to_string(lastIndex) +
                      "\r\n[UNZIP_DIRS]\r\nCount=" + std::to_string(waiting) + "\r\n");
    }
    // A pack's position in names is its index: two names give Count=2 with Sp0 and Sp1.
    // LastSpIndex refers to these positions, not to digits in the file names.
    void Offer(const std::vector<std::string>& names) {
        std::string text = "[Service_Packs]\r\nCount=" + std::to_string(names.size()) + "\r\n";
        for (size_t i = 0; i < names.size(); ++i)
            text += "Sp" + std::to_string(i) + "=" + names[i] + "\r\n";
        WriteFile(site + "/packs/5.1/update_server.ini", text + "[Service_Info]\r\nStartExe=vexareader\r\n");
    }
    // The default of -99 is a value no test expects, so a missing key fails instead of passing for
    // 0 or -1.
    int LocalInt(const char* section, const char* key) {
        return ini::GetInt(updates + "update_local.ini", section, key, -99);
    }

    std::string root, updates, site;
    OVChkUpdFacade facade;
    LogCapture log{"brell"};
};

TEST_F(ServicePackCheckTest, NewPacksAreDownloadedUnpackedAndRecorded) {
    FileServer server(site);
    Local(server.Server(), 0);
    Offer({"sp0.zip", "sp1.zip", "sp2.zip"});
    WriteFile(site + "/packs/5.1/sp1.zip",
              MakeZip({{"sp1/bin/old.txt", "from sp1"}, {"sp1/update_note.txt", "notes of sp1"}}));
    // This archive has an entry for its folder and sp1.zip has none; both have to unpack into a
    // folder of their own.
    WriteFile(site + "/packs/5.1/sp2.zip", MakeZip({{"sp2/", ""}, {"sp2/Resource/new.txt", "from sp2"}}));

    // One call runs the whole chain: fetch the two lists, work out the range, download, unpack and
    // record the new folders and index.
    ASSERT_TRUE(facade.CheckUpdateInfo());
    EXPECT_TRUE(facade.IsCheckDone());
    EXPECT_TRUE(Logged(log, "Need to update file packages from 1 to 2"));
    EXPECT_TRUE(Logged(log, "Get Corrin Version Dir: /packs/5.1 ."));
    EXPECT_TRUE(Logged(log, "Successed to download update file sp2.zip"));
    EXPECT_TRUE(Logged(log, "Successed to unzip update file sp2.zip"));
    EXPECT_TRUE(Logged(log, "End checking update info."));
    // Only the packs after LastSpIndex were asked for, besides the two lists.
    std::vector<std::string> asked = server.Requests();
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                            [](const std::string& r) { return r.find("sp0") != std::string::npos; }),
              0);
    EXPECT_EQ(asked.front(), "GET /Updates/sp_dirs.ini HTTP/1.0");

    EXPECT_EQ(ReadFile(updates + "sp1/bin/old.txt"), "from sp1");
    EXPECT_EQ(ReadFile(updates + "sp2/Resource/new.txt"), "from sp2");
    // The note is handed over as text, and its file is taken out of the unpacked folder, so it is
    // not there when the pack is installed.
    EXPECT_EQ(facade.SpNotes(), "notes of sp1");
    EXPECT_FALSE(Exists(updates + "sp1/update_note.txt"));
    EXPECT_FALSE(Exists(updates + "sp1.zip")) << "unpacked archives are deleted";
    EXPECT_FALSE(Exists(updates + "sp2.zip"));
    EXPECT_EQ(LocalInt("UNZIP_DIRS", "Count"), 2);
    EXPECT_EQ(ini::GetString(updates + "update_local.ini", "UNZIP_DIRS", "SpDir0", ""), "sp1");
    EXPECT_EQ(ini::GetString(updates + "update_local.ini", "UNZIP_DIRS", "SpDir1", ""), "sp2");
    // Index 2 is the position of sp2.zip, so a later check would start at 3.
    EXPECT_EQ(LocalInt("LOCAL", "LastSpIndex"), 2);

    // The waiting packs stop the next check before it asks the server anything.
    size_t before = server.Requests().size();
    // The answer is false although nothing failed: the recorded count of 2 means that unpacked
    // packs still wait to be installed.
    EXPECT_FALSE(facade.CheckUpdateInfo());
    EXPECT_TRUE(Logged(log, "Need to use downloaded update packages before checking other updates."));
    EXPECT_EQ(server.Requests().size(), before);

    ASSERT_TRUE(facade.InstallSps());
    EXPECT_EQ(ReadFile(root + "bin/old.txt"), "from sp1");
    EXPECT_EQ(ReadFile(root + "Resource/new.txt"), "from sp2");
}

struct RangeCase {
    const char* name;
    int lastIndex;
    std::vector<std::string> offered;
    bool dirsOnServer;
    bool reachable;
    bool answer;
    const char* logLine;
};

class ServicePackRangeTest : public ServicePackCheckTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ServicePackRangeTest, Answers) {
    const RangeCase& c = GetParam();
    FileServer server(site);
    // Port 1 on the loopback address stands for a server that is down; the test relies on nothing
    // listening there.
    Local(c.reachable ? server.Server() : "http://127.0.0.1:1", c.lastIndex);
    Offer(c.offered);
    if (!c.dirsOnServer)
        ::unlink((site + "/Updates/sp_dirs.ini").c_str());
    // Neither value can come from a real range, so outputs left unset would show up in the
    // comparisons below.
    int first = -5, last = -5;
    EXPECT_EQ(facade.GetSpRange(first, last), c.answer);
    EXPECT_TRUE(Logged(log, c.logLine)) << c.logLine;
    if (c.answer) {
        // The range runs from the index after the last one taken to the last one offered:
        // lastIndex 0 with three packs gives 1 to 2.
        EXPECT_EQ(first, c.lastIndex + 1);
        EXPECT_EQ(last, static_cast<int>(c.offered.size()) - 1);
        // The server's list is stored unchanged in the Updates folder, where DownloadSps later
        // takes the pack names from.
        EXPECT_EQ(ReadFile(updates + "update_server.ini"), ReadFile(site + "/packs/5.1/update_server.ini"));
    }
}

// In NothingNew the last index is 2 and three packs are offered, so the range is 3 to 2. It is
// empty and the answer is false, though the range is still logged.
const RangeCase kRangeCases[] = {
    {"NewPacks",
     0,
     {"a.zip", "b.zip", "c.zip"},
     true,
     true,
     true,
     "Need to update file packages from 1 to 2"},
    {"FirstRun", -1, {"a.zip"}, true, true, true, "Need to update file packages from 0 to 0"},
    {"NothingNew",
     2,
     {"a.zip", "b.zip", "c.zip"},
     true,
     true,
     false,
     "Need to update file packages from 3 to 2"},
    {"NoListOnServer",
     -1,
     {"a.zip"},
     false,
     true,
     false,
     "Failed to download server file /Updates/sp_dirs.ini"},
    {"ServerDown", -1, {"a.zip"}, true, false, false, "Failed to connected to Auto Update server."},
};

// The name becomes part of the test's name, so gtest needs it to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ServicePackRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicePackCheckTest, DownloadsStopAtTheFirstFailureAndRefuseNamesOutsideTheFolder) {
    FileServer server(site);
    Local(server.Server(), -1);
    WriteFile(site + "/packs/5.1/a.zip", MakeZip({{"a/x.txt", "x"}}));
    WriteFile(site + "/packs/5.1/c.zip", MakeZip({{"c/x.txt", "x"}}));
    // The indexes are 0, 1 and 2, with the gap in the middle, so the test shows both what is kept
    // before a failure and what is skipped after it.
    Offer({"a.zip", "missing.zip", "c.zip"});
    int first = 0, last = 0;
    ASSERT_TRUE(facade.GetSpRange(first, last));
    EXPECT_TRUE(facade.DownloadSps(first, last)) << "one pack arrived";
    EXPECT_EQ(ReadFile(updates + "a.zip"), ReadFile(site + "/packs/5.1/a.zip"));
    EXPECT_FALSE(Exists(updates + "missing.zip")) << "a 404 page is no archive";
    EXPECT_FALSE(Exists(updates + "missing.zip.part"));
    EXPECT_FALSE(Exists(updates + "c.zip")) << "the loop stops at the failure";
    EXPECT_TRUE(Logged(log, "Failed to download update file missing.zip"));
    // Only the pack that arrived is unpacked and counted. LastSpIndex becomes 0, so the next range
    // starts at 1, the pack that was missing.
    ASSERT_TRUE(facade.UnzipSps(first));
    EXPECT_EQ(LocalInt("UNZIP_DIRS", "Count"), 1);
    EXPECT_EQ(LocalInt("LOCAL", "LastSpIndex"), 0);

    // The names come from the downloaded list.
    for (const char* bad : {"../escape.zip", "update_local.ini", "sub/x.zip", "\\x.zip"}) {
        // The list is written straight into the Updates folder, so DownloadSps meets the names
        // without a new check. The first would land in root, and the second on the launcher's own
        // record.
        WriteFile(updates + "update_server.ini",
                  std::string("[Service_Packs]\r\nCount=1\r\nSp0=") + bad + "\r\n");
        size_t before = server.Requests().size();
        EXPECT_FALSE(facade.DownloadSps(0, 0)) << bad;
        EXPECT_EQ(server.Requests().size(), before) << bad << ": not even asked for";
        EXPECT_FALSE(Exists(root + "escape.zip"));
    }
}

TEST_F(ServicePackCheckTest, PlainHttpIsRefusedWithoutTheAdministratorsSetting) {
    FileServer server(site);
    Local(server.Server(), 0);
    Offer({"sp0.zip", "sp1.zip"});
    // Overrides the AllowHttp=1 from SetUp. The facade already has its folders by then, so the
    // setting has to be read when the check runs.
    WriteFile(root + "conf/updateParams.ini", "[URL]\r\nAllowHttp=0\r\n");
    EXPECT_FALSE(facade.CheckUpdateInfo());
    EXPECT_TRUE(Logged(log, "Failed to open to server " + server.Server() + "."));
    EXPECT_TRUE(server.Requests().empty()) << "nothing is sent";
    EXPECT_FALSE(Exists(updates + "sp_dirs.ini"));
}

TEST_F(ServicePackCheckTest, AnEscapingPackIsNotUnpackedAndNotCounted) {
    FileServer server(site);
    // With index 3 and five packs offered the range is 4 to 4, so evil.zip is the only one asked
    // for and the other four need no archive.
    Local(server.Server(), 3);
    Offer({"s0.zip", "s1.zip", "s2.zip", "s3.zip", "evil.zip"});
    // Seen from the Updates folder, the first ".." leaves evil and the second leaves Updates, so
    // the file would land in root. The ordinary entry before it shows whether unpacking began
    // before the names were checked.
    WriteFile(site + "/packs/5.1/evil.zip",
              MakeZip({{"evil/ok.txt", "ok"}, {"evil/../../outside.txt", "out"}}));
    EXPECT_FALSE(facade.CheckUpdateInfo());
    // The check counts as done even when it ends in a failure.
    EXPECT_TRUE(facade.IsCheckDone());
    EXPECT_TRUE(Logged(log, "Failed to unzip update file evil.zip"));
    EXPECT_TRUE(Logged(log, "Failed tp Unzip update files."));
    EXPECT_FALSE(Exists(root + "outside.txt"));
    EXPECT_FALSE(Exists(updates + "evil")) << "nothing of a refused archive is written";
    EXPECT_EQ(LocalInt("UNZIP_DIRS", "Count"), 0);
    // The index does not move, so the refused pack is still ahead of it and falls into the next
    // range.
    EXPECT_EQ(LocalInt("LOCAL", "LastSpIndex"), 3);
}

// A pack's archive is unpacked into the Updates folder, beside the launcher's own records: an entry
// naming one of them refuses the pack, as an escaping entry does.
TEST_F(ServicePackCheckTest, APackCarryingTheLaunchersRecordsIsNotUnpacked) {
    std::string victim = TempPath("outside/victim.txt");
    // Each content would change later behaviour if it were written: an extra path for the
    // uninstall to delete, another server with a higher index, another program to start, or
    // another pack folder.
    const std::pair<const char*, std::string> cases[] = {
        {"uninstall_list.txt", "1," + victim + "\r\n"},
        {"update_local.ini", "[LOCAL]\r\nwww_server=https://elsewhere.invalid\r\nLastSpIndex=40\r\n"},
        {"update_server.ini", "[Service_Info]\r\nStartExe=other\r\n"},
        {"sp_dirs.ini", "[SP_DIRS]\r\n5.1=/elsewhere\r\n"},
    };
    for (const auto& [name, content] : cases) {
        WriteFile(victim, "not the installation's");
        // Every round gets a new server on a new port, so the local record is written again with
        // its address.
        FileServer server(site);
        Local(server.Server(), 0);
        std::string localBefore = ReadFile(updates + "update_local.ini");
        ::unlink((updates + "uninstall_list.txt").c_str());
        Offer({"sp0.zip", "sp1.zip"});
        WriteFile(site + "/packs/5.1/sp1.zip", MakeZip({{"sp1/bin/old.txt", "from sp1"}, {name, content}}));

        EXPECT_FALSE(facade.CheckUpdateInfo()) << name;
        // This record exists and is in use during the check, so its values are compared rather
        // than its presence.
        if (std::string(name) == "update_local.ini") {
            EXPECT_EQ(ini::GetString(updates + "update_local.ini", "LOCAL", "www_server", ""),
                      server.Server());
            EXPECT_EQ(LocalInt("LOCAL", "LastSpIndex"), 0);
        } else if (Exists(updates + name)) {
            // The check itself may have stored a list under this name, so existing is allowed and
            // only the pack's content is not.
            EXPECT_NE(ReadFile(updates + name), content) << name;
        }
        EXPECT_EQ(LocalInt("UNZIP_DIRS", "Count"), 0) << name;
        // The result is not looked at, since there may be no list to work from. What counts is
        // that a list from the pack would have deleted victim here.
        facade.Uninstall();
        EXPECT_TRUE(Exists(victim)) << name << ": the uninstall list names only what packs installed";
        vexa::update::RemoveTree(updates);
    }
}

// The launcher's client against the tests' HTTPS server: verified certificates, whole files only.
TEST(LauncherHttpTest, DownloadsOnlyWholeAnswersFromAVerifiedServer) {
    TestCertificate cert = MakeTestCertificate(TempDir());
    ASSERT_FALSE(cert.cert.empty());
    HttpTestServer server(&cert);
    ASSERT_NE(server.Port(), 0);
    LogCapture log("brell");
    std::string host = "localhost:" + std::to_string(server.Port());

    // No CA bundle is set, so the test certificate has to fail against the system's own store.
    CLauncherHttp untrusted;
    EXPECT_FALSE(untrusted.Connect("https://" + host)) << "a certificate the system does not trust";
    EXPECT_TRUE(Logged(log, "Failed to connect to server https://" + host + "."));

    CLauncherHttp http;
    http.SetCaBundle(cert.cert);
    ASSERT_TRUE(http.Connect(host)) << "without a scheme the server is reached over HTTPS";
    EXPECT_TRUE(Logged(log, "Successed to connect to server " + host + "."));
    std::string local = TempPath("got.bin");
    ASSERT_TRUE(http.Download("/bytes/3000", local));
    EXPECT_EQ(ReadFile(local), std::string(3000, 'x'));

    // The file exists before two failing downloads, one cut short and one answered with status
    // 500. It has to keep its content, and no partial file may stay beside it.
    WriteFile(local, "kept");
    EXPECT_FALSE(http.Download("/drop", local)) << "the connection closes 900 bytes short";
    EXPECT_FALSE(http.Download("/status/500", local));
    EXPECT_EQ(ReadFile(local), "kept");
    EXPECT_FALSE(Exists(local + ".part"));
    http.Close();
    EXPECT_FALSE(http.Download("/bytes/1", local)) << "closed";

    CLauncherHttp plain;
    plain.SetCaBundle(cert.cert);
    EXPECT_FALSE(plain.Connect("http://" + host)) << "plain http without the administrator's setting";
    plain.SetAllowHttp(true);
    // Allowing plain HTTP adds a scheme and does not take HTTPS away.
    EXPECT_TRUE(plain.Connect("https://" + host));

    // In order: nothing at all, a path after the host, a user name, a space, a scheme without a
    // host, and a scheme other than HTTP. Each gets a new client, so no earlier connection can
    // affect the result.
    for (const char* bad : {"", "host/path", "user@host", "host name", "https://", "file:///etc"})
        EXPECT_FALSE(CLauncherHttp().Connect(bad)) << bad;
    EXPECT_TRUE(Logged(log, "Failed to open to server user@host."));
}

TEST(LauncherHttpTest, PathsAreEncodedForTheRequestLine) {
    // A raw space would end the path in the request line, "?" would start a query and "#" a
    // fragment, so these are escaped while the slashes stay. A missing leading slash is added.
    EXPECT_EQ(CLauncherHttp::EncodePath("/a b/c?d#e.zip"), "/a%20b/c%3Fd%23e.zip");
    EXPECT_EQ(CLauncherHttp::EncodePath("x/y"), "/x/y");
}

struct NameCase {
    const char* stored;
    const char* relative; // nullptr: refused
};

TEST(ServicePackUnzipTest, EntryNames) {
    // Backslashes count as separators, and empty or "." parts drop out. A trailing slash stays, as
    // it marks a folder. A ".." part refuses the name even in "sp/..", which would not leave the
    // target, and so do a leading separator, a drive letter and a name with nothing left.
    const NameCase cases[] = {
        {"sp/a.txt", "sp/a.txt"},
        {"sp\\sub\\a.txt", "sp/sub/a.txt"},
        {"./sp//a.txt", "sp/a.txt"},
        {"sp/dir/", "sp/dir/"},
        {"../a.txt", nullptr},
        {"sp/../../a.txt", nullptr},
        {"sp\\..\\..\\a", nullptr},
        {"/etc/a", nullptr},
        {"\\a", nullptr},
        {"C:\\a.txt", nullptr},
        {"c:a.txt", nullptr},
        {"sp/..", nullptr},
        {"", nullptr},
        {".", nullptr},
    };
    for (const NameCase& c : cases) {
        std::string relative;
        EXPECT_EQ(vexa::update::SafeEntryName(c.stored, relative), c.relative != nullptr) << c.stored;
        if (c.relative) {
            EXPECT_EQ(relative, c.relative) << c.stored;
        }
    }
}

TEST(ServicePackUnzipTest, EscapingOrLinkedEntriesRefuseTheWholeArchive) {
    std::string target = TempPath("Updates/");
    WriteFile(target + "keep.txt", "keep");
    // The bad entry comes last in each archive, after an ordinary one. A target that still holds
    // only keep.txt therefore shows that the earlier entry was not left behind. For the link
    // entry, the data is the path it points to.
    const std::vector<std::vector<ZipEntry>> archives = {
        {{"sp/a.txt", "a"}, {"../escape.txt", "x"}},
        {{"sp/a.txt", "a"}, {"sp/../../escape.txt", "x"}},
        {{"sp/a.txt", "a"}, {"sp\\..\\..\\escape.txt", "x"}},
        {{"sp/a.txt", "a"}, {TempPath("escape.txt"), "x"}},
        {{"sp/a.txt", "a"}, {"sp/link", "../../", S_IFLNK | 0777}},
    };
    for (const auto& entries : archives) {
        std::string zip = MakeZip(entries);
        std::string error;
        EXPECT_FALSE(vexa::update::UnzipBuffer(zip.data(), zip.size(), target, error)) << entries.back().name;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(FolderNames(target), std::vector<std::string>{"keep.txt"}) << entries.back().name;
        EXPECT_FALSE(Exists(TempPath("escape.txt")));
    }

    // A link already on an entry's way is not followed; what the unpack made is taken back.
    std::string outside = TempPath("outside/");
    WriteFile(outside + "o.txt", "o");
    ASSERT_EQ(::symlink(outside.c_str(), (target + "linked").c_str()), 0);
    // fresh comes before the blocked entry, so by the time the link is met there may be something
    // to take back.
    std::string zip = MakeZip({{"fresh/a.txt", "a"}, {"linked/evil.txt", "x"}});
    std::string error;
    EXPECT_FALSE(vexa::update::UnzipBuffer(zip.data(), zip.size(), target, error));
    EXPECT_EQ(FolderNames(outside), std::vector<std::string>{"o.txt"});
    EXPECT_FALSE(Exists(target + "fresh"));

    std::string damaged = MakeZip({{"sp/a.txt", std::string(5000, 'a')}});
    // A zip archive keeps its directory at the end, so cutting off the second half removes what a
    // reader needs to find the entries.
    damaged.resize(damaged.size() / 2);
    EXPECT_FALSE(vexa::update::UnzipBuffer(damaged.data(), damaged.size(), target, error));
}

TEST(ServicePackUnzipTest, UnpacksFoldersFilesAndExecutableBits) {
    std::string target = TempPath("Updates");
    // This older file has to be replaced. The target has no trailing slash here, unlike in the
    // test above, and both forms have to work.
    WriteFile(target + "/sp/a.txt", "older");
    std::string archivePath = TempPath("sp.zip");
    std::string made = MakeZip({{"sp/", ""},
                                {"sp/a.txt", "newer"},
                                {"sp/empty/", ""},
                                {"sp/deep\\b.txt", "b"},
                                {"sp/tool", "#!/bin/sh\n", S_IFREG | 0755},
                                {"sp/plain", "p", S_IFREG | 0600}});
    WriteFile(archivePath, made);
    std::string error;
    ASSERT_TRUE(vexa::update::UnzipFile(archivePath, target, error)) << error;
    EXPECT_EQ(ReadFile(target + "/sp/a.txt"), "newer");
    EXPECT_EQ(ReadFile(target + "/sp/deep/b.txt"), "b");
    struct stat st;
    EXPECT_TRUE(::stat((target + "/sp/empty").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    // The mode 0755 stored with sp/tool must survive as an executable bit, or an unpacked program
    // could not be started.
    EXPECT_EQ(::access((target + "/sp/tool").c_str(), X_OK), 0);
    ASSERT_EQ(::stat((target + "/sp/plain").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "stored permissions other than the executable bit are not taken";
    EXPECT_FALSE(vexa::update::UnzipFile(TempPath("none.zip"), target, error));
}

} // namespace
