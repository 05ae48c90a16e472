#pragma once
// Case folding of key and value names: two names are the same name when their folded
// forms are equal. A name folds to its upper case, letter by letter, for the Latin
// (with its extensions), Greek, Cyrillic and Armenian alphabets and full-width Latin;
// every other code unit stays as it is.

#include "platform/kernel/BaseTypes.h"

#include <string>
#include <string_view>

WCHAR RegUpperCase(WCHAR c);
std::u16string RegFoldName(std::u16string_view name);
