// The engine's fast paths (decoded headwords, sort keys, indexed ending blocks, the merge's
// moves) against its plain path, engine beside engine on the same files: every look-up
// gives the same found flag, position, homonym and entry, on both sides, with and without
// endings and with a user dictionary merged, and after random user-dictionary edits the
// merged index equals the plain engine's full remerge.
#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/tests/DictEngineTestAccess.h"
#include "dictengine/engine/tests/SyntheticSet.h"

#include "dictengine/dataset/tests/TestFiles.h"
#include "dictengine/userdict/tests/GermanRussian.h"
#include "platform/kernel/DevicePath.h"
#include "platform/kernel/WideString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr LanguageId German = 7;
constexpr LanguageId Russian = 25;

#ifdef NDEBUG
constexpr LONG Thorough = 1;
constexpr LONG SyntheticStep = 7;
constexpr int SyntheticPairs = 20;
#else
constexpr LONG Thorough = 6;   // the sanitizer build looks at every sixth headword
constexpr LONG SyntheticStep = 97;
// Each edit checks the invariants over the whole index in this build.
constexpr int SyntheticPairs = 3;
#endif

// The handheld paths of a data set; endings2 may be empty.
struct SetPaths {
    std::u16string prefix;
    std::u16string endings2;
};

int OpenSet(CDictEngine& e, const SetPaths& p)
{
    auto f = [&](const char16_t* s) { return p.prefix + s; };
    const int ok = e.Open(f(u"_l1_key.bin").c_str(), f(u"_l2_key.bin").c_str(), f(u"_l1l2_rc.bin").c_str(),
                          f(u"_l2l1_rc.bin").c_str(), f(u"_tr_key1.bin").c_str(), nullptr, f(u"_tr1_rc.bin").c_str(),
                          nullptr, f(u"_sex.bin").c_str(), f(u"_pofs.bin").c_str(), German, Russian, nullptr,
                          p.endings2.empty() ? nullptr : p.endings2.c_str(), 2, 2);
    e.SelectSource(0);
    return ok;
}

// The pairs of entry e of a side, or none outside the index.
std::vector<DWORD> EntryPairs(const CDictEngine& engine, int side, LONG e)
{
    std::vector<DWORD> pairs;
    if (e < 0 || e >= engine.GetEntryCount(side))
        return pairs;
    const DWORD o = engine.EntryPosition(side, e);
    const DWORD count = engine.EntryField(side, o, 0);
    for (DWORD p = 0; p < 2 * count; ++p)
        pairs.push_back(engine.EntryField(side, o, 2 + static_cast<int>(p)));
    return pairs;
}

// Everything the look-ups report for one text.
struct LookUp {
    BOOL found = FALSE;
    LONG index = 0;
    BOOL foundOrNearest = FALSE;
    LONG nearest = 0;
    LONG search = 0;
    LONG searchWithEndings = 0;
    std::u16string display;        // the homonym-numbered text at the search's position
    std::vector<DWORD> entry;      // the pairs of the entry found
    std::u16string similar;        // the similar words, one after the other

    bool operator==(const LookUp&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LookUp& r)
{
    return out << "found " << r.found << " at " << r.index << ", or nearest " << r.foundOrNearest << " at "
               << r.nearest << ", search " << r.search << " / " << r.searchWithEndings << " \""
               << Utf16ToUtf8(r.display) << "\", " << r.entry.size() / 2 << " pairs";
}

LookUp Look(CDictEngine& e, const std::u16string& text, bool similar)
{
    LookUp r;
    r.found = e.FindWord(text.c_str(), &r.index);
    r.foundOrNearest = e.FindWordOrNearest(text.c_str(), &r.nearest);
    r.search = e.SearchWord(text.c_str(), FALSE);
    r.searchWithEndings = e.SearchWord(text.c_str(), TRUE);
    WCHAR out[512];
    if (e.GetHeadword(r.search, out))
        r.display = out;
    r.entry = EntryPairs(e, e.IsDirection1() ? 1 : 2, r.index);
    if (similar) {
        WCHAR words[20][256];
        LONG positions[20];
        const LONG n = e.FindSimilarWords(text.c_str(), words, positions, e.IsDirection1());
        for (LONG k = 0; k < n; ++k)
            r.similar += std::u16string(words[k]) + Utf8ToUtf16("@" + std::to_string(positions[k]) + ";");
    }
    return r;
}

// The same files opened twice: one engine on its fast paths, one on the plain path.
class FastAndPlain {
public:
    explicit FastAndPlain(const SetPaths& paths)
    {
        opened = OpenSet(fast, paths) == 1 && OpenSet(plain, paths) == 1;
        DictEngineTestAccess::SetPlainPath(plain, true);
    }

