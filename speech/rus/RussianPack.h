#pragma once
// The Russian build: key 25, 10800 Hz, Windows-1251 text read in place.

#include "speech/LanguagePack.h"

const LanguagePack& RussianPack();
// The sound side's tables and the voice of the build.
const VoicePack& RussianVoice();

// One UTF-16 unit to Windows-1251; 0x7F for a unit the code page does not have.
BYTE Utf16UnitToCp1251(WCHAR unit);
