// The file-explorer handler: the "Translate the text" pop-up for a file the explorer
// hands over, its ids and result, and the command that passes the file's path.

#include "XlinkFixture.h"

namespace {

constexpr UINT kFirst = 0x100;
constexpr UINT kLast = 0x7FFF;
const std::u16string kGroup = u"Translate the text";

class ExplorerMenu : public XlinkTest {
protected:
    void SetUp() override
    {
        XlinkTest::SetUp();
        handler_ = Make(CLSID_PExplHelper);
        ASSERT_NE(handler_, nullptr);
        GiveSite(handler_, &files_);
        host_ = CreatePopupMenu();
        AppendMenuW(host_, MF_STRING, 1, u"Open");
    }
    void TearDown() override
    {
        if (host_ != nullptr) {
            for (int i = GetMenuItemCount(host_) - 1; i >= 0; --i)
                if (GetSubMenu(host_, i) != nullptr)
                    RemoveMenu(host_, static_cast<UINT>(i), MF_BYPOSITION);
            DestroyMenu(host_);
        }
        XlinkTest::TearDown();
        EXPECT_EQ(files_.references, 0) << "the site is released with the object";
    }
    HRESULT Build(IContextMenu* handler = nullptr, UINT flags = CMF_NORMAL)
    {
        return (handler != nullptr ? handler : handler_)->QueryContextMenu(host_, 0, kFirst, kLast, flags);
    }

    FileSite files_{FileSite::Offer::Files, {u"\\My Documents\\notes and more.txt", u"\\My Documents\\b.txt"}};
    IContextMenu* handler_ = nullptr;
    HMENU host_ = nullptr;
};

TEST_F(ExplorerMenu, PopupOfTheGroupAppendedWithAbsoluteResult)
{
    InstallProgram(kDictionaryProgram);
    WriteItem(kGroup, u"German-Russian", kDictionaryProgram + u"_0");
    WriteItem(kGroup, u"Missing", u"\\Nowhere\\gone.exe_1");
    WriteItem(kGroup, u"Russian-German", kDictionaryProgram + u"_1");
    WriteItem(u"Show Word translation", u"German-Russian", kDictionaryProgram + u"_0"); // not this menu's
    EXPECT_EQ(Build(), MAKE_HRESULT(SEVERITY_SUCCESS, 0, kFirst + 3 + 1)) << "first id + item subkeys + 1";
    EXPECT_EQ(Entries(host_), (std::vector<std::u16string>{u"Open", u"Translate the text>"}));
    HMENU popup = GetSubMenu(host_, 1);
    EXPECT_EQ(Entries(popup), (std::vector<std::u16string>{u"German->Russian", u"Russian->German"}));
    EXPECT_EQ(Ids(popup), (std::vector<UINT>{kFirst, kFirst + 2})) << "the missing item's index is used up";
    EXPECT_EQ(files_.dataAsked, 1);
}

TEST_F(ExplorerMenu, NothingToAdd)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"no tree", [] {}},
        {"a group without items", [] { MakeKey(HKEY_CURRENT_USER, u"Software\\Morvel\\Konnektal\\Explorer\\Translate the text"); }},
        {"only the browser's group",
         [] { WriteItem(u"Show Word translation", u"German-Russian", kDictionaryProgram + u"_0"); }},
    };
    InstallProgram(kDictionaryProgram);
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(Build(), S_OK) << c.name;
        EXPECT_EQ(GetMenuItemCount(host_), 1) << c.name;
    }
    WriteItem(kGroup, u"German-Russian", kDictionaryProgram + u"_0");
    EXPECT_EQ(Build(nullptr, CMF_DEFAULTONLY), S_OK);
    EXPECT_EQ(GetMenuItemCount(host_), 1) << "the default-only menu gets nothing";
    EXPECT_EQ(handler_->QueryContextMenu(host_, 0, 10, 9, CMF_NORMAL), E_INVALIDARG);
}

TEST_F(ExplorerMenu, SitesWithoutAFileList)
{
    InstallProgram(kDictionaryProgram);
    WriteItem(kGroup, u"German-Russian", kDictionaryProgram + u"_0");
    IContextMenu* alone = Make(CLSID_PExplHelper);
    EXPECT_EQ(Build(alone), static_cast<HRESULT>(0x800004E1)) << "no site";
    FileSite nothing{FileSite::Offer::Nothing, {}};
    GiveSite(alone, &nothing);
    EXPECT_EQ(Build(alone), static_cast<HRESULT>(0x800004E1)) << "a site without a data object";
    FileSite noList{FileSite::Offer::NoFileList, {}};
    GiveSite(alone, &noList);
    EXPECT_EQ(Build(alone), STG_E_INVALIDPARAMETER);
    CMINVOKECOMMANDINFO info{};
    info.cbSize = kCmInvokeCommandInfoSize;
    char verb[4] = {};
    info.lpVerb = verb;
    EXPECT_EQ(alone->InvokeCommand(&info), STG_E_INVALIDPARAMETER);
    EXPECT_EQ(noList.references, 1) << "every data object asked for is released again";
    Drop(alone);
    EXPECT_EQ(noList.references, 0);
    EXPECT_EQ(GetMenuItemCount(host_), 1);
}

