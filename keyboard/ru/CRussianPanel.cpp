#include "keyboard/ru/CRussianPanel.h"

namespace {

// Pages 0/2 plain, 1/3 shift, 4/6 caps, 5/7 caps and shift; 0, 1, 4, 5 standard and 2, 3,
// 6, 7 phonetic.
constexpr CharRow kRows[] = {
    {0, {u"ё", u"Ё", u"ё", u"Ё", u"Ё", u"ё", u"Ё", u"ё"}},
    {1, {u"1", u"!", u"1", u"!", u"1", u"!", u"1", u"!"}},
    {2, {u"2", u"\"", u"2", u"\"", u"2", u"\"", u"2", u"\""}},
    {3, {u"3", u"№", u"3", u"№", u"3", u"№", u"3", u"№"}},
    {4, {u"4", u";", u"4", u";", u"4", u";", u"4", u";"}},
    {5, {u"5", u"%", u"5", u"%", u"5", u"%", u"5", u"%"}},
    {6, {u"6", u":", u"6", u":", u"6", u":", u"6", u":"}},
    {7, {u"7", u"?", u"7", u"?", u"7", u"?", u"7", u"?"}},
    {8, {u"8", u"*", u"8", u"*", u"8", u"*", u"8", u"*"}},
    {9, {u"9", u"(", u"9", u"(", u"9", u"(", u"9", u"("}},
    {10, {u"0", u")", u"0", u")", u"0", u")", u"0", u")"}},
    {11, {u"-", u"_", u"-", u"_", u"-", u"_", u"-", u"_"}},
    {12, {u"=", u"+", u"=", u"+", u"=", u"+", u"=", u"+"}},
    {15, {u"й", u"Й", u"я", u"Я", u"Й", u"й", u"Я", u"я"}},
    {16, {u"ц", u"Ц", u"ш", u"Ш", u"Ц", u"ц", u"Ш", u"ш"}},
    {17, {u"у", u"У", u"е", u"Е", u"У", u"у", u"Е", u"е"}},
    {18, {u"к", u"К", u"р", u"Р", u"К", u"к", u"Р", u"р"}},
    {19, {u"е", u"Е", u"т", u"Т", u"Е", u"е", u"Т", u"т"}},
    {20, {u"н", u"Н", u"у", u"У", u"Н", u"н", u"У", u"у"}},
    {21, {u"г", u"Г", u"и", u"И", u"Г", u"г", u"И", u"и"}},
    {22, {u"ш", u"Ш", u"о", u"О", u"Ш", u"ш", u"О", u"о"}},
    {23, {u"щ", u"Щ", u"п", u"П", u"Щ", u"щ", u"П", u"п"}},
    {24, {u"з", u"З", u"ю", u"Ю", u"З", u"з", u"Ю", u"ю"}},
    {25, {u"х", u"Х", u"щ", u"Щ", u"Х", u"х", u"Щ", u"щ"}},
    {26, {u"ъ", u"Ъ", u"э", u"Э", u"Ъ", u"ъ", u"Э", u"э"}},
    {28, {u"ф", u"Ф", u"а", u"А", u"Ф", u"ф", u"А", u"а"}},
    {29, {u"ы", u"Ы", u"с", u"С", u"Ы", u"ы", u"С", u"с"}},
    {30, {u"в", u"В", u"д", u"Д", u"В", u"в", u"Д", u"д"}},
    {31, {u"а", u"А", u"ф", u"Ф", u"А", u"а", u"Ф", u"ф"}},
    {32, {u"п", u"П", u"г", u"Г", u"П", u"п", u"Г", u"г"}},
    {33, {u"р", u"Р", u"ч", u"Ч", u"Р", u"р", u"Ч", u"ч"}},
    {34, {u"о", u"О", u"й", u"Й", u"О", u"о", u"Й", u"й"}},
    {35, {u"л", u"Л", u"к", u"К", u"Л", u"л", u"К", u"к"}},
    {36, {u"д", u"Д", u"л", u"Л", u"Д", u"д", u"Л", u"л"}},
    {37, {u"ж", u"Ж", u"ь", u"Ь", u"Ж", u"ж", u"Ь", u"ь"}},
    {38, {u"э", u"Э", u"ж", u"Ж", u"Э", u"э", u"Ж", u"ж"}},
    {41, {u"я", u"Я", u"з", u"З", u"Я", u"я", u"З", u"з"}},
    {42, {u"ч", u"Ч", u"х", u"Х", u"Ч", u"ч", u"Х", u"х"}},
    {43, {u"с", u"С", u"ц", u"Ц", u"С", u"с", u"Ц", u"ц"}},
    {44, {u"м", u"М", u"в", u"В", u"М", u"м", u"В", u"в"}},
    {45, {u"и", u"И", u"б", u"Б", u"И", u"и", u"Б", u"б"}},
    {46, {u"т", u"Т", u"н", u"Н", u"Т", u"т", u"Н", u"н"}},
    {47, {u"ь", u"Ь", u"м", u"М", u"Ь", u"ь", u"М", u"м"}},
    {48, {u"б", u"Б", u",", u"<", u"Б", u"б", u"<", u","}},
    {49, {u"ю", u"Ю", u".", u">", u"Ю", u"ю", u">", u"."}},
    {50, {u".", u",", u"/", u"?", u".", u",", u"?", u"/"}},
    {54, {u"\\", u"/", u"\\", u"/", u"\\", u"/", u"\\", u"/"}},};

constexpr bool kAllPages[kPageCount] = {true, true, true, true, true, true, true, true};
constexpr KeyTable kTable = BuildKeyTable(kRows, true, true, kAllPages);

// Key 56 shows the arrangement in use by the first letter of its top row (ЙЦУКЕН or
// ЯШЕРТЫ), on the colour of a function key.
constexpr WCHAR kStandardLabel[] = u"Й";
constexpr WCHAR kPhoneticLabel[] = u"Я";

} // namespace

const KeyEntry& CRussianPanel::GetKeyEntry(int index, bool shift, bool, bool caps)
{
    return kTable[PageOf(shift, phonetic_, caps) * kKeyCount + index];
}

void CRussianPanel::PressKey(int index, bool upStroke)
{
    if (index == kPhoneticKey) {
        phonetic_ = !phonetic_;
        InvalidateCache();
    }
    CStdKeyPanel::PressKey(index, upStroke);
}

UINT CRussianPanel::GetSpecialGlyph(int index, bool shift, bool caps)
{
    return index == kPhoneticKey ? 0 : CStdKeyPanel::GetSpecialGlyph(index, shift, caps);
}

const WCHAR* CRussianPanel::GetFunctionLabel(int index)
{
    if (index != kPhoneticKey)
        return nullptr;
    return phonetic_ ? kPhoneticLabel : kStandardLabel;
}
