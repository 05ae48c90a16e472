// The compares that every search runs inside its binary searches, and the code-page
// conversion that every typed word and every shown headword goes through.
#include "dictengine/language/CodePages.h"
#include "dictengine/language/Collation.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Bytes(CodePageId cp, const std::u16string& text)
{
    std::string out(text.size() * 3 + 1, '\0');
    WideToCodePage(cp, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

// Word pairs as a binary search meets them: a shared prefix, then a difference.
void CompareWords(benchmark::State& state, CompareFunction compare, CodePageId cp, const std::u16string& a,
                  const std::u16string& b)
{
    const std::string x = Bytes(cp, a), y = Bytes(cp, b);
    for (auto _ : state) {
        benchmark::DoNotOptimize(compare(x.c_str(), y.c_str()));
        benchmark::DoNotOptimize(compare(y.c_str(), x.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_CompareGerman(benchmark::State& state)
{
    CompareWords(state, CompareGerman, 1252, u"Donaudampfschifffahrt", u"Donaudampfschiffahrts-Gesellschaft");
}
BENCHMARK(BM_CompareGerman);

void BM_CompareGermanSharpS(benchmark::State& state)
{
    CompareWords(state, CompareGerman, 1252, u"Straßenbahnhaltestelle", u"Strassenbahnhaltestellen");
}
BENCHMARK(BM_CompareGermanSharpS);

void BM_CompareRussian(benchmark::State& state)
{
    CompareWords(state, CompareRussian, 1251, u"достопримечательность", u"достопримечательности");
}
BENCHMARK(BM_CompareRussian);

void BM_CompareRussianShort(benchmark::State& state)
{
    CompareWords(state, CompareRussian, 1251, u"ёж", u"еж");
}
BENCHMARK(BM_CompareRussianShort);

// A 30-character word.
const std::u16string kRussianWord = u"человеконенавистничествующими";   // 29 letters
const std::u16string kWord30 = kRussianWord + u"й";

void BM_CodePageToWide1251(benchmark::State& state)
{
    const std::string bytes = Bytes(1251, kWord30);
    WCHAR out[64];
    for (auto _ : state)
        benchmark::DoNotOptimize(CodePageToWide(1251, 0, bytes.c_str(), -1, out, 64));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_CodePageToWide1251);

void BM_WideToCodePage1251(benchmark::State& state)
{
    char out[64];
    for (auto _ : state)
        benchmark::DoNotOptimize(WideToCodePage(1251, 0, kWord30.c_str(), -1, out, 64, nullptr, nullptr));
    state.SetBytesProcessed(state.iterations() * kWord30.size());
}
BENCHMARK(BM_WideToCodePage1251);

void BM_WideToCodePage1252(benchmark::State& state)
{
    const std::u16string word = u"Donaudampfschifffahrtsgesellsc";   // 30 characters
    char out[64];
    for (auto _ : state)
        benchmark::DoNotOptimize(WideToCodePage(1252, 0, word.c_str(), -1, out, 64, nullptr, nullptr));
    state.SetBytesProcessed(state.iterations() * word.size());
}
BENCHMARK(BM_WideToCodePage1252);

void BM_WideToCodePageDoubleByte(benchmark::State& state)
{
    // 30 characters spread over the page, the encoder's worst case without a way back.
    const CodePageId cp = static_cast<CodePageId>(state.range(0));
    const std::u16string word = cp == 949 ? u"한국어사전한국어사전한국어사전한국어사전한국어사전한국어사전"
                                          : u"中文字典詞語翻譯中文字典詞語翻譯中文字典詞語翻譯中文字典詞語";
    char out[128];
    for (auto _ : state)
        benchmark::DoNotOptimize(WideToCodePage(cp, 0, word.c_str(), -1, out, 128, nullptr, nullptr));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(word.size()));
}
BENCHMARK(BM_WideToCodePageDoubleByte)->Arg(936)->Arg(949)->Arg(950);

} // namespace
