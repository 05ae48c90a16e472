#pragma once
// Image lists: rows of equally sized images cut from bitmap strips, drawn one at a time;
// masked lists leave their transparent pixels out when drawing.

#include "platform/gdi/GdiTypes.h"

struct QxImageList;
using HIMAGELIST = QxImageList*;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_MASK = 0x0010;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Cuts the bitmap into as many whole images as its width holds; returns the index of
// the first one added, -1 on failure. Mask: set (white) pixels are transparent; without
// one every pixel shows.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The same, with the pixels of one colour transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
// -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST list, int index);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

// The kinds of image that image calls and STM_SETIMAGE name.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;

// A list of images cx pixels wide (as high as the bitmap) cut from the module's bitmap
// resource; the pixels of maskColor are transparent (CLR_NONE: none). Only IMAGE_BITMAP;
// null when the bitmap is missing.
HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR bitmap, int cx, int grow, COLORREF maskColor, UINT type,
                                UINT flags);
inline HIMAGELIST ImageList_LoadImage(HINSTANCE instance, LPCWSTR bitmap, int cx, int grow, COLORREF maskColor,
                                      UINT type, UINT flags)
{
    return ImageList_LoadImageW(instance, bitmap, cx, grow, maskColor, type, flags);
}
