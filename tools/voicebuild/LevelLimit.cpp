#include "tools/voicebuild/LevelLimit.h"

#include "speech/AbbreviationDictionary.h"
#include "speech/PhonemeCodes.h"
#include "speech/PipelineStages.h"
#include "speech/StoredStrings.h"
#include "speech/SynthContext.h"
#include "speech/SynthesisDriver.h"
#include "speech/TextPack.h"
#include "speech/VoiceData.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

namespace voicebuild {

namespace {

constexpr int kCapacity = 1 << 16;
// The phrase settings of a headword spoken alone, as the token pipeline closes its phrase:
// a statement's intonation, three pauses.
constexpr int kLevel = 3;
constexpr int kState = 1;
constexpr int kPauses = 3;

// A vowel's mark as stress and reduction give it: the main stress, unstressed before
// the stressed vowel ("`") and after it ("$2").
BYTE Mark(const TextPack& text, int at, int stressed)
{
    if (at == stressed)
        return text.Code(phoneme::kPrimary);
    return text.Code(stressed >= 0 && at > stressed ? phoneme::kStress2 : phoneme::kBackquote);
}

struct FrameTap {
    const SynthContext* context;
    std::vector<ChainPlayer::Frame>* frames;
};

} // namespace

struct ChainPlayer::Impl {
    Impl(const SoundTables& t, const std::string_view* names, bool german, const BuiltVoice& v)
        : strings({}, {}, {}, {}),
          text{german,  static_cast<BYTE>(german ? 4 : 0), static_cast<BYTE>(german ? 32 : 39),
               static_cast<BYTE>(german ? 54 : 50), empty, empty, empty, names, strings, abbreviations, nullptr},
          voice(v)
    {
        CopyCodebook();
        pack = std::make_unique<VoicePack>(MakeVoicePack(t, VoiceData{v.unitIndex, v.unitData, codebook, v.targets}));
    }

    // The entries as the module holds them.
    void CopyCodebook()
    {
        codebook.resize(voice.codebook.size());
        for (size_t e = 0; e < codebook.size(); ++e)
            for (size_t i = 0; i < codebook[e].size(); ++i)
                codebook[e][i] = static_cast<std::uint8_t>(voice.codebook[e][i]);
    }

