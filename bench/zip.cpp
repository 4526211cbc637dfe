// Packing and unpacking a 100 MB working folder with our zip code and with Info-ZIP zip/unzip, same
// password, same compression level. Run by hand on a Release build:
//   bench/zip --benchmark_min_time=0.5
#include "platform/zip/zip_reader.h"
#if VEXA_BENCH_PACKAGE
#include "core/base/folder_functions.h"
#include "mapwidget/archive/save_as_xmap.h"
#endif
#include "bench/run_tool.h"
#include "platform/zip/zip_writer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kPassword = "Kovamelt Quib.";
// 104,857,600 bytes. It is the least amount written, since the generator stops only after the file
// that reaches it.
constexpr std::size_t kTotal = 100u << 20;

using vexa::bench::RunTool;

// Half XML pages and property files, half binary data (part noise, part repetitive records),
// spread over nested folders like a package's data folders.
struct Workspace {
    // The archives and unpacked folders go directly under base, beside tree, so packing tree never
    // takes in an earlier result.
    std::string base;
    std::string tree;
    Workspace() {
        std::string pattern = (fs::temp_directory_path() / "vexa-zipbench-XXXXXX").string();
        base = mkdtemp(pattern.data());
        tree = base + "/tree";
        // The fixed seed gives the same sequence of numbers on each run.
        std::mt19937 gen(42);
        std::size_t written = 0;
        // Even n writes an XML file of just over 400,000 bytes, odd n a binary one of 600,000. The
        // limit is reached after 210 files, about 105,000,000 bytes, with 20 files to a folder
        // (dev0 to dev10).
        for (int n = 0; written < kTotal; ++n) {
            std::string dir = tree + "/VexaMaps/net_Folders/DataFolders/dev" + std::to_string(n / 20);
            fs::create_directories(dir);
            std::string data;
            if (n % 2 == 0) {
                while (data.size() < 400000)
                    data += "<Interface name=\"GigabitEthernet0/" + std::to_string(gen() % 48) +
                            "\" ip=\"10." + std::to_string(gen() % 256) + "." + std::to_string(gen() % 256) +
                            ".1\" mtu=\"1500\"/>\n";
                std::ofstream(dir + "/config" + std::to_string(n) + ".xml", std::ios::binary) << data;
            } else {
                data.resize(600000);
                // Blocks of 4096 bytes alternate: bytes 0 to 4095 repeat the values 0 to 60, bytes
                // 4096 to 8191 are random, and so on. Each file thus holds both easily compressed
                // and nearly incompressible data.
                for (std::size_t i = 0; i < data.size(); ++i)
                    data[i] = (i / 4096) % 2 ? static_cast<char>(gen()) : static_cast<char>(i % 61);
                std::ofstream(dir + "/table" + std::to_string(n) + ".bin", std::ios::binary) << data;
            }
            written += data.size();
        }
        // An empty folder, which can reach an archive only through a directory entry of its own.
        fs::create_directories(tree + "/VexaMaps/net_Folders/Image");
    }
    ~Workspace() {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(base, ec);
    }
};

// The tree is generated on the first call and shared by all benchmarks. Each of them calls this
// before its timed loop, so generating the data is not measured.
Workspace& Data() {
    static Workspace w;
    return w;
}

// Adds one folder level, files first, then each subfolder's entry followed by its contents. rel is
// empty for the top or ends in a slash, because it is put straight before the names: "VexaMaps/"
// and "a.xml" give "VexaMaps/a.xml".
void AddTree(vexa::zip::ZipWriter& w, const std::string& root, const std::string& rel) {
    std::vector<fs::directory_entry> items(fs::directory_iterator(root + "/" + rel), {});
    // Directory order is unspecified; sorting makes the order of the entries depend on the names
    // alone.
    std::sort(items.begin(), items.end());
    for (const auto& e : items)
        if (!e.is_directory() && !w.AddFile(e.path().string(), rel + e.path().filename().string()))
            std::abort();
    for (const auto& e : items)
        if (e.is_directory()) {
            std::string sub = rel + e.path().filename().string() + "/";
            if (!w.AddDirectory(sub))
                std::abort();
            AddTree(w, root, sub);
        }
}

