#pragma once
// Transcribes single words as the token pipeline does (front end, lower case, the
// transcription, then stress and reduction as the word is written into a phrase) and
// shows the result in phoneme names: a vowel is followed by "'" when it carries the main
// stress and, in the German build, by "\"" for the secondary stress of a compound part;
// the reduction marks of unstressed vowels are not shown.

#include "speech/PhonemeWord.h"
#include "speech/PipelineStages.h"
#include "speech/SynthContext.h"
#include "speech/Transcription.h"
#include "speech/tests/TextSide.h"

#include <memory>
#include <string>

namespace text_test {

struct Transcriber {
    explicit Transcriber(bool german) : pack(german ? GermanText() : RussianText()) { context->text = &pack; }

    // The word's letters as the normaliser hands them to transcription.
    std::vector<BYTE> Letters(const std::string& utf8) const
    {
        std::vector<BYTE> t = EngineText(utf8, pack.german);
        t.pop_back();
        for (BYTE& b : t)
            b = pack.lowerCase[b];
        return t;
    }

    // The word before stress and reduction.
    PhonemeWord Raw(const std::string& utf8) const
    {
        const std::vector<BYTE> letters = Letters(utf8);
        PhonemeWord w;
        TranscribeWord(pack, letters.data(), static_cast<int>(letters.size()), w);
        return w;
    }

    PhonemeWord Written(const std::string& utf8, BYTE emphasis = 0, BYTE outputFlags = 0)
    {
        PhonemeWord w = Raw(utf8);
        context->tokens.emphasis = emphasis;
        context->outputFlags = outputFlags;
        StressAndReduce(*context, w);
        return w;
    }

    std::string Names(const PhonemeWord& w) const
    {
        std::string out;
        const BYTE primary = pack.Code(58), emphatic = pack.Code(59), secondary = pack.Code(57);
        for (int i = 0; i < w.Length(); ++i) {
            const BYTE b = w.Phonemes()[i];
            if (b == 0)
                continue;
            if (!out.empty())
                out += ' ';
            out += std::string(pack.names[b]);
            if (pack.IsVowel(b) || b == pack.Code(80) || b == pack.Code(77)) {
                const BYTE s = i + 1 < w.Length() ? w.Phonemes()[i + 1] : 0;
                if (s == primary || s == emphatic)
                    out += " '";
                else if (pack.german && s == secondary)
                    out += " \"";
                i += 3;
            }
        }
        return out;
    }

    std::string operator()(const std::string& utf8, BYTE emphasis = 0) { return Names(Written(utf8, emphasis)); }

    const TextPack& pack;
    std::unique_ptr<SynthContext> context = std::make_unique<SynthContext>();
};

} // namespace text_test
