#pragma once
// What the jumps and the history read of a headword through the engine: its text with
// the texts of its translations, the homonym that lists a given translation, and the
// first translation that the history stores with a looked-up word.
//
// Threads: user-interface thread; each call moves the engine's selection.

#include "dictengine/engine/DictEngine.h"
#include "platform/afx/AfxString.h"

#include <string>
#include <vector>

// Selects headword index and gives its text (empty when it cannot be selected) and the
// texts of all its translations from every entry source of the merged entry, failed reads
// skipped; entry source 0 is current again afterwards.
void GetHeadwordAndTranslations(CDictEngine& engine, LONG index, std::vector<CString>* translations, CString* word);

// Among the headwords from *index on (forward) or back from it that read like word
// (ignoring case), the first whose translations include fromWord exactly; *index becomes
// it. FALSE when the run of such headwords ends first; the walk examines one headword
// beyond the run before it gives up.
BOOL ChooseHomonymByTranslation(CDictEngine& engine, BOOL forward, LONG* index, const CString& fromWord,
                                const CString& word);

// The text of translation 0 of headword index of the current source, empty when the
// index lies outside the headwords or the headword has no translation.
std::u16string FirstTranslationOf(CDictEngine& engine, LONG index);
