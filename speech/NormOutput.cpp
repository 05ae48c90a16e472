#include "speech/NormOutput.h"

#include "speech/PhonemeCodes.h"
#include "speech/SynthContext.h"
#include "speech/TextPack.h"

#include <cassert>

namespace {

void Put(SynthContext& c, BYTE b)
{
    NormaliserState& n = c.normaliser;
    if (n.overflow)
        return;
    if (n.count + 1 >= NormaliserState::kOutputBytes) {
        // A unit too long for the buffer writes nothing.
        n.count = 0;
        n.readPos = 0;
        n.overflow = true;
        return;
    }
    n.output[static_cast<size_t>(n.count++)] = b;
    assert(n.readPos <= n.count && n.count < NormaliserState::kOutputBytes);
}

} // namespace

void WriteNormByte(SynthContext& context, BYTE b)
{
    Put(context, b);
    context.normaliser.afterBlank = false;
}

void WriteText(SynthContext& context, BYTE b)
{
    NormaliserState& n = context.normaliser;
    if (b == ' ' && n.afterBlank && !context.reader.phonemeNames)
        return;
    Put(context, b);
    n.afterBlank = b == ' ';
}

void WriteText(SynthContext& context, const char* text)
{
    for (; *text; ++text)
        WriteText(context, static_cast<BYTE>(*text));
}

void WritePhonemes(SynthContext& context, std::span<const BYTE> codes)
{
    if (codes.empty())
        return;
    const BYTE command = context.text ? context.text->Code(phoneme::kCommand) : phoneme::kCommand;
    WriteText(context, ' ');
    Put(context, phoneme::kPhonemeMode);
    for (size_t i = 0; i < codes.size(); ++i) {
        Put(context, codes[i]);
        if (codes[i] == command)
            for (size_t k = 0; k < 5 && i + 1 < codes.size(); ++k)
                Put(context, codes[++i]);
    }
    Put(context, phoneme::kTextMode);
    context.normaliser.afterBlank = false;
    WriteText(context, ' ');
}
