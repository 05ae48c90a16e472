#pragma once
// The free layout primitives of the article renderer: measuring a text in the device
// context's current font and putting right-to-left text into display order. The member
// primitives (trimming, label colons, wrapping, decorations) are declared in Article.h.

#include "dictengine/language/LanguageId.h"
#include "platform/gdi/GdiTypes.h"

#include <string>

constexpr LanguageId kHebrew = 13;

// The text's width in the current font; a Hebrew text (flag set) without its points.
int MeasureTextWidth(HDC dc, const std::u16string& text, BOOL hebrew);

// Unless mirrorOnly is set, the text becomes its Arabic display form (arabic set) or is
// reversed character by character; in every case the bracket pairs ( ), < >, [ ] are
// exchanged.
void ReverseRtlRun(std::u16string& text, BOOL mirrorOnly, BOOL arabic);

// The Japanese script forms, whose translations are never split at a label colon.
bool IsJapaneseScriptForm(LanguageId id);
