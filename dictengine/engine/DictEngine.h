#pragma once
// The dictionary engine: the read-only data sets of the installed language pair, the
// merged headword index of each side, the word-ending tables, the user-dictionary slots
// and the per-language text functions, with the current direction and source that every
// look-up and retrieval works in.
//
// Sources: 0 all enabled dictionaries merged, 1 the main dictionary alone (no list of its
// own), k + 2 the user dictionary in slot k. Direction 1 looks up side-1 words and shows
// side-2 translations, 2 the reverse.
//
// Threads: the engine has no lock and belongs to the user-interface thread, with two
// exceptions. The main dialog's search worker, while it runs, may call the look-ups and
// retrievals (search, select a headword, read its details, sources and translations); the
// user-interface thread then leaves the selection alone and calls nothing that changes the
// engine (Open, Close, SelectSource, SwapDirection, SetLanguageFunctions, LoadEndings,
// OpenExplanatory or any user-dictionary function). Any thread may call MakeUpper,
// MakeLower and WideToSide at any time after Open: the speaking thread does, to prepare
// its text. They read only the side's language functions, code page, case maps and
// multi-byte flag, which change only in Open, Close and SetLanguageFunctions.
//
// Speed: the data set's headwords are decoded once at open (CDictDataSet), the sort keys
// of each side's headwords are computed once for the side's compare (HeadwordKeys), the
// ending table's blocks are indexed by their letter, a base-form candidate's bytes and key
// are built from the typed word's (UnitBytes, ByteSortKey) and only a candidate that some
// entry equals, told by a search outward from the typed text's position, takes the full
// search, and a merge collects its changes and writes the index once. Each of these gives
// exactly the results of the plain path, which the tests keep reachable
// (DictEngineTestAccess::SetPlainPath) to compare against. The list's rows are read from
// the decoded bytes, and MakeUpper and MakeLower map UTF-16 units through the side's case
// tables (WideCaseMap), with the same results.

#include "dictengine/dataset/DictDataSet.h"
#include "dictengine/engine/ByteSortKey.h"
#include "dictengine/engine/UnitBytes.h"
#include "dictengine/engine/HeadwordKeys.h"
#include "dictengine/engine/MergeView.h"
#include "dictengine/engine/MergeWordBytes.h"
#include "dictengine/language/BytewiseCodePage.h"
#include "dictengine/language/LanguageFunctions.h"
#include "dictengine/language/ScriptTests.h"
#include "dictengine/language/WideCaseMap.h"
#include "dictengine/userdict/UserDict.h"

#include <cstring>
#include <memory>

using Direction = LONG;

constexpr int PosTagCount = 18;
constexpr int GenderTagCount = 13;
constexpr BYTE NoTag = 255;

extern const WCHAR* const PosTags[PosTagCount];
extern const char* const PosTags8[PosTagCount];
extern const WCHAR* const GenderTags[GenderTagCount];

// A translation with its gender and part-of-speech texts; text is the caller's buffer of
// at least 256 characters.
struct TranslationItem {
    WCHAR* text = nullptr;
    WCHAR gender[5] = {};
    WCHAR pos[7] = {};
};

struct TranslationAttrs {
    BYTE headwordGender = NoTag;
    BYTE pos = NoTag;
    BYTE translationGender = NoTag;
};

struct UserDictInfo {
    WCHAR name[30] = {};
    DWORD kind = 0;
    WCHAR author[80] = {};
    WCHAR comment[512] = {};
    BYTE readOnly = 0;
    WCHAR path[256] = {};
    BYTE enabled = 0;
    LanguageId language1 = 0;
    LanguageId language2 = 0;
};

struct UserDictSlot {
    WCHAR path[256] = {};
    CUserDict* dict = nullptr;
    BYTE enabled = 0;
};

// One line of an English explanatory article: the explanatory set's part-of-speech name
// and the line's text in the list's pool.
struct ExplanationItem {
    WCHAR pos[8] = {};
    const WCHAR* text = nullptr;
};

