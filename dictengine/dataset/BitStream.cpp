#include "dictengine/dataset/BitStream.h"

#include "dictengine/dataset/DataFile.h"

#include <cstring>
#include <new>
#include <vector>

BYTE BitsFor(DWORD n)
{
    if (n < 4)
        return 1;
    BYTE shift = 0;
    while (n > 1) {
        n >>= 1;
        ++shift;
    }
    return shift;
}

BitStream::~BitStream()
{
    Close();
}

int BitStream::Open(const char* path)
{
    Close();
    file = OpenDataFile(path);
    if (file == nullptr)
        return 1;
    addressWidth = 3;
    offsetMask = NormalOffsetMask;
    bitShift = NormalBitShift;
    fileSize = 0;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0)
            fileSize = size > 0x7FFFFFFFL ? 0x7FFFFFFFu : static_cast<DWORD>(size);
    }
    std::rewind(file);
    validBytes = 0;
    overrun = false;
    return 0;
}

int BitStream::Close()
{
    if (file == nullptr)
        return 1;
    std::fclose(file);
    file = nullptr;
    return 0;
}

void BitStream::SetWideAddresses()
{
    addressWidth = 4;
    offsetMask = WideOffsetMask;
    bitShift = WideBitShift;
}

DWORD BitStream::Seek(DWORD address)
{
    const DWORD offset = address & offsetMask;
    const BYTE k = static_cast<BYTE>((address >> bitShift) & 7);
    size_t got = 0;
    if (file != nullptr && std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0)
        got = std::fread(buffer, 1, BitStreamBufferSize, file);
    validBytes = static_cast<WORD>(got);
    position = 1;
    current = buffer;
    bitsLeft = static_cast<BYTE>(8 - k);
    overrun = got == 0;
    return static_cast<DWORD>(got);
}

void BitStream::Fill()
{
    if (position < BitStreamBufferSize) {
        ++position;
        ++current;
    } else {
        // A short read leaves the rest of the buffer as it was.
        const size_t got = file != nullptr ? std::fread(buffer, 1, BitStreamBufferSize, file) : 0;
        validBytes = static_cast<WORD>(got);
        position = 1;
        current = buffer;
    }
    if (position > validBytes)
        overrun = true;
}

DWORD BitStream::ReadBits(BYTE count)
{
    const DWORD m = (1u << count) - 1;
    const BYTE b = bitsLeft;
    if (b >= count) {
        bitsLeft = static_cast<BYTE>(b - count);
        return (*current >> bitsLeft) & m;
    }
    if (b == 0) {
        Fill();
        bitsLeft = static_cast<BYTE>(8 - count);
        return *current >> bitsLeft;
    }
    const DWORD high = (static_cast<DWORD>(*current) << (count - b)) & m;
    Fill();
    bitsLeft = static_cast<BYTE>(b + 8 - count);
    return high | (*current >> bitsLeft);
}

DWORD BitStream::ReadByte()
{
    const BYTE b = bitsLeft;
    if (b == 8) {
        bitsLeft = 0;
        return *current;
    }
    const DWORD high = (static_cast<DWORD>(*current) << (8 - b)) & 0xFF;
    Fill();
    return high | (*current >> b);
}

DWORD BitStream::Read24()
{
    DWORD v = ReadByte() << 16;
    v |= ReadByte() << 8;
    return v | ReadByte();
}

DWORD BitStream::Read32()
{
    DWORD v = ReadByte() << 24;
    v |= ReadByte() << 16;
    v |= ReadByte() << 8;
    return v | ReadByte();
}

int BitStream::CheckSignature(const char* signature)
{
    Seek(0);
    for (int i = 0; i < 4; ++i)
        if (ReadByte() != static_cast<BYTE>(signature[i]))
            return 1;
    return overrun ? 1 : 0;
}

