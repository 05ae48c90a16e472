// The German recordings: no recorded German voice can be installed, so carrier phrases
// are spoken by espeak-ng from phoneme input. The phrases walk through every pair of the
// German build's phonemes; the library's phoneme events give where each phone begins.
// Only the sound is used: the units are cut and analysed like the Russian recordings.

#include "tools/voicebuild/Corpus.h"
#include "tools/voicebuild/Signal.h"
#include "tools/voicebuild/StopClosures.h"

#include "speech/PhonemeNames.h"

#include <espeak-ng/speak_lib.h>

#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace voicebuild {

namespace {

constexpr int kPhonemes = 54; // codes 1..54; 55 is the silence unit

// espeak-ng's phoneme for each German code 1..54. L is spoken as l: espeak-ng's own L
// takes no time between two consonants, which left the pairs of L with consonants uncut.
const std::array<const char*, kPhonemes + 1> kSpoken = {
    "",                                                                   // 0
    "p", "p", "t", "t", "k", "k", "b", "d", "g", "m", "m", "n", "n", "N", // 1-14
    "f", "s", "S", "C", "x", "v", "z", "Z", "h", "l", "l", "R", "R", "r", // 15-28
    "j", "w", "?",                                                        // 29-31
    "i:", "y:", "I", "y", "e:", "Y:", "E", "E:", "W", "A:", "a", "O", "o:", "U", "u:", "@", "3", // 32-48
    "aI", "aU", "OY", "W~", "A~", "O~",                                   // 49-54
};

bool IsVowelCode(int c)
{
    return c >= 32;
}

// Whether the library's event names the phoneme spoken for `code`: espeak-ng speaks its
// trilled r before a vowel as its uvular R and names the event so.
bool Heard(int code, const std::string& event)
{
    const std::string spoken = kSpoken[static_cast<size_t>(code)];
    return event == spoken || (spoken == "r" && event == "R");
}

struct Collected {
    std::vector<short> samples;
    std::vector<std::pair<std::string, int>> events; // phoneme, first sample
};

// The phrase being spoken (synthesis is synchronous, one phrase at a time).
Collected* gCollected = nullptr;

int Collect(short* wav, int n, espeak_EVENT* ev)
{
    Collected* out = gCollected;
    if (!out)
        return 0;
    if (wav && n > 0)
        out->samples.insert(out->samples.end(), wav, wav + n);
    for (; ev && ev->type != espeakEVENT_LIST_TERMINATED; ++ev)
        if (ev->type == espeakEVENT_PHONEME) {
            char name[9] = {};
            std::memcpy(name, ev->id.string, 8);
            out->events.emplace_back(name, ev->sample);
        }
    return 0;
}

// Walks the pairs not covered yet, starting from `first`; every phrase covers a start
// and an end at a pause too.
std::vector<int> NextPhrase(std::set<std::pair<int, int>>& open, int first, size_t length)
{
    std::vector<int> seq{first};
    while (seq.size() < length) {
        const int cur = seq.back();
        int pick = -1;
        for (int b = 1; b <= kPhonemes && pick < 0; ++b)
            if (open.count({cur, b}))
                pick = b;
        if (pick < 0) {
            // Go on through a phoneme that still has open pairs of its own.
            for (const auto& p : open)
                if (p.first != cur) {
                    pick = p.first;
                    break;
                }
        }
        if (pick < 0)
            break;
        open.erase({cur, pick});
        seq.push_back(pick);
    }
    return seq;
}

// The library is set up once per process: it cannot be started again after it was ended.
int GermanSpeaker()
{
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_PHONEME_EVENTS);
        if (r <= 0 || espeak_SetVoiceByName("de") != EE_OK)
            return 0;
        espeak_SetSynthCallback(Collect);
        espeak_SetParameter(espeakRATE, 150, 0);
        return r;
    }();
    return rate;
}

} // namespace

