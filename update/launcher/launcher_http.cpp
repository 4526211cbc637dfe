/*
 * Fetches files from one HTTP or HTTPS server through libcurl. Connect turns the server text into
 * a base URL, proves with a separate probe that the server can be reached, and keeps a session
 * handle; Download then appends an encoded path to that base and writes to a temporary file,
 * renamed only when the answer is complete. A Download without a successful Connect fails at once,
 * and Close drops both session and base.
 */
#include "update/launcher/launcher_http.h"

#include "update/launcher/chk_upd_facade.h"

#include <cstdio>
#include <curl/curl.h>
#include <fcntl.h>
#include <log4cpp/Category.hh>
#include <mutex>
#include <strings.h>
#include <unistd.h>

namespace {

constexpr long kConnectTimeoutSeconds = 15;
// A transfer slower than one byte a second for this long is given up.
constexpr long kStallSeconds = 30;

void InitCurlOnce() {
    // curl_global_init is meant to run once per process, before any handle is made; call_once
    // holds to that even with several clients.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// fwrite counts items, curl expects bytes. After a short write, as on a full disk, the result
// differs from what curl passed in, and curl aborts the transfer.
size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

bool StartsWithNoCase(const std::string& text, const char* prefix, std::size_t length) {
    return text.size() >= length && ::strncasecmp(text.c_str(), prefix, length) == 0;
}

} // namespace

CLauncherHttp::~CLauncherHttp() {
    Close();
}

bool CLauncherHttp::ServerBase(const std::string& server, std::string& base) {
    std::string scheme = "https://";
    std::string host = server;
    if (StartsWithNoCase(host, "https://", 8)) {
        host = host.substr(8);
    } else if (StartsWithNoCase(host, "http://", 7)) {
        scheme = "http://";
        host = host.substr(7);
    }
    if (!host.empty() && host.back() == '/')
        host.pop_back();
    if (host.empty() || host.front() == ':')
        return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
        if (!ok)
            return false;
    }
    base = scheme + host;
    return true;
}

std::string CLauncherHttp::EncodePath(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    if (path.empty() || path.front() != '/')
        out += '/';
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 127. A space (0x20) becomes
    // "%20"; '%' itself becomes "%25", so a path that is already encoded would be encoded twice.
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void CLauncherHttp::CommonOptions(CURL* curl) const {
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed: it comes back as a 3xx status, which Download rejects, so the
    // server cannot send the transfer to another host or scheme.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    if (!m_caBundle.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_caBundle.c_str());
        // Clearing the certificate folder leaves the given bundle as the only source of trust.
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Http");
}

bool CLauncherHttp::Connect(const std::string& server) {
    Close();
    log4cpp::Category& log = LauncherLog();
    InitCurlOnce();
    std::string base;
    if (!ServerBase(server, base) || (!m_allowHttp && !StartsWithNoCase(base, "https://", 8)) ||
        !(m_session = curl_easy_init())) {
        log.infoStream() << "Failed to open to server " << server << ".";
        return false;
    }
    // The server must answer a connection (and, over HTTPS, show a trusted certificate) now.
    CURL* probe = curl_easy_init();
    bool connected = false;
    if (probe) {
        CommonOptions(probe);
        curl_easy_setopt(probe, CURLOPT_URL, (base + "/").c_str());
        // CONNECT_ONLY stops after the connection and TLS handshake, with no request sent. The
        // probe has its own handle, so this option never touches the session.
        curl_easy_setopt(probe, CURLOPT_CONNECT_ONLY, 1L);
        connected = curl_easy_perform(probe) == CURLE_OK;
        curl_easy_cleanup(probe);
    }
    if (!connected) {
        log.infoStream() << "Failed to connect to server " << server << ".";
        Close();
        return false;
    }
    m_base = base;
    log.infoStream() << "Successed to connect to server " << server << ".";
    return true;
}

bool CLauncherHttp::Download(const std::string& serverPath, const std::string& localFile) {
    if (!m_session)
        return false;
    std::string partial = localFile + ".part";
    ::unlink(partial.c_str());
    // With the old name just unlinked, O_EXCL demands a newly made file, so nothing is written
    // through a link or into a file that appears there in the meantime.
    int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    CURL* curl = m_session;
    // Reset clears the options of the previous transfer but keeps live connections, so everything,
    // CommonOptions included, must be set again for each file.
    curl_easy_reset(curl);
    CommonOptions(curl);
    std::string url = m_base + EncodePath(serverPath);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // There is no limit on the total time: a large file may take as long as it needs while data
    // keeps coming.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_off_t announced = -1, received = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &received);
    // announced stays -1 when the server sends no length, which counts as failure. With 5000 bytes
    // announced and 4200 received the file is refused too.
    bool ok = rc == CURLE_OK && status >= 200 && status < 300 && announced >= 0 && received == announced;
    // fclose flushes the last buffered bytes, so a write error may show only here; it has to come
    // before the rename.
    if (std::fclose(file) != 0)
        ok = false;
    if (ok && std::rename(partial.c_str(), localFile.c_str()) != 0)
        ok = false;
    if (!ok)
        ::unlink(partial.c_str());
    return ok;
}

void CLauncherHttp::Close() {
    if (m_session)
        curl_easy_cleanup(m_session);
    m_session = nullptr;
    m_base.clear();
}
