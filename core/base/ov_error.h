#pragma once
// An error record (a number and a text), and the last error of each thread: a lower layer leaves one, an
// upper layer reads it back and shows it as a sentence.

#include "core/runtime/tls.h"

#include <list>
#include <memory>
#include <mutex>
#include <string>

class OVError {
public:
    OVError() = default;
    OVError(const std::string& text, int number) : m_number(number), m_text(text) {}

    void SetError(const std::string& text, int number) {
        m_text = text;
        m_number = number;
    }
    void SetErrorNumer(int number) { m_number = number; }
    int GetNumber() const { return m_number; }
    std::string GetStr() const { return m_text; }
    // The text as a sentence: with or without a final dot, first letter upper or lower case; empty stays
    // empty.
    std::string GetMessageStr(bool capitalise, bool endWithDot) const;

private:
    int m_number = 0;
    std::string m_text;
};

// The per-thread last error. The singleton itself is the default record (-1, "Unknown -- system") that
// every thread without a record of its own shares.
class OVLastError : public OVError {
public:
    // Made on first use; creation is safe against racing threads.
    static OVLastError* Instance();
    // Deletes the singleton with every thread's record; the next Instance makes a new one.
    static void Destroy();

    // Records the error for the calling thread, replacing its earlier one.
    void SetOVError(const std::string& text, int number);
    // The calling thread's record, else the shared default record.
    OVError& GetOVError();

    OVLastError(const OVLastError&) = delete;
    OVLastError& operator=(const OVLastError&) = delete;

private:
    OVLastError();
    ~OVLastError() = default;

    CTls m_slot;
    std::mutex m_recordsLock; // threads add their first record at the same time
    std::list<std::unique_ptr<OVError>> m_records;
};
