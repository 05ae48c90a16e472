// Bitmaps from a module's bitmap resources.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PackedDib.h"
#include "platform/kernel/LastError.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceTypes.h"

HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name)
{
    const BYTE* data = nullptr;
    DWORD size = 0;
    if (!FindResourceBytes(module, name, RT_BITMAP, data, size))
        return nullptr;
    HBITMAP bitmap = CreateBitmapFromPackedDib(data, size);
    if (bitmap == nullptr)
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return bitmap;
}
