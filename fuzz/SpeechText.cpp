// The speech modules' text side on arbitrary 8-bit text: the front end's mapping never
// reads past the text's terminating zero nor writes past its 255-character buffer, and
// the input reader, the normaliser and the token pipeline of both builds run over the
// mapped text, and over the raw bytes taken as engine code (of any length), without
// reading or writing outside their buffers and without running forever.

#include "speech/PipelineStages.h"
#include "speech/SynthContext.h"
#include "speech/TextMapping.h"
#include "speech/ger/GermanText.h"
#include "speech/rus/RussianText.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

void RunTextSide(const TextPack& pack, const BYTE* text)
{
    static const std::unique_ptr<SynthContext> context = std::make_unique<SynthContext>();
    SynthContext& c = *context;
    c.text = &pack;
    c.inputText = text;
    c.outputFlags = 0;
    c.abortFlag = false;
    SelectAbbreviations(c);
    ResetInputReader(c);
    ResetTokenState(c);
    RunTokenLoop(c);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::vector<BYTE> text(data, data + size);
    text.push_back(0);
    WorkText russian;
    MapRussianText(text.data(), russian);
    WorkText german;
    MapGermanText(text.data(), german);
    RunTextSide(RussianText(), russian.Data());
    RunTextSide(GermanText(), german.Data());
    // Engine code straight from the bytes: a zero inside ends the text there.
    RunTextSide(RussianText(), text.data());
    RunTextSide(GermanText(), text.data());
    return 0;
}
