// The on-screen keyboard of each language, by class identifier. The Russian and German
// keyboards of this system have fixed identifiers; the others belong to keyboards that
// other installations put on the device, and their identifiers are read from
// HKEY_LOCAL_MACHINE\Software\Talvarenix\Keyboards, one REG_SZ "{xxxxxxxx-xxxx-...}" per
// keyboard, named by the first code of the keyboard's languages below. A keyboard
// without such a value is not installed: its languages have no keyboard.

#include "appcore/settings/AppSettings.h"

#include "appcore/settings/RegistryValues.h"

#include <cstring>

namespace {

constexpr GUID kRussianKeyboard = {0xBC46E12B, 0x4C67, 0x4FF2, {0x87, 0x5B, 0xF0, 0x5D, 0x30, 0x1C, 0xEA, 0xD6}};
constexpr GUID kGermanKeyboard = {0x95585EE3, 0xF5B1, 0x4BA5, {0x9B, 0xDB, 0x17, 0x81, 0xC6, 0x32, 0x76, 0xFF}};

// A language code and the keyboard it uses, named by that keyboard's first code.
struct KeyboardEntry {
    const char16_t* code;
    const char16_t* keyboard;
};

// In the order in which they are compared.
constexpr KeyboardEntry kKeyboards[] = {
    {u"RU", u"RU"},         {u"PL", u"PL"},         {u"CS", u"CS"},       {u"TR", u"TR"},     {u"DE", u"DE"},
    {u"FR", u"FR"},         {u"HE", u"HE"},         {u"AR", u"AR"},       {u"NL", u"NL"},     {u"SV", u"SV"},
    {u"BS", u"BS"},         {u"BG", u"BG"},         {u"ET", u"ET"},       {u"FI", u"FI"},     {u"HU", u"HU"},
    {u"LV", u"LV"},         {u"FA", u"FA"},         {u"SQ", u"SQ"},       {u"SR", u"SR"},     {u"HR", u"BS"},
    {u"PT", u"PT"},         {u"JA", u"JA"},         {u"JAKNRM", u"JA"},   {u"JAKJKN", u"JA"}, {u"JAKN", u"JA"},
    {u"JAKJ", u"JA"},       {u"JARMKJ", u"JA"},     {u"JAKJRM", u"JA"},   {u"ZH", u"ZH"},     {u"ZHSM", u"ZH"},
    {u"ZHTR", u"ZH"},       {u"IT", u"IT"},         {u"EL", u"EL"},       {u"RO", u"RO"},     {u"SK", u"SK"},
    {u"LT", u"LT"},         {u"VI", u"VI"},         {u"TL", u"TL"},       {u"HI", u"HI"},     {u"KO", u"KO"},
    {u"ES", u"ES"},         {u"TH", u"TH"},         {u"AZ", u"AZ"},       {u"HY", u"HY"},     {u"UK", u"UK"},
    {u"BN", u"BN"},         {u"CZ", u"CS"},
};
static_assert(sizeof kKeyboards / sizeof kKeyboards[0] == 47);

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameCode(const std::u16string& a, const char16_t* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return i == a.size() && b[i] == 0;
}

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    c = Upper(c);
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// "{BC46E12B-4C67-4FF2-875B-F05D301CEAD6}" into its 16 bytes; false for any other text.
bool ParseGuid(const std::u16string& text, GUID* out)
{
    static const char pattern[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (text.size() != sizeof pattern - 1)
        return false;
    BYTE bytes[16] = {};
    int nibble = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (pattern[i] != 'X') {
            if (text[i] != static_cast<char16_t>(pattern[i]))
                return false;
            continue;
        }
        int digit = HexDigit(text[i]);
        if (digit < 0)
            return false;
        bytes[nibble / 2] = static_cast<BYTE>(bytes[nibble / 2] << 4 | digit);
        ++nibble;
    }
    out->Data1 = static_cast<DWORD>(bytes[0]) << 24 | static_cast<DWORD>(bytes[1]) << 16 |
                 static_cast<DWORD>(bytes[2]) << 8 | bytes[3];
    out->Data2 = static_cast<WORD>(bytes[4] << 8 | bytes[5]);
    out->Data3 = static_cast<WORD>(bytes[6] << 8 | bytes[7]);
    std::memcpy(out->Data4, bytes + 8, 8);
    return true;
}

// The identifier of the keyboard named by its first code: fixed for the two keyboards of
// this system, configured for the others.
bool KeyboardIdentifier(const char16_t* keyboard, GUID* out)
{
    if (SameCode(u"RU", keyboard)) {
        *out = kRussianKeyboard;
        return true;
    }
    if (SameCode(u"DE", keyboard)) {
        *out = kGermanKeyboard;
        return true;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Talvarenix\\Keyboards", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    std::u16string text;
    bool found = ReadTextValue(key, keyboard, &text, 38) && ParseGuid(text, out);
    RegCloseKey(key);
    return found;
}

} // namespace

GUID* CAppSettings::GetKeyboardClsid(GUID* out, std::u16string code) const
{
    for (const KeyboardEntry& entry : kKeyboards) {
        if (!SameCode(code, entry.code))
            continue;
        GUID id{};
        if (KeyboardIdentifier(entry.keyboard, &id))
            *out = id;
    }
    return out;
}
