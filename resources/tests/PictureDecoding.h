#pragma once
// The skin's pictures as the application reads them: JPEG pictures from raw data resources
// decoded by the image-decompression service (loaded by name, bound by export name), and
// bitmaps loaded from the module.

#include "platform/gdi/Gdi.h"
#include "platform/imaging/ImageDecompression.h"
#include "platform/kernel/Module.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceTypes.h"

#include <algorithm>
#include <cstring>
#include <vector>

class PictureDecoder {
public:
    PictureDecoder()
        : library_(LoadLibraryW(u"imgdecmp.dll")),
          decompress_(reinterpret_cast<PFN_DecompressImageIndirect>(GetProcAddressA(library_, "DecompressImageIndirect")))
    {
    }
    ~PictureDecoder()
    {
        if (library_ != nullptr)
            FreeLibrary(library_);
    }
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    bool Ready() const { return decompress_ != nullptr; }

    // The raw data resource decoded at its stored size into a 24-bit bitmap; null when
    // the resource is missing or is no picture the service reads.
    HBITMAP DecodeJpegResource(HMODULE module, WORD id) const
    {
        const BYTE* data = nullptr;
        DWORD size = 0;
        if (decompress_ == nullptr || !FindResourceBytes(module, MAKEINTRESOURCEW(id), RT_RCDATA, data, size))
            return nullptr;
        Source source{data, size, 0};
        std::vector<BYTE> scratch(size);
        HBITMAP bitmap = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        DecompressImageInfo info{};
        info.dwSize = kDecompressImageInfoSize;
        info.pbBuffer = scratch.data();
        info.dwBufferMax = size;
        info.phBM = &bitmap;
        info.iBitDepth = 24;
        info.lParam = reinterpret_cast<LPARAM>(&source);
        info.hdc = dc;
        info.iScale = 100;
        info.pfnGetData = GetData;
        info.crTransparentOverride = 0xFFFFFFFF;
        HRESULT result = decompress_(&info);
        DeleteDC(dc);
        return result == kImageOk ? bitmap : nullptr;
    }

private:
    struct Source {
        const BYTE* data;
        DWORD size;
        DWORD offset;
    };
    static DWORD GetData(LPSTR buffer, DWORD max, LPARAM param)
    {
        auto* s = reinterpret_cast<Source*>(param);
        DWORD n = std::min(max, s->size - s->offset);
        std::memcpy(buffer, s->data + s->offset, n);
        s->offset += n;
        return n;
    }

    HMODULE library_;
    PFN_DecompressImageIndirect decompress_;
};

inline SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) == 0)
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}
