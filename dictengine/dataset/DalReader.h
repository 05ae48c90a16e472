#pragma once
// The link-record reader: a "DAL\"" container with one record per entry of a headword
// list, each a list of items with an attribute byte and a 32-bit integer (a translation's
// index in the other list, or a transcription's index).

#include "dictengine/dataset/BitStream.h"
#include "platform/kernel/BaseTypes.h"

#include <memory>

constexpr char DalSignature[5] = "DAL\"";
constexpr WORD DalEmptyRecord = 0;
constexpr WORD DalRepeatAttributes = 128;
constexpr DWORD DalMaxItems = 255;

struct DalRecord {
    BYTE itemCount = 0;
    BYTE attributes[DalMaxItems] = {};
    DWORD values[DalMaxItems] = {};
};

class DalReader {
public:
    DalReader() = default;
    ~DalReader() { Close(); }
    DalReader(const DalReader&) = delete;
    DalReader& operator=(const DalReader&) = delete;

    // 0 ok, 1 failed (file, signature, entry count 0, allocation or a malformed head).
    int Open(const char* path);
    // Decodes record index and returns the record held; null when index is outside
    // 0 ... N - 1 or the record cannot be decoded.
    const DalRecord* GetRecord(LONG index);
    // Decodes the next record of the stream into the record held; false when it breaks
    // the coding rules (item count above 255, a run of 0, an integer wider than 32 bits)
    // or runs past the end of the file.
    bool DecodeRecord();
    // The result of BitStream::Close.
    int Close();

    DWORD EntryCount() const { return entryCount; }
    bool Empty() const { return empty != 0; }

    HuffmanTree runCountTree;
    HuffmanTree runLengthTree;
    HuffmanTree attributeTree;
    HuffmanTree kindTree;
    std::unique_ptr<DWORD[]> blockTable;
    WORD blockMask = 0;
    BYTE blockShift = 0;
    DWORD value = 0;
    BYTE empty = 1;
    DWORD entryCount = 0;
    LONG current = -1;
    DalRecord record;
    BitStream stream;

private:
    bool DecodeRuns(WORD runs);
    bool DecodeInteger(DWORD& out);
    DWORD ReadNibbleValue(unsigned count);

    // Item count of the attribute list held, which an empty record leaves in place for a
    // later record that repeats it.
    BYTE listCount = 0;
};