struct ExplanationList {
    DWORD count = 0;
    ExplanationItem* items = nullptr;
    BYTE* pool = nullptr;
    LONG poolCapacity = 0;
    DWORD poolUsed = 0;   // characters
};

class CDictEngine {
public:
    CDictEngine();
    virtual ~CDictEngine();
    CDictEngine(const CDictEngine&) = delete;
    CDictEngine& operator=(const CDictEngine&) = delete;

    // Opening, sources and direction.
    int Open(const WCHAR* list1, const WCHAR* list2, const WCHAR* links1, const WCHAR* links2,
             const WCHAR* transcriptionList1, const WCHAR* transcriptionList2, const WCHAR* transcriptionLinks1,
             const WCHAR* transcriptionLinks2, const WCHAR* genderTable, const WCHAR* posTable, LanguageId language1,
             LanguageId language2, const WCHAR* endings1, const WCHAR* endings2, LONG flags1, LONG flags2);
    void Close();
    int SelectSource(LONG source);
    LONG GetSource() const { return source; }
    int SwapDirection();
    BOOL IsDirection1() const { return direction == 1; }
    LONG GetHeadwordCount();
    LONG GetSourceCount() const { return slotCount + 2; }
    LONG GetUserDictOrientation(LONG source);
    int GetUserDictInfo(LONG source, UserDictInfo* info);

    // User dictionaries.
    int CreateUserDict(const WCHAR* path, const WCHAR* name);
    int AttachUserDict(const WCHAR* path);
    int SetUserDictInfo(LONG source, const UserDictInfo* info);
    int SaveUserDict(LONG source);
    int SaveAllUserDicts();
    int EnableUserDict(LONG source);
    int DisableUserDict(LONG source);
    int RemoveUserDict(LONG source);
    int MergeUserDict(LONG source);
    void UnmergeUserDict(LONG source);
    int RemoveEntryPair(int side, LONG position, LONG source);
    int AddWordPair(WordDetails* word, WordDetails* translation, BYTE wordGender, BYTE translationGender, BYTE pos);
    int DeleteHeadword();

    // Language support of the two sides.
    LONG SetLanguageFunctions(LanguageId id, int side);
    BOOL IsLanguageChar(WCHAR ch, int side) const;
    BOOL IsLanguageWord(const WCHAR* text, int side) const;
    WCHAR* FilterLanguageChars(WCHAR* text, int side) const;

    // Merged headword index.
    int InsertEntry(int side, LONG position, DWORD source, DWORD index);
    int AddEntryPair(int side, LONG position, DWORD source, DWORD index);
    int GetHeadwordText1(LONG entry, WCHAR* out, BOOL normalised);
    int GetHeadwordText2(LONG entry, WCHAR* out, BOOL normalised);
    int GetHeadwordBytes(LONG entry, char* out, int side);
    LONG LocateHeadword(int side, const char* text);
    LONG GetEntryCount(int side) const { return (side == 1 || side == 2) ? entryCount[side - 1] : -1; }

    // Headword search.
    LONG CompareSide1(const WCHAR* a, const WCHAR* b) const;
    LONG CompareSide2(const WCHAR* a, const WCHAR* b) const;
    static LONG CompareArabic(const WCHAR* a, const WCHAR* b);
    LONG CompareChar(char c1, char c2, int side) const;
    LONG LocateWord(int side, const WCHAR* text, LONG* nearest);
    BOOL FindWord(const WCHAR* text, LONG* index);
    BOOL FindWordOrNearest(const WCHAR* text, LONG* index);
    LONG LocateNearest(WCHAR* text, BYTE* exact);
    LONG SearchWord(const WCHAR* text, BOOL morphology);

    // Word endings.
    int LoadEndings(const WCHAR* path, int side);
    const WCHAR* GetEndingsEntry(LONG index, int side) const;
    int FindBaseForm(const WCHAR* text, LONG* index);

