/*
 * Two streams between the update server's wire format and files on disk. The out stream is fed a
 * reply in pieces of whatever size arrives and moves through three phases, keeping what is half
 * read in members between calls. The in stream is pulled for an upload body and walks through the
 * request text and the files in order. Both check the notifier for a cancel when a call begins and
 * leave the reason for a failure in m_error.
 */
#include "update/protocol/web_file_streams.h"

#include "core/net/sync_http.h"
#include "core/text/key_val_helper.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

// A header or length line longer than this is no reply of the update server.
constexpr size_t kMaxHeader = 65536;

// stat also succeeds on a folder and gives it a size, so anything but a regular file is refused.
bool FileSize(const std::string& path, long long& size) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = st.st_size;
    return true;
}

} // namespace

COVWebFileOutStream::COVWebFileOutStream(std::string target, CSyncHttp* http, IOVStreamNotify* notify)
    : m_target(std::move(target)), m_http(http), m_notify(notify) {}

COVWebFileOutStream::~COVWebFileOutStream() {
    if (m_file)
        std::fclose(m_file);
}

bool COVWebFileOutStream::Fail(std::string text) {
    m_error = std::move(text);
    return false;
}

// The phase blocks run one after the other and share p, since one piece may hold several parts.
// "a=1\r\nlength=3\nxyz" in a single call stores a=1, sets m_remaining to 3, writes xyz and leaves
// 0 owed.
bool COVWebFileOutStream::SetData(unsigned char* data, unsigned int size) {
    // A cancel is no failure of the reply: the client is told to stop and true is returned without
    // an error text.
    if (m_notify && m_notify->IsCancel()) {
        if (m_http)
            m_http->SetCancel();
        return true;
    }
    if (size == 0) {
        // The reply is over: the announced body must have arrived whole.
        if (m_phase != Phase::Body || m_remaining > 0)
            return Fail("The length do not match to the stream.");
        return true;
    }
    const char* p = reinterpret_cast<const char*>(data);
    const char* end = p + size;
    if (m_phase == Phase::Header) {
        while (p < end) {
            if (m_headerText.size() >= kMaxHeader)
                return Fail("The header of the reply is too long.");
            m_headerText += *p++;
            // Bytes are added singly, so a "\r" that ends one piece and a "\n" that begins the
            // next still close the header.
            if (m_headerText.size() >= 2 && m_headerText.compare(m_headerText.size() - 2, 2, "\r\n") == 0) {
                CKeyValHelper values;
                values.Parse(m_headerText.substr(0, m_headerText.size() - 2), '=', '\n');
                std::string key, value;
                for (int i = 0; (i = values.GetValues(i, key, value)) >= 0;)
                    m_header[key] = value;
                m_phase = Phase::Length;
                break;
            }
        }
    }
    if (m_phase == Phase::Length && p < end) {
        // Without a newline the piece is only stored: "len" and then "gth=12\nab" give 12, with
        // "ab" left for the body.
        const char* nl = std::find(p, end, '\n');
        bool complete = nl != end;
        const char* stop = complete ? nl + 1 : end;
        if (m_lengthText.size() + static_cast<size_t>(stop - p) > kMaxHeader)
            return Fail("Failed to Get the length");
        m_lengthText.append(p, stop);
        p = stop;
        if (complete) {
            CKeyValHelper values;
            values.Parse(m_lengthText, '=', '\n');
            int32_t length = 0;
            // A negative length would let an empty body pass as whole.
            if (!values.GetValue("length", length) || length < 0)
                return Fail("Failed to Get the length");
            m_remaining = length;
            if (m_notify)
                m_notify->SetTotal(length);
            m_phase = Phase::Body;
        }
    }
    if (m_phase == Phase::Body && p < end) {
        if (!m_file) {
            if (m_target.empty())
                return Fail("The save file name is invalid");
            // Opening truncates the target, so it waits for the first body byte; a reply that
            // fails earlier leaves an existing file as it was.
            m_file = std::fopen(m_target.c_str(), "wb+");
            if (!m_file)
                return Fail("Failed to open the file " + m_target);
        }
        if (m_remaining < 0)
            return Fail("The length do not match to the stream.");
        long long rest = end - p;
        long long write = std::min(rest, m_remaining);
        if (write > 0 && std::fwrite(p, 1, static_cast<size_t>(write), m_file) != static_cast<size_t>(write))
            return Fail("Failed to write the file " + m_target);
        m_remaining -= rest;
        if (m_notify)
            m_notify->OnProgress(static_cast<int>(write));
    }
    // The file is closed only by the destructor; flushing lets a reader that opens it by name
    // before then see the bytes written so far.
    if (m_phase == Phase::Body && m_file)
        std::fflush(m_file);
    return true;
}

