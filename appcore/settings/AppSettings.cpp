#include "appcore/settings/AppSettings.h"

#include "appcore/settings/RegistryValues.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/SystemInfo.h"
#include "platform/user/WinUser.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// One DWORD option: its registry value, its field, its default when missing from an
// existing key, its default in a new key, and the range a stored value must keep.
struct DwordOption {
    const WCHAR* name;
    DWORD CAppSettings::*field;
    DWORD missing;
    DWORD newKey;
    DWORD maximum;
};

constexpr DWORD kAnyValue = 0xFFFFFFFFu;

// In the order in which a new key receives them and Save writes them (after
// "direct_save", before the fonts). "progress_pos" and "tab1_lang" have defaults that
// depend on the screen and the pair; Load fills those two in.
const DwordOption kOptions[] = {
    {u"progress_pos", &CAppSettings::progress_pos, 0, 0, 0},
    {u"tab1_radio", &CAppSettings::tab1_radio, 0, 0, 1},
    {u"tab1_radio2", &CAppSettings::tab1_radio2, 0, 0, 1},
    {u"tab1_radio3", &CAppSettings::tab1_radio3, 1, 1, 1},
    {u"tab1_check_0", &CAppSettings::tab1_check_0, 1, 1, 1},
    {u"tab1_check_1", &CAppSettings::tab1_check_1, 1, 1, 1},
    {u"tab1_check_2", &CAppSettings::tab1_check_2, 1, 1, 1},
    {u"tab1_check_3", &CAppSettings::tab1_check_3, 0, 0, 1},
    {u"tab1_check_4", &CAppSettings::tab1_check_4, 0, 1, 1},
    {u"tab1_check_5", &CAppSettings::tab1_check_5, 1, 1, 1},
    {u"tab1_lang", &CAppSettings::tab1_lang, 0, 0, 9},
    {u"tab3_combo_0", &CAppSettings::tab3_combo_0, 0, 0, 2},
    // The other two combo values and the page-4 flags are carried along unread by the
    // application, so any stored number is kept.
    {u"tab3_combo_1", &CAppSettings::tab3_combo_1, 0, 0, kAnyValue},
    {u"tab3_combo_2", &CAppSettings::tab3_combo_2, 0, 0, kAnyValue},
    {u"tab4_check_0", &CAppSettings::tab4_check_0, 1, 1, 1},
    {u"tab4_check_1", &CAppSettings::tab4_check_1, 1, 1, 1},
    {u"tab4_check_2", &CAppSettings::tab4_check_2, 1, 1, 1},
};

const WCHAR* const kFontNameValues[kTextFontCount] = {u"EditFontName", u"ListFontName", u"TranslationFontName",
                                                      u"TranscriptionFontName"};
const WCHAR* const kFontSizeValues[kTextFontCount] = {u"EditFontSize", u"ListFontSize", u"TranslationFontSize",
                                                      u"TranscriptionFontSize"};
const WCHAR* const kFontCTypeValues[kTextFontCount] = {u"EditFontCType", u"ListFontCType", u"TranslationFontCType",
                                                       u"TranscriptionFontCType"};

// A face must fit a font description (LF_FACESIZE with its terminator); sizes are points.
constexpr DWORD kMaxFaceLength = LF_FACESIZE - 1;
constexpr DWORD kMinFontSize = 1;
constexpr DWORD kMaxFontSize = 200;

// The interface language a new key starts with, by side 1's language: the module index
// of that language where one is delivered, else English.
DWORD InterfaceLanguageFor(LanguageId side1)
{
    switch (side1) {
    case 7: return 1;   // German
    case 9: return 0;   // English
    case 10: return 4;  // Spanish
    case 12: return 3;  // French
    case 16: return 6;  // Italian
    case 19: return 5;  // Dutch
    case 21: return 7;  // Polish
    case 22: return 8;  // Portuguese
    case 25: return 2;  // Russian
    case 31: return 9;  // Turkish
    default: return 0;
    }
}

// The divider may sit anywhere on the screen in either orientation.
DWORD DividerMaximum()
{
    return static_cast<DWORD>(std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
}

std::u16string KeyPrefix() { return u"Software\\Talvarenix\\QX"; }

} // namespace

CAppSettings::CAppSettings()
{
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = kOsVersionInfoSize;
    if (GetVersionExW(&version))
        oldOs = version.dwMajorVersion < 5 ? 1 : 0;
}

CAppSettings::~CAppSettings() { DeleteFonts(); }

void CAppSettings::SetScreenFields()
{
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    scale = width >= 480 ? 2 : 1;
    square320 = (width == 320 && height == 320) ? TRUE : FALSE;
    progress_pos = (square320 ? 130 : 136) * scale;
}

