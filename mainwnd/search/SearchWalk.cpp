#include "mainwnd/search/SearchWalk.h"

#include "dictengine/language/RtlText.h"
#include "mainwnd/lookup/ItemMarkup.h"
#include "platform/kernel/WideString.h"

#include <algorithm>

namespace {
constexpr int kTextCapacity = 512;
}

LONG SearchProgressStep(LONG count) { return std::max<LONG>(1, count / 100); }

int WalkHeadwordsContaining(CDictEngine& engine, const CString& text, const SearchWalkOptions& options,
                            const SearchFlags& flags, std::vector<CString>& results, SearchSink& sink)
{
    results.clear();
    const LONG n = engine.GetHeadwordCount();
    const LONG step = SearchProgressStep(n);
    std::vector<WCHAR> headword(kTextCapacity, 0);
    std::vector<WCHAR> detailText(kTextCapacity, 0);
    std::vector<WCHAR> transcription(kTextCapacity, 0);

    // The text is compared in the form the headwords are brought into.
    std::vector<WCHAR> pattern(static_cast<size_t>(text.GetLength()) + 1, 0);
    WideCopy(pattern.data(), pattern.size(), text);
    if (!options.eastAsian && !options.hebrewSource)
        engine.MakeUpper(pattern.data(), options.sourceSide);

    int count = 0;
    for (LONG i = 0; flags.searching && !flags.searchPending && count < kMaxSearchResults && i < n; ++i) {
        headword[0] = 0;
        engine.GetHeadword(i, headword.data());
        if (options.listMode == 2) {
            if (!options.eastAsian) {
                if (options.hebrewSource)
                    StripHebrewPoints(headword.data());
                else
                    engine.MakeUpper(headword.data(), options.sourceSide);
            }
            if (engine.ContainsText(headword.data(), pattern.data(), options.wholeWord ? TRUE : FALSE)) {
                engine.SelectHeadword(i);
                WordDetails details;
                detailText[0] = 0;
                transcription[0] = 0;
                details.text = detailText.data();
                details.transcription = transcription.data();
                engine.GetHeadwordDetails(&details);
                if (options.arabicDisplay) {
                    MakeArabicDisplay(detailText.data());
                    MirrorBrackets(detailText.data());
                }
                results.push_back(BuildItemText(detailText.data(), transcription.data()));
                ++count;
                sink.OnResult(results.back(), count);
            }
        }
        if (i % step == 0 || i == n - 1)
            sink.OnProgress(i - 1);
    }
    return count;
}
