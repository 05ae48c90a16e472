// qx-spectrogram [ger] <work folder> <output folder> <ID or word>...: for each vocabulary
// word of an intelligibility benchmark's work folder (vocab.txt, test/espeak,
// test/vocoder; Russian unless the first argument is "ger"), speaks the headword with the
// module and writes <output>/<ID>.png: grey-scale spectrograms (0 to half the module's
// rate) with the waveform below each, of the module's word with the units it played
// marked, espeak-ng's word and the vocoder's where the work folder holds them, one above
// the other on the same time scale. A diagnostic for the voice's units. With
// QX_SPECTROGRAM_FRAMES set, the module's frames are listed on standard error.

#include "speech/PhonemeNames.h"
#include "speech/SynthContext.h"
#include "speech/Utterance.h"
#include "speech/WaveOutput.h"
#include "speech/ger/GermanPack.h"
#include "speech/rus/RussianPack.h"
#include "speech/tests/ShippedSet.h"
#include "speech/tests/TextSide.h"
#include "tools/spectrogram/Picture.h"
#include "tools/voicebuild/Signal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Language {
    const LanguagePack& pack;
    const std::string_view* names;
    int side; // of the shipped set: 0 German, 1 Russian
};

struct Spoken {
    std::vector<float> samples;
    std::vector<spectrogram::Mark> units;
};

struct Tap {
    const SynthContext* context;
    int lastUnit = -1;
    std::vector<spectrogram::Mark>* units;
    int rate;
    const std::string_view* names;
    bool frames; // list every frame on standard error (QX_SPECTROGRAM_FRAMES)
};

Spoken SpeakWithUnits(const Language& language, const std::string& headword, const fs::path& wav)
{
    const LanguagePack& pack = language.pack;
    auto context = std::make_unique<SynthContext>();
    context->text = &pack.text();
    context->voice = &pack.voice();
    std::vector<SHORT> buffer(kSampleBufferCapacity);
    VoiceInstance instance;
    instance.output.samples = buffer.data();
    instance.output.capacity = kSampleBufferCapacity;
    WaveOutput output(pack.sampleRate, [](DWORD) {});
    Spoken spoken;
    Tap tap{context.get(), -1, &spoken.units, static_cast<int>(pack.sampleRate), language.names,
            std::getenv("QX_SPECTROGRAM_FRAMES") != nullptr};
    context->frameTapData = &tap;
    context->frameTap = [](const SynthFrame& frame, void* data) {
        Tap& t = *static_cast<Tap*>(data);
        if (t.frames)
        {
            // The frame as queued: its time, kind byte, gain byte, length byte and the
            // coefficient bytes.
            std::fprintf(stderr, "  %6.1f ms  kind %02X gain %3d length %3d  k", 1000.0 * t.context->output.sampleCount / t.rate,
                         frame[0], frame[2], frame[3]);
            for (size_t i = 4; i < kSynthFrameBytes; ++i)
                std::fprintf(stderr, " %4d", static_cast<std::int8_t>(frame[i]));
            std::fprintf(stderr, "\n");
        }
        const ProsodyState& p = t.context->prosody;
        const int unit = p.unitRead - 1;
        if (unit == t.lastUnit || unit < 0 || unit >= p.unitCount)
            return;
        t.lastUnit = unit;
        const WORD code = p.units[static_cast<size_t>(unit)].unitCode;
        const int factor = t.context->voice->unitFactor;
        const std::string_view* names = t.names;
        const std::string name = std::string(names[code / factor]) + ">" + std::string(names[code % factor]);
        t.units->push_back({t.context->output.sampleCount / static_cast<double>(t.rate), name});
    };
    setenv("QX_WAVE_OUT", wav.c_str(), 1);
    std::vector<BYTE> text(headword.begin(), headword.end());
    text.push_back(0);
    SpeakText(*context, instance, text.data(), pack, output);
    unsetenv("QX_WAVE_OUT");
    spoken.samples = voicebuild::ReadWav(wav.string()).samples;
    return spoken;
}

} // namespace

int main(int argc, char** argv)
{
    const bool german = argc > 1 && std::string(argv[1]) == "ger";
    if (german) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::cerr << "usage: qx-spectrogram [ger] <work folder> <output folder> <ID or word>...\n";
        return 2;
    }
    const Language language = german ? Language{GermanPack(), GermanPhonemeNames(), 0}
                                     : Language{RussianPack(), RussianPhonemeNames(), 1};
    const fs::path work = argv[1], out = argv[2];
    fs::create_directories(out);
    std::map<std::string, std::string> vocab;
    {
        std::ifstream in(work / "vocab.txt");
        std::string id, word;
        while (in >> id >> word)
            vocab[id] = text_test::ToCodePage(word, language.side == 1);
    }
    // The headwords with their stress marks, by their plain spelling.
    std::map<std::string, std::string> headwords;
    for (const std::string& h : text_test::ShippedHeadwords(language.side)) {
        std::string plain;
        for (char c : h)
            if (c != '`' && c != '\'')
                plain += c;
        headwords.emplace(plain, h);
    }
    const int rate = static_cast<int>(language.pack.sampleRate);
    for (int i = 3; i < argc; ++i) {
        // An ID of the vocabulary, or a word of its own (UTF-8, spoken as it stands when it
        // is no headword; only the module's panel then).
        std::string id = argv[i];
        const auto w = vocab.find(id);
        const std::string word = w != vocab.end() ? w->second : text_test::ToCodePage(id, language.side == 1);
        const auto h = headwords.find(word);
        if (w == vocab.end())
            id = "word" + std::to_string(i - 2);
        const Spoken module = SpeakWithUnits(language, h != headwords.end() ? h->second : word, out / (id + ".wav"));
        spectrogram::Picture picture(rate);
        picture.Add("module " + id, module.samples, module.units);
        for (const char* cond : {"espeak", "vocoder"}) {
            const fs::path control = work / "test" / cond / (id + ".wav");
            if (w != vocab.end() && fs::exists(control))
                picture.Add(cond, voicebuild::ReadWav(control.string()).samples, {});
        }
        if (!picture.Write((out / (id + ".png")).string()))
            std::cerr << "qx-spectrogram: cannot write " << id << ".png\n";
        std::cout << id;
        for (const spectrogram::Mark& u : module.units)
            std::cout << ' ' << u.name << '@' << std::lround(u.seconds * 1000);
        std::cout << '\n';
    }
    return 0;
}
