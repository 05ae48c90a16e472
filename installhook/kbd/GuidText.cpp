#include "installhook/kbd/GuidText.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr char kGuidPattern[] = "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}";

} // namespace

bool ParseGuidText(const WCHAR* text, GUID& guid)
{
    if (text == nullptr)
        return false;
    // The text as 8-bit characters; anything beyond ASCII cannot be a digit or separator.
    char narrow[kGuidTextChars + 1] = {};
    for (size_t i = 0; i < kGuidTextChars; ++i) {
        if (text[i] == 0)
            return false;
        narrow[i] = text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    }
    unsigned data1 = 0, data2 = 0, data3 = 0, b[8] = {};
    if (std::sscanf(narrow, kGuidPattern, &data1, &data2, &data3, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6],
                    &b[7]) < 11)
        return false;
    guid.Data1 = data1;
    guid.Data2 = static_cast<unsigned short>(data2);
    guid.Data3 = static_cast<unsigned short>(data3);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<unsigned char>(b[i]);
    // Formatting the fields again must give the text back: that refuses short fields,
    // values that overflowed their field, signs and blanks that the reading let through.
    char again[kGuidTextChars + 8] = {};
    std::snprintf(again, sizeof(again), kGuidPattern, guid.Data1, guid.Data2, guid.Data3, guid.Data4[0],
                  guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6],
                  guid.Data4[7]);
    for (size_t i = 0; i < kGuidTextChars; ++i) {
        if (std::toupper(static_cast<unsigned char>(again[i])) != std::toupper(static_cast<unsigned char>(narrow[i])))
            return false;
    }
    return true;
}
