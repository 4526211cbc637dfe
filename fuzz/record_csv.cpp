// Reads device and interface records from CSV text. What a reader accepts writes back to text that
// reads to the same records.
#include "networkmodel/record/basic_device_property.h"
#include "networkmodel/record/interface_setting.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Gives the same bytes to the device reader and then to the interface reader, whether or not the
// first accepts them, and traps when a record set does not survive being written and read again.
// All state is local to the call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    BasicDeviceProperty device;
    if (device.loadFromCsvString(text)) {
        // The first written text is the reference, not the input, which may spell the same values
        // differently.
        const std::string written = device.getCsvString();
        BasicDeviceProperty again;
        if (!again.loadFromCsvString(written) || again.getCsvString() != written)
            __builtin_trap();
    }

    std::vector<InterfaceSetting> records;
    std::set<InterfaceSetting> keyed;
    InterfaceSetting::LoadFromCSV(text, records);
    InterfaceSetting::LoadFromCSV(text, keyed);
    // The set merges equivalent records, so two equal rows count 2 against 1; more keys than rows
    // is impossible.
    if (keyed.size() > records.size())
        __builtin_trap();
    std::string exported;
    InterfaceSetting::ExportToString(records, exported);
    std::vector<InterfaceSetting> back;
    InterfaceSetting::LoadFromCSV(exported, back);
    if (back.size() != records.size())
        __builtin_trap();
    std::string again;
    InterfaceSetting::ExportToString(back, again);
    // Equal counts alone would miss a changed field, so the contents are compared through their
    // exported text.
    if (again != exported)
        __builtin_trap();
    return 0;
}
