#pragma once
// A text of the word list as the text of a dictionary side: written with the characters
// of the side's alphabet (the characters its search accepts) where it can be, stored in
// the side's 8-bit code page.
//  - A combining mark joins the letter before it when the two are a letter of the
//    alphabet ("е" + U+0308 is "ё"); any other is an accent and is removed (the stress
//    marks U+0301 of Russian translations).
//  - A character outside the alphabet becomes its faithful form inside it: a letter with a
//    diacritic the nearest letter of its decomposition that the alphabet has ("á" is "a"
//    for German, "ǘ" is "ü"), a few letters without decomposition their base letter ("ł"),
//    typographic dashes, quotes, the ellipsis and the no-break space their plain forms.
//  - A character still outside the alphabet is kept when the code page holds it.

#include "dictengine/language/LanguageId.h"

#include <string>

struct SideAlphabet {
    CodePageId codePage = 0;
    const char16_t* alphabet = nullptr;   // zero-terminated
    // The code page and alphabet of a dictionary language's side; throws
    // std::invalid_argument for a language without them.
    static SideAlphabet Of(LanguageId language);
    bool Has(char16_t c) const;
};

struct SideText {
    bool written = false;      // every character has a byte in the code page
    std::string bytes;         // the text in the code page, when written
    int accentsRemoved = 0;
    int charactersReplaced = 0;
    char16_t unwritable = 0;   // the first character without a byte, when not written
};

SideText ToSideText(const SideAlphabet& side, const std::string& utf8);