    ByteTable empty{};
    StoredStrings strings;
    AbbreviationDictionary abbreviations;
    TextPack text;
    const BuiltVoice& voice;
    std::vector<CodebookEntry> codebook;
    std::unique_ptr<VoicePack> pack;
};

ChainPlayer::ChainPlayer(const SoundTables& tables, const std::string_view* names, bool german, const BuiltVoice& voice)
    : impl_(std::make_unique<Impl>(tables, names, german, voice))
{
}

ChainPlayer::~ChainPlayer() = default;

bool ChainPlayer::Playable(const std::vector<int>& chain) const
{
    const VoicePack& v = *impl_->pack;
    const int silence = impl_->text.Code(phoneme::kSilence);
    int before = silence;
    for (size_t i = 0; i <= chain.size(); ++i) {
        const int code = i < chain.size() ? chain[i] : silence;
        const auto unit = static_cast<size_t>(before * v.unitFactor + code);
        if (unit >= v.unitIndex.size() || v.unitIndex[unit] == 0)
            return false;
        before = code;
    }
    return true;
}

ChainPlayer::Played ChainPlayer::Speak(const std::vector<int>& chain, int stressed, int pitch) const
{
    const TextPack& text = impl_->text;
    auto c = std::make_unique<SynthContext>();
    c->text = &text;
    c->voice = impl_->pack.get();
    Played out;
    out.samples.assign(kCapacity, 0);
    c->output.samples = out.samples.data();
    c->output.capacity = kCapacity;
    c->queue.Reset();
    EngineReset(*c);
    PipelineReset(*c);
    c->synthesiser.Reset(c->output);

    std::vector<BYTE> b;
    const BYTE major = text.Code(phoneme::kMajorPhrase);
    const BYTE command = text.Code(phoneme::kCommand);
    b.insert(b.end(), {major, 0, 0, 0, 0});
    b.insert(b.end(), {command, 'I', 0, static_cast<BYTE>(kLevel), static_cast<BYTE>(pitch), static_cast<BYTE>(kState),
                       command});
    for (size_t i = 0; i < chain.size(); ++i) {
        const auto code = static_cast<BYTE>(chain[i]);
        b.push_back(code);
        if (text.IsVowel(code))
            b.insert(b.end(), {Mark(text, static_cast<int>(i), stressed), 0, 0});
    }
    for (int i = 0; i < kPauses; ++i)
        b.push_back(text.Code(phoneme::kSilence));
    TokenState& t = c->tokens;
    t.groupHeader = static_cast<int>(b.size());
    b.insert(b.end(), {major, 0, 0, 0, 0, text.Code(phoneme::kPhraseEnd)});
    assert(b.size() <= t.phrase.size());
    std::copy(b.begin(), b.end(), t.phrase.begin());
    t.phraseCursor = static_cast<int>(b.size()) - 1;
    t.phraseLength = static_cast<int>(b.size());

    FrameTap tap{c.get(), &out.frames};
    c->frameTapData = &tap;
    c->frameTap = [](const SynthFrame&, void* data) {
        const auto* tap = static_cast<FrameTap*>(data);
        const SynthContext& c = *tap->context;
        const DriverState& d = c.driver;
        // The record's sets as the driver loads them: its own words (kinds 3 and 5 start
        // from a word, 4 and 5 end at one), or the next record's word (kinds 2 and 3).
        auto word = [](const BYTE* b) { return (b[0] | b[1] << 8) & 0x1FF; };
        const BYTE* r = d.record.bytes.data();
        const int kind = (r[0] >> 4) & 7;
        std::array<int, 2> entries{-1, -1};
        if (kind == 3 || kind == 5)
            entries[0] = word(r + 1);
        if (kind == 4)
            entries[1] = word(r + 1);
        else if (kind == 5)
            entries[1] = word(r + 3);
        else if (kind == 2 || kind == 3)
            entries[1] = word(d.successor.bytes.data() + 1);
        tap->frames->push_back({static_cast<int>(c.output.sampleCount), c.prosody.segmentConsumed - 1,
                                (d.amplitudeQ8 + 128) >> 8, 0, entries});
    };
    RunProsody(*c);
    RunSynthesisDriver(*c);
    c->queue.Flush();

    const int count = static_cast<int>(c->output.sampleCount);
    out.samples.resize(static_cast<size_t>(count));
    for (size_t f = 0; f < out.frames.size(); ++f) {
        const int end = f + 1 < out.frames.size() ? out.frames[f + 1].firstSample : count;
        int peak = 0;
        for (int i = out.frames[f].firstSample; i < end; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(out.samples[static_cast<size_t>(i)])));
        out.frames[f].peak = peak;
    }
    for (int i = 0; i < c->prosody.segmentCount; ++i) {
        const ProsodySegment& s = c->prosody.segments[static_cast<size_t>(i)];
        out.segments.push_back({(s.segmentCode + 3) / 3, (s.segmentCode + 3) % 3, s.startTarget, s.endTarget});
    }
    return out;
}

namespace {

struct Variant {
    std::vector<int> chain;
    int stressed;
    int pitch;
};

// A stored target: phoneme code, row (0 before a vowel) and field (start targets 0-2, end
// targets 3-5).
using TargetField = std::tuple<int, int, int>;

class Limiter {
public:
    Limiter(const SoundTables& tables, const std::string_view* names, bool german, const ChainLimitSettings& s,
            BuiltVoice& voice)
        : t_(tables), names_(names), s_(s), voice_(voice), player_(tables, names, german, voice)
    {
    }

