#pragma once
// Runs the text side of the engine (reader, normaliser, token pipeline) on a text and
// shows what it wrote in a readable form: text bytes as characters (Cyrillic engine
// codes as UTF-8 letters), each phoneme string as "[names]", a command record as
// "{L v1 v2}".

#include "speech/Normaliser.h"
#include "speech/PhonemeCodes.h"
#include "speech/PhonemeWord.h"
#include "speech/PipelineStages.h"
#include "speech/StoredStrings.h"
#include "speech/SynthContext.h"
#include "speech/TextMapping.h"
#include "speech/TextPack.h"
#include "speech/ger/GermanText.h"
#include "speech/rus/RussianText.h"

#include <memory>
#include <string>
#include <vector>

namespace text_test {

// UTF-8 text to Windows-1251 (ASCII and Cyrillic) or Windows-1252 (ASCII and Latin-1).
inline std::string ToCodePage(const std::string& utf8, bool cyrillic)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        unsigned cp = 0;
        if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            i += 1;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            i += 2;
        }
        if (cyrillic) {
            if (cp >= 0x410 && cp <= 0x44F)
                out += static_cast<char>(cp - 0x350);
            else if (cp == 0x401)
                out += static_cast<char>(0xA8);
            else if (cp == 0x451)
                out += static_cast<char>(0xB8);
            else if (cp == 0x2116)
                out += static_cast<char>(0xB9);
            else
                out += '?';
        } else if (cp == 0x20AC) {
            out += static_cast<char>(0x80);
        } else {
            out += static_cast<char>(cp < 0x100 ? cp : '?');
        }
    }
    return out;
}

// The engine's character code of a UTF-8 text, through the build's front end.
inline std::vector<BYTE> EngineText(const std::string& utf8, bool german)
{
    std::string cp = ToCodePage(utf8, !german);
    WorkText w;
    if (german)
        MapGermanText(reinterpret_cast<const BYTE*>(cp.c_str()), w);
    else
        MapRussianText(reinterpret_cast<const BYTE*>(cp.c_str()), w);
    return {w.bytes.begin(), w.bytes.begin() + static_cast<long>(w.length) + 1};
}

inline std::string Letter(BYTE b, bool german)
{
    static const char* kSmall[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "й", "к", "л", "м", "н", "о", "п",
                                   "р", "с", "т", "у", "ф", "х", "ц", "ч", "ш", "щ", "ъ", "ы", "ь", "э", "ю", "я"};
    if (b < 0x80)
        return std::string(1, static_cast<char>(b));
    if (german) {
        if (b == 0x81)
            return "ü";
        if (b == 0x84)
            return "ä";
        if (b == 0x94)
            return "ö";
    } else {
        if (b >= 0xA0 && b <= 0xAF)
            return kSmall[b - 0xA0];
        if (b >= 0xE0 && b <= 0xEF)
            return kSmall[b - 0xE0 + 16];
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "<%02X>", b);
    return hex;
}

// The normaliser's output in readable form.
inline std::string Describe(const std::vector<BYTE>& out, const TextPack& pack)
{
    std::string s;
    bool phonemes = false;
    const BYTE command = pack.Code(phoneme::kCommand);
    for (size_t i = 0; i < out.size(); ++i) {
        BYTE b = out[i];
        if (b == phoneme::kPhonemeMode) {
            s += '[';
            phonemes = true;
            continue;
        }
        if (b == phoneme::kTextMode) {
            if (!s.empty() && s.back() == ' ')
                s.pop_back();
            s += ']';
            phonemes = false;
            continue;
        }
        if (phonemes && b == command && i + 5 < out.size()) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "{%c %d %d}", out[i + 1], static_cast<SHORT>(out[i + 2] << 8 | out[i + 3]),
                          static_cast<SHORT>(out[i + 4] << 8 | out[i + 5]));
            s += buf;
            i += 5;
            continue;
        }
        if (phonemes) {
            std::string name(b < pack.NameCount() ? pack.names[b] : std::string_view("?"));
            s += (name.empty() ? "<" + std::to_string(b) + ">" : name) + " ";
            continue;
        }
        s += Letter(b, pack.german);
    }
    return s;
}