    void Direction(int side)
    {
        for (CDictEngine* e : {&fast, &plain})
            if (e->IsDirection1() != (side == 1))
                e->SwapDirection();
    }

    // Both engines give the same for text; false after the first difference.
    bool Same(const std::u16string& text, bool similar = false)
    {
        const LookUp a = Look(fast, text, similar);
        const LookUp b = Look(plain, text, similar);
        EXPECT_EQ(a, b) << "for \"" << Utf16ToUtf8(text) << "\"";
        return a == b;
    }

    // Every headword of the side (every step-th), each with a homonym number after it,
    // and every prefix of every prefixStep-th; false after the first difference.
    bool SameOverSide(int side, LONG step, LONG prefixStep)
    {
        Direction(side);
        const LONG n = fast.GetEntryCount(side);
        EXPECT_EQ(n, plain.GetEntryCount(side));
        WCHAR text[256];
        for (LONG e = 0; e < n; e += step) {
            if (!(side == 1 ? fast.GetHeadwordText1(e, text, FALSE) : fast.GetHeadwordText2(e, text, FALSE)))
                continue;
            const std::u16string word = text;
            if (!Same(word, e % (50 * step) == 0) || !Same(word + u" (2)"))
                return false;
            if ((e / step) % prefixStep != 0)
                continue;
            for (size_t k = 1; k < word.size(); ++k)
                if (!Same(word.substr(0, k)))
                    return false;
            // Prefixes that the normaliser changes, so that the walk over normalised
            // texts starts from another text than the search.
            if ((e / step) % (5 * prefixStep) != 0)
                continue;
            for (size_t k = 1; k < word.size(); k += 2)
                if (!Same(word.substr(0, k) + u"-") || !Same(u"(" + word.substr(0, k) + u")"))
                    return false;
        }
        return true;
    }

    // Every row of the side's list (GetHeadword, with its homonym number) is the plain
    // engine's, and so is the row upper- and lower-cased as the search mode's walk and the
    // speaking thread case it; false after the first difference. numbered counts the rows
    // with a number.
    bool SameRows(int side, LONG& numbered)
    {
        Direction(side);
        const LONG n = fast.GetHeadwordCount();
        EXPECT_EQ(n, plain.GetHeadwordCount());
        WCHAR a[512];
        WCHAR b[512];
        for (LONG i = -1; i <= n; ++i) {
            a[0] = b[0] = 0;
            const int gotA = fast.GetHeadword(i, a);
            const int gotB = plain.GetHeadword(i, b);
            EXPECT_EQ(gotA, gotB) << "row " << i << " of side " << side;
            EXPECT_EQ(std::u16string(a), std::u16string(b)) << "row " << i << " of side " << side;
            if (gotA != gotB || std::u16string(a) != std::u16string(b))
                return false;
            for (bool upper : {true, false}) {
                std::u16string x = a;
                std::u16string y = b;
                if (upper) {
                    fast.MakeUpper(x.data(), side);
                    plain.MakeUpper(y.data(), side);
                } else {
                    fast.MakeLower(x.data(), side);
                    plain.MakeLower(y.data(), side);
                }
                EXPECT_EQ(x, y) << (upper ? "upper" : "lower") << "-cased row " << i << " of side " << side;
                if (x != y)
                    return false;
            }
            numbered += ParseHomonymNumber(a) != 0;
        }
        return true;
    }

