// Reads device group files from arbitrary bytes, head alone and whole. What a read accepts is written
// back, and the written group must read again to the same lists.
#include "networkmodel/tables/device_list_data.h"

#include "core/base/ov_guid2.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Stream access to the group, whose stream forms are protected.
class Group : public DeviceListData {
public:
    bool Read(std::istream& in) { return LoadFromStream(in); }
    bool ReadHead(std::istream& in) {
        int32_t first = 0;
        return LoadHeadFromStream(in, first);
    }
};

void Check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream head(bytes);
    Group().ReadHead(head);
    std::istringstream in(bytes);
    Group group;
    if (!group.Read(in))
        return 0;
    group.GetDeviceList();
    OVGuid2 id;
    std::string text;
    // Every text a read accepts fits the file.
    Check(group.SaveToString(text, id));
    Group again;
    Check(again.LoadFromString(text, id));
    Check(again.GetName() == group.GetName() && again.GetDescription() == group.GetDescription());
    for (int list : {DeviceListData::kMainList, DeviceListData::kSecondList})
        Check(again.GetDeviceList2(list).size() == group.GetDeviceList2(list).size());
    Check(again.GetDyContainerData() == group.GetDyContainerData());
    return 0;
}
