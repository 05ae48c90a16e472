#include "dictengine/language/RtlText.h"

#include "dictengine/language/Utf8Text.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/WideString.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes 0x80-0xFF of the Hebrew and the Arabic code page.
constexpr WCHAR kHebrewTable[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x008A, 0x2039, 0x008C, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x009A, 0x203A, 0x009C, 0x009D, 0x009E, 0x009F,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x20AA, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00D7, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00F7, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x05B0, 0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5, 0x05B6, 0x05B7,
    0x05B8, 0x05B9, 0x05BA, 0x05BB, 0x05BC, 0x05BD, 0x05BE, 0x05BF,
    0x05C0, 0x05C1, 0x05C2, 0x05C3, 0x05F0, 0x05F1, 0x05F2, 0x05F3,
    0x05F4, 0xF88D, 0xF88E, 0xF88F, 0xF890, 0xF891, 0xF892, 0xF893,
    0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7,
    0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC, 0x05DD, 0x05DE, 0x05DF,
    0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4, 0x05E5, 0x05E6, 0x05E7,
    0x05E8, 0x05E9, 0x05EA, 0xF894, 0xF895, 0x200E, 0x200F, 0xF896,
};

constexpr WCHAR kArabicTable[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x0660, 0x0661, 0x0662, 0x00B3, 0x0663, 0x0664, 0x0665, 0x00B7,
    0x0666, 0x0667, 0x061B, 0x0668, 0x0669, 0x00BD, 0x00BE, 0x061F,
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF,
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// Nominal letter, isolated, final, medial and initial form; 0: the nominal letter serves.
struct ArabicForms {
    WCHAR form[5];
};
constexpr ArabicForms ArabicFormTable[] = {
    {0x0621, 0xFE80, 0xFE80, 0xFE80, 0xFE80},
    {0x0622, 0xFE81, 0xFE82, 0xFE82, 0xFE81},
    {0x0623, 0xFE83, 0xFE84, 0xFE84, 0xFE83},
    {0x0624, 0xFE85, 0xFE86, 0xFE86, 0xFE85},
    {0x0625, 0xFE87, 0xFE88, 0xFE88, 0xFE87},
    {0x0626, 0xFE89, 0xFE8A, 0xFE8C, 0xFE8B},
    {0x0627, 0xFE8D, 0xFE8E, 0xFE8E, 0xFE8D},
    {0x0628, 0xFE8F, 0xFE90, 0xFE92, 0xFE91},
    {0x0629, 0xFE93, 0xFE94, 0x0000, 0x0000},
    {0x062A, 0xFE95, 0xFE96, 0xFE98, 0xFE97},
    {0x062B, 0xFE99, 0xFE9A, 0xFE9C, 0xFE9B},
    {0x062C, 0xFE9D, 0xFE9E, 0xFEA0, 0xFE9F},
    {0x062D, 0xFEA1, 0xFEA2, 0xFEA4, 0xFEA3},
    {0x062E, 0xFEA5, 0xFEA6, 0xFEA8, 0xFEA7},
    {0x062F, 0xFEA9, 0xFEAA, 0xFEAA, 0xFEA9},
    {0x0630, 0xFEAB, 0xFEAC, 0xFEAC, 0xFEAB},
    {0x0631, 0xFEAD, 0xFEAE, 0xFEAE, 0xFEAD},
    {0x0632, 0xFEAF, 0xFEB0, 0xFEB0, 0xFEAF},
    {0x0633, 0xFEB1, 0xFEB2, 0xFEB4, 0xFEB3},
    {0x0634, 0xFEB5, 0xFEB6, 0xFEB8, 0xFEB7},
    {0x0635, 0xFEB9, 0xFEBA, 0xFEBC, 0xFEBB},
    {0x0636, 0xFEBD, 0xFEBE, 0xFEC0, 0xFEBF},
    {0x0637, 0xFEC1, 0xFEC2, 0xFEC4, 0xFEC3},
    {0x0638, 0xFEC5, 0xFEC6, 0xFEC8, 0xFEC7},
    {0x0639, 0xFEC9, 0xFECA, 0xFECC, 0xFECB},
    {0x063A, 0xFECD, 0xFECE, 0xFED0, 0xFECF},
    {0x0641, 0xFED1, 0xFED2, 0xFED4, 0xFED3},
    {0x0642, 0xFED5, 0xFED6, 0xFED8, 0xFED7},
    {0x0643, 0xFED9, 0xFEDA, 0xFEDC, 0xFEDB},
    {0x0644, 0xFEDD, 0xFEDE, 0xFEE0, 0xFEDF},
    {0x0645, 0xFEE1, 0xFEE2, 0xFEE4, 0xFEE3},
    {0x0646, 0xFEE5, 0xFEE6, 0xFEE8, 0xFEE7},
    {0x0647, 0xFEE9, 0xFEEA, 0xFEEC, 0xFEEB},
    {0x0648, 0xFEED, 0xFEEE, 0xFEEE, 0xFEED},
    {0x0649, 0xFEEF, 0xFEF0, 0xFEF0, 0x0000},
    {0x064A, 0xFEF1, 0xFEF2, 0xFEF4, 0xFEF3},
    {0x064B, 0x0000, 0x0000, 0x0000, 0x0000},
    {0x064E, 0x0000, 0x0000, 0x0000, 0x0000},
    {0x064F, 0x0000, 0x0000, 0x0000, 0x0000},
    {0x0650, 0x0000, 0x0000, 0x0000, 0x0000},
    {0x0651, 0x0000, 0x0000, 0x0000, 0x0000},
    {0x0652, 0x0000, 0x0000, 0x0000, 0x0000},
    {0x0671, 0xFB50, 0xFB51, 0x0000, 0x0000},
    {0x0679, 0xFB66, 0xFB67, 0xFB69, 0xFB68},
    {0x067A, 0xFB5E, 0xFB5F, 0xFB61, 0xFB60},
    {0x067B, 0xFB52, 0xFB53, 0xFB55, 0xFB54},
    {0x067E, 0xFB56, 0xFB57, 0xFB59, 0xFB58},
    {0x067F, 0xFB62, 0xFB63, 0xFB65, 0xFB64},
    {0x0680, 0xFB5A, 0xFB5B, 0xFB5D, 0xFB5C},
    {0x0683, 0xFB76, 0xFB77, 0xFB79, 0xFB78},
    {0x0684, 0xFB72, 0xFB73, 0xFB75, 0xFB74},
    {0x0686, 0xFB7A, 0xFB7B, 0xFB7D, 0xFB7C},
    {0x0687, 0xFB7E, 0xFB7F, 0xFB81, 0xFB80},
    {0x0688, 0xFB88, 0xFB89, 0x0000, 0x0000},
    {0x068C, 0xFB84, 0xFB85, 0x0000, 0x0000},
    {0x068D, 0xFB82, 0xFB83, 0x0000, 0x0000},
    {0x068E, 0xFB86, 0xFB87, 0x0000, 0x0000},
    {0x0691, 0xFB8C, 0xFB8D, 0x0000, 0x0000},
    {0x0698, 0xFB8A, 0xFB8B, 0x0000, 0x0000},
    {0x06A4, 0xFB6A, 0xFB6B, 0xFB6D, 0xFB6C},
    {0x06A6, 0xFB6E, 0xFB6F, 0xFB71, 0xFB70},
    {0x06A9, 0xFB8E, 0xFB8F, 0xFB91, 0xFB90},
    {0x06AD, 0xFBD3, 0xFBD4, 0xFBD6, 0xFBD5},
    {0x06AF, 0xFB92, 0xFB93, 0xFB95, 0xFB94},
    {0x06B1, 0xFB9A, 0xFB9B, 0xFB9D, 0xFB9C},
    {0x06B3, 0xFB96, 0xFB97, 0xFB99, 0xFB98},
    {0x06BA, 0xFB9E, 0xFB9F, 0x0000, 0x0000},
    {0x06BB, 0xFBA0, 0xFBA1, 0xFBA3, 0xFBA2},
    {0x06BE, 0xFBAA, 0xFBAB, 0xFBAD, 0xFBAC},
    {0x06C0, 0xFBA4, 0xFBA5, 0x0000, 0x0000},
    {0x06C1, 0xFBA6, 0xFBA7, 0xFBA9, 0xFBA8},
    {0x06C5, 0xFBE0, 0xFBE1, 0x0000, 0x0000},
    {0x06C6, 0xFBD9, 0xFBDA, 0x0000, 0x0000},
    {0x06C7, 0xFBD7, 0xFBD8, 0x0000, 0x0000},
    {0x06C8, 0xFBDB, 0xFBDC, 0x0000, 0x0000},
    {0x06C9, 0xFBE2, 0xFBE3, 0x0000, 0x0000},
    {0x06CB, 0xFBDE, 0xFBDF, 0x0000, 0x0000},
    {0x06CC, 0xFBFC, 0xFBFD, 0xFBFF, 0xFBFE},
    {0x06D0, 0xFBE4, 0xFBE5, 0xFBE7, 0xFBE6},
    {0x06D2, 0xFBAE, 0xFBAF, 0x0000, 0x0000},
    {0x06D3, 0xFBB0, 0xFBB1, 0x0000, 0x0000},
    {0xFEF5, 0xFEF5, 0xFEF6, 0xFEF6, 0xFEF5},
    {0xFEF7, 0xFEF7, 0xFEF8, 0xFEF8, 0xFEF7},
    {0xFEF9, 0xFEF9, 0xFEFA, 0xFEFA, 0xFEF9},
    {0xFEFB, 0xFEFB, 0xFEFC, 0xFEFC, 0xFEFB},
};
static_assert(std::size(ArabicFormTable) == 85);

constexpr int kColumnOfForm[5] = {0, 1, 4, 3, 2};   // nominal, isolated, initial, medial, final

const ArabicForms* FindArabicRow(WCHAR ch)
{
    for (const auto& row : ArabicFormTable)
        for (WCHAR f : row.form)
            if (f == ch)
                return &row;
    return nullptr;
}

// The nominal letter of a shaped form (found in the isolated to initial columns).
WCHAR NominalOfShaped(WCHAR ch)
{
    for (const auto& row : ArabicFormTable)
        for (int c = 1; c < 5; ++c)
            if (row.form[c] == ch)
                return row.form[0];
    return ch;
}

int HebrewToWide(const char* text, int length, WCHAR* out, int outSize)
{
    const unsigned n = std::min(static_cast<unsigned>(length), static_cast<unsigned>(outSize));
    for (unsigned i = 0; i < n; ++i) {
        const BYTE b = static_cast<BYTE>(text[i]);
        out[i] = b < 0x80 ? WCHAR(b) : kHebrewTable[b - 0x80];
        if (b == 0)
            break;   // the text ends here: nothing behind its terminator is read
    }
    return outSize;
}

int ArabicToWide(const char* text, WCHAR* out, int outSize)
{
    if (outSize <= 0)
        return outSize;
    int written = 0;
    for (const char* p = text; *p != 0 && written < outSize - 1; ++p) {
        const BYTE b = static_cast<BYTE>(*p);
        out[written++] = b < 0x80 ? WCHAR(b) : kArabicTable[b - 0x80];
    }
    out[written] = 0;
    return outSize;
}

int IndexIn(const WCHAR* table, WCHAR ch)
{
    for (int i = 0; i < 128; ++i)
        if (table[i] == ch)
            return i;
    return -1;
}

int WideToHebrew(const WCHAR* text, char* out, int outSize)
{
    if (outSize <= 0)
        return 0;
    int written = 0;
    for (const WCHAR* p = text; *p != 0 && written < outSize - 1; ++p) {
        int byte = *p;
        if (*p >= 0x80) {
            const int index = IndexIn(kHebrewTable, *p);
            byte = index < 0 ? '?' : 0x80 + index;
        }
        out[written++] = static_cast<char>(byte);
    }
    out[written] = 0;
    return written;
}

// Splits a lam-alef ligature into lam and alef; other characters stay one.
int SplitLigature(WCHAR ch, WCHAR* letters)
{
    static constexpr WCHAR kAlefOf[] = {0xFE81, 0xFE83, 0xFE87, 0xFE8D};
    if (ch >= 0xFEF5 && ch <= 0xFEFC) {
        letters[0] = 0xFEDD;
        letters[1] = kAlefOf[(ch - 0xFEF5) / 2];
        return 2;
    }
    letters[0] = ch;
    return 1;
}

int WideToArabicScript(CodePageId codePage, const WCHAR* text, char* out, int outSize)
{
    if (outSize <= 0)
        return 0;
    std::memset(out, 0, outSize);
    int written = 0;
    for (const WCHAR* p = text; *p != 0; ++p) {
        char bytes[8];
        int count = 0;
        if (*p < 0x80) {
            bytes[count++] = static_cast<char>(*p);
        } else {
            WCHAR letters[2];
            const int n = SplitLigature(*p, letters);
            for (int k = 0; k < n; ++k) {
                const WCHAR nominal = NominalOfShaped(letters[k]);
                if (codePage == kCodePageUtf8) {
                    count += WideCharToUtf8(bytes + count, nominal);
                } else {
                    const int index = IndexIn(kArabicTable, nominal);
                    if (index >= 0)
                        bytes[count++] = static_cast<char>(0x80 + index);
                }
            }
            if (count == 0)
                bytes[count++] = '?';
        }
        if (written + count > outSize - 1)
            break;
        std::memcpy(out + written, bytes, count);
        written += count;
    }
    return written;
}

} // namespace

