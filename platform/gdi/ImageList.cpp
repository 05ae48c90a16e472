// Image lists over the drawing layer's pixels.

#include "platform/gdi/ImageList.h"

#include "platform/gdi/Gdi.h"

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Rects.h"
#include "platform/kernel/LastError.h"

#include <unordered_set>

struct QxImageList {
    int cx = 0;
    int cy = 0;
    bool masked = false;
    struct Image {
        std::vector<std::uint32_t> pixels; // cx * cy, 0x00RRGGBB
        std::vector<bool> transparent;     // cx * cy
    };
    std::vector<Image> images;
};

namespace {

std::unordered_set<const QxImageList*>& LiveLists()
{
    static std::unordered_set<const QxImageList*> live;
    return live;
}

QxImageList* FindList(HIMAGELIST list)
{
    return list != nullptr && LiveLists().count(list) != 0 ? list : nullptr;
}

// Adds the images of a strip; transparentAt tells which source pixels do not show.
template <typename Transparent>
int AddStrip(HIMAGELIST handle, HBITMAP image, Transparent transparentAt)
{
    QxImageList* list = FindList(handle);
    QxBitmap* b = FindObjectOf<QxBitmap>(image, GdiKind::Bitmap);
    if (list == nullptr || b == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    int count = b->width / list->cx;
    if (count == 0 || b->height < list->cy)
        return -1;
    Canvas src = b->View();
    int first = static_cast<int>(list->images.size());
    for (int i = 0; i < count; ++i) {
        QxImageList::Image img;
        img.pixels.resize(static_cast<size_t>(list->cx) * static_cast<size_t>(list->cy));
        img.transparent.resize(img.pixels.size());
        for (int y = 0; y < list->cy; ++y)
            for (int x = 0; x < list->cx; ++x) {
                size_t k = static_cast<size_t>(y) * static_cast<size_t>(list->cx) + static_cast<size_t>(x);
                int sx = i * list->cx + x;
                img.pixels[k] = src.Get(sx, y);
                img.transparent[k] = list->masked && transparentAt(sx, y, img.pixels[k]);
            }
        list->images.push_back(std::move(img));
    }
    return first;
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow)
{
    (void)initial;
    (void)grow; // the list grows as images are added
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GdiGuard guard(GdiMutex());
    auto* list = new QxImageList;
    list->cx = cx;
    list->cy = cy;
    list->masked = (flags & ILC_MASK) != 0;
    LiveLists().insert(list);
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST handle)
{
    GdiGuard guard(GdiMutex());
    QxImageList* list = FindList(handle);
    if (list == nullptr)
        return FALSE;
    LiveLists().erase(list);
    delete list;
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    GdiGuard guard(GdiMutex());
    QxBitmap* m = mask != nullptr ? FindObjectOf<QxBitmap>(mask, GdiKind::Bitmap) : nullptr;
    if (mask != nullptr && m == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    Canvas maskView;
    if (m != nullptr)
        maskView = m->View();
    return AddStrip(list, image, [&](int x, int y, std::uint32_t) {
        return m != nullptr && x < maskView.width && y < maskView.height && maskView.Get(x, y) == 0xFFFFFF;
    });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor)
{
    GdiGuard guard(GdiMutex());
    std::uint32_t key = ToPixel(maskColor & 0xFFFFFF);
    return AddStrip(list, image, [key](int, int, std::uint32_t p) { return p == key; });
}

BOOL ImageList_Remove(HIMAGELIST handle, int index)
{
    GdiGuard guard(GdiMutex());
    QxImageList* list = FindList(handle);
    if (list == nullptr || index < -1 || index >= static_cast<int>(list->images.size()))
        return FALSE;
    if (index == -1)
        list->images.clear();
    else
        list->images.erase(list->images.begin() + index);
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle)
{
    GdiGuard guard(GdiMutex());
    QxImageList* list = FindList(handle);
    return list != nullptr ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy)
{
    GdiGuard guard(GdiMutex());
    QxImageList* list = FindList(handle);
    if (list == nullptr || cx == nullptr || cy == nullptr)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style)
{
    GdiGuard guard(GdiMutex());
    QxImageList* list = FindList(handle);
    QxDC* d = CheckDC(dc);
    if (list == nullptr || d == nullptr || index < 0 || index >= static_cast<int>(list->images.size()))
        return FALSE;
    const QxImageList::Image& img = list->images[static_cast<size_t>(index)];
    bool maskOnly = (style & ILD_MASK) != 0;
    POINT o = d->Offset();
    RECT box{x + o.x, y + o.y, x + o.x + list->cx, y + o.y + list->cy};
    Canvas t = d->Target();
    for (const RECT& clip : d->ClipRects()) {
        RECT r;
        if (!IntersectRect(&r, &clip, &box))
            continue;
        for (int py = r.top; py < r.bottom; ++py)
            for (int px = r.left; px < r.right; ++px) {
                size_t k = static_cast<size_t>(py - box.top) * static_cast<size_t>(list->cx) +
                           static_cast<size_t>(px - box.left);
                if (maskOnly)
                    t.Set(px, py, img.transparent[k] ? 0xFFFFFF : 0x000000);
                else if (!img.transparent[k])
                    t.Set(px, py, img.pixels[k]);
            }
    }
    return TRUE;
}

HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR bitmap, int cx, int grow, COLORREF maskColor, UINT type,
                                UINT)
{
    if (type != IMAGE_BITMAP || cx <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HBITMAP strip = LoadBitmapW(instance, bitmap);
    if (strip == nullptr)
        return nullptr;
    BITMAP info{};
    GetObjectW(strip, sizeof info, &info);
    HIMAGELIST list = ImageList_Create(cx, info.bmHeight, maskColor == CLR_NONE ? ILC_COLOR32 : ILC_MASK | ILC_COLOR32,
                                       info.bmWidth / cx, grow);
    int first = list == nullptr ? -1
                : maskColor == CLR_NONE ? ImageList_Add(list, strip, nullptr)
                                        : ImageList_AddMasked(list, strip, maskColor);
    DeleteObject(strip);
    if (first < 0 && list != nullptr) {
        ImageList_Destroy(list);
        return nullptr;
    }
    return list;
}
