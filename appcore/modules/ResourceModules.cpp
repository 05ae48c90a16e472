#include "appcore/modules/ResourceModules.h"

#include "appcore/modules/ModuleFolders.h"
#include "appcore/settings/AppSettings.h"
#include "platform/kernel/Module.h"

namespace {

const char16_t* const kLangParts[] = {u"eng_8.dll", u"ger_8.dll", u"rus_8.dll", u"fre_8.dll", u"spa_8.dll",
                                      u"dut_8.dll", u"ita_8.dll", u"pol_8.dll", u"por_8.dll", u"tur_8.dll"};

const char16_t* SkinPart(DWORD scheme, DWORD scale)
{
    static const char16_t* const low[] = {u"default_l_8.dll", u"green_l_8.dll", u"blue_l_8.dll"};
    static const char16_t* const high[] = {u"default_h_8.dll", u"green_h_8.dll", u"blue_h_8.dll"};
    DWORD index = scheme < 3 ? scheme : 0;
    return scale == 1 ? low[index] : high[index];
}

std::u16string SharedFolder() { return ProgramFilesFolder() + u"\\Talvarenix shared\\"; }

} // namespace

ResourceModules::ResourceModules(CAppSettings* settings_, ResourceModuleCalls calls_)
    : settings(settings_), calls(calls_), resourceModule(GetModuleHandleW(nullptr))
{
}

ResourceModules::~ResourceModules() { FreeLangModule(); }

std::u16string ResourceModules::BuildLangModuleName(const std::u16string& folder) const
{
    DWORD index = settings->tab1_lang;
    return folder + u"qx_loc_" + (index < 10 ? kLangParts[index] : kLangParts[0]);
}

std::u16string ResourceModules::BuildSkinModuleName(const std::u16string& folder) const
{
    return folder + u"qx_skin_" + SkinPart(settings->tab3_combo_0, settings->scale);
}

BOOL ResourceModules::TryLangModule(const std::u16string& path)
{
    HMODULE module = LoadLibraryW(path.c_str());
    if (module == nullptr)
        return FALSE;
    auto getLangBase = reinterpret_cast<PFN_GetLangBase>(GetProcAddressA(module, "GetLangBase"));
    LangBase* base = getLangBase != nullptr ? getLangBase() : nullptr;
    if (base == nullptr) {
        FreeLibrary(module);
        return FALSE;
    }
    langModule = module;
    langBase = base;
    return TRUE;
}

BOOL ResourceModules::LoadLangModule()
{
    const std::u16string appFolder = CAppSettings::GetAppDirectory();
    const std::u16string candidates[] = {BuildLangModuleName(SharedFolder()), BuildLangModuleName(appFolder),
                                         appFolder + u"qx_loc_eng_8.dll"};
    for (const std::u16string& path : candidates)
        if (TryLangModule(path))
            return TRUE;
    problem = u"No interface-language module could be loaded: neither \"" + candidates[0] + u"\" nor \"" +
              candidates[1] + u"\" nor \"" + candidates[2] + u"\" exists with its export GetLangBase.";
    return FALSE;
}

void ResourceModules::FreeLangModule()
{
    if (langModule != nullptr)
        FreeLibrary(langModule);
    langModule = nullptr;
    langBase = nullptr;
}

BOOL ResourceModules::TrySkinModule(const std::u16string& path)
{
    HMODULE module = LoadLibraryW(path.c_str());
    if (module == nullptr)
        return FALSE;
    auto getSkinBase = reinterpret_cast<PFN_GetSkinBase>(GetProcAddressA(module, "GetSkinBase"));
    SkinBase* base = getSkinBase != nullptr ? getSkinBase() : nullptr;
    if (base == nullptr) {
        FreeLibrary(module);
        return FALSE;
    }
    skinModule = module;
    skinBase = base;
    return TRUE;
}

BOOL ResourceModules::LoadSkinFromSharedPath()
{
    std::u16string keyPath = u"Software\\Talvarenix\\QX" + settings->lang[0].code + settings->lang[1].code;
    std::u16string name = BuildSkinModuleName(u"");
    WCHAR found[MAX_PATH] = {};
    return FindSharedFile(found, keyPath.c_str(), name.c_str()) && TrySkinModule(found);
}

BOOL ResourceModules::LoadSkinFromStorageCards()
{
    std::vector<std::u16string> cards = StorageCardNames();
    if (cards.empty())
        return FALSE;
    std::u16string programFiles = ProgramFilesFolder();
    size_t slash = programFiles.rfind(u'\\');
    std::u16string programFilesPart = slash == std::u16string::npos ? programFiles : programFiles.substr(slash);
    for (const std::u16string& card : cards) {
        if (TrySkinModule(BuildSkinModuleName(u"\\" + card + programFilesPart + u"\\Talvarenix shared\\")))
            return TRUE;
        if (TrySkinModule(BuildSkinModuleName(ApplicationParentFolder() + u"\\Talvarenix shared\\")))
            return TRUE;
    }
    return FALSE;
}

BOOL ResourceModules::LoadSkinModule()
{
    const std::u16string appFolder = CAppSettings::GetAppDirectory();
    const std::u16string fallback =
        appFolder + u"qx_skin_" + (settings->scale == 1 ? u"default_l_8.dll" : u"default_h_8.dll");
    BOOL loaded = LoadSkinFromSharedPath() || LoadSkinFromStorageCards() ||
                  TrySkinModule(BuildSkinModuleName(SharedFolder())) || TrySkinModule(BuildSkinModuleName(appFolder)) ||
                  TrySkinModule(fallback);
    if (!loaded) {
        problem = u"No skin module could be loaded: neither \"" + BuildSkinModuleName(u"") +
                  u"\" in the shared folders, on a storage card or in the application folder, nor \"" + fallback +
                  u"\" exists with its export GetSkinBase.";
        return FALSE;
    }
    BindSkin();
    return TRUE;
}

void ResourceModules::BindSkin()
{
    if (!previousRemembered) {
        previousResourceModule = CurrentResourceModule();
        previousRemembered = true;
    }
    HMODULE handle = skinBase->GetModule();
    if (handle != nullptr) {
        resourceModule = handle;
        if (calls.set != nullptr)
            calls.set(handle);
    }
    masterPicture.module = handle;
    masterPicture.scale = settings->scale;
}

HMODULE ResourceModules::CurrentResourceModule() const
{
    return calls.get != nullptr ? calls.get() : resourceModule;
}

void ResourceModules::OnUiLanguageChanged()
{
    FreeLangModule();
    LoadLangModule();
    menuTextsStale = TRUE;
}

void ResourceModules::OnSkinChanged()
{
    if (skinModule != nullptr)
        FreeLibrary(skinModule);
    skinModule = nullptr;
    skinBase = nullptr;
    LoadSkinModule();
    toolBarStale = TRUE;
}
