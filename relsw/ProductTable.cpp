#include "relsw/ProductTable.h"

#include <iterator>

namespace {

constexpr const char16_t* kMemorix = u"Memorix";

// In the runs whose path key is their pair tail the path is read from the pair key itself.
constexpr ProductRow kQ1[] = {
    {242, 239, u"QX", u"ZHTR", u"ZHTR"},     {245, 239, u"QX", u"ZHTR", u"ZHTR"},
    {243, 240, u"QX", u"ZHSM", u"ZHSM"},     {246, 240, u"QX", u"ZHSM", u"ZHSM"},
    {250, 234, u"QX", u"JAKNRM", u"JAKNRM"}, {250, 237, u"QX", u"JAKJKN", u"JAKJKN"},
    {249, 236, u"QX", u"JAKJRM", u"JAKJRM"},
};
constexpr ProductRow kQ2[] = {
    {242, 239, u"QX", u"ZHTR", u"ZHTR"},
    {245, 239, u"QX", u"ZHTR", u"ZHTR"},
    {243, 240, u"QX", u"ZHSM", u"ZHSM"},
    {246, 240, u"QX", u"ZHSM", u"ZHSM"},
};
constexpr ProductRow kM1[] = {
    {250, 234, u"MX", u"JAKNRM", kMemorix}, {250, 237, u"MX", u"JAKJKN", kMemorix},
    {249, 236, u"MX", u"JAKJRM", kMemorix}, {249, 237, u"MX", u"JAKJKN", kMemorix},
    {17, 236, u"MX", u"JAKJRM", kMemorix},  {17, 237, u"MX", u"JAKJKN", kMemorix},
    {248, 235, u"MX", u"JARMKJ", kMemorix},
};
constexpr ProductRow kM2[] = {
    {239, 242, u"MX", u"ZHMTR", kMemorix},
    {239, 245, u"MX", u"ZHCTR", kMemorix},
    {240, 243, u"MX", u"ZHMSM", kMemorix},
    {240, 246, u"MX", u"ZHCSM", kMemorix},
};
constexpr ProductRow kL1[] = {
    {239, 242, u"LR-", u"ZHMTR", u"ZHMTR"}, {239, 245, u"LR-", u"ZHCTR", u"ZHCTR"},
    {240, 243, u"LR-", u"ZHMSM", u"ZHMSM"}, {240, 246, u"LR-", u"ZHCSM", u"ZHCSM"},
    {237, 249, u"LR-", u"JAKJ", u"JAKJ"},   {236, 249, u"LR-", u"JAKJ", u"JAKJ"},
    {234, 250, u"LR-", u"JAKN", u"JAKN"},   {235, 248, u"LR-", u"JARM", u"JARM"},
};
constexpr ProductRow kL2[] = {
    {234, 250, u"LR-", u"JAKN", u"JAKN"},
    {237, 250, u"LR-", u"JAKN", u"JAKN"},
    {236, 249, u"LR-", u"JAKJ", u"JAKJ"},
    {235, 248, u"LR-", u"JARM", u"JARM"},
};
constexpr ProductRow kW1[] = {
    {239, 242, u"WJ-", u"ZHMTR", u"ZHMTR"}, {239, 245, u"WJ-", u"ZHCTR", u"ZHCTR"},
    {240, 243, u"WJ-", u"ZHMSM", u"ZHMSM"}, {240, 246, u"WJ-", u"ZHCSM", u"ZHCSM"},
    {237, 249, u"WJ-", u"JAKJ", u"JAKJ"},   {236, 249, u"WJ-", u"JAKJ", u"JAKJ"},
    {234, 250, u"WJ-", u"JAKN", u"JAKN"},   {235, 248, u"WJ-", u"JARM", u"JARM"},
};
constexpr ProductRow kW2[] = {
    {234, 250, u"WJ-", u"JAKN", u"JAKN"},
    {237, 250, u"WJ-", u"JAKN", u"JAKN"},
    {236, 249, u"WJ-", u"JAKJ", u"JAKJ"},
    {235, 248, u"WJ-", u"JARM", u"JARM"},
};

constexpr ProductRow kDictionaryDefault{0, 0, u"QX", nullptr, nullptr};
constexpr ProductRow kMemorixDefault{0, 0, u"MX", nullptr, kMemorix};
constexpr ProductRow kLocutorDefault{0, 0, u"LR-", nullptr, nullptr};
constexpr ProductRow kThirdDefault{0, 0, u"WJ", nullptr, nullptr};

struct LanguageCode {
    WORD language;
    const char16_t* code;
};

constexpr LanguageCode kLanguageCodes[] = {
    {1, u"AR"},       {2, u"BG"},       {4, u"ZH"},       {5, u"CS"},       {6, u"DA"},      {7, u"DE"},
    {8, u"EL"},       {9, u"EN"},       {10, u"ES"},      {11, u"FI"},      {12, u"FR"},     {13, u"HE"},
    {14, u"HU"},      {16, u"IT"},      {17, u"JA"},      {18, u"KO"},      {19, u"NL"},     {20, u"NO"},
    {21, u"PL"},      {22, u"PT"},      {24, u"RO"},      {25, u"RU"},      {26, u"HR"},     {27, u"SK"},
    {28, u"SQ"},      {29, u"SV"},      {30, u"TH"},      {31, u"TR"},      {33, u"ID"},     {34, u"UK"},
    {35, u"BE"},      {36, u"SL"},      {37, u"ET"},      {38, u"LV"},      {39, u"LT"},     {41, u"FA"},
    {42, u"VI"},      {43, u"HY"},      {44, u"AZ"},      {57, u"HI"},      {69, u"BN"},     {234, u"JAKNRM"},
    {236, u"JAKJRM"}, {237, u"JAKJKN"}, {238, u"HERM"},   {239, u"ZHTR"},   {240, u"ZHSM"},  {241, u"ZHMRM"},
    {242, u"ZHMTR"},  {243, u"ZHMSM"},  {244, u"ZHCRM"},  {245, u"ZHCTR"},  {246, u"ZHCSM"}, {247, u"SR"},
    {248, u"JARM"},   {249, u"JAKJ"},   {250, u"JAKN"},   {251, u"ENEX"},   {252, u"YI"},    {253, u"TL"},
    {254, u"BS"},     {255, u"LA"},
};
static_assert(std::size(kLanguageCodes) == 62);

} // namespace

ProductKind ProductKindRows(DWORD kind)
{
    switch (kind) {
    case 0: return {kL1, &kLocutorDefault};
    case 1: return {kM2, &kMemorixDefault};
    case 2: return {kW1, &kThirdDefault};
    case 3:
    case 9: return {kQ1, &kDictionaryDefault};
    case 4:
    case 11: return {kM1, &kMemorixDefault};
    case 5: return {{}, &kThirdDefault};
    case 6: return {kQ2, &kDictionaryDefault};
    case 7: return {kL2, &kLocutorDefault};
    case 8: return {kW2, &kThirdDefault};
    case 10:
    case 13: return {{}, &kLocutorDefault};
    case 12: return {{}, &kDictionaryDefault};
    case 14: return {{}, &kMemorixDefault};
    default: return {{}, nullptr};
    }
}

const char16_t* GetLanguageCode(WORD language)
{
    for (const LanguageCode& entry : kLanguageCodes)
        if (entry.language == language)
            return entry.code;
    return u"";
}
