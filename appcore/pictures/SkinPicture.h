#pragma once
// A skin picture: a JPEG picture stored as a raw data resource (RT_RCDATA) of the skin
// module, decoded by the platform's image decompression into a bitmap of the wanted size
// times the screen scale. The picture owns at most one bitmap: a new Load deletes the old
// one first and the destructor deletes the last.
//
// Threads: user-interface thread only. The decoder's data callback tells by one
// program-wide flag whether the current decode has had its data, so decodes must not
// overlap.

#include "platform/gdi/GdiTypes.h"

class CSkinPicture {
public:
    CSkinPicture();
    virtual ~CSkinPicture();
    CSkinPicture(const CSkinPicture&) = delete;
    CSkinPicture& operator=(const CSkinPicture&) = delete;

    // Deletes the current bitmap, sets width and height to the requested size times
    // scale and decodes resource resourceId of module at that size; the new bitmap, or
    // none when the resource is missing or cannot be decoded.
    HBITMAP Load(UINT width, UINT height, HDC hdc, UINT resourceId, BOOL force24);
    HBITMAP LoadBitmap(HDC hdc, UINT resourceId, BOOL force24);
    HBITMAP LoadResourceImage(UINT resourceId, HDC hdc, UINT maxWidth, UINT maxHeight, BOOL force24);
    static HBITMAP Decode(HDC hdc, const BYTE* data, DWORD size, UINT maxWidth, UINT maxHeight, BOOL force24);
    // The decoder's data callback: the whole resource on the first call, then 0.
    static DWORD GetImageData(LPSTR buffer, DWORD bufferMax, LPARAM param);

    // Takes the skin context (bitmap handle, module, scale, size) of another picture, as
    // the dialogs take it from their caller's picture. The bitmap stays the other's.
    void CopyContextFrom(const CSkinPicture& other);

    HBITMAP bitmap = nullptr;
    HMODULE module = nullptr;
    DWORD scale = 1;
    DWORD width = 0;
    DWORD height = 0;

private:
    bool ownsBitmap = true;
};
