#pragma once
// The module of a keyboard library built from its parameter set and its two layouts (the
// native one first, then English): what distinguishes WJ_KbdRu from WJ_KbdDe.

#include "keyboard/CKbdModule.h"

struct KbdParameterSet {
    const WCHAR* name;          // panel window class, default value of the class-id key
    const WCHAR* description;   // registry value "Desc"
    CLSID clsid;                // the input method's class id
    DWORD languageId;
    const WCHAR* settingsKey;   // under HKEY_CURRENT_USER
    const WCHAR* libraryName;   // the library's file name, for its module handle
};

class CParameterisedKbdModule : public CKbdModule {
public:
    CParameterisedKbdModule(const KbdParameterSet& parameters, CKbdLayout& native, CKbdLayout& english)
        : parameters_(parameters), layouts_{&native, &english}, settings_(parameters.settingsKey)
    {
    }

    const WCHAR* GetName() override { return parameters_.name; }
    const WCHAR* GetDescription() override { return parameters_.description; }
    const CLSID& GetClsid() override { return parameters_.clsid; }
    int GetLayoutCount() override { return 2; }
    CKbdLayout* GetLayout(int index) override { return layouts_[index == 0 ? 0 : 1]; }
    DWORD GetLangId() override { return parameters_.languageId; }
    CKbdSettings& GetSettings() override { return settings_; }

    // Stands for the library entry's process attach, run once the static objects exist.
    void AttachToLibrary();

private:
    const KbdParameterSet& parameters_;
    CKbdLayout* layouts_[2];
    CKbdSettings settings_;
};
