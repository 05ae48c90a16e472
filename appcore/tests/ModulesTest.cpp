#include "AppCoreFixture.h"

#include "appcore/fonts/LanguageNames.h"
#include "appcore/modules/ModuleFolders.h"
#include "appcore/modules/ResourceModules.h"
#include "appcore/settings/RegistryValues.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/WideString.h"

namespace {

const std::string kTests = QX_TEST_DIR;

class ModulesTest : public AppCoreFixture {
protected:
    void SetUp() override
    {
        AppCoreFixture::SetUp();
        settings.Load();
    }

    void TearDown() override
    {
        if (modules.skinModule != nullptr)
            FreeLibrary(modules.skinModule);
        modules.FreeLangModule();
        AppCoreFixture::TearDown();
    }

    // Puts a copy of a built module at a Linux path below the device root or, for
    // "app/...", in the application folder.
    void Place(const std::string& built, const std::string& where)
    {
        std::string target = where.rfind("app/", 0) == 0 ? appDir_ + "/" + where.substr(4) : Linux(where);
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        std::filesystem::copy_file(kTests + "/" + built + ".so", target);
    }

    static std::string PathOf(HMODULE module)
    {
        WCHAR path[MAX_PATH] = {};
        GetModuleFileNameW(module, path, MAX_PATH);
        return Utf16ToUtf8(path);
    }