int RtlToWide(CodePageId codePage, DWORD flags, const char* text, int length, WCHAR* out, int outSize)
{
    switch (codePage) {
    case 1256: return ArabicToWide(text, out, outSize);
    case 1255: return HebrewToWide(text, length, out, outSize);
    case kCodePageUtf8: return Utf8StringToWide(out, text, outSize) ? outSize : 0;
    default: return MultiByteToWideChar(codePage, flags, text, length, out, outSize);
    }
}

int WideToRtl(CodePageId codePage, DWORD flags, const WCHAR* text, int length, char* out, int outSize,
              const char* defaultChar, BOOL* usedDefaultChar)
{
    switch (codePage) {
    case 1255: return WideToHebrew(text, out, outSize);
    case 1256:
    case kCodePageUtf8: return WideToArabicScript(codePage, text, out, outSize);
    default:
        return WideCharToMultiByte(codePage, flags, text, length, out, outSize, defaultChar, usedDefaultChar);
    }
}

WCHAR GetArabicForm(WCHAR ch, int form)
{
    if (ch == 0)
        return 0;
    const ArabicForms* row = FindArabicRow(ch);
    if (row == nullptr)
        return ch;
    const int column = form >= 1 && form <= 4 ? kColumnOfForm[form] : 0;
    return row->form[column] != 0 ? row->form[column] : row->form[0];
}

