#pragma once

#include "core/runtime/ov_stream.h"

#include <cstdio>
#include <iosfwd>
#include <string>

// Reads a string the caller keeps alive for the stream's life; it is not copied.
class COVStringInStream final : public IOVInStream {
public:
    explicit COVStringInStream(const std::string& source) : m_source(&source) {}
    // The whole string's size, whatever has been read.
    unsigned int GetDataLength() override;
    unsigned int GetData(unsigned char* buffer, unsigned int size) override;

private:
    const std::string* m_source;
    unsigned int m_position = 0;
};

// Reads a file. A file that cannot be opened reads as empty; after the end is reported the next
// read starts again at the beginning.
class COVFileInStream final : public IOVInStream {
public:
    explicit COVFileInStream(const std::string& path) : m_path(path) {}
    ~COVFileInStream();
    COVFileInStream(const COVFileInStream&) = delete;
    COVFileInStream& operator=(const COVFileInStream&) = delete;

    unsigned int GetDataLength() override;
    unsigned int GetData(unsigned char* buffer, unsigned int size) override;

private:
    std::string m_path;
    FILE* m_file = nullptr;
};

// Writes to a standard stream it does not own; always answers true.
class COVStlOutStream final : public IOVOutStream {
public:
    explicit COVStlOutStream(std::ostream& target) : m_target(target) {}
    bool SetData(unsigned char* data, unsigned int size) override;

private:
    std::ostream& m_target;
};

// Writes a file, created or truncated at the first write; false when it cannot be opened.
class COVFileOutStream final : public IOVOutStream {
public:
    explicit COVFileOutStream(const std::string& path) : m_path(path) {}
    ~COVFileOutStream();
    COVFileOutStream(const COVFileOutStream&) = delete;
    COVFileOutStream& operator=(const COVFileOutStream&) = delete;

    bool SetData(unsigned char* data, unsigned int size) override;

private:
    std::string m_path;
    FILE* m_file = nullptr;
};