    // Entry retrieval.
    int SelectHeadword(LONG index);
    int GetHeadword(LONG index, WCHAR* out);
    int GetHeadwordDetails(WordDetails* details);
    LONG GetEntrySourceCount();
    int GetEntrySourceInfo(LONG pair, UserDictInfo* info);
    int SelectEntrySource(LONG pair);
    LONG GetTranslationCount();
    int GetTranslation(LONG index, TranslationItem* item);
    int GetTranslationDetails(LONG index, WordDetails* details);
    int GetTranslationAttrs(LONG index, TranslationAttrs* attrs);
    static const WCHAR* GetPosTag(DWORD index);
    static const WCHAR* GetGenderTag(DWORD index);
    WCHAR* MakeUpper(WCHAR* text, int side) const;
    WCHAR* MakeLower(WCHAR* text, int side) const;
    BOOL WideToSide(int side, const WCHAR* text, int length, char* out, int size) const;

    // English explanatory data set.
    int OpenExplanatory(const WCHAR* list1, const WCHAR* list2, const WCHAR* links1, const WCHAR* links2,
                        const WCHAR* posTable);
    int GetExplanation(ExplanationList** out);

    // Similar words, synonyms, containment.
    LONG FindSimilarWords(const WCHAR* word, WCHAR (*words)[256], LONG* positions, BOOL direction1);
    LONG FindSynonyms(LONG position, WCHAR** out, LONG maxCount, LONG length);
    BOOL ContainsText(const WCHAR* text, const WCHAR* pattern, BOOL wholeWord) const;

    // The invariants. After every creation, attachment, merge, unmerge, enabling,
    // disabling, removal, pair addition and headword deletion (the user-dictionary
    // functions above) the engine holds:
    //  - pools within capacity: each side's used pool and its 4-byte positions fit their
    //    buffers, and the slot records fit theirs;
    //  - each side's merged index in order: its entries lie in index order inside the used
    //    pool without overlapping, each with 1 to capacity pairs, and their texts (from
    //    their last pairs) sorted under the side's compare;
    //  - the merged index consistent with its sources: every pair names source 1 with a
    //    headword of the main dictionary's list, or source k + 2 with a word of the
    //    dictionary in slot k (slot k is source k + 2);
    //  - every slot holds a dictionary, and the current source is 0, 1 or a slot's, unless
    //    the engine was closed since the last selection (Close leaves the source as it
    //    was; the caller selects again after the next Open);
    //  - every user dictionary's word records, link chains and indexes consistent
    //    (CUserDict::IsConsistent).
    // InsertEntry and AddEntryPair are the steps of a merge and may leave an index that a
    // merge has not finished. CheckInvariants names the first invariant broken, or returns
    // null; the Debug build runs it after each of those functions and stops the program
    // with that name on the standard error when one is broken. Not const: the headwords
    // are read through the data set's decoding buffer.
    const char* CheckInvariants();

    // A merged-index entry's fields, read from the side's pool: the entry's byte offset,
    // and field k of the entry at that offset (0 count, 1 capacity, then source and index
    // of each pair).
    DWORD EntryPosition(int side, LONG entry) const
    {
        DWORD v;
        std::memcpy(&v, positions[side - 1] + 4 * entry, 4);
        return v;
    }
    DWORD EntryField(int side, DWORD offset, int field) const
    {
        DWORD v;
        std::memcpy(&v, pools[side - 1] + offset + 4 * field, 4);
        return v;
    }

private:
    // The tests' one way to the fields (dictengine/engine/tests/DictEngineTestAccess.h).
    friend class DictEngineTestAccess;

    UserDictSlot* Slot(LONG k) const;

    // Opening.
    void BuildPosMap();
    int BuildIndex();
    void FreeExplanation();

