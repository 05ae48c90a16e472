// Cost of mapping handheld paths onto the device root: a name spelt as stored (found by
// one lstat per folder) against a name in another letter case (a scan of the folder).

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/DeviceRoot.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Device {
    Device()
    {
        char pattern[] = "/tmp/qx-bench-device-XXXXXX";
        root = ::mkdtemp(pattern);
        ::setenv("QX_DEVICE_ROOT", root.c_str(), 1);
        const std::string folder = root + "/My Documents/KZ Dictionary";
        std::filesystem::create_directories(folder);
        for (int i = 0; i < 1000; ++i)
            std::fclose(std::fopen((folder + "/Dictionary " + std::to_string(i) + ".dic").c_str(), "wb"));
    }
    ~Device() { std::filesystem::remove_all(root); }
    std::string root;
};

Device& TheDevice()
{
    static Device device;
    return device;
}

// The same file spelt as stored, and in other letter cases (which makes the resolver
// scan the folder).
void BM_Resolve(benchmark::State& state, const char16_t* path)
{
    TheDevice();
    ResolvedPath r;
    for (auto _ : state) {
        ResolveDevicePath(path, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(BM_Resolve, ExactSpelling, u"\\My Documents\\KZ Dictionary\\Dictionary 500.dic");
BENCHMARK_CAPTURE(BM_Resolve, OtherLetterCase, u"\\my documents\\kz dictionary\\DICTIONARY 500.DIC");

} // namespace
