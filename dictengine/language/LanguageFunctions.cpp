#include "dictengine/language/LanguageFunctions.h"

#include "dictengine/language/Collation.h"

#include <initializer_list>

namespace {

// One row of the installation table: the functions of its languages.
struct LanguageRow {
    std::initializer_list<LanguageId> ids;
    CompareFunction compare;
    NormaliseFunction normalise;
    CaseFunction upper;
    CaseFunction lower;
    const WCHAR* alphabet;
    bool multiByte;
};

const LanguageRow* FindRow(LanguageId id)
{
    static const LanguageRow rows[] = {
        {{1}, CompareArabic1, StripPunctuation, CaseNone, CaseNone, AlphabetArabic, true},
        {{2}, CompareBulgarian, StripPunctuationCyrillic, UpperCyrillic, LowerCyrillic, AlphabetRussian, false},
        {{4}, CompareDbcs, StripPunctuationDbcs, CaseNone, CaseNone, AlphabetEastAsian, true},
        {{5}, CompareCzech, StripPunctuation, UpperCentralEuropean, LowerCentralEuropean, AlphabetCzech, false},
        {{7}, CompareGerman, StripPunctuation, UpperGerman, LowerWestern, AlphabetGerman, false},
        {{8}, CompareGreek, StripPunctuation, UpperGreek, LowerGreek, AlphabetBasic, false},
        {{9}, CompareWestern, StripPunctuation, UpperWestern, LowerWestern, AlphabetBasic, false},
        {{10}, CompareSpanish, StripPunctuationSpanish, UpperWestern, LowerWestern, AlphabetSpanish, false},
        {{11}, CompareFinnish, StripPunctuation, UpperWestern, LowerWestern, AlphabetFinnish, false},
        {{12}, CompareFrench, StripPunctuation, UpperWestern, LowerWestern, AlphabetFrench, false},
        {{13}, CompareHebrew, StripHebrewIgnorables, UpperAscii, UpperAscii, AlphabetHebrew, false},
        {{14}, CompareHungarian, StripPunctuationHungarian, UpperCentralEuropean, LowerCentralEuropean,
         AlphabetHungarian, false},
        {{16}, CompareItalian, StripPunctuation, UpperWestern, LowerWestern, AlphabetItalian, false},
        {{17, 18}, CompareDbcs, StripPunctuationDbcs, CaseNone, CaseNone, AlphabetBasic, true},
        {{19}, CompareDutch, StripPunctuation, UpperWestern, LowerWestern, AlphabetDutch, false},
        {{21}, ComparePolish, StripPunctuation, UpperCentralEuropean, LowerCentralEuropean, AlphabetPolish, false},
        {{22}, ComparePortuguese, StripPunctuation, UpperWestern, LowerWestern, AlphabetPortuguese, false},
        {{24}, CompareRomanian, StripPunctuation, UpperCentralEuropean, LowerCentralEuropean, AlphabetRomanian,
         false},
        {{25}, CompareRussian, StripPunctuation, UpperRussian, LowerRussian, AlphabetRussian, false},
        {{26}, CompareCroatian, StripPunctuation, UpperCentralEuropean, LowerCentralEuropean, AlphabetCroatian,
         false},
        {{27}, CompareSlovak, StripPunctuation, UpperCentralEuropean, LowerCentralEuropean, AlphabetSlovak, false},
        {{28}, CompareAlbanian, StripPunctuationAlbanian, UpperWestern, LowerWestern, AlphabetAlbanian, false},
        {{29}, CompareSwedish, StripPunctuation, UpperWestern, LowerWestern, AlphabetSwedish, false},
        {{30}, CompareThai, StripThaiIgnorables, CaseNone, CaseNone, AlphabetBasic, false},
        {{31}, CompareTurkish, StripPunctuation, UpperTurkish, LowerTurkish, AlphabetTurkish, false},
        {{33, 252}, CompareWestern, StripPunctuation, UpperWestern, LowerWestern, AlphabetBasic, false},
        {{34}, CompareUkrainian, StripPunctuation, UpperCyrillic, LowerCyrillic, AlphabetUkrainian, false},
        {{37}, CompareEstonian, StripPunctuation, UpperBaltic, LowerBaltic, AlphabetEstonian, false},
        {{38}, CompareLatvian, StripPunctuation, UpperBaltic, LowerBaltic, AlphabetLatvian, false},
        {{39}, CompareLithuanian, StripPunctuation, UpperBaltic, LowerBaltic, AlphabetLithuanian, false},
        {{41}, ComparePersian, StripPunctuationPersian, CaseNone, CaseNone, AlphabetPersian, true},
        {{42}, CompareVietnamese, StripVietnameseIgnorables, UpperVietnamese, LowerVietnamese, AlphabetVietnamese,
         false},
        {{43}, CompareArmenian, StripArmenianPunctuation, UpperArmenian, LowerArmenian, AlphabetBasic, false},
        {{44}, CompareAzerbaijani, StripPunctuation, UpperAzerbaijani, LowerAzerbaijani, AlphabetAzerbaijani,
         false},
        {{234, 250}, ComparePlainBytes, NormaliseNone, CaseNone, CaseNone, AlphabetBasic, true},
        {{235, 248}, CompareDbcsColon, StripPunctuationDbcsColon, CaseNone, CaseNone, AlphabetBasic, false},
        {{236, 237, 249}, CompareDbcs, StripPunctuationDbcs, CaseNone, CaseNone, AlphabetBasic, true},
        {{238, 241, 244}, CompareWestern, StripPunctuation, CaseNone, CaseNone, AlphabetBasic, false},
        {{239, 240, 242, 243, 245, 246}, CompareDbcs, StripPunctuationDbcs, CaseNone, CaseNone, AlphabetEastAsian,
         true},
        {{247}, CompareSerbian, StripPunctuation, UpperSerbian, LowerSerbian, AlphabetSerbian, false},
        {{253}, CompareTagalog, StripPunctuation, UpperWestern, LowerWestern, AlphabetBasic, false},
        {{254}, CompareBosnian, StripPunctuation, UpperCentralEuropean, LowerCentralEuropean, AlphabetBosnian,
         false},
        {{255}, CompareLatin, StripPunctuation, UpperWestern, LowerWestern, AlphabetBasic, false},
    };
    for (const auto& row : rows)
        for (LanguageId rowId : row.ids)
            if (rowId == id)
                return &row;
    return nullptr;
}

} // namespace

LONG SetLanguageFunctions(LanguageFunctions& functions, BYTE multiByte[2], LanguageId id, int side)
{
    const LanguageRow* row = FindRow(id);
    if (row == nullptr)
        return 0;
    if (side == 1) {
        functions.compare1 = row->compare;
        functions.normalise1 = row->normalise;
        functions.upper1 = row->upper;
        functions.lower1 = row->lower;
        functions.alphabet1 = row->alphabet;
    } else {
        functions.compare2 = row->compare;
        functions.normalise2 = row->normalise;
        functions.upper2 = row->upper;
        functions.lower2 = row->lower;
        functions.alphabet2 = row->alphabet;
    }
    if (row->multiByte)
        multiByte[side == 1 ? 0 : 1] = 1;
    return 1;
}
