// Arbitrary bytes as a link-record file: opening either fails or gives a reader whose
// records decode or stop cleanly, without a crash, a hang or a read out of bounds.
#include "dictengine/dataset/DalReader.h"
#include "fuzz/InputFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DalReader reader;
    if (!OpenAsFile(reader, data, size))
        return 0;
    const LONG n = static_cast<LONG>(reader.EntryCount());
    const LONG edge = n < 300 ? n : 300;
    for (LONG i = 0; i < edge; ++i) {
        const DalRecord* r = reader.GetRecord(i);
        if (r != nullptr && r->itemCount > DalMaxItems)
            std::abort();
    }
    for (LONG i = n - 1; i >= n - edge; --i)
        reader.GetRecord(i);
    if (reader.GetRecord(n) != nullptr)
        std::abort();
    return 0;
}
