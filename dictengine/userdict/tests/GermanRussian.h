#pragma once
// The German-Russian pair's languages, and a user dictionary given their collations and
// code pages (shared by the user-dictionary tests and benchmarks).

#include "dictengine/language/CodePages.h"
#include "dictengine/userdict/UserDict.h"

constexpr LanguageId German = 7;
constexpr LanguageId Russian = 25;

inline void SetGermanRussian(CUserDict& d)
{
    LanguageFunctions f;
    BYTE multiByte[2] = {0, 0};
    SetLanguageFunctions(f, multiByte, German, 1);
    SetLanguageFunctions(f, multiByte, Russian, 2);
    d.SetLanguages(f.compare1, f.compare2, LanguageCodePages[German], LanguageCodePages[Russian], multiByte[0],
                   multiByte[1]);
}
