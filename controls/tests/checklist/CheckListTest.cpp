// The two check lists on the window system at scale 1 and 2: the user-dictionary list
// plugging dictionaries of a real engine in and out by their check boxes, and the history
// list ordering, checking and deleting the entries of the settings' history; what each
// tells its parent, and pictures of both.
#include "controls/checklist/CheckListCtrl.h"
#include "controls/checklist/CheckListWH.h"

#include "controls/messages/ControlMessages.h"
#include "controls/tests/EntryFixture.h"
#include "dictengine/userdict/tests/GermanRussian.h"

#include <cstring>
#include <filesystem>

namespace {

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL;
constexpr DWORD kOwnerStyles = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;

class CheckListFixture : public EntryFixture {
protected:
    void TearDown() override
    {
        if (list_ != nullptr && list_->m_hWnd != nullptr)
            list_->DestroyWindow();
        EntryFixture::TearDown();
    }

    int F() const { return Scale(); }

    // Made as its owning dialog makes it: the columns, then the extended styles.
    void Make(CCheckListBase& list, std::vector<std::pair<const char16_t*, int>> columns)
    {
        list_ = &list;
        const int f = F();
        ASSERT_TRUE(list.Create(kListStyle, RECT{10 * f, 30 * f, 230 * f, 200 * f}, Parent(), 1001));
        int c = 0;
        for (const auto& [title, width] : columns)
            list.InsertColumn(c++, title, LVCFMT_LEFT, width * f);
        list.AddExtendedStyle(kOwnerStyles);
        Pump();
    }
    // The screen point over row `row`, x from the list's left edge.
    POINT RowPoint(int row, int x) const
    {
        // From the first row's rectangle, so that rows past the last have a place too.
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(list_->m_hWnd, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
        const LONG height = r.bottom - r.top;
        POINT p{x, r.top + row * height + height / 2};
        ClientToScreen(list_->m_hWnd, &p);
        return p;
    }
    POINT CheckBoxPoint(int row) const { return RowPoint(row, 7 * F()); }
    void Tap(POINT p)
    {
        InjectTap(p.x, p.y);
        Pump();
    }
    std::vector<LoggedMessage> ToParent(UINT message) { return MessagesTo(parent_, {message}); }

    CCheckListBase* list_ = nullptr;
};

// ---- The user-dictionary list ----

// Main dictionary: Abend, Haus; the user dictionaries add their own headwords.
const char* const kMainSet = "pos\tN\n"
                             "1\tAbend\t\tвечер|N\n"
                             "1\tHaus\t\tдом|N\n";

class UserDictListTest : public CheckListFixture {
protected:
    void SetUp() override
    {
        CheckListFixture::SetUp();
        if (HasFatalFailure())
            return;
        {
            // The set is built in a folder of its own, then copied into the device root.
            TempDir dir;
            WriteEngineSet(dir, "GerRus", kMainSet, kGerman, kRussian);
            std::filesystem::copy(dir.path, root_, std::filesystem::copy_options::recursive);
            paths = std::make_unique<EnginePaths>(dir, "GerRus");
        }
        ::setenv("QX_DEVICE_ROOT", root_.c_str(), 1);
        ASSERT_EQ(OpenEngine(engine, *paths, kGerman, kRussian), 1);
        ASSERT_EQ(engine.SelectSource(0), 1);
        WriteDict(u"\\Reisen.dic", u"Reisen", u"Koffer");
        WriteDict(u"\\Küche.dic", u"Küche", u"Löffel");
        // A German word in Cyrillic letters: the dictionary cannot be merged.
        WriteDict(u"\\Falsch.dic", u"Falsch", u"Жук");
        for (const char16_t* path : {u"\\Reisen.dic", u"\\Küche.dic", u"\\Falsch.dic"}) {
            ASSERT_EQ(engine.AttachUserDict(path), 0);
            UserDictEntry e;
            std::memcpy(e.path, path, 2 * (std::char_traits<char16_t>::length(path) + 1));
            records.push_back(e);
        }
        ASSERT_EQ(engine.EnableUserDict(2), 1);
        records[0].enabled = 1;
        MessageLog::Get().Clear();
    }
    void TearDown() override
    {
        CheckListFixture::TearDown();
        engine.Close();
    }