void CAppSettings::SetMissingDefaults()
{
    DWORD divider = progress_pos;
    direct_save = TRUE;
    for (const DwordOption& option : kOptions)
        this->*option.field = option.missing;
    progress_pos = divider;
}

void CAppSettings::SetNewKeyDefaults()
{
    DWORD divider = progress_pos;
    for (const DwordOption& option : kOptions)
        this->*option.field = option.newKey;
    progress_pos = divider;
    tab1_lang = InterfaceLanguageFor(lang[0].id);
}

void CAppSettings::ReadOptions(HKEY key)
{
    DWORD value = 0;
    if (ReadDwordValue(key, u"direct_save", 0, 1, &value))
        direct_save = static_cast<BOOL>(value);
    for (const DwordOption& option : kOptions) {
        DWORD maximum = option.field == &CAppSettings::progress_pos ? DividerMaximum() : option.maximum;
        ReadDwordValue(key, option.name, 0, maximum, &(this->*option.field));
    }
    SetDefaultFonts();
    for (int i = 0; i < kTextFontCount; ++i) {
        ReadTextValue(key, kFontNameValues[i], &fontFace[i], kMaxFaceLength);
        if (fontFace[i].empty())
            fontFace[i] = i == 3 ? u"SILDoulosUnicodeIPA" : u"Arial";
        ReadDwordValue(key, kFontSizeValues[i], kMinFontSize, kMaxFontSize, &fontSize[i]);
        DWORD clearType = 0;
        if (ReadDwordValue(key, kFontCTypeValues[i], 0, 1, &clearType))
            fontClearType[i] = static_cast<BOOL>(clearType);
    }
    ReadTextValue(key, u"DefaultDictName", &DefaultDictName);
}

void CAppSettings::WriteNewKeyOptions(HKEY key)
{
    for (const DwordOption& option : kOptions)
        WriteDwordValue(key, option.name, this->*option.field);
    SetDefaultFonts();
    for (int i = 0; i < kTextFontCount; ++i) {
        WriteTextValue(key, kFontNameValues[i], fontFace[i]);
        WriteDwordValue(key, kFontSizeValues[i], fontSize[i]);
        WriteDwordValue(key, kFontCTypeValues[i], static_cast<DWORD>(fontClearType[i]));
    }
}

void CAppSettings::Load()
{
    ReadProductFile();
    DecodeProductCode();
    registryKey = KeyPrefix() + lang[0].code + lang[1].code;
    SetScreenFields();
    SetMissingDefaults();
    SetDefaultFonts();

    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, registryKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, &disposition) == ERROR_SUCCESS) {
        if (disposition == REG_CREATED_NEW_KEY) {
            SetNewKeyDefaults();
            WriteNewKeyOptions(key);
        } else {
            ReadOptions(key);
        }
        RegCloseKey(key);
    }
    CreateFonts();
    CheckInDebug();
}

void CAppSettings::Save()
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, registryKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, &disposition) != ERROR_SUCCESS)
        return;
    WriteDwordValue(key, u"direct_save", direct_save ? 1 : 0);
    for (const DwordOption& option : kOptions)
        WriteDwordValue(key, option.name, this->*option.field);
    for (int i = 0; i < kTextFontCount; ++i) {
        WriteTextValue(key, kFontNameValues[i], fontFace[i]);
        WriteDwordValue(key, kFontSizeValues[i], fontSize[i]);
        WriteDwordValue(key, kFontCTypeValues[i], fontClearType[i] ? 1 : 0);
    }
    WriteTextValue(key, u"DefaultDictName", DefaultDictName);
    RegCloseKey(key);
    CheckInDebug();
}

const char* CAppSettings::CheckInvariants() const
{
    for (const DwordOption& option : kOptions) {
        DWORD maximum = option.field == &CAppSettings::progress_pos ? DividerMaximum() : option.maximum;
        if (this->*option.field > maximum)
            return "an option holds a value out of its range";
    }
    if (direct_save != TRUE && direct_save != FALSE)
        return "direct_save is neither TRUE nor FALSE";
    for (int i = 0; i < kTextFontCount; ++i) {
        if (fontFace[i].empty() || fontFace[i].size() > kMaxFaceLength)
            return "a font face is empty or too long";
        if (fontSize[i] < kMinFontSize || fontSize[i] > kMaxFontSize)
            return "a font size is out of range";
    }
    if (!history.empty() && history.size() != static_cast<size_t>(kHistorySize))
        return "the history does not hold its 50 pairs";
    return "";
}

void CAppSettings::CheckInDebug() const
{
#ifndef NDEBUG
    const char* broken = CheckInvariants();
    assert(broken[0] == '\0' && "CAppSettings invariant");
    (void)broken;
#endif
}