Corpus SpeakGermanCorpus(const std::string& copyrightFile, int rate)
{
    Corpus c;
    c.rate = rate;
    c.notice = ReadText(copyrightFile);
    c.description = "espeak-ng: German carrier phrases spoken from phoneme input";
    const int sourceRate = GermanSpeaker();
    if (sourceRate <= 0)
        throw std::runtime_error("espeak-ng cannot speak German here");

    std::set<std::pair<int, int>> open;
    for (int a = 1; a <= kPhonemes; ++a)
        for (int b = 1; b <= kPhonemes; ++b)
            open.insert({a, b});
    auto audio = std::make_shared<std::vector<std::vector<float>>>();
    // The phrases through every pair, then a short one for each vowel that no phrase
    // ended with and for every consonant: a phrase's end gives the unit of its last
    // phoneme before a pause, which a word's last phoneme takes (the final p, t, k of
    // Dieb, Hut, Tag). A word's last consonant mostly follows its last vowel, and the walk
    // ends many consonants after another one (l after c, c after f), which the source
    // speaks short and weak before the pause: the short phrases end each after a.
    std::vector<std::vector<int>> phrases;
    std::set<int> endedVowels;
    for (int round = 0; !open.empty() && round < 400; ++round) {
        phrases.push_back(NextPhrase(open, 1 + round % kPhonemes, 24));
        if (IsVowelCode(phrases.back().back()))
            endedVowels.insert(phrases.back().back());
    }
    constexpr int kA = 42, kT = 3;
    for (int code = 1; code <= kPhonemes; ++code)
        if (!endedVowels.count(code))
            phrases.push_back({IsVowelCode(code) ? kT : kA, code});
    for (const std::vector<int>& seq : phrases) {
        std::string text = "[[";
        bool stressed = false;
        // "|" keeps neighbours apart that would otherwise read as one phoneme (a I as aI, t s as ts).
        for (size_t i = 0; i < seq.size(); ++i) {
            const int code = seq[i];
            if (i > 0)
                text += "|";
            // The first vowel takes the phrase's stress, every later one a secondary stress:
            // espeak-ng then speaks them full, as the headwords' stressed vowels sound,
            // rather than reduced and short.
            if (IsVowelCode(code)) {
                text += stressed ? "," : "'";
                stressed = true;
            }
            text += kSpoken[static_cast<size_t>(code)];
        }
        text += "]]";
        Collected got;
        gCollected = &got;
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO | espeakPHONEMES, nullptr,
                     &got);
        espeak_Synchronize();
        gCollected = nullptr;
        // The synthesiser starts and ends a phrase with hardly any pause: silence around it
        // gives the pause units (and a vowel at either end) room of their own.
        const int pad = sourceRate * 15 / 100;
        got.samples.insert(got.samples.begin(), static_cast<size_t>(pad), 0);
        got.samples.insert(got.samples.end(), static_cast<size_t>(pad), 0);
        for (auto& event : got.events)
            event.second += pad;
        // Match the events to the phrase in order; a phoneme the synthesiser dropped
        // leaves its neighbours unlabelled.
        UtteranceInfo u;
        size_t e = 0;
        const double total = static_cast<double>(got.samples.size()) / sourceRate;
        Phone lead;
        lead.codes = {55};
        lead.start = 0;
        lead.end = got.events.empty() ? 0 : got.events[0].second / static_cast<double>(sourceRate);
        u.phones.push_back(lead);
        for (int code : seq) {
            size_t found = e;
            while (found < got.events.size() && !Heard(code, got.events[found].first))
                ++found;
            Phone p;
            if (found < got.events.size() && found <= e + 1) {
                p.codes = {code};
                p.start = got.events[found].second / static_cast<double>(sourceRate);
                p.end = found + 1 < got.events.size() ? got.events[found + 1].second / static_cast<double>(sourceRate)
                                                      : total;
                e = found + 1;
            } else {
                p.start = p.end = u.phones.back().end;
            }
            u.phones.push_back(p);
        }
        Phone tail;
        tail.codes = {55};
        tail.start = u.phones.back().end;
        tail.end = total;
        u.phones.push_back(tail);
        // The last event is the synthesiser's own closing pause; the phone before it ends there.
        for (size_t i = 0; i + 1 < got.events.size(); ++i)
            if (got.events[i].first.rfind("_", 0) == 0 && i > 0) {
                const double pause = got.events[i].second / static_cast<double>(sourceRate);
                for (Phone& p : u.phones)
                    if (!p.codes.empty() && p.codes[0] != 55 && p.end > pause && p.start < pause)
                        p.end = pause;
                u.phones.back().start = std::min(u.phones.back().start, pause);
                break;
            }
        std::vector<float> samples(got.samples.begin(), got.samples.end());
        audio->push_back(Resample(samples, sourceRate, rate));
        MarkStopClosures(u, audio->back(), rate, [](int code) { return code >= 1 && code <= 6; });
        c.utterances.push_back(std::move(u));
    }
    c.audio = [audio](size_t i) { return (*audio)[i]; };
    return c;
}

} // namespace voicebuild

namespace voicebuild {

std::vector<float> SpeakGerman(const std::string& phonemes, int rate)
{
    const int sourceRate = GermanSpeaker();
    if (sourceRate <= 0)
        return {};
    Collected got;
    gCollected = &got;
    const std::string text = "[[" + phonemes + "]]";
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO | espeakPHONEMES, nullptr, nullptr);
    espeak_Synchronize();
    gCollected = nullptr;
    return Resample(std::vector<float>(got.samples.begin(), got.samples.end()), sourceRate, rate);
}

} // namespace voicebuild