void BitStream::ReadHeader(DWORD& tableAddress, DWORD& count, BYTE& flags)
{
    Seek(4);
    flags = static_cast<BYTE>(ReadByte());
    if (flags & 1)
        SetWideAddresses();
    tableAddress = Read24();
    count = Read24();
    Seek(tableAddress);
}

DWORD BitStream::ReadBlockTable(std::unique_ptr<DWORD[]>& addresses, WORD& blockSize, BYTE& flags)
{
    addresses.reset();
    DWORD tableAddress = 0;
    DWORD count = 0;
    ReadHeader(tableAddress, count, flags);
    if (count == 0 || !AddressInFile(tableAddress))
        return 0;
    DWORD size = ReadByte();
    if (size == 0)
        size = 256;
    // Only powers of two from 2 up are block sizes: any other value would send entry
    // indices to blocks that the table does not have.
    if (size < 2 || (size & (size - 1)) != 0)
        return 0;
    blockSize = static_cast<WORD>(size);
    const DWORD blocks = (count + size - 1) / size;
    if (blocks > MaxBlockCount)
        return 0;
    addresses.reset(new (std::nothrow) DWORD[blocks]);
    if (!addresses)
        return 0;
    for (DWORD b = 0; b < blocks; ++b)
        addresses[b] = addressWidth == 4 ? Read32() : Read24();
    bool fits = !overrun;
    for (DWORD b = 0; fits && b < blocks; ++b)
        fits = AddressInFile(addresses[b]);
    if (!fits) {
        addresses.reset();
        return 0;
    }
    return count;
}

namespace {

// True when no walk from the root can loop: the inner nodes reachable from it form no
// cycle. Shared subtrees are allowed; every child was already checked to be in range.
bool TreeIsAcyclic(const HuffmanNode* nodes, unsigned last)
{
    enum : BYTE { Unseen, OnPath, Done };
    std::vector<BYTE> state(last + 1, Unseen);
    // Explicit stack of (node, next child to visit).
    std::vector<std::pair<unsigned, unsigned>> stack;
    stack.emplace_back(last, 0);
    state[last] = OnPath;
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next == 2) {
            state[node] = Done;
            stack.pop_back();
            continue;
        }
        const WORD child = nodes[node].child[next++];
        if (child < 256)
            continue;
        const unsigned k = child - 256u;
        if (state[k] == OnPath)
            return false;
        if (state[k] == Unseen) {
            state[k] = OnPath;
            stack.emplace_back(k, 0);
        }
    }
    return true;
}

} // namespace

int BitStream::ReadHuffmanTree(HuffmanTree& tree)
{
    tree.nodes.reset();
    const unsigned n = ReadByte();
    std::unique_ptr<HuffmanNode[]> nodes(new (std::nothrow) HuffmanNode[n + 1]);
    if (!nodes)
        return 1;
    for (unsigned i = 0; i <= n; ++i) {
        for (int c = 0; c < 2; ++c) {
            const DWORD flag = ReadBits(1);
            const DWORD low = ReadByte();
            if (flag != 0 && low > n)
                return 1;
            nodes[i].child[c] = static_cast<WORD>(256 * flag + low);
        }
    }
    if (!TreeIsAcyclic(nodes.get(), n))
        return 1;
    tree.root = static_cast<WORD>(256 + n);
    tree.nodes = std::move(nodes);
    tree.lookup.reset(new (std::nothrow) HuffmanLookup[256]);
    if (tree.lookup) {
        for (unsigned window = 0; window < 256; ++window) {
            WORD v = tree.root;
            BYTE length = 0;
            while (v >= 256 && length < 8)
                v = HuffmanStep(tree, v, (window >> (7 - length++)) & 1);
            tree.lookup[window] = {v, length};
        }
    }
    return 0;
}

WORD BitStream::WalkFrom(const HuffmanTree& tree, WORD v)
{
    do {
        if (bitsLeft == 0) {
            Fill();
            bitsLeft = 8;
        }
        --bitsLeft;
        v = HuffmanStep(tree, v, (*current >> bitsLeft) & 1);
    } while (v >= 256);
    return v;
}
