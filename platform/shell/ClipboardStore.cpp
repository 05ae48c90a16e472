#include "platform/shell/ClipboardStore.h"

#include <cstdint>

namespace {

void PutU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool GetU32(const std::string& in, size_t& pos, std::uint32_t& v)
{
    if (pos > in.size() || in.size() - pos < 4)
        return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[pos + i])) << (8 * i);
    pos += 4;
    return true;
}

} // namespace

ClipboardFormats ParseClipboardStore(const std::string& bytes)
{
    ClipboardFormats formats;
    if (bytes.size() < 4 || bytes.compare(0, 4, "QXCB") != 0)
        return formats;
    size_t pos = 4;
    std::uint32_t count = 0;
    if (!GetU32(bytes, pos, count))
        return formats;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t format = 0, size = 0;
        if (!GetU32(bytes, pos, format) || !GetU32(bytes, pos, size) || bytes.size() - pos < size)
            return ClipboardFormats{};
        formats[format] = bytes.substr(pos, size);
        pos += size;
    }
    if (pos != bytes.size())
        return ClipboardFormats{};
    return formats;
}

std::string SerializeClipboardStore(const ClipboardFormats& formats)
{
    std::string bytes = "QXCB";
    PutU32(bytes, static_cast<std::uint32_t>(formats.size()));
    for (const auto& [format, data] : formats) {
        PutU32(bytes, format);
        PutU32(bytes, static_cast<std::uint32_t>(data.size()));
        bytes += data;
    }
    return bytes;
}