    // The side's code page, compare, normaliser and case functions.
    CodePageId SideCodePage(int side) const;
    CompareFunction SideCompare(int side) const;
    NormaliseFunction SideNormalise(int side) const;
    CaseFunction SideUpper(int side) const;
    CaseFunction SideLower(int side) const;
    int SideOfDirection() const { return direction == 1 ? 1 : 2; }
    int TargetOfDirection() const { return direction == 1 ? 2 : 1; }
    // 8-bit text of the side, as a side's compare takes it.
    int ToSideBytes(int side, const WCHAR* text, char* out, int size) const;
    void FromSideBytes(int side, CodePageId codePage, const char* text, WCHAR* out, int outSize) const;
    // CodePageToWide of a terminated text in the code page, through the side's table of
    // bytes when it serves.
    int SideBytesToWide(int side, CodePageId codePage, const char* text, WCHAR* out, int outSize) const;
    // WideToCodePage of a terminated text into the side's code page (no default
    // character), through the side's table of bytes when it serves.
    int WideToSideCodePage(int side, const WCHAR* text, char* out, int outSize) const;
    int GetHeadwordText(int side, LONG entry, WCHAR* out, BOOL normalised);
    // Whether entry a has a text (GetHeadwordText, not normalised) equal to text: on the
    // stored bytes when both a and b, the entry text comes from, are the data set's
    // headwords of distinct bytes; otherwise a's text converted into scratch (TextChars).
    bool SameHeadwordText(int side, LONG a, LONG b, const WCHAR* text, WCHAR* scratch);
    LONG CompareSide(int side, const WCHAR* a, const WCHAR* b) const;
    LONG CompareExact(int side, const WCHAR* a, const WCHAR* b) const;
    // A text searched for: W, B in the side's bytes (bytesOfW when B is W converted as
    // CompareSide converts it), and B's sort key when the side's keys are usable.
    struct TypedText {
        const WCHAR* w = nullptr;
        const char* b = nullptr;
        bool bytesOfW = false;
        const BYTE* key = nullptr;
        int keyLength = 0;
        unsigned long long keyHead = 0;
    };
    // B's key into key (TextBytes bytes) when the side's keys serve; t.key stays null otherwise.
    void PrepareKey(int side, TypedText& t, BYTE* key) const;
    // Compares the text with the entry's text under the side's compare.
    LONG CompareWithEntry(int side, const TypedText& t, LONG entry);
    int GrowPositions(int side);
    // The source and index of an entry's last pair, which gives the entry's text; during
    // a merge of the side, of the merge's view of the index.
    void LastPair(int side, LONG entry, DWORD& src, DWORD& index) const;
    // The number of entries of the side, during a merge of the view.
    LONG IndexCount(int side) const
    {
        return merging[side - 1] != nullptr ? merging[side - 1]->Count() : entryCount[side - 1];
    }
    // The source of the first pair of an entry, as LastPair reads it.
    DWORD FirstSource(int side, LONG entry) const;
    // Writes the merged index of the view into the side's pools at once; 0 when memory is
    // not available (the index then stays as it was).
    int WriteMerge(int side, const MergeView& view);
    // That text in the side's bytes (a buffer of TextBytes); false when it cannot be read.
    bool EntryText(int side, LONG entry, char* out);
    // The invariants of one side's merged index; null when they hold.
    const char* CheckIndexSide(int side);
    // The binary search of the side's index for W (B in the side's bytes): the last
    // position compared, that compare's result and the lower bound reached.
    struct IndexProbe {
        LONG mid = 0;
        LONG compare = 0;
        LONG low = 0;
    };
    IndexProbe SearchIndex(int side, const TypedText& t);
    // Steps shared by the exact searches: a null text (-1) or one outside the script of
    // the direction's source side (-2) is refused; otherwise buf holds it trimmed.
    bool PrepareSearchText(const WCHAR* text, WCHAR* buf, LONG* index) const;
    int ActiveUserSource(LONG s) const;

    // User-dictionary steps.
    int UserDictSide(LONG s, int side);
    int MakeRoomForSlot();
    void SetUserDictLanguages(CUserDict& dict) const;
    void AppendSlot(const WCHAR* path, CUserDict* dict, BYTE enabled);
    LONG MergePosition(int side, const WCHAR* text, LONG nearest);
    int MergeAdditions(LONG s);
    // The merge of one side's words, through the side's view when batched.
    int MergeSide(LONG s, int side, bool batched);
    int MergeSlot(LONG s);
    void ForgetMergedSelection();
    CUserDict* EditableUserDict();

