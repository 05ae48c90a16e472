#include "dictengine/dataset/DapReader.h"

#include "dictengine/dataset/HuffmanTable.h"

#include <cstdio>
#include <cstring>
#include <new>

LONG CompareUpper(const char* a, const char* b)
{
    while (*a != 0 || *b != 0) {
        LONG ca = static_cast<signed char>(*a);
        LONG cb = static_cast<signed char>(*b);
        if (ca >= 'a' && ca <= 'z')
            ca -= 'a' - 'A';
        if (cb >= 'a' && cb <= 'z')
            cb -= 'a' - 'A';
        if (ca != cb)
            return ca - cb;
        if (*a != 0)
            ++a;
        if (*b != 0)
            ++b;
    }
    return 0;
}

int DapReader::Open(const char* path)
{
    Close();
    current = -1;
    if (stream.Open(path) != 0)
        return 1;
    BYTE flags = 0;
    if (stream.CheckSignature(DapSignature) != 0) {
        Close();
        return 1;
    }
    entryCount = stream.ReadBlockTable(blockTable, blockSize, flags);
    if (entryCount == 0) {
        Close();
        return 1;
    }
    blockMask = static_cast<BYTE>(blockSize - 1);
    blockShift = BitsFor(blockSize);
    blockCount = static_cast<WORD>((entryCount + blockSize - 1) >> blockShift);

    maxLength = static_cast<BYTE>(stream.ReadByte());
    if (stream.ReadHuffmanTree(characterTree) != 0 || stream.ReadHuffmanTree(countTree) != 0
        || stream.ReadHuffmanTree(prefixTree) != 0) {
        Close();
        return 1;
    }
    if ((flags & DapFlagFragments) && ReadFragments() != 0) {
        Close();
        return 1;
    }
    entryText.reset(new (std::nothrow) char[maxLength + 1]);
    if (!entryText || stream.Overrun()) {
        Close();
        return 1;
    }
    entryText[0] = 0;
    entryLength = 0;
    compare = CompareUpper;
    return 0;
}

int DapReader::ReadFragments()
{
    DWORD f = stream.ReadByte();
    if (f == 0)
        f = 256;
    fragmentCount = static_cast<WORD>(f);
    if (stream.ReadHuffmanTree(fragmentTree) != 0)
        return 1;
    fragments.clear();
    fragments.reserve(f);
    for (DWORD i = 0; i < f; ++i) {
        const WORD m = stream.DecodeSymbol(countTree);
        std::unique_ptr<BYTE[]> fragment(new (std::nothrow) BYTE[m + 2]);
        if (!fragment)
            return 1;
        fragment[0] = static_cast<BYTE>(m);
        for (WORD j = 0; j < m; ++j)
            fragment[1 + j] = static_cast<BYTE>(stream.DecodeSymbol(characterTree));
        fragment[m + 1] = 0;
        fragments.push_back(std::move(fragment));
    }
    return stream.Overrun() ? 1 : 0;
}

void DapReader::SetCompare(CompareFunction function)
{
    if (function != nullptr)
        compare = function;
}

int DapReader::Close()
{
    characterTree.nodes.reset();
    countTree.nodes.reset();
    fragmentTree.nodes.reset();
    prefixTree.nodes.reset();
    fragments.clear();
    fragmentCount = 0;
    blockTable.reset();
    entryText.reset();
    entryCount = 0;
    entryLength = 0;
    current = -1;
    exact = 0;
    return stream.Close();
}

// The count character symbols of an entry, appended to entryText. Stops (false) where the
// text would pass the maximum length or names a fragment that does not exist.
bool DapReader::DecodeCharacters(unsigned count)
{
    char* text = entryText.get();
    unsigned length = entryLength;
    for (unsigned i = 0; i < count; ++i) {
        const WORD v = stream.DecodeSymbol(characterTree);
        if (v != DapFragmentSymbol) {
            if (length >= maxLength)
                return false;
            text[length++] = static_cast<char>(v);
            continue;
        }
        if (fragmentCount == 0)
            return false;
        const WORD f = stream.DecodeSymbol(fragmentTree);
        if (f >= fragmentCount)
            return false;
        const BYTE* fragment = fragments[f].get();
        if (length + fragment[0] > maxLength)
            return false;
        std::memcpy(text + length, fragment + 1, fragment[0]);
        length += fragment[0];
    }
    entryLength = static_cast<BYTE>(length);
    return true;
}

bool DapReader::DecodeEntry()
{
    const WORD p = stream.DecodeSymbol(prefixTree);
    if (p != DapSamePrefix) {
        if (p > entryLength)
            return false;
        entryLength = static_cast<BYTE>(p);
        const WORD c = stream.DecodeSymbol(countTree);
        if (!DecodeCharacters(c))
            return false;
        entryText[entryLength] = 0;
    }
    return !stream.Overrun();
}