// Writes the whole tree to zipPath. Any failure aborts the program, so no time is reported for an
// incomplete archive. Close is part of the work and is checked too.
void PackOurs(const std::string& zipPath) {
    vexa::zip::ZipWriter w;
    if (!w.Create(zipPath, vexa::zip::HeaderForm::OV))
        std::abort();
    w.SetPassword(kPassword);
    AddTree(w, Data().tree, "");
    if (!w.Close())
        std::abort();
}

void BM_PackOurs(benchmark::State& state) {
    const std::string zipPath = Data().base + "/ours.vexa";
    for (auto _ : state)
        PackOurs(zipPath);
    // Uses the nominal size, slightly below what was generated. All the benchmarks here use the
    // same figure, so their rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
}

void BM_PackInfoZip(benchmark::State& state) {
    const std::string zipPath = Data().base + "/infozip.zip";
    for (auto _ : state) {
        // zip updates an archive that already exists, so the old one has to go for each round to
        // pack from nothing. A missing file is no error here.
        fs::remove(zipPath);
        // Running inside the tree with "." stores names relative to it, as AddTree does. The time
        // includes starting the process.
        if (RunTool({"zip", "-q", "-r", "-6", "-P", kPassword, zipPath, "."}, Data().tree) != 0)
            std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
}

void BM_UnpackOurs(benchmark::State& state) {
    const std::string zipPath = Data().base + "/ours.vexa";
    // Packs its own archive, so this benchmark also works when a filter leaves the packing one
    // out.
    PackOurs(zipPath);
    const std::string out = Data().base + "/out-ours";
    for (auto _ : state) {
        // Emptying the folder is kept out of the timing, and each round then creates its files
        // afresh.
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        // Opening the archive is timed as well, since the unzip process must also do so in each
        // round.
        vexa::zip::ZipReader r;
        if (!r.Open(zipPath))
            std::abort();
        r.SetPassword(kPassword);
        for (std::size_t i = 0; i < r.GetCount(); ++i)
            if (!r.ExtractTo(i, out))
                std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
}

void BM_UnpackInfoZip(benchmark::State& state) {
    const std::string zipPath = Data().base + "/infozip.zip";
    fs::remove(zipPath);
    if (RunTool({"zip", "-q", "-r", "-6", "-P", kPassword, zipPath, "."}, Data().tree) != 0)
        std::abort();
    const std::string out = Data().base + "/out-infozip";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        // The -o option overwrites without asking; a question would leave the benchmark waiting
        // for input.
        if (RunTool({"unzip", "-q", "-o", "-P", kPassword, zipPath, "-d", out}, Data().base) != 0)
            std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
}

#if VEXA_BENCH_PACKAGE
// The package operations themselves (folder walk, temporary file and rename, working folder).
void BM_PackPackage(benchmark::State& state) {
    CMapPath paths;
    paths.SetUnZipPath(Data().tree + "/");
    paths.SetZipPath(Data().base + "/package.vexa");
    for (auto _ : state)
        if (!CSaveAsXMap::ZipVexa(paths, false, nullptr, false))
            std::abort();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
}

void BM_UnpackPackage(benchmark::State& state) {
    CMapPath packed;
    packed.SetUnZipPath(Data().tree + "/");
    packed.SetZipPath(Data().base + "/package.vexa");
    if (!CSaveAsXMap::ZipVexa(packed, false, nullptr, false))
        std::abort();
    for (auto _ : state) {
        // A new object for each round: ExtractVexa fills in the working folder, which is read back
        // below to remove it outside the timing.
        CMapPath paths;
        if (!CSaveAsXMap::ExtractVexa(packed.GetZipPath().c_str(), paths, true, false, nullptr, false))
            std::abort();
        state.PauseTiming();
        DeleteFolder(paths.GetUnZipPath().c_str());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
}

BENCHMARK(BM_PackPackage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnpackPackage)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// Wall time is what compares here: zip and unzip work in child processes, whose CPU time is not
// part of this process's own.
BENCHMARK(BM_PackOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PackInfoZip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnpackOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnpackInfoZip)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
