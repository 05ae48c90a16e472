#include "keyboard/de/CGermanPanel.h"

namespace {

// Page 0 plain, 1 shift, 2 AltGr, 3 AltGr and shift, 4 caps, 5 caps and shift, 6 caps
// and AltGr, 7 caps, AltGr and shift; an empty text types nothing; the dead keys follow.
constexpr CharRow kRows[] = {
    {0, {nullptr, u"°", u"", u"", nullptr, u"°", u"", u""}},
    {1, {u"1", u"!", u"", u"", u"!", u"1", u"", u""}},
    {2, {u"2", u"\"", u"²", u"", u"\"", u"2", u"²", u""}},
    {3, {u"3", u"§", u"³", u"", u"§", u"3", u"³", u""}},
    {4, {u"4", u"$", u"", u"", u"$", u"4", u"", u""}},
    {5, {u"5", u"%", u"", u"", u"%", u"5", u"", u""}},
    {6, {u"6", u"&", u"", u"", u"&", u"6", u"", u""}},
    {7, {u"7", u"/", u"{", u"", u"/", u"7", u"{", u""}},
    {8, {u"8", u"(", u"[", u"", u"(", u"8", u"[", u""}},
    {9, {u"9", u")", u"]", u"", u")", u"9", u"]", u""}},
    {10, {u"0", u"=", u"}", u"", u"=", u"0", u"}", u""}},
    {11, {u"ß", u"?", u"\\", u"", u"?", u"ß", u"\\", u""}},
    {12, {nullptr, nullptr, u"", u"", nullptr, nullptr, u"", u""}},
    {15, {u"q", u"Q", u"@", u"", u"Q", u"q", u"@", u""}},
    {16, {u"w", u"W", u"", u"", u"W", u"w", u"", u""}},
    {17, {u"e", u"E", u"€", u"", u"E", u"e", u"€", u""}},
    {18, {u"r", u"R", u"", u"", u"R", u"r", u"", u""}},
    {19, {u"t", u"T", u"", u"", u"T", u"t", u"", u""}},
    {20, {u"z", u"Z", u"", u"", u"Z", u"z", u"", u""}},
    {21, {u"u", u"U", u"", u"", u"U", u"u", u"", u""}},
    {22, {u"i", u"I", u"", u"", u"I", u"i", u"", u""}},
    {23, {u"o", u"O", u"", u"", u"O", u"o", u"", u""}},
    {24, {u"p", u"P", u"", u"", u"P", u"p", u"", u""}},
    {25, {u"ü", u"Ü", u"", u"", u"Ü", u"ü", u"", u""}},
    {26, {u"+", u"*", u"~", u"", u"*", u"+", u"~", u""}},
    {28, {u"a", u"A", u"", u"", u"A", u"a", u"", u""}},
    {29, {u"s", u"S", u"", u"", u"S", u"s", u"", u""}},
    {30, {u"d", u"D", u"", u"", u"D", u"d", u"", u""}},
    {31, {u"f", u"F", u"", u"", u"F", u"f", u"", u""}},
    {32, {u"g", u"G", u"", u"", u"G", u"g", u"", u""}},
    {33, {u"h", u"H", u"", u"", u"H", u"h", u"", u""}},
    {34, {u"j", u"J", u"", u"", u"J", u"j", u"", u""}},
    {35, {u"k", u"K", u"", u"", u"K", u"k", u"", u""}},
    {36, {u"l", u"L", u"", u"", u"L", u"l", u"", u""}},
    {37, {u"ö", u"Ö", u"", u"", u"Ö", u"ö", u"", u""}},
    {38, {u"ä", u"Ä", u"", u"", u"Ä", u"ä", u"", u""}},
    {39, {u"#", u"'", u"", u"", u"'", u"#", u"", u""}},
    {41, {u"y", u"Y", u"", u"", u"Y", u"y", u"", u""}},
    {42, {u"x", u"X", u"", u"", u"X", u"x", u"", u""}},
    {43, {u"c", u"C", u"", u"", u"C", u"c", u"", u""}},
    {44, {u"v", u"V", u"", u"", u"V", u"v", u"", u""}},
    {45, {u"b", u"B", u"", u"", u"B", u"b", u"", u""}},
    {46, {u"n", u"N", u"", u"", u"N", u"n", u"", u""}},
    {47, {u"m", u"M", u"µ", u"", u"M", u"m", u"µ", u""}},
    {48, {u",", u";", u"", u"", u";", u",", u"", u""}},
    {49, {u".", u":", u"", u"", u":", u".", u"", u""}},
    {50, {u"-", u"_", u"", u"", u"-", u"_", u"", u""}},
    {54, {u"<", u">", u"|", u"", u"<", u">", u"|", u""}},};

constexpr WCHAR kCircumflexBases[] = u"aAeEiIoOuU";
constexpr WCHAR kCircumflexResults[] = u"âÂêÊîÎôÔûÛ";
constexpr WCHAR kAcuteBases[] = u"aAeEiIoOuUyY";
constexpr WCHAR kAcuteResults[] = u"áÁéÉíÍóÓúÚýÝ";
constexpr WCHAR kGraveBases[] = u"aAeEiIoOuU";
constexpr WCHAR kGraveResults[] = u"àÀèÈìÌòÒùÙ";

constexpr DeadCell kDeadKeys[] = {
    {0, 0, u"^", kCircumflexBases, kCircumflexResults},  {0, 4, u"^", kCircumflexBases, kCircumflexResults},
    {12, 0, u"´", kAcuteBases, kAcuteResults},           {12, 4, u"´", kAcuteBases, kAcuteResults},
    {12, 1, u"`", kGraveBases, kGraveResults},           {12, 5, u"`", kGraveBases, kGraveResults},
};

static_assert(sizeof(kCircumflexBases) == sizeof(kCircumflexResults) && sizeof(kAcuteBases) == sizeof(kAcuteResults) &&
              sizeof(kGraveBases) == sizeof(kGraveResults));

constexpr bool kAllPages[kPageCount] = {true, true, true, true, true, true, true, true};
constexpr KeyTable kTable = BuildKeyTable(kRows, false, true, kAllPages, kDeadKeys, std::size(kDeadKeys));

} // namespace

const KeyEntry& CGermanPanel::GetKeyEntry(int index, bool shift, bool alt, bool caps)
{
    return kTable[PageOf(shift, alt, caps) * kKeyCount + index];
}
