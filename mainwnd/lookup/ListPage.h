#pragma once
// Where the word list's one page of rows goes: the page a look-up shows for the headword
// it found, the clamping of a page near the end of the list, and the row of the search
// results that a typed text selects. The word list never holds more than one page.

#include "platform/afx/AfxString.h"

#include <vector>

// The page of a look-up that found headword found (a negative result already replaced
// by the list's scroll position top) among count headwords, rows per page: the found
// headword becomes the first row of a freshly filled page, except near the end of the
// list, where the last full page is shown, and except when it is already visible below
// the first row of the page shown, which then stays (refill false).
struct LookUpPage {
    bool refill = false;
    LONG first = 0;
};
LookUpPage PlanLookUpPage(LONG found, LONG count, LONG rows, LONG top, BOOL forceRefill);

// The first row of a page asked to start at requested: at most count - rows, at least 0;
// clamped when it had to move back so that the page is full, and the requested row then
// stays the current one (requested - first).
struct ClampedPage {
    LONG first = 0;
    bool clamped = false;
};
ClampedPage ClampPage(LONG requested, LONG count, LONG rows);

// The index of the first result whose word (markup stripped) begins with text, both
// lower-cased; an empty text matches the first result; 0 when none does.
int FindResultBeginningWith(const std::vector<CString>& results, const CString& text);
// The index of the first result whose word equals text ignoring case; the number of
// results when none does.
int FindResultEqualTo(const std::vector<CString>& results, const CString& text);
