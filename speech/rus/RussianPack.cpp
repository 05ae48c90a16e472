#include "speech/rus/RussianPack.h"

#include "speech/TextMapping.h"
#include "speech/VoiceData.h"
#include "speech/rus/RussianText.h"

#include <array>

namespace {

constexpr LanguagePack kRussianPack{25, 10800, MapRussianText, false, RussianText, RussianVoice};

// The UTF-16 values of the Windows-1251 bytes 0x80-0xBF; 0x98 is unassigned and its
// entry 0 never matches, since units below 0x80 are not looked up here.
constexpr std::array<WCHAR, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr BYTE kNotInCodePage = 0x7F;

} // namespace

const LanguagePack& RussianPack()
{
    return kRussianPack;
}

BYTE Utf16UnitToCp1251(WCHAR unit)
{
    if (unit < 0x80)
        return static_cast<BYTE>(unit);
    if (unit >= 0x0410 && unit <= 0x044F)
        return static_cast<BYTE>(unit - 0x350);
    for (size_t i = 0; i < kCp1251High.size(); ++i)
        if (kCp1251High[i] == unit)
            return static_cast<BYTE>(0x80 + i);
    return kNotInCodePage;
}

const VoicePack& RussianVoice()
{
    static const VoicePack voice = MakeVoicePack(RussianSoundTables(), RussianVoiceData());
    return voice;
}