    CDictEngine fast;
    CDictEngine plain;
    bool opened = false;
};

// Both merged indexes hold the same entries with the same pairs.
void ExpectSameIndex(const CDictEngine& a, const CDictEngine& b, const char* when)
{
    for (int side = 1; side <= 2; ++side) {
        ASSERT_EQ(a.GetEntryCount(side), b.GetEntryCount(side)) << when << ", side " << side;
        for (LONG e = 0; e < a.GetEntryCount(side); ++e)
            ASSERT_EQ(EntryPairs(a, side, e), EntryPairs(b, side, e)) << when << ", side " << side << " entry " << e;
    }
}

// Random pairs in the current user dictionary of both engines: headwords of the set as they
// stand, with another case, with a letter more, and new words.
void AddRandomPairs(FastAndPlain& both, std::mt19937& random, int count)
{
    WCHAR text[256];
    for (int i = 0; i < count; ++i) {
        const int side = both.fast.IsDirection1() ? 1 : 2;
        const LONG n = both.plain.GetEntryCount(side);
        std::u16string word = u"Neuwort";
        if (n > 0 && both.plain.SelectSource(0) &&
            (side == 1 ? both.plain.GetHeadwordText1(static_cast<LONG>(random() % n), text, FALSE)
                       : both.plain.GetHeadwordText2(static_cast<LONG>(random() % n), text, FALSE)))
            word = text;
        switch (random() % 4) {
        case 0: break;
        case 1: both.plain.MakeLower(word.data(), side); break;
        case 2: word += word.back(); break;
        default: word = word.substr(0, word.size() / 2 + 1); break;
        }
        std::u16string translation = side == 1 ? u"слово" : u"Wort";
        translation += static_cast<char16_t>(side == 1 ? u'а' + random() % 20 : u'a' + random() % 20);
        for (CDictEngine* e : {&both.fast, &both.plain}) {
            e->SelectSource(2);
            std::u16string w = word, t = translation;
            WordDetails a, b;
            a.text = w.data();
            a.transcription = const_cast<WCHAR*>(u"");
            b.text = t.data();
            b.transcription = const_cast<WCHAR*>(u"");
            e->AddWordPair(&a, &b, 255, 255, 0);
        }
    }
    both.fast.SelectSource(0);
    both.plain.SelectSource(0);
}

// FindBaseForm and the search with endings of text give the same on both engines.
bool SameBaseForm(FastAndPlain& both, const std::u16string& text)
{
    LONG a = -7;
    LONG b = -7;
    const int foundA = both.fast.FindBaseForm(text.c_str(), &a);
    const int foundB = both.plain.FindBaseForm(text.c_str(), &b);
    const LONG searchA = both.fast.SearchWord(text.c_str(), TRUE);
    const LONG searchB = both.plain.SearchWord(text.c_str(), TRUE);
    const bool same = foundA == foundB && (foundA == 0 || a == b) && searchA == searchB;
    EXPECT_TRUE(same) << "for \"" << Utf16ToUtf8(text) << "\": base form " << foundA << " at " << a << " / "
                      << foundB << " at " << b << ", search " << searchA << " / " << searchB;
    return same;
}

// Russian forms of a word: endings put on the word and on it with one or two letters off,
// each form also (by turns) in capitals, with е and ё swapped, with a hyphen, with a blank
// after it, and with a letter that the side's code page lacks (ā, Ā) at its end or inside.
std::vector<std::u16string> RussianForms(const std::u16string& word)
{
    static const char16_t* const endings[] = {u"", u"а", u"ы", u"и", u"у", u"ой", u"ом", u"ами", u"ах", u"ов",
                                              u"ей", u"ям", u"ого", u"ому", u"ые", u"ых", u"ая", u"ую", u"ет",
                                              u"ют", u"ешь", u"ла", u"ли", u"ся", u"ёт", u"ём", u"ь", u"ть"};
    auto upper = [](std::u16string t) {
        for (char16_t& c : t)
            c = c >= u'а' && c <= u'я' ? static_cast<char16_t>(c - 0x20) : c == u'ё' ? u'Ё' : c;
        return t;
    };
    auto swapYo = [](std::u16string t) {
        for (char16_t& c : t)
            c = c == u'е' ? u'ё' : c == u'ё' ? u'е' : c == u'Е' ? u'Ё' : c == u'Ё' ? u'Е' : c;
        return t;
    };
    std::vector<std::u16string> forms;
    int turn = 0;
    for (size_t cut = 0; cut <= 2 && cut < word.size(); ++cut)
        for (const char16_t* e : endings) {
            const std::u16string f = word.substr(0, word.size() - cut) + e;
            forms.push_back(f);
            switch (turn++ % 7) {
            case 0: forms.push_back(upper(f)); break;
            case 1: forms.push_back(swapYo(f)); break;
            case 2: forms.push_back(f + u"-"); break;
            case 3: forms.push_back(f + u" "); break;
            case 4: forms.push_back(f + u"\u0101"); break;
            case 5: forms.push_back(f.substr(0, f.size() / 2) + u"\u0100" + f.substr(f.size() / 2)); break;
            default: forms.push_back(upper(f.substr(0, 1)) + f.substr(1)); break;
            }
        }
    return forms;
}

// The forms of every step-th headword of the list of the current source on side 2 find
// the base form that the plain path finds, searched with source 0; false after the first
// difference.
bool SameBaseFormsOverList(FastAndPlain& both, LONG step, LONG listSource)
{
    both.Direction(2);
    std::vector<std::u16string> words;
    for (CDictEngine* e : {&both.fast, &both.plain})
        e->SelectSource(listSource);
    WCHAR text[512];
    const LONG n = both.plain.GetHeadwordCount();
    for (LONG i = 0; i < n; i += step)
        if (both.plain.GetHeadword(i, text)) {
            std::u16string w = text;
            ParseHomonymNumber(w.data());
            words.emplace_back(w.c_str());
        }
    for (CDictEngine* e : {&both.fast, &both.plain})
        e->SelectSource(0);
    EXPECT_GT(words.size(), 0u);
    for (const std::u16string& w : words)
        for (const std::u16string& f : RussianForms(w))
            if (!SameBaseForm(both, f))
                return false;
    return true;
}

bool CreateUserDicts(FastAndPlain& both)
{
    return both.fast.CreateUserDict(u"\\fast.dic", u"Meine") == 1 && both.plain.CreateUserDict(u"\\plain.dic", u"Meine") == 1;
}

#if defined(QX_APP_FOLDER_BUILT)

const SetPaths ShippedPaths()
{
    setenv("QX_APP_FOLDER", QX_APP_FOLDER_BUILT, 1);
    const std::u16string data = ApplicationFolderDevicePath() + u"\\Data\\";
    return SetPaths{data + u"GERRUS", data + u"rus_ends.bin"};
}

class ShippedSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        paths = ShippedPaths();
        both = std::make_unique<FastAndPlain>(paths);
        if (!both->opened)
            GTEST_SKIP() << "the shipped data set is not built";
    }
    TempDir device;
    SetPaths paths;
    std::unique_ptr<FastAndPlain> both;
};

