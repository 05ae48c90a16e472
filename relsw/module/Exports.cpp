// The thirteen exports of relsw_8. The exchange is one per process, held here for the
// life of the library; the look-up and the start keep no state.

#include "relsw/ProductTable.h"
#include "relsw/RelatedExchange.h"
#include "relsw/RelatedSoftware.h"
#include "relsw/RelatedWordRecord.h"
#include "relsw/SiblingPrograms.h"

#include "platform/kernel/WideString.h"

#define RELSW_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

RelatedExchange& Exchange()
{
    static RelatedExchange exchange(DeviceWindows());
    return exchange;
}

} // namespace

RELSW_EXPORT DWORD InitRelated(LPCWSTR header, LPCWSTR name, DWORD sizeInCharacters)
{
    return Exchange().Init(header, name, sizeInCharacters);
}

RELSW_EXPORT DWORD OpenRelated(LPCWSTR name)
{
    return Exchange().Open(name);
}

RELSW_EXPORT DWORD AddDataToRelated(LPCVOID data, DWORD length, DWORD tag)
{
    return Exchange().AddData(data, length, tag);
}

RELSW_EXPORT DWORD GetDataFromRelated(DWORD* tag, LPVOID buffer, DWORD* length)
{
    return Exchange().GetData(tag, buffer, length);
}

RELSW_EXPORT DWORD EndRelated()
{
    return Exchange().End();
}

RELSW_EXPORT DWORD AddWordInRelated(const RelatedWord* word, DWORD tag)
{
    return Exchange().AddWord(word, tag);
}

RELSW_EXPORT DWORD GetWordInRelated(RelatedWord* word, DWORD* tag)
{
    return Exchange().GetWord(word, tag);
}

RELSW_EXPORT DWORD FreeWordBuffer(RelatedWord* word)
{
    if (word != nullptr)
        FreeWordTexts(*word);
    return RELATED_OK;
}

RELSW_EXPORT DWORD FFlushRelated()
{
    return Exchange().Flush();
}

RELSW_EXPORT DWORD SetEndOfRelated()
{
    return Exchange().SetEnd();
}

RELSW_EXPORT DWORD GetDataInMem()
{
    return Exchange().DataInMemory();
}

RELSW_EXPORT DWORD GetRelatedSoftwarePath(DWORD kind, WORD* firstLanguage, WORD* secondLanguage, LPWSTR path)
{
    if (kind > kHighestProductKind)
        return RELATED_BAD_ARGUMENT;
    if (firstLanguage == nullptr || secondLanguage == nullptr || path == nullptr)
        return RELATED_BAD_ARGUMENT;
    std::u16string found;
    const DWORD status = FindSiblingProgram(kind, *firstLanguage, *secondLanguage, found);
    if (status == RELATED_OK)
        WideCopy(path, kProgramPathCapacity, found.c_str());
    return status;
}

RELSW_EXPORT DWORD SendWordToRelatedSoftware(DWORD kind, WORD* firstLanguage, WORD* secondLanguage, DWORD language,
                                             LPCWSTR word)
{
    if (firstLanguage == nullptr || secondLanguage == nullptr)
        return 0;
    const bool sideOne = language == *firstLanguage;
    if (!sideOne && language != *secondLanguage)
        return 0;
    std::u16string path;
    if (FindSiblingProgram(kind, *firstLanguage, *secondLanguage, path) != RELATED_OK)
        return 0;
    const WORD number = sideOne ? *firstLanguage : *secondLanguage;
    return StartSiblingProgram(path, SiblingCommandLine(number, word)) ? 1 : 0;
}
