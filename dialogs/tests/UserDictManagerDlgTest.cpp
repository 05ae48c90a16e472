// The user-dictionary manager run modally as the main dialog runs it, over the engine and
// records of the small pair with dictionaries on the device: creating a dictionary through
// the new-dictionary dialog, properties that rename its file (the default dictionary's
// file name kept), deletion with and without the file, import through the file dialog
// with its refusals, the words of a dictionary, the check box, and everything as left
// after a restart. Pictures at both screen factors.
#include "dialogs/tests/DialogsFixture.h"
#include "dialogs/userdict/UserDictMerging.h"
#include "dialogs/userdict/manager/UserDictManagerDlg.h"

#include "platform/afx/AfxFileDialog.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

constexpr int kList = 845;
constexpr int kNewName = 846;   // new-dictionary dialog
constexpr int kNewAuthor = 847; // new-dictionary dialog
constexpr int kDeleteFromDevice = 811;

template <typename Fixture>
class ManagerTestOf : public Fixture {
protected:
    void Prepare(CUserDictManagerDlg& d)
    {
        d.SetContext(&this->engine, &this->records, this->strings);
        d.SetSettings(&this->settings);
        d.picture.CopyContextFrom(this->picture);
    }
    static std::vector<std::u16string> Names(HWND dialog)
    {
        std::vector<std::u16string> out;
        HWND list = GetDlgItem(dialog, kList);
        const int n = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            WCHAR text[64] = {};
            LVITEMW item{};
            item.iSubItem = 1;
            item.pszText = text;
            item.cchTextMax = 64;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            out.emplace_back(text);
        }
        return out;
    }
    std::vector<std::u16string> Paths() const
    {
        std::vector<std::u16string> out;
        for (const UserDictEntry& r : this->records)
            out.push_back(UserDictEntryPath(r));
        return out;
    }
    std::u16string NameOfSource(LONG source)
    {
        UserDictInfo info;
        return this->engine.GetUserDictInfo(source, &info) ? std::u16string(info.name) : u"<none>";
    }
    static void SelectRow(HWND dialog, int row)
    {
        HWND list = GetDlgItem(dialog, kList);
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        item.state = item.stateMask;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        SendMessageW(list, LVM_SETSELECTIONMARK, 0, row);
    }
    // The file dialog: the path typed into its name field and OK.
    void ChooseFile(const std::u16string& path)
    {
        this->ThenIn([](HWND files) { DialogsFixture::TapItem(files, kFileDialogNameId); });
        this->ThenIn([=](HWND files) {
            SetDlgItemTextW(files, kFileDialogNameId, path.c_str());
            DialogsFixture::Command(files, IDOK);
        });
    }
};
using ManagerTest = ManagerTestOf<DialogsFixture>;
using ManagerTestAtScale2 = ManagerTestOf<DialogsFixtureAtScale2>;

TEST_F(ManagerTest, CreatesADictionaryThatIsListedEnabledAndWrittenToItsFile)
{
    CreateDict(u"Standard");
    CUserDictManagerDlg d;
    Prepare(d);
    std::vector<std::u16string> names;
    std::vector<int> selectedRows;
    ThenIn([](HWND dlg) { Command(dlg, 310); });
    ThenIn([](HWND create) { TapItem(create, kNewName); });
    Then([] { InjectText(u"Reise"); });
    ThenIn([](HWND create) { TapItem(create, kNewAuthor); });
    Then([] { InjectText(u"Anna"); });
    ThenIn([](HWND create) { Command(create, IDOK); });
    Then([&] {
        names = Names(d.m_hWnd);
        HWND list = GetDlgItem(d.m_hWnd, kList);
        for (int i = 0; i < static_cast<int>(names.size()); ++i)
            if (SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) != 0)
                selectedRows.push_back(i);
        SaveScreen("manager-scale1");
        Command(d.m_hWnd, IDOK);
    });
    d.DoModal();
    EXPECT_THAT(names, ElementsAre(u"Standard", u"Reise"));
    // The new row is the one selected row.
    EXPECT_THAT(selectedRows, ElementsAre(1));
    EXPECT_THAT(Paths(), ElementsAre(DictPath(u"Standard"), DictPath(u"Reise")));
    EXPECT_EQ(records[1].enabled, 1u);
    EXPECT_TRUE(std::filesystem::exists(Linux("My Documents/KZ Dictionary/Reise.dic")));
    UserDictInfo info;
    ASSERT_EQ(engine.GetUserDictInfo(3, &info), 1);
    EXPECT_EQ(std::u16string(info.author), u"Anna");
    EXPECT_EQ(info.enabled, 1);
}

