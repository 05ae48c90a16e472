#include "relsw/RelatedWordRecord.h"

#include "platform/kernel/WideString.h"
#include "platform/kernel/ByteOrder.h"

namespace {

LPWSTR RelatedWord::*const kTexts[] = {&RelatedWord::text, &RelatedWord::partOfSpeech, &RelatedWord::gender,
                                       &RelatedWord::transcription};

size_t TextLength(LPCWSTR text)
{
    return text != nullptr ? WideLength(text) : 0;
}

} // namespace

std::vector<BYTE> BuildWordRecord(const RelatedWord& word)
{
    size_t size = 2;
    for (auto field : kTexts)
        size += 2 * TextLength(word.*field) + 2;
    std::vector<BYTE> data(size, 0);
    WriteLe16(data.data(), word.language);
    size_t offset = 2;
    for (auto field : kTexts) {
        const LPCWSTR text = word.*field;
        const size_t length = TextLength(text);
        for (size_t i = 0; i < length; ++i, offset += 2)
            WriteLe16(data.data() + offset, text[i]);
        offset += 2; // the zero, already in place
    }
    return data;
}

DWORD ParseWordRecord(const BYTE* data, size_t length, RelatedWord& word)
{
    for (auto field : kTexts)
        word.*field = nullptr;
    if (length < 2)
        return RELATED_MALFORMED;
    word.language = ReadLe16(data);
    size_t offset = 2;
    for (size_t index = 0; index < 4; ++index) {
        size_t end = offset;
        while (end + 2 <= length && ReadLe16(data + end) != 0)
            end += 2;
        if (end + 2 > length)
            return RELATED_MALFORMED;
        const size_t count = (end - offset) / 2;
        if (count != 0) {
            auto* copy = new WCHAR[count + 1];
            for (size_t i = 0; i < count; ++i)
                copy[i] = ReadLe16(data + offset + 2 * i);
            copy[count] = 0;
            word.*kTexts[index] = copy;
        }
        offset = end + 2;
        if (index < 3 && offset >= length)
            return RELATED_MALFORMED;
    }
    return RELATED_OK;
}

void FreeWordTexts(RelatedWord& word)
{
    for (auto field : kTexts) {
        delete[] (word.*field);
        word.*field = nullptr;
    }
}
