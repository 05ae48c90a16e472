// The two builds' own sound tables. Russian features: consonant, stop, voiced,
// palatalised, affricate, nasal, fricative, vowel; German ones: consonant, stop, voiced,
// back vowel, tense vowel, nasal, fricative, vowel.

#include "speech/SoundTables.h"

#include "speech/PhonemeNames.h"
#include "speech/VoiceData.h"

namespace {

using namespace feature;

constexpr int kRussianCodes = 53;
constexpr int kGermanCodes = 57;

struct Named {
    std::string_view name;
    BYTE value;
};

template <size_t N>
std::array<BYTE, 256> ByName(const std::string_view* names, int count, const Named (&list)[N])
{
    std::array<BYTE, 256> t{};
    for (const Named& n : list)
        for (int c = 1; c < count; ++c)
            if (names[c] == n.name)
                t[static_cast<size_t>(c)] = n.value;
    return t;
}

constexpr BYTE kStopV = kConsonant | kStop;
constexpr BYTE kStopD = kConsonant | kStop | kVoiced;
constexpr BYTE kNasalC = kConsonant | kVoiced | kNasal;
constexpr BYTE kFricV = kConsonant | kFricative;
constexpr BYTE kFricD = kConsonant | kFricative | kVoiced;
constexpr BYTE kLiquid = kConsonant | kVoiced;
constexpr BYTE kVowelF = kVowel | kVoiced;

const Named kRussianFeatures[] = {
    {"p", kStopV}, {"pj", kStopV | kPalatal}, {"t", kStopV}, {"tj", kStopV | kPalatal}, {"k", kStopV},
    {"kj", kStopV | kPalatal}, {"b", kStopD}, {"bj", kStopD | kPalatal}, {"d", kStopD}, {"dj", kStopD | kPalatal},
    {"g", kStopD}, {"gj", kStopD | kPalatal}, {"m", kNasalC}, {"mj", kNasalC | kPalatal}, {"n", kNasalC},
    {"nj", kNasalC | kPalatal}, {"f", kFricV}, {"fj", kFricV | kPalatal}, {"v", kFricD}, {"vj", kFricD | kPalatal},
    {"s", kFricV}, {"sj", kFricV | kPalatal}, {"z", kFricD}, {"zj", kFricD | kPalatal}, {"x", kFricV},
    {"xj", kFricV | kPalatal}, {"sh", kFricV}, {"zh", kFricD}, {"c", kConsonant | kAffricate},
    {"ch", kConsonant | kAffricate | kPalatal}, {"Sj", kFricV | kPalatal}, {"l", kLiquid},
    {"lj", kLiquid | kPalatal}, {"r", kLiquid}, {"rj", kLiquid | kPalatal}, {"=r", kLiquid},
    {"=rj", kLiquid | kPalatal}, {"j", kLiquid | kPalatal}, {"i", kVowelF}, {"e", kVowelF}, {"a", kVowelF},
    {"A", kVowelF}, {"o", kVowelF}, {"u", kVowelF}, {"U", kVowelF}, {"y", kVowelF}, {"I", kVowelF},
    {"E", kVowelF}, {"^", kVowelF}, {"=", kVowelF},
};

constexpr BYTE kBackF = kVowelF | kBack;
constexpr BYTE kTenseF = kVowelF | kTense;

const Named kGermanFeatures[] = {
    {"p", kStopV}, {"p0", kStopV}, {"t", kStopV}, {"t0", kStopV}, {"k", kStopV}, {"k0", kStopV}, {"b", kStopD},
    {"d", kStopD}, {"g", kStopD}, {"m", kNasalC}, {"M", kNasalC}, {"n", kNasalC}, {"N", kNasalC},
    {"ng", kNasalC}, {"f", kFricV}, {"s", kFricV}, {"sh", kFricV}, {"c", kFricV}, {"x", kFricV}, {"v", kFricD},
    {"z", kFricD}, {"zh", kFricD}, {"h", kFricV}, {"l", kLiquid}, {"L", kLiquid}, {"r0", kConsonant},
    {"r", kLiquid}, {"R", kLiquid}, {"j", kLiquid}, {"w", kLiquid}, {"?", kStopV}, {"i", kTenseF},
    {"y", kTenseF}, {"I", kVowelF}, {"Y", kVowelF}, {"e", kTenseF}, {"oe", kTenseF}, {"E", kVowelF},
    {"EE", kTenseF}, {"OE", kVowelF}, {"aa", kTenseF | kBack}, {"a", kBackF}, {"O", kBackF},
    {"o", kTenseF | kBack}, {"U", kBackF}, {"u", kTenseF | kBack}, {"=", kVowelF}, {"=R", kVowelF},
    {"aj", kVowelF}, {"aw", kBackF}, {"oj", kVowelF}, {"En", kVowelF}, {"an", kBackF}, {"on", kBackF},
};

const std::array<BYTE, 256> kRussianFeatureTable = ByName(RussianPhonemeNames(), kRussianCodes, kRussianFeatures);
const std::array<BYTE, 256> kGermanFeatureTable = ByName(GermanPhonemeNames(), kGermanCodes, kGermanFeatures);

constexpr PartLayout kStop{1, 1, 1}, kStopAspirated{1, 1, 2}, kTailOnly{0, 0, 1}, kThree{1, 1, 2},
    kSilence{0, 1, 1}, kGapLayout{0, 0, 0}, kNone{0, 0, 0};

std::array<PartLayout, kRussianCodes> RussianParts()
{
    std::array<PartLayout, kRussianCodes> p{};
    p[0] = kNone;
    for (int c = 1; c <= 12; ++c)
        p[c] = kStop;
    for (int c = 13; c <= 50; ++c)
        p[c] = kThree;
    for (int c : {13, 14, 15, 16, 34, 35, 36, 37})
        p[c] = kTailOnly;
    p[51] = kSilence;
    p[52] = kGapLayout;
    return p;
}

std::array<PartLayout, kGermanCodes> GermanParts()
{
    std::array<PartLayout, kGermanCodes> p{};
    for (int c = 1; c <= 54; ++c)
        p[c] = kThree;
    for (int c : {1, 3, 5})
        p[c] = kStopAspirated;
    for (int c : {2, 4, 6, 7, 8, 9, 31})
        p[c] = kStop;
    for (int c : {10, 11, 12, 13, 14, 26})
        p[c] = kTailOnly;
    p[55] = kSilence;
    p[56] = kGapLayout;
    return p;
}

const std::array<PartLayout, kRussianCodes> kRussianParts = RussianParts();
const std::array<PartLayout, kGermanCodes> kGermanParts = GermanParts();

template <size_t N, size_t M>
std::array<std::array<WORD, 3>, N> VowelBase(const std::string_view* names, const Named (&part1)[M])
{
    std::array<std::array<WORD, 3>, N> t{};
    for (auto& row : t)
        row = {100, 100, 100};
    for (const Named& n : part1)
        for (size_t c = 1; c < N; ++c)
            if (names[c] == n.name)
                t[c][1] = n.value;
    return t;
}

const Named kRussianVowelBase[] = {{"I", 70}, {"E", 70}, {"^", 90}, {"=", 60}};
const Named kGermanVowelBase[] = {
    {"i", 200}, {"y", 200}, {"e", 200}, {"oe", 200}, {"EE", 200}, {"aa", 200}, {"o", 200}, {"u", 200},
    {"aj", 200}, {"aw", 200}, {"oj", 200}, {"En", 200}, {"an", 200}, {"on", 200}, {"I", 60}, {"Y", 60},
    {"E", 60}, {"OE", 60}, {"a", 60}, {"O", 60}, {"U", 60}, {"=", 50}, {"=R", 50},
};
const auto kRussianVowelBaseTable = VowelBase<kRussianCodes>(RussianPhonemeNames(), kRussianVowelBase);
const auto kGermanVowelBaseTable = VowelBase<kGermanCodes>(GermanPhonemeNames(), kGermanVowelBase);

struct NamedAdd {
    std::string_view name;
    std::int8_t value;
};

template <size_t N, size_t M>
std::array<std::int8_t, N> VowelAdd(const std::string_view* names, const NamedAdd (&list)[M])
{
    std::array<std::int8_t, N> t{};
    for (const NamedAdd& n : list)
        for (size_t c = 1; c < N; ++c)
            if (names[c] == n.name)
                t[c] = n.value;
    return t;
}

const NamedAdd kRussianVowelAdd[] = {{"i", -5}, {"a", 15}, {"A", 15}, {"o", 5}, {"u", 5}, {"U", 5}};
const NamedAdd kGermanVowelAdd[] = {{"i", -10}, {"y", -10}, {"u", -10}, {"I", -8}, {"Y", -8}, {"U", -8},
                                    {"aa", 20}, {"a", 20}, {"En", 10}, {"an", 10}, {"on", 10}};
const auto kRussianVowelAddTable = VowelAdd<kRussianCodes>(RussianPhonemeNames(), kRussianVowelAdd);
const auto kGermanVowelAddTable = VowelAdd<kGermanCodes>(GermanPhonemeNames(), kGermanVowelAdd);

constexpr std::array<std::int8_t, 6> All(std::int8_t v)
{
    return {v, v, v, v, v, v};
}

const TargetRow kRussianTargets[] = {
    {"p", {41, 67, 67, 47, 67, 59}, {41, 60, 67, 47, 60, 59}},
    {"m", {57, 0, 0, 57, 0, 0}, {57, 0, 0, 57, 0, 0}},
    {"s", {60, 65, 70, 70, 70, 70}, All(70)},
    {"r", All(65), All(55)},
    {"i", All(76), All(76)},
    {"a", All(78), All(78)},
    {"o", All(79), All(79)},
    {"sl", All(0), All(0)},
    {"-", All(0), All(0)},
};

const TargetRow kGermanTargets[] = {
    {"p", {41, 67, 67, 47, 67, 59}, {41, 60, 67, 47, 60, 59}},
    {"p0", {41, 67, 0, 47, 67, 0}, {41, 60, 0, 47, 60, 0}},
    {"m", {62, 0, 0, 62, 0, 0}, {62, 0, 0, 62, 0, 0}},
    {"s", All(75), All(75)},
    {"r", {65, 65, 127, 127, 75, 75}, {75, 75, 127, 127, 70, 50}},
    {"R", All(76), All(76)},
    {"i", All(76), All(76)},
    {"a", All(80), All(80)},
    {"aa", All(80), All(80)},
    {"sl", All(0), All(0)},
    {"-", All(0), All(0)},
};

const SoundTables kRussian{52,
                           2,
                           kRussianFeatureTable,
                           kRussianParts,
                           kRussianVowelBaseTable,
                           {32, 3, 13, 16, 23, 26, 29, 40, 50},
                           {0, -75, -50, -50, -30, -20, 0, 30, 60},
                           kRussianVowelAddTable,
                           kRussianTargets};

const SoundTables kGerman{56,
                          3,
                          kGermanFeatureTable,
                          kGermanParts,
                          kGermanVowelBaseTable,
                          {32, 16, 19, 22, 26, 29, 32, 40, 50},
                          {0, 0, 0, 0, 0, 0, 0, 0, 0},
                          kGermanVowelAddTable,
                          kGermanTargets};

} // namespace

const SoundTables& RussianSoundTables()
{
    return kRussian;
}

const SoundTables& GermanSoundTables()
{
    return kGerman;
}

VoicePack MakeVoicePack(const SoundTables& t, const VoiceData& d)
{
    return VoicePack{t.unitFactor, t.defaultPitchLevel, t.features,  t.parts,       d.segmentTargets,
                     t.vowelBase,  t.markScale,         t.markAdd,   t.vowelAdd,    d.unitIndex,
                     d.unitData,   d.codebook};
}
