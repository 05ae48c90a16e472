#include "platform/com/Guid.h"

#include "platform/com/Unknown.h"

namespace {

constexpr char16_t kDigits[] = u"0123456789ABCDEF";

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// The sixteen bytes in the order the text shows them.
void TextOrder(REFGUID g, BYTE out[16])
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<BYTE>(g.Data1 >> (24 - 8 * i));
    out[4] = static_cast<BYTE>(g.Data2 >> 8);
    out[5] = static_cast<BYTE>(g.Data2);
    out[6] = static_cast<BYTE>(g.Data3 >> 8);
    out[7] = static_cast<BYTE>(g.Data3);
    for (int i = 0; i < 8; ++i)
        out[8 + i] = g.Data4[i];
}

// Positions of the dashes in the text without braces: 8-4-4-4-12.
bool IsDashPosition(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

} // namespace

std::u16string GuidToText(REFGUID guid)
{
    BYTE bytes[16];
    TextOrder(guid, bytes);
    std::u16string text = u"{";
    int b = 0;
    for (size_t i = 0; i < 36; ++i) {
        if (IsDashPosition(i)) {
            text += u'-';
            continue;
        }
        const BYTE v = bytes[b / 2];
        text += kDigits[(b % 2 == 0) ? (v >> 4) : (v & 0xF)];
        ++b;
    }
    text += u'}';
    return text;
}

int StringFromGUID2(REFGUID guid, LPWSTR text, int capacity)
{
    if (text == nullptr || capacity < kGuidTextLength + 1)
        return 0;
    const std::u16string s = GuidToText(guid);
    for (int i = 0; i < kGuidTextLength; ++i)
        text[i] = s[static_cast<size_t>(i)];
    text[kGuidTextLength] = 0;
    return kGuidTextLength + 1;
}

bool GuidFromText(std::u16string_view text, GUID& guid)
{
    if (text.size() != static_cast<size_t>(kGuidTextLength) || text.front() != u'{' || text.back() != u'}')
        return false;
    BYTE bytes[16] = {};
    int b = 0;
    for (size_t i = 0; i < 36; ++i) {
        const char16_t c = text[i + 1];
        if (IsDashPosition(i)) {
            if (c != u'-')
                return false;
            continue;
        }
        const int v = HexValue(c);
        if (v < 0)
            return false;
        bytes[b / 2] = static_cast<BYTE>(bytes[b / 2] | (b % 2 == 0 ? v << 4 : v));
        ++b;
    }
    guid.Data1 = (DWORD(bytes[0]) << 24) | (DWORD(bytes[1]) << 16) | (DWORD(bytes[2]) << 8) | bytes[3];
    guid.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    guid.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = bytes[8 + i];
    return true;
}

HRESULT CLSIDFromString(LPCWSTR text, LPCLSID clsid)
{
    if (text == nullptr || clsid == nullptr)
        return E_INVALIDARG;
    if (!GuidFromText(text, *clsid)) {
        *clsid = GUID_NULL;
        return CO_E_CLASSSTRING;
    }
    return S_OK;
}