COVWebFileInStream::COVWebFileInStream(std::string request, std::vector<std::string> files, CSyncHttp* http,
                                       IOVStreamNotify* notify)
    : m_request(std::move(request)), m_files(std::move(files)), m_http(http), m_notify(notify) {}

COVWebFileInStream::~COVWebFileInStream() {
    if (m_file)
        std::fclose(m_file);
}

std::string COVWebFileInStream::LengthLine(size_t index, long long size) const {
    return std::string(index == 0 ? "" : "\n") + "length=" + std::to_string(size) + "\n";
}

// Must count what GetData will serve, so both build the length lines with LengthLine. A request of
// 10 bytes with files of 3 and 20 bytes gives 10 + 9 + 3 + 11 + 20 = 53. On a file that cannot be
// measured the result is 0 and m_error is set.
unsigned int COVWebFileInStream::GetDataLength() {
    long long total = static_cast<long long>(m_request.size());
    for (size_t i = 0; i < m_files.size(); ++i) {
        long long size = 0;
        if (!FileSize(m_files[i], size)) {
            m_error = "Failed to get the file info of " + m_files[i];
            return 0;
        }
        total += static_cast<long long>(LengthLine(i, size).size()) + size;
    }
    if (m_notify)
        m_notify->SetTotal(static_cast<int>(total));
    return static_cast<unsigned int>(total);
}

// Each round serves m_pending first, then the open file, and takes up the next file once both are
// used up. This order puts a length line ahead of its file's bytes although the file is already
// open by then.
unsigned int COVWebFileInStream::GetData(unsigned char* buffer, unsigned int size) {
    if (m_notify && m_notify->IsCancel()) {
        if (m_http)
            m_http->SetCancel();
        return 0;
    }
    if (!m_started) {
        m_pending = m_request;
        m_started = true;
    }
    unsigned int served = 0;
    while (served < size) {
        if (m_pendingPos < m_pending.size()) {
            size_t n = std::min<size_t>(size - served, m_pending.size() - m_pendingPos);
            std::copy_n(m_pending.data() + m_pendingPos, n, buffer + served);
            m_pendingPos += n;
            served += static_cast<unsigned int>(n);
            continue;
        }
        if (m_file) {
            size_t n = std::fread(buffer + served, 1, size - served, m_file);
            served += static_cast<unsigned int>(n);
            // fread may give less than was asked for; only a read of nothing moves on to the next
            // file.
            if (n > 0)
                continue;
            std::fclose(m_file);
            m_file = nullptr;
        }
        if (m_nextFile >= m_files.size())
            break;
        const std::string& path = m_files[m_nextFile];
        long long fileSize = 0;
        if (!FileSize(path, fileSize)) {
            m_error = "Failed to get the file info of " + path;
            return kOVStreamError;
        }
        m_file = std::fopen(path.c_str(), "rb");
        if (!m_file) {
            m_error = "Failed to open the file " + path;
            return kOVStreamError;
        }
        m_pending = LengthLine(m_nextFile, fileSize);
        m_pendingPos = 0;
        ++m_nextFile;
    }
    if (m_notify)
        m_notify->OnProgress(static_cast<int>(served));
    return served;
}
