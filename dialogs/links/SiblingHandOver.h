#pragma once
// The hand-over of words to the maker's sibling programs: the flash-card trainer Memorix
// reads a word list from the exchange block of the related-software library, the phrase
// book Locutor is started with one word on its command line. When the library or the
// program is missing, the offer page of that program is shown instead.
//
// A Memorix hand-over finds the program (product kind 1), opens the block "KZMX" with the
// request window's title as header, lets the caller write its records, and starts the
// program without a command line. The block stays open after a start (the request window
// ends it when the program reports back); a start that fails ends it at once. The word for
// Locutor goes to the library, which passes it as one argument of the program's command
// line, never through a shell.
//
// Threads: user-interface thread only; the context's objects belong to the caller.

#include "appcore/related/RelatedSoftware.h"
#include "appcore/settings/AppSettings.h"
#include "dictengine/engine/DictEngine.h"
#include "resources/lang/LangBase.h"
#include "resources/skin/SkinBase.h"

#include <functional>
#include <string>

struct SiblingContext {
    CAppSettings* settings = nullptr;
    CDictEngine* engine = nullptr;
    RelatedSoftware* related = nullptr;
    HWND requestWindow = nullptr; // its title is the block's header
    LangBase* strings = nullptr;
    SkinBase* skin = nullptr;
    HMODULE appModule = nullptr;  // the application's own resources (the offer pictures)
};

enum class SiblingProgram { Locutor = 0, Memorix = 1 };

constexpr DWORD kWordBlockSize = 8192;
constexpr DWORD kListBlockSize = 16384;

// The languages of the pair as the records carry them: the low ten bits of each side's id,
// the second one replaced by the library with the sibling's own number where it has one.
struct SiblingLanguages {
    WORD first = 0;
    WORD second = 0;
};

// Writes the command's records through the open block, with the languages as the library
// left them.
using RecordWriter = std::function<void(const SiblingLanguages&)>;

// The Memorix hand-over. TRUE when Memorix was found (whether or not it started); FALSE
// when the offer page was shown instead.
BOOL HandOverToMemorix(const SiblingContext& context, DWORD blockCharacters, const RecordWriter& writeRecords);

// The history window's and the main dialog's lists: a word pair for each word.
BOOL HandWordListToMemorix(const SiblingContext& context, DWORD blockCharacters,
                           const std::vector<std::u16string>& words);
// "Add history to Memorix": every non-empty history word, oldest first.
BOOL HandHistoryToMemorix(const SiblingContext& context);
// "Add word to Memorix" of the main dialog: the full entry of headword index of the current
// source: for each translation of each source the headword record and the translation
// record. With a tapped article word (articleWord non-null) an empty word does nothing
// and only the translations equal to it are handed over.
BOOL HandWordEntryToMemorix(const SiblingContext& context, LONG headwordIndex, const std::u16string* articleWord);

// "Find phrases with this word in Locutor". listWord is the word list's current word with
// its markup cut, shown reversed on a right-to-left side other than Hebrew; articleWord the
// tapped word of the article when the command came from there.
BOOL FindPhrasesInLocutor(const SiblingContext& context, const std::u16string& listWord,
                          const std::u16string* articleWord);

// The help page of the offer page: "file:\windows\kz" + pair code + "-related.htm".
std::u16string RelatedHelpPage(const CAppSettings& settings);
// Shows the offer page of the program, modally.
void ShowSiblingOffer(const SiblingContext& context, SiblingProgram program);
// The program's page on the maker's site.
std::u16string SiblingWebPage(SiblingProgram program);
std::u16string SiblingProductTitle(SiblingProgram program);