    // Search steps.
    LONG WalkToExactMatch(int side, const TypedText& t, LONG mid);
    // Converts the words of slot source s on side once for the merge that starts.
    void StartMergeWords(LONG s, int side);
    BOOL HomonymStep(const WCHAR* text, const WCHAR* buf, LONG n, LONG p, LONG* index, bool pastEndFindsFirst);
    // LocateWord of a typed text with its side bytes already converted (as ToSideBytes
    // converts it); its key is prepared into key (TextBytes bytes).
    LONG LocateTyped(int side, TypedText& typed, BYTE* key, LONG* nearest);
    // CompareExact of W with the text of an entry (GetHeadwordText, not normalised), which
    // scratch (TextChars) may receive.
    LONG CompareExactWithEntry(int side, const WCHAR* w, LONG entry, WCHAR* scratch);
    // Whether the first length bytes (terminated there) convert to text as FromSideBytes
    // converts them, told by the side's table of bytes; false when the table cannot tell.
    bool DecodesTo(int side, const char* bytes, size_t length, const WCHAR* text) const;
    // normalisedBytes: the normalised text as ToSideBytes converts it, or null to convert
    // here; typedKey, when not null, holds the key of normalisedBytes.
    LONG WalkNormalised(int side, const WCHAR* normalised, const char* normalisedBytes, LONG q,
                        const TypedText* typedKey = nullptr);

    // Retrieval: the (source, index) pair whose translations are read.
    bool SelectionPair(DWORD& s, DWORD& h) const;
    // Translation index of a user dictionary's word h: the dictionary, the partner's
    // position and the pair's side-1 and side-2 positions.
    struct UserTranslation {
        CUserDict* dict = nullptr;
        LONG partner = 0;
        LONG position1 = 0;
        LONG position2 = 0;
    };
    UserTranslation UserTranslationOf(DWORD s, DWORD h, LONG index) const;
    void MainTranslationText(int targetSide, const char* text8, WCHAR* out) const;
    BYTE GenderTagIndex(const char* name) const;
    const WCHAR* UserWordText(DWORD s, int side, LONG position) const;
    WCHAR* MapCaseOf(WCHAR* text, int side, CaseFunction function) const;
    // GetHeadword of source 0 on the data set's decoded bytes, when the entry and the
    // neighbours that tell its homonym number are main-dictionary headwords of a bytewise
    // code page; false, with out unspecified, when the plain steps must answer.
    bool MainHeadword(int side, LONG index, WCHAR* out);
    // The decoded text of an entry whose last pair (first pair, when not lastPair) is a
    // main-dictionary headword, and its length when asked; null for any other entry or one
    // the data set did not decode.
    const char* MainEntryText(int side, LONG entry, bool lastPair, size_t* length) const;
    // The explanatory check of the selected headword.
    void CheckExplanation();
    int WordDetailsOf(DWORD s, int side, LONG index, WordDetails* details, bool isTranslation);

    // Word endings.
    LONG FindEndingBlock(int side, WCHAR last);
    // FindEndingBlock through the side's index of blocks when it serves.
    LONG EndingBlock(int side, WCHAR last);
    // Indexes the blocks of the side's ending table for the side's compare.
    void IndexEndings(int side);
    // The side's sort keys for its compare, when the data set is open.
    void BuildKeys(int side);
    int ApplyEnding(const WCHAR* entry, const WCHAR* w, int length, WCHAR* candidate, int* matched, int* verdict);
    // FindBaseForm with the position the text itself was searched to (its nearest, or -1
    // when unknown), from which the candidates are looked for.
    int FindBaseFormNear(const WCHAR* text, LONG hint, LONG* index);
    // The lower-cased word of a base-form search in the side's bytes, with their key, as
    // far as the side's tables give them (defined with the search).
    struct EndingWord;
    void PrepareEndingWord(int side, const WCHAR* w, int length, EndingWord& word) const;
    // LocateWord of a candidate base form whose first stem characters are those of the
    // word; a candidate that no entry compares equal to is told without the full search.
    LONG LocateCandidate(int side, const WCHAR* candidate, int stem, const EndingWord& word, LONG hint);
    // Whether an entry of the side's index compares equal to the typed text (with its key),
    // searched outward from position hint over the index in the side's order.
    bool AnyEntryEqual(int side, const TypedText& typed, LONG hint);

