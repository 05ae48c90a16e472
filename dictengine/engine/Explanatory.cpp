// The English explanatory data set: English headwords of its first list, definition lines
// of its second, linked with the line's part of speech. Its article is shown after the
// translations of an English headword looked up in direction 1.

#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/DictEngineInternal.h"

#include "dictengine/language/CodePages.h"
#include "dictengine/language/Collation.h"
#include "dictengine/dataset/GrowableBuffer.h"
#include "platform/kernel/WideString.h"

#include <cstring>
#include <new>

namespace {

constexpr LanguageId English = 9;
constexpr LONG PoolStep = 5000;

} // namespace

int CDictEngine::OpenExplanatory(const WCHAR* list1, const WCHAR* list2, const WCHAR* links1, const WCHAR* links2,
                                 const WCHAR* posTable)
{
    if (language[0] != English)
        return 0;
    char p[5][256];
    explanation.count = 0;
    if (explanatorySet.IsOpened())
        explanatorySet.Close();
    const int opened = explanatorySet.Open(PathBytesOf(list1, p[0]), CompareWestern, PathBytesOf(list2, p[1]),
                                           CompareWestern, PathBytesOf(links1, p[2]), PathBytesOf(links2, p[3]),
                                           nullptr, PathBytesOf(posTable, p[4]), nullptr, nullptr, nullptr, nullptr);
    return opened ? 1 : 0;
}

void CDictEngine::CheckExplanation()
{
    explanationPresent = 0;
    if (direction != 1 || language[0] != English || !explanatorySet.IsOpened())
        return;
    WCHAR text[256];
    if (!GetHeadwordText1(headword, text, FALSE))
        return;
    char t[256];
    t[0] = 0;
    WideToCodePage(1252, 0, text, -1, t, sizeof(t), nullptr, nullptr);
    t[255] = 0;
    explanationHeadword = explanatorySet.FindHeadword(1, t);
    const char* found = explanationHeadword >= 0 ? explanatorySet.GetHeadword(1, explanationHeadword) : nullptr;
    if (found != nullptr && std::strcmp(found, t) == 0)
        explanationPresent = 1;
}

int CDictEngine::GetExplanation(ExplanationList** out)
{
    if (out == nullptr || direction != 1 || language[0] != English || !explanationPresent)
        return 0;
    const LONG n = explanatorySet.GetItemCount(1, explanationHeadword);
    if (n < 0)
        return 0;
    delete[] explanation.items;
    explanation.items = n > 0 ? new (std::nothrow) ExplanationItem[n] : nullptr;
    explanation.count = 0;
    explanation.poolUsed = 0;
    if (n > 0 && explanation.items == nullptr)
        return 0;

    // Line offsets in characters first: the pool may move while it grows.
    DWORD offsets[255];
    for (LONG i = 0; i < n; ++i) {
        const LONG target = explanatorySet.GetItemTarget(1, explanationHeadword, i);
        WCHAR line[256] = {};
        if (const char* text = explanatorySet.GetHeadword(2, target); text != nullptr)
            CodePageToWide(1252, 0, text, -1, line, 256);
        line[255] = 0;
        const LONG chars = static_cast<LONG>(WideLength(line)) + 1;
        const LONG needed = static_cast<LONG>((explanation.poolUsed + chars) * sizeof(WCHAR));
        if (needed > explanation.poolCapacity) {
            LONG size = explanation.poolCapacity + PoolStep;
            while (size < needed)
                size += PoolStep;
            int grown = 0;
            if (explanation.pool == nullptr) {
                explanation.poolCapacity = size;
                grown = AllocBuffer(explanation.pool, explanation.poolCapacity);
                if (!grown)
                    explanation.poolCapacity = 0;
            } else {
                grown = GrowBuffer(explanation.pool, explanation.poolCapacity, size);
            }
            if (!grown)
                return 0;
        }
        std::memcpy(explanation.pool + explanation.poolUsed * sizeof(WCHAR), line, sizeof(WCHAR) * chars);
        offsets[i] = explanation.poolUsed;
        explanation.poolUsed += static_cast<DWORD>(chars);

        ExplanationItem& item = explanation.items[i];
        item.pos[0] = 0;
        const char* pos = explanatorySet.GetPosName(explanatorySet.GetItemPos(1, explanationHeadword, i));
        if (pos != nullptr) {
            CodePageToWide(1252, 0, pos, -1, item.pos, 8);
            item.pos[7] = 0;
        }
    }
    for (LONG i = 0; i < n; ++i)
        explanation.items[i].text = reinterpret_cast<const WCHAR*>(explanation.pool) + offsets[i];
    explanation.count = static_cast<DWORD>(n);
    *out = &explanation;
    return 1;
}
