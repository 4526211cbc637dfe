/*
 * Appends values to one growing heap buffer in a fixed little-endian layout. The SetData overloads
 * turn their value into bytes and end in _SetData, which gets room from GetBuffer, copies, and
 * only then advances the length, so a failed write leaves the content as it was. The << operators
 * go through Chain, which records the first failure in m_status; direct SetData calls neither read
 * nor set that status.
 */
#include "core/runtime/ov_buffer_out_stream.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned int kBufferOutStep = 512;

// Shifting the value makes the result independent of the machine's byte order: 0x1234 in 4 bytes
// is stored as 34 12 00 00.
void PutBufferLittleEndian(unsigned char* out, uint64_t value, unsigned int bytes) {
    for (unsigned int i = 0; i < bytes; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

// A maximum of 1300 gives a limit of 1024, and 100 gives 512.
COVBufferOutStream::COVBufferOutStream(unsigned int maxSize)
    : m_limit(maxSize < kBufferOutStep ? kBufferOutStep : maxSize / kBufferOutStep * kBufferOutStep) {}

COVBufferOutStream::~COVBufferOutStream() {
    Reset();
}

// Finds the write position and grows the buffer if needed, but leaves m_length to the caller. The
// position holds only until the next growth, because realloc may move the block.
int COVBufferOutStream::GetBuffer(unsigned int size, unsigned char*& position) {
    if (size == 0) {
        position = m_buffer ? m_buffer + m_length : nullptr;
        return m_buffer ? 0 : 1;
    }
    // Summed in 64 bits so that a large size cannot wrap around and slip under the limit.
    uint64_t needed = static_cast<uint64_t>(m_length) + size;
    if (needed > m_limit)
        return 2;
    if (needed > m_capacity) {
        // Rounds up to a full step: 500 bytes held plus 20 new need 520, so the capacity becomes
        // 1024. As the limit is itself a multiple of the step, the rounded size never exceeds it.
        uint64_t grown = (needed + kBufferOutStep - 1) / kBufferOutStep * kBufferOutStep;
        // A failed realloc leaves the old block allocated, so the result is kept apart until it is
        // known to be good.
        auto* bigger = static_cast<unsigned char*>(std::realloc(m_buffer, static_cast<size_t>(grown)));
        if (!bigger)
            return m_buffer ? 2 : 1;
        m_buffer = bigger;
        m_capacity = static_cast<unsigned int>(grown);
    }
    position = m_buffer + m_length;
    return 0;
}

int COVBufferOutStream::_SetData(const void* data, unsigned int size, bool withLength) {
    if (!data)
        return 1;
    // With its length field such a block passes any limit; the sum must not wrap to a few bytes.
    if (withLength && size > UINT32_MAX - 4)
        return 2;
    unsigned char* position = nullptr;
    if (int status = GetBuffer(withLength ? size + 4 : size, position))
        return status;
    // The text "abc" becomes 03 00 00 00 61 62 63 and adds 7 to the length; an empty text still
    // writes its four length bytes.
    if (withLength) {
        PutBufferLittleEndian(position, size, 4);
        position += 4;
    }
    if (size > 0)
        std::memcpy(position, data, size);
    m_length += withLength ? size + 4 : size;
    return 0;
}

int COVBufferOutStream::SetData(const char* text) {
    return text ? _SetData(text, static_cast<unsigned int>(std::strlen(text)), true) : 1;
}

int COVBufferOutStream::SetData(const std::string& text) {
    return _SetData(text.data(), static_cast<unsigned int>(text.size()), true);
}

int COVBufferOutStream::SetData(bool value) {
    unsigned char byte = value ? 1 : 0;
    return _SetData(&byte, 1, false);
}

int COVBufferOutStream::SetData(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char bytes[8];
    PutBufferLittleEndian(bytes, bits, 8);
    return _SetData(bytes, 8, false);
}

int COVBufferOutStream::SetData(long value) {
    return SetData(static_cast<int>(static_cast<int32_t>(value)));
}

int COVBufferOutStream::SetData(int value) {
    // Negative values are stored in two's complement: -2 becomes FE FF FF FF.
    unsigned char bytes[4];
    PutBufferLittleEndian(bytes, static_cast<uint32_t>(value), 4);
    return _SetData(bytes, 4, false);
}

int COVBufferOutStream::SetData(unsigned char* data, unsigned int size, bool withLength) {
    return _SetData(data, size, withLength);
}

void COVBufferOutStream::Clear() {
    m_length = 0;
    m_status = 0;
}

void COVBufferOutStream::Reset() {
    std::free(m_buffer);
    m_buffer = nullptr;
    m_capacity = 0;
    m_length = 0;
    m_status = 0;
}

template <class T> COVBufferOutStream& COVBufferOutStream::Chain(const T& value) {
    // After a failure later values are skipped, but those written before it stay in the buffer.
    // Streaming a null text sets status 1, and a following number is not written.
    if (m_status == 0)
        m_status = static_cast<IOVBufferOutStream*>(this)->SetData(value);
    return *this;
}

COVBufferOutStream& COVBufferOutStream::operator<<(int value) {
    return Chain(value);
}
COVBufferOutStream& COVBufferOutStream::operator<<(long value) {
    return Chain(value);
}
COVBufferOutStream& COVBufferOutStream::operator<<(double value) {
    return Chain(value);
}
COVBufferOutStream& COVBufferOutStream::operator<<(bool value) {
    return Chain(value);
}
COVBufferOutStream& COVBufferOutStream::operator<<(const std::string& value) {
    return Chain(value);
}
// Without this overload a text pointer would convert to bool, which the language prefers to
// building a std::string.
COVBufferOutStream& COVBufferOutStream::operator<<(const char* value) {
    return Chain(value);
}
