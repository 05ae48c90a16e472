#include "../kernel/DeviceRootFixture.h"
#include "TestServerIds.h"

#include "platform/com/ComActivation.h"
#include "platform/kernel/DevicePath.h"
#include "platform/kernel/Module.h"
#include "platform/registry/Registry.h"

namespace {

class ComActivationTest : public DeviceRootFixture {
protected:
    void TearDown() override
    {
        CoFreeUnusedLibraries();
        DeviceRootFixture::TearDown();
    }

    // Calls one of the server's self-registration exports as an installer does.
    static HRESULT CallServerExport(const char* name)
    {
        HMODULE server = LoadLibraryW(u"qx_test_server.dll");
        EXPECT_NE(server, nullptr);
        if (server == nullptr)
            return E_FAIL;
        auto fn = reinterpret_cast<PFN_DllRegisterServer>(GetProcAddressA(server, name));
        const HRESULT hr = fn != nullptr ? fn() : E_FAIL;
        FreeLibrary(server);
        return hr;
    }

    static void RegisterServerPath(REFCLSID clsid, const std::u16string& path)
    {
        const std::u16string keyName = u"CLSID\\" + GuidToText(clsid) + u"\\InprocServer32";
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, keyName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                       static_cast<DWORD>((path.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(key);
    }

    static bool ServerLoaded() { return GetModuleHandleW(u"qx_test_server.dll") != nullptr; }
};

TEST_F(ComActivationTest, CreatesARegisteredServerAndUnloadsItWhenUnused)
{
    ASSERT_EQ(CallServerExport("DllRegisterServer"), S_OK);
    EXPECT_FALSE(ServerLoaded());
    EXPECT_NE(InProcServerPath(CLSID_TestGreeter).find(u"qx_test_server.dll"), std::u16string::npos);

    ITestGreeter* greeter = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_TestGreeter, nullptr, CLSCTX_INPROC_SERVER, IID_ITestGreeter,
                               reinterpret_cast<void**>(&greeter)),
              S_OK);
    ASSERT_NE(greeter, nullptr);
    EXPECT_EQ(greeter->Answer(), 42);

    // A live object keeps the library; so does a server lock through the factory.
    CoFreeUnusedLibraries();
    EXPECT_TRUE(ServerLoaded());
    EXPECT_EQ(greeter->Release(), 0u);

    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(CLSID_TestGreeter, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory->Release();
    CoFreeUnusedLibraries();
    EXPECT_TRUE(ServerLoaded());
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    CoFreeUnusedLibraries();
    EXPECT_FALSE(ServerLoaded());
}

TEST_F(ComActivationTest, FailsCleanlyOnceTheServerIsUnregistered)
{
    ASSERT_EQ(CallServerExport("DllRegisterServer"), S_OK);
    ASSERT_EQ(CallServerExport("DllUnregisterServer"), S_OK);

    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(CLSID_TestGreeter, nullptr, CLSCTX_INPROC_SERVER, IID_ITestGreeter, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_FALSE(ServerLoaded());

    // The class's key and its ProgID are gone; the CLSID key, marked to stay, is still there.
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CLASSES_ROOT, (u"CLSID\\" + GuidToText(CLSID_TestGreeter)).c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_NE(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"QxTest.Greeter.1", 0, KEY_READ, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(ComActivationTest, RefusesWhatCannotBeServed)
{
    const CLSID other = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
    struct Case {
        const char* what;
        std::u16string path;
        HRESULT expected;
    };
    const std::u16string appFolder = ApplicationFolderDevicePath();
    const Case cases[] = {
        {"a folder outside the device's own", u"\\Temp\\qx_test_server.dll", E_ACCESSDENIED},
        {"a subfolder of the application folder", appFolder + u"\\sub\\qx_test_server.dll", E_ACCESSDENIED},
        {"a way out of the application folder", appFolder + u"\\..\\qx_test_server.dll", E_ACCESSDENIED},
        {"a missing library", u"\\Windows\\qx_no_such_server.dll", CO_E_DLLNOTFOUND},
        {"a library that serves no classes", u"qx_test_module.dll", CO_E_ERRORINDLL},
        {"a server without that class", appFolder + u"\\qx_test_server.dll", CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const Case& c : cases) {
        RegisterServerPath(other, c.path);
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(CoCreateInstance(other, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), c.expected) << c.what;
        EXPECT_EQ(object, nullptr) << c.what;
    }
    EXPECT_EQ(GetModuleHandleW(u"qx_test_module.dll"), nullptr);

    ASSERT_EQ(CallServerExport("DllRegisterServer"), S_OK);
    void* object = nullptr;
    auto* outer = reinterpret_cast<IUnknown*>(&object);
    EXPECT_EQ(CoCreateInstance(CLSID_TestGreeter, outer, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(CoCreateInstance(CLSID_TestGreeter, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &object),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(CoCreateInstance(CLSID_TestGreeter, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, &object),
              E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

} // namespace
