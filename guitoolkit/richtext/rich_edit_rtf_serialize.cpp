/*
 * Moves RTF between a rich edit and a file or byte buffer through the control's streaming
 * callback. A derived DoStream sets up its source or target, runs the base DoStream and lets go of
 * it afterwards. In between, the control calls StreamInCallback with the object's address as
 * cookie, and the call is passed on to OnLoad or OnSave by direction. File, buffer and read
 * position are members, so one object can run only one stream at a time.
 */
#include "guitoolkit/richtext/rich_edit_rtf_serialize.h"

#include "platform/os/whole_file.h"
#include "platform/ui/richtext/rich_edit_ctrl.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

using namespace vexa::ui;

int32_t CRichEditRTFSerialize::DoStream() {
    if (!m_pRichEdit || !m_pRichEdit->IsWindow())
        return 0;
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<uintptr_t>(this);
    es.pfnCallback = &CRichEditRTFSerialize::StreamInCallback;
    if (!m_nLoad)
        return m_pRichEdit->StreamOut(SF_RTF, es);
    const uint32_t mask = m_pRichEdit->GetEventMask();
    const bool resize = (mask & ENM_REQUESTRESIZE) != 0;
    if (resize)
        m_pRichEdit->SetEventMask(mask & ~ENM_REQUESTRESIZE);
    const int32_t result = m_pRichEdit->StreamIn(SF_RTF, es);
    if (resize) {
        // The old mask must be back before RequestResize, or the one request that stands for the
        // whole load would be masked out too. A control that had the event off is not asked to
        // resize.
        m_pRichEdit->SetEventMask(mask);
        m_pRichEdit->RequestResize();
    }
    return result;
}

uint32_t CRichEditRTFSerialize::StreamInCallback(uintptr_t cookie, uint8_t* buffer, int32_t count, int32_t* done) {
    return reinterpret_cast<CRichEditRTFSerialize*>(cookie)->InnerStreamInCallback(buffer, count, done);
}

uint32_t CRichEditRTFSerialize::InnerStreamInCallback(uint8_t* buffer, int32_t count, int32_t* done) {
    return m_nLoad ? OnLoad(buffer, count, done) : OnSave(buffer, count, done);
}

// ---- file ----

int32_t CRichEditRTFSerializeFile::DoStream(const char* path) {
    if (!path)
        return 0;
    if (m_nLoad) {
        m_pFile = std::fopen(path, "rb");
        if (!m_pFile)
            return 0;
        const int32_t result = CRichEditRTFSerialize::DoStream();
        std::fclose(m_pFile);
        m_pFile = nullptr;
        return result;
    }
    vexa::os::ReplacingFile target(path);
    if (target.Fd() < 0)
        return 0;
    // fclose also closes the descriptor under its FILE, so the stream gets a duplicate and the
    // target's own descriptor stays open for Commit.
    const int fd = ::dup(target.Fd());
    m_pFile = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!m_pFile) {
        if (fd >= 0)
            ::close(fd);
        return 0;
    }
    int32_t result = CRichEditRTFSerialize::DoStream();
    // Buffered bytes may reach the file only at the flush, so a full disk can show up here after
    // every fwrite has succeeded.
    const bool written = std::fflush(m_pFile) == 0 && !std::ferror(m_pFile);
    std::fclose(m_pFile);
    m_pFile = nullptr;
    // The tests stop at the first failure: an empty stream or a failed write never reaches Commit,
    // and the caller gets 0.
    if (result == 0 || !written || !target.Commit())
        result = 0;
    return result;
}

uint32_t CRichEditRTFSerializeFile::OnLoad(uint8_t* buffer, int32_t bufferSize, int32_t* bytesDone) {
    *bytesDone = m_pFile && bufferSize > 0
                     ? static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(bufferSize), m_pFile))
                     : 0;
    return 0;
}

uint32_t CRichEditRTFSerializeFile::OnSave(uint8_t* buffer, int32_t byteCount, int32_t* bytesDone) {
    const size_t n = m_pFile && byteCount > 0 ? std::fwrite(buffer, 1, static_cast<size_t>(byteCount), m_pFile) : 0;
    *bytesDone = static_cast<int32_t>(n);
    // A short write stops the stream; the file is then not put in place.
    return n == static_cast<size_t>(std::max(byteCount, 0)) ? 0 : 1;
}

// ---- buffer ----

int32_t CRichEditRTFSerializeBuffer::DoStream(std::vector<unsigned char>& bytes) {
    m_pBytes = &bytes;
    // Each stream starts at the first byte, so one object can load several buffers in turn.
    m_nReadPos = 0;
    const int32_t result = CRichEditRTFSerialize::DoStream();
    m_pBytes = nullptr;
    return result;
}

int32_t CRichEditRTFSerializeBuffer::DoStream(std::string& text) {
    std::vector<unsigned char> bytes;
    // A load needs the string's bytes in the vector first. A save starts from an empty vector, so
    // nothing of the old string ends up in the result.
    if (m_nLoad)
        bytes.assign(text.begin(), text.end());
    const int32_t result = DoStream(bytes);
    if (!m_nLoad && result > 0)
        text.assign(bytes.begin(), bytes.end());
    return result;
}

uint32_t CRichEditRTFSerializeBuffer::OnLoad(uint8_t* buffer, int32_t bufferSize, int32_t* bytesDone) {
    int32_t n = 0;
    // Ten bytes asked for in blocks of 4 go out as 4, 4, 2 and then 0, which ends the load.
    if (m_pBytes)
        n = std::max(0, std::min(bufferSize, static_cast<int32_t>(m_pBytes->size()) - m_nReadPos));
    if (n > 0)
        std::memcpy(buffer, m_pBytes->data() + m_nReadPos, static_cast<size_t>(n));
    *bytesDone = n;
    m_nReadPos += n;
    return 0;
}

uint32_t CRichEditRTFSerializeBuffer::OnSave(uint8_t* buffer, int32_t byteCount, int32_t* bytesDone) {
    if (m_pBytes && byteCount > 0)
        m_pBytes->insert(m_pBytes->end(), buffer, buffer + byteCount);
    *bytesDone = m_pBytes ? byteCount : 0;
    return 0;
}
