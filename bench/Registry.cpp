// Registry calls as the settings and the history make them: each write is a transaction
// of its own in the device's database.

#include "platform/kernel/WideString.h"
#include "platform/registry/Registry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class BenchDeviceRoot {
public:
    BenchDeviceRoot()
    {
        char pattern[] = "/tmp/qx-bench-registry-XXXXXX";
        path_ = mkdtemp(pattern);
        setenv("QX_DEVICE_ROOT", path_.c_str(), 1);
    }
    ~BenchDeviceRoot()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};

HKEY PairKey()
{
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    return key;
}

// The 100 text values of one direction's history.
void BM_SaveHistory(benchmark::State& state)
{
    BenchDeviceRoot root;
    HKEY key = PairKey();
    const std::u16string word = u"<3>Haus";
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            const std::u16string wordName = Utf8ToUtf16("history1_word" + std::to_string(i));
            const std::u16string translationName = Utf8ToUtf16("history1_translate" + std::to_string(i));
            RegSetValueExW(key, wordName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(word.c_str()),
                           static_cast<DWORD>((word.size() + 1) * 2));
            RegSetValueExW(key, translationName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(word.c_str()),
                           static_cast<DWORD>((word.size() + 1) * 2));
        }
    }
    RegCloseKey(key);
}
BENCHMARK(BM_SaveHistory)->Unit(benchmark::kMillisecond);

// A text value read the way the settings read a face: its size first, then the text.
void BM_QueryText(benchmark::State& state)
{
    BenchDeviceRoot root;
    HKEY key = PairKey();
    const std::u16string face = u"SILDoulosUnicodeIPA";
    RegSetValueExW(key, u"TranscriptionFontName", 0, REG_SZ, reinterpret_cast<const BYTE*>(face.c_str()),
                   static_cast<DWORD>((face.size() + 1) * 2));
    BYTE buffer[64];
    for (auto _ : state) {
        DWORD type = 0;
        DWORD size = 0;
        RegQueryValueExW(key, u"TranscriptionFontName", nullptr, &type, nullptr, &size);
        RegQueryValueExW(key, u"TranscriptionFontName", nullptr, &type, buffer, &size);
        benchmark::DoNotOptimize(buffer);
    }
    RegCloseKey(key);
}
BENCHMARK(BM_QueryText)->Unit(benchmark::kMicrosecond);

// Opening a key path below a hive and closing it again.
void BM_OpenKey(benchmark::State& state)
{
    BenchDeviceRoot root;
    RegCloseKey(PairKey());
    for (auto _ : state) {
        HKEY key = nullptr;
        RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU", 0, KEY_READ, &key);
        RegCloseKey(key);
    }
}
BENCHMARK(BM_OpenKey)->Unit(benchmark::kMicrosecond);

}  // namespace
