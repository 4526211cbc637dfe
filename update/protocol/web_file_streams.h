#pragma once

#include "core/runtime/ov_stream.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class CSyncHttp;

// The reply of a download: a header ending in "\r\n", a line "length=N\n", then exactly N bytes
// that go to the target file. Cancelling (the notifier says so) asks the HTTP client to stop.
// The HTTP client and the notifier are borrowed.
class COVWebFileOutStream : public IOVOutStream {
public:
    COVWebFileOutStream(std::string target, CSyncHttp* http, IOVStreamNotify* notify);
    ~COVWebFileOutStream();

    // Data in order; a call with size 0 closes the reply, and bytes still owed then fail it.
    bool SetData(unsigned char* data, unsigned int size) override;

    const std::string& GetError() const { return m_error; }
    const std::map<std::string, std::string>& GetHeader() const { return m_header; }

private:
    bool Fail(std::string text);

    enum class Phase { Header, Length, Body };
    std::string m_target;
    CSyncHttp* m_http;
    IOVStreamNotify* m_notify;
    Phase m_phase = Phase::Header;
    std::string m_headerText;
    std::string m_lengthText;
    std::map<std::string, std::string> m_header;
    long long m_remaining = 0;
    std::FILE* m_file = nullptr;
    std::string m_error;
};

// The body of an upload: the request text, then for each file a line "length=N\n" (later files
// "\nlength=N\n") and its bytes.
class COVWebFileInStream : public IOVInStream {
public:
    COVWebFileInStream(std::string request, std::vector<std::string> files, CSyncHttp* http,
                       IOVStreamNotify* notify);
    ~COVWebFileInStream();

    unsigned int GetDataLength() override;
    unsigned int GetData(unsigned char* buffer, unsigned int size) override;

    const std::string& GetError() const { return m_error; }

private:
    std::string LengthLine(size_t index, long long size) const;

    std::string m_request;
    std::vector<std::string> m_files;
    CSyncHttp* m_http;
    IOVStreamNotify* m_notify;
    // Serving position: part -1 is the request text; then each file's length line and bytes.
    std::string m_pending;
    size_t m_pendingPos = 0;
    size_t m_nextFile = 0;
    bool m_started = false;
    std::FILE* m_file = nullptr;
    std::string m_error;
};
