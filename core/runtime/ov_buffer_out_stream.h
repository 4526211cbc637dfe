#pragma once

#include "core/runtime/ov_stream.h"

#include <string>

// Builds a binary record in memory: int and long as 4 bytes, double as 8, bool as 1, texts as a
// 4-byte length and their bytes, all little-endian, without gaps. The buffer grows in steps of 512
// bytes up to a limit (the maximum cut down to a multiple of 512, at least 512). Answers: 0 written,
// 1 nothing to write or no buffer to be had, 2 past the limit or the buffer cannot grow (unchanged).
// The << chain keeps its first failure and ignores the rest until Clear.
class COVBufferOutStream final : public IOVBufferOutStream {
public:
    explicit COVBufferOutStream(unsigned int maxSize = ~0u);
    ~COVBufferOutStream();
    COVBufferOutStream(const COVBufferOutStream&) = delete;
    COVBufferOutStream& operator=(const COVBufferOutStream&) = delete;

    int SetData(const char* text) override;
    int SetData(const std::string& text) override;
    int SetData(bool value) override;
    int SetData(double value) override;
    int SetData(long value) override; // 4 bytes: the record's long is 32-bit
    int SetData(int value) override;
    int SetData(unsigned char* data, unsigned int size, bool withLength) override;
    unsigned int GetDataLength() override { return m_length; }
    unsigned char* GetDataBuffer() override { return m_buffer; }
    // Forgets the content, keeps the buffer.
    void Clear() override;
    // Frees the buffer.
    void Reset() override;

    COVBufferOutStream& operator<<(int value);
    COVBufferOutStream& operator<<(long value);
    COVBufferOutStream& operator<<(double value);
    COVBufferOutStream& operator<<(bool value);
    COVBufferOutStream& operator<<(const std::string& value);
    COVBufferOutStream& operator<<(const char* value);
    int GetStat() const { return m_status; }
    unsigned int GetLimit() const { return m_limit; }
    unsigned int GetCapacity() const { return m_capacity; }

private:
    int GetBuffer(unsigned int size, unsigned char*& position);
    int _SetData(const void* data, unsigned int size, bool withLength);
    template <class T> COVBufferOutStream& Chain(const T& value);

    unsigned char* m_buffer = nullptr;
    unsigned int m_capacity = 0;
    unsigned int m_length = 0;
    unsigned int m_limit;
    int m_status = 0;
};
