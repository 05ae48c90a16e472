#include "relsw/MappedViewSize.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

// The process's own memory map names each mapped range; a view is one range of its own,
// starting at the view's address.
SIZE_T MappedViewSize(LPCVOID view)
{
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr)
        return 0;
    const auto wanted = reinterpret_cast<std::uintptr_t>(view);
    SIZE_T size = 0;
    char line[512];
    bool atLineStart = true;
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        std::uintmax_t start = 0;
        std::uintmax_t end = 0;
        if (atLineStart && std::sscanf(line, "%jx-%jx", &start, &end) == 2 && start == wanted && end > start) {
            size = static_cast<SIZE_T>(end - start);
            break;
        }
        // A long line arrives in pieces; only its first piece holds the range.
        const size_t length = std::strlen(line);
        atLineStart = length > 0 && line[length - 1] == '\n';
    }
    std::fclose(maps);
    return size;
}
