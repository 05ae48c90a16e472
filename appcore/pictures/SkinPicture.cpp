#include "appcore/pictures/SkinPicture.h"

#include "appcore/pictures/ImageDecoder.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Module.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceTypes.h"

#include <cstring>
#include <vector>

namespace {

// Whether the decode in progress has been given its data (see the header on threads).
bool gDataGiven = false;

} // namespace

CSkinPicture::CSkinPicture() : module(GetModuleHandleW(nullptr)) {}

CSkinPicture::~CSkinPicture()
{
    if (bitmap != nullptr && ownsBitmap)
        DeleteObject(bitmap);
}

void CSkinPicture::CopyContextFrom(const CSkinPicture& other)
{
    if (bitmap != nullptr && ownsBitmap)
        DeleteObject(bitmap);
    bitmap = other.bitmap;
    ownsBitmap = false;
    module = other.module;
    scale = other.scale;
    width = other.width;
    height = other.height;
}

HBITMAP CSkinPicture::Load(UINT width_, UINT height_, HDC hdc, UINT resourceId, BOOL force24)
{
    if (bitmap != nullptr && ownsBitmap)
        DeleteObject(bitmap);
    bitmap = nullptr;
    ownsBitmap = true;
    width = width_ * scale;
    height = height_ * scale;
    return LoadBitmap(hdc, resourceId, force24);
}

HBITMAP CSkinPicture::LoadBitmap(HDC hdc, UINT resourceId, BOOL force24)
{
    bitmap = LoadResourceImage(resourceId, hdc, width, height, force24);
    return bitmap;
}

HBITMAP CSkinPicture::LoadResourceImage(UINT resourceId, HDC hdc, UINT maxWidth, UINT maxHeight, BOOL force24)
{
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(static_cast<WORD>(resourceId)), RT_RCDATA);
    if (resource == nullptr)
        return nullptr;
    DWORD size = SizeofResource(module, resource);
    HGLOBAL loaded = LoadResource(module, resource);
    const BYTE* data = loaded != nullptr ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    return Decode(hdc, data, size, maxWidth, maxHeight, force24);
}

HBITMAP CSkinPicture::Decode(HDC hdc, const BYTE* data, DWORD size, UINT maxWidth, UINT maxHeight, BOOL force24)
{
    PFN_DecompressImageIndirect decompress = BoundImageDecoder();
    if (data == nullptr || size == 0 || decompress == nullptr)
        return nullptr;
    HDC memory = CreateCompatibleDC(hdc);
    std::vector<BYTE> scratch(size, 0);
    HBITMAP result = nullptr;
    DecompressImageInfo info{};
    info.dwSize = kDecompressImageInfoSize;
    info.pbBuffer = scratch.data();
    info.dwBufferMax = size;
    info.dwBufferCurrent = 0;
    info.phBM = &result;
    info.ppImageRender = nullptr;
    info.iBitDepth = force24 ? 24 : GetDeviceCaps(memory, BITSPIXEL);
    info.lParam = reinterpret_cast<LPARAM>(data);
    info.hdc = memory;
    info.iScale = 100;
    info.iMaxWidth = static_cast<int>(maxWidth);
    info.iMaxHeight = static_cast<int>(maxHeight);
    info.pfnGetData = &CSkinPicture::GetImageData;
    info.pfnImageProgress = nullptr;
    info.crTransparentOverride = 0xFFFFFFFFu;
    gDataGiven = false;
    if (decompress(&info) != kImageOk && result != nullptr) {
        DeleteObject(result);
        result = nullptr;
    }
    if (memory != nullptr)
        DeleteDC(memory);
    return result;
}

DWORD CSkinPicture::GetImageData(LPSTR buffer, DWORD bufferMax, LPARAM param)
{
    if (param == 0 || gDataGiven)
        return 0;
    std::memcpy(buffer, reinterpret_cast<const void*>(param), bufferMax);
    gDataGiven = true;
    return bufferMax;
}
