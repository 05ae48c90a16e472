#include "mainwnd/lookup/HeadwordTranslations.h"

namespace {
constexpr int kTextCapacity = 512;
constexpr int kTranslationCapacity = 256;
} // namespace

void GetHeadwordAndTranslations(CDictEngine& engine, LONG index, std::vector<CString>* translations, CString* word)
{
    translations->clear();
    word->Empty();
    if (!engine.SelectHeadword(index))
        return;
    WCHAR text[kTextCapacity] = {};
    WCHAR transcription[kTextCapacity] = {};
    WordDetails details;
    details.text = text;
    details.transcription = transcription;
    if (engine.GetHeadwordDetails(&details))
        *word = text;
    const LONG pairs = engine.GetEntrySourceCount();
    for (LONG pair = 0; pair < pairs; ++pair) {
        if (!engine.SelectEntrySource(pair))
            continue;
        const LONG count = engine.GetTranslationCount();
        for (LONG t = 0; t < count; ++t) {
            WCHAR translation[kTranslationCapacity] = {};
            TranslationItem item;
            item.text = translation;
            if (engine.GetTranslation(t, &item))
                translations->push_back(CString(translation));
        }
    }
    engine.SelectEntrySource(0);
}

BOOL ChooseHomonymByTranslation(CDictEngine& engine, BOOL forward, LONG* index, const CString& fromWord,
                                const CString& word)
{
    LONG i = *index;
    CString t = word;
    std::vector<CString> translations;
    const LONG count = engine.GetHeadwordCount();
    for (;;) {
        // A walk past either end of the list ends as a headword of another text would.
        if (t.CompareNoCase(word) != 0 || i < 0 || i >= count)
            return FALSE;
        GetHeadwordAndTranslations(engine, i, &translations, &t);
        for (const CString& translation : translations) {
            if (translation == fromWord) {
                *index = i;
                return TRUE;
            }
        }
        i += forward ? 1 : -1;
    }
}

std::u16string FirstTranslationOf(CDictEngine& engine, LONG index)
{
    if (index < 0 || index >= engine.GetHeadwordCount() || !engine.SelectHeadword(index))
        return {};
    if (engine.GetTranslationCount() <= 0)
        return {};
    WCHAR translation[kTranslationCapacity] = {};
    TranslationItem item;
    item.text = translation;
    if (!engine.GetTranslation(0, &item))
        return {};
    return std::u16string(translation);
}