const char* DapReader::NextEntry()
{
    if (!entryText)
        return nullptr;
    if (!DecodeEntry()) {
        Forget();
        return nullptr;
    }
    return entryText.get();
}

// After a decode that stopped: nothing valid is held, the next access repositions.
void DapReader::Forget()
{
    current = -1;
    entryLength = 0;
    entryText[0] = 0;
}

bool DapReader::DecodeEntries(DWORD count)
{
    for (DWORD i = 0; i < count; ++i)
        if (!DecodeEntry())
            return false;
    return true;
}

bool DapReader::DecodeFromBlock(DWORD block, DWORD count)
{
    stream.Seek(blockTable[block]);
    return DecodeEntries(count);
}

DWORD DapReader::BlockEntries(DWORD block) const
{
    const DWORD rest = entryCount & blockMask;
    if (block + 1 == blockCount && rest != 0)
        return rest;
    return blockSize;
}

void DapReader::CopyOut(char* buffer) const
{
    if (buffer != nullptr)
        std::memcpy(buffer, entryText.get(), entryLength + 1u);
}

int DapReader::GetEntry(LONG index, char* buffer)
{
    if (!entryText || index < 0 || static_cast<DWORD>(index) >= entryCount) {
        if (buffer != nullptr)
            buffer[0] = 0;
        return 1;
    }
    bool ok = true;
    const LONG d = index - current;
    if (current != -1 && d == 0) {
        // entryText already holds the entry.
    } else if (current != -1 && d == 1) {
        ok = DecodeEntry();
    } else if (current != -1 && d > 1 && (index >> blockShift) == (current >> blockShift)) {
        ok = DecodeEntries(static_cast<DWORD>(d));
    } else {
        ok = DecodeFromBlock(static_cast<DWORD>(index) >> blockShift, (static_cast<DWORD>(index) & blockMask) + 1);
    }
    if (!ok) {
        Forget();
        if (buffer != nullptr)
            buffer[0] = 0;
        return 1;
    }
    current = index;
    CopyOut(buffer);
    return 0;
}

LONG DapReader::Find(const char* text, char* buffer)
{
    if (text == nullptr || !entryText)
        return -1;
    // A binary search over the block heads finds the block that may hold the text.
    exact = 0;
    DWORD lo = 0;
    DWORD hi = blockCount;
    DWORD b = blockCount / 2;
    if (b != 0) {
        for (;;) {
            if (!DecodeFromBlock(b, 1)) {
                Forget();
                return -1;
            }
            const LONG c = compare(text, entryText.get());
            if (c == 0) {
                exact = 1;
                break;
            }
            if (c > 0)
                lo = b;
            else
                hi = b;
            b = (lo + hi) / 2;
            if (b == lo)
                break;
        }
    }

    // That block is scanned from its first entry up to the first entry not before the text.
    stream.Seek(blockTable[b]);
    const DWORD n = BlockEntries(b);
    DWORD index = b << blockShift;
    bool stopped = false;
    for (DWORD i = 0; i < n; ++i, ++index) {
        if (!DecodeEntry()) {
            Forget();
            return -1;
        }
        const LONG c = compare(text, entryText.get());
        if (c <= 0) {
            exact = c == 0;
            stopped = true;
            break;
        }
    }

    // A text after every entry of the block is compared with the next block's first
    // entry, or, after the last block, lands on the last entry.
    if (!stopped) {
        if (b + 1 < blockCount) {
            if (!DecodeEntry()) {
                Forget();
                return -1;
            }
            exact = compare(text, entryText.get()) == 0;
        } else {
            index = entryCount - 1;
            exact = 0;
        }
    }

    current = static_cast<LONG>(index);
    CopyOut(buffer);
    return current;
}

DWORD DapReader::DecodeAll(DapEntrySink& sink)
{
    DWORD taken = 0;
    if (DecodeAllFast(sink, taken))
        return taken;
    return DecodeAllPlain(sink);
}

DWORD DapReader::DecodeAllPlain(DapEntrySink& sink)
{
    DWORD taken = 0;
    for (DWORD i = 0; i < entryCount; ++i) {
        if (GetEntry(static_cast<LONG>(i), nullptr) != 0 || !sink.Put(entryText.get(), std::strlen(entryText.get())))
            break;
        ++taken;
    }
    return taken;
}

namespace {

constexpr WORD NoZero = 0xFFFF;

} // namespace

