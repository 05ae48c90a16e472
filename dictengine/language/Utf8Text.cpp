#include "dictengine/language/Utf8Text.h"

#include <cstring>

int WideCharToUtf8(char* out, WCHAR ch)
{
    if (ch < 0x80) {
        if (out)
            out[0] = static_cast<char>(ch);
        return 1;
    }
    if (ch < 0x800) {
        if (out) {
            out[0] = static_cast<char>(0xC0 | (ch >> 6));
            out[1] = static_cast<char>(0x80 | (ch & 0x3F));
        }
        return 2;
    }
    if (out) {
        out[0] = static_cast<char>(0xE0 | (ch >> 12));
        out[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (ch & 0x3F));
    }
    return 3;
}

namespace {
bool IsContinuation(BYTE b) { return (b & 0xC0) == 0x80; }
}

int Utf8CharToWide(WCHAR* out, const char* bytes)
{
    const BYTE* b = reinterpret_cast<const BYTE*>(bytes);
    WCHAR ch = 0;
    int length = 0;
    if (b[0] < 0x80) {
        ch = b[0];
        length = 1;
    } else if ((b[0] & 0xE0) == 0xC0) {
        if (!IsContinuation(b[1]))
            return 0;
        ch = static_cast<WCHAR>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
        length = 2;
    } else if ((b[0] & 0xF0) == 0xE0) {
        if (!IsContinuation(b[1]) || !IsContinuation(b[2]))
            return 0;
        ch = static_cast<WCHAR>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
        length = 3;
    } else {
        return 0;
    }
    if (out)
        *out = ch;
    return length;
}

int Utf8StringToWide(WCHAR* out, const char* bytes, int outSize)
{
    if (out == nullptr)
        return 1;
    if (outSize <= 0)
        return 0;
    int written = 0;
    while (*bytes != 0) {
        if (written >= outSize - 1) {
            out[written] = 0;
            return 0;
        }
        const int length = Utf8CharToWide(&out[written], bytes);
        if (length == 0)
            break;
        ++written;
        bytes += length;
    }
    out[written] = 0;
    return 1;
}

namespace {

// The phonetic byte map: a byte of the old transcription encoding and its character.
struct PhoneticByte {
    BYTE byte;
    WCHAR ch;
};
constexpr PhoneticByte kPhoneticBytes[] = {
    {0x82, 0x028C}, {0x84, 0x025C}, {0x86, 0x0131}, {0x87, 0x014B}, {0x88, 0x0254}, {0x89, 0x0252},
    {0x8B, 0x0251}, {0x91, 0x0292}, {0x92, 0x0259}, {0x93, 0x0283}, {0x94, 0x0275}, {0x95, 0x028B},
    {0x96, u'\''},  {0x97, u','},   {0xE6, 0x00E6}, {0xF0, 0x00F0},
};

} // namespace

void FixLegacyBytes(char* text, int size)
{
    if (size <= 0)
        return;
    char copy[512];
    const size_t length = strnlen(text, sizeof copy - 1);
    std::memcpy(copy, text, length);
    copy[length] = 0;
    int written = 0;
    for (size_t i = 0; i < length; ++i) {
        const BYTE b = static_cast<BYTE>(copy[i]);
        char bytes[3] = {static_cast<char>(b)};
        int count = 1;
        for (const auto& mapped : kPhoneticBytes)
            if (mapped.byte == b)
                count = WideCharToUtf8(bytes, mapped.ch);
        if (written + count > size - 1)
            break;
        std::memcpy(text + written, bytes, count);
        written += count;
    }
    text[written] = 0;
}

int Utf8ToWide(const char* text, WCHAR* out, int outSize)
{
    if (outSize <= 0)
        return 0;
    const BYTE* b = reinterpret_cast<const BYTE*>(text);
    auto in = [](BYTE v, int low, int high) { return v >= low && v <= high; };
    int written = 0;
    int result = 0;
    for (;;) {
        if (b[0] == 0) {
            result = 1;
            break;
        }
        if (written >= outSize - 1)
            break;
        if (b[0] < 0x80) {
            out[written++] = b[0];
            b += 1;
        } else if (in(b[0], 0xC2, 0xDF) && in(b[1], 0x80, 0xBF)) {
            out[written++] = static_cast<WCHAR>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
            b += 2;
        } else if ((b[0] == 0xE0 && in(b[1], 0xA0, 0xBF) && in(b[2], 0x80, 0xBF)) ||
                   (in(b[0], 0xE1, 0xEF) && in(b[1], 0x80, 0xBF) && in(b[2], 0x80, 0xBF))) {
            out[written++] = static_cast<WCHAR>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
            b += 3;
        } else {
            break;
        }
    }
    out[written] = 0;
    return result;
}