    CAppSettings settings;
    ResourceModules modules{&settings};
};

TEST_F(ModulesTest, ModuleNamesFollowTheSettings)
{
    const struct {
        DWORD lang;
        const char16_t* name;
    } langs[] = {{0, u"eng"}, {1, u"ger"}, {2, u"rus"}, {3, u"fre"}, {4, u"spa"},
                 {5, u"dut"}, {6, u"ita"}, {7, u"pol"}, {8, u"por"}, {9, u"tur"}, {10, u"eng"}};
    for (const auto& c : langs) {
        settings.tab1_lang = c.lang;
        EXPECT_EQ(modules.BuildLangModuleName(u"\\X\\"), u"\\X\\qx_loc_" + std::u16string(c.name) + u"_8.dll");
    }
    const struct {
        DWORD scheme, scale;
        const char16_t* name;
    } skins[] = {{0, 1, u"default_l"}, {1, 1, u"green_l"}, {2, 1, u"blue_l"}, {3, 1, u"default_l"},
                 {0, 2, u"default_h"}, {1, 2, u"green_h"}, {2, 2, u"blue_h"}, {9, 2, u"default_h"}};
    for (const auto& c : skins) {
        settings.tab3_combo_0 = c.scheme;
        settings.scale = c.scale;
        EXPECT_EQ(modules.BuildSkinModuleName(u""), u"qx_skin_" + std::u16string(c.name) + u"_8.dll");
    }
}

TEST_F(ModulesTest, InterfaceLanguageSearchesSharedFolderThenApplicationFolderThenEnglish)
{
    settings.tab1_lang = 1;
    Place("appcore_test_lang", "Program Files/Talvarenix shared/qx_loc_ger_8.so");
    Place("appcore_test_lang", "app/qx_loc_ger_8.so");
    Place("appcore_test_lang", "app/qx_loc_eng_8.so");
    ASSERT_TRUE(modules.LoadLangModule());
    EXPECT_EQ(PathOf(modules.langModule), "\\Program Files\\Talvarenix shared\\qx_loc_ger_8.dll");
    ASSERT_NE(modules.langBase, nullptr);
    EXPECT_EQ(modules.langBase->GetModule(), modules.langModule);
    EXPECT_EQ(std::u16string(GetLanguageName(7, modules.langBase)), u"Deutsch");
    EXPECT_EQ(std::u16string(GetLanguageName(3, modules.langBase)), u"Englisch"); // no entry: English's name

    // A module that lacks its export is passed over.
    std::filesystem::remove(Linux("Program Files/Talvarenix shared/qx_loc_ger_8.so"));
    Place("appcore_test_noexports", "Program Files/Talvarenix shared/qx_loc_ger_8.so");
    modules.OnUiLanguageChanged();
    EXPECT_EQ(PathOf(modules.langModule), "\\Program Files\\Talvarenix Dictionary\\qx_loc_ger_8.dll");
    EXPECT_TRUE(modules.menuTextsStale);

    settings.tab1_lang = 9; // no Turkish module ships
    modules.OnUiLanguageChanged();
    EXPECT_EQ(PathOf(modules.langModule), "\\Program Files\\Talvarenix Dictionary\\qx_loc_eng_8.dll");
}

TEST_F(ModulesTest, NoInterfaceLanguageModuleAtAllIsReported)
{
    EXPECT_FALSE(modules.LoadLangModule());
    EXPECT_EQ(modules.langModule, nullptr);
    EXPECT_NE(modules.Problem().find(u"qx_loc_eng_8.dll"), std::u16string::npos);
}

TEST_F(ModulesTest, SharedPathWinsOverTheApplicationFolder)
{
    settings.tab3_combo_0 = 2;
    Place("appcore_test_skin", "Shared Modules/qx_skin_blue_l_8.so");
    Place("appcore_test_skin", "app/qx_skin_blue_l_8.so");
    HKEY key = OpenPairKey();
    WriteTextValue(key, u"sharedPath", u"\\Shared Modules");
    RegCloseKey(key);
    ASSERT_TRUE(modules.LoadSkinModule());
    EXPECT_EQ(PathOf(modules.skinModule), "\\Shared Modules\\qx_skin_blue_l_8.dll");
    EXPECT_EQ(modules.CurrentResourceModule(), modules.skinModule);
    EXPECT_EQ(modules.masterPicture.module, modules.skinModule);
}

TEST_F(ModulesTest, StorageCardsAreSearchedWithTheProgramFilesPart)
{
    SetScreen(240, 320, {u"Storage Card", u"Storage Card2"});
    std::filesystem::create_directories(Linux("Storage Card"));
    settings.tab3_combo_0 = 1;
    Place("appcore_test_skin", "Storage Card2/Program Files/Talvarenix shared/qx_skin_green_l_8.so");
    Place("appcore_test_skin", "app/qx_skin_green_l_8.so");
    ASSERT_TRUE(modules.LoadSkinModule());
    EXPECT_EQ(PathOf(modules.skinModule), "\\Storage Card2\\Program Files\\Talvarenix shared\\qx_skin_green_l_8.dll");
}

TEST_F(ModulesTest, SkinFallsBackToTheDefaultOfTheResolutionAndReloads)
{
    HMODULE program = modules.CurrentResourceModule();
    EXPECT_EQ(program, GetModuleHandleW(nullptr));
    settings.tab3_combo_0 = 2;
    Place("appcore_test_skin", "app/qx_skin_default_l_8.so");
    Place("appcore_test_skin", "Program Files/Talvarenix shared/qx_skin_green_l_8.so");
    ASSERT_TRUE(modules.LoadSkinModule());
    EXPECT_EQ(PathOf(modules.skinModule), "\\Program Files\\Talvarenix Dictionary\\qx_skin_default_l_8.dll");
    EXPECT_EQ(modules.previousResourceModule, program);

    settings.tab3_combo_0 = 1;
    modules.OnSkinChanged();
    EXPECT_EQ(PathOf(modules.skinModule), "\\Program Files\\Talvarenix shared\\qx_skin_green_l_8.dll");
    EXPECT_EQ(modules.CurrentResourceModule(), modules.skinModule);
    EXPECT_EQ(modules.previousResourceModule, program); // the first value stays
    EXPECT_TRUE(modules.toolBarStale);
}

TEST_F(ModulesTest, NoSkinAtAllIsReported)
{
    EXPECT_FALSE(modules.LoadSkinModule());
    EXPECT_NE(modules.Problem().find(u"qx_skin_default_l_8.dll"), std::u16string::npos);
}

TEST_F(ModulesTest, SharedFileSearchOrder)
{
    WriteAppFile("x.bin", "x");
    WCHAR found[MAX_PATH] = {};
    ASSERT_TRUE(FindSharedFile(found, u"", u"x.bin"));
    EXPECT_EQ(std::u16string(found), u"\\Program Files\\Talvarenix Dictionary\\x.bin");
    MakeLinuxFile("Program Files/Talvarenix Shared/x.bin");
    ASSERT_TRUE(FindSharedFile(found, u"", u"x.bin"));
    EXPECT_EQ(std::u16string(found), u"\\Program Files\\Talvarenix Shared\\x.bin");
    EXPECT_FALSE(FindSharedFile(found, u"", u"missing.bin"));
    EXPECT_TRUE(FileExists(u"\\Program Files\\Talvarenix Shared\\x.bin"));
    WCHAR folder[MAX_PATH] = {};
    GetProgramFilesFolder(folder);
    EXPECT_EQ(std::u16string(folder), u"\\Program Files");
    GetMyDocumentsFolder(folder);
    EXPECT_EQ(std::u16string(folder), u"\\My Documents");
}

} // namespace
