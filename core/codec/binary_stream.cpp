/*
 * Packs strings, numbers and flags into one heap block and takes them out again from the front.
 * The writing operators funnel through binary_write, which gets room from binary_addalloc and
 * appends behind the unread bytes; the reading ones call binary_readlen, then consume the payload.
 * Unread data is the m_length bytes starting at m_read, which moves forward through m_buffer. An
 * item carries its length but no type, so values must be read with the types they were written
 * with.
 */
#include "core/codec/binary_stream.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kGrain = 64;

void PutLe(unsigned char* p, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i, v >>= 8)
        p[i] = static_cast<unsigned char>(v);
}

uint64_t GetLe(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

} // namespace

binary_stream::~binary_stream() {
    std::free(m_buffer);
}

// Makes room for n more bytes behind the unread data, cheapest way first: free space at the tail,
// then sliding the unread bytes over the consumed ones, then a larger block. The data may move, so
// a pointer taken before the call is stale.
void binary_stream::binary_addalloc(unsigned int n) {
    if (n > UINT32_MAX - m_length)
        throw binary_stream_exception("no memory");
    const uint32_t needed = m_length + n;
    const auto room = [&] { return m_capacity - static_cast<uint32_t>(m_read - m_buffer); };
    if (room() >= needed)
        return;
    if (m_read > m_buffer) {
        std::memmove(m_buffer, m_read, m_length);
        m_read = m_buffer;
        if (room() >= needed)
            return;
    }
    if (needed > UINT32_MAX - (kGrain - 1))
        throw binary_stream_exception("no memory");
    // Rounds up to whole grains: 70 needed bytes give 133 / 64 * 64 = 128.
    const uint32_t size = (needed + kGrain - 1) / kGrain * kGrain;
    auto* grown = static_cast<unsigned char*>(std::realloc(m_buffer, size));
    if (grown == nullptr)
        throw binary_stream_exception("no memory");
    // Assigned only after the null check: a failed realloc leaves the old block valid and still
    // owned by the stream.
    m_buffer = grown;
    m_read = grown;
    m_capacity = size;
}

void binary_stream::binary_write(const void* data, unsigned int length) {
    if (length > UINT32_MAX - 4)
        throw binary_stream_exception("no memory");
    binary_addalloc(length + 4);
    unsigned char* end = m_read + m_length;
    PutLe(end, length, 4);
    if (length > 0)
        std::memcpy(end + 4, data, length);
    m_length += length + 4;
}

void binary_stream::binary_readlen(unsigned int& length) {
    if (m_length == 0) {
        length = 0;
        return;
    }
    if (m_length < 4) {
        // A length field cut short: the stream is corrupt, drop what is left.
        length = 0;
        m_read += m_length;
        m_length = 0;
        return;
    }
    length = static_cast<unsigned int>(GetLe(m_read, 4));
    m_read += 4;
    m_length -= 4;
}

void binary_stream::binary_read(void* data, unsigned int length, unsigned int size) {
    // With length 10, 6 unread bytes and size 4, this copies 4 bytes and consumes 6.
    const uint32_t take = std::min<uint32_t>(length, m_length);
    const uint32_t copy = std::min(take, size);
    if (copy > 0)
        std::memcpy(data, m_read, copy);
    m_read += take;
    m_length -= take;
}

binary_stream& binary_stream::operator<<(const char* text) {
    // An empty text still appends an item, its zero length field, while a null one leaves the
    // reader with one item fewer.
    if (text != nullptr)
        binary_write(text, static_cast<unsigned int>(std::strlen(text)));
    return *this;
}

binary_stream& binary_stream::operator<<(const std::string& text) {
    if (text.size() > UINT32_MAX)
        throw binary_stream_exception("no memory");
    binary_write(text.data(), static_cast<unsigned int>(text.size()));
    return *this;
}

binary_stream& binary_stream::operator<<(int32_t value) {
    unsigned char bytes[4];
    PutLe(bytes, static_cast<uint32_t>(value), 4);
    binary_write(bytes, 4);
    return *this;
}

binary_stream& binary_stream::operator<<(bool value) {
    const unsigned char byte = value ? 1 : 0;
    binary_write(&byte, 1);
    return *this;
}

binary_stream& binary_stream::operator<<(double value) {
    unsigned char bytes[8];
    PutLe(bytes, std::bit_cast<uint64_t>(value), 8);
    binary_write(bytes, 8);
    return *this;
}

binary_stream& binary_stream::operator>>(std::string& text) {
    text.clear();
    unsigned int length = 0;
    binary_readlen(length);
    const uint32_t take = std::min<uint32_t>(length, m_length);
    text.assign(reinterpret_cast<const char*>(m_read), take);
    m_read += take;
    m_length -= take;
    return *this;
}

binary_stream& binary_stream::operator>>(int32_t& value) {
    unsigned char bytes[4];
    // Starts from the current value so that a short item replaces only the low bytes: 0x11223344
    // read from the single byte FF becomes 0x112233FF.
    PutLe(bytes, static_cast<uint32_t>(value), 4);
    unsigned int length = 0;
    binary_readlen(length);
    binary_read(bytes, length, 4);
    value = static_cast<int32_t>(static_cast<uint32_t>(GetLe(bytes, 4)));
    return *this;
}

binary_stream& binary_stream::operator>>(bool& value) {
    unsigned char byte = value ? 1 : 0;
    unsigned int length = 0;
    binary_readlen(length);
    binary_read(&byte, length, 1);
    value = byte != 0;
    return *this;
}

binary_stream& binary_stream::operator>>(double& value) {
    unsigned char bytes[8];
    PutLe(bytes, std::bit_cast<uint64_t>(value), 8);
    unsigned int length = 0;
    binary_readlen(length);
    binary_read(bytes, length, 8);
    value = std::bit_cast<double>(GetLe(bytes, 8));
    return *this;
}

unsigned char* binary_stream::detach() {
    // The caller gets only the block's start, so unread bytes must first move there. The ranges
    // can overlap, hence memmove.
    if (m_buffer != nullptr && m_length > 0 && m_read != m_buffer)
        std::memmove(m_buffer, m_read, m_length);
    unsigned char* block = m_buffer;
    m_buffer = nullptr;
    m_read = nullptr;
    m_capacity = 0;
    m_length = 0;
    return block;
}
