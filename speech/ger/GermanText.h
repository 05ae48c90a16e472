#pragma once
// The German build's text data: character classes, case folding and letter numbers over
// its character code (code page 850 umlauts; other Windows-1252 letters as they come),
// the stored phoneme strings and the abbreviation dictionary.

#include "speech/TextPack.h"

const TextPack& GermanText();
