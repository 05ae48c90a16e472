#include "tools/dictdconvert/PhoneticEncoding.h"

#include <cstdint>

namespace {

struct MappedSymbol {
    char16_t symbol;
    unsigned char byte;
};

constexpr MappedSymbol kMapped[] = {
    {0x028C, 0x82}, {0x025C, 0x84}, {0x0131, 0x86}, {0x014B, 0x87}, {0x0254, 0x88}, {0x0252, 0x89},
    {0x0251, 0x8B}, {0x0292, 0x91}, {0x0259, 0x92}, {0x0283, 0x93}, {0x0275, 0x94}, {0x028B, 0x95},
    {0x00E6, 0xE6}, {0x00F0, 0xF0},
    {0x02C8, 0x96},   // primary stress, shown as the apostrophe
    {0x02CC, 0x97},   // secondary stress, shown as the comma
};

// A byte that the reader takes for a mapped symbol.
bool IsMappedByte(unsigned char b)
{
    for (const MappedSymbol& m : kMapped)
        if (m.byte == b)
            return true;
    return false;
}

} // namespace

std::string EncodePhonetic(const std::u16string& ipa, std::map<char16_t, int>& dropped)
{
    std::string out;
    for (char16_t c : ipa) {
        bool done = false;
        for (const MappedSymbol& m : kMapped) {
            if (m.symbol == c) {
                out += static_cast<char>(m.byte);
                done = true;
                break;
            }
        }
        if (done)
            continue;
        if (c > 0 && c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        std::string bytes;
        if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
        bool clean = !bytes.empty();
        for (char b : bytes)
            clean = clean && !IsMappedByte(static_cast<unsigned char>(b));
        if (clean)
            out += bytes;
        else
            ++dropped[c];
    }
    return out;
}
