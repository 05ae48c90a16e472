#include "dictengine/language/ScriptTests.h"

#include <initializer_list>
#include <utility>

namespace {

using Range = std::pair<WCHAR, WCHAR>;

const std::initializer_list<Range> kArabic = {{0x0621, 0x063A}, {0x0640, 0x0655}, {0xFB50, 0xFEFC}};
const std::initializer_list<Range> kPersian = {{0x0621, 0x063A}, {0x0640, 0x0655}, {0x0673, 0x06D5},
                                               {0xFB50, 0xFEFC}};
const std::initializer_list<Range> kGreek = {{0x0384, 0x03CE}};
const std::initializer_list<Range> kHebrew = {{0x05B0, 0x05B9}, {0x05BB, 0x05C3}, {0x05D0, 0x05EA},
                                              {0x05F0, 0x05F4}};
const std::initializer_list<Range> kArmenian = {{0x0531, 0x0556}, {0x0559, 0x055F}, {0x0561, 0x0587},
                                                {0x0589, 0x0589}};
const std::initializer_list<Range> kThai = {{0x0E01, 0x0E5B}};
const std::initializer_list<Range> kKorean = {{0x3105, 0x312C}, {0x3131, 0x318E}, {0xAC00, 0xD7A3}};
const std::initializer_list<Range> kKana = {{0x3005, 0x3005}, {0x3041, 0x309E}, {0x30A1, 0x30FE},
                                            {0x32D0, 0x32FE}};
const std::initializer_list<Range> kJapanese = {{0x3005, 0x3005}, {0x3041, 0x309E}, {0x30A1, 0x30FE},
                                                {0x3190, 0x319F}, {0x3200, 0x3243}, {0x3260, 0x32B0},
                                                {0x32C0, 0x32CB}, {0x32D0, 0x32FE}, {0x4E00, 0x9FA5},
                                                {0xF900, 0xFA20}};
const std::initializer_list<Range> kChinese = {{0x3190, 0x319F}, {0x3200, 0x3243}, {0x3260, 0x32B0},
                                               {0x32C0, 0x32CB}, {0x4E00, 0x9FA5}, {0xF900, 0xFA20}};
const std::initializer_list<Range> kNone = {};

const std::initializer_list<Range>& RangesOf(LanguageId id)
{
    switch (id) {
    case 1: return kArabic;
    case 41: return kPersian;
    case 8: return kGreek;
    case 13: return kHebrew;
    case 43: return kArmenian;
    case 30: return kThai;
    case 18: return kKorean;
    case 234: case 250: return kKana;
    case 17: case 236: case 237: case 249: return kJapanese;
    case 4: case 239: case 240: case 242: case 243: case 245: case 246: return kChinese;
    default: return kNone;
    }
}

} // namespace

BOOL IsLanguageChar(const SideLanguages& sides, WCHAR ch, int side)
{
    if (side != 1 && side != 2)
        return FALSE;
    for (const Range& r : RangesOf(side == 1 ? sides.id1 : sides.id2))
        if (ch >= r.first && ch <= r.second)
            return TRUE;
    if (ch == 0)
        return TRUE;   // the alphabet's terminator
    const WCHAR* alphabet =
        sides.functions == nullptr ? nullptr : side == 1 ? sides.functions->alphabet1 : sides.functions->alphabet2;
    if (alphabet == nullptr)
        return FALSE;
    for (const WCHAR* p = alphabet; *p != 0; ++p)
        if (*p == ch)
            return TRUE;
    return FALSE;
}

BOOL IsLanguageWord(const SideLanguages& sides, const WCHAR* text, int side)
{
    for (const WCHAR* p = text; *p != 0; ++p)
        if (!IsLanguageChar(sides, *p, side))
            return FALSE;
    return TRUE;
}

void ScriptSet::Build(const SideLanguages& sides, int side)
{
    for (unsigned long long& word : bits)
        word = 0;
    if (side != 1 && side != 2)
        return;
    for (const Range& r : RangesOf(side == 1 ? sides.id1 : sides.id2))
        for (unsigned ch = r.first; ch <= r.second; ++ch)
            Set(static_cast<WCHAR>(ch));
    Set(0);
    const WCHAR* alphabet =
        sides.functions == nullptr ? nullptr : side == 1 ? sides.functions->alphabet1 : sides.functions->alphabet2;
    for (const WCHAR* p = alphabet; p != nullptr && *p != 0; ++p)
        Set(*p);
}

WCHAR* FilterLanguageChars(const SideLanguages& sides, WCHAR* text, int side)
{
    WCHAR* out = text;
    for (const WCHAR* p = text; *p != 0; ++p)
        if (IsLanguageChar(sides, *p, side))
            *out++ = *p;
    *out = 0;
    return text;
}
