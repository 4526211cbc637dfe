#pragma once

#include <cstdint>
#include <string>

// Failure of a binary_stream (only memory exhaustion while growing).
class binary_stream_exception {
public:
    explicit binary_stream_exception(const std::string& message) : m_message(message) {}
    operator const char*() const { return m_message.c_str(); }

private:
    std::string m_message;
};

// A growable byte buffer of length-prefixed items: a 4-byte little-endian length, then the bytes.
// Values are read back in the order they were written. Numbers are stored little-endian whatever
// the host order; `long` of the stored format is 32-bit, so it shares the int32_t overloads.
//
// A corrupt stream (an item longer than the unread data, or a length field cut short) never makes
// the stream read outside its buffer: what is missing is not read and the stream ends up empty.
class binary_stream {
public:
    binary_stream() = default;
    ~binary_stream();
    binary_stream(const binary_stream&) = delete;
    binary_stream& operator=(const binary_stream&) = delete;

    // Appends one item of the given bytes. Throws binary_stream_exception("no memory").
    void binary_write(const void* data, unsigned int length);
    // The length of the next item; 0 without consuming anything when the stream is empty.
    void binary_readlen(unsigned int& length);
    // Consumes the next length bytes and copies the first size of them (or all, when fewer).
    void binary_read(void* data, unsigned int length, unsigned int size);

    binary_stream& operator<<(const char* text); // up to the NUL; a null text appends nothing
    binary_stream& operator<<(const std::string& text);
    binary_stream& operator<<(int32_t value);
    binary_stream& operator<<(bool value);
    binary_stream& operator<<(double value);

    // A shorter item fills only the first bytes of a number (its low-order bytes); on an empty
    // stream the target keeps its value.
    binary_stream& operator>>(std::string& text);
    binary_stream& operator>>(int32_t& value);
    binary_stream& operator>>(bool& value);
    binary_stream& operator>>(double& value);

    unsigned int len() const { return m_length; }

    // Hands the buffer (unread bytes first) to the caller, who frees it with free(); take len()
    // before, since the stream forgets everything. Null when nothing was ever written.
    unsigned char* detach();

private:
    void binary_addalloc(unsigned int n);

    uint32_t m_capacity = 0;
    uint32_t m_length = 0;
    unsigned char* m_buffer = nullptr;
    unsigned char* m_read = nullptr;
};
