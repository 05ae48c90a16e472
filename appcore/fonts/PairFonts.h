#pragma once
// The system font the pair's second language needs, made available before the main
// window creates its fonts: the device's Thai font, or a Chinese, Japanese or Korean font
// from the folder the family's shared installation recorded under
// HKEY_CURRENT_USER\Software\Morvel\Talvarenix Shared. Nothing is reported; a font that is
// missing leaves the system fonts as they were. A font once added stays.
//
// Threads: user-interface thread only.

#include "dictengine/language/LanguageId.h"

#include <string>

class CAppSettings;

// The font file to add for a second language ("" for a language that needs none): the
// Thai font's full path, or the folder value joined with the file name.
std::u16string PairFontPath(LanguageId side2);
// Adds that font (AddFontResourceW) and tells every top-level window (WM_FONTCHANGE).
void InstallPairFonts(const CAppSettings& settings);
