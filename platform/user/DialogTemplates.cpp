// Dialogs made from templates: the font and its base units at the screen's scale, the
// dialog window placed in pixels, its items created in template order (which is the tab
// order), then WM_SETFONT and WM_INITDIALOG.

#include "platform/user/DialogInternal.h"

#include "platform/user/ControlSupport.h"
#include "platform/user/SystemClasses.h"
#include "platform/user/WindowInternal.h"

#include "platform/resources/ResourceLoader.h"
#include "platform/kernel/LastError.h"

#include <algorithm>

namespace {

constexpr WCHAR kBaseUnitSample[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

int Scaled(int units, int base, int divisor)
{
    // Rounded as the platform rounds dialog units.
    long long v = static_cast<long long>(units) * base;
    return static_cast<int>(v >= 0 ? (v + divisor / 2) / divisor : -((-v + divisor / 2) / divisor));
}

HFONT TemplateFont(const DialogTemplate& d)
{
    LOGFONTW lf{};
    int scale = ControlScale();
    lf.lfHeight = -((static_cast<int>(d.pointSize) * 96 * scale + 36) / 72);
    lf.lfWeight = d.weight != 0 ? d.weight : FW_NORMAL;
    lf.lfItalic = d.italic != 0 ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    size_t n = std::min<size_t>(d.faceName.size(), LF_FACESIZE - 1);
    for (size_t i = 0; i < n; ++i)
        lf.lfFaceName[i] = d.faceName[i];
    return CreateFontIndirectW(&lf);
}

RECT ItemRect(const DialogState& s, SHORT x, SHORT y, SHORT cx, SHORT cy)
{
    RECT r{Scaled(x, s.baseX, 4), Scaled(y, s.baseY, 8), 0, 0};
    r.right = r.left + Scaled(cx, s.baseX, 4);
    r.bottom = r.top + Scaled(cy, s.baseY, 8);
    return r;
}

// The dialog's window rectangle: its client area is the template's size; a pop-up is
// placed from the owner's client origin (the screen's without an owner), or centred in
// the work area with DS_CENTER.
RECT DialogWindowRect(const DialogTemplate& d, const DialogState& s, HWND parent, DWORD style)
{
    RECT client = ItemRect(s, d.x, d.y, d.cx, d.cy);
    RECT r{0, 0, client.right - client.left, client.bottom - client.top};
    AdjustWindowRectEx(&r, style, FALSE, d.exStyle);
    int width = r.right - r.left, height = r.bottom - r.top;
    POINT origin{client.left, client.top};
    if ((style & WS_CHILD) == 0) {
        if (parent != nullptr) {
            POINT o{0, 0};
            ClientToScreen(parent, &o);
            origin.x += o.x;
            origin.y += o.y;
        }
        RECT work = GetScreenLayout().workArea;
        if ((d.style & DS_CENTER) != 0) {
            origin.x = work.left + ((work.right - work.left) - width) / 2;
            origin.y = work.top + ((work.bottom - work.top) - height) / 2;
        }
        // A template as wide as the screen keeps its client area on it: the frame falls
        // off the screen's edges.
        if (width > work.right - work.left && client.right - client.left <= work.right - work.left)
            origin.x = work.left + r.left;
    }
    return RECT{origin.x, origin.y, origin.x + width, origin.y + height};
}

HWND CreateItem(HINSTANCE instance, HWND dialog, const DialogState& s, const DialogItemTemplate& item)
{
    std::u16string cls = DialogItemClassName(item.windowClass);
    if (cls.empty())
        return nullptr;
    std::u16string text = item.text.IsName() ? item.text.name : std::u16string();
    RECT r = ItemRect(s, item.x, item.y, item.cx, item.cy);
    DWORD style = (item.style | WS_CHILD) & ~WS_POPUP;
    LPVOID data = item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
    HWND h = CreateWindowExW(item.exStyle, cls.c_str(), text.c_str(), style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)),
                             instance, data);
    if (h == nullptr)
        return nullptr;
    // A picture item names its bitmap by number in place of its text.
    if (item.text.IsOrdinal() && FoldName(cls) == FoldName(WC_STATIC) && (style & SS_TYPEMASK) == SS_BITMAP) {
        HBITMAP b = LoadBitmapW(instance, MAKEINTRESOURCEW(item.text.ordinal));
        if (b != nullptr)
            SendMessageW(h, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(b));
    }
    return h;
}

} // namespace

