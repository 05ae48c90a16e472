// Reading and writing the pair state file, field by field in little-endian order.

#include "mainwnd/dialog/PairStateFile.h"

#include "platform/kernel/ByteOrder.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"

#include <algorithm>

UserDictEntry MakeUserDictEntry(const std::u16string& path, DWORD enabled)
{
    UserDictEntry entry;
    const size_t units = std::min(path.size(), kUserDictPathUnits - 1);
    std::copy_n(path.begin(), units, entry.path);
    entry.enabled = enabled;
    return entry;
}

std::u16string PairStateFilePath(const std::u16string& appFolder, const std::u16string& code1,
                                 const std::u16string& code2)
{
    return appFolder + u"QX" + code1 + code2 + u".ini";
}

namespace {

bool FileFound(const WCHAR* path)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

bool ReadExactly(HANDLE file, BYTE* out, DWORD size)
{
    DWORD read = 0;
    return ReadFile(file, out, size, &read, nullptr) && read == size;
}

} // namespace

std::vector<UserDictEntry> ReadPairState(const std::u16string& path)
{
    std::vector<UserDictEntry> entries;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return entries;
    BYTE countBytes[4];
    if (ReadExactly(file, countBytes, sizeof countBytes)) {
        const DWORD count = ReadLe32(countBytes);
        // A count larger than the file holds stops at the file's end: the records read in
        // full until then stay.
        BYTE record[kUserDictEntryBytes];
        for (DWORD i = 0; i < count && ReadExactly(file, record, sizeof record); ++i) {
            std::u16string text;
            bool ended = false;
            for (size_t u = 0; u < kUserDictPathUnits && !ended; ++u) {
                const WCHAR unit = static_cast<WCHAR>(ReadLe16(record + 2 * u));
                ended = unit == 0;
                if (!ended)
                    text.push_back(unit);
            }
            const DWORD enabled = ReadLe32(record + 2 * kUserDictPathUnits);
            // A path that fills its field without a zero unit cannot be held by an entry, which
            // ends in one: cut, it would name another file. It is dropped, as is an entry
            // whose file is gone.
            if (ended && !text.empty() && FileFound(text.c_str()))
                entries.push_back(MakeUserDictEntry(text, enabled));
        }
    }
    CloseHandle(file);
    return entries;
}

BOOL WritePairState(const std::u16string& path, const std::vector<UserDictEntry>& entries, UserDictFileSink& sink)
{
    std::vector<BYTE> bytes(4 + entries.size() * kUserDictEntryBytes, 0);
    WriteLe32(bytes.data(), static_cast<DWORD>(entries.size()));
    BYTE* at = bytes.data() + 4;
    for (const UserDictEntry& e : entries) {
        for (size_t u = 0; u < kUserDictPathUnits; ++u)
            WriteLe16(at + 2 * u, static_cast<WORD>(e.path[u]));
        WriteLe32(at + 2 * kUserDictPathUnits, e.enabled);
        at += kUserDictEntryBytes;
    }
    const FilePiece piece{bytes.data(), bytes.size()};
    return WriteFileReplacing(path.c_str(), &piece, 1, sink) == 1;
}

BOOL WritePairState(const std::u16string& path, const std::vector<UserDictEntry>& entries)
{
    UserDictFileSink sink;
    return WritePairState(path, entries, sink);
}
