// The drawing of the keyboard panel: a black panel with one coloured rectangle per key, a
// label on each key as a glyph bitmap of the library or as text, raised caps in high
// resolution, inverted faces for the key under the pen and for active modifiers. The
// faces of the whole keyboard are cached in nine bitmaps, one per modifier state; only
// the keys that change are drawn live on top.

#include "keyboard/CKeyPanel.h"

#include "keyboard/CKbdModule.h"
#include "keyboard/KbdResourceIds.h"
#include "keyboard/KeyGlyphTable.h"

#include "platform/resources/ResourceTypes.h"

#include <algorithm>

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kFunctionColour = 0xFFFF7F;
constexpr COLORREF kDigitColour = 0x7FFF7F;
constexpr COLORREF kSymbolColour = 0x7FFFFF;
constexpr COLORREF kDeadColour = 0x7F7FFF;
constexpr COLORREF kCapGrey = 0x787C78;
constexpr UINT kLabelFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// Symbols outside ASCII that take the punctuation colour.
constexpr WCHAR kSymbols[] = u"\u00A3\u00A4\u20AC\u00BD\u00A7\u2116\u02C7\u02D8\u00B0\u02DB\u00B7\u00B4\u02DD"
                             u"\u00A8\u00B8\u00F7\u00D7\u00B2\u00B3\u00B6\u00A6\u00B1\u00AE\u00AB\u00BB\u00AC"
                             u"\u00A9\u00AD\u060C\u061B\u061F\u2013\u2014\u2019\u2166\u20AA\u0589\u058A";

