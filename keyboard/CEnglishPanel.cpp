#include "keyboard/CEnglishPanel.h"

namespace {

#define E(p0, p1, p4, p5) {p0, p1, nullptr, nullptr, p4, p5, nullptr, nullptr}

constexpr CharRow kRows[] = {
    {0, E(u"`", u"~", u"`", u"~")},    {1, E(u"1", u"!", u"1", u"!")},    {2, E(u"2", u"@", u"2", u"@")},
    {3, E(u"3", u"#", u"3", u"#")},    {4, E(u"4", u"$", u"4", u"$")},    {5, E(u"5", u"%", u"5", u"%")},
    {6, E(u"6", u"^", u"6", u"^")},    {7, E(u"7", u"&", u"7", u"&")},    {8, E(u"8", u"*", u"8", u"*")},
    {9, E(u"9", u"(", u"9", u"(")},    {10, E(u"0", u")", u"0", u")")},   {11, E(u"-", u"_", u"-", u"_")},
    {12, E(u"=", u"+", u"=", u"+")},   {15, E(u"q", u"Q", u"Q", u"q")},   {16, E(u"w", u"W", u"W", u"w")},
    {17, E(u"e", u"E", u"E", u"e")},   {18, E(u"r", u"R", u"R", u"r")},   {19, E(u"t", u"T", u"T", u"t")},
    {20, E(u"y", u"Y", u"Y", u"y")},   {21, E(u"u", u"U", u"U", u"u")},   {22, E(u"i", u"I", u"I", u"i")},
    {23, E(u"o", u"O", u"O", u"o")},   {24, E(u"p", u"P", u"P", u"p")},   {25, E(u"[", u"{", u"[", u"{")},
    {26, E(u"]", u"}", u"]", u"}")},   {28, E(u"a", u"A", u"A", u"a")},   {29, E(u"s", u"S", u"S", u"s")},
    {30, E(u"d", u"D", u"D", u"d")},   {31, E(u"f", u"F", u"F", u"f")},   {32, E(u"g", u"G", u"G", u"g")},
    {33, E(u"h", u"H", u"H", u"h")},   {34, E(u"j", u"J", u"J", u"j")},   {35, E(u"k", u"K", u"K", u"k")},
    {36, E(u"l", u"L", u"L", u"l")},   {37, E(u";", u":", u";", u":")},   {38, E(u"'", u"\"", u"'", u"\"")},
    {41, E(u"z", u"Z", u"Z", u"z")},   {42, E(u"x", u"X", u"X", u"x")},   {43, E(u"c", u"C", u"C", u"c")},
    {44, E(u"v", u"V", u"V", u"v")},   {45, E(u"b", u"B", u"B", u"b")},   {46, E(u"n", u"N", u"N", u"n")},
    {47, E(u"m", u"M", u"M", u"m")},   {48, E(u",", u"<", u",", u"<")},   {49, E(u".", u">", u".", u">")},
    {50, E(u"/", u"?", u"/", u"?")},   {54, E(u"\\", u"|", u"\\", u"|")},
};

#undef E

constexpr bool kPagesInUse[kPageCount] = {true, true, false, false, true, true, false, false};
constexpr KeyTable kTable = BuildKeyTable(kRows, true, false, kPagesInUse);

} // namespace

const KeyTable& EnglishKeyTable() { return kTable; }

const KeyEntry& CEnglishPanel::GetKeyEntry(int index, bool shift, bool alt, bool caps)
{
    return kTable[PageOf(shift, alt, caps) * kKeyCount + index];
}