TEST_F(ShippedSet, EveryHeadwordAndPrefixIsFoundAsThePlainPathFindsIt)
{
    for (int side = 1; side <= 2; ++side)
        ASSERT_TRUE(both->SameOverSide(side, Thorough, 10)) << "side " << side;
}

TEST_F(ShippedSet, WithAUserDictionaryMergedEveryLookUpIsThePlainOne)
{
    ASSERT_TRUE(CreateUserDicts(*both));
    std::mt19937 random(21);
    for (int side = 1; side <= 2; ++side) {
        both->Direction(side);
        AddRandomPairs(*both, random, 60);
    }
    ExpectSameIndex(both->fast, both->plain, "after the pairs");
    for (int side = 1; side <= 2; ++side)
        ASSERT_TRUE(both->SameOverSide(side, 3 * Thorough, 20)) << "side " << side;
    // The user dictionary's own list.
    for (CDictEngine* e : {&both->fast, &both->plain})
        e->SelectSource(2);
    ASSERT_TRUE(both->SameOverSide(1, 3 * Thorough, 20));
}

TEST_F(ShippedSet, EveryRowOfTheListIsThePlainRowWithAndWithoutAUserDictionary)
{
    LONG numbered = 0;
    for (int side = 1; side <= 2; ++side)
        ASSERT_TRUE(both->SameRows(side, numbered)) << "side " << side;
    // The set's homonyms give numbered rows, whose runs the walk must find as the plain path does.
    EXPECT_GT(numbered, 0);
    ASSERT_TRUE(CreateUserDicts(*both));
    std::mt19937 random(33);
    for (int side = 1; side <= 2; ++side) {
        both->Direction(side);
        AddRandomPairs(*both, random, 40);
    }
    for (int side = 1; side <= 2; ++side)
        ASSERT_TRUE(both->SameRows(side, numbered)) << "side " << side << " with the user dictionary";
}

