// Arbitrary bytes as a headword list: opening either fails or gives a reader whose entries
// and searches decode or stop cleanly, without a crash, a hang or a read out of bounds.
#include "dictengine/dataset/DapReader.h"
#include "fuzz/InputFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DapReader reader;
    if (!OpenAsFile(reader, data, size))
        return 0;
    char buffer[256];
    const LONG n = static_cast<LONG>(reader.EntryCount());
    const LONG edge = n < 300 ? n : 300;
    for (LONG i = 0; i < edge; ++i) {
        if (reader.GetEntry(i, buffer) == 0 && std::strlen(buffer) > reader.MaxLength())
            std::abort();
    }
    for (LONG i = n - 1; i >= n - edge; --i)
        reader.GetEntry(i, buffer);
    reader.GetEntry(n, buffer);
    reader.SetCompare([](const char* a, const char* b) { return static_cast<LONG>(std::strcmp(a, b)); });
    for (const char* text : {"", "a", "m", "\x7F\x7F", "\xE4"}) {
        const LONG found = reader.Find(text, buffer);
        if (found >= n)
            std::abort();
    }
    for (int k = 0; k < 20 && reader.NextEntry() != nullptr; ++k) {
    }
    return 0;
}
