/*
 * Moves bytes between a transfer and strings, files or a standard stream. The sources hand out
 * portions and remember their position between calls, and the file classes open their file at the
 * first read or write and close it in the destructor.
 */
#include "core/runtime/ov_streams.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <sys/stat.h>

unsigned int COVStringInStream::GetDataLength() {
    return static_cast<unsigned int>(m_source->size());
}

unsigned int COVStringInStream::GetData(unsigned char* buffer, unsigned int size) {
    if (!buffer || size == 0 || m_position >= m_source->size())
        return 0;
    // The check above keeps m_position below the size, so this unsigned subtraction cannot wrap.
    unsigned int n = std::min<unsigned int>(size, static_cast<unsigned int>(m_source->size()) - m_position);
    std::memcpy(buffer, m_source->data() + m_position, n);
    m_position += n;
    return n;
}

COVFileInStream::~COVFileInStream() {
    if (m_file)
        std::fclose(m_file);
}

unsigned int COVFileInStream::GetDataLength() {
    struct stat st;
    if (::stat(m_path.c_str(), &st) != 0)
        return 0;
    return static_cast<unsigned int>(static_cast<unsigned long long>(st.st_size) & 0xFFFFFFFFu);
}

unsigned int COVFileInStream::GetData(unsigned char* buffer, unsigned int size) {
    if (!m_file && !(m_file = std::fopen(m_path.c_str(), "rb")))
        return 0;
    size_t n = std::fread(buffer, 1, size, m_file);
    if (n == 0) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    return static_cast<unsigned int>(n);
}

bool COVStlOutStream::SetData(unsigned char* data, unsigned int size) {
    m_target.write(reinterpret_cast<const char*>(data), size);
    return true;
}

COVFileOutStream::~COVFileOutStream() {
    if (m_file)
        std::fclose(m_file);
}

bool COVFileOutStream::SetData(unsigned char* data, unsigned int size) {
    // Opening comes before the size check, so an empty first write still creates or truncates the
    // file. Without a call to SetData the file is left alone.
    if (!m_file && !(m_file = std::fopen(m_path.c_str(), "wb+")))
        return false;
    if (size > 0)
        std::fwrite(data, 1, size, m_file);
    return true;
}
