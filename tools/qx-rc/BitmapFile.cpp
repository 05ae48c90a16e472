#include "tools/qx-rc/BitmapFile.h"

#include "platform/resources/ResourceBitmap.h"
#include "platform/resources/ResourceBytes.h"

#include <fstream>
#include <iterator>

namespace {

constexpr size_t kFileHeaderSize = 14;

} // namespace

std::vector<BYTE> ReadWholeFile(const std::string& path, const SourcePosition& at)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScriptError(at, "cannot open '" + path + "'");
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw ScriptError(at, "cannot read '" + path + "'");
    return bytes;
}

std::vector<BYTE> ReadBitmapFile(const std::string& path, const SourcePosition& at)
{
    std::vector<BYTE> file = ReadWholeFile(path, at);
    if (file.size() < kFileHeaderSize + kBitmapInfoHeaderSize || file[0] != 'B' || file[1] != 'M')
        throw ScriptError(at, "'" + path + "' is not a bitmap file");
    DWORD headerSize = ReadDwordAt(file.data() + kFileHeaderSize);
    if (headerSize != kBitmapInfoHeaderSize)
        throw ScriptError(at, "'" + path + "' has a " + std::to_string(headerSize)
                                  + "-byte header; only 40-byte headers are taken");
    // The header tells how big the colour table and the rows are; the rows start where
    // the file header says, which may leave a gap after the table.
    BitmapResource layout;
    if (!ParseBitmapResource(file.data() + kFileHeaderSize, file.size() - kFileHeaderSize, layout))
        throw ScriptError(at, "'" + path + "' is not an uncompressed bitmap of 1, 4, 8, 16, 24 or 32 bits "
                                           "whose colours and rows are all in the file");
    size_t tableEnd = kFileHeaderSize + kBitmapInfoHeaderSize + size_t{layout.colourCount} * 4;
    size_t bitsOffset = ReadDwordAt(file.data() + 10);
    size_t bitsSize = size_t{layout.stride} * static_cast<size_t>(layout.height);
    if (bitsOffset < tableEnd || bitsOffset > file.size() || file.size() - bitsOffset < bitsSize)
        throw ScriptError(at, "'" + path + "' does not hold all its rows where its header says");
    std::vector<BYTE> resource(file.begin() + kFileHeaderSize, file.begin() + static_cast<long>(tableEnd));
    resource.insert(resource.end(), file.begin() + static_cast<long>(bitsOffset),
                    file.begin() + static_cast<long>(bitsOffset + bitsSize));
    return resource;
}
