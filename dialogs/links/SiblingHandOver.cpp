#include "dialogs/links/SiblingHandOver.h"

#include "dialogs/common/HelpContents.h"
#include "dialogs/links/OnlineLoadDlg.h"
#include "dictengine/language/RtlText.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/WideString.h"
#include "resources/lang/MakerSite.h"

#include <algorithm>

// The library's word record, field for field as the library lays it out.
struct RelatedWord {
    WORD language;
    LPWSTR text;
    LPWSTR partOfSpeech;
    LPWSTR gender;
    LPWSTR transcription;
};

namespace {

constexpr size_t kPathChars = 260;
constexpr size_t kTextChars = 256;
constexpr LanguageId kHebrew = 13;
constexpr const char16_t* kMemorixExchange = u"KZMX";

SiblingLanguages PairLanguages(const CAppSettings& settings)
{
    return {static_cast<WORD>(settings.GetLanguageId(TRUE) & 0x3FF),
            static_cast<WORD>(settings.GetLanguageId(FALSE) & 0x3FF)};
}

// Whether the library is there and knows the program's path for the pair; the languages
// come back as the library leaves them.
BOOL FindProgram(const SiblingContext& c, SiblingProgram program, SiblingLanguages& languages,
                 std::u16string* path)
{
    if (c.related == nullptr || c.related->GetModule() == nullptr || c.related->GetRelatedSoftwarePath == nullptr)
        return FALSE;
    WCHAR buffer[kPathChars] = {};
    if (c.related->GetRelatedSoftwarePath(static_cast<DWORD>(program), &languages.first, &languages.second,
                                          buffer) != 0)
        return FALSE;
    if (path != nullptr)
        *path = buffer;
    return TRUE;
}

std::u16string WindowTitle(HWND window)
{
    WCHAR title[kPathChars] = {};
    if (window != nullptr)
        GetWindowTextW(window, title, static_cast<int>(kPathChars));
    return title;
}

// Reversed with its bracket pairs exchanged: a right-to-left word as it reads on screen.
std::u16string Mirrored(std::u16string text)
{
    ReverseAndMirror(text.data());
    return text;
}

void WriteRecord(const SiblingContext& c, WORD language, DWORD tag, const WCHAR* text, const WCHAR* partOfSpeech,
                 const WCHAR* gender, const WCHAR* transcription)
{
    if (c.related->AddWordInRelated == nullptr)
        return;
    WCHAR empty[1] = {};
    WCHAR t[kTextChars] = {};
    WCHAR p[kTextChars] = {};
    WCHAR g[kTextChars] = {};
    WCHAR s[kTextChars] = {};
    WideCopy(t, kTextChars, text != nullptr ? text : empty);
    WideCopy(p, kTextChars, partOfSpeech != nullptr ? partOfSpeech : empty);
    WideCopy(g, kTextChars, gender != nullptr ? gender : empty);
    WideCopy(s, kTextChars, transcription != nullptr ? transcription : empty);
    RelatedWord record{language, t, p, g, s};
    c.related->AddWordInRelated(&record, tag);
}

} // namespace

std::u16string SiblingProductTitle(SiblingProgram program)
{
    return program == SiblingProgram::Memorix ? u"Talvarenix Memorix 2008" : u"Talvarenix Locutor 2008";
}

std::u16string SiblingWebPage(SiblingProgram program)
{
    const std::u16string site = u"http://" MAKER_WEB_HOST "/";
    return site + (program == SiblingProgram::Memorix ? u"Pocket-PC-Language-Learning-Software-items/?mobile=yes"
                                                      : u"Pocket-PC-Travel-Software-items/?mobile=yes");
}

std::u16string RelatedHelpPage(const CAppSettings& settings)
{
    return WithoutFirstBrackets(u"file:\\windows\\kz" + settings.GetPairCode() + u"-related.htm");
}

void ShowSiblingOffer(const SiblingContext& c, SiblingProgram program)
{
    COnlineLoadDLG page(nullptr);
    page.SetLangBase(c.strings);
    page.SetSkinBase(c.skin);
    page.SetSettings(c.settings);
    page.SetAppModule(c.appModule);
    page.SetProductTitle(SiblingProductTitle(program));
    page.SetHelpPage(c.settings != nullptr ? RelatedHelpPage(*c.settings) : std::u16string());
    page.SetWebPage(SiblingWebPage(program));
    page.DoModal();
}

BOOL HandOverToMemorix(const SiblingContext& c, DWORD blockCharacters, const RecordWriter& writeRecords)
{
    SiblingLanguages languages = PairLanguages(*c.settings);
    std::u16string path;
    if (!FindProgram(c, SiblingProgram::Memorix, languages, &path)) {
        ShowSiblingOffer(c, SiblingProgram::Memorix);
        return FALSE;
    }
    // A block still open from an earlier hand-over is restarted by this call; its status
    // is not needed: the library refuses the records of a block it could not make.
    if (c.related->InitRelated != nullptr)
        c.related->InitRelated(WindowTitle(c.requestWindow).c_str(), kMemorixExchange, blockCharacters);
    if (writeRecords)
        writeRecords(languages);
    STARTUPINFOW startup{};
    startup.cb = kStartupInfoSize;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    } else if (c.related->EndRelated != nullptr) {
        c.related->EndRelated();
    }
    return TRUE;
}

