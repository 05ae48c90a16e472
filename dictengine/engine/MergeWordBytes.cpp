#include "dictengine/engine/MergeWordBytes.h"

namespace {

constexpr int KeyBytes = 512;

} // namespace

void MergeWordBytes::Start(DWORD source, std::vector<std::string> words, SortKeyFunction keyFunction)
{
    Clear();
    bytes = std::move(words);
    keyOffsets.reserve(bytes.size() + 1);
    heads.reserve(bytes.size());
    hasKey.reserve(bytes.size());
    keyOffsets.push_back(0);
    BYTE key[KeyBytes];
    for (const std::string& word : bytes) {
        const int length = keyFunction != nullptr ? keyFunction(word.c_str(), key, KeyBytes) : -1;
        hasKey.push_back(length >= 0);
        if (length > 0)
            keys.insert(keys.end(), key, key + length);
        heads.push_back(length >= 0 ? SortKeyHead(key, length) : 0);
        keyOffsets.push_back(static_cast<DWORD>(keys.size()));
    }
    forSource = source;
}

void MergeWordBytes::Clear()
{
    forSource = 0;
    bytes.clear();
    keys.clear();
    keyOffsets.clear();
    heads.clear();
    hasKey.clear();
}
