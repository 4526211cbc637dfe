/*
 * Supplies tests of the update engine with a local web site, packages built in memory, and
 * recorders for what the engine reports. A test creates the site, places its replies with Offer
 * and Serve, and points the installation at it with InstallParams. The replies are plain files in
 * a temporary folder whose path travels in the site's URL, so changing a file changes the next
 * answer. The recorders are filled from other threads, and each guards its list with a mutex and
 * wakes waiting tests through a condition variable.
 */
#include "update/tests/update_fixture.h"

#include "core/settings/conf.h"
#include "platform/http/http_exchange.h"
#include "platform/zip/zip_writer.h"
#include "update/protocol/sha256_digest.h"

#include "testing/file_helpers.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

using namespace vexa::test;

namespace update_test {

// Needs SetPublisher to have been called first. The state is fetched before the lock is taken, so
// the recorder never holds its own mutex while calling into the publisher.
void RecordingSubscriber::OnStateChanged() {
    int state = 0, error = -1;
    m_publisher->GetState(state, error);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_states.emplace_back(state, error);
    m_cv.notify_all();
}

// Returns a copy made under the lock, so the caller can walk it while more states arrive.
std::vector<std::pair<int, int>> RecordingSubscriber::States() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_states;
}

// Searches all states recorded so far, not just the latest, so a state already passed counts at
// once. Call Clear first to wait for a new occurrence.
bool RecordingSubscriber::WaitForState(int state) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::seconds(8), [&] {
        for (const auto& s : m_states)
            if (s.first == state)
                return true;
        return false;
    });
}

void RecordingSubscriber::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_states.clear();
}

void PostedMessages::Post(unsigned int message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_posted.push_back(message);
    m_cv.notify_all();
}

// A match is not removed, so a second wait for the same message succeeds immediately.
bool PostedMessages::WaitFor(unsigned int message) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::seconds(8), [&] {
        for (unsigned int m : m_posted)
            if (m == message)
                return true;
        return false;
    });
}

namespace {

std::string Zip(const std::map<std::string, std::string>& entries) {
    std::vector<std::uint8_t> bytes;
    vexa::zip::ZipWriter writer;
    writer.CreateInMemory(bytes);
    for (const auto& [name, content] : entries)
        writer.AddData(name, content.data(), content.size());
    // Closing writes the archive's central directory, so the bytes are complete only after this
    // call.
    writer.Close();
    return std::string(bytes.begin(), bytes.end());
}

// The digest function takes a path, so the bytes go through a scratch file that each call
// overwrites.
std::string DigestOf(const std::string& bytes) {
    std::string path = TempPath("digest.bin");
    WriteFile(path, bytes);
    return Sha256OfFile(path);
}

} // namespace

// With the default folder, "newprogram/bin/viewer" becomes "WS/newprogram/bin/viewer" inside
// WS.zip, which is in turn the single entry of the returned archive.
std::string MakeWebsitePackage(const PackageFiles& files, const std::string& programFolder) {
    std::map<std::string, std::string> ws;
    for (const auto& [path, content] : files)
        ws[programFolder + "/" + path] = content;
    return Zip({{"WS.zip", Zip(ws)}});
}

// The certificate has to exist and be trusted before the server starts with a pointer to it. As a
// member declared before m_server, it also outlives the server.
UpdateSite::UpdateSite(bool https) : m_https(https), m_folder(TempPath("site")) {
    WriteFile(m_folder + "/.keep", "");
    if (m_https) {
        m_certificate = MakeTestCertificate(TempDir());
        vexa::http::SetCaBundle(m_certificate.cert);
    }
    m_server = std::make_unique<HttpTestServer>(m_https ? &m_certificate : nullptr);
}

UpdateSite::~UpdateSite() {
    m_server.reset();
    if (m_https)
        vexa::http::SetCaBundle("");
}

std::string UpdateSite::Url() const {
    // The certificate names localhost.
    return m_server->Url("/replies?" + m_folder, m_https ? "localhost" : "127.0.0.1");
}

// Moves the existing reply to a name ending in .500, so it must follow the Offer or Serve that
// wrote the reply.
void UpdateSite::AnswerWithServerError(const char* action) {
    std::string name = m_folder + "/" + action;
    WriteFile(name + ".500", ReadFile(name));
    std::remove(name.c_str());
}

// Passing a digest allows a mismatch with the archive. The program version is derived from
// mainVersion: 12 gives MainVersion=12 and Version=120.
void UpdateSite::Offer(int mainVersion, bool reboot, const std::string& archive, const std::string& digest) {
    std::string desc =
        "[packet]\r\nMainVersion=" + std::to_string(mainVersion) +
        "\r\nWS=1\r\nreleasetime=2026-12-01\r\nPackageSize=1 KB\r\nNoteUrl=https://example.test/notes\r\n"
        "SHA256=" +
        (digest.empty() ? DigestOf(archive) : digest) +
        "\r\n[WS]\r\nVersion=" + std::to_string(mainVersion * 10) + "\r\nReboot=" + (reboot ? "1" : "0") +
        "\r\n";
    WriteFile(m_folder + "/action=4", "result=1\nsessionid=s-42\n\r\ndescription follows\n" + desc);
}

void UpdateSite::RefuseChecks() {
    WriteFile(m_folder + "/action=4", "result=0\n\r\n");
}

void UpdateSite::Serve(const std::string& archive, Delivery delivery) {
    // ShortBody announces 10 bytes more than are sent, so a 1000-byte archive goes out with
    // length=1010.
    std::string announced = std::to_string(archive.size() + (delivery == Delivery::ShortBody ? 10 : 0));
    std::string reply = "status=1\r\nlength=" + announced + "\n" + archive;
    std::string name = m_folder + "/action=1";
    if (delivery == Delivery::Cut)
        name += ".cut";
    if (delivery == Delivery::Stall)
        name += ".stall";
    // Cut and Stall keep the first half of the whole reply, status lines included. For a 1000-byte
    // archive the reply is 1022 bytes, and the 511 kept hold 489 bytes of the archive.
    WriteFile(name, delivery == Delivery::Whole || delivery == Delivery::ShortBody
                        ? reply
                        : reply.substr(0, reply.size() / 2));
}

std::string Root() {
    return RootDir();
}

void InstallParams(const std::string& siteUrl, int currentNumber) {
    CConf conf("updateParams.ini");
    conf.SetValue("URL", "WebsiteDownloadUrl", siteUrl.c_str());
    conf.SetValue("versionManager", "CurProductID", currentNumber);
}

std::string TestModulePath() {
    char self[4096];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    // readlink adds no terminator, so the length comes from n. If it fails, the path is empty,
    // find_last_of returns npos, npos + 1 wraps to 0, and the bare module name is returned.
    std::string path = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
    return path.substr(0, path.find_last_of('/') + 1) + "ovverupdate_test_reload.so";
}

void AllowHttp(bool allow) {
    CConf("updateParams.ini").SetValue("URL", "AllowHttp", allow ? 1 : 0);
}

// Passes -1 as the default, so a test can tell a missing key from a stored 0.
int ReadParam(const char* key) {
    return CConf("updateParams.ini").GetIntValue("versionManager", key, -1);
}

} // namespace update_test
