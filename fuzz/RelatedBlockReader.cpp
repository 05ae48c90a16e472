// The exchange block is written by another process: its reader must take any bytes,
// read nothing outside them, and every word it accepts must write back to the bytes of
// its record.

#include "relsw/RelatedBlockReader.h"
#include "relsw/RelatedSoftware.h"
#include "relsw/RelatedWordRecord.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses the reader's buffer sizes; the rest is the block, on the heap
    // with exactly its size, so that any read past it is caught.
    const unsigned bufferSeed = data[0];
    std::vector<BYTE> block(data + 1, data + size);
    const RelatedBlockReader reader(block.data(), block.size());

    std::u16string title;
    if (reader.HeaderTitle(title) && (title.empty() || 2 * title.size() + 8 > block.size()))
        std::abort();

    // Raw records with a length query first and a buffer that is sometimes too small.
    DWORD position = 0;
    for (unsigned n = 0;; ++n) {
        DWORD tag = 0;
        DWORD length = 0;
        if (reader.ReadRecord(position, &tag, nullptr, &length) != RELATED_OK)
            break;
        const DWORD before = position;
        DWORD offered = (bufferSeed + n) % 3 == 0 ? length / 2 : length;
        std::vector<BYTE> buffer(offered + 1); // never empty: a null buffer would be a length query
        DWORD got = offered;
        if (reader.ReadRecord(position, &tag, buffer.data(), &got) != RELATED_OK || position <= before ||
            got > offered)
            std::abort();
    }

    // The same block as words.
    position = 0;
    for (;;) {
        DWORD tag = 0;
        std::vector<BYTE> record;
        if (reader.ReadWholeRecord(position, tag, record) != RELATED_OK)
            break;
        RelatedWord word{};
        const DWORD status = ParseWordRecord(record.data(), record.size(), word);
        if (status == RELATED_OK) {
            const std::vector<BYTE> rebuilt = BuildWordRecord(word);
            if (rebuilt.size() > record.size() || std::memcmp(rebuilt.data(), record.data(), rebuilt.size()) != 0)
                std::abort();
        } else if (status != RELATED_MALFORMED) {
            std::abort();
        }
        FreeWordTexts(word);
    }
    return 0;
}
