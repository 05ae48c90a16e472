#pragma once
// The interface-language module ("qx_loc_<lang>_8.dll") and the skin module
// ("qx_skin_<scheme>_<l|h>_8.dll") of the current settings: their names, their search in
// the shared folders, the application folder and the storage cards, the binding of their
// factory exports, and their reload when the options change the interface language or the
// colour scheme. The main dialog holds one of these for its whole life.
//
// A module that loads but lacks its export is freed and the search goes on, since the
// application can do nothing with it; when not even the English module or the default
// skin of the resolution is usable, the load returns FALSE and Problem() names what was
// looked for.
//
// Threads: user-interface thread only.

#include "resources/lang/LangBase.h"
#include "resources/skin/SkinBase.h"
#include "appcore/pictures/SkinPicture.h"

#include <string>
#include <vector>

class CAppSettings;

// The framework's resource module (dialog templates, bitmaps and tool bars load from it);
// the framework installs its two calls. Without them the handle is only kept here, and
// it starts as the program's own module.
struct ResourceModuleCalls {
    HMODULE (*get)() = nullptr;
    void (*set)(HMODULE module) = nullptr;
};

class ResourceModules {
public:
    explicit ResourceModules(CAppSettings* settings, ResourceModuleCalls calls = {});
    ~ResourceModules();
    ResourceModules(const ResourceModules&) = delete;
    ResourceModules& operator=(const ResourceModules&) = delete;

    // The module's path in folder (ending in "\") for the current settings.
    std::u16string BuildLangModuleName(const std::u16string& folder) const;
    std::u16string BuildSkinModuleName(const std::u16string& folder) const;

    BOOL LoadLangModule();
    BOOL LoadSkinModule();
    BOOL LoadSkinFromSharedPath();
    BOOL LoadSkinFromStorageCards();
    void FreeLangModule();

    // The option page changed tab1_lang or tab3_combo_0 in the settings: free the module,
    // load the new one and mark the menus or the tool bar for renewal.
    void OnUiLanguageChanged();
    void OnSkinChanged();

    // The framework's resource module as the skin left it.
    HMODULE CurrentResourceModule() const;
    const std::u16string& Problem() const { return problem; }

    HMODULE langModule = nullptr;
    LangBase* langBase = nullptr;
    HMODULE skinModule = nullptr;
    SkinBase* skinBase = nullptr;
    HMODULE previousResourceModule = nullptr;
    BOOL menuTextsStale = FALSE;
    BOOL toolBarStale = FALSE;
    CSkinPicture masterPicture;

private:
    BOOL TryLangModule(const std::u16string& path);
    BOOL TrySkinModule(const std::u16string& path);
    void BindSkin();

    CAppSettings* settings;
    ResourceModuleCalls calls;
    HMODULE resourceModule = nullptr;
    bool previousRemembered = false;
    std::u16string problem;
};
