#pragma once

#include "core/runtime/ov_thread.h"

#include <string>

// The 64-bit object identifier of pages, components, notes and paths: the installation's host
// number in the top 16 bits and a per-host counter below, handed out from "guid.ini". -1 stands for
// "no identifier".
class OVGuid2 {
public:
    // Text base: any value other than OCT or DEC acts as HEX.
    // Callers may pass any number; those outside the list fall back as the conversion says.
    enum IntType : int { HEX = 0, OCT = 1, DEC = 2 };
    static constexpr int hostBitCount = 16;

    OVGuid2() = default;
    OVGuid2(long long value) : m_value(value) {}

    operator long long() const { return m_value; }
    bool operator<(const OVGuid2& other) const { return m_value < other.m_value; }

    bool IsValid() const { return m_value > 0; }
    long long HostID() const { return m_value >> (64 - hostBitCount); }
    long long TailID() const { return m_value & ((1LL << (64 - hostBitCount)) - 1); }

    std::string ToString(IntType base) const;
    std::string ToStringHex() const { return ToString(HEX); }
    std::string ToStringOct() const { return ToString(OCT); }
    std::string ToStringDec() const { return ToString(DEC); }
    std::string TailToString(IntType base) const;
    std::string TailToStringDec() const { return TailToString(DEC); }

    // Reads a number the way a stream does: leading white space, optional sign, digits of the base,
    // trailing text ignored. -1 when no number can be read or it does not fit.
    static OVGuid2 Parse(const char* text, IntType base);
    static OVGuid2 ParseHex(const char* text) { return Parse(text, HEX); }
    static OVGuid2 ParseOct(const char* text) { return Parse(text, OCT); }
    static OVGuid2 ParseDec(const char* text) { return Parse(text, DEC); }

    // The next identifier of this installation. The first request on a fresh installation gives it a
    // host number (vexa::base::EnsureHostId). -1 (invalid) when the file holds no positive host
    // number (0, text) or cannot be written. Safe across threads and processes.
    static OVGuid2 GenerateGuid();
    // Host number 0, so never equal to an identifier from GenerateGuid. Not thread-safe.
    static OVGuid2 GenerateLocalTempGuid();
    static long long GetHostID();
    static void SetHostID(long long host);

    // Serialises this class's use of "guid.ini" inside the process; GuidFileLock covers the others.
    static OV_Thread::Mutex mutex;

private:
    long long m_value = -1;
};