TEST_F(ShippedSet, TextsThatAreNoHeadwordsLandWhereThePlainPathLands)
{
    const char16_t* const texts[] = {u"", u" ", u"a", u"zzzz", u"Ärger", u"ärger", u"Schulle", u"Strasse",
                                     u"Straße", u"haus-", u"(Haus)", u"Haus (3)", u"Haus (-1)", u"der, die",
                                     u"#", u"~", u"\u0434\u043e\u043c", u"\u0434\u043e\u043c\u0430\u043c\u0438",
                                     u"\u043f\u0440\u0438\u0448\u0451\u043b", u"\u0401\u043b\u043a\u0430",
                                     u"Stra\u0101e", u"Haus\u2013", u"d\u2019Art", u"Haus.", u"H-a-u-s",
                                     u"\u0434\u043e\u043c\u0430-", u"\u0434\u043e.\u043c\u0430\u043c\u0438"};
    for (int side = 1; side <= 2; ++side) {
        both->Direction(side);
        for (const char16_t* t : texts)
            both->Same(t, true);
    }
}

TEST_F(ShippedSet, RussianWordFormsFindTheBaseFormThePlainPathFinds)
{
    ASSERT_TRUE(SameBaseFormsOverList(*both, 97 * Thorough, 0));
    // Base forms that only a user dictionary holds, beside the set's headwords.
    ASSERT_TRUE(CreateUserDicts(*both));
    std::mt19937 random(12);
    both->Direction(2);
    AddRandomPairs(*both, random, 40);
    ExpectSameIndex(both->fast, both->plain, "after the pairs");
    ASSERT_TRUE(SameBaseFormsOverList(*both, Thorough, 2));
    ASSERT_TRUE(SameBaseFormsOverList(*both, 211 * Thorough, 0));
}

