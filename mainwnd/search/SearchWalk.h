#pragma once
// The search worker's walk over the whole merged headword index of the current direction
// for the headwords that contain the typed text, at most kMaxSearchResults of them. Each
// match is read in full (details and transcription), built into a row of the word list's
// form and appended to the result vector; the caller shows the first page while the walk
// goes on and moves its progress bar about a hundred times per walk.
//
// Threads: runs on the search worker's thread. The two flags are shared with the user-
// interface thread, which stops the walk by clearing searching or by setting
// searchPending again; the walk reads both once per headword. While the walk runs, the
// user-interface thread leaves the engine alone (CDictEngine's threading rule) and does
// not touch the result vector.

#include "dictengine/engine/DictEngine.h"
#include "platform/afx/AfxString.h"

#include <atomic>
#include <vector>

constexpr int kMaxSearchResults = 100;

// The flags a search shares between the worker and the user-interface thread (members of
// the main dialog), as the walk reads them: searching is set while a worker runs and is
// its stop signal when cleared; searchPending asks for a worker to start, is cleared by
// the worker when it starts, and stops a running one when set again.
struct SearchFlags {
    const std::atomic<BOOL>& searching;
    const std::atomic<BOOL>& searchPending;
};

// What the walk reports as it goes, on the worker's thread.
class SearchSink {
public:
    // A row was appended to the results; count results are there now.
    virtual void OnResult(const CString& row, int count) = 0;
    // The progress bar's new position.
    virtual void OnProgress(LONG position) = 0;

protected:
    ~SearchSink() = default;
};

// How the source side's headwords are compared with the text.
struct SearchWalkOptions {
    int sourceSide = 1;         // the side whose headwords are walked (1 or 2)
    DWORD listMode = 2;         // only search mode 2 tests headwords; mode 3 walks without testing
    bool eastAsian = false;     // a pair with an East Asian side is compared without case mapping
    bool hebrewSource = false;  // Hebrew headwords are compared without their points
    bool arabicDisplay = false; // an Arabic or Persian source: matches are put into display form
    bool wholeWord = true;      // the option Word (whole words) rather than Subword
};

// The progress step of a walk over count headwords: count / 100, at least 1.
LONG SearchProgressStep(LONG count);

// Walks the headwords with the text (already in stored order). The result vector is
// emptied first. Returns the number of results.
int WalkHeadwordsContaining(CDictEngine& engine, const CString& text, const SearchWalkOptions& options,
                            const SearchFlags& flags, std::vector<CString>& results, SearchSink& sink);
