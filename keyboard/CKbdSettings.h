#pragma once
// The keyboard's options in the current user's registry, under a key named after the
// keyboard. The key is opened (or created) at construction and stays open for the
// object's life; every value is read then with its default. Nothing is written until the
// options dialog assigns a value, which is written at once. Reload reads the values again
// so that a change made by another program takes effect.
//
// Invariant: every ranged value lies within its range. A key that cannot be opened leaves
// every value at its default, and reads and writes on it do nothing.
//
// Threading: used on the input-panel host's thread only.

#include "keyboard/KbdRegValues.h"

class CKbdSettings {
public:
    explicit CKbdSettings(const WCHAR* keyPath);
    virtual ~CKbdSettings();
    CKbdSettings(const CKbdSettings&) = delete;
    CKbdSettings& operator=(const CKbdSettings&) = delete;

    // Reads KbdRepeat, KbdRepeatDelay, KbdRepeatRate, KbdColored, InterfaceLang, Autobind,
    // EastFontName and EastFontSize again, every one of them; true when any differed.
    virtual bool Reload();

    HKEY Key() const { return key_; }

private:
    static HKEY OpenKey(const WCHAR* keyPath);

    HKEY key_;

public:
    CRegBool KbdRepeat;
    CRegBool Autobind;
    CRegRangedInt KbdRepeatDelay;
    CRegRangedInt KbdRepeatRate;
    CRegBool KbdColored;
    CRegInt InterfaceLang;
    CRegInt AvailableInterfaceLang;
    CRegString EastFontName;
    CRegRangedInt EastFontSize;
};
