#include "dictengine/dataset/DapReader.h"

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
