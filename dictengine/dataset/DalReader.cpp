#include "dictengine/dataset/DalReader.h"

int DalReader::Open(const char* path)
{
    Close();
    current = -1;
    if (stream.Open(path) != 0)
        return 1;
    if (stream.CheckSignature(DalSignature) != 0) {
        Close();
        return 1;
    }
    WORD blockSize = 0;
    BYTE flags = 0;
    entryCount = stream.ReadBlockTable(blockTable, blockSize, flags);
    if (entryCount == 0) {
        Close();
        return 1;
    }
    blockMask = static_cast<WORD>(blockSize - 1);
    blockShift = BitsFor(blockSize);
    if (stream.ReadHuffmanTree(runCountTree) != 0 || stream.ReadHuffmanTree(runLengthTree) != 0
        || stream.ReadHuffmanTree(attributeTree) != 0 || stream.ReadHuffmanTree(kindTree) != 0
        || stream.Overrun()) {
        Close();
        return 1;
    }
    value = 0;
    empty = 1;
    listCount = 0;
    record.itemCount = 0;
    return 0;
}

int DalReader::Close()
{
    runCountTree.nodes.reset();
    runLengthTree.nodes.reset();
    attributeTree.nodes.reset();
    kindTree.nodes.reset();
    blockTable.reset();
    entryCount = 0;
    current = -1;
    empty = 1;
    listCount = 0;
    record.itemCount = 0;
    return stream.Close();
}

bool DalReader::DecodeRuns(WORD runs)
{
    DWORD count = 0;
    for (WORD r = 0; r < runs; ++r) {
        const WORD m = stream.DecodeSymbol(runLengthTree);
        const BYTE a = static_cast<BYTE>(stream.DecodeSymbol(attributeTree));
        if (m == 0 || count + m > DalMaxItems)
            return false;
        for (WORD j = 0; j < m; ++j)
            record.attributes[count++] = a;
    }
    listCount = static_cast<BYTE>(count);
    return true;
}

// count nibbles, the first read the least significant.
DWORD DalReader::ReadNibbleValue(unsigned count)
{
    DWORD d = 0;
    for (unsigned j = 0; j < count; ++j)
        d |= stream.ReadNibbles() << (4 * j);
    return d;
}

bool DalReader::DecodeInteger(DWORD& out)
{
    const WORD k = stream.DecodeSymbol(kindTree);
    switch (k >> 6) {
    case 0: {
        // Absolute: a byte, then nibbles for bits 8 and up; 32 bits take at most k = 7.
        if (k > 7)
            return false;
        DWORD v = stream.ReadByte();
        for (unsigned j = 2; j <= k; ++j)
            v |= stream.ReadNibbles() << (4 * j);
        out = v;
        break;
    }
    case 1:
        if (k - 64u > 8)
            return false;
        out = value - ReadNibbleValue(k - 64u) - 1;
        break;
    case 2:
        if (k - 128u > 8)
            return false;
        out = value + ReadNibbleValue(k - 128u) + 1;
        break;
    default:
        out = value;
        break;
    }
    value = out;
    return true;
}

bool DalReader::DecodeRecord()
{
    const WORD r = stream.DecodeSymbol(runCountTree);
    if (r == DalEmptyRecord) {
        empty = 1;
        record.itemCount = 0;
        return !stream.Overrun();
    }
    if (r != DalRepeatAttributes && !DecodeRuns(r))
        return false;
    record.itemCount = listCount;
    for (unsigned i = 0; i < listCount; ++i)
        if (!DecodeInteger(record.values[i]))
            return false;
    empty = listCount == 0;
    return !stream.Overrun();
}

const DalRecord* DalReader::GetRecord(LONG index)
{
    if (!blockTable || index < 0 || static_cast<DWORD>(index) >= entryCount)
        return nullptr;
    bool ok = true;
    if (current != -1 && index == current) {
        return &record;
    } else if (current != -1 && index > current && (index >> blockShift) == (current >> blockShift)) {
        for (LONG i = current; ok && i < index; ++i)
            ok = DecodeRecord();
    } else {
        stream.Seek(blockTable[static_cast<DWORD>(index) >> blockShift]);
        const DWORD n = (static_cast<DWORD>(index) & blockMask) + 1;
        for (DWORD i = 0; ok && i < n; ++i)
            ok = DecodeRecord();
    }
    if (!ok) {
        current = -1;
        empty = 1;
        record.itemCount = 0;
        listCount = 0;
        return nullptr;
    }
    current = index;
    return &record;
}
