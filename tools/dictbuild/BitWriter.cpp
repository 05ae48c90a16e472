#include "tools/dictbuild/BitWriter.h"

void BitWriter::WriteBits(DWORD value, unsigned count)
{
    for (unsigned i = count; i-- > 0;) {
        const unsigned used = static_cast<unsigned>(bits & 7);
        if (used == 0)
            bytes.push_back(0);
        if ((value >> i) & 1)
            bytes.back() = static_cast<BYTE>(bytes.back() | (0x80 >> used));
        ++bits;
    }
}
