#include "dictengine/language/CodePages.h"

#include "dictengine/language/RtlText.h"
#include "dictengine/language/Utf8Text.h"
#include "platform/kernel/CodePage.h"

#include <cstring>
#include <initializer_list>

namespace {

struct CodePageLanguages {
    CodePageId codePage;
    std::initializer_list<LanguageId> languages;
};

} // namespace

// Constant data, ready before any code runs.
constinit const std::array<CodePageId, 256> LanguageCodePages = []() constexpr {
    const CodePageLanguages rows[] = {
        {1, {43}},
        {2, {44}},
        {874, {30}},
        {932, {17, 234, 235, 236, 237, 248, 249, 250}},
        {936, {4, 240, 242, 243, 245, 246}},
        {949, {18}},
        {950, {239}},
        {1250, {5, 14, 21, 24, 26, 27, 36, 254}},
        {1251, {2, 25, 34, 35, 247}},
        {1252, {0, 3, 6, 7, 9, 10, 11, 12, 15, 16, 19, 20, 22, 23, 28, 29, 32, 33, 45, 47, 238, 241, 244, 251,
                252, 253, 255}},
        {1253, {8}},
        {1254, {31}},
        {1255, {13}},
        {1256, {1}},
        {1257, {37, 38, 39}},
        {1258, {42}},
        {5000, {41}},
    };
    std::array<CodePageId, 256> table{};
    for (const auto& row : rows)
        for (LanguageId id : row.languages)
            table[id] = row.codePage;
    return table;
}();

namespace {

// The platform's converters terminate only what they convert; the output is terminated
// behind the converted text, inside the buffer.
template <typename Unit>
void TerminateBehind(Unit* out, int outSize, int converted)
{
    if (out != nullptr && outSize > 0)
        out[converted < outSize ? converted : outSize - 1] = 0;
}

// The phonetic transcriptions: the old byte map, then strict UTF-8, in 256-byte buffers.
int PhoneticToWide(const char* text, int length, WCHAR* out, int outSize)
{
    char buffer[256];
    size_t n = 0;
    while (n < sizeof buffer - 1 && (length < 0 || n < static_cast<size_t>(length)) && text[n] != 0)
        ++n;
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
    FixLegacyBytes(buffer, sizeof buffer);
    return Utf8ToWide(buffer, out, outSize);
}

} // namespace

int WideToCodePage(CodePageId codePage, DWORD flags, const WCHAR* text, int length, char* out, int outSize,
                   const char* defaultChar, BOOL* usedDefaultChar)
{
    switch (codePage) {
    case kCodePageArmenian: return WideToArmenian(text, length, out, outSize);
    case kCodePageAzeri: return WideToAzeri(text, length, out, outSize);
    case kCodePagePhonetic: return 0;   // transcriptions are only read
    case 874: return WideToThai(text, length, out, outSize);
    case 932: WideToShiftJis(text, length, out, outSize); return 0;
    case 936: WideToGb(text, length, out, outSize); return 0;
    case 949: WideToKorean(text, length, out, outSize); return 0;
    case 950: WideToBig5(text, length, out, outSize); return 0;
    case 1253: return WideToGreek(text, length, out, outSize);
    case 1255:
    case 1256:
    case kCodePageUtf8:
        return WideToRtl(codePage, flags, text, length, out, outSize, defaultChar, usedDefaultChar);
    case 1258: return WideToVietnamese(text, length, out, outSize);
    default: {
        const int n = WideCharToMultiByte(codePage, flags, text, length, out, outSize, defaultChar, usedDefaultChar);
        TerminateBehind(out, outSize, n);
        return n;
    }
    }
}

int CodePageToWide(CodePageId codePage, DWORD flags, const char* text, int length, WCHAR* out, int outSize)
{
    switch (codePage) {
    case kCodePageArmenian: return ArmenianToWide(text, length, out, outSize);
    case kCodePageAzeri: return AzeriToWide(text, length, out, outSize);
    case kCodePagePhonetic: return PhoneticToWide(text, length, out, outSize);
    case 874: return ThaiToWide(text, length, out, outSize);
    case 932: ShiftJisToWide(text, length, out, outSize); return 0;
    case 936: GbToWide(text, length, out, outSize); return 0;
    case 949: KoreanToWide(text, length, out, outSize); return 0;
    case 950: Big5ToWide(text, length, out, outSize); return 0;
    case 1253: GreekToWide(text, length, out, outSize); return 0;
    case 1255:
    case 1256:
    case kCodePageUtf8:
        return RtlToWide(codePage, flags, text, length, out, outSize);
    case 1258: return VietnameseToWide(text, length, out, outSize);
    default: {
        const int n = MultiByteToWideChar(codePage, flags, text, length, out, outSize);
        TerminateBehind(out, outSize, n);
        return n;
    }
    }
}

WCHAR CharOfSingleByte(CodePageId codePage, BYTE b)
{
    const char text[2] = {static_cast<char>(b), 0};
    WCHAR out[4] = {};
    CodePageToWide(codePage, 0, text, 1, out, 4);
    return out[1] == 0 && (out[0] != u'?' || b == '?') ? out[0] : 0;
}

int SingleByteOf(CodePageId codePage, WCHAR ch)
{
    const WCHAR text[2] = {ch, 0};
    char out[4] = {};
    WideToCodePage(codePage, 0, text, 1, out, 4, nullptr, nullptr);
    const BYTE b = static_cast<BYTE>(out[0]);
    return out[0] != 0 && out[1] == 0 && CharOfSingleByte(codePage, b) == ch ? b : -1;
}