BOOL HandWordListToMemorix(const SiblingContext& c, DWORD blockCharacters, const std::vector<std::u16string>& words)
{
    return HandOverToMemorix(c, blockCharacters, [&](const SiblingLanguages& l) {
        AddWordListToRelated(words, c.engine, c.related, l.first, l.second);
    });
}

BOOL HandHistoryToMemorix(const SiblingContext& c)
{
    return HandOverToMemorix(c, kListBlockSize, [&](const SiblingLanguages& l) {
        AddHistoryToRelated(c.settings, c.engine, c.related, l.first, l.second, u"");
    });
}

BOOL HandWordEntryToMemorix(const SiblingContext& c, LONG headwordIndex, const std::u16string* articleWord)
{
    SiblingLanguages languages = PairLanguages(*c.settings);
    if (!FindProgram(c, SiblingProgram::Memorix, languages, nullptr)) {
        ShowSiblingOffer(c, SiblingProgram::Memorix);
        return FALSE;
    }
    if (articleWord != nullptr && articleWord->empty())
        return TRUE;
    CDictEngine* engine = c.engine;
    if (!engine->SelectHeadword(headwordIndex))
        return TRUE;
    WCHAR headword[kTextChars] = {};
    WCHAR headwordTranscription[kTextChars] = {};
    WordDetails details;
    details.text = headword;
    details.transcription = headwordTranscription;
    engine->GetHeadwordDetails(&details);
    headword[kTextChars - 1] = 0;
    headwordTranscription[kTextChars - 1] = 0;
    const BOOL direction1 = engine->IsDirection1();
    const int targetSide = direction1 ? 1 : 0;
    const bool targetRtl = c.settings->rtl[targetSide] != 0 && c.settings->lang[targetSide].id != kHebrew;
    return HandOverToMemorix(c, kWordBlockSize, [&](const SiblingLanguages& l) {
        const WORD sourceLanguage = direction1 ? l.first : l.second;
        const WORD targetLanguage = direction1 ? l.second : l.first;
        const DWORD sourceTag = direction1 ? 1 : 2;
        const DWORD targetTag = direction1 ? 2 : 1;
        const LONG sources = engine->GetEntrySourceCount();
        for (LONG k = 0; k < sources; ++k) {
            engine->SelectEntrySource(k);
            const LONG translations = engine->GetTranslationCount();
            for (LONG t = 0; t < translations; ++t) {
                WCHAR text[kTextChars] = {};
                TranslationItem item;
                item.text = text;
                if (!engine->GetTranslation(t, &item))
                    continue;
                text[kTextChars - 1] = 0;
                WCHAR scratch[kTextChars] = {};
                WCHAR transcription[kTextChars] = {};
                WordDetails td;
                td.text = scratch;
                td.transcription = transcription;
                engine->GetTranslationDetails(t, &td);
                transcription[kTextChars - 1] = 0;
                if (articleWord != nullptr) {
                    bool equal = *articleWord == text;
                    if (!equal && targetRtl) {
                        WCHAR display[kTextChars] = {};
                        WideCopy(display, kTextChars, text);
                        MakeArabicDisplay(display);
                        std::u16string shown(display);
                        std::reverse(shown.begin(), shown.end());
                        equal = *articleWord == shown;
                    }
                    if (!equal)
                        continue;
                }
                WriteRecord(c, sourceLanguage, sourceTag, headword, nullptr, nullptr, headwordTranscription);
                WriteRecord(c, targetLanguage, targetTag, text, item.pos, item.gender, transcription);
            }
        }
    });
}

BOOL FindPhrasesInLocutor(const SiblingContext& c, const std::u16string& listWord, const std::u16string* articleWord)
{
    SiblingLanguages languages = PairLanguages(*c.settings);
    if (!FindProgram(c, SiblingProgram::Locutor, languages, nullptr)) {
        ShowSiblingOffer(c, SiblingProgram::Locutor);
        return FALSE;
    }
    std::u16string word;
    if (articleWord != nullptr) {
        word = *articleWord;
    } else {
        word = listWord;
        const int sourceSide = c.engine != nullptr && !c.engine->IsDirection1() ? 1 : 0;
        if (c.settings->rtl[sourceSide] != 0 && c.settings->lang[sourceSide].id != kHebrew)
            word = Mirrored(word);
    }
    // A list word is in the source language of the settings' direction, an article word in
    // the other one.
    const bool firstLanguage = (c.settings->direct_save != 0) == (articleWord == nullptr);
    const DWORD language = firstLanguage ? languages.first : languages.second;
    if (c.related->SendWordToRelatedSoftware != nullptr)
        c.related->SendWordToRelatedSoftware(static_cast<DWORD>(SiblingProgram::Locutor), &languages.first,
                                             &languages.second, language, word.c_str());
    return TRUE;
}
