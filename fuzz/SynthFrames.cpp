// Arbitrary 14-byte frames through the frame queue and the synthesiser into a small
// buffer: no write past the buffer, no undefined arithmetic.

#include "speech/FrameQueue.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::vector<SHORT> samples(4096);
    OutputDescriptor output;
    output.samples = samples.data();
    output.capacity = static_cast<DWORD>(samples.size());
    output.onBufferFull = [](OutputDescriptor* o) -> LONG {
        o->sampleCount = 0;
        return 0;
    };
    LpcSynthesiser synth;
    FrameQueue queue(synth, output);
    synth.Reset(output);
    queue.Reset();
    for (size_t at = 0; at + kSynthFrameBytes <= size; at += kSynthFrameBytes) {
        SynthFrame f;
        for (size_t i = 0; i < kSynthFrameBytes; ++i)
            f[i] = data[at + i];
        queue.Put(f);
    }
    queue.Flush();
    return 0;
}
