#include "speech/CodeClasses.h"

#include "speech/PhonemeCodes.h"
#include "speech/TextPack.h"

BYTE CodeClasses(const TextPack& pack, BYTE code)
{
    using namespace codeclass;
    if (code == 0)
        return 0;
    // Back to the shared (Russian) numbering; the German phonemes run up to the gap.
    if (code <= pack.Code(phoneme::kGap))
        return kPhoneme;
    const int r = code - pack.shift;
    if (r >= phoneme::kStress1 && r <= phoneme::kMarkLast)
        return kMark;
    if (r >= phoneme::kLevelFirst && r <= phoneme::kLevelLast)
        return kLevel;
    if (r >= phoneme::kBoundaryD && r <= phoneme::kMajorPhrase)
        return kBoundary;
    if (r == phoneme::kPhraseEnd)
        return kPhraseEnd;
    if (r < phoneme::kMarkerFirst || r > phoneme::kMarkerLast)
        return 0;
    BYTE c = kWordMarker;
    if (r == phoneme::kDown || r == phoneme::kBreak1 || r == phoneme::kBreak2 || r == phoneme::kBreak3 ||
        r == phoneme::kVerb)
        c |= kSplit;
    if ((r >= phoneme::kMarkerFirst && r <= phoneme::kDown) || (r >= phoneme::kBreak1 && r <= phoneme::kVerb))
        c |= kBinding;
    return c;
}
