#include "dictengine/language/WideCaseMap.h"

void WideCaseMap::Build(const BytewiseCodePage& page, CaseFunction function)
{
    Clear();
    if (function == nullptr)
        return;
    for (int b = 1; b < 256; ++b) {
        if (!MapsByteAlone(function, static_cast<BYTE>(b)))
            continue;
        // The byte's character, which must encode back to the byte through the table.
        const char one[2] = {static_cast<char>(b), 0};
        WCHAR ch[2] = {};
        char encoded[3] = {};
        int written = 0;
        if (!page.Decode(one, ch, 2, &written) || ch[0] == 0 || !page.Encode(ch, encoded, 3, &written) ||
            static_cast<BYTE>(encoded[0]) != b)
            continue;
        // The one-character text encoded, mapped and decoded, in buffers of the sizes a
        // text of one character gets.
        function(encoded);
        WCHAR mapped[3] = {};
        if (encoded[0] == 0 || encoded[1] != 0 || !page.Decode(encoded, mapped, 3, &written) || mapped[0] == 0)
            continue;
        Set(ch[0], mapped[0]);
    }
}

void WideCaseMap::Set(WCHAR ch, WCHAR mapped)
{
    if (ch < LowChars) {
        low[ch] = mapped;
        return;
    }
    const int high = ch >> 8;
    if (pageOf[high] == 0) {
        if (pages.size() > 255)
            return;
        pageOf[high] = static_cast<BYTE>(pages.size());
        pages.push_back({});
    }
    pages[pageOf[high]][ch & 0xFF] = mapped;
}

void WideCaseMap::Clear()
{
    low.fill(0);
    for (BYTE& index : pageOf)
        index = 0;
    pages.assign(1, {});
}
