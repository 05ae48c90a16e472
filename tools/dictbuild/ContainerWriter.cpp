#include "tools/dictbuild/ContainerWriter.h"

#include "tools/dictbuild/DictBuildError.h"

#include <algorithm>
#include <string>

namespace {

constexpr DWORD MaxEntries = 0xFFFFFF;
constexpr DWORD MaxBlocks = 32767;
constexpr DWORD HeaderSize = 11;

std::vector<BYTE> WriteForm(const ContainerLayout& layout, bool wide)
{
    const EncodedEntries& entries = *layout.entries;
    const DWORD count = entries.Count();
    const DWORD s = layout.blockSize;
    const DWORD blocks = (count + s - 1) / s;
    const unsigned width = wide ? 4 : 3;

    BitWriter out;
    for (int i = 0; i < 4; ++i)
        out.WriteByte(static_cast<BYTE>(layout.signature[i]));
    out.WriteByte(static_cast<BYTE>(layout.flags | (wide ? 1 : 0)));
    out.Write24(HeaderSize);
    out.Write24(count);
    out.WriteByte(s == 256 ? 0 : s);
    for (DWORD b = 0; b < blocks; ++b)
        out.WriteBits(0, 8 * width);
    layout.writeTables(out);

    std::vector<std::uint64_t> blockStarts;
    for (DWORD i = 0; i < count; ++i) {
        if (i % s == 0)
            blockStarts.push_back(out.BitPosition());
        const std::size_t end = i + 1 < count ? entries.starts[i + 1] : entries.tokens.size();
        for (std::size_t t = entries.starts[i]; t < end; ++t) {
            const Token& token = entries.tokens[t];
            if (token.tree == Token::Raw)
                out.WriteBits(token.value, token.bits);
            else
                (*layout.codes)[token.tree].Encode(out, static_cast<WORD>(token.value));
        }
    }

    const std::uint64_t offsetLimit = wide ? 0x1FFFFFFF : 0x1FFFFF;
    const unsigned shift = wide ? 29 : 21;
    for (DWORD b = 0; b < blocks; ++b) {
        const std::uint64_t byte = blockStarts[b] / 8;
        if (byte > offsetLimit)
            return {};
        const DWORD address = static_cast<DWORD>(byte) | static_cast<DWORD>((blockStarts[b] % 8) << shift);
        for (unsigned k = 0; k < width; ++k)
            out.PatchByte(HeaderSize + 1 + b * width + k, static_cast<BYTE>(address >> (8 * (width - 1 - k))));
    }
    return out.Take();
}

} // namespace

WORD ChooseBlockSize(DWORD count, WORD requested)
{
    if (requested != 0) {
        if (requested < 2 || requested > 256 || (requested & (requested - 1)) != 0)
            throw DictBuildError("block size " + std::to_string(requested) + " is not a power of two from 2 to 256");
        if ((count + requested - 1) / requested > MaxBlocks)
            throw DictBuildError("block size " + std::to_string(requested) + " gives more than 32767 blocks");
        return requested;
    }
    DWORD s = 64;
    while (s < 256 && (count + s - 1) / s > MaxBlocks)
        s *= 2;
    if ((count + s - 1) / s > MaxBlocks)
        throw DictBuildError("too many entries for 32767 blocks of 256");
    return static_cast<WORD>(s);
}

void CountSymbols(const EncodedEntries& entries, std::vector<HuffmanCode>& codes)
{
    for (const Token& token : entries.tokens)
        if (token.tree != Token::Raw)
            codes.at(token.tree).Count(static_cast<WORD>(token.value));
}

std::vector<BYTE> WriteContainer(const ContainerLayout& layout)
{
    const DWORD count = layout.entries->Count();
    if (count == 0 || count > MaxEntries)
        throw DictBuildError("a container holds 1 to 16,777,215 entries, not " + std::to_string(count));
    ChooseBlockSize(count, layout.blockSize);

    const DWORD threshold = std::min(layout.wideThreshold, NormalFormLimit);
    std::vector<BYTE> normal = WriteForm(layout, false);
    if (!normal.empty() && normal.size() <= threshold)
        return normal;
    std::vector<BYTE> wide = WriteForm(layout, true);
    if (wide.empty())
        throw DictBuildError("the container passes 512 MiB");
    return wide;
}
