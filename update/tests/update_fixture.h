#pragma once
// A web site for the engine on the tests' local HTTP server, packages built on the spot, and a
// subscriber that records what the engine tells the hint window.

#include "update/engine/ver_update_facade.h"

#include "testing/http_test_server.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace update_test {

// What the engine reports, recorded across threads.
class RecordingSubscriber : public IVerUpdateSubscriber {
public:
    void Release() override {}
    void SetPublisher(IVerUpdatePublisher* publisher) override { m_publisher = publisher; }
    void OnStateChanged() override;
    void OnProgressChanged() override {}
    void ShowHint(bool) override {}

    std::vector<std::pair<int, int>> States();
    // Waits (a few real seconds at most) until the engine reached state; false when it did not.
    bool WaitForState(int state);
    void Clear();

private:
    IVerUpdatePublisher* m_publisher = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::pair<int, int>> m_states;
};

// Messages the engine posts to the main window.
class PostedMessages {
public:
    void Post(unsigned int message);
    bool WaitFor(unsigned int message);

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<unsigned int> m_posted;
};

// Files of a package: path below the package's WS folder -> content.
using PackageFiles = std::map<std::string, std::string>;

// The program part as the web site ships it: ESWS.zip holding WS.zip holding WS/... (or the folder
// name given, as a package built elsewhere may spell it).
std::string MakeWebsitePackage(const PackageFiles& files, const std::string& programFolder = "WS");

// The local web site: canned replies in a folder served by the tests' HTTP server, over HTTPS with a
// certificate the process trusts while the site lives (plain HTTP when asked).
class UpdateSite {
public:
    explicit UpdateSite(bool https = true);
    ~UpdateSite();
    std::string Url() const;
    // The check reply offering a package (digest of the given archive bytes unless digest is given).
    void Offer(int mainVersion, bool reboot, const std::string& archive, const std::string& digest = "");
    // How the download reply goes out.
    enum class Delivery { Whole, ShortBody, Cut, Stall };
    void Serve(const std::string& archive, Delivery delivery = Delivery::Whole);
    void RefuseChecks();
    // The check ("action=4") or download ("action=1") reply, as given, goes out with status 500.
    void AnswerWithServerError(const char* action);

private:
    bool m_https;
    vexa::test::TestCertificate m_certificate;
    std::unique_ptr<vexa::test::HttpTestServer> m_server;
    std::string m_folder;
};

// The test installation: the engine's work folder is root/bin, updateParams.ini points at the site.
std::string Root();
void InstallParams(const std::string& siteUrl, int currentNumber);
// [URL] AllowHttp of updateParams.ini.
void AllowHttp(bool allow);
int ReadParam(const char* key);
// The reload module built for the tests, beside the test program.
std::string TestModulePath();

} // namespace update_test
