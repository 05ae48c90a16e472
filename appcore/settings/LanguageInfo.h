#pragma once
// One side of the installed language pair, as the product code names it.

#include "dictengine/language/LanguageId.h"

#include <string>

struct LanguageInfo {
    std::u16string code;   // table code: "DE", "RU", "ZHSM" ...
    std::u16string code3;  // three-letter code: "GER", "RUS", "CHI(SIMP)" ...
    std::u16string name;   // English name of the language
    LanguageId id = 0;     // 0 until the product code has been decoded
};