    std::vector<ChainPeak> Run()
    {
        std::vector<Variant> all = Variants();
        std::vector<Variant> play = all;
        bool everything = true;
        for (int round = 0; round <= s_.rounds; ++round) {
            std::map<TargetField, int> steps;
            std::vector<ChainPeak> beyond;
            std::vector<Variant> loud = Play(play, steps, beyond);
            if (loud.empty()) {
                if (everything)
                    return {};
                play = all; // targets came down: every chain is played again
                everything = true;
                continue;
            }
            if (round == s_.rounds || steps.empty())
                return beyond;
            for (const auto& [field, n] : steps) {
                const auto [code, row, j] = field;
                auto& target = voice_.targets[static_cast<size_t>(code * 2 + row)][static_cast<size_t>(j)];
                target = static_cast<std::int8_t>(std::max(0, target - n));
                voice_.chainTargetsLowered += n;
            }
            play = loud;
            everything = false;
        }
        return {};
    }

private:
    bool IsVowel(int code) const { return (t_.features[static_cast<size_t>(code)] & feature::kVowel) != 0; }
    bool IsFixed(int code) const
    {
        return std::any_of(t_.fixedTargets.begin(), t_.fixedTargets.end(),
                           [&](const TargetRow& row) { return row.name == names_[code]; });
    }

    std::vector<Variant> Variants() const
    {
        std::vector<int> phonemes = s_.phonemes;
        if (phonemes.empty())
            for (int code = 1; code < t_.unitFactor - 1; ++code)
                phonemes.push_back(code);
        std::vector<Variant> out;
        for (int a : phonemes)
            for (int b : phonemes)
                for (int c : phonemes) {
                    const std::vector<int> chain{a, b, c};
                    if (!player_.Playable(chain))
                        continue;
                    std::vector<int> stresses;
                    for (int i = 0; i < 3; ++i)
                        if (IsVowel(chain[static_cast<size_t>(i)]))
                            stresses.push_back(i);
                    if (stresses.empty())
                        stresses.push_back(-1);
                    for (int stressed : stresses)
                        for (int pitch : s_.pitches)
                            out.push_back({chain, stressed, pitch});
                }
        return out;
    }

    // Plays the variants; returns those beyond the limit, with the target steps that bring
    // their loud frames within.
    std::vector<Variant> Play(const std::vector<Variant>& variants, std::map<TargetField, int>& steps,
                              std::vector<ChainPeak>& beyond) const
    {
        std::mutex lock;
        std::vector<Variant> loud;
        std::atomic<size_t> next{0};
        auto work = [&]() {
            for (size_t i = next++; i < variants.size(); i = next++) {
                const Variant& v = variants[i];
                const ChainPlayer::Played p = player_.Speak(v.chain, v.stressed, v.pitch);
                std::map<TargetField, int> mine;
                ChainPeak worst{v.chain, v.stressed, v.pitch, 0, 0, 0, {-1, -1}};
                for (const ChainPlayer::Frame& f : p.frames) {
                    if (f.peak <= s_.limit || f.segment < 0 || f.segment >= static_cast<int>(p.segments.size()))
                        continue;
                    if (f.peak > worst.peak) {
                        worst.peak = f.peak;
                        worst.code = p.segments[static_cast<size_t>(f.segment)].code;
                        worst.part = p.segments[static_cast<size_t>(f.segment)].part;
                        worst.entries = f.entries;
                    }
                    const int n = std::clamp(
                        static_cast<int>(std::ceil(8 * std::log2(static_cast<double>(f.peak) / s_.limit))), 1, 4);
                    const std::vector<TargetField> fields = Responsible(p, f);
                    for (const TargetField& field : fields) {
                        int& m = mine[field];
                        m = std::max(m, n);
                    }
                }
                if (worst.peak == 0)
                    continue;
                const std::lock_guard<std::mutex> hold(lock);
                loud.push_back(v);
                beyond.push_back(worst);
                for (const auto& [field, n] : mine) {
                    int& m = steps[field];
                    m = std::max(m, n);
                }
            }
        };
        std::vector<std::thread> workers;
        for (int w = 0; w < std::max(1, s_.threads); ++w)
            workers.emplace_back(work);
        for (std::thread& t : workers)
            t.join();
        return loud;
    }

