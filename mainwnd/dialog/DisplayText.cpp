// Bracket mirroring and reversal of right-to-left texts, over the engine's one mirroring.

#include "mainwnd/dialog/DisplayText.h"

#include "dictengine/language/RtlText.h"

void MirrorBrackets(std::u16string& text) { MirrorBrackets(text.data()); }

std::u16string ReversedAndMirrored(std::u16string text)
{
    ReverseAndMirror(text.data());
    return text;
}
