// Reading a map's collected device data through its data folder, as the device data browser does:
// for every device, list its MAC, ARP and CDP tables and load them. The time per device must not grow
// with the number of devices in the folder (compare the per_device figures of 1,250 and 5,000
// devices), and one MAC table must load in time linear in its rows (50,000 against 200,000 rows).
// Run by hand on a Release build:
//   bench/data_folder --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/scratch_folder.h"
#include "networkmodel/datafolder/ov_data_folder.h"
#include "networkmodel/tables/arp_table.h"
#include "networkmodel/tables/cdp_table.h"
#include "networkmodel/tables/mac_table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Host(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "access-sw%05d", i);
    return name;
}

std::string Mac(uint64_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "%04llX.%04llX.%04llX",
                  static_cast<unsigned long long>((value >> 32) & 0xFFFF),
                  static_cast<unsigned long long>((value >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(value & 0xFFFF));
    return text;
}

std::string MacTableText(const std::string& host, int rows, uint64_t seed) {
    std::string text = "version:1.0,hostname:" + host +
                       "\nVLan ID,Mac Address,Port Name,Vendor,IP Address,DNS Name,VLan Name\n";
    for (int r = 0; r < rows; ++r) {
        const uint64_t mac = 0x00163E000000ull + seed * 1000003ull + static_cast<uint64_t>(r);
        text += std::to_string(10 + r % 8) + "," + Mac(mac) + ",Gi1/0/" + std::to_string(1 + r % 48) + ",,";
        if (r % 4 == 0)
            text += "10." + std::to_string(r % 250) + "." + std::to_string(r / 250 % 250) + ".9,host" +
                    std::to_string(r) + ".example";
        else
            text += ",";
        text += ",users\n";
    }
    return text;
}

std::string ArpTableText(const std::string& host, int rows, uint64_t seed) {
    std::string text = "version:1.0,hostname:" + host + "\nInterface,IP Address,MAC Address,Vendor\n";
    for (int r = 0; r < rows; ++r)
        text += "Vlan" + std::to_string(10 + r % 8) + ",10." + std::to_string(seed % 250) + "." +
                std::to_string(r / 250) + "." + std::to_string(1 + r % 250) + "," +
                Mac(0x00163F000000ull + seed * 1009 + r) + ",\n";
    return text;
}

std::string CdpTableText(const std::string& host, int rows) {
    std::string text =
        "version:100,name:" + host +
        ",translated:true\nID,Local Interface,Device Name,Interface Name,Interface Address,Platform\n";
    for (int r = 0; r < rows; ++r)
        text += std::to_string(r + 1) + ",Gi1/0/" + std::to_string(49 + r) + ",dist-sw" + std::to_string(r) +
                ",Te1/1/" + std::to_string(r) + ",10.255.0." + std::to_string(r + 1) + ",switch\n";
    return text;
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of generated data, removed at exit.
vexa::bench::ScratchFolder& Root() {
    static vexa::bench::ScratchFolder scratch("vexa-datafolder-bench");
    return scratch;
}

// A data folder of the given number of devices, each with a MAC table of 200 rows, an ARP table of
// 100, a CDP table of 10 and a configuration; made once per size.
const std::string& DeviceFolder(int devices) {
    static std::map<int, std::string> made;
    auto it = made.find(devices);
    if (it != made.end())
        return it->second;
    const std::string path = Root().base + "/devices" + std::to_string(devices) + "/";
    for (const char* sub : {"LiveMacTable", "LiveArpTable", "LiveCdpTable", "LiveConfig"})
        fs::create_directories(path + sub);
    for (int i = 0; i < devices; ++i) {
        const std::string host = Host(i);
        Write(path + "LiveMacTable/" + host + "$$default-live.omt", MacTableText(host, 200, i));
        Write(path + "LiveArpTable/" + host + "$$default-live.oat", ArpTableText(host, 100, i));
        Write(path + "LiveCdpTable/" + host + "$$default-live.cdp", CdpTableText(host, 10));
        Write(path + "LiveConfig/" + host + ".config",
              "hostname " + host + "\n" + std::string(2000, '!') + "\n");
    }
    return made.emplace(devices, path).first->second;
}

void BM_DeviceTablesThroughDataFolder(benchmark::State& state) {
    const int devices = static_cast<int>(state.range(0));
    OVDataFolder folder(DeviceFolder(devices));
    std::vector<CTableItem> items;
    MacTable mac;
    ArpTable arp;
    CDPTable cdp;
    int64_t rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < devices; ++i) {
            const std::string host = Host(i);
            if (!folder.GetMacTableNames(host, items) ||
                !folder.GetMacTable_Self(host, items[0].m_strName, mac))
                state.SkipWithError("MAC table missing");
            if (!folder.GetArpTableNames(host, items) ||
                !folder.GetArpTable_Self(host, items[0].m_strQualifier, items[0].m_strName, arp))
                state.SkipWithError("ARP table missing");
            if (!folder.GetCdpTableNames(host, items) ||
                !folder.GetCdpTable_Self(host, items[0].m_strName, cdp))
                state.SkipWithError("CDP table missing");
            rows +=
                static_cast<int64_t>(mac.GetRecordCount() + arp.GetCount() + cdp.GetCdpEntryList().size());
        }
    }
    benchmark::DoNotOptimize(rows);
    // Seconds per device.
    state.counters["per_device"] =
        benchmark::Counter(static_cast<double>(devices),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DeviceTablesThroughDataFolder)
    ->Arg(1250)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_MacTableLoad(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string path = Root().base + "/big" + std::to_string(rows) + ".omt";
    if (!fs::exists(path))
        Write(path, MacTableText("core-sw", rows, 7));
    MacTable table;
    for (auto _ : state) {
        if (!table.LoadMacTable(path) || table.GetRecordCount() != static_cast<std::size_t>(rows))
            state.SkipWithError("MAC table did not load");
    }
}
BENCHMARK(BM_MacTableLoad)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