    // The fields, in the engine's order.
    LONG source = 1;
    LONG headword = 0;
    LONG entrySource = 0;
    Direction direction = 1;
    LanguageId language[2] = {0, 0};
    CDictDataSet mainSet;
    CDictDataSet explanatorySet;
    BYTE* positions[2] = {nullptr, nullptr};
    BYTE multiByte[2] = {0, 0};
    BYTE* endings[2] = {nullptr, nullptr};
    LONG endingsCapacity[2] = {0, 0};
    LONG flags[2] = {2, 2};
    DWORD* posMap = nullptr;
    LONG posCount = 0;
    LONG selectedEntry = -1;   // pool offset of the selected merged entry
    BYTE explanationPresent = 0;
    LONG explanationHeadword = -1;
    ExplanationList explanation;
    BYTE* pools[2] = {nullptr, nullptr};
    LONG entryCount[2] = {0, 0};
    LONG positionsCapacity[2] = {0, 0};
    LONG poolUsed[2] = {0, 0};
    LONG poolCapacity[2] = {0, 0};
    BYTE* slots = nullptr;   // UserDictSlot records
    LONG slotCount = 0;
    LONG slotCapacity = 0;
    LONG translationCount = 0;
    LanguageFunctions functions;
    // The user dictionary's translation list of the selection (owned by the dictionary).
    const LONG* translationList = nullptr;

    // The fast paths' memory, and the tests' switch back to the plain path.
    HeadwordKeys keys[2];
    // Per side, each letter that begins a block of the ending table with the block's first
    // entry, sorted by letter, and the compare they were found with.
    struct EndingBlockStart {
        WCHAR letter;
        LONG entry;
    };
    std::vector<EndingBlockStart> endingBlocks[2];
    CompareFunction endingBlocksFor[2] = {nullptr, nullptr};
    // Each side's sort key byte by byte, from which a candidate base form's key is built.
    ByteSortKey byteKeys[2];
    // Each side's table of bytes for the units of the first pages, for the candidates' bytes.
    UnitBytes unitBytes[2];
    // Each side's IsLanguageChar as bits, built with the side's functions.
    std::unique_ptr<ScriptSet> scripts[2];
    // Each side's code page as a table of its bytes' characters, when it has one.
    BytewiseCodePage bytewise[2];
    // Each side's upper- and lower-case function over that table, for MakeUpper and MakeLower.
    WideCaseMap caseMaps[2][2];
    // The view of each side's index while a merge of it runs, else null.
    MergeView* merging[2] = {nullptr, nullptr};
    // The bytes and keys of the words of the dictionary each side's merge is merging.
    MergeWordBytes mergeWords[2];
    bool plainPath = false;
    // Set by Close, cleared by SelectSource: the source may name a slot that is gone.
    bool sourceStale = false;
};

// Cuts the number written after the last "(" of text together with the blanks before it;
// returns the number, 0 when there is none (text unchanged).
LONG ParseHomonymNumber(WCHAR* text);

// The merged index's entry growth inside one side's pool.
int GrowPoolEntry(BYTE*& pool, BYTE* positions, LONG entry, LONG entryCount, LONG bytes, LONG& poolUsed,
                  LONG& poolCapacity);
int ShrinkPoolEntry(BYTE* pool, BYTE* positions, LONG entry, LONG entryCount, LONG& poolUsed);
