#include "platform/resources/ResourceBitmap.h"

#include "platform/resources/ResourceBytes.h"

#include <cstdint>
#include <limits>

namespace {

bool IsSupportedBitCount(WORD bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

} // namespace

bool ParseBitmapResource(const BYTE* data, size_t size, BitmapResource& bitmap)
{
    bitmap = {};
    ResourceBytes bytes(data, size);
    DWORD headerSize, compression, imageSize, coloursUsed, coloursImportant;
    LONG width, height, xPerMetre, yPerMetre;
    WORD planes, bitCount;
    if (!bytes.ReadDword(headerSize) || !bytes.ReadLong(width) || !bytes.ReadLong(height) || !bytes.ReadWord(planes)
        || !bytes.ReadWord(bitCount) || !bytes.ReadDword(compression) || !bytes.ReadDword(imageSize)
        || !bytes.ReadLong(xPerMetre) || !bytes.ReadLong(yPerMetre) || !bytes.ReadDword(coloursUsed)
        || !bytes.ReadDword(coloursImportant))
        return false;
    if (headerSize != kBitmapInfoHeaderSize || width <= 0 || height == 0
        || height == std::numeric_limits<LONG>::min() || planes != 1 || !IsSupportedBitCount(bitCount)
        || compression != kBitmapCompressionNone)
        return false;
    DWORD tableLimit = bitCount <= 8 ? (1u << bitCount) : 0;
    if (coloursUsed > tableLimit && bitCount <= 8)
        return false;
    DWORD colourCount = coloursUsed != 0 ? coloursUsed : tableLimit;
    // Colours beyond the pixels' reach are allowed for deeper bitmaps, as an optimised
    // palette; they only have to fit in the data.
    std::uint64_t tableBytes = std::uint64_t{colourCount} * 4;
    std::uint64_t stride = (std::uint64_t{static_cast<DWORD>(width)} * bitCount + 31) / 32 * 4;
    std::uint64_t rows = height < 0 ? -std::int64_t{height} : height;
    if (tableBytes > bytes.remaining() || stride * rows > bytes.remaining() - tableBytes
        || stride > std::numeric_limits<DWORD>::max())
        return false;
    bitmap.width = width;
    bitmap.height = static_cast<LONG>(rows);
    bitmap.bottomUp = height > 0;
    bitmap.bitCount = bitCount;
    bitmap.colourCount = colourCount;
    bitmap.colours = colourCount != 0 ? bytes.here() : nullptr;
    bitmap.stride = static_cast<DWORD>(stride);
    bitmap.bits = bytes.here() + tableBytes;
    return true;
}
