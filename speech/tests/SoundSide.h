#pragma once
// A phrase written straight into the phrase buffer, as the token pipeline closes it, for
// the tests of the sound side: opening header, I record, the body given by phoneme names,
// pauses, closing header and phrase end. In the body "|" is a word-group header, "{L v1
// v2}" a command record, and a vowel takes the mark name that follows it into slot 1.

#include "speech/PhonemeCodes.h"
#include "speech/PipelineStages.h"
#include "speech/SynthContext.h"
#include "speech/SynthFrame.h"
#include "speech/ger/GermanPack.h"
#include "speech/ger/GermanText.h"
#include "speech/rus/RussianPack.h"
#include "speech/rus/RussianText.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace sound_test {

struct PhraseText {
    std::string body;
    int level = 4;   // intonation type
    int pitch = 82;  // boundary tone
    int state = 3;
    int pauses = 7;
    bool withIRecord = true;
};

class SoundSide {
public:
    explicit SoundSide(bool german, const VoicePack* voice = nullptr)
        : pack_(german ? GermanText() : RussianText())
    {
        c_->text = &pack_;
        c_->voice = voice ? voice : german ? &GermanVoice() : &RussianVoice();
        EngineReset(*c_);
        PipelineReset(*c_);
    }

    SynthContext& Context() { return *c_; }
    const TextPack& Pack() const { return pack_; }
    BYTE Code(const std::string& name) const
    {
        const int c = pack_.CodeOf(name);
        EXPECT_GE(c, 0) << name;
        return static_cast<BYTE>(c < 0 ? 0 : c);
    }
    BYTE Level(int n) const { return pack_.Code(static_cast<BYTE>(phoneme::kLevelFirst + 4 + n)); }

    // Writes the phrase; returns the offsets of the body's phonemes, in order.
    std::vector<int> Write(const PhraseText& phrase)
    {
        std::vector<BYTE> b;
        const BYTE major = pack_.Code(phoneme::kMajorPhrase);
        b.insert(b.end(), {major, 0, 0, 0, 0});
        const BYTE command = pack_.Code(phoneme::kCommand);
        if (phrase.withIRecord)
            b.insert(b.end(), {command, 'I', 0, static_cast<BYTE>(phrase.level), static_cast<BYTE>(phrase.pitch),
                               static_cast<BYTE>(phrase.state), command});
        else
            b.insert(b.end(), {pack_.Code(phoneme::kWordGroup), 0, 0, 0, 0, 0, 0});
        std::vector<int> phonemes;
        std::istringstream in(phrase.body);
        std::string tok;
        while (in >> tok) {
            if (tok == "|") {
                b.push_back(pack_.Code(phoneme::kWordGroup));
            } else if (tok[0] == '{') {
                std::string v1, v2;
                in >> v1 >> v2;
                const int a = std::stoi(v1), d = std::stoi(v2.substr(0, v2.size() - 1));
                b.insert(b.end(), {command, static_cast<BYTE>(tok[1]), static_cast<BYTE>((a >> 8) & 0xFF),
                                   static_cast<BYTE>(a & 0xFF), static_cast<BYTE>((d >> 8) & 0xFF),
                                   static_cast<BYTE>(d & 0xFF), command});
            } else {
                const BYTE code = Code(tok);
                phonemes.push_back(static_cast<int>(b.size()));
                b.push_back(code);
                if (pack_.IsVowel(code)) {
                    BYTE mark = 0;
                    if (in.peek() == ' ') {
                        const auto at = in.tellg();
                        std::string next;
                        in >> next;
                        const int m = pack_.CodeOf(next);
                        if (m >= pack_.Code(phoneme::kStress1) && m <= pack_.Code(phoneme::kMarkLast))
                            mark = static_cast<BYTE>(m);
                        else
                            in.seekg(at);
                    }
                    b.insert(b.end(), {mark, 0, 0});
                }
            }
        }
        for (int i = 0; i < phrase.pauses; ++i)
            b.push_back(pack_.Code(phoneme::kSilence));
        TokenState& t = c_->tokens;
        t.groupHeader = static_cast<int>(b.size());
        b.insert(b.end(), {major, 0, 0, 0, 0, pack_.Code(phoneme::kPhraseEnd)});
        std::copy(b.begin(), b.end(), t.phrase.begin());
        t.phraseCursor = static_cast<int>(b.size()) - 1;
        t.phraseLength = static_cast<int>(b.size());
        return phonemes;
    }

    BYTE At(int pos) const { return c_->tokens.phrase[static_cast<size_t>(pos)]; }
    std::string Name(BYTE code) const { return std::string(pack_.names[code]); }

    // The phrase's phonemes by name (empty slots and codes left out).
    std::string Phonemes() const
    {
        std::string out;
        const TokenState& t = c_->tokens;
        for (int i = 12; i < t.groupHeader; ++i) {
            const BYTE b = t.phrase[static_cast<size_t>(i)];
            if (b >= 1 && b < pack_.Code(phoneme::kSilence)) {
                out += (out.empty() ? "" : " ") + Name(b);
                if (pack_.IsVowel(b))
                    i += 3;
            }
        }
        return out;
    }

    // Records every frame the driver queues.
    void TapFrames()
    {
        c_->frameTap = [](const SynthFrame& f, void* data) { static_cast<std::vector<SynthFrame>*>(data)->push_back(f); };
        c_->frameTapData = &frames_;
    }
    std::vector<SynthFrame>& Frames() { return frames_; }

    // An output buffer for the synthesiser.
    void WithOutput()
    {
        samples_.assign(0x40000, 0);
        c_->output.samples = samples_.data();
        c_->output.capacity = static_cast<DWORD>(samples_.size());
        c_->output.sampleCount = 0;
        c_->queue.Reset();
    }
    const std::vector<SHORT>& Samples() const { return samples_; }

private:
    const TextPack& pack_;
    std::unique_ptr<SynthContext> c_ = std::make_unique<SynthContext>();
    std::vector<SynthFrame> frames_;
    std::vector<SHORT> samples_;
};

} // namespace sound_test
