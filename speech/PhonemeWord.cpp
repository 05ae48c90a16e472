#include "speech/PhonemeWord.h"

#include "speech/PhonemeCodes.h"
#include "speech/TextPack.h"

void AddPhoneme(const TextPack& pack, PhonemeWord& word, BYTE code)
{
    if (word.failed)
        return;
    const int limit = pack.german ? 195 : 95;
    if (word.Length() > limit) {
        word.failed = true;
        return;
    }
    auto append = [&](BYTE b) { word.bytes[static_cast<size_t>(2 + word.bytes[0]++)] = b; };
    const BYTE level1 = pack.Code(phoneme::kLevelFirst), level2 = pack.Code(phoneme::kLevelLast);
    const BYTE mark1 = pack.Code(phoneme::kStress1), mark2 = pack.Code(phoneme::kMarkLast);
    const BYTE class1 = pack.Code(phoneme::kClassFirst), class2 = pack.Code(phoneme::kClassLast);
    if (pack.IsVowel(code) || code == pack.Code(phoneme::kWordGroup) || code == pack.Code(phoneme::kBoundaryD)) {
        append(code);
        for (int& s : word.slot) {
            s = 2 + word.bytes[0];
            append(0);
        }
    } else if (code >= level1 && code <= level2) {
        if (word.slot[1] >= 0) {
            word.bytes[static_cast<size_t>(word.slot[1])] = code;
            word.slot[0] = word.slot[1] = -1;
        } else if (word.slot[2] >= 0) {
            word.bytes[static_cast<size_t>(word.slot[2])] = code;
            word.slot[2] = -1;
        }
    } else if ((code >= mark1 && code <= mark2) || (code >= class1 && code <= class2)) {
        if (word.slot[0] >= 0) {
            word.bytes[static_cast<size_t>(word.slot[0])] = code;
            word.slot[0] = -1;
        }
    } else {
        append(code);
        word.slot = {-1, -1, -1};
    }
}