    void WriteDict(const std::u16string& path, const std::u16string& name, std::u16string word)
    {
        CUserDict d;
        d.InitEmpty();
        SetGermanRussian(d);
        d.Header().language1 = kGerman;
        d.Header().language2 = kRussian;
        std::memcpy(d.Header().name, name.c_str(), 2 * (name.size() + 1));
        std::u16string translation = u"слово";
        WordDetails a, b;
        a.text = word.data();
        a.transcription = const_cast<WCHAR*>(u"");
        b.text = translation.data();
        b.transcription = const_cast<WCHAR*>(u"");
        ASSERT_EQ(d.AddPair(a, b, 1, 255, 255, 8), 1);
        ASSERT_EQ(d.Save(path.c_str()), 1);
    }
    bool Merged(const char16_t* word)
    {
        LONG index = -1;
        WCHAR text[256] = {};
        return engine.FindWord(word, &index) && engine.GetHeadword(index, text) == 1 && std::u16string(text) == word;
    }
    void MakeFilled()
    {
        Make(list, {{u"", 20}, {u"Wörterbuch", 180}});
        list.Init(&engine, &records, nullptr);
        list.SetSettings(&settings);
        list.Fill();
        Pump();
        MessageLog::Get().Clear();
    }

    CDictEngine engine;
    std::unique_ptr<EnginePaths> paths;
    std::vector<UserDictEntry> records;
    CCheckListCtrl list;
};

TEST_P(UserDictListTest, FillShowsEachKnownDictionaryWithItsEnabledFlag)
{
    // A record whose dictionary the engine does not know gets no row.
    records.push_back(UserDictEntry{});
    MakeFilled();
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0, 1), CString(u"Reisen"));
    EXPECT_EQ(list.GetItemText(1, 1), CString(u"Küche"));
    EXPECT_EQ(list.GetItemText(2, 1), CString(u"Falsch"));
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(2));
    EXPECT_NE(list.GetStyle() & LVS_SHOWSELALWAYS, 0u) << "the list always shows its selection";
}

TEST_P(UserDictListTest, TakingOverADialogsListMakesItShowItsSelectionAlways)
{
    HWND item = ::CreateWindowExW(0, WC_LISTVIEW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 100, 100, parent_,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1002)), nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    CCheckListWH history;
    ASSERT_TRUE(history.SubclassWindow(item));
    EXPECT_NE(history.GetStyle() & LVS_SHOWSELALWAYS, 0u);
    history.DestroyWindow();
}

TEST_P(UserDictListTest, TappingTheNameSelectsAndTellsTheParentWithoutChangingTheCheck)
{
    MakeFilled();
    Tap(RowPoint(1, 100 * F()));
    EXPECT_EQ(list.GetTappedRow(), 1);
    EXPECT_EQ(list.GetSelectionMark(), 1);
    EXPECT_NE(list.GetItemState(1, LVIS_SELECTED), 0u);
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_EQ(records[1].enabled, 0u);
    EXPECT_FALSE(Merged(u"Löffel"));
    EXPECT_EQ(ToParent(WM_APP_USERDICT_CHECKED).size(), 1u);
}

TEST_P(UserDictListTest, TheCheckBoxPlugsTheDictionaryOutAndInAgain)
{
    MakeFilled();
    ASSERT_TRUE(Merged(u"Koffer"));
    Tap(CheckBoxPoint(0));
    EXPECT_EQ(records[0].enabled, 0u);
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_FALSE(Merged(u"Koffer"));
    EXPECT_EQ(ToParent(WM_APP_USERDICT_CHECKED).size(), 1u);

    // A second tap at once would be a double tap, which does nothing.
    Tap(CheckBoxPoint(0));
    EXPECT_EQ(records[0].enabled, 0u);
    EXPECT_EQ(ToParent(WM_APP_USERDICT_CHECKED).size(), 1u);
    Wait(1000);
    Tap(CheckBoxPoint(0));
    EXPECT_EQ(records[0].enabled, 1u);
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_TRUE(Merged(u"Koffer"));

    Tap(CheckBoxPoint(1));
    EXPECT_EQ(records[1].enabled, 1u);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_TRUE(Merged(u"Löffel"));
    EXPECT_EQ(ToParent(WM_APP_USERDICT_CHECKED).size(), 3u);
}