TEST_F(ManagerTest, TheDefaultDictionaryCannotBeDeletedFromTheBars)
{
    CreateDict(u"Standard");
    CreateDict(u"Reise");
    CUserDictManagerDlg d;
    Prepare(d);
    std::string onDefault, onOther;
    ThenIn([&](HWND dlg) {
        onDefault = ButtonStates(dlg, {613, 614, 615, 616, 617});
        SelectRow(dlg, 1);
        SendMessageW(dlg, 0x407, 0, 0); // the list's "row tapped"
        onOther = ButtonStates(dlg, {613, 614, 615, 616, 617});
        Command(dlg, IDOK);
    });
    d.DoModal();
    EXPECT_EQ(onDefault, "11110");
    EXPECT_EQ(onOther, "11111");
}

TEST_F(ManagerTest, PropertiesRenameTheFileAndKeepTheDefaultDictionarysFileName)
{
    const LONG standard = CreateDict(u"Standard");
    // The default dictionary lives in its pair-named file.
    records.clear();
    engine.DisableUserDict(standard);
    engine.RemoveUserDict(standard);
    const std::u16string defaultPath = u"\\My Documents\\KZ Dictionary\\DERU_def_dict.dic";
    ASSERT_EQ(engine.CreateUserDict(defaultPath.c_str(), u"Standard"), 1);
    UserDictEntry e;
    ASSERT_TRUE(MakeUserDictEntry(defaultPath, 1, &e));
    records.push_back(e);
    const LONG reise = CreateDict(u"Reise");
    AddPair(reise, u"Zug", u"поезд");
    CUserDictManagerDlg d;
    Prepare(d);
    ThenIn([](HWND dlg) {
        SelectRow(dlg, 1);
        Command(dlg, 311);
    });
    ThenIn([](HWND props) { SetDlgItemTextW(props, kNewName, u"Urlaub"); });
    ThenIn([](HWND props) { Command(props, IDOK); });
    ThenIn([](HWND dlg) {
        SelectRow(dlg, 0);
        Command(dlg, 311);
    });
    ThenIn([](HWND props) { SetDlgItemTextW(props, kNewName, u"Meins"); });
    ThenIn([](HWND props) { Command(props, IDOK); });
    std::vector<std::u16string> names;
    Then([&] {
        names = Names(d.m_hWnd);
        Command(d.m_hWnd, IDOK);
    });
    d.DoModal();
    // Each edited dictionary went to the end of the list and of the sources.
    EXPECT_THAT(names, ElementsAre(u"Urlaub", u"Meins"));
    EXPECT_THAT(Paths(), ElementsAre(DictPath(u"Urlaub"), defaultPath));
    EXPECT_FALSE(std::filesystem::exists(Linux("My Documents/KZ Dictionary/Reise.dic")));
    EXPECT_TRUE(std::filesystem::exists(Linux("My Documents/KZ Dictionary/Urlaub.dic")));
    EXPECT_EQ(settings.DefaultDictName, u"Meins");
    EXPECT_EQ(NameOfSource(2), u"Urlaub");
    // The words came along.
    ASSERT_EQ(engine.SelectSource(2), 1);
    LONG index = -1;
    EXPECT_TRUE(engine.FindWord(u"Zug", &index));
}

