/*
 * Issues 32-bit identifiers from the host number and counter in the identifier file. GetGuid takes
 * the class mutex, then the file lock, and holds both until the advanced counter has been stored
 * and read back.
 */
#include "core/base/ov_guid.h"

#include "core/base/guid_file.h"
#include "core/settings/conf.h"

OV_Thread::Mutex OVGuid::mutex;

int32_t OVGuid::GetHostID() {
    OV_Thread::Guard guard(&OVGuid::mutex);
    CConf conf(vexa::base::GuidIniPath().c_str());
    return conf.GetIntValue(vexa::base::kGuidSection, "HostID", -1);
}

void OVGuid::SetHostID(int32_t host) {
    OV_Thread::Guard guard(&OVGuid::mutex);
    vexa::base::GuidFileLock lock;
    CConf conf(vexa::base::GuidIniPath().c_str());
    conf.SetValue(vexa::base::kGuidSection, "HostID", static_cast<int>(host));
}

int32_t OVGuid::GetGuid() {
    OV_Thread::Guard guard(&OVGuid::mutex);
    // The same file lock as OVGuid2: both advance "BasicID".
    vexa::base::GuidFileLock lock;
    if (!lock.Held() || !vexa::base::EnsureHostId())
        return -1;
    CConf conf(vexa::base::GuidIniPath().c_str());
    int32_t host = conf.GetIntValue(vexa::base::kGuidSection, "HostID", -1);
    if (host < 0)
        return -1;
    int32_t counter = conf.GetIntValue(vexa::base::kGuidSection, "BasicID", 2);
    // Host 3 and counter 5 give 3 × 16777216 + 5 = 50331653. Only the low 8 bits of the host
    // survive the shift.
    auto id = static_cast<int32_t>((static_cast<uint32_t>(host) << 24) + static_cast<uint32_t>(counter));
    auto next = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1);
    conf.SetValue(vexa::base::kGuidSection, "BasicID", static_cast<int>(next));
    // The default ~next never equals next, so a missing key cannot pass as a stored counter.
    if (conf.GetIntValue(vexa::base::kGuidSection, "BasicID", ~next) != next)
        return -1;
    return id;
}
