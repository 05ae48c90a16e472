// The integration module as a server: its class objects and interfaces, the lock count
// behind DllCanUnloadNow, and its registration and removal under the shared-file rule.

#include "XlinkFixture.h"

#include "xlink/Dispatch.h"

#include <cstring>

namespace {

constexpr WCHAR kMenuExtentKey[] = u"CLSID\\{0D9772B1-F5ED-4E7B-AD0D-18F3A652DC89}";
constexpr WCHAR kExplorerKey[] = u"CLSID\\{1E5C56FE-BF12-47EB-8401-2776DFC4D9D1}";
constexpr WCHAR kBrowserMenus[] = u"SOFTWARE\\Microsoft\\Shell\\Extensions\\ContextMenus\\Pocket Internet Explorer\\";
constexpr WCHAR kClsidText[] = u"{0D9772B1-F5ED-4E7B-AD0D-18F3A652DC89}";

class Server : public XlinkTest {
protected:
    // The key's value as text; "<none>" when the key or value is missing.
    static std::u16string Text(HKEY root, const std::u16string& key, const WCHAR* name = nullptr)
    {
        HKEY k = nullptr;
        if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
            return u"<none>";
        WCHAR value[300] = {};
        DWORD size = sizeof(value) - 2;
        DWORD type = 0;
        const LONG rc = RegQueryValueExW(k, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(k);
        if (rc != ERROR_SUCCESS)
            return u"<none>";
        if (type == REG_DWORD)
        {
            DWORD number = 0;
            std::memcpy(&number, value, sizeof(number));
            return u"dword " + Utf8ToUtf16(std::to_string(number));
        }
        return value;
    }
    static bool Exists(HKEY root, const std::u16string& key)
    {
        HKEY k = nullptr;
        if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
            return false;
        RegCloseKey(k);
        return true;
    }
    static void SetShared(const WCHAR* name, DWORD type, DWORD count)
    {
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Apps\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &k, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(k, name, 0, type, reinterpret_cast<const BYTE*>(&count), sizeof(count));
        RegCloseKey(k);
    }
    std::u16string ModulePath() const
    {
        WCHAR path[260] = {};
        GetModuleFileNameW(module_, path, 260);
        return path;
    }
    // Whether the registration is in place, as a few keys of each script show it.
    bool Registered()
    {
        return Exists(HKEY_CLASSES_ROOT, kMenuExtentKey) &&
               Exists(HKEY_CLASSES_ROOT, std::u16string(kExplorerKey) + u"\\InprocServer32") &&
               Exists(HKEY_CLASSES_ROOT, u"PIEHelper.IEMenuExtent.1") &&
               Exists(HKEY_LOCAL_MACHINE, std::u16string(kBrowserMenus) + u"Link\\" + kClsidText);
    }
};

TEST_F(Server, ClassObjectsAndInterfaces)
{
    void* object = nullptr;
    const CLSID other = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    EXPECT_EQ(getClassObject_(other, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    struct Case {
        const char* name;
        CLSID clsid;
        IID dual;
    } cases[] = {{"IEMenuExtent", CLSID_IEMenuExtent, IID_IIEMenuExtent},
                 {"PExplHelper", CLSID_PExplHelper, IID_IPExplHelper}};
    for (const Case& c : cases) {
        IContextMenu* menu = Make(c.clsid);
        ASSERT_NE(menu, nullptr) << c.name;
        EXPECT_EQ(Export("DllCanUnloadNow"), S_FALSE) << c.name << ": a live object holds the module";
        for (const IID& iid : {c.dual, IID_IDispatch, IID_IObjectWithSite, IID_IContextMenu, IID_IUnknown}) {
            IUnknown* got = nullptr;
            EXPECT_EQ(menu->QueryInterface(iid, reinterpret_cast<void**>(&got)), S_OK) << c.name;
            if (got != nullptr)
                got->Release();
        }
        IUnknown* none = reinterpret_cast<IUnknown*>(1);
        EXPECT_EQ(menu->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
        EXPECT_EQ(none, nullptr);
        const IID& wrongDual = c.dual == IID_IIEMenuExtent ? IID_IPExplHelper : IID_IIEMenuExtent;
        EXPECT_EQ(menu->QueryInterface(wrongDual, reinterpret_cast<void**>(&none)), E_NOINTERFACE) << c.name;
        // The dual interface's IDispatch knows no members.
        IDispatch* dispatch = nullptr;
        ASSERT_EQ(menu->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
        UINT count = 9;
        EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
        EXPECT_EQ(count, 0u);
        WCHAR name[] = u"Anything";
        LPWSTR names[] = {name};
        DISPID id = 0;
        EXPECT_EQ(dispatch->GetIDsOfNames(GUID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
        EXPECT_EQ(id, DISPID_UNKNOWN);
        EXPECT_EQ(dispatch->Invoke(1, GUID_NULL, 0, 1, nullptr, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
        dispatch->Release();
        // The site: kept with a reference, asked for interfaces, let go.
        IObjectWithSite* withSite = nullptr;
        ASSERT_EQ(menu->QueryInterface(IID_IObjectWithSite, reinterpret_cast<void**>(&withSite)), S_OK);
        void* site = nullptr;
        EXPECT_EQ(withSite->GetSite(IID_IUnknown, &site), E_FAIL);
        EXPECT_EQ(withSite->GetSite(IID_IUnknown, nullptr), E_POINTER);
        FileSite files{FileSite::Offer::Files, {}};
        EXPECT_EQ(withSite->SetSite(&files), S_OK);
        EXPECT_EQ(files.references, 1);
        EXPECT_EQ(withSite->GetSite(IID_IDataObject, &site), S_OK);
        EXPECT_EQ(site, static_cast<IDataObject*>(&files));
        static_cast<IDataObject*>(site)->Release();
        EXPECT_EQ(withSite->SetSite(nullptr), S_OK);
        EXPECT_EQ(files.references, 0);
        withSite->Release();
        Drop(menu);
    }
    EXPECT_EQ(Export("DllCanUnloadNow"), S_OK);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(getClassObject_(CLSID_PExplHelper, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory), IID_IUnknown, &object),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(Export("DllCanUnloadNow"), S_FALSE) << "a server lock holds the module";
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory->Release();
}

TEST_F(Server, RegistrationWritesTheScriptsKeys)
{
    ASSERT_EQ(Export("DllRegisterServer"), S_OK);
    const std::u16string module = ModulePath();
    struct Row {
        HKEY root;
        std::u16string key;
        const WCHAR* name;
        std::u16string value;
    } rows[] = {
        {HKEY_CLASSES_ROOT, u"PIEHelper.IEMenuExtent.1", nullptr, u"KZ IE menu extension"},
        {HKEY_CLASSES_ROOT, u"PIEHelper.IEMenuExtent.1\\CLSID", nullptr, kClsidText},
        {HKEY_CLASSES_ROOT, u"PIEHelper.IEMenuExtent", nullptr, u"KZ IE menu extension"},
        {HKEY_CLASSES_ROOT, u"PIEHelper.IEMenuExtent\\CurVer", nullptr, u"PIEHelper.IEMenuExtent.1"},
        {HKEY_CLASSES_ROOT, kMenuExtentKey, nullptr, u"KZ IE menu extension"},
        {HKEY_CLASSES_ROOT, std::u16string(kMenuExtentKey) + u"\\ProgID", nullptr, u"PIEHelper.IEMenuExtent.1"},
        {HKEY_CLASSES_ROOT, std::u16string(kMenuExtentKey) + u"\\VersionIndependentProgID", nullptr,
         u"PIEHelper.IEMenuExtent"},
        {HKEY_CLASSES_ROOT, std::u16string(kMenuExtentKey) + u"\\InprocServer32", nullptr, module},
        {HKEY_CLASSES_ROOT, std::u16string(kMenuExtentKey) + u"\\InprocServer32", u"ThreadingModel", u"Free"},
        {HKEY_CLASSES_ROOT, std::u16string(kMenuExtentKey) + u"\\TypeLib", nullptr,
         u"{805175F7-C687-44E4-82C4-F2E2E501DC1A}"},
        {HKEY_CLASSES_ROOT, u"PCTXMHelper.PExplHelper.1", nullptr, u"PExplHelper Class"},
        {HKEY_CLASSES_ROOT, u"PCTXMHelper.PExplHelper\\CLSID", nullptr, u"{1E5C56FE-BF12-47EB-8401-2776DFC4D9D1}"},
        {HKEY_CLASSES_ROOT, u"PCTXMHelper.PExplHelper\\CurVer", nullptr, u"PCTXMHelper.PExplHelper.1"},
        {HKEY_CLASSES_ROOT, kExplorerKey, nullptr, u"PExplHelper Class"},
        {HKEY_CLASSES_ROOT, std::u16string(kExplorerKey) + u"\\InprocServer32", u"ThreadingModel", u"Free"},
        {HKEY_CLASSES_ROOT, u"txtfile\\Shellex\\ContextMenuHandlers\\{1E5C56FE-BF12-47EB-8401-2776DFC4D9D1}", nullptr,
         u"PExplHelper"},
        {HKEY_CLASSES_ROOT, u"TypeLib\\{805175F7-C687-44E4-82C4-F2E2E501DC1A}\\1.0", nullptr,
         u"PCTXMHelper 1.0 Type Library"},
        {HKEY_CLASSES_ROOT, u"TypeLib\\{805175F7-C687-44E4-82C4-F2E2E501DC1A}\\1.0\\0\\win32", nullptr, module},
        {HKEY_CLASSES_ROOT, u"Interface\\{BB58BDE6-8F88-4755-B77D-6D1E26E4EA11}", nullptr, u"IIEMenuExtent"},
        {HKEY_CLASSES_ROOT, u"Interface\\{47C62AB3-17F5-4AFB-915F-44067F9F993D}\\TypeLib", nullptr,
         u"{805175F7-C687-44E4-82C4-F2E2E501DC1A}"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Utf16ToUtf8(Text(r.root, r.key, r.name)), Utf16ToUtf8(r.value)) << Utf16ToUtf8(r.key);
    EXPECT_TRUE(Exists(HKEY_CLASSES_ROOT, std::u16string(kMenuExtentKey) + u"\\Programmable"));
    for (const WCHAR* menu : {u"Document", u"Tools", u"Link"}) {
        const std::u16string key = std::u16string(kBrowserMenus) + menu + u"\\" + kClsidText;
        EXPECT_EQ(Utf16ToUtf8(Text(HKEY_LOCAL_MACHINE, key)), "KZ menu item") << Utf16ToUtf8(menu);
        EXPECT_EQ(Utf16ToUtf8(Text(HKEY_LOCAL_MACHINE, key, u"DelayLoad")), "dword 0") << Utf16ToUtf8(menu);
    }
    // The registered classes are created through the registry, as the hosts create them.
    IContextMenu* menu = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_PExplHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IContextMenu,
                               reinterpret_cast<void**>(&menu)),
              S_OK);
    menu->Release();
}

TEST_F(Server, RegisteringAgainRewritesOneClassKeyAndUpdatesTheOther)
{
    ASSERT_EQ(Export("DllRegisterServer"), S_OK);
    MakeKey(HKEY_CLASSES_ROOT, std::u16string(kMenuExtentKey) + u"\\Stray");
    MakeKey(HKEY_CLASSES_ROOT, std::u16string(kExplorerKey) + u"\\Stray");
    ASSERT_EQ(Export("DllRegisterServer"), S_OK);
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, std::u16string(kMenuExtentKey) + u"\\Stray")) << "ForceRemove";
    EXPECT_TRUE(Exists(HKEY_CLASSES_ROOT, std::u16string(kExplorerKey) + u"\\Stray")) << "updated in place";
    EXPECT_TRUE(Registered());
}

TEST_F(Server, RemovalFollowsTheSharedFileCount)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool stays;
    } cases[] = {
        {"counted twice", [] { SetShared(u"\\Windows\\xlink_8.dll", REG_DWORD, 2); }, true},
        {"counted twice, other case", [] { SetShared(u"\\WINDOWS\\XLINK_8.DLL", REG_DWORD, 2); }, true},
        {"counted once", [] { SetShared(u"\\Windows\\xlink_8.dll", REG_DWORD, 1); }, false},
        {"counted 0", [] { SetShared(u"\\Windows\\xlink_8.dll", REG_DWORD, 0); }, false},
        {"not a count", [] { SetShared(u"\\Windows\\xlink_8.dll", REG_BINARY, 2); }, false},
        {"another file counted twice", [] { SetShared(u"\\Windows\\other.dll", REG_DWORD, 2); }, false},
        {"no shared-file key", [] {}, false},
    };
    for (const Case& c : cases) {
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Software\\Apps\\Shared");
        ASSERT_EQ(Export("DllRegisterServer"), S_OK) << c.name;
        c.arrange();
        EXPECT_EQ(Export("DllUnregisterServer"), S_OK) << c.name;
        EXPECT_EQ(Registered(), c.stays) << c.name;
        if (c.stays)
            continue;
        EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, kMenuExtentKey)) << c.name;
        EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, std::u16string(kExplorerKey) + u"\\InprocServer32")) << c.name;
        EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, u"PCTXMHelper.PExplHelper")) << c.name;
        EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, u"PIEHelper.IEMenuExtent")) << c.name;
        for (const WCHAR* menu : {u"Document", u"Tools", u"Link"})
            EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, std::u16string(kBrowserMenus) + menu + u"\\" + kClsidText))
                << c.name;
        EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, std::u16string(kBrowserMenus) + u"Document")) << "NoRemove";
    }
}

} // namespace