bool DapReader::DecodeAllFast(DapEntrySink& sink, DWORD& taken)
{
    // From a freshly opened or repositioned list, GetEntry(0) seeks to block 0 and each
    // next entry reads on: the whole list is one run of bits from block 0 to the end.
    if (current != -1 || !entryText || stream.file == nullptr || !blockTable)
        return false;
    HuffmanTable prefixes, counts, characters, fragmentCodes;
    if (!prefixes.Build(prefixTree) || !counts.Build(countTree) || !characters.Build(characterTree)
        || (fragmentCount > 0 && !fragmentCodes.Build(fragmentTree)))
        return false;
    HuffmanRuns characterRuns;
    if (!characterRuns.Build(characters, DapFragmentSymbol + 1))
        return false;
    const DWORD address = blockTable[0];
    const DWORD offset = address & stream.offsetMask;
    const DWORD fileSize = stream.FileSize();
    if (offset >= fileSize)
        return false;
    const size_t size = fileSize - offset;
    std::unique_ptr<BYTE[]> bytes(new (std::nothrow) BYTE[size + MemoryBits::Padding]);
    if (!bytes || std::fseek(stream.file, static_cast<long>(offset), SEEK_SET) != 0)
        return false;
    // A file that reads short ends where the plain reads would find its end too.
    const size_t got = std::fread(bytes.get(), 1, size, stream.file);
    std::memset(bytes.get() + got, 0, size + MemoryBits::Padding - got);
    std::vector<WORD> fragmentZero(fragmentCount, NoZero);
    for (WORD f = 0; f < fragmentCount; ++f) {
        const BYTE* fragment = fragments[f].get();
        if (const void* zero = std::memchr(fragment + 1, 0, fragment[0]))
            fragmentZero[f] = static_cast<WORD>(static_cast<const BYTE*>(zero) - (fragment + 1));
    }

    MemoryBits bits(bytes.get(), got * 8, (address >> stream.bitShift) & 7);
    // The running text: its bytes (with room for a run's four after the longest), its
    // length and the position of its first NUL (a character symbol 0 or a fragment byte 0),
    // so that the text handed on ends there as the plain path's strlen ends it. Held in
    // locals of their own, apart from the bytes that the sink sees.
    char text[256 + 4];
    text[0] = 0;
    unsigned length = 0;
    WORD zeroAt = NoZero;
    const unsigned maxText = maxLength;
    const WORD fragmentsHeld = fragmentCount;
    // Each entry as DecodeEntry and DecodeCharacters decode it, until one where they stop
    // (decoded false) or the sink refuses. One loop without calls or closures, so that the
    // reader and the text's length stay in registers.
    taken = 0;
    bool decoded = false;
    while (taken < entryCount) {
        decoded = false;
        WORD p = 0;
        if (!prefixes.Decode(prefixTree, bits, p))
            break;
        if (p != DapSamePrefix) {
            if (p > length)
                break;
            length = p;
            if (zeroAt >= p)
                zeroAt = NoZero;
            WORD count = 0;
            if (!counts.Decode(countTree, bits, count))
                break;
            bool stopped = false;
            for (unsigned k = 0; k < count && !stopped; ++k) {
                // Plain characters come in runs: up to three at a time where they fit.
                const HuffmanRuns::Run& run = characterRuns.At(bits);
                const unsigned left = count - k;
                const unsigned n = run.count < left ? run.count : left;
                if (n > 0 && length + n <= maxText) {
                    bits.Skip(run.ends[n - 1]);
                    stopped = !bits.Inside();
                    std::memcpy(text + length, run.symbols, sizeof(run.symbols));
                    length += n;
                    k += n - 1;
                    continue;
                }
                WORD v = 0;
                if (!characters.Decode(characterTree, bits, v)) {
                    stopped = true;
                } else if (v != DapFragmentSymbol) {
                    if (length >= maxText) {
                        stopped = true;
                    } else {
                        if (v == 0 && zeroAt == NoZero)
                            zeroAt = static_cast<WORD>(length);
                        text[length++] = static_cast<char>(v);
                    }
                } else {
                    WORD f = 0;
                    if (fragmentsHeld == 0 || !fragmentCodes.Decode(fragmentTree, bits, f) || f >= fragmentsHeld
                        || length + fragments[f][0] > maxText) {
                        stopped = true;
                    } else {
                        const BYTE* fragment = fragments[f].get();
                        if (zeroAt == NoZero && fragmentZero[f] != NoZero)
                            zeroAt = static_cast<WORD>(length + fragmentZero[f]);
                        std::memcpy(text + length, fragment + 1, fragment[0]);
                        length += fragment[0];
                    }
                }
            }
            if (stopped)
                break;
            text[length] = 0;
        }
        decoded = true;
        if (!sink.Put(text, zeroAt < length ? zeroAt : length))
            break;
        ++taken;
    }
    if (!decoded) {
        Forget();
        return true;
    }
    // The list holds the last entry decoded and reads on after it as the plain calls
    // would (NextEntry); a position the addresses cannot name is given up for a repositioning.
    const size_t next = offset + bits.Position() / 8;
    if (next > stream.offsetMask) {
        Forget();
        return true;
    }
    current = static_cast<LONG>(taken < entryCount ? taken : entryCount - 1);
    entryLength = static_cast<BYTE>(length);
    std::memcpy(entryText.get(), text, length + 1u);
    stream.Seek(static_cast<DWORD>(next) | static_cast<DWORD>(bits.Position() % 8) << stream.bitShift);
    return true;
}
