// Random bytes as a picture for the image-decompression module, loaded by name from the
// application folder as the program loads it: no crash, and a bitmap only on success,
// never larger than asked for.
#include "platform/gdi/Gdi.h"
#include "platform/imaging/ImageDecompression.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

PFN_DecompressImageIndirect Service()
{
    static PFN_DecompressImageIndirect fn = [] {
        char self[4096] = {};
        ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
        std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
        dir = dir.substr(0, dir.rfind('/'));
        void* module = dlopen((dir + "/../app/imgdecmp.so").c_str(), RTLD_NOW);
        if (module == nullptr)
            std::abort();
        return reinterpret_cast<PFN_DecompressImageIndirect>(dlsym(module, "DecompressImageIndirect"));
    }();
    return fn;
}

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    bool given;
};

DWORD GetData(LPSTR buffer, DWORD max, LPARAM param)
{
    auto* in = reinterpret_cast<Input*>(param);
    if (in->given)
        return 0;
    in->given = true;
    DWORD n = static_cast<DWORD>(in->size < max ? in->size : max);
    std::memcpy(buffer, in->data, n);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Input in{data + 1, size - 1, false};
    std::string scratch(in.size + 1, '\0');
    HBITMAP bmp = nullptr;
    DecompressImageInfo info{};
    info.dwSize = kDecompressImageInfoSize;
    info.pbBuffer = reinterpret_cast<LPBYTE>(scratch.data());
    info.dwBufferMax = static_cast<DWORD>(scratch.size());
    info.phBM = &bmp;
    info.iBitDepth = (data[0] & 1) ? 24 : 32;
    info.lParam = reinterpret_cast<LPARAM>(&in);
    info.iScale = 100;
    info.iMaxWidth = 1 + (data[0] >> 4) * 4;
    info.iMaxHeight = 1 + (data[0] & 0x0E) * 4;
    info.pfnGetData = GetData;
    info.crTransparentOverride = 0xFFFFFFFF;
    HRESULT hr = Service()(&info);
    if ((hr == kImageOk) != (bmp != nullptr))
        std::abort();
    if (bmp != nullptr) {
        BITMAP bm{};
        GetObject(bmp, sizeof(bm), &bm);
        if (bm.bmWidth > info.iMaxWidth || bm.bmHeight > info.iMaxHeight)
            std::abort();
        DeleteObject(bmp);
    }
    return 0;
}
