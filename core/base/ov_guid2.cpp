/*
 * Converts 64-bit identifiers to and from text and draws new ones from the shared identifier file.
 * GenerateGuid reads host and counter, combines them, then writes the advanced counter and reads
 * it back before handing the identifier out, all under the class mutex and the file lock.
 * Temporary identifiers come from a counter in memory instead.
 */
#include "core/base/ov_guid2.h"

#include "core/base/guid_file.h"
#include "core/settings/conf.h"

#include <algorithm>
#include <cstdint>
#include <ios>
#include <locale>
#include <sstream>

namespace {

// Leaves 2^32 values before the count would reach 2^48 and so enter the host bits.
long long g_localTemp = 281470681743360LL; // 65535 × 2^32

int BaseOf(OVGuid2::IntType base) {
    return base == OVGuid2::OCT ? 8 : base == OVGuid2::DEC ? 10 : 16;
}

std::string Format(long long value, OVGuid2::IntType base) {
    std::ostringstream out;
    // Keeps the global locale from grouping digits, such as 1,000 for 1000, which would not parse
    // back.
    out.imbue(std::locale::classic());
    int b = BaseOf(base);
    // Hexadecimal and octal show the two's complement bits: -1 prints as ffffffffffffffff in
    // hexadecimal but as -1 in decimal.
    out << (b == 8 ? std::oct : b == 10 ? std::dec : std::hex) << value;
    return out.str();
}

std::string ReadText(const CConf& conf, const char* key, const char* def) {
    char buffer[128];
    conf.GetStringValue(vexa::base::kGuidSection, key, buffer, sizeof buffer, def);
    return buffer;
}

long long ReadHost(const CConf& conf) {
    long long host = -1;
    if (!vexa::base::ParseStreamInt(ReadText(conf, "HostID", "-1"), 10, host))
        return -1;
    return host;
}

} // namespace

OV_Thread::Mutex OVGuid2::mutex;

std::string OVGuid2::ToString(IntType base) const {
    return Format(m_value, base);
}

std::string OVGuid2::TailToString(IntType base) const {
    return Format(TailID(), base);
}

OVGuid2 OVGuid2::Parse(const char* text, IntType base) {
    long long value = -1;
    if (!text || !vexa::base::ParseStreamInt(text, BaseOf(base), value))
        return OVGuid2(-1);
    return OVGuid2(value);
}

OVGuid2 OVGuid2::GenerateGuid() {
    OV_Thread::Guard guard(&OVGuid2::mutex);
    // Other processes of the installation draw from the same file.
    vexa::base::GuidFileLock lock;
    if (!lock.Held() || !vexa::base::EnsureHostId())
        return OVGuid2(-1);
    CConf conf(vexa::base::GuidIniPath().c_str());
    long long host = ReadHost(conf);
    // Host 0 is refused too, since its identifiers would fall into the range of
    // GenerateLocalTempGuid.
    if (host <= 0)
        return OVGuid2(-1);
    std::string basic = ReadText(conf, "BasicID", "2");
    // Blanks inside the number go as well: "1 024" counts as 1024, where the stream would stop at
    // 1.
    basic.erase(std::remove_if(basic.begin(), basic.end(), [](char c) { return c == ' ' || c == '\t'; }),
                basic.end());
    if (basic.empty())
        basic = "2";
    long long counter = 0;
    if (!vexa::base::ParseStreamInt(basic, 10, counter))
        return OVGuid2(-1);
    // Two's complement arithmetic: a counter of 2^48 or more carries into the host bits.
    auto id = static_cast<long long>((static_cast<uint64_t>(host) << 48) + static_cast<uint64_t>(counter));
    // With host 3 and counter 7 the identifier is 3 × 2^48 + 7 = 844424930131975, and "8" is
    // stored for the next call.
    std::string next = std::to_string(static_cast<long long>(static_cast<uint64_t>(counter) + 1));
    conf.SetValue(vexa::base::kGuidSection, "BasicID", next.c_str());
    // An identifier whose counter could not be stored would be handed out again: refuse it.
    if (ReadText(conf, "BasicID", "") != next)
        return OVGuid2(-1);
    return OVGuid2(id);
}

OVGuid2 OVGuid2::GenerateLocalTempGuid() {
    return OVGuid2(g_localTemp++);
}

long long OVGuid2::GetHostID() {
    OV_Thread::Guard guard(&OVGuid2::mutex);
    CConf conf(vexa::base::GuidIniPath().c_str());
    return ReadHost(conf);
}

void OVGuid2::SetHostID(long long host) {
    OV_Thread::Guard guard(&OVGuid2::mutex);
    vexa::base::GuidFileLock lock;
    CConf conf(vexa::base::GuidIniPath().c_str());
    conf.SetValue(vexa::base::kGuidSection, "HostID", std::to_string(host).c_str());
}
