// The article model: built from the engine in one pass, grouped by dictionary and part of
// speech, with the phrases that follow the headword and the explanatory lines.

#include "controls/article/Article.h"

#include "controls/article/ArticleInternal.h"
#include "controls/article/ArticleLayout.h"
#include "dictengine/language/RtlText.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool ContainsArabicLetter(const std::u16string& text)
{
    for (char16_t c : text)
        if (IsArabicLetter(c))
            return true;
    return false;
}

std::u16string Terminated(const WCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

} // namespace

CArticle::CArticle() = default;
CArticle::~CArticle() = default;

int CArticle::TranslationSide() const { return (settings == nullptr || settings->direct_save) ? 2 : 1; }

BOOL CArticle::TranslationSideRtl() const { return settings != nullptr && settings->rtl[TranslationSide() - 1]; }

LanguageId CArticle::TranslationLanguage() const
{
    return settings ? settings->GetLanguageId(TranslationSide() == 1) : 0;
}

void CArticle::Clear()
{
    sources.clear();
    phrases.clear();
    explanations.clear();
}

void CArticle::Build(LONG index, BOOL allSources, const std::u16string& word)
{
    Clear();
    if (engine == nullptr)
        return;
    engine->SelectHeadword(index);
    const LONG n = allSources ? engine->GetEntrySourceCount() : 1;
    for (LONG pair = 0; pair < n; ++pair) {
        ArticleSource source;
        if (allSources)
            engine->SelectEntrySource(pair);
        BuildSource(pair, source);
        sources.push_back(std::move(source));
    }
    if (allSources)
        engine->SelectEntrySource(0);
    if (!word.empty())
        AddPhrases(index, word, phrases);
    if (explanationsOpen != 0)
        AddExplanations(explanations);
    CheckInDebug();
}

void CArticle::BuildSource(LONG pair, ArticleSource& source)
{
    UserDictInfo info;
    if (engine->GetEntrySourceInfo(pair, &info) && info.path[0] != 0)
        source.sourceName = info.name;

    WCHAR text[256] = {};
    WCHAR transcription[256] = {};
    WordDetails details;
    details.text = text;
    details.transcription = transcription;
    if (engine->GetHeadwordDetails(&details) && details.commentLength != 0 && details.comment != nullptr)
        source.comment.assign(details.comment, details.commentLength);

    // An Arabic-script comment of a right-to-left pair is kept in display form.
    const bool pairRtl = settings != nullptr && (settings->rtl[0] || settings->rtl[1]);
    if (pairRtl && TranslationLanguage() != kHebrew && ContainsArabicLetter(source.comment))
        ReverseRtlRun(source.comment, FALSE, TRUE);

    const LONG count = engine->GetTranslationCount();
    for (LONG t = 0; t < count; ++t) {
        WCHAR translation[256] = {};
        WCHAR detailText[256] = {};
        WCHAR detailTranscription[256] = {};
        TranslationItem item;
        item.text = translation;
        WordDetails translationDetails;
        translationDetails.text = detailText;
        translationDetails.transcription = detailTranscription;
        if (!engine->GetTranslation(t, &item) || !engine->GetTranslationDetails(t, &translationDetails))
            continue;
        const std::u16string key = item.pos;
        TranslationAttrs attrs;
        engine->GetTranslationAttrs(t, &attrs);
        ArticlePosGroup* group = nullptr;
        for (ArticlePosGroup& g : source.groups) {
            if (g.pos == key) {
                group = &g;
                break;
            }
        }
        if (group == nullptr) {
            source.groups.emplace_back();
            group = &source.groups.back();
            group->pos = key;
            group->headwordGender = Terminated(CDictEngine::GetGenderTag(attrs.headwordGender));
        }
        group->translations.push_back(translation);
        group->genders.push_back(item.gender);
        group->transcriptions.push_back(Terminated(translationDetails.transcription));
    }
}

void CArticle::AddPhrases(LONG index, const std::u16string& word, std::vector<std::u16string>& out)
{
    const int side = engine->IsDirection1() ? 1 : 2;
    const bool rtl = settings != nullptr && settings->rtl[side - 1];
    const bool arabicDisplay = rtl && settings->GetLanguageId(side == 1) != kHebrew;
    const std::u16string ltrMark = word + u": ";
    const std::u16string rtlMark = u" :" + word;

    LONG i = index + 1;
    const LONG limit = index + 10;
    bool unlimited = true;
    // Phrase headwords ("word: phrase") follow their word; the walk goes on without limit
    // while they match, and looks at most ten headwords past the word after the first
    // headword that is neither a phrase nor passed over.
    do {
        if (!engine->SelectHeadword(i))
            break;
        WCHAR text[256] = {};
        WCHAR transcription[256] = {};
        WordDetails details;
        details.text = text;
        details.transcription = transcription;
        engine->GetHeadwordDetails(&details);
        std::u16string headword = text;
        if (arabicDisplay) {
            MakeArabicDisplay(text);
            headword = text;
        }
        const bool passedOver = headword.find(word) != std::u16string::npos && headword.size() > word.size() &&
                                std::u16string(u"!?;.").find(headword[word.size()]) != std::u16string::npos;
        if (!passedOver) {
            if (!rtl && headword.find(ltrMark) != std::u16string::npos)
                out.push_back(headword.substr(word.size() + 2));
            else if (rtl && headword.find(rtlMark) != std::u16string::npos && headword.size() >= word.size() + 2)
                out.push_back(headword.substr(0, headword.size() - word.size() - 2));
            else
                unlimited = false;
        }
        ++i;
    } while (unlimited || i < limit);
    engine->SelectHeadword(index);
}

void CArticle::AddExplanations(std::vector<ArticleExplanation>& out)
{
    ExplanationList* list = nullptr;
    if (!engine->GetExplanation(&list) || list == nullptr || list->count == 0)
        return;
    for (DWORD k = 0; k < list->count; ++k) {
        const ExplanationItem& item = list->items[k];
        const std::u16string pos = item.pos;
        ArticleExplanation* target = nullptr;
        for (ArticleExplanation& e : out) {
            if (e.pos == pos) {
                target = &e;
                break;
            }
        }
        if (target == nullptr) {
            out.push_back(ArticleExplanation{pos, {}});
            target = &out.back();
        }
        target->lines.push_back(Terminated(item.text));
    }
}

const char* CArticle::CheckInvariants() const
{
    for (const ArticleSource& source : sources)
        for (const ArticlePosGroup& group : source.groups)
            if (group.genders.size() != group.translations.size() ||
                group.transcriptions.size() != group.translations.size())
                return "a group's translations, genders and transcriptions differ in length";
    return nullptr;
}

void CArticle::CheckInDebug() const
{
#ifndef NDEBUG
    if (const char* broken = CheckInvariants()) {
        std::fprintf(stderr, "CArticle: %s\n", broken);
        std::abort();
    }
#endif
}