// Compiles phoneme names for an expected value, with the build's $W.
inline std::vector<BYTE> Codes(const TextPack& pack, const char* names)
{
    std::vector<BYTE> out;
    std::string fault;
    CompilePhonemeNames(names, pack.names, pack.NameCount(), pack.Code(phoneme::kWordGroup), out, fault);
    return out;
}

// A stored phoneme string as the phrase holds it: its slots filled, then stress and
// reduction run with the emphasis bits given, as the token pipeline writes a word.
inline std::vector<BYTE> WrittenWord(const TextPack& pack, const char* names, BYTE emphasis = 0)
{
    PhonemeWord w;
    for (BYTE c : Codes(pack, names))
        AddPhoneme(pack, w, c);
    auto context = std::make_unique<SynthContext>();
    context->text = &pack;
    context->tokens.emphasis = emphasis;
    StressAndReduce(*context, w);
    return {w.Phonemes(), w.Phonemes() + w.Length()};
}

class TextSide {
public:
    explicit TextSide(bool german) : pack_(german ? GermanText() : RussianText())
    {
        context_->text = &pack_;
    }

    SynthContext& Context() { return *context_; }
    const TextPack& Pack() const { return pack_; }

    void Start(const std::vector<BYTE>& engineText)
    {
        text_ = engineText;
        context_->inputText = text_.data();
        SelectAbbreviations(*context_);
        ResetInputReader(*context_);
        ResetTokenState(*context_);
    }

    // The whole normaliser output of an engine-code text (the end-of-text characters of
    // the build included).
    std::vector<BYTE> NormaliseEngine(const std::vector<BYTE>& engineText)
    {
        Start(engineText);
        std::vector<BYTE> all;
        for (int guard = 0; guard < 5000; ++guard) {
            NormaliserState& n = context_->normaliser;
            n.count = 0;
            n.readPos = 0;
            int r = NormaliseUnit(*context_);
            all.insert(all.end(), n.output.begin(), n.output.begin() + n.count);
            if (r < 0)
                break;
        }
        return all;
    }

    std::string Normalise(const std::string& utf8)
    {
        return Describe(NormaliseEngine(EngineText(utf8, pack_.german)), pack_);
    }

    // Every phrase the token loop hands on, and the one it leaves in the buffer.
    std::vector<std::vector<BYTE>> Phrases(const std::string& utf8, int* loopResult = nullptr)
    {
        return PhrasesOfEngineText(EngineText(utf8, pack_.german), loopResult);
    }

    // The same for a text already in the engine's code, of any length.
    std::vector<std::vector<BYTE>> PhrasesOfEngineText(const std::vector<BYTE>& text, int* loopResult = nullptr)
    {
        Start(text);
        phrases_.clear();
        context_->phraseTap = [](const SynthContext& c, void* data) {
            auto* v = static_cast<std::vector<std::vector<BYTE>>*>(data);
            v->emplace_back(c.tokens.phrase.begin(), c.tokens.phrase.begin() + c.tokens.phraseCursor + 1);
        };
        context_->phraseTapData = &phrases_;
        int r = RunTokenLoop(*context_);
        if (loopResult)
            *loopResult = r;
        const TokenState& t = context_->tokens;
        phrases_.emplace_back(t.phrase.begin(), t.phrase.begin() + t.phraseCursor + 1);
        return phrases_;
    }

private:
    const TextPack& pack_;
    std::unique_ptr<SynthContext> context_ = std::make_unique<SynthContext>();
    std::vector<BYTE> text_;
    std::vector<std::vector<BYTE>> phrases_;
};

} // namespace text_test