TEST_P(UserDictListTest, ADictionaryThatCannotBeMergedStaysUnchecked)
{
    MakeFilled();
    Tap(CheckBoxPoint(2));
    EXPECT_EQ(records[2].enabled, 0u);
    EXPECT_FALSE(list.GetCheck(2));
    EXPECT_EQ(ToParent(WM_APP_USERDICT_CHECKED).size(), 1u) << "the parent still hears of the tap";
}

TEST_P(UserDictListTest, ATapBelowTheLastRowChangesNothing)
{
    MakeFilled();
    Tap(RowPoint(0, 100 * F()));
    MessageLog::Get().Clear();
    Tap(RowPoint(6, 100 * F()));
    EXPECT_EQ(list.GetTappedRow(), 0);
    EXPECT_TRUE(ToParent(WM_APP_USERDICT_CHECKED).empty());
    EXPECT_TRUE(list.GetCheck(0));
}

TEST_P(UserDictListTest, Picture)
{
    MakeFilled();
    Tap(RowPoint(1, 100 * F()));
    SaveScreen(PictureName("checklist-userdicts"));
}

// ---- The history list ----

class HistoryListTest : public CheckListFixture {
protected:
    void SetUp() override
    {
        CheckListFixture::SetUp();
        if (HasFatalFailure())
            return;
        settings.SetHistoryPairs(std::vector<HistoryPair>(kHistorySize));
    }
    void LookUp(const std::u16string& word, int times)
    {
        for (int i = 0; i < times; ++i)
            settings.AddHistoryPair(word, u"перевод");
    }
    void MakeFilled()
    {
        Make(list, {{u"", 20}, {u"#", 30}, {u"Wort", 150}});
        list.Init(nullptr, &settings, nullptr);
        list.Fill();
        Pump();
        MessageLog::Get().Clear();
    }
    std::vector<std::u16string> Shown(int column)
    {
        std::vector<std::u16string> out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            out.emplace_back(list.GetItemText(row, column).View());
        return out;
    }
    std::vector<WPARAM> CountsTold()
    {
        std::vector<WPARAM> out;
        for (const LoggedMessage& m : ToParent(WM_APP_CHECKS_CHANGED))
            out.push_back(m.wParam);
        return out;
    }

    CCheckListWH list;
};

TEST_P(HistoryListTest, RowsAreOrderedByFallingCountsAndTiesByTheirTexts)
{
    LookUp(u"b", 2);
    LookUp(u"a", 2);
    LookUp(u"c", 5);
    MakeFilled();
    EXPECT_EQ(Shown(2), (std::vector<std::u16string>{u"c", u"a", u"b"}));
    EXPECT_EQ(Shown(1), (std::vector<std::u16string>{u"5", u"2", u"2"}));
    EXPECT_EQ(list.GetPairs(), (std::vector<std::u16string>{u"c", u"a", u"b"}));
    EXPECT_EQ(list.GetCheckedCount(), 0u);
    EXPECT_FALSE(list.GetCheck(0));
}

TEST_P(HistoryListTest, ATapAnywhereOnARowTogglesItsCheck)
{
    LookUp(u"Haus", 1);
    LookUp(u"дом", 3);
    MakeFilled();
    Tap(RowPoint(1, 120 * F()));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_EQ(list.GetCurRow(), 1);
    Tap(CheckBoxPoint(0));
    EXPECT_TRUE(list.GetCheck(0)) << "a tap on the box itself toggles it once";
    EXPECT_EQ(list.GetCheckedPairs(), (std::vector<std::u16string>{u"Haus", u"дом"}));
    Tap(RowPoint(1, 120 * F()));
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_EQ(list.GetCheckedCount(), 1u);
    EXPECT_EQ(CountsTold(), (std::vector<WPARAM>{1, 2, 1}));

    // Below the last row nothing changes and nothing is told.
    MessageLog::Get().Clear();
    Tap(RowPoint(5, 120 * F()));
    EXPECT_TRUE(CountsTold().empty());
    EXPECT_EQ(list.GetCurRow(), 1);
}

