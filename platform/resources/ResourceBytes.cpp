#include "platform/resources/ResourceBytes.h"

#include "platform/kernel/ByteOrder.h"

WORD ReadWordAt(const BYTE* p) { return ReadLe16(p); }

DWORD ReadDwordAt(const BYTE* p) { return ReadLe32(p); }

bool ResourceBytes::ReadByte(BYTE& value)
{
    if (remaining() < 1)
        return false;
    value = data_[offset_++];
    return true;
}

bool ResourceBytes::ReadWord(WORD& value)
{
    if (remaining() < 2)
        return false;
    value = ReadWordAt(here());
    offset_ += 2;
    return true;
}

bool ResourceBytes::ReadShort(SHORT& value)
{
    WORD raw;
    if (!ReadWord(raw))
        return false;
    value = static_cast<SHORT>(raw);
    return true;
}

bool ResourceBytes::ReadDword(DWORD& value)
{
    if (remaining() < 4)
        return false;
    value = ReadDwordAt(here());
    offset_ += 4;
    return true;
}

bool ResourceBytes::ReadLong(LONG& value)
{
    DWORD raw;
    if (!ReadDword(raw))
        return false;
    value = static_cast<LONG>(raw);
    return true;
}

bool ResourceBytes::ReadZeroTerminated(std::u16string& text)
{
    text.clear();
    for (;;) {
        WORD unit;
        if (!ReadWord(unit))
            return false;
        if (unit == 0)
            return true;
        text.push_back(static_cast<char16_t>(unit));
    }
}

bool ResourceBytes::Skip(size_t count)
{
    if (remaining() < count)
        return false;
    offset_ += count;
    return true;
}

bool ResourceBytes::AlignTo(size_t alignment)
{
    size_t misalignment = offset_ % alignment;
    return misalignment == 0 || Skip(alignment - misalignment);
}
