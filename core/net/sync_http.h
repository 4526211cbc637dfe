#pragma once

#include "core/net/http_proxy.h"
#include "core/runtime/ov_stream.h"

#include <atomic>
#include <iosfwd>
#include <string>

// The blocking HTTP and HTTPS client: one server, one proxy setting and three timeouts
// (milliseconds; send and receive bound the longest pause with no byte moved). A request with a
// body source is a POST, without one a GET. Only replies with status 200, 202 or 500 are read (any
// 2xx and no other with SetSuccessOnly); the body goes to a byte sink in blocks of at most 1024 bytes
// and a last call with 0. Every failure answers false and leaves the calling thread's last error
// (OVLastError). Certificates are always verified. One thread at a time; SetCancel may come from any thread.
class CSyncHttp {
public:
    // The object path stays empty: only PullObj can send.
    CSyncHttp(const std::string& server, bool https, int port, const CHttpProxy& proxy, int connectionTimeout,
              int receiveTimeout, int sendTimeout);
    // Split from the URL; anything but an http or https URL leaves server and path empty and port 0.
    CSyncHttp(const std::string& url, const CHttpProxy& proxy, int connectionTimeout, int receiveTimeout,
              int sendTimeout);
    ~CSyncHttp();
    CSyncHttp(const CSyncHttp&) = delete;
    CSyncHttp& operator=(const CSyncHttp&) = delete;

    // Clears the cancel flag and makes the object ready to send.
    bool Open();
    bool Close();
    // The running or next exchange stops with "User cancel" (until the next Open).
    void SetCancel() { m_cancel = true; }

    // One exchange. With connect true it opens before and closes after. A null sink discards the
    // body; a null source or an empty body text sends a GET. String sinks are assigned only on
    // success and refuse a body over 16 MiB.
    bool PullObj(const std::string& objectPath, IOVOutStream* sink, IOVInStream* body, bool connect);
    bool PullObj(const std::string& objectPath, std::ostream& sink, IOVInStream* body, bool connect);
    bool PullObj(const std::string& objectPath, std::string& sink, IOVInStream* body, bool connect);
    bool PullObj(const std::string& objectPath, IOVOutStream* sink, const std::string& body, bool connect);
    bool PullObj(const std::string& objectPath, std::ostream& sink, const std::string& body, bool connect);
    bool PullObj(const std::string& objectPath, std::string& sink, const std::string& body, bool connect);
    // The same on the URL's object path; false at once, recording nothing, without one.
    bool Pull(IOVOutStream* sink, IOVInStream* body, bool connect);
    bool Pull(std::ostream& sink, IOVInStream* body, bool connect);
    bool Pull(std::string& sink, IOVInStream* body, bool connect);
    bool Pull(IOVOutStream* sink, const std::string& body, bool connect);
    bool Pull(std::ostream& sink, const std::string& body, bool connect);
    bool Pull(std::string& sink, const std::string& body, bool connect);

    std::string getServer() const { return m_server; }
    int getPort() const { return m_port; }
    bool getHttps() const { return m_https; }
    int getConnectionTimeout() const { return m_connectionTimeout; }
    int getRecvTimeout() const { return m_receiveTimeout; }
    int getSendTimeout() const { return m_sendTimeout; }
    void setServer(const std::string& server) { m_server = server; }
    void setPort(int port) { m_port = port; }
    void setHttps(bool https) { m_https = https; }
    void setConnectionTimeout(int ms) { m_connectionTimeout = ms; }
    void setRecvTimeout(int ms) { m_receiveTimeout = ms; }
    void setSendTimeout(int ms) { m_sendTimeout = ms; }

    // Only replies with a 2xx status are read; any other fails as a rejected status before a body
    // byte reaches the sink.
    void SetSuccessOnly(bool only) { m_successOnly = only; }
    // Bodies whose source cannot tell their length go out chunked instead of being spooled.
    void SetUseChunked(bool chunked) { m_useChunked = chunked; }
    // Folder of the spool files; empty means a private folder under the temporary folder.
    void SetCachePath(const std::string& folder) { m_cachePath = folder; }

    // The text of an HTTP status, empty for codes without one.
    static const char* StatusText(int code);

private:
    bool _Pull(const std::string& objectPath, IOVOutStream* sink, IOVInStream* body);
    bool SpoolBody(IOVInStream* body, unsigned int& length);
    std::string GetCacheFileName();
    void ClearCacheFile();

    std::string m_server;
    int m_port = 0;
    bool m_https = false;
    CHttpProxy m_proxy;
    int m_connectionTimeout;
    int m_receiveTimeout;
    int m_sendTimeout;
    std::string m_objectPath;
    std::string m_cachePath;
    bool m_useChunked = false;
    bool m_successOnly = false;
    std::string m_cacheFile;
    std::atomic<bool> m_cancel{false};
    bool m_open = false;
};