TEST_F(ManagerTest, OnlyACaseChangeChangesNothingAndAnAuthorChangeMovesTheRowToTheEnd)
{
    CreateDict(u"Reise");
    CreateDict(u"Arbeit");
    ASSERT_EQ(engine.DisableUserDict(2), 1);
    records[0].enabled = 0;
    CUserDictManagerDlg d;
    Prepare(d);
    std::vector<std::u16string> afterCase;
    ThenIn([](HWND dlg) {
        SelectRow(dlg, 0);
        Command(dlg, 311);
    });
    ThenIn([](HWND props) { SetDlgItemTextW(props, kNewName, u"REISE"); });
    ThenIn([](HWND props) { Command(props, IDOK); });
    Then([&] {
        afterCase = Names(d.m_hWnd);
        SelectRow(d.m_hWnd, 0);
        Command(d.m_hWnd, 311);
    });
    ThenIn([](HWND props) { SetDlgItemTextW(props, kNewAuthor, u"Anna"); });
    ThenIn([](HWND props) { Command(props, IDOK); });
    Then([&] { Command(d.m_hWnd, IDOK); });
    d.DoModal();
    EXPECT_THAT(afterCase, ElementsAre(u"Reise", u"Arbeit"));
    EXPECT_THAT(Paths(), ElementsAre(DictPath(u"Arbeit"), DictPath(u"Reise")));
    // Unchecked before, enabled after the re-attach.
    EXPECT_EQ(records[1].enabled, 1u);
    UserDictInfo info;
    ASSERT_EQ(engine.GetUserDictInfo(3, &info), 1);
    EXPECT_EQ(std::u16string(info.author), u"Anna");
}

TEST_F(ManagerTest, ARenameThatCannotMoveTheFileKeepsTheDictionaryListedUnderItsOldPath)
{
    // A dictionary imported from another folder, and no "KZ Dictionary" folder to move it to.
    std::filesystem::create_directories(Linux("Karte"));
    ASSERT_EQ(engine.CreateUserDict(u"\\Karte\\Fremd.dic", u"Fremd"), 1);
    UserDictEntry e;
    ASSERT_TRUE(MakeUserDictEntry(u"\\Karte\\Fremd.dic", 1, &e));
    records.push_back(e);
    AddPair(2, u"Zug", u"поезд");
    std::filesystem::remove_all(Linux("My Documents/KZ Dictionary"));
    CUserDictManagerDlg d;
    Prepare(d);
    ThenIn([](HWND dlg) {
        SelectRow(dlg, 0);
        Command(dlg, 311);
    });
    ThenIn([](HWND props) { SetDlgItemTextW(props, kNewName, u"Reise"); });
    ThenIn([](HWND props) { Command(props, IDOK); });
    std::vector<std::u16string> names;
    Then([&] {
        names = Names(d.m_hWnd);
        Command(d.m_hWnd, IDOK);
    });
    d.DoModal();
    EXPECT_THAT(names, ElementsAre(u"Reise"));
    EXPECT_THAT(Paths(), ElementsAre(u"\\Karte\\Fremd.dic"));
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(engine.SelectSource(2), 1);
    LONG index = -1;
    EXPECT_TRUE(engine.FindWord(u"Zug", &index));
}

TEST_F(ManagerTest, DeleteRemovesTheRowAndTheFileOnlyWhenAsked)
{
    CreateDict(u"Standard");
    CreateDict(u"Reise");
    CreateDict(u"Arbeit");
    CreateDict(u"Markt");
    Scripted<CUserDictManagerDlg> d;
    Prepare(d);
    ThenIn([](HWND dlg) {
        SelectRow(dlg, 1);
        Command(dlg, 312);
    });
    ThenIn([](HWND confirm) { Command(confirm, IDOK); }); // file kept
    ThenIn([](HWND dlg) {
        SelectRow(dlg, 1);
        Command(dlg, 312);
    });
    ThenIn([&](HWND confirm) {
        TapItem(confirm, kDeleteFromDevice);
        SaveScreen("delete-confirmation-scale1");
    });
    ThenIn([](HWND confirm) { Command(confirm, IDOK); }); // file deleted
    int selected = -2;
    Then([&] {
        selected = static_cast<int>(SendDlgItemMessageW(d.m_hWnd, kList, LVM_GETSELECTIONMARK, 0, 0));
        Command(d.m_hWnd, IDOK);
    });
    d.DoModal();
    EXPECT_THAT(Paths(), ElementsAre(DictPath(u"Standard"), DictPath(u"Markt")));
    EXPECT_TRUE(std::filesystem::exists(Linux("My Documents/KZ Dictionary/Reise.dic")));
    EXPECT_FALSE(std::filesystem::exists(Linux("My Documents/KZ Dictionary/Arbeit.dic")));
    EXPECT_EQ(NameOfSource(3), u"Markt");
    EXPECT_EQ(engine.GetSourceCount(), 4);
    EXPECT_EQ(selected, 0);
}

