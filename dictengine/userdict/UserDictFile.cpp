// Moving a user dictionary between its file and memory. A file is taken only when the
// whole of it is consistent; until then the dictionary in memory stays as it was. A
// save goes through UserDictFileSink, which replaces the old file only with a complete one.
#include "dictengine/userdict/UserDict.h"

#include "dictengine/dataset/GrowableBuffer.h"
#include "dictengine/userdict/UserDictFileSink.h"
#include "platform/kernel/DeviceStdio.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForReading(const WCHAR* path) { return File(path != nullptr ? _wfopen(path, u"rb") : nullptr); }

// The file's size, -1 when it cannot be told; the position goes back to the start.
long long FileSize(std::FILE* f)
{
    if (std::fseek(f, 0, SEEK_END) != 0)
        return -1;
    const long long size = std::ftell(f);
    return std::fseek(f, 0, SEEK_SET) == 0 ? size : -1;
}

bool ReadExactly(std::FILE* f, void* out, std::size_t size) { return size == 0 || std::fread(out, 1, size, f) == size; }

// Opens the file and reads its header; false unless it opens, is long enough for a header
// and a size table, and begins with "ud0".
bool OpenStoredHeader(const WCHAR* path, File& f, long long& fileSize, BYTE (&bytes)[UserDictHeaderSize])
{
    f = OpenForReading(path);
    if (!f)
        return false;
    fileSize = FileSize(f.get());
    return fileSize >= UserDictSectionsOffset && ReadExactly(f.get(), bytes, sizeof bytes) && HasUserDictSignature(bytes);
}

// Sections read from a file, freed unless they are handed over.
struct ReadSections {
    BYTE* buffer[UserDictSectionCount] = {};
    LONG capacity[UserDictSectionCount] = {};
    DWORD size[UserDictSectionCount] = {};
    ~ReadSections()
    {
        for (int s = 0; s < UserDictSectionCount; ++s)
            FreeBuffer(buffer[s], capacity[s]);
    }
};

// Reads, for loading, the size table, which must account for exactly the bytes behind it,
// and the sections.
bool ReadSectionsOf(std::FILE* f, long long fileSize, ReadSections& out)
{
    BYTE table[UserDictSizeTableSize];
    if (!ReadExactly(f, table, sizeof table))
        return false;
    unsigned long long total = 0;
    for (int s = 0; s < UserDictSectionCount; ++s) {
        out.size[s] = ReadLe32(table + 4 * s);
        if (out.size[s] > 0x7FFFFFFF)
            return false;
        total += out.size[s];
    }
    if (total != static_cast<unsigned long long>(fileSize) - UserDictSectionsOffset)
        return false;
    for (int s = 0; s < UserDictSectionCount; ++s) {
        if (out.size[s] == 0)
            continue;
        out.capacity[s] = static_cast<LONG>(out.size[s]);
        if (AllocBuffer(out.buffer[s], out.capacity[s]) == 0) {
            out.capacity[s] = 0;
            return false;
        }
        if (!ReadExactly(f, out.buffer[s], out.size[s]))
            return false;
    }
    return true;
}

bool CheckRead(const ReadSections& read)
{
    UserDictSections view;
    for (int s = 0; s < UserDictSectionCount; ++s) {
        view.data[s] = read.buffer[s];
        view.size[s] = read.size[s];
    }
    return CheckUserDictSections(view);
}

} // namespace

int CUserDict::Load(const WCHAR* path)
{
    // The stored header first: a file that is no user dictionary is not read further.
    File f;
    long long fileSize = 0;
    BYTE bytes[UserDictHeaderSize];
    if (!OpenStoredHeader(path, f, fileSize, bytes))
        return 0;
    // The sections, each checked against the size table and against each other.
    ReadSections read;
    if (!ReadSectionsOf(f.get(), fileSize, read) || !CheckRead(read))
        return 0;
    // Room for the sorted indexes, one entry per word.
    BYTE* newIndex[2] = {nullptr, nullptr};
    LONG newIndexCapacity[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const LONG entries = static_cast<LONG>(read.size[SectionWords + i] / WordRecordSize);
        newIndexCapacity[i] = 4 * entries;
        if (entries != 0 && AllocBuffer(newIndex[i], newIndexCapacity[i]) == 0) {
            if (i == 1)
                FreeBuffer(newIndex[0], newIndexCapacity[0]);
            return 0;
        }
    }
    // Only now, with everything read and checked, the old contents go.
    FreeContents();
    ParseUserDictHeader(bytes, header);
    for (int s = 0; s < UserDictSectionCount; ++s) {
        section[s] = read.buffer[s];
        capacity[s] = read.capacity[s];
        used[s] = static_cast<LONG>(read.size[s]);
        read.buffer[s] = nullptr;
        read.capacity[s] = 0;
    }
    for (int i = 0; i < 2; ++i) {
        index[i] = newIndex[i];
        indexCapacity[i] = newIndexCapacity[i];
        indexUsed[i] = 0;
    }
    RebuildIndex();
    return 1;
}

bool CUserDict::ReadHeader(const WCHAR* path)
{
    File f = OpenForReading(path);
    BYTE bytes[UserDictHeaderSize];
    if (!f || !ReadExactly(f.get(), bytes, sizeof bytes) || !HasUserDictSignature(bytes))
        return false;
    ParseUserDictHeader(bytes, header);
    return true;
}

int CUserDict::Save(const WCHAR* path)
{
    UserDictFileSink sink;
    return Save(path, sink);
}

int CUserDict::Save(const WCHAR* path, UserDictFileSink& sink)
{
    BYTE bytes[UserDictHeaderSize];
    SerialiseUserDictHeader(header, bytes);
    BYTE table[UserDictSizeTableSize];
    FilePiece pieces[2 + UserDictSectionCount] = {{bytes, sizeof bytes}, {table, sizeof table}};
    for (int s = 0; s < UserDictSectionCount; ++s) {
        WriteLe32(table + 4 * s, static_cast<DWORD>(used[s]));
        pieces[2 + s] = {section[s], static_cast<std::size_t>(used[s])};
    }
    return WriteFileReplacing(path, pieces, 2 + UserDictSectionCount, sink);
}

int CUserDict::SaveHeader(const WCHAR* path)
{
    UserDictFileSink sink;
    return SaveHeader(path, sink);
}

int CUserDict::SaveHeader(const WCHAR* path, UserDictFileSink& sink)
{
    // The rest of the file as it stands; a file that is no user dictionary is left alone.
    std::vector<BYTE> rest;
    {
        File f;
        long long fileSize = 0;
        BYTE old[UserDictHeaderSize];
        if (!OpenStoredHeader(path, f, fileSize, old))
            return 0;
        rest.resize(static_cast<std::size_t>(fileSize - UserDictHeaderSize));
        if (!ReadExactly(f.get(), rest.data(), rest.size()))
            return 0;
    }
    BYTE bytes[UserDictHeaderSize];
    SerialiseUserDictHeader(header, bytes);
    const FilePiece pieces[2] = {{bytes, sizeof bytes}, {rest.data(), rest.size()}};
    return WriteFileReplacing(path, pieces, 2, sink);
}