bool IsSymbol(WCHAR u)
{
    if (u >= 1 && u <= 127)
        return !((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'));
    if (u >= 0x0559 && u <= 0x055F)
        return true;
    for (const WCHAR* s = kSymbols; *s != 0; ++s)
        if (*s == u)
            return true;
    return false;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

void Fill(HDC dc, const RECT& r, COLORREF colour)
{
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void Line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// Rounds off one corner of a cap: at (x, y), pointing inward along (dx, dy).
void SoftenCorner(HDC dc, int x, int y, int dx, int dy, COLORREF outline)
{
    for (int n = 2; n >= 1; --n) {
        HPEN pen = CreatePen(PS_SOLID, 1, n == 2 ? outline : kCapGrey);
        HGDIOBJ old = SelectObject(dc, pen);
        const int along = 3 * n + 1;
        const int inner = n == 2 ? 4 : 2;
        Line(dc, x, y, x + dx * along, y);
        Line(dc, x, y, x, y + dy * along);
        Line(dc, x + dx, y, x + dx, y + dy * inner);
        Line(dc, x, y + dy, x + dx * inner, y + dy);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
}

void DrawWithPen(HDC dc, COLORREF colour, const POINT* points, int count)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    Polyline(dc, points, count);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void Blit(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, int srcX, int srcY, DWORD rop)
{
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    BitBlt(dc, x, y, width, height, mem, srcX, srcY, rop);
    SelectObject(mem, old);
    DeleteDC(mem);
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    return SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

// Copies the bottom-right part of the cap image onto the bottom-right of the area from
// (left, top) to (right, bottom).
void PlaceCapImage(HDC dc, int left, int top, int right, int bottom, DWORD rop)
{
    HBITMAP cap = LoadBitmapW(KbdModule().instance, MAKEINTRESOURCE(IDB_KEY_CAP));
    if (cap == nullptr)
        return;
    const SIZE b = BitmapSize(cap);
    const int x = std::max<int>(left, right - b.cx);
    const int y = std::max<int>(top, bottom - b.cy);
    Blit(dc, cap, x, y, right - x, bottom - y, std::max<int>(0, b.cx + x - right), std::max<int>(0, b.cy + y - bottom),
         rop);
    DeleteObject(cap);
}

} // namespace

// Draws the whole bitmap at (x, y); false when it cannot be selected into a memory context.
bool DrawBitmapAt(HDC dc, int x, int y, HBITMAP bitmap)
{
    HDC mem = CreateCompatibleDC(dc);
    if (mem == nullptr)
        return false;
    HGDIOBJ old = SelectObject(mem, bitmap);
    if (old == nullptr) {
        DeleteDC(mem);
        return false;
    }
    const SIZE size = BitmapSize(bitmap);
    BitBlt(dc, x, y, size.cx, size.cy, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    return true;
}

int CKeyPanel::CacheIndex() const { return ctrl_ ? 8 : (shift_ ? 1 : 0) + (alt_ ? 2 : 0) + (caps_ ? 4 : 0); }

bool CKeyPanel::IsLive(const KeyEntry& e)
{
    if (e.kind == KeyKindVirtual && e.virtualKey == VK_SPACE)
        return true;
    if (deadChar_ == 0 || e.text == nullptr || e.text[0] == 0)
        return false;
    for (const WCHAR* b = deadBases_; *b != 0; ++b)
        if (*b == e.text[0])
            return true;
    return false;
}

void CKeyPanel::Paint(HDC dc, const PAINTSTRUCT& ps)
{
    RECT client{};
    GetClientRect(KbdModule().panelWindow, &client);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP surface = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ oldBitmap = SelectObject(mem, surface);
    HGDIOBJ oldFont = SelectObject(mem, keyFont_);

    const int i = CacheIndex();
    if (cache_[i] == nullptr)
        cache_[i] = RenderKeyboard(dc, shift_, alt_, caps_, ctrl_);
    if (!DrawBitmapAt(mem, 0, 0, cache_[i])) {
        // A cached bitmap that cannot be drawn is rendered once more.
        if (cache_[i] != nullptr)
            DeleteObject(cache_[i]);
        cache_[i] = RenderKeyboard(dc, shift_, alt_, caps_, ctrl_);
        DrawBitmapAt(mem, 0, 0, cache_[i]);
    }

    const int p = KeyUnderPen();
    for (int k = 0; k < GetKeyCount(); ++k) {
        const bool pressed = IsSameKey(p, k);
        const bool highlighted = (IsShiftKey(k) && shift_) || (IsAltKey(k) && alt_) || (IsCapsKey(k) && caps_) ||
                                 (IsCtrlKey(k) && ctrl_);
        const bool live = IsLive(GetKeyEntry(k, shift_, alt_, caps_));
        if (pressed || highlighted || live)
            DrawKey(mem, k, shift_, alt_, caps_, ctrl_, true, pressed, highlighted);
    }

    const RECT& r = ps.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, mem, r.left, r.top, SRCCOPY);
    SelectObject(mem, oldFont);
    SelectObject(mem, oldBitmap);
    DeleteObject(surface);
    DeleteDC(mem);
}

HBITMAP CKeyPanel::RenderKeyboard(HDC dc, bool shift, bool alt, bool caps, bool ctrl)
{
    const int w = GetWidth();
    const int h = GetHeight();
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    const RECT all{0, 0, w, h};
    Fill(mem, all, kBlack);
    HGDIOBJ oldFont = SelectObject(mem, keyFont_);
    for (int k = 0; k < GetKeyCount(); ++k)
        DrawKey(mem, k, shift, alt, caps, ctrl, false, false, false);
    SelectObject(mem, oldFont);
    SelectObject(mem, oldBitmap);
    DeleteDC(mem);
    return bitmap;
}

COLORREF CKeyPanel::KeyBackground(const KeyEntry& e, int index, bool ctrl)
{
    if (!KbdModule().GetSettings().KbdColored.Value())
        return kWhite;
    if (e.kind == KeyKindVirtual)
        return e.virtualKey == VK_SPACE ? kWhite : kFunctionColour;
    if ((e.kind == KeyKindDead && !ctrl) || e.kind == KeyKindLayoutSwitch)
        return kDeadColour;
    const WCHAR u = ctrl ? GetQwertyChar(index) : (e.text != nullptr ? e.text[0] : 0);
    if ((u >= u'0' && u <= u'9') || (u >= 0x0660 && u <= 0x0669))
        return kDigitColour;
    if (IsSymbol(u))
        return kSymbolColour;
    return kWhite;
}

void CKeyPanel::DrawGlyph(HDC dc, const RECT& r, UINT id, DWORD rop)
{
    HBITMAP glyph = LoadBitmapW(KbdModule().instance, MAKEINTRESOURCE(id));
    if (glyph == nullptr)
        return;
    const SIZE b = BitmapSize(glyph);
    const int x = r.left + (r.right - r.left - b.cx) / 2;
    const int y = r.top + (r.bottom - r.top - b.cy) / 2;
    Blit(dc, glyph, x, y, b.cx, b.cy, 0, 0, rop);
    DeleteObject(glyph);
}

void CKeyPanel::DrawLabel(HDC dc, const RECT& r, const WCHAR* label, bool highlighted)
{
    if (label == nullptr || label[0] == 0)
        return;
    if (UINT id = GetLabelGlyph(label)) {
        DrawGlyph(dc, r, id, highlighted ? NOTSRCCOPY : SRCAND);
        return;
    }
    RECT box = r;
    const COLORREF old = SetTextColor(dc, kBlack);
    DrawTextW(dc, label, -1, &box, kLabelFormat);
    SetTextColor(dc, old);
}

void CKeyPanel::DrawCap(HDC dc, const RECT& r, bool highlighted)
{
    const COLORREF outline = highlighted ? kWhite : kBlack;
    PlaceCapImage(dc, r.left, r.top, r.right, r.bottom, highlighted ? NOTSRCCOPY : SRCAND);
    SoftenCorner(dc, r.left, r.top, 1, 1, outline);
    SoftenCorner(dc, r.left, r.bottom - 1, 1, -1, outline);
    SoftenCorner(dc, r.right - 1, r.top, -1, 1, outline);
    const POINT left[] = {{r.left, r.bottom - 5}, {r.left, r.top + 5}};
    const POINT top[] = {{r.left + 5, r.top}, {r.right - 5, r.top}};
    DrawWithPen(dc, outline, left, 2);
    DrawWithPen(dc, outline, top, 2);
    const POINT frame[] = {{r.right, r.top - 1}, {r.right, r.bottom}, {r.left - 1, r.bottom}, {r.left - 1, r.top - 1},
                           {r.right, r.top - 1}};
    DrawWithPen(dc, kCapGrey, frame, 5);
}

void CKeyPanel::DrawReturnKey(HDC dc, bool pressed)
{
    const RECT u = GetKeyRect(39);
    const RECT l = GetKeyRect(51);
    const COLORREF colour = KbdModule().GetSettings().KbdColored.Value() ? kFunctionColour : kWhite;
    Fill(dc, u, colour);
    Fill(dc, l, colour);
    PlaceCapImage(dc, l.left, u.top, l.right, l.bottom, SRCAND);
    SoftenCorner(dc, l.left, l.top, 1, 1, kBlack);
    SoftenCorner(dc, l.left, l.bottom - 1, 1, -1, kBlack);
    SoftenCorner(dc, u.left, u.top, 1, 1, kBlack);
    SoftenCorner(dc, u.right - 1, u.top, -1, 1, kBlack);
    SoftenCorner(dc, l.right - 1, l.bottom - 1, -1, -1, kBlack);
    const POINT lines[][2] = {
        {{l.left, l.bottom - 5}, {l.left, l.top + 5}}, {{l.left + 5, l.top}, {u.left, l.top}},
        {{u.left, u.bottom}, {u.left, u.top + 5}},     {{u.left + 5, u.top}, {u.right - 5, u.top}},
        {{u.right, u.top + 5}, {u.right, l.bottom - 5}}, {{l.right - 5, l.bottom}, {l.left + 5, l.bottom}},
    };
    for (const auto& line : lines)
        DrawWithPen(dc, kBlack, line, 2);
    const POINT frame[] = {{u.right, u.top - 1},     {u.right, l.bottom},     {l.left - 1, l.bottom},
                           {l.left - 1, l.top - 1},  {u.left - 1, l.top - 1}, {u.left - 1, u.top - 1},
                           {u.right, u.top - 1}};
    DrawWithPen(dc, kCapGrey, frame, 7);
    const int mode = SetBkMode(dc, TRANSPARENT);
    if (UINT id = GetSpecialGlyph(51, false, false))
        DrawGlyph(dc, l, id, SRCAND);
    SetBkMode(dc, mode);
    if (pressed) {
        PatBlt(dc, u.left, u.top, u.right - u.left, u.bottom - u.top, DSTINVERT);
        PatBlt(dc, l.left, l.top, l.right - l.left, l.bottom - l.top, DSTINVERT);
    }
}

void CKeyPanel::DrawKey(HDC dc, int index, bool shift, bool alt, bool caps, bool ctrl, bool live, bool pressed,
                        bool highlighted)
{
    const bool high = HighResolution();
    if (high && (index == 39 || index == 51) && IsSameKey(39, 51)) {
        DrawReturnKey(dc, pressed);
        return;
    }
    const RECT r = GetKeyRect(index);
    const KeyEntry& e = GetKeyEntry(index, shift, alt, caps);
    if (IsEmpty(r))
        return;
    Fill(dc, r, KeyBackground(e, index, ctrl));

    const int mode = GetBkMode(dc);
    if (high) {
        DrawCap(dc, r, highlighted);
        SetBkMode(dc, TRANSPARENT);
    }

    if (UINT glyph = GetSpecialGlyph(index, shift, caps)) {
        DrawGlyph(dc, r, glyph, highlighted ? (high ? MERGEPAINT : NOTSRCCOPY) : SRCAND);
    } else if (const WCHAR* text = GetFunctionLabel(index)) {
        DrawLabel(dc, r, text, false);
    } else {
        switch (e.kind) {
        case KeyKindCharacter:
        case KeyKindDead: {
            WCHAR buffer[10] = {};
            const WCHAR* label = e.text;
            if (ctrl) {
                buffer[0] = GetQwertyChar(index);
                label = buffer;
            } else if (live) {
                ComposeChars(index, shift, alt, caps, buffer);
                label = buffer;
            }
            DrawLabel(dc, r, label, highlighted);
            break;
        }
        case KeyKindLayoutSwitch: {
            CKbdModule& m = KbdModule();
            CKbdLayout* next = m.GetLayoutCount() == 2 ? m.GetLayout(m.NextLayoutIndex()) : this;
            DrawLabel(dc, r, next->GetLabel(), highlighted);
            break;
        }
        case KeyKindVirtual:
            if (e.virtualKey == VK_SPACE && deadChar_ != 0 && !ctrl) {
                const WCHAR dead[2] = {deadChar_, 0};
                DrawLabel(dc, r, dead, highlighted);
            }
            break;
        default:
            break;
        }
    }

    SetBkMode(dc, mode);
    if (pressed)
        PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
}

void CKeyPanel::CreateKeyFont()
{
    if (keyFont_ != nullptr)
        DeleteObject(keyFont_);
    keyFont_ = nullptr;
    LOGFONTW font{};
    font.lfHeight = HighResolution() ? -20 : -12;
    font.lfWeight = 400;
    font.lfCharSet = DEFAULT_CHARSET;
    const WCHAR* face = GetFontFace();
    const WCHAR* faces[] = {face, u"Arial"};
    for (const WCHAR* f : faces) {
        if (f == nullptr)
            continue;
        int n = 0;
        for (; n < LF_FACESIZE - 1 && f[n] != 0; ++n)
            font.lfFaceName[n] = f[n];
        font.lfFaceName[n] = 0;
        keyFont_ = CreateFontIndirectW(&font);
        if (keyFont_ != nullptr)
            return;
    }
}

UINT CKeyPanel::GetSpecialGlyph(int index, bool shift, bool caps)
{
    const bool high = HighResolution();
    auto pick = [high](UINT low, UINT hi) { return high ? hi : low; };
    switch (index) {
    case 13: return shift == caps ? pick(IDB_BACKSPACE, IDB_BACKSPACE_HI) : pick(IDB_DELETE, IDB_DELETE_HI);
    case 14: return pick(IDB_TAB, IDB_TAB_HI);
    case 27: return pick(IDB_CAPS, IDB_CAPS_HI);
    case 40: return pick(IDB_SHIFT, IDB_SHIFT_HI);
    case 51: return pick(IDB_RETURN, IDB_RETURN_HI);
    case 52: return pick(IDB_CTRL, IDB_CTRL_HI);
    case 56: return pick(IDB_ALT, IDB_ALT_HI);
    case 57: return pick(IDB_DOWN, IDB_DOWN_HI);
    case 58: return pick(IDB_UP, IDB_UP_HI);
    case 59: return pick(IDB_LEFT, IDB_LEFT_HI);
    case 60: return pick(IDB_RIGHT, IDB_RIGHT_HI);
    default: return 0;
    }
}

UINT CKeyPanel::GetLabelGlyph(const WCHAR* label) { return FindKeyGlyph(label, HighResolution()); }

const WCHAR* CKeyPanel::GetFontFace() { return nullptr; }
