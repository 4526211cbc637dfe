// Codec throughput: base64 over 100 MB, each way beside the system's own base64 command on the
// same bytes (target: at least half its speed), and the string cipher over 100,000 texts of 30
// bytes (target under one second). Run by hand on a Release build:
//   bench/codec --benchmark_repetitions=3
#include "bench/run_tool.h"
#include "core/codec/base64.h"
#include "core/codec/string_cipher.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBase64Bytes = 100u << 20;
constexpr int kTexts = 100000;
constexpr std::size_t kTextBytes = 30;

const std::string& RandomBytes() {
    static const std::string bytes = [] {
        std::string b(kBase64Bytes, '\0');
        std::mt19937_64 rng(42);
        for (std::size_t i = 0; i < b.size(); i += 8) {
            const uint64_t v = rng();
            for (int k = 0; k < 8; ++k)
                b[i + k] = static_cast<char>(v >> (8 * k));
        }
        return b;
    }();
    return bytes;
}

const std::string& EncodedText() {
    static const std::string text =
        base64_encode(reinterpret_cast<const unsigned char*>(RandomBytes().data()),
                      static_cast<unsigned int>(RandomBytes().size()));
    return text;
}

std::vector<std::string> MapTexts() {
    std::vector<std::string> texts;
    texts.reserve(kTexts);
    for (int i = 0; i < kTexts; ++i) {
        std::string t = "http://10.0.0.1/device/" + std::to_string(i);
        t.resize(kTextBytes, 'x');
        texts.push_back(std::move(t));
    }
    return texts;
}

// The same bytes and text as files in the temporary folder, for the system command; removed at exit.
struct Files {
    std::string dir, bytes, text;
    Files() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vexa-codecbench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        bytes = dir + "/bytes.bin";
        text = dir + "/text.b64";
        std::ofstream(bytes, std::ios::binary) << RandomBytes();
        std::ofstream(text, std::ios::binary) << EncodedText();
    }
    ~Files() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const Files& BenchFiles() {
    static const Files files;
    return files;
}

void BM_Base64Encode(benchmark::State& state) {
    const std::string& bytes = RandomBytes();
    for (auto _ : state) {
        std::string text = base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<unsigned int>(bytes.size()));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Base64Decode(benchmark::State& state) {
    const std::string& text = EncodedText();
    for (auto _ : state) {
        std::string back = base64_decode(text);
        benchmark::DoNotOptimize(back.data());
    }
    // Counted in decoded bytes, the same 100 MB as the encoder.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBase64Bytes));
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The system's own command on the same bytes as a file, its output thrown away: the reference for
// both directions, counted in the same 100 MB of plain bytes.
void BM_SystemBase64(benchmark::State& state, bool decode) {
    const Files& files = BenchFiles();
    const std::vector<std::string> argv = decode ? std::vector<std::string>{"base64", "-d", files.text}
                                                 : std::vector<std::string>{"base64", "-w0", files.bytes};
    for (auto _ : state) {
        if (vexa::bench::RunTool(argv, "", true) != 0)
            state.SkipWithError("the system's base64 failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBase64Bytes));
}
BENCHMARK_CAPTURE(BM_SystemBase64, Encode, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SystemBase64, Decode, true)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StringCipherEncrypt(benchmark::State& state) {
    const std::vector<std::string> texts = MapTexts();
    for (auto _ : state) {
        for (const std::string& t : texts) {
            std::string c = Str_DesEncrypt(t);
            benchmark::DoNotOptimize(c.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kTexts);
}
BENCHMARK(BM_StringCipherEncrypt)->Unit(benchmark::kMillisecond);

void BM_StringCipherDecrypt(benchmark::State& state) {
    const std::vector<std::string> texts = MapTexts();
    std::vector<std::string> ciphers;
    ciphers.reserve(texts.size());
    for (const std::string& t : texts)
        ciphers.push_back(Str_DesEncrypt(t));
    for (auto _ : state) {
        for (const std::string& c : ciphers) {
            std::string p = Str_DesDecrypt(c);
            benchmark::DoNotOptimize(p.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kTexts);
}
BENCHMARK(BM_StringCipherDecrypt)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