TEST_F(ShippedSet, AfterRandomUserDictionaryEditsTheMergedIndexIsAFullRemerge)
{
    ASSERT_TRUE(CreateUserDicts(*both));
    std::mt19937 random(8);
    for (int round = 0; round < 40; ++round) {
        both->Direction(static_cast<int>(1 + random() % 2));
        switch (random() % 5) {
        case 0:
        case 1:
        case 2: AddRandomPairs(*both, random, 3); break;
        case 3: {
            // The headword at one position of the user dictionary's list goes, with its pairs.
            for (CDictEngine* e : {&both->fast, &both->plain})
                e->SelectSource(2);
            const LONG n = both->plain.GetHeadwordCount();
            const LONG k = n > 0 ? static_cast<LONG>(random() % n) : 0;
            for (CDictEngine* e : {&both->fast, &both->plain}) {
                if (n > 0 && e->SelectHeadword(k))
                    e->DeleteHeadword();
                e->SelectSource(0);
            }
            break;
        }
        default:
            for (CDictEngine* e : {&both->fast, &both->plain}) {
                e->DisableUserDict(2);
                e->EnableUserDict(2);
            }
            break;
        }
        ExpectSameIndex(both->fast, both->plain, "after an edit");
    }
    // And a merge from nothing gives the same index as all those edits.
    both->fast.DisableUserDict(2);
    both->fast.EnableUserDict(2);
    ExpectSameIndex(both->fast, both->plain, "after a full remerge");
    both->Same(u"Neuwort");
}

TEST_F(ShippedSet, ADictionaryOfAdditionsJoinsTheSameEntries)
{
    // A name that begins with a dagger only adds translations to the main headwords.
    ASSERT_EQ(both->fast.CreateUserDict(u"\\fast.dic", u"\u2020Zusatz"), 1);
    ASSERT_EQ(both->plain.CreateUserDict(u"\\plain.dic", u"\u2020Zusatz"), 1);
    std::mt19937 random(5);
    AddRandomPairs(*both, random, 30);
    ExpectSameIndex(both->fast, both->plain, "after the additions");
    for (CDictEngine* e : {&both->fast, &both->plain}) {
        e->DisableUserDict(2);
        e->EnableUserDict(2);
    }
    ExpectSameIndex(both->fast, both->plain, "after a remerge of the additions");
}

TEST_F(ShippedSet, AMergeThatAForeignWordStopsLeavesWhatThePlainMergeLeaves)
{
    // Side 1 merges whole; on side 2 a Greek word stops the merge where it sorts.
    for (CDictEngine* e : {&both->fast, &both->plain}) {
        auto* d = new CUserDict;
        d->InitEmpty();
        SetGermanRussian(*d);
        d->Header().language1 = German;
        d->Header().language2 = Russian;
        d->Header().oneDirection = 0;
        const char16_t* const words[][2] = {
            {u"Haus", u"\u0434\u043e\u043c"}, {u"Aal", u"\u0443\u0433\u043e\u0440\u044c"},
            {u"Zzzneu", u"\u044f\u044f\u044f"}, {u"Fremd", u"\u03bb\u03b1"}, {u"Abend", u"\u0432\u0435\u0447\u0435\u0440"},
            {u"Neuwort", u"\u0430\u0430\u0430"}};
        for (const auto& w : words) {
            std::u16string a = w[0], b = w[1];
            WordDetails x, y;
            x.text = a.data();
            x.transcription = const_cast<WCHAR*>(u"");
            y.text = b.data();
            y.transcription = const_cast<WCHAR*>(u"");
            d->AddPair(x, y, 1, 255, 255, 0);
        }
        ASSERT_TRUE(DictEngineTestAccess::AttachSlot(*e, u"\\none.dic", d, 0));
        EXPECT_EQ(e->EnableUserDict(2), 0);
    }
    ExpectSameIndex(both->fast, both->plain, "after the refused enabling");
    const LONG before = both->fast.GetEntryCount(1);
    for (CDictEngine* e : {&both->fast, &both->plain})
        EXPECT_EQ(e->MergeUserDict(2), 0);
    ExpectSameIndex(both->fast, both->plain, "after the stopped merge");
    // Side 1's new words stay merged.
    EXPECT_GT(both->fast.GetEntryCount(1), before);
    for (CDictEngine* e : {&both->fast, &both->plain})
        e->UnmergeUserDict(2);
    ExpectSameIndex(both->fast, both->plain, "after the unmerge");
}

#endif