TEST_F(ExplorerMenu, ChosenEntryPassesTheFilesPath)
{
    InstallProgram(kDictionaryProgram);
    WriteItem(kGroup, u"A German-Russian", kDictionaryProgram + u"_0");
    WriteItem(kGroup, u"B plain", kDictionaryProgram);
    ASSERT_EQ(Build(), MAKE_HRESULT(SEVERITY_SUCCESS, 0, kFirst + 2 + 1));
    EXPECT_EQ(handler_->InvokeCommand(nullptr), E_POINTER);
    CMINVOKECOMMANDINFO bad{};
    bad.cbSize = 40;
    EXPECT_EQ(handler_->InvokeCommand(&bad), E_INVALIDARG);
    EXPECT_EQ(InvokeById(handler_, kFirst + 7), S_OK) << "not a command: nothing starts";
    EXPECT_EQ(InvokeById(handler_, kFirst), S_OK);
    EXPECT_EQ(Started(1), (std::vector<std::string>{"qx_2008|0 \\My Documents\\notes and more.txt"}));
    EXPECT_EQ(InvokeById(handler_, kFirst + 1), S_OK);
    EXPECT_EQ(Started(2).back(), "qx_2008|\\My Documents\\notes and more.txt") << "the path alone";
    EXPECT_EQ(files_.dataAsked, 4) << "the build and each of the three commands";
}

TEST_F(ExplorerMenu, APathTooLongForTheArgumentStartsNothing)
{
    InstallProgram(kDictionaryProgram);
    WriteItem(kGroup, u"German-Russian", kDictionaryProgram + u"_0");
    FileSite longName{FileSite::Offer::Files, {u"\\My Documents\\" + std::u16string(240, u'n') + u".txt"}};
    GiveSite(handler_, &longName);
    ASSERT_EQ(Build(), MAKE_HRESULT(SEVERITY_SUCCESS, 0, kFirst + 2));
    EXPECT_EQ(InvokeById(handler_, kFirst), S_OK);
    GiveSite(handler_, &files_);
    EXPECT_EQ(InvokeById(handler_, kFirst), S_OK);
    // Only the second command started the program.
    EXPECT_EQ(Started(1), (std::vector<std::string>{"qx_2008|0 \\My Documents\\notes and more.txt"}));
}

TEST_F(ExplorerMenu, ThePopupAndFirstIdBelongToTheModule)
{
    InstallProgram(kDictionaryProgram);
    WriteItem(kGroup, u"German-Russian", kDictionaryProgram + u"_0");
    char buffer[4];
    EXPECT_EQ(handler_->GetCommandString(0, GCS_VALIDATEA, nullptr, buffer, 4), S_FALSE) << "no build yet: id 0";
    ASSERT_EQ(Build(), MAKE_HRESULT(SEVERITY_SUCCESS, 0, kFirst + 2));
    HMENU popup = GetSubMenu(host_, 1);
    RemoveMenu(host_, 1, MF_BYPOSITION);
    EXPECT_EQ(handler_->GetCommandString(kFirst, GCS_VALIDATEA, nullptr, buffer, 4), S_OK);
    EXPECT_EQ(handler_->GetCommandString(kFirst + 1, GCS_VALIDATEA, nullptr, buffer, 4), S_FALSE);
    Drop(handler_);
    handler_ = nullptr;
    EXPECT_TRUE(IsMenu(popup)) << "releasing an object leaves the module's pop-up";
    IContextMenu* second = Make(CLSID_PExplHelper);
    GiveSite(second, &files_);
    EXPECT_EQ(second->GetCommandString(kFirst, GCS_VALIDATEA, nullptr, buffer, 4), S_OK) << "shared first id";
    EXPECT_EQ(second->QueryContextMenu(host_, 0, 0x200, kLast, CMF_NORMAL), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0x202));
    EXPECT_FALSE(IsMenu(popup)) << "the next build by any object replaces it";
    EXPECT_EQ(second->GetCommandString(kFirst, GCS_VALIDATEA, nullptr, buffer, 4), S_FALSE);
    EXPECT_EQ(second->GetCommandString(1, 9, nullptr, buffer, 4), E_NOTIMPL);
}

} // namespace
