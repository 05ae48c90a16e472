// Logical fonts and the calls that describe the selected font.

#include "platform/gdi/TextInternal.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <cstring>

RealFont* CurrentFont(QxDC* dc)
{
    QxFont* f = dc->state.font;
    // Matched again after font files were added: the face asked for may be there now.
    if (!f->real || f->generation != FontFilesGeneration()) {
        f->real = RealizeFont(f->logFont);
        f->generation = FontFilesGeneration();
    }
    return f->real.get();
}

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
    if (font == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GdiGuard guard(GdiMutex());
    auto* f = new QxFont;
    f->logFont = *font;
    // The face name always ends inside its field.
    f->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    RegisterObject(f);
    return f;
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic != 0);
    lf.lfUnderline = static_cast<BYTE>(underline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face != nullptr)
        WideCopy(lf.lfFaceName, LF_FACESIZE, face);
    return CreateFontIndirectW(&lf);
}

int GetTextFaceW(HDC dc, int count, LPWSTR face)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return 0;
    const WCHAR* name = d->state.font->logFont.lfFaceName;
    if (face == nullptr)
        return static_cast<int>(WideLength(name)) + 1;
    if (count <= 0)
        return 0;
    return static_cast<int>(WideCopy(face, static_cast<size_t>(count), name));
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    RealFont* font = d != nullptr ? CurrentFont(d) : nullptr;
    if (font == nullptr || metrics == nullptr)
        return FALSE;
    const FontMetrics& m = font->Metrics();
    const LOGFONTW& lf = font->Logical();
    TEXTMETRICW tm{};
    tm.tmHeight = m.height;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmInternalLeading = m.internalLeading;
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = lf.lfItalic;
    tm.tmUnderlined = lf.lfUnderline;
    tm.tmStruckOut = lf.lfStrikeOut;
    // Bit 0 set means variable pitch; outline (2) and TrueType (4) fonts.
    tm.tmPitchAndFamily = static_cast<BYTE>((m.fixedPitch ? 0 : 1) | 2 | 4);
    tm.tmCharSet = lf.lfCharSet;
    *metrics = tm;
    return TRUE;
}

namespace {

// The selected font for a per-character query over first..last, or null (last error set).
RealFont* FontForRange(HDC dc, UINT first, UINT last, const void* out)
{
    QxDC* d = CheckDC(dc);
    RealFont* font = d != nullptr ? CurrentFont(d) : nullptr;
    if (font == nullptr || out == nullptr || last < first || last > 0x10FFFF) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return font;
}

} // namespace

BOOL GetCharABCWidthsW(HDC dc, UINT first, UINT last, ABC* widths)
{
    GdiGuard guard(GdiMutex());
    RealFont* font = FontForRange(dc, first, last, widths);
    if (font == nullptr)
        return FALSE;
    for (UINT c = first; c <= last; ++c) {
        const Glyph& g = font->GetGlyph(c);
        ABC abc{};
        if (g.width > 0) {
            abc.abcA = g.left;
            abc.abcB = static_cast<UINT>(g.width);
            abc.abcC = g.advance - g.left - g.width;
        } else {
            // No ink: the whole advance is the B part (a blank has a width).
            abc.abcA = 0;
            abc.abcB = static_cast<UINT>(g.advance > 0 ? g.advance : 0);
            abc.abcC = g.advance > 0 ? 0 : g.advance;
        }
        widths[c - first] = abc;
    }
    return TRUE;
}

BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, LPINT widths)
{
    GdiGuard guard(GdiMutex());
    RealFont* font = FontForRange(dc, first, last, widths);
    if (font == nullptr)
        return FALSE;
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = font->GetGlyph(c).advance;
    return TRUE;
}