TEST_P(HistoryListTest, DeletingTheCheckedCurrentRowLowersTheCountAndLeavesTheHistory)
{
    LookUp(u"Haus", 1);
    LookUp(u"Hund", 2);
    LookUp(u"Hut", 3);
    MakeFilled();
    Tap(RowPoint(1, 120 * F()));
    ASSERT_EQ(list.GetCheckedCount(), 1u);
    list.DeleteCurRow();
    EXPECT_EQ(list.GetCheckedCount(), 0u);
    EXPECT_TRUE(list.GetCheckedPairs().empty());
    EXPECT_EQ(list.GetCurRow(), -1);
    EXPECT_EQ(Shown(2), (std::vector<std::u16string>{u"Hut", u"Haus"}));
    EXPECT_EQ(settings.FindHistoryWord(u"Hund"), -1);
    EXPECT_EQ(settings.GetHistoryRates().count(u"Hund"), 0u);
    // Without a current row nothing more is deleted.
    list.DeleteCurRow();
    EXPECT_EQ(list.GetItemCount(), 2);
}

TEST_P(HistoryListTest, DeletingTheCheckedRowsAndAllRows)
{
    LookUp(u"Abend", 1);
    LookUp(u"Haus", 2);
    LookUp(u"Hund", 3);
    LookUp(u"Hut", 4);
    MakeFilled();
    Tap(RowPoint(3, 120 * F())); // Abend
    Tap(RowPoint(1, 120 * F())); // Hund
    list.DeleteCheckedRows();
    EXPECT_EQ(Shown(2), (std::vector<std::u16string>{u"Hut", u"Haus"}));
    EXPECT_EQ(list.GetCheckedCount(), 0u);
    EXPECT_EQ(list.GetSelectionMark(), -1);
    EXPECT_EQ(settings.FindHistoryWord(u"Abend"), -1);
    EXPECT_EQ(settings.FindHistoryWord(u"Hund"), -1);
    EXPECT_GE(settings.FindHistoryWord(u"Haus"), 0);
    // The tapped row moved: deleting "the current row" now deletes nothing.
    list.DeleteCurRow();
    EXPECT_EQ(list.GetItemCount(), 2);

    list.DeleteAllRows();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_TRUE(list.GetPairs().empty());
    EXPECT_TRUE(settings.GetHistoryRates().empty());
    EXPECT_EQ(settings.FindHistoryWord(u"Hut"), -1);
}

TEST_P(HistoryListTest, HebrewEntriesAreShownMirroredWithoutPoints)
{
    PrepareSettings(settings, kHebrewId, kRussian, static_cast<DWORD>(F()), true, false);
    settings.SetHistoryPairs(std::vector<HistoryPair>(kHistorySize));
    // shalom with a holam point, then "(a)".
    const std::u16string word = u"\u05E9\u05DC\u05D5\u05B9\u05DD (a)";
    LookUp(word, 1);
    MakeFilled();
    EXPECT_EQ(Shown(2), (std::vector<std::u16string>{u"(a) \u05DD\u05D5\u05DC\u05E9"}));
    EXPECT_EQ(list.GetPairs(), (std::vector<std::u16string>{word})) << "the entry keeps its own text";
}

TEST_P(HistoryListTest, Picture)
{
    LookUp(u"Haus", 3);
    LookUp(u"Straße", 1);
    LookUp(u"дом", 5);
    LookUp(u"хлеб", 2);
    MakeFilled();
    Tap(RowPoint(0, 120 * F()));
    Tap(RowPoint(2, 120 * F()));
    SaveScreen(PictureName("checklist-history"));
}

INSTANTIATE_TEST_SUITE_P(Scales, UserDictListTest, ::testing::Values(1, 2));
INSTANTIATE_TEST_SUITE_P(Scales, HistoryListTest, ::testing::Values(1, 2));

} // namespace