BOOL IsArabicLetter(WCHAR ch)
{
    return (ch >= 0x0621 && ch <= 0x06FF) || (ch >= 0xFB50 && ch <= 0xFDFF) || (ch >= 0xFE70 && ch <= 0xFEFC);
}

BOOL IsNonJoining(WCHAR ch)
{
    if (!IsArabicLetter(ch))
        return TRUE;
    const WCHAR n = GetArabicForm(ch, kArabicNominal);
    return (n >= 0x0621 && n <= 0x0625) || n == 0x0627 || n == 0x0629 || (n >= 0x062F && n <= 0x0632) ||
           n == 0x0648 || n == 0x0649 || n == 0xFD3D || n == 0xFEF5 || n == 0xFEF7 || n == 0xFEF9 ||
           n == 0xFEFB;
}

namespace {
bool IsLatinOrDigit(WCHAR c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
} // namespace

void ReverseLatinRuns(WCHAR* text)
{
    const size_t n = WideLength(text);
    for (size_t i = 0; i < n;) {
        if (!IsLatinOrDigit(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < n && IsLatinOrDigit(text[end]))
            ++end;
        std::reverse(text + i, text + end);
        i = end;
    }
}

namespace {

// Alef (or alef with hamza or madda) followed by lam, in visual order, become
// their ligature.
void FormLamAlef(WCHAR* text)
{
    size_t out = 0;
    for (size_t i = 0; text[i] != 0; ++i) {
        WCHAR ligature = 0;
        if (text[i + 1] != 0 && GetArabicForm(text[i + 1], kArabicNominal) == 0x0644) {
            switch (GetArabicForm(text[i], kArabicNominal)) {
            case 0x0627: ligature = 0xFEFB; break;
            case 0x0625: ligature = 0xFEF9; break;
            case 0x0623: ligature = 0xFEF7; break;
            case 0x0622: ligature = 0xFEF5; break;
            default: break;
            }
        }
        if (ligature != 0) {
            text[out++] = ligature;
            ++i;
        } else {
            text[out++] = text[i];
        }
    }
    text[out] = 0;
}

// Each character takes the form its neighbours in the buffer call for.
void ShapeLetters(WCHAR* text)
{
    for (size_t i = 0; text[i] != 0; ++i) {
        const WCHAR left = i > 0 ? text[i - 1] : 0;
        const WCHAR right = text[i + 1];
        int form;
        if (IsNonJoining(right))
            form = IsArabicLetter(left) ? kArabicInitial : kArabicIsolated;
        else
            form = IsArabicLetter(left) ? kArabicMedial : kArabicFinal;
        text[i] = GetArabicForm(text[i], form);
    }
}

// Brackets and the slash face the other way.
void MirrorCharacters(WCHAR* text)
{
    for (WCHAR* p = text; *p != 0; ++p) {
        switch (*p) {
        case u'(': *p = u')'; break;
        case u')': *p = u'('; break;
        case u'<': *p = u'>'; break;
        case u'>': *p = u'<'; break;
        case u'/': *p = u'\\'; break;
        default: break;
        }
    }
}

} // namespace

void MakeArabicDisplay(WCHAR* text)
{
    std::reverse(text, text + WideLength(text));
    ReverseLatinRuns(text);
    FormLamAlef(text);
    ShapeLetters(text);
    MirrorCharacters(text);
}

WCHAR MirroredBracket(WCHAR ch)
{
    switch (ch) {
    case u'(': return u')';
    case u')': return u'(';
    case u'<': return u'>';
    case u'>': return u'<';
    case u'[': return u']';
    case u']': return u'[';
    default: return ch;
    }
}

void MirrorBrackets(WCHAR* text)
{
    for (WCHAR* p = text; *p != 0; ++p)
        *p = MirroredBracket(*p);
}

void ReverseAndMirror(WCHAR* text)
{
    std::reverse(text, text + WideLength(text));
    MirrorBrackets(text);
}

BOOL IsHebrewPoint(const WCHAR* ch) { return *ch >= 0x05B0 && *ch <= 0x05C2; }

namespace {
template <typename Drop>
size_t RemoveChars(WCHAR* text, Drop drop)
{
    size_t out = 0;
    for (size_t i = 0; text[i] != 0; ++i)
        if (!drop(&text[i]))
            text[out++] = text[i];
    text[out] = 0;
    return out;
}
} // namespace

int StripHebrewPoints(WCHAR* text) { return static_cast<int>(RemoveChars(text, IsHebrewPoint)); }

void StripHebrewMarks(WCHAR* text)
{
    RemoveChars(text, [](const WCHAR* c) { return *c >= 0x0591 && *c <= 0x05BD; });
}

namespace {

struct HebrewPair {
    WCHAR letter;
    WCHAR point;
    WCHAR form;
};
constexpr HebrewPair kHebrewPairs[] = {
    {0x05F2, 0x05B7, 0xFB1F}, {0x05E9, 0x05C1, 0xFB2A}, {0x05E9, 0x05C2, 0xFB2B}, {0x05D0, 0x05B7, 0xFB2E},
    {0x05D0, 0x05B8, 0xFB2F}, {0x05D0, 0x05BC, 0xFB30}, {0x05D1, 0x05BC, 0xFB31}, {0x05D2, 0x05BC, 0xFB32},
    {0x05D3, 0x05BC, 0xFB33}, {0x05D4, 0x05BC, 0xFB34}, {0x05D5, 0x05BC, 0xFB35}, {0x05D6, 0x05BC, 0xFB36},
    {0x05D8, 0x05BC, 0xFB38}, {0x05D9, 0x05BC, 0xFB39}, {0x05DA, 0x05BC, 0xFB3A}, {0x05DB, 0x05BC, 0xFB3B},
    {0x05DC, 0x05BC, 0xFB3C}, {0x05DE, 0x05BC, 0xFB3E}, {0x05E0, 0x05BC, 0xFB40}, {0x05E1, 0x05BC, 0xFB41},
    {0x05E3, 0x05BC, 0xFB43}, {0x05E4, 0x05BC, 0xFB44}, {0x05E6, 0x05BC, 0xFB46}, {0x05E7, 0x05BC, 0xFB47},
    {0x05E8, 0x05BC, 0xFB48}, {0x05E9, 0x05BC, 0xFB49}, {0x05EA, 0x05BC, 0xFB4A}, {0x05D5, 0x05B9, 0xFB4B},
    {0x05D1, 0x05BF, 0xFB4C}, {0x05DB, 0x05BF, 0xFB4D}, {0x05E4, 0x05BF, 0xFB4E},
};
static_assert(std::size(kHebrewPairs) == 31);

struct HebrewPointOffsets {
    LONG below;   // slots 0-8 and 10
    LONG above;   // slot 13
};
// The letters U+05D0-U+05EA.
constexpr HebrewPointOffsets kPointOffsets[27] = {
    {627, 2087},  {489, 1949}, {-210, 1250}, {328, 1788}, {676, 2136},  {-1025, 434}, {-869, 590},
    {676, 2136},  {736, 2196}, {-1025, 434}, {413, 1873}, {413, 1873},  {413, 1873},  {676, 2136},
    {676, 2136},  {-661, 799}, {-499, 960},  {866, 2326}, {526, 1986},  {583, 2043},  {540, 2000},
    {-188, 1272}, {289, 1749}, {645, 2105},  {198, 1658}, {1218, 2678}, {777, 2237},
};

} // namespace

WCHAR HebrewPresentationPair(WCHAR letter, WCHAR point)
{
    for (const auto& pair : kHebrewPairs)
        if (pair.letter == letter && pair.point == point)
            return pair.form;
    return 0;
}

WCHAR HebrewPresentationTriple(WCHAR letter, WCHAR first, WCHAR second)
{
    if (letter != 0x05E9)
        return 0;
    const bool dageshFirst = first == 0x05BC;
    const WCHAR dot = dageshFirst ? second : first;
    if (!dageshFirst && second != 0x05BC)
        return 0;
    if (dot == 0x05C1)
        return 0xFB2C;
    if (dot == 0x05C2)
        return 0xFB2D;
    return 0;
}

LONG HebrewPointOffset(WCHAR letter, int slot)
{
    if (letter < 0x05D0 || letter > 0x05EA || slot < 0 || slot > 13)
        return 0;
    const auto& offsets = kPointOffsets[letter - 0x05D0];
    if (slot == 13)
        return offsets.above;
    if (slot == 9 || slot == 11 || slot == 12)
        return 0;
    if (letter == 0x05D0 && (slot == 7 || slot == 8))
        return 0;
    return offsets.below;
}
