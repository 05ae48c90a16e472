#pragma once
// The Russian build's text data: character classes, case folding and letter numbers over
// the engine's character code, the stored phoneme strings, and the (empty) abbreviation
// dictionary.

#include "speech/TextPack.h"

const TextPack& RussianText();
