#include "dictengine/engine/UnitBytes.h"

void UnitBytes::Build(const BytewiseCodePage& page)
{
    Clear();
    for (WCHAR ch = 1; ch < Units; ++ch) {
        const WCHAR one[2] = {ch, 0};
        char out[3] = {};
        int written = 0;
        if (page.Encode(one, out, 3, &written) && written == 2 && out[0] != 0)
            bytes[ch] = static_cast<BYTE>(out[0]);
    }
    codePage = page.CodePage();
}

void UnitBytes::Clear()
{
    codePage = 0;
    bytes.fill(0);
}
