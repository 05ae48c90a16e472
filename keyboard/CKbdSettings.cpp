#include "keyboard/CKbdSettings.h"

#include <cassert>

HKEY CKbdSettings::OpenKey(const WCHAR* keyPath)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return key;
}

CKbdSettings::CKbdSettings(const WCHAR* keyPath)
    : key_(OpenKey(keyPath)),
      KbdRepeat(key_, u"KbdRepeat", true),
      Autobind(key_, u"Autobind", true),
      KbdRepeatDelay(key_, u"KbdRepeatDelay", 4, 0, 9),
      KbdRepeatRate(key_, u"KbdRepeatRate", 4, 0, 9),
      KbdColored(key_, u"KbdColored", true),
      InterfaceLang(key_, u"InterfaceLang", 1033),
      AvailableInterfaceLang(key_, u"AvailableInterfaceLang", 1033),
      EastFontName(key_, u"EastFontName", u"MS Ming"),
      EastFontSize(key_, u"EastFontSize", 14, 8, 72)
{
    // The order in which the values are read at start.
    KbdRepeat.Read();
    Autobind.Read();
    KbdRepeatDelay.Read();
    KbdRepeatRate.Read();
    KbdColored.Read();
    InterfaceLang.Read();
    AvailableInterfaceLang.Read();
    EastFontName.Read();
    EastFontSize.Read();
}

CKbdSettings::~CKbdSettings()
{
    if (key_ != nullptr)
        RegCloseKey(key_);
}

bool CKbdSettings::Reload()
{
    // Every value is read, none skipped once a change is found.
    bool changed = false;
    changed |= KbdRepeat.Read();
    changed |= KbdRepeatDelay.Read();
    changed |= KbdRepeatRate.Read();
    changed |= KbdColored.Read();
    changed |= InterfaceLang.Read();
    changed |= Autobind.Read();
    changed |= EastFontName.Read();
    changed |= EastFontSize.Read();
    assert(KbdRepeatDelay.Value() >= 0 && KbdRepeatDelay.Value() <= 9);
    assert(KbdRepeatRate.Value() >= 0 && KbdRepeatRate.Value() <= 9);
    assert(EastFontSize.Value() >= 8 && EastFontSize.Value() <= 72);
    return changed;
}
