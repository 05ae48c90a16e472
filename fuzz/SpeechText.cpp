// The speech modules' text mapping on arbitrary 8-bit text: never reads past the text's
// terminating zero and never writes past the 255-character working buffer.

#include "speech/TextMapping.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::vector<BYTE> text(data, data + size);
    text.push_back(0);
    WorkText out;
    MapRussianText(text.data(), out);
    MapGermanText(text.data(), out);
    return 0;
}
