#include "appcore/related/RelatedSoftware.h"

#include "appcore/modules/ModuleFolders.h"
#include "appcore/settings/AppSettings.h"
#include "dictengine/engine/DictEngine.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/WideString.h"

// The library's word record, field for field as the library lays it out.
struct RelatedWord {
    WORD language;
    LPWSTR text;
    LPWSTR partOfSpeech;
    LPWSTR gender;
    LPWSTR transcription;
};

namespace {

constexpr size_t kRecordChars = 256;

template <typename Proc> void Bind(HMODULE module, const char* name, Proc& out)
{
    out = reinterpret_cast<Proc>(GetProcAddressA(module, name));
}

} // namespace

void RelatedSoftware::Load()
{
    std::u16string path = ProgramFilesFolder() + u"\\Talvarenix shared\\relsw_8.dll";
    module = LoadLibraryW(path.c_str());
    if (module == nullptr)
        return;
    Bind(module, "InitRelated", InitRelated);
    Bind(module, "OpenRelated", OpenRelated);
    Bind(module, "AddDataToRelated", AddDataToRelated);
    Bind(module, "GetDataFromRelated", GetDataFromRelated);
    Bind(module, "EndRelated", EndRelated);
    Bind(module, "AddWordInRelated", AddWordInRelated);
    Bind(module, "GetWordInRelated", GetWordInRelated);
    Bind(module, "FreeWordBuffer", FreeWordBuffer);
    Bind(module, "FFlushRelated", FFlushRelated);
    Bind(module, "SetEndOfRelated", SetEndOfRelated);
    Bind(module, "GetDataInMem", GetDataInMem);
    Bind(module, "GetRelatedSoftwarePath", GetRelatedSoftwarePath);
    Bind(module, "SendWordToRelatedSoftware", SendWordToRelatedSoftware);
}

void AddWordPairToRelated(const std::u16string& word, CDictEngine* engine, RelatedSoftware* related,
                          WORD languageSide1, WORD languageSide2)
{
    if (related == nullptr || related->AddWordInRelated == nullptr || engine == nullptr)
        return;
    WCHAR text[kRecordChars] = {};
    WideCopy(text, kRecordChars, word.c_str());
    RelatedWord record{};
    record.text = text;
    const BOOL direction1 = engine->IsDirection1();
    record.language = direction1 ? languageSide1 : languageSide2;
    related->AddWordInRelated(&record, direction1 ? 1 : 2);

    LONG index = 0;
    engine->FindWordOrNearest(text, &index);
    // A word past the last headword comes back one past the end: its nearest headword is
    // the last one.
    const LONG count = engine->GetHeadwordCount();
    if (index >= count)
        index = count - 1;
    if (index < 0)
        index = 0;
    WCHAR translation[kRecordChars] = {};
    if (count > 0 && engine->SelectHeadword(index)) {
        TranslationItem item;
        item.text = translation;
        engine->GetTranslation(0, &item);
    }
    translation[kRecordChars - 1] = 0;
    WideCopy(text, kRecordChars, translation);
    record.language = direction1 ? languageSide2 : languageSide1;
    related->AddWordInRelated(&record, direction1 ? 2 : 1);
}

void AddWordListToRelated(const std::vector<std::u16string>& words, CDictEngine* engine, RelatedSoftware* related,
                          WORD languageSide1, WORD languageSide2)
{
    for (const std::u16string& word : words)
        AddWordPairToRelated(word, engine, related, languageSide1, languageSide2);
}

void AddHistoryToRelated(CAppSettings* settings, CDictEngine* engine, RelatedSoftware* related, WORD languageSide1,
                         WORD languageSide2, const std::u16string& filter)
{
    for (const std::u16string& word : settings->GetHistoryWordsBeginningWith(filter))
        AddWordPairToRelated(word, engine, related, languageSide1, languageSide2);
}