TEST_F(ManagerTest, ImportAttachesADictionaryWhereItLiesAndRefusesWhatItCannotTake)
{
    CreateDict(u"Standard");
    // A dictionary written elsewhere by another engine of the pair, and a file that is none.
    {
        CDictEngine other;
        ASSERT_EQ(OpenEngine(other, EnginePaths(*data_, "GerRus"), 7, 25), 1);
        std::filesystem::create_directories(Linux("Karte"));
        ASSERT_EQ(other.CreateUserDict(u"\\Karte\\Fremd.dic", u"Fremd"), 1);
    }
    MakeLinuxFile("Karte/kaputt.dic", "kein Wörterbuch");
    // A dictionary of another pair (English-Russian).
    {
        WriteEngineSet(*data_, "EngRus", "1\tdog\t\tсобака\n", 9, 25);
        std::filesystem::copy_file(data_->Linux("EngRus_l1_key.bin"), Linux("EngRus_l1_key.bin"));
        for (const char* suffix : {"_l2_key.bin", "_l1l2_rc.bin", "_l2l1_rc.bin", "_sex.bin", "_pofs.bin"})
            std::filesystem::copy_file(data_->Linux(std::string("EngRus") + suffix), Linux(std::string("EngRus") + suffix));
        CDictEngine english;
        ASSERT_EQ(OpenEngine(english, EnginePaths(*data_, "EngRus"), 9, 25), 1);
        ASSERT_EQ(english.CreateUserDict(u"\\Karte\\English.dic", u"English"), 1);
    }
    std::string longFolder = "Karte";
    for (int i = 0; i < 6; ++i)
        longFolder += "/" + std::string(40, static_cast<char>('a' + i));
    std::filesystem::create_directories(Linux(longFolder));
    std::filesystem::copy_file(Linux("Karte/Fremd.dic"), Linux(longFolder + "/Fremd.dic"));
    std::u16string longPath = u"\\" + W(longFolder.c_str()) + u"\\Fremd.dic";
    std::replace(longPath.begin(), longPath.end(), u'/', u'\\');
    ASSERT_GT(longPath.size(), 255u);

    CUserDictManagerDlg d;
    Prepare(d);
    for (const std::u16string& path : {std::u16string(u"\\Karte\\Fremd.dic"), std::u16string(u"\\Karte\\Fremd.dic"),
                                       std::u16string(u"\\KARTE\\fremd.dic"), std::u16string(u"\\Karte\\kaputt.dic"),
                                       std::u16string(u"\\Karte\\English.dic"), longPath}) {
        ThenIn([](HWND dlg) { Command(dlg, 321); });
        ChooseFile(path);
    }
    std::vector<std::u16string> names;
    Then([&] {
        names = Names(d.m_hWnd);
        Command(d.m_hWnd, IDOK);
    });
    d.DoModal();
    // The same path again is refused; the same file under another spelling is attached again.
    EXPECT_THAT(names, ElementsAre(u"Standard", u"Fremd", u"Fremd"));
    EXPECT_THAT(Paths(), ElementsAre(DictPath(u"Standard"), u"\\Karte\\Fremd.dic", u"\\KARTE\\fremd.dic"));
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].text, u"User Dictionary is already plugged.");
    EXPECT_EQ(messages[1].text, u"This is not the user dictionary file, or file corrupted.");
    EXPECT_EQ(messages[2].text, u"This is not the user dictionary file, or file corrupted.");
    EXPECT_FALSE(messages[3].text.empty()); // the path too long for a record
    EXPECT_EQ(messages[0].caption, u"Talvarenix Dictionary");
    EXPECT_EQ(engine.GetSourceCount(), 5);
}

