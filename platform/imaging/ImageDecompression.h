#pragma once
// The image-decompression service: the module "imgdecmp" (loaded by name) exports
// DecompressImageIndirect, which decodes a JPEG picture handed over through a data
// callback into a bitmap of at most the requested size.

#include "platform/gdi/GdiTypes.h"

struct IImageRender; // progressive rendering object; this service never creates one

// Hands over up to bufferMax bytes of the picture into buffer; 0 at the end of the data.
using GETIMAGEDATA = DWORD (*)(LPSTR buffer, DWORD bufferMax, LPARAM param);
using IMAGEPROGRESS = void (*)(IImageRender* render, BOOL complete, LPARAM param);

// The request, fields in the platform's order.
struct DecompressImageInfo {
    DWORD dwSize;                   // size of this record
    LPBYTE pbBuffer;                // scratch buffer the data callback fills
    DWORD dwBufferMax;              // its size
    DWORD dwBufferCurrent;          // bytes of the picture received so far
    HBITMAP* phBM;                  // receives the bitmap (the caller owns it)
    IImageRender** ppImageRender;   // receives no render object (set to null)
    int iBitDepth;                  // 24: a 24-bit DIB section; otherwise a device bitmap
    LPARAM lParam;                  // passed to the callbacks
    HDC hdc;                        // the device the bitmap is for
    int iScale;                     // per cent of the stored size (100 = as stored)
    int iMaxWidth;                  // the bitmap is at most this wide ...
    int iMaxHeight;                 // ... and this high (0: no limit), aspect ratio kept
    GETIMAGEDATA pfnGetData;
    IMAGEPROGRESS pfnImageProgress; // called once when the picture is complete, if given
    COLORREF crTransparentOverride; // 0xFFFFFFFF: none (transparency is not supported)
};

// The record size the service expects in dwSize (this platform's layout).
constexpr DWORD kDecompressImageInfoSize = sizeof(DecompressImageInfo);

// Results: 0 on success, else a failure code (negative as a 32-bit signed value).
constexpr HRESULT kImageOk = 0;
constexpr HRESULT kImageFailed = static_cast<HRESULT>(0x80004005);
constexpr HRESULT kImageInvalidArgument = static_cast<HRESULT>(0x80070057);
constexpr HRESULT kImageOutOfMemory = static_cast<HRESULT>(0x8007000E);

using PFN_DecompressImageIndirect = HRESULT (*)(DecompressImageInfo* info);
