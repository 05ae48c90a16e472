#pragma once
// The two routines through which the normaliser writes its output buffer: text bytes
// (a blank after a blank is dropped unless phoneme-name input is on) and phoneme strings
// (blank, 0xFE, the codes, 0xFF, blank). The 2048th byte empties the buffer and drops the
// rest of the unit.

#include "platform/kernel/BaseTypes.h"

#include <span>

struct SynthContext;

void WriteNormByte(SynthContext& context, BYTE b);
void WriteText(SynthContext& context, BYTE b);
void WriteText(SynthContext& context, const char* text);
void WritePhonemes(SynthContext& context, std::span<const BYTE> codes);
