#pragma once
// The codes of the phoneme string that are the same in both builds up to a shift: the
// Russian values, which the German build raises by 4 from the silence unit on (its
// inventory has 56 phonemes where the Russian one has 52).

#include "platform/kernel/BaseTypes.h"

namespace phoneme {

constexpr BYTE kEmpty = 0;
constexpr BYTE kSilence = 51;
constexpr BYTE kGap = 52;
constexpr BYTE kStress1 = 53;      // $1
constexpr BYTE kStress2 = 54;      // $2
constexpr BYTE kBackquote = 55;    // `
constexpr BYTE kSecondary = 57;    // "
constexpr BYTE kPrimary = 58;      // '
constexpr BYTE kMarkLast = 60;     // $8
constexpr BYTE kLevelFirst = 61;   // #-4
constexpr BYTE kLevelLast = 76;    // #11
constexpr BYTE kBoundaryD = 77;    // $D
constexpr BYTE kWordGroup = 80;    // $W
constexpr BYTE kMinorPhrase = 81;  // $P
constexpr BYTE kMajorPhrase = 82;  // $C
constexpr BYTE kMarkerFirst = 83;  // +rd1
constexpr BYTE kDown = 85;         // +dn
constexpr BYTE kUp = 86;           // +sup
constexpr BYTE kBreak1 = 87;       // +bn1
constexpr BYTE kBreak2 = 88;       // +bn2
constexpr BYTE kBreak3 = 89;       // +bn3
constexpr BYTE kVerb = 91;         // +v
constexpr BYTE kQuestionWord = 92; // +wh
constexpr BYTE kMarkerLast = 95;
constexpr BYTE kPhraseEnd = 96;    // ;
constexpr BYTE kClassFirst = 122;  // $oo
constexpr BYTE kClassLast = 127;   // $xc
constexpr BYTE kCommand = 128;     // @

// The bytes that switch the normaliser's output between text and phoneme mode.
constexpr BYTE kPhonemeMode = 0xFE;
constexpr BYTE kTextMode = 0xFF;

} // namespace phoneme
