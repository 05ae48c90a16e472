#pragma once
// The buffered bit reader over one container file of a data set (headword lists and link
// records): bits are read most significant first, fields straddle bytes, and positions are
// bit addresses whose form (normal: 21-bit byte offset, wide: 29-bit) the header selects.
// The Huffman trees of the containers are held and decoded here too.

#include "platform/kernel/BaseTypes.h"

#include <cstdio>
#include <memory>

// One inner node of a Huffman tree: a child below 256 is a symbol, 256 + k is node k.
struct HuffmanNode {
    WORD child[2];
};

// What the walk from the root does with the next 8 bits of the stream: it reaches a
// symbol (below 256) after length bits, or inner node value after all 8.
struct HuffmanLookup {
    WORD value;
    BYTE length;
};

struct HuffmanTree {
    WORD root = 0;                          // 256 + n, the last node
    std::unique_ptr<HuffmanNode[]> nodes;   // n + 1 nodes, null when no tree is held
    // 256 entries, one per 8-bit window, built by ReadHuffmanTree; without it (a tree put
    // together by hand) decoding walks bit by bit. Both ways give the same symbols and
    // leave the stream in the same state.
    std::unique_ptr<HuffmanLookup[]> lookup;
};

// The shift of a block size: floor(log2 n) for n >= 4, 1 below 4.
BYTE BitsFor(DWORD n);

constexpr DWORD NormalOffsetMask = 0x1FFFFF;
constexpr BYTE NormalBitShift = 21;
constexpr DWORD WideOffsetMask = 0x1FFFFFFF;
constexpr BYTE WideBitShift = 29;
constexpr DWORD MaxBlockCount = 32767;
constexpr WORD BitStreamBufferSize = 256;

class BitStream {
public:
    BitStream() = default;
    ~BitStream();
    BitStream(const BitStream&) = delete;
    BitStream& operator=(const BitStream&) = delete;

    // 0 ok, 1 when the file cannot be opened.
    int Open(const char* path);
    // 0 ok, 1 when no file was open.
    int Close();
    void SetWideAddresses();

    // Positions at a bit address; the number of bytes read into the buffer.
    DWORD Seek(DWORD address);
    // Moves to the next byte of the file; bitsLeft is left to the caller.
    void Fill();
    DWORD ReadBits(BYTE count);
    DWORD ReadNibbles() { return ReadBits(4); }
    DWORD ReadByte();
    DWORD Read24();
    DWORD Read32();

    // 0 when the file begins with the four signature bytes, 1 otherwise.
    int CheckSignature(const char* signature);
    void ReadHeader(DWORD& tableAddress, DWORD& count, BYTE& flags);
    // The entry count, or 0 when the table cannot be allocated or does not fit the file
    // (addresses is then null).
    DWORD ReadBlockTable(std::unique_ptr<DWORD[]>& addresses, WORD& blockSize, BYTE& flags);
    // 0 ok, 1 when the array cannot be allocated or the tree is malformed (a child names
    // a node beyond the last one, or the inner nodes reachable from the root form a cycle).
    int ReadHuffmanTree(HuffmanTree& tree);
    // The next symbol of the tree, inline for the loops of the readers.
    WORD DecodeSymbol(const HuffmanTree& tree)
    {
        WORD v = tree.root;
        if (tree.lookup) {
            // With the next byte in the buffer and read from the file, the 8 bits that
            // follow are at hand: one look-up walks them. The stream then stands where the
            // bit-by-bit walk would leave it, an emptied byte included.
            if (bitsLeft == 0 && position < validBytes) {
                ++position;
                ++current;
                bitsLeft = 8;
            }
            if (bitsLeft > 0 && position < validBytes) {
                const unsigned window = ((static_cast<unsigned>(current[0]) << 8 | current[1]) >> bitsLeft) & 0xFF;
                const HuffmanLookup step = tree.lookup[window];
                if (step.length <= bitsLeft) {
                    bitsLeft = static_cast<BYTE>(bitsLeft - step.length);
                } else {
                    ++position;
                    ++current;
                    bitsLeft = static_cast<BYTE>(8 - (step.length - bitsLeft));
                }
                if (step.value < 256)
                    return step.value;
                v = step.value;
            }
        }
        return WalkFrom(tree, v);
    }

    // True once a read went past the last byte of the file: what was decoded since the
    // last positioning is not from the file, and decoding should stop.
    bool Overrun() const { return overrun; }
    // Bytes of the file, known after Open.
    DWORD FileSize() const { return fileSize; }
    // True when a bit address points inside the file.
    bool AddressInFile(DWORD address) const { return (address & offsetMask) < fileSize; }

    std::FILE* file = nullptr;
    BYTE buffer[BitStreamBufferSize] = {};
    WORD position = 1;
    const BYTE* current = buffer;
    BYTE bitsLeft = 0;
    BYTE addressWidth = 3;
    DWORD offsetMask = NormalOffsetMask;
    BYTE bitShift = NormalBitShift;

private:
    // The rest of DecodeSymbol: the walk bit by bit from node v (the root, or the inner
    // node a look-up reached) down to a symbol.
    WORD WalkFrom(const HuffmanTree& tree, WORD v);

    DWORD fileSize = 0;
    WORD validBytes = 0;
    bool overrun = false;
};

// One step of a tree walk: the child of inner node value (256 + k) for the given bit.
inline WORD HuffmanStep(const HuffmanTree& tree, WORD value, unsigned bit)
{
    return tree.nodes[value - 256].child[bit];
}