TEST_F(ManagerTest, TheCheckBoxTakesADictionaryOutOfTheSearchAndAfterARestartAllIsAsLeft)
{
    const LONG reise = CreateDict(u"Reise");
    AddPair(reise, u"Zug", u"поезд");
    CreateDict(u"Arbeit");
    CUserDictManagerDlg d;
    Prepare(d);
    ThenIn([](HWND dlg) {
        // The check box of row 0, at the left of its row.
        HWND list = GetDlgItem(dlg, kList);
        RECT row{};
        row.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        POINT p{row.left + 6, (row.top + row.bottom) / 2};
        ClientToScreen(list, &p);
        InjectTap(p.x, p.y);
    });
    Then([&] { Command(d.m_hWnd, IDOK); });
    d.DoModal();
    RemergeUserDictionaries(records, &engine);
    EXPECT_EQ(records[0].enabled, 0u);
    ASSERT_EQ(engine.SelectSource(0), 1);
    LONG index = -1;
    EXPECT_FALSE(engine.FindWord(u"Zug", &index));

    // A restart: a new engine attaches the records as the main dialog does.
    CDictEngine restarted;
    ASSERT_EQ(OpenEngine(restarted, EnginePaths(*data_, "GerRus"), 7, 25), 1);
    for (size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(restarted.AttachUserDict(records[i].path), 0);
        if (records[i].enabled == 1)
            restarted.EnableUserDict(static_cast<LONG>(i) + 2);
    }
    UserDictInfo info;
    ASSERT_EQ(restarted.GetUserDictInfo(2, &info), 1);
    EXPECT_EQ(std::u16string(info.name), u"Reise");
    ASSERT_EQ(restarted.EnableUserDict(2), 1);
    ASSERT_EQ(restarted.SelectSource(2), 1);
    EXPECT_TRUE(restarted.FindWord(u"Zug", &index));
}

TEST_F(ManagerTest, WordsOpensTheSelectedDictionarysWords)
{
    const LONG reise = CreateDict(u"Reise");
    AddPair(reise, u"Zug", u"поезд");
    CUserDictManagerDlg d;
    Prepare(d);
    std::u16string firstRow;
    ThenIn([](HWND dlg) { Command(dlg, 305); });
    ThenIn([&](HWND words) {
        WCHAR text[64] = {};
        SendDlgItemMessageW(words, 855, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        firstRow = text;
        Command(words, IDOK);
    });
    Then([&] { Command(d.m_hWnd, IDOK); });
    d.DoModal();
    EXPECT_EQ(firstRow, u"Zug");
}

TEST_F(ManagerTest, TheListsContextMenuRunsItsCommandAndADismissedOneSkipsTheNextRequest)
{
    CreateDict(u"Standard");
    CreateDict(u"Reise");
    Scripted<CUserDictManagerDlg> d;
    Prepare(d);
    std::vector<bool> menuOpened;
    auto at = [&] {
        RECT r = ScreenRect(GetDlgItem(d.m_hWnd, kList));
        return POINT{r.left + 60, r.top + 30}; // on the first row's name
    };
    // Dismissed, skipped, then "Create" chosen with the keys (its third item).
    for (int i = 0; i < 3; ++i) {
        Then([&] { InjectPenDown(at().x, at().y); });
        Then([&] { clock_->Advance(2000); });
        ThenIn([&, i](HWND idle) {
            menuOpened.push_back(idle != d.m_hWnd);
            InjectPenUp(at().x, at().y);
            if (idle == d.m_hWnd)
                return;
            if (i == 0) {
                InjectKey(VK_ESCAPE);
            } else {
                InjectKey(VK_DOWN);
                InjectKey(VK_DOWN);
                InjectKey(VK_RETURN);
            }
        });
    }
    ThenIn([](HWND create) { SetDlgItemTextW(create, kNewName, u"Markt"); });
    ThenIn([](HWND create) { Command(create, IDOK); });
    Then([&] { Command(d.m_hWnd, IDOK); });
    d.DoModal();
    EXPECT_THAT(menuOpened, ElementsAre(true, false, true));
    EXPECT_THAT(Paths(), ElementsAre(DictPath(u"Standard"), DictPath(u"Reise"), DictPath(u"Markt")));
}

TEST_F(ManagerTestAtScale2, Picture)
{
    CreateDict(u"Standard");
    CreateDict(u"Reise");
    CreateDict(u"Arbeit");
    engine.DisableUserDict(3);
    records[1].enabled = 0;
    CUserDictManagerDlg d;
    Prepare(d);
    Then([&] {
        SaveScreen("manager-scale2");
        Command(d.m_hWnd, IDOK);
    });
    d.DoModal();
}

} // namespace
