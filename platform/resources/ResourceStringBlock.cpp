#include "platform/resources/ResourceStringBlock.h"

#include "platform/resources/ResourceBytes.h"

bool FindStringBlockEntry(const BYTE* block, size_t size, UINT index, const WCHAR*& text, WORD& length)
{
    if (index >= kStringsPerBlock)
        return false;
    ResourceBytes bytes(block, size);
    for (UINT i = 0;; ++i) {
        WORD units;
        if (!bytes.ReadWord(units))
            return false;
        if (i == index) {
            if (bytes.remaining() / 2 < units)
                return false;
            text = reinterpret_cast<const WCHAR*>(bytes.here());
            length = units;
            return true;
        }
        if (!bytes.Skip(static_cast<size_t>(units) * 2))
            return false;
    }
}
