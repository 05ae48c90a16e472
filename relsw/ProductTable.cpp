#include "relsw/ProductTable.h"

#include <iterator>

namespace {

constexpr const char16_t* kMemorix = u"Memorix";

// The dictionary's rows; its second run is the first four of them.
constexpr ScriptRow kQ1[] = {
    {242, 239, u"ZHTR"},   {245, 239, u"ZHTR"},   {243, 240, u"ZHSM"},   {246, 240, u"ZHSM"},
    {250, 234, u"JAKNRM"}, {250, 237, u"JAKJKN"}, {249, 236, u"JAKJRM"},
};
constexpr std::span<const ScriptRow> kQ2 = std::span(kQ1).first(4);
constexpr ScriptRow kM1[] = {
    {250, 234, u"JAKNRM"}, {250, 237, u"JAKJKN"}, {249, 236, u"JAKJRM"}, {249, 237, u"JAKJKN"},
    {17, 236, u"JAKJRM"},  {17, 237, u"JAKJKN"},  {248, 235, u"JARMKJ"},
};
constexpr ScriptRow kM2[] = {
    {239, 242, u"ZHMTR"}, {239, 245, u"ZHCTR"}, {240, 243, u"ZHMSM"}, {240, 246, u"ZHCSM"},
};
// The phrase book's runs, which the third product shares.
constexpr ScriptRow kL1[] = {
    {239, 242, u"ZHMTR"}, {239, 245, u"ZHCTR"}, {240, 243, u"ZHMSM"}, {240, 246, u"ZHCSM"},
    {237, 249, u"JAKJ"},  {236, 249, u"JAKJ"},  {234, 250, u"JAKN"},  {235, 248, u"JARM"},
};
constexpr ScriptRow kL2[] = {
    {234, 250, u"JAKN"}, {237, 250, u"JAKN"}, {236, 249, u"JAKJ"}, {235, 248, u"JARM"},
};

constexpr ProductKind Dictionary(std::span<const ScriptRow> rows)
{
    return {u"QX", rows, u"QX", nullptr};
}
constexpr ProductKind FlashCards(std::span<const ScriptRow> rows)
{
    return {u"MX", rows, u"MX", kMemorix};
}
constexpr ProductKind PhraseBook(std::span<const ScriptRow> rows)
{
    return {u"LR-", rows, u"LR-", nullptr};
}
// The default row of the third product has no hyphen, unlike its script rows.
constexpr ProductKind ThirdProduct(std::span<const ScriptRow> rows)
{
    return {u"WJ-", rows, u"WJ", nullptr};
}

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
    case 0: return PhraseBook(kL1);
    case 1: return FlashCards(kM2);
    case 2: return ThirdProduct(kL1);
    case 3:
    case 9: return Dictionary(kQ1);
    case 4:
    case 11: return FlashCards(kM1);
    case 5: return ThirdProduct({});
    case 6: return Dictionary(kQ2);
    case 7: return PhraseBook(kL2);
    case 8: return ThirdProduct(kL2);
    case 10:
    case 13: return PhraseBook({});
    case 12: return Dictionary({});
    case 14: return FlashCards({});
    default: return {};
    }
}

const char16_t* GetLanguageCode(WORD language)
{
    for (const LanguageCode& entry : kLanguageCodes)
        if (entry.language == language)
            return entry.code;
    return u"";
}