    // The stored targets the amplitude of a frame glides between (the last target reached
    // before it, and the target it glides to) that are as high as the
    // frame's amplitude: a target far below it does not make the frame loud, and a frame
    // loud at a fixed target is left as it is (its neighbours do not pay for it).
    std::vector<TargetField> Responsible(const ChainPlayer::Played& p, const ChainPlayer::Frame& frame) const
    {
        const auto& segs = p.segments;
        const int at = frame.segment;
        std::vector<std::pair<TargetField, int>> found;
        auto field = [&](int i, bool start) -> std::optional<TargetField> {
            const auto& s = segs[static_cast<size_t>(i)];
            if (s.code < 1 || s.code >= t_.unitFactor - 1 || IsFixed(s.code))
                return std::nullopt;
            // The row follows the phoneme after this one: the next segment of another
            // phoneme, or of the same one starting over.
            bool nextVowel = false;
            for (size_t j = static_cast<size_t>(i) + 1; j < segs.size(); ++j)
                if (segs[j].code != s.code || segs[j].part <= s.part) {
                    nextVowel = segs[j].code >= 1 && segs[j].code < t_.unitFactor && IsVowel(segs[j].code);
                    break;
                }
            const int row = nextVowel ? 0 : 1;
            const int j = start ? s.part : s.part + 3;
            if (voice_.targets[static_cast<size_t>(s.code * 2 + row)][static_cast<size_t>(j)] == kNoTarget)
                return std::nullopt;
            return TargetField{s.code, row, j};
        };
        // The targets reached before it back to the last start target: over short segments
        // the amplitude lags behind its glides, so any of them may still hold.
        for (int i = at; i >= 0; --i) {
            const auto& s = segs[static_cast<size_t>(i)];
            if (i < at && s.endTarget != kNoTarget)
                if (auto f = field(i, false))
                    found.emplace_back(*f, s.endTarget);
            if (s.startTarget != kNoTarget) {
                if (auto f = field(i, true))
                    found.emplace_back(*f, s.startTarget);
                break;
            }
        }
        for (int i = at; i < static_cast<int>(segs.size()); ++i) {
            const auto& s = segs[static_cast<size_t>(i)];
            if (i > at && s.startTarget != kNoTarget) {
                if (auto f = field(i, true))
                    found.emplace_back(*f, s.startTarget);
                break;
            }
            if (s.endTarget != kNoTarget) {
                if (auto f = field(i, false))
                    found.emplace_back(*f, s.endTarget);
                break;
            }
        }
        std::vector<TargetField> out;
        for (const auto& [f, value] : found)
            if (value >= frame.amplitude - 1)
                out.push_back(f);
        // Between two vowels the amplitude may stand above both the targets it glides
        // between: the frame's own phoneme's come down.
        if (out.empty())
            for (const auto& [f, value] : found)
                if (std::get<0>(f) == segs[static_cast<size_t>(at)].code)
                    out.push_back(f);
        return out;
    }

    const SoundTables& t_;
    const std::string_view* names_;
    const ChainLimitSettings& s_;
    BuiltVoice& voice_;
    ChainPlayer player_;
};

} // namespace

std::vector<ChainPeak> LimitChainPeaks(const SoundTables& tables, const std::string_view* names, bool german,
                                       const ChainLimitSettings& settings, BuiltVoice& voice)
{
    if (settings.limit <= 0)
        return {};
    return Limiter(tables, names, german, settings, voice).Run();
}

} // namespace voicebuild
