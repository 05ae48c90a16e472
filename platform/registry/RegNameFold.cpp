#include "platform/registry/RegNameFold.h"

namespace {

// Upper case of a letter in a block where upper and lower case alternate: the capital
// is at the even (or, with oddUpper, the odd) code point of each pair, and the small
// letter right after it.
WCHAR PairedUpper(WCHAR c, bool oddUpper)
{
    const bool isOdd = (c & 1) != 0;
    return isOdd == oddUpper ? c : static_cast<WCHAR>(c - 1);
}

WCHAR LatinUpper(WCHAR c)
{
    if (c >= u'a' && c <= u'z')
        return static_cast<WCHAR>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<WCHAR>(c - 0x20);
    if (c == 0xFF)
        return 0x178;
    // Latin Extended-A: pairs starting even, then odd, then even again, then odd.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return PairedUpper(c, false);
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return PairedUpper(c, true);
    // Latin Extended Additional (Vietnamese and others).
    if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF))
        return PairedUpper(c, false);
    return c;
}

WCHAR GreekUpper(WCHAR c)
{
    if (c == 0x3C2)  // final sigma
        return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3CB)
        return static_cast<WCHAR>(c - 0x20);
    if (c == 0x3AC)
        return 0x386;
    if (c >= 0x3AD && c <= 0x3AF)
        return static_cast<WCHAR>(c - 0x25);
    if (c == 0x3CC)
        return 0x38C;
    if (c == 0x3CD || c == 0x3CE)
        return static_cast<WCHAR>(c - 0x3F);
    return c;
}

WCHAR CyrillicUpper(WCHAR c)
{
    if (c >= 0x430 && c <= 0x44F)
        return static_cast<WCHAR>(c - 0x20);
    if (c >= 0x450 && c <= 0x45F)
        return static_cast<WCHAR>(c - 0x50);
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return PairedUpper(c, false);
    if (c >= 0x4C1 && c <= 0x4CE)
        return PairedUpper(c, true);
    if (c == 0x4CF)
        return 0x4C0;
    return c;
}

}  // namespace

WCHAR RegUpperCase(WCHAR c)
{
    if (c < 0x250 || (c >= 0x1E00 && c <= 0x1EFF))
        return LatinUpper(c);
    if (c >= 0x370 && c <= 0x3FF)
        return GreekUpper(c);
    if (c >= 0x400 && c <= 0x52F)
        return CyrillicUpper(c);
    if (c >= 0x561 && c <= 0x586)  // Armenian
        return static_cast<WCHAR>(c - 0x30);
    if (c >= 0xFF41 && c <= 0xFF5A)  // full-width Latin
        return static_cast<WCHAR>(c - 0x20);
    return c;
}