// Every language's case functions on both sides, through the side's code page: every
// character up to the end of the Cyrillic block and in the punctuation, letter-like and
// ligature blocks, alone and among others, changes case on the fast path exactly as on the
// plain path.
TEST(CaseMaps, EveryCharacterOfEveryLanguageChangesCaseAsThePlainPathChangesIt)
{
    TempDir device;
    WriteSyntheticSet(device.Linux("Small"), 40, German, Russian);
    std::u16string characters;
    for (char16_t c = 1; c < 0x530; ++c)
        characters += c;
    for (char16_t c = 0x2000; c < 0x2200; ++c)
        characters += c;
    for (char16_t c = 0xFB00; c < 0xFB07; ++c)
        characters += c;
    characters += u"\uFFFD\u4E00";
    int languages = 0;
    for (int id = 1; id < 256; ++id) {
        const LanguageId language = static_cast<LanguageId>(id);
        CDictEngine fast;
        CDictEngine plain;
        if (OpenSet(fast, SetPaths{u"\\Small", u""}) != 1)
            FAIL() << "the small set does not open";
        OpenSet(plain, SetPaths{u"\\Small", u""});
        DictEngineTestAccess::SetPlainPath(plain, true);
        for (CDictEngine* e : {&fast, &plain})
            for (int side = 1; side <= 2; ++side)
                DictEngineTestAccess::SetLanguage(*e, side, language);
        if (fast.SetLanguageFunctions(language, 1) == 0)
            continue;
        fast.SetLanguageFunctions(language, 2);
        plain.SetLanguageFunctions(language, 1);
        plain.SetLanguageFunctions(language, 2);
        ++languages;
        for (int side = 1; side <= 2; ++side) {
            auto expectSame = [&](const std::u16string& text) {
                for (bool upper : {true, false}) {
                    std::u16string x = text;
                    std::u16string y = text;
                    upper ? fast.MakeUpper(x.data(), side) : fast.MakeLower(x.data(), side);
                    upper ? plain.MakeUpper(y.data(), side) : plain.MakeLower(y.data(), side);
                    ASSERT_EQ(x, y) << "language " << id << ", side " << side << (upper ? ", upper" : ", lower")
                                    << ", text of " << text.size() << " starting U+" << std::hex
                                    << static_cast<int>(text[0]);
                }
            };
            for (char16_t c : characters) {
                expectSame(std::u16string(1, c));
                expectSame(std::u16string(u"a") + c + u"\u00e4" + c + u"z");
            }
            // All of them in one text, longer than the buffers a headword's text gets.
            expectSame(characters);
        }
    }
    EXPECT_GT(languages, 30);
}

// 300,000 headwords of German-like syllables, with many homonyms and long runs of texts
// that share their start.
class SyntheticSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteSyntheticSet(device.Linux("Synth"), 300000, German, Russian);
        paths = SetPaths{u"\\Synth", u""};
        both = std::make_unique<FastAndPlain>(paths);
        ASSERT_TRUE(both->opened);
    }
    TempDir device;
    SetPaths paths;
    std::unique_ptr<FastAndPlain> both;
};

TEST_F(SyntheticSet, HeadwordsAndPrefixesAreFoundAsThePlainPathFindsThem)
{
    ASSERT_GT(both->fast.GetEntryCount(1), 250000);
    ASSERT_TRUE(both->SameOverSide(1, SyntheticStep, 40));
    ASSERT_TRUE(both->SameOverSide(2, SyntheticStep, 40));
    ASSERT_TRUE(CreateUserDicts(*both));
    std::mt19937 random(4);
    both->Direction(1);
    AddRandomPairs(*both, random, SyntheticPairs);
    ExpectSameIndex(both->fast, both->plain, "after the pairs");
    ASSERT_TRUE(both->SameOverSide(1, 61 * Thorough, 10));
}

} // namespace

TEST_F(SyntheticSet, EveryRowOfTheListIsThePlainRow)
{
    LONG numbered = 0;
    for (int side = 1; side <= 2; ++side)
        ASSERT_TRUE(both->SameRows(side, numbered)) << "side " << side;
    EXPECT_GT(numbered, 1000);
}
