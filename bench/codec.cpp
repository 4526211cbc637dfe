// Codec throughput: base64 over 64 MB (target above 300 MB/s each way) and the string cipher over
// 100,000 texts of 30 bytes (target under one second). Run by hand on a Release build.
#include "core/codec/base64.h"
#include "core/codec/string_cipher.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBase64Bytes = 64u << 20;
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

void BM_Base64Encode(benchmark::State& state) {
    const std::string& bytes = RandomBytes();
    for (auto _ : state) {
        std::string text = base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<unsigned int>(bytes.size()));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMillisecond);

void BM_Base64Decode(benchmark::State& state) {
    const std::string& bytes = RandomBytes();
    const std::string text = base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<unsigned int>(bytes.size()));
    for (auto _ : state) {
        std::string back = base64_decode(text);
        benchmark::DoNotOptimize(back.data());
    }
    // Counted in decoded bytes, the same 64 MB as the encoder.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);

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
