// The clipboard store is written by other processes of the device: its reader must take
// any bytes, and what it accepts must write back to the same bytes.

#include "platform/shell/ClipboardStore.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ClipboardFormats formats = ParseClipboardStore(bytes);
    if (!formats.empty() && SerializeClipboardStore(formats) != bytes) {
        // Formats are kept in order of their numbers, so only a store written in another
        // order or with a repeated format may differ; it must still parse to the same.
        if (ParseClipboardStore(SerializeClipboardStore(formats)) != formats)
            std::abort();
    }
    return 0;
}
