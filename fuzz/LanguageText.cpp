// Random bytes through the language support: every code-page conversion both ways, the
// normalisers and case functions of every language, every compare, and the display form
// of right-to-left text. No crash, no read or write past a buffer, and the compares
// behave as orders: a text equals itself, and swapping the texts swaps the sign.
#include "dictengine/language/CodePages.h"
#include "dictengine/language/Collation.h"
#include "dictengine/language/LanguageFunctions.h"
#include "dictengine/language/RtlText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr CodePageId kCodePages[] = {0, 1, 2, 3, 874, 932, 936, 949, 950, 1250, 1251,
                                     1252, 1253, 1254, 1255, 1256, 1257, 1258, 5000};

int Sign(LONG v) { return (v > 0) - (v < 0); }

void Conversions(const std::string& bytes, const std::u16string& wide)
{
    for (CodePageId cp : kCodePages) {
        // Outputs exactly as large as the caller says, so that the sanitizer sees any
        // write past them.
        for (int outSize : {1, 7, 300}) {
            std::vector<WCHAR> w(outSize);
            CodePageToWide(cp, 0, bytes.c_str(), static_cast<int>(bytes.size()), w.data(), outSize);
            CodePageToWide(cp, 0, bytes.c_str(), -1, w.data(), outSize);
            std::vector<char> b(outSize);
            WideToCodePage(cp, 0, wide.c_str(), static_cast<int>(wide.size()), b.data(), outSize, nullptr, nullptr);
            WideToCodePage(cp, 0, wide.c_str(), -1, b.data(), outSize, nullptr, nullptr);
        }
    }
}

void Normalisers(const std::string& text)
{
    const NormaliseFunction normalisers[] = {
        StripPunctuation,          StripPunctuationDbcs,    StripPunctuationDbcsColon, StripPunctuationCyrillic,
        StripPunctuationSpanish,   StripPunctuationHungarian, StripPunctuationAlbanian, StripHebrewIgnorables,
        StripThaiIgnorables,       StripPunctuationPersian, StripVietnameseIgnorables, StripArmenianPunctuation};
    for (NormaliseFunction n : normalisers) {
        std::string copy = text;
        n(copy.data());
        if (std::strlen(copy.c_str()) > std::strlen(text.c_str()))
            std::abort();   // normalising never makes a text longer
    }
    const CaseFunction cases[] = {UpperWestern, LowerWestern, UpperCentralEuropean, LowerCentralEuropean,
                                  UpperCyrillic, LowerCyrillic, UpperRussian, LowerRussian, UpperSerbian,
                                  LowerSerbian, UpperGreek, LowerGreek, UpperBaltic, LowerBaltic, UpperTurkish,
                                  LowerTurkish, UpperAzerbaijani, LowerAzerbaijani, UpperVietnamese,
                                  LowerVietnamese, UpperArmenian, LowerArmenian, UpperAscii};
    for (CaseFunction c : cases) {
        std::string copy = text;
        c(copy.data());
    }
    std::string german(text.c_str());
    german.resize(german.size() * 2 + 1);   // room for ß becoming SS
    UpperGerman(german.data());
}

void Compares(const std::string& a, const std::string& b)
{
    const CompareFunction compares[] = {
        CompareWestern,   CompareGerman,     CompareFrench,    CompareSpanish,    CompareItalian,
        ComparePortuguese, CompareDutch,     CompareFinnish,   CompareSwedish,    CompareAlbanian,
        CompareLatin,     CompareTagalog,    CompareCzech,     CompareSlovak,     ComparePolish,
        CompareHungarian, CompareRomanian,   CompareCroatian,  CompareBosnian,    CompareEstonian,
        CompareLatvian,   CompareLithuanian, CompareTurkish,   CompareAzerbaijani, CompareVietnamese,
        CompareRussian,   CompareUkrainian,  CompareBulgarian, CompareSerbian,    CompareGreek,
        CompareHebrew,    CompareArmenian,   CompareArabic1,   ComparePersian,    CompareThai,
        CompareDbcs,      CompareDbcsColon,  ComparePlainBytes};
    for (CompareFunction compare : compares) {
        if (compare(a.c_str(), a.c_str()) != 0)
            std::abort();
        if (Sign(compare(a.c_str(), b.c_str())) != -Sign(compare(b.c_str(), a.c_str())))
            std::abort();
    }
}

void Display(const std::u16string& wide)
{
    std::u16string text = wide;
    MakeArabicDisplay(text.data());
    std::u16string hebrew = wide;
    StripHebrewPoints(hebrew.data());
    StripHebrewMarks(hebrew.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::u16string wide(size / 2, u'\0');
    for (std::size_t i = 0; i + 1 < size; i += 2)
        wide[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));

    Conversions(bytes, wide);
    Normalisers(bytes);
    const std::size_t half = size / 2;
    Compares(bytes.substr(0, half), bytes.substr(half));
    Display(wide);
    return 0;
}
