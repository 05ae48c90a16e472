// The handle table, stock objects, pens and brushes, and the calls that work on every
// kind of drawing object.

#include "platform/gdi/GdiInternal.h"
#include "platform/kernel/LastError.h"

#include <cstring>
#include <unordered_set>

std::recursive_mutex& GdiMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

namespace {

std::unordered_set<const void*>& LiveObjects()
{
    static std::unordered_set<const void*> live;
    return live;
}

std::unordered_set<const void*>& LiveDCs()
{
    static std::unordered_set<const void*> live;
    return live;
}

template <typename T>
T* MakeStock(T* object)
{
    object->stock = true;
    RegisterObject(object);
    return object;
}

QxBrush* StockBrush(COLORREF color, bool hollow)
{
    auto* b = new QxBrush;
    b->color = color;
    b->hollow = hollow;
    return MakeStock(b);
}

QxPen* StockPen(COLORREF color, int style)
{
    auto* p = new QxPen;
    p->color = color;
    p->style = style;
    return MakeStock(p);
}

QxFont* StockFont(LONG height, LONG weight)
{
    auto* f = new QxFont;
    f->logFont.lfHeight = height;
    f->logFont.lfWeight = weight;
    f->logFont.lfCharSet = DEFAULT_CHARSET;
    const char16_t face[] = u"Tahoma";
    std::memcpy(f->logFont.lfFaceName, face, sizeof(face));
    return MakeStock(f);
}

} // namespace

void RegisterObject(GdiObjectBase* object) { LiveObjects().insert(object); }

GdiObjectBase* FindObject(HGDIOBJ handle)
{
    if (handle == nullptr || LiveObjects().count(handle) == 0)
        return nullptr;
    return static_cast<GdiObjectBase*>(handle);
}

void RegisterDC(QxDC* dc) { LiveDCs().insert(dc); }
void UnregisterDC(QxDC* dc) { LiveDCs().erase(dc); }
QxDC* FindDC(HDC dc) { return dc != nullptr && LiveDCs().count(dc) != 0 ? dc : nullptr; }