SIZE DialogBaseUnitsOf(HFONT font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE sample{};
    GetTextExtentPoint32W(dc, kBaseUnitSample, 52, &sample);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{(sample.cx / 26 + 1) / 2, tm.tmHeight};
}

DialogState* DialogStateOf(HWND dialog)
{
    // Only windows of the dialog class, or of classes made over it with its extra bytes,
    // carry the record.
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(dialog);
        if (w == nullptr || w->cls->wndExtra < DLGWINDOWEXTRA)
            return nullptr;
    }
    return reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, kDialogStateSlot));
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& d, HWND parent, DLGPROC proc,
                              LPARAM initParam, bool modal)
{
    auto* s = new DialogState;
    s->modal = modal;
    if (d.hasFont) {
        s->font = TemplateFont(d);
        s->ownsFont = s->font != nullptr;
    }
    if (s->font == nullptr)
        s->font = DefaultControlFont();
    SIZE base = DialogBaseUnitsOf(s->font);
    if (base.cx > 0 && base.cy > 0) {
        s->baseX = base.cx;
        s->baseY = base.cy;
    }
    DWORD style = d.style;
    if (modal)
        style &= ~WS_CHILD;
    bool visible = (style & WS_VISIBLE) != 0;
    style &= ~WS_VISIBLE;
    if ((style & WS_CHILD) == 0)
        style |= WS_POPUP;
    RECT r = DialogWindowRect(d, *s, parent, style);
    std::u16string cls = d.windowClass.IsName() ? d.windowClass.name : std::u16string(kDialogClass);
    // The record rides on the creation parameter so that it is in place before the first
    // message reaches the dialog procedure.
    DialogCreation creation{kDialogCreationTag, s, proc, false};
    HWND h = CreateWindowExW(d.exStyle, cls.c_str(), d.title.c_str(), style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, parent, nullptr, instance, &creation);
    if (h == nullptr) {
        if (!creation.installed) {
            if (s->ownsFont)
                DeleteObject(s->font);
            delete s;
        }
        return nullptr;
    }
    for (const DialogItemTemplate& item : d.items) {
        HWND c = CreateItem(instance, h, *s, item);
        if (c == nullptr) {
            DestroyWindow(h);
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // Items stack in template order, which is the order of the dialog manager's tabs.
        SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
    }
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
    HWND first = GetNextDlgTabItem(h, nullptr, FALSE);
    LRESULT focus = SendMessageW(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!IsWindow(h))
        return nullptr;
    s->initDone = true;
    if (focus != 0 && first != nullptr && !s->ended)
        SetFocus(first);
    if (visible && !s->ended)
        ShowWindow(h, SW_SHOW);
    return h;
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM initParam)
{
    DialogTemplate d;
    // A template in memory carries no size: it is read as far as its own fields reach.
    if (dialogTemplate == nullptr ||
        !ParseDialogTemplate(reinterpret_cast<const BYTE*>(dialogTemplate), 0x10000, d)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateDialogFromTemplate(instance, d, parent, proc, initParam, false);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam)
{
    DialogTemplate d;
    if (!FindDialogTemplate(instance, templateName, d))
        return nullptr;
    return CreateDialogFromTemplate(instance, d, parent, proc, initParam, false);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    DialogState* s = DialogStateOf(dialog);
    if (s == nullptr || rect == nullptr)
        return FALSE;
    *rect = RECT{Scaled(rect->left, s->baseX, 4), Scaled(rect->top, s->baseY, 8), Scaled(rect->right, s->baseX, 4),
                 Scaled(rect->bottom, s->baseY, 8)};
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    SIZE base = DialogBaseUnitsOf(DefaultControlFont());
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(base.cx), static_cast<WORD>(base.cy)));
}
