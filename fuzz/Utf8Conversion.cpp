// Random bytes through the UTF-8 and UTF-16 conversions: no crash, no read past the input,
// and a well-formed result that survives a second round trip unchanged.
#include "platform/kernel/WideString.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string wide = Utf8ToUtf16(bytes);
    const std::string narrow = Utf16ToUtf8(wide);
    if (Utf8ToUtf16(narrow) != wide)
        std::abort();

    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    const std::string fromUnits = Utf16ToUtf8(units);
    if (Utf16ToUtf8(Utf8ToUtf16(fromUnits)) != fromUnits)
        std::abort();
    return 0;
}