QxDC* CheckDC(HDC dc)
{
    QxDC* d = FindDC(dc);
    if (d == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return d;
}

void AddReference(GdiObjectBase* object)
{
    if (object != nullptr)
        ++object->references;
}

void ReleaseReference(GdiObjectBase* object)
{
    if (object != nullptr && object->references > 0)
        --object->references;
}

QxBitmap* DefaultBitmap()
{
    static QxBitmap* bitmap = [] {
        QxBitmap* b = NewBitmap(1, 1, 1, false, true);
        b->monochrome = true;
        return MakeStock(b);
    }();
    return bitmap;
}

QxFont* DefaultFont()
{
    static QxFont* font = StockFont(-11, FW_NORMAL);
    return font;
}

HGDIOBJ GetStockObject(int index)
{
    GdiGuard guard(GdiMutex());
    static QxBrush* brushes[] = {StockBrush(RGB(255, 255, 255), false), StockBrush(RGB(192, 192, 192), false),
                                 StockBrush(RGB(128, 128, 128), false), StockBrush(RGB(64, 64, 64), false),
                                 StockBrush(RGB(0, 0, 0), false), StockBrush(0, true)};
    static QxPen* pens[] = {StockPen(RGB(255, 255, 255), PS_SOLID), StockPen(RGB(0, 0, 0), PS_SOLID),
                            StockPen(0, PS_NULL)};
    static QxFont* systemFont = StockFont(16, FW_BOLD);
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        return brushes[index];
    if (index >= WHITE_PEN && index <= NULL_PEN)
        return pens[index - WHITE_PEN];
    if (index == SYSTEM_FONT)
        return systemFont;
    if (index == DEFAULT_GUI_FONT)
        return DefaultFont();
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ handle)
{
    GdiGuard guard(GdiMutex());
    GdiObjectBase* object = FindObject(handle);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (object->stock)
        return TRUE;
    // An object still selected into a device context stays until it is deselected.
    if (object->references > 0)
        return FALSE;
    LiveObjects().erase(object);
    delete object;
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle)
{
    GdiGuard guard(GdiMutex());
    if (QxDC* dc = FindDC(static_cast<HDC>(handle)))
        return dc->memory ? OBJ_MEMDC : OBJ_DC;
    GdiObjectBase* object = FindObject(handle);
    if (object == nullptr)
        return 0;
    switch (object->kind) {
    case GdiKind::Bitmap: return OBJ_BITMAP;
    case GdiKind::Pen: return OBJ_PEN;
    case GdiKind::Brush: return OBJ_BRUSH;
    case GdiKind::Font: return OBJ_FONT;
    case GdiKind::Region: return OBJ_REGION;
    }
    return 0;
}

namespace {

template <typename Record>
int CopyOut(const Record& record, int size, LPVOID out)
{
    if (out == nullptr)
        return static_cast<int>(sizeof(Record));
    int n = size < static_cast<int>(sizeof(Record)) ? size : static_cast<int>(sizeof(Record));
    if (n <= 0)
        return 0;
    std::memcpy(out, &record, static_cast<size_t>(n));
    return n;
}

BITMAP DescribeBitmap(const QxBitmap& b)
{
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = b.width;
    bm.bmHeight = b.height;
    bm.bmWidthBytes = b.dib ? b.stride : ((b.width * b.bpp + 15) / 16) * 2;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<WORD>(b.bpp);
    bm.bmBits = b.dib ? const_cast<std::uint8_t*>(b.storage.data()) : nullptr;
    return bm;
}

} // namespace

int GetObjectW(HGDIOBJ handle, int size, LPVOID out)
{
    GdiGuard guard(GdiMutex());
    GdiObjectBase* object = FindObject(handle);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (object->kind) {
    case GdiKind::Bitmap: {
        const auto& b = static_cast<const QxBitmap&>(*object);
        if (b.dib && size >= static_cast<int>(sizeof(DIBSECTION))) {
            DIBSECTION ds{};
            ds.dsBm = DescribeBitmap(b);
            ds.dsBmih.biSize = kBitmapInfoHeaderSize;
            ds.dsBmih.biWidth = b.width;
            ds.dsBmih.biHeight = b.topDown ? -b.height : b.height;
            ds.dsBmih.biPlanes = 1;
            ds.dsBmih.biBitCount = static_cast<WORD>(b.bpp);
            ds.dsBmih.biCompression = BI_RGB;
            ds.dsBmih.biSizeImage = static_cast<DWORD>(b.stride * b.height);
            ds.dsBmih.biClrUsed = static_cast<DWORD>(b.palette.size());
            return CopyOut(ds, size, out);
        }
        return CopyOut(DescribeBitmap(b), size, out);
    }
    case GdiKind::Pen: {
        const auto& p = static_cast<const QxPen&>(*object);
        LOGPEN lp{static_cast<UINT>(p.style), {p.width, 0}, p.color};
        return CopyOut(lp, size, out);
    }
    case GdiKind::Brush: {
        const auto& b = static_cast<const QxBrush&>(*object);
        LOGBRUSH lb{b.hollow ? BS_NULL : BS_SOLID, b.color, 0};
        return CopyOut(lb, size, out);
    }
    case GdiKind::Font:
        return CopyOut(static_cast<const QxFont&>(*object).logFont, size, out);
    case GdiKind::Region:
        break;
    }
    return 0;
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_DASH && style != PS_NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GdiGuard guard(GdiMutex());
    auto* pen = new QxPen;
    pen->style = style;
    pen->width = width < 1 ? 1 : width;
    pen->color = color & 0xFFFFFF;
    RegisterObject(pen);
    return pen;
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (pen == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    GdiGuard guard(GdiMutex());
    auto* brush = new QxBrush;
    brush->color = color & 0xFFFFFF;
    RegisterObject(brush);
    return brush;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (brush == nullptr || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (brush->lbStyle == BS_NULL)
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    return CreateSolidBrush(brush->lbColor);
}
