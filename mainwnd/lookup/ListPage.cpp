#include "mainwnd/lookup/ListPage.h"

#include "dictengine/language/UnicodeCase.h"
#include "mainwnd/lookup/ItemMarkup.h"

#include <algorithm>

LookUpPage PlanLookUpPage(LONG found, LONG count, LONG rows, LONG top, BOOL forceRefill)
{
    const LONG lastPage = count - rows;
    const LONG first = std::max<LONG>(0, std::min(found, lastPage));
    LookUpPage page;
    page.first = first;
    page.refill = forceRefill || first == lastPage || !(top < first && first < top + rows);
    return page;
}

ClampedPage ClampPage(LONG requested, LONG count, LONG rows)
{
    ClampedPage page;
    page.first = requested;
    if (requested + rows > count) {
        page.first = count - rows;
        page.clamped = true;
    }
    page.first = std::max<LONG>(page.first, 0);
    return page;
}

namespace {
CString Lowered(CString text)
{
    LPWSTR p = text.GetBuffer(text.GetLength());
    for (int i = 0; p[i] != 0; ++i)
        p[i] = SimpleLowerCase(p[i]);
    text.ReleaseBuffer();
    return text;
}
} // namespace

int FindResultBeginningWith(const std::vector<CString>& results, const CString& text)
{
    const CString wanted = Lowered(text);
    for (size_t i = 0; i < results.size(); ++i) {
        CString word = results[i];
        if (Lowered(StripItemMarkup(word)).Left(wanted.GetLength()) == wanted)
            return static_cast<int>(i);
    }
    return 0;
}

int FindResultEqualTo(const std::vector<CString>& results, const CString& text)
{
    for (size_t i = 0; i < results.size(); ++i) {
        CString word = results[i];
        if (StripItemMarkup(word).CompareNoCase(text) == 0)
            return static_cast<int>(i);
    }
    return static_cast<int>(results.size());
}
