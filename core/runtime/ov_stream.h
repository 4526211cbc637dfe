#pragma once

#include <string>

// Byte sources and sinks of request bodies and replies, and the progress observer of a transfer.
// None has a virtual destructor: objects are destroyed through their concrete type.

// A byte source: its length, then its bytes in portions.
class IOVInStream {
public:
    // Total bytes the source holds; 0 when it cannot tell.
    virtual unsigned int GetDataLength() = 0;
    // Copies up to size bytes; 0 means nothing more. The all-bits-set value reports a failure.
    virtual unsigned int GetData(unsigned char* buffer, unsigned int size) = 0;

protected:
    ~IOVInStream() = default;
};

// The count GetData answers when the source failed.
inline constexpr unsigned int kOVStreamError = ~0u;

// A byte sink; false when the bytes cannot be taken, which stops the transfer.
class IOVOutStream {
public:
    virtual bool SetData(unsigned char* data, unsigned int size) = 0;

protected:
    ~IOVOutStream() = default;
};

// A binary record built from typed values; every SetData answers 0 (written), 1 or 2.
class IOVBufferOutStream {
public:
    virtual int SetData(const char* text) = 0;
    virtual int SetData(const std::string& text) = 0;
    virtual int SetData(bool value) = 0;
    virtual int SetData(double value) = 0;
    virtual int SetData(long value) = 0;
    virtual int SetData(int value) = 0;
    virtual int SetData(unsigned char* data, unsigned int size, bool withLength) = 0;
    virtual unsigned int GetDataLength() = 0;
    virtual unsigned char* GetDataBuffer() = 0;
    virtual void Clear() = 0;
    virtual void Reset() = 0;

protected:
    ~IOVBufferOutStream() = default;
};

// Progress of a transfer as the update engine observes it.
class IOVStreamNotify {
public:
    virtual void Release() = 0;
    virtual bool IsCancel() = 0;
    virtual void SetTotal(int total) = 0;
    virtual void OnProgress(int count) = 0;

protected:
    ~IOVStreamNotify() = default;
};
